/*
 * Swaps the plain strings of a piece for short numbered marks, and swaps them back in the messages
 * read from it. StandIn resets the object and fills strings_ in file order; Tell then hands them
 * out in that same order through Original, which moves next_ on by one for each. One object
 * therefore serves one piece at a time, and StandIn must run before that piece's messages are
 * told.
 */
#include "po_piece_strings.h"

#include <charconv>

namespace parlex::exchange {
namespace {

constexpr char kMark = '\x01';
// The escape as the piece spells it; once read it is the one byte kMark. An octal escape ends
// after three digits, so the number behind it stays text: if "Open" is the first string taken, it
// becomes "\0010".
constexpr std::string_view kMarkEscape = "\\001";

bool IsPlainByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\');
}

// The content of the plain string that makes up the rest of `line` (without its LF) behind
// its keyword, or an empty view.
std::string_view PlainContent(std::string_view line) {
    if (!line.starts_with("msg")) return {};
    std::size_t keyword = 0;
    for (const std::string_view word : {"msgctxt \"", "msgid \"", "msgstr \""})
        if (line.starts_with(word)) keyword = word.size();
    if (keyword == 0) return {};
    if (line.ends_with('\r')) line.remove_suffix(1);
    // `msgid ""` has 8 bytes, short of 7 + 2, so an empty string stays as it is and the opening
    // quote never counts as the closing one.
    if (line.size() < keyword + 2 || line.back() != '"') return {};
    const std::string_view content = line.substr(keyword, line.size() - keyword - 1);
    for (const char c : content)
        if (!IsPlainByte(c)) return {};
    return content;
}

// Whether the first byte after `at` that is no blank starts a string.
bool StringFollows(std::string_view bytes, std::size_t at) {
    for (; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\f' && c != '\v') return c == '"';
    }
    return false;
}

}  // namespace

std::string_view PlainStrings::StandIn(std::string_view piece) {
    standIn_.clear();
    strings_.clear();
    next_ = 0;
    standIn_.reserve(piece.size());
    std::size_t copied = 0;  // piece[0, copied) is in standIn_
    bool carried = false;    // the line before ended in a backslash
    for (std::size_t at = 0; at < piece.size();) {
        std::size_t end = piece.find('\n', at);
        end = end == std::string_view::npos ? piece.size() : end + 1;
        const std::string_view line = piece.substr(at, end - at);
        const std::string_view body = line.ends_with('\n') ? line.substr(0, line.size() - 1) : line;
        const std::string_view content = carried ? std::string_view() : PlainContent(body);
        if (!content.empty() && !StringFollows(piece, end)) {
            const std::size_t begin = static_cast<std::size_t>(content.data() - piece.data());
            // Copies what lies between the last replaced content and this one, so keywords, quotes
            // and line ends stay and the line count does not change.
            standIn_.append(piece, copied, begin - copied);
            standIn_ += kMarkEscape;
            char digits[24];
            standIn_.append(digits, std::to_chars(digits, digits + sizeof digits, strings_.size()).ptr);
            copied = begin + content.size();
            strings_.push_back(content);
        }
        const std::string_view unended = body.ends_with('\r') ? body.substr(0, body.size() - 1) : body;
        carried = unended.ends_with('\\');
        at = end;
    }
    standIn_.append(piece, copied);
    return standIn_;
}

bool PlainStrings::Original(std::string_view& text) {
    // A string that was left in place, such as one over several lines, passes unchanged and does
    // not move next_.
    if (text.empty() || text[0] != kMark) return true;
    const std::string_view digits = text.substr(1);
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || number != next_ || next_ >= strings_.size())
        return false;
    text = strings_[next_++];
    return true;
}

bool PlainStrings::Tell(MessageStrings& strings) {
    // The order matters: numbers were given line by line, so the context must be looked up before
    // the msgid and the msgstr.
    return (!strings.hasContext || Original(strings.context)) && Original(strings.msgid) && Original(strings.msgstr);
}

// hasContext keeps a missing msgctxt apart from an empty one. The views borrow the message's own
// strings and copy nothing.
MessageStrings MessageStrings::Of(po_message_t message) {
    const char* const context = po_message_msgctxt(message);
    return {context != nullptr, context ? std::string_view(context) : std::string_view(), po_message_msgid(message),
            po_message_msgstr(message)};
}

}  // namespace parlex::exchange
