/*
 * Turns the bytes of a PO file into UTF-8 according to the charset its header entry names. Make
 * reads the head of the file, takes the name out of it, and where a copy is needed decodes the
 * whole file, rewrites the name in the header and stores the result as a temporary file. The
 * destructor removes that file, so the path is good only as long as the object lives. Decoding a
 * code page is proved by encoding the text back; a mismatch becomes an error with a line number.
 */
#include "po_charset.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <filesystem>

#include "ascii_case.h"
#include "code_page.h"
#include "platform.h"

namespace parlex::exchange {
namespace {

// Read as they are: ASCII is a part of UTF-8.
constexpr std::array<std::string_view, 5> kUtf8Names = {"UTF-8", "UTF8", "ASCII", "US-ASCII", "ANSI_X3.4-1968"};
// Kept out of kAliases because no code page is needed: each byte is the code point of the same
// number, so this decoding cannot fail.
constexpr std::array<std::string_view, 4> kLatin1Names = {"ISO-8859-1", "ISO_8859-1", "LATIN1", "L1"};

struct CharsetAlias {
    std::string_view name;
    int charsetNumber;  // of the engine's code pages (code_page.h)
};
constexpr CharsetAlias kAliases[] = {
    {"CP1252", 0},      {"WINDOWS-1252", 0}, {"CP1250", 238},     {"WINDOWS-1250", 238}, {"CP1251", 204},
    {"WINDOWS-1251", 204}, {"CP1253", 161},  {"WINDOWS-1253", 161}, {"CP1254", 162},   {"WINDOWS-1254", 162},
    {"CP1255", 177},    {"WINDOWS-1255", 177}, {"CP1256", 178},   {"WINDOWS-1256", 178}, {"CP1257", 186},
    {"WINDOWS-1257", 186}, {"CP1258", 163},  {"WINDOWS-1258", 163}, {"CP874", 222},    {"WINDOWS-874", 222},
    {"TIS-620", 222},   {"CP932", 128},      {"SHIFT_JIS", 128},  {"SHIFT-JIS", 128},  {"SJIS", 128},
    {"WINDOWS-31J", 128}, {"CP936", 134},    {"GBK", 134},        {"GB2312", 134},     {"EUC-CN", 134},
    {"CP949", 129},     {"UHC", 129},        {"EUC-KR", 129},     {"CP950", 136},      {"BIG5", 136},
    {"BIG-5", 136},     {"JOHAB", 130},      {"MACINTOSH", 77},   {"MAC", 77},         {"MACROMAN", 77},
    {"CP437", 255},     {"IBM437", 255},
};

template <std::size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return EqualsIgnoringAsciiCase(name, n); });
}

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else {
            // Code points 0x80..0xFF take two bytes, the top two bits in the first and the low six
            // in the second: 0xE9 becomes 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return out;
}

// Where "charset=" of the header entry starts and its name ends in `text`; npos when none.
std::pair<std::size_t, std::size_t> CharsetSpan(std::string_view text) {
    const std::size_t header = text.find("msgid \"\"");
    if (header == std::string_view::npos) return {std::string_view::npos, 0};
    std::size_t end = text.find("\n\n", header);
    if (end == std::string_view::npos) end = text.size();
    // The substr stops the search at the blank line after the header entry, so a "charset=" in a
    // later message is not taken. It begins at offset 0 to keep positions relative to `text`.
    const std::size_t at = text.substr(0, end).find("charset=", header);
    if (at == std::string_view::npos) return {std::string_view::npos, 0};
    const std::size_t nameStart = at + 8;
    // The backslash ends the name because the header holds its line breaks as escapes: in
    // `charset=CP1250\n"` the name is CP1250.
    std::size_t nameEnd = text.find_first_of("; \t\n\"\\", nameStart);
    if (nameEnd == std::string_view::npos) nameEnd = text.size();
    return {nameStart, nameEnd};
}

// A `line` of 0 means none is known and leaves the number out of the message.
IoResult Malformed(const std::string& path, std::size_t line, const std::string& what) {
    return IoResult::Failure(path + (line ? ":" + std::to_string(line) : std::string()) + ": " + what);
}

}  // namespace

bool IsUtf8CharsetName(std::string_view name) { return IsOneOf(name, kUtf8Names); }

std::string HeaderCharsetIn(std::string_view head) {
    const auto [start, end] = CharsetSpan(head);
    if (start == std::string_view::npos) return {};
    const std::string name(head.substr(start, end - start));
    return name == "CHARSET" ? std::string() : name;  // the template's placeholder
}

// `known` is false only for a name in none of the tables; `badLine` is set only when the name is
// known but the bytes do not survive the round trip.
std::optional<std::string> PoTextToUtf8(std::string_view bytes, std::string_view charset, bool* known,
                                        std::size_t* badLine) {
    *known = true;
    if (IsOneOf(charset, kUtf8Names)) return std::string(bytes);
    if (IsOneOf(charset, kLatin1Names)) return Latin1ToUtf8(bytes);
    const auto alias = std::find_if(std::begin(kAliases), std::end(kAliases),
                                    [&](const CharsetAlias& a) { return EqualsIgnoringAsciiCase(charset, a.name); });
    if (alias == std::end(kAliases)) {
        *known = false;
        return std::nullopt;
    }
    const std::unique_ptr<CodePage> codePage = MakeCodePage(alias->charsetNumber);
    std::string utf8 = codePage->DecodeToUtf8(bytes);
    // A byte the code page lacks decodes to U+FFFD: only the way back tells it.
    if (codePage->EncodeFromUtf8(utf8).bytes == bytes) return utf8;
    // Repeats the round trip line by line to find the first that fails; the break skips the
    // increment, so a bad third line gives 3.
    std::size_t line = 1;
    for (std::size_t start = 0; start < bytes.size(); ++line) {
        std::size_t end = bytes.find('\n', start);
        end = end == std::string_view::npos ? bytes.size() : end + 1;
        const std::string_view text = bytes.substr(start, end - start);
        if (codePage->EncodeFromUtf8(codePage->DecodeToUtf8(text)).bytes != text) break;
        start = end;
    }
    *badLine = line;
    return std::nullopt;
}

// An empty `path_` means that no copy was made, so there is nothing to remove.
Utf8PoCopy::~Utf8PoCopy() {
    if (!path_.empty()) detail::RemoveFile(path_.c_str());
}

IoResult Utf8PoCopy::Make(const std::string& path, std::size_t* errorLine) {
    // The header comes first; a megabyte holds it and the comments before it.
    constexpr std::size_t kHeadBytes = 1 << 20;
    std::string head(kHeadBytes, '\0');
    {
        std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // A shorter file leaves the rest of the buffer as NULs, which are cut off; a file that
        // does not open gives an empty head, which names no charset.
        head.resize(static_cast<std::size_t>(in.gcount()));
    }
    const std::string charset = HeaderCharsetIn(head);
#ifndef _WIN32
    // Success with `path_` still empty: the original can be read as it is. On Windows this
    // shortcut is left out and a copy is made even of UTF-8 text.
    if (charset.empty() || IsOneOf(charset, kUtf8Names)) return {};
#endif
    std::string bytes;
    if (const int error = detail::ReadWholeFile(path.c_str(), bytes)) return detail::ReadFailure(path, error);
    bool known = true;
    std::size_t badLine = 0;
    std::optional<std::string> utf8 =
        charset.empty() ? std::optional<std::string>(std::move(bytes)) : PoTextToUtf8(bytes, charset, &known, &badLine);
    if (!known) return Malformed(path, 0, "the header names the charset \"" + charset + "\", which is not known");
    if (!utf8) {
        if (errorLine) *errorLine = badLine;
        return Malformed(path, badLine, "the bytes are not valid " + charset);
    }
    // The span is looked up again in the decoded text, since decoding may have moved it. The name
    // must match the new bytes, or a reader of the copy would decode them a second time.
    if (const auto [start, end] = CharsetSpan(*utf8); start != std::string::npos && !charset.empty())
        utf8->replace(start, end - start, "UTF-8");
    if (const int error = detail::WriteTemporaryFile(*utf8, path_)) {
        path_.clear();
        return detail::ReadFailure(path, error);
    }
    return {};
}

}  // namespace parlex::exchange
