/*
 * Shortens what the PO library has to lex. StandIn copies a piece line by line, swapping the
 * content of each line PlainContent accepts for a numbered mark and keeping a view of the
 * original; once the library has read that copy, PutBack walks the messages and sets the originals
 * again. The two share the list of views, whose index is the number in the mark, so PutBack
 * belongs to the latest StandIn of the same object.
 */
#include "po_piece_strings.h"

#include <charconv>
#include <memory>

namespace parlex::exchange {
namespace {

// The byte as PutBack meets it after the library has decoded kMarkEscape. IsPlainByte refuses it,
// so no content taken out can hold it.
constexpr char kMark = '\x01';
constexpr std::string_view kMarkEscape = "\\001";

bool IsPlainByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\');
}

// The content of the plain string that makes up the rest of `line` (without its LF) behind
// its keyword, or an empty view.
std::string_view PlainContent(std::string_view line) {
    std::size_t keyword = 0;
    for (const std::string_view word : {"msgctxt \"", "msgid \"", "msgstr \""})
        if (line.starts_with(word)) keyword = word.size();
    if (keyword == 0) return {};
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Asks for a content byte and the closing quote: `msgid ""` has 8 bytes where 9 are needed, so
    // empty strings, the header's msgid among them, stay as they are.
    if (line.size() < keyword + 2 || line.back() != '"') return {};
    const std::string_view content = line.substr(keyword, line.size() - keyword - 1);
    for (const char c : content)
        if (!IsPlainByte(c)) return {};
    return content;
}

// Whether the first byte after `at` that is no blank starts a string.
bool StringFollows(std::string_view bytes, std::size_t at) {
    // The blanks include line ends, so a continuation below empty lines is found too.
    const std::size_t next = bytes.find_first_not_of(" \t\r\n\f\v", at);
    return next != std::string_view::npos && bytes[next] == '"';
}

}  // namespace

std::string_view PlainStrings::StandIn(std::string_view piece) {
    standIn_.clear();
    strings_.clear();
    standIn_.reserve(piece.size());
    bool carried = false;  // the line before ended in a backslash
    for (std::size_t at = 0; at < piece.size();) {
        std::size_t end = piece.find('\n', at);
        end = end == std::string_view::npos ? piece.size() : end + 1;
        const std::string_view line = piece.substr(at, end - at);
        const std::string_view body = line.ends_with('\n') ? line.substr(0, line.size() - 1) : line;
        const std::string_view content = carried ? std::string_view() : PlainContent(body);
        if (content.empty() || StringFollows(piece, end)) {
            standIn_ += line;
        } else {
            // The content is a view into the line, hence the pointer difference is its offset. The
            // first `msgid "Open"` becomes `msgid "\0010"`: an octal escape ends after three
            // digits, so the number behind it stays text.
            const std::size_t before = static_cast<std::size_t>(content.data() - line.data());
            standIn_ += line.substr(0, before);
            standIn_ += kMarkEscape;
            standIn_ += std::to_string(strings_.size());
            standIn_ += line.substr(before + content.size());
            strings_.push_back(content);
        }
        // Without its CR, a line ending in a backslash and CR LF counts as carried too.
        const std::string_view unended = body.ends_with('\r') ? body.substr(0, body.size() - 1) : body;
        carried = unended.ends_with('\\');
        at = end;
    }
    return standIn_;
}

bool PlainStrings::PutBack(po_file_t file, const char* domain) {
    std::size_t next = 0;
    // The string a stand-in stood for, NUL-terminated in text_; null for any other text.
    const auto original = [&](const char* text, bool& ok) -> const char* {
        if (!text || text[0] != kMark) return nullptr;
        const std::string_view digits(text + 1);
        std::size_t number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        ok = ok && error == std::errc() && end == digits.data() + digits.size() && number == next &&
             next < strings_.size();
        if (!ok) return nullptr;
        // Overwrites the string before it, so each result is used before the next lookup.
        text_.assign(strings_[next++]);
        return text_.c_str();
    };
    const std::unique_ptr<struct po_message_iterator, decltype(&po_message_iterator_free)> messages(
        po_message_iterator(file, domain), &po_message_iterator_free);
    bool ok = true;
    while (const po_message_t message = po_next_message(messages.get())) {
        // The lookups follow the order in which StandIn numbered the strings: context, msgid,
        // msgstr.
        if (const char* text = original(po_message_msgctxt(message), ok)) po_message_set_msgctxt(message, text);
        if (const char* text = original(po_message_msgid(message), ok)) po_message_set_msgid(message, text);
        if (const char* text = original(po_message_msgstr(message), ok)) po_message_set_msgstr(message, text);
        if (!ok) return false;
    }
    return next == strings_.size();
}

}  // namespace parlex::exchange
