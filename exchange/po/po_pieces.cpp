/*
 * Finds where one message has ended and the next begins, going through the text line by line.
 * KindOf sorts a line by its first word, and NextPieceStart keeps a small state over these kinds
 * until a new message starts behind a msgstr. HasDomainLine is a separate search over the raw
 * bytes. Nothing is kept between calls, so a cut can be passed back as the next `from`: the scan
 * has to pass another msgstr before it cuts again.
 */
#include "po_pieces.h"

#include <cstdint>
#include <cstring>

#include "utf8.h"

namespace parlex::exchange {
namespace {

enum class LineKind { Blank, Comment, String, Msgstr, MessageStart, Other };

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view SkipBlanks(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return s.substr(i);
}

bool IsWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// `line` without its LF.
LineKind KindOf(std::string_view line) {
    // A CR or NUL inside a line might end or cut a token where an LF does not.
    const std::string_view body = !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
    if (body.find('\r') != std::string_view::npos || body.find('\0') != std::string_view::npos) return LineKind::Other;
    std::string_view rest = SkipBlanks(body);
    bool obsolete = false;
    if (rest.starts_with("#~")) {
        obsolete = true;
        rest = SkipBlanks(rest.substr(2));
        if (rest.empty() || rest[0] == '|') return LineKind::Comment;  // "#~|": an obsolete previous msgid
    }
    if (rest.empty()) return LineKind::Blank;
    if (rest[0] == '#') return obsolete ? LineKind::Other : LineKind::Comment;
    if (rest[0] == '"') return LineKind::String;
    std::size_t length = 0;
    while (length < rest.size() && IsWordByte(rest[length])) ++length;
    // `msgstr[1]` gives "msgstr", as the bracket is no word byte, while `msgid_plural` stays one
    // word and falls through to Other, so no cut goes in front of it.
    const std::string_view word = rest.substr(0, length);
    if (word == "msgstr") return LineKind::Msgstr;
    if (word == "msgctxt" || word == "msgid") return LineKind::MessageStart;
    return LineKind::Other;
}

bool EndsInBackslash(std::string_view line) {
    // In a file with CR LF line ends the backslash stands before the CR, so the CR has to go
    // first.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return !line.empty() && line.back() == '\\';
}

}  // namespace

std::size_t NextPieceStart(std::string_view bytes, std::size_t from) {
    std::size_t at = from;
    // Inside a line, the scan moves on to the next line start: in "ab\ncd", 1 becomes 3. An offset
    // of 0 or just behind an LF stays.
    if (at > 0 && at <= bytes.size() && bytes[at - 1] != '\n') {
        at = bytes.find('\n', at);
        if (at == std::string_view::npos) return std::string_view::npos;
        ++at;
    }
    bool afterMsgstr = false;               // a msgstr line and only its string lines since
    std::size_t between = std::string_view::npos;  // the first blank or comment line since
    bool carried = false;                   // the line before ended in a backslash
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(at, end - at);
        switch (carried ? LineKind::Other : KindOf(line)) {
        case LineKind::Blank:
        case LineKind::Comment:
            // Only the first such line is kept, so all comments go with the message they precede.
            // For a msgstr line, a blank line, "# note" and a msgid line, the cut is at the blank
            // line.
            if (afterMsgstr && between == std::string_view::npos) between = at;
            break;
        case LineKind::String:
            // A string behind a comment is a syntax error the library reports; no cut before it.
            if (between != std::string_view::npos) afterMsgstr = false;
            between = std::string_view::npos;
            break;
        case LineKind::Msgstr:
            afterMsgstr = true;
            between = std::string_view::npos;
            break;
        case LineKind::MessageStart:
            // The msgid line behind a msgctxt line finds afterMsgstr false, so a message is not
            // cut between the two.
            if (afterMsgstr) return between != std::string_view::npos ? between : at;
            break;
        case LineKind::Other:
            afterMsgstr = false;
            between = std::string_view::npos;
            break;
        }
        carried = EndsInBackslash(line);
        at = end + 1;
    }
    return std::string_view::npos;
}

bool HasDomainLine(std::string_view bytes) {
    // Each occurrence is tried, since an earlier one may be inside a string or comment: in `msgid
    // "domain"` the text before the word is not blank, and the search goes on. What follows the
    // word is not looked at, so a line starting with "domains" gives true as well.
    for (std::size_t at = bytes.find("domain"); at != std::string_view::npos; at = bytes.find("domain", at + 1)) {
        std::size_t start = at;
        while (start > 0 && bytes[start - 1] != '\n') --start;
        std::string_view before = SkipBlanks(bytes.substr(start, at - start));
        if (before.starts_with("#~")) before = SkipBlanks(before.substr(2));
        if (before.empty()) return true;
    }
    return false;
}

}  // namespace parlex::exchange
