// Code pages on the Windows API, as Windows' own programs convert: MultiByteToWideChar with
// MB_ERR_INVALID_CHARS reads, WideCharToMultiByte with WC_NO_BEST_FIT_CHARS writes. Texts are
// read through tables learnt from the API once per process (code_page_table.h); a character is
// written only as bytes that read back as it, or as its stand-in (code_page_stand_ins.h).
// Objects hold nothing but the shared, immutable table, so any thread may use any of them.

#include "code_page.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "code_page_names.h"
#include "code_page_stand_ins.h"
#include "code_page_table.h"
#include "utf8.h"

namespace parlex {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsAscii(std::string_view bytes) {
    unsigned char any = 0;
    for (char c : bytes) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

void AppendUtf16(char32_t c, std::wstring& out) {
    if (c < 0x10000) {
        out += static_cast<wchar_t>(c);
        return;
    }
    out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
    out += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
}

// Nothing for text that is not well-formed UTF-8.
std::optional<std::wstring> Utf16Of(std::string_view utf8) {
    std::wstring utf16;
    utf16.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t length = 0;
        const std::optional<char32_t> c = NextCodePoint(utf8.substr(at), length);
        if (!c) return std::nullopt;
        AppendUtf16(*c, utf16);
        at += length;
    }
    return utf16;
}

// What Windows reads `bytes` as, UTF-8; empty when it refuses them.
std::string Read(unsigned page, std::string_view bytes) {
    wchar_t units[8];
    const int count = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), units, 8);
    std::string utf8;
    for (int i = 0; i < count; ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < count) c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00u);
        AppendUtf8(c, utf8);
    }
    return utf8;
}

// What Windows writes `utf16` as; nothing where it would put its default character in.
std::optional<std::string> Write(unsigned page, std::wstring_view utf16) {
    if (utf16.empty()) return std::string();
    const int length = static_cast<int>(utf16.size());
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, utf16.data(), length, nullptr, 0, nullptr, &usedDefault);
    if (size <= 0 || usedDefault) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, utf16.data(), length, bytes.data(), size, nullptr, &usedDefault);
    if (usedDefault) return std::nullopt;
    return bytes;
}

// Each byte as Windows reads it alone, and for a double-byte code page each lead byte with each
// trail byte Windows reads together; for a single-byte one each character so read as Windows
// writes it, where that is the byte.
std::shared_ptr<const ReadingTable> Learn(unsigned page) {
    CPINFO info;
    if (!GetCPInfo(page, &info)) return nullptr;
    auto table = std::make_shared<ReadingTable>();
    for (unsigned b = 0x80; b < 0x100; ++b) {
        const std::string read = Read(page, std::string(1, static_cast<char>(b)));
        table->single[b - 0x80] = read.empty() ? Utf8OfCharacter(kReplacement) : Utf8OfText(read);
    }
    if (info.MaxCharSize == 2) {
        table->pairs.assign(128 * 256, Utf8Of{});
        for (unsigned lead = 0x80; lead < 0x100; ++lead) {
            if (!IsDBCSLeadByteEx(page, static_cast<BYTE>(lead))) continue;
            for (unsigned trail = 0; trail < 0x100; ++trail) {
                const std::string read = Read(page, std::string{static_cast<char>(lead), static_cast<char>(trail)});
                if (!read.empty()) table->Pair(lead, trail) = Utf8OfText(read);
            }
        }
        return table;
    }
    table->encoded.assign(0x10000, -1);
    for (unsigned b = 0x80; b < 0x100; ++b) {
        const Utf8Of& entry = table->single[b - 0x80];
        std::size_t at = 0;
        const std::string_view utf8(entry.bytes, entry.size);
        const char32_t c = ReadCodePoint(utf8, at);
        if (c == kReplacement || c >= 0x10000) continue;
        const std::optional<std::string> written = Write(page, std::wstring(1, static_cast<wchar_t>(c)));
        if (written && *written == std::string(1, static_cast<char>(b))) table->encoded[c] = static_cast<std::int16_t>(b);
    }
    return table;
}

class Win32CodePage final : public CodePage {
public:
    explicit Win32CodePage(std::string_view name)
        : name_(name), page_(WindowsCodePageNumber(name)), table_(ReadingTableOf(name, [this] { return Learn(page_); })) {}

    std::string DecodeToUtf8(std::string_view bytes) const override {
        if (IsAscii(bytes)) return std::string(bytes);
        if (table_) return DecodeByTable(*table_, bytes);
        std::string out;  // a code page this Windows lacks: ASCII only
        for (char c : bytes) {
            if (static_cast<unsigned char>(c) < 0x80) out += c;
            else AppendUtf8(kReplacement, out);
        }
        return out;
    }

    bool DecodesTo(std::string_view bytes, std::string_view utf8) const override {
        if (IsAscii(bytes)) return bytes == utf8;
        if (table_) return DecodesToByTable(*table_, bytes, utf8);
        return DecodeToUtf8(bytes) == utf8;
    }

    EncodeResult EncodeFromUtf8(std::string_view utf8) const override {
        if (IsAscii(utf8)) return {std::string(utf8), {}};
        if (table_ && !table_->encoded.empty())
            if (std::optional<std::string> bytes = EncodeByTable(*table_, utf8)) return {std::move(*bytes), {}};
        if (std::optional<std::string> bytes = EncodeWhole(utf8)) return {std::move(*bytes), {}};
        return EncodeEach(utf8);
    }

    std::string_view Name() const override { return name_; }

private:
    // The whole text in one call, taken when its bytes read back as the very text: then each
    // character was held and reads back, as EncodeEach asks of each one.
    std::optional<std::string> EncodeWhole(std::string_view utf8) const {
        const std::optional<std::wstring> utf16 = Utf16Of(utf8);
        if (!utf16) return std::nullopt;
        std::optional<std::string> bytes = Write(page_, *utf16);
        if (!bytes || !DecodesTo(*bytes, utf8)) return std::nullopt;
        return bytes;
    }

    // Character by character, so that each unencodable one is reported and the rest goes on.
    EncodeResult EncodeEach(std::string_view utf8) const {
        EncodeResult result;
        result.bytes.reserve(utf8.size());
        for (std::size_t pos = 0; pos < utf8.size();) {
            std::size_t length = 0;
            const std::optional<char32_t> c = NextCodePoint(utf8.substr(pos), length);
            const std::string_view character = utf8.substr(pos, length);
            pos += length;
            if (!c) {
                result.unencodable.push_back(kReplacement);
                continue;
            }
            if (*c < 0x80) {
                result.bytes += static_cast<char>(*c);
                continue;
            }
            if (const std::string_view standIn = StandInBytes(name_, *c); !standIn.empty()) {
                result.bytes += standIn;
                continue;
            }
            std::wstring utf16;
            AppendUtf16(*c, utf16);
            const std::optional<std::string> bytes = Write(page_, utf16);
            if (bytes && DecodesTo(*bytes, character)) result.bytes += *bytes;
            else result.unencodable.push_back(*c);
        }
        return result;
    }

    std::string name_;
    unsigned page_;
    std::shared_ptr<const ReadingTable> table_;  // null when Windows lacks the code page
};

}  // namespace

std::unique_ptr<CodePage> MakeCodePage(int charsetNumber) {
    return std::make_unique<Win32CodePage>(CodePageNameFor(charsetNumber));
}

}  // namespace parlex
