#pragma once
// The engine reports failures as values; only the window decides whether to show them.

#include <string>
#include <utility>

namespace parlex {

// A failure has what failed (for the user as it stands), a code, and the system's reason.
// The code is the errno value of a system failure, one of the negative codes below for a
// failure of parlex's own, or 0 when there is none to tell.
class IoResult {
public:
    // The file changed between the read a save was based on and the moment it was replaced.
    static constexpr int kChangedMeanwhile = -1;
    // The target is a FIFO, a device or a socket: it is never opened.
    static constexpr int kNotRegularFile = -2;
    // A read found the file half-written by an interrupted in-place save, and could not put
    // its previous contents back from the backup (a MendNotice says where they are).
    static constexpr int kInterruptedSave = -3;

    IoResult() = default;
    // `message` is what failed; a reason may follow it after a '\n' (the form every failure
    // had before the fields), which then becomes reason().
    static IoResult Failure(std::string message) {
        const std::size_t lineEnd = message.find('\n');
        if (lineEnd == std::string::npos) return IoResult(std::move(message), 0, {});
        std::string reason = message.substr(lineEnd + 1);
        message.resize(lineEnd);
        return IoResult(std::move(message), 0, std::move(reason));
    }
    static IoResult Failure(std::string what, int code, std::string reason) {
        return IoResult(std::move(what), code, std::move(reason));
    }

    bool ok() const { return !failed_; }
    // What failed, and the reason on a second line when there is one: what the window shows.
    const std::string& message() const { return message_; }
    const std::string& what() const { return what_; }
    int code() const { return code_; }
    const std::string& reason() const { return reason_; }

private:
    IoResult(std::string what, int code, std::string reason)
        : failed_(true), what_(std::move(what)), code_(code), reason_(std::move(reason)) {
        message_ = reason_.empty() ? what_ : what_ + "\n" + reason_;
    }
    bool failed_ = false;
    std::string what_;
    int code_ = 0;
    std::string reason_;
    std::string message_;
};

}  // namespace parlex
