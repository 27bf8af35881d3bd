#pragma once
// What a program without windows needs to measure texts (TextWidths): a QGuiApplication on
// the offscreen platform, whose font database is the system's (fontconfig on Linux). Made
// only where no application object exists yet, and ended with the session; meanwhile Qt's
// messages other than fatal ones are not shown.

#include <QGuiApplication>
#include <memory>

namespace parlex::rendering {

class FontSession {
public:
    FontSession();
    ~FontSession();
    FontSession(const FontSession&) = delete;
    FontSession& operator=(const FontSession&) = delete;

private:
    int argc_ = 3;
    char program_[16] = "parlex-cli";
    char option_[16] = "-platform";
    char platform_[16] = "offscreen";
    char* argv_[4] = {program_, option_, platform_, nullptr};
    QtMessageHandler previousHandler_ = nullptr;
    std::unique_ptr<QGuiApplication> application_;
};

}  // namespace parlex::rendering
