#pragma once
// The engine reports failures as values; only the window decides whether to show them.

#include <string>
#include <utility>

namespace parlex {

// Empty message means success. A failure's message is meant for the user as it stands:
// its first line says what failed, a second line (after '\n') may carry the system's reason.
class IoResult {
public:
    IoResult() = default;
    static IoResult Failure(std::string message) { return IoResult(std::move(message)); }

    bool ok() const { return message_.empty(); }
    const std::string& message() const { return message_; }

private:
    explicit IoResult(std::string message) : message_(std::move(message)) {}
    std::string message_;
};

}  // namespace parlex
