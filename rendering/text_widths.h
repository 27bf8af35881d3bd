#pragma once
// The width in pixels of a text as the application shows it, in a face at the window's
// default size: accelerator marks taken out (accelerator_marks.h), the widest of its lines
// when "\n" sequences break it. The face is the installed one of that name, else the
// substitute the font configuration picks for it, which Used() names. Needs a
// QGuiApplication (FontSession in a program without windows). One object serves one thread;
// its font is made on the thread of its first Width.

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <optional>
#include <string_view>

namespace parlex::rendering {

// The face and pixel size of the window's text cells where the file names no face.
inline constexpr const char* kWindowFace = "MS Sans Serif";
inline constexpr int kWindowFontPixelSize = 11;

class TextWidths {
public:
    explicit TextWidths(QString face);

    double Width(std::u32string_view text);
    const QString& Asked() const { return asked_; }
    // The face measured with: the asked one or its substitute.
    const QString& Used();
    bool Substituted();

private:
    void MakeFont();

    QString asked_;
    QString used_;
    std::optional<QFontMetricsF> metrics_;
};

}  // namespace parlex::rendering
