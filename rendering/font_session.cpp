#include "font_session.h"

#include <cstdio>

#include "text_widths.h"

namespace parlex::rendering {

namespace {

// A program without windows has no use for Qt's notes about its set-up (a missing runtime
// folder, say); only its fatal errors go on.
void KeepOnlyFatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

FontSession::FontSession() {
    if (QGuiApplication::instance()) return;
    previousHandler_ = qInstallMessageHandler(KeepOnlyFatal);
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    RegisterWindowFaceSubstitutes();
}

FontSession::~FontSession() {
    if (!application_) return;
    application_.reset();
    qInstallMessageHandler(previousHandler_);
}

}  // namespace parlex::rendering
