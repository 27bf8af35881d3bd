// Code pages on glibc iconv, made to read and write as Windows does where glibc does otherwise
// (code_page_iconv_fixes.h).
//
// One pair of iconv handles lives as long as its CodePage object: the window decodes the
// visible cells on every paint, and opening a conversion per call costs far more than the
// conversion. The handles carry shift state, so each call starts from the initial state and
// an object must not be used by two threads at once.

#include "code_page.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "code_page_iconv_fixes.h"
#include "code_page_stand_ins.h"
#include "code_page_table.h"
#include "utf8.h"

namespace parlex {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
constexpr char32_t kReplacement = 0xFFFD;
// glibc's JOHAB has the won sign at byte 0x5C and no backslash at all; the Windows code page
// 1361 that these files come from has the backslash there, which "\n" sequences in texts rely
// on. glibc has no other byte sequence for the won sign, so swapping the two is exact.
constexpr std::string_view kWonSignUtf8 = "\xE2\x82\xA9";

const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

// Code pages whose decoders carry nothing from one character to the next: their texts are read
// (and, for the single-byte ones, written) through tables learnt from iconv (code_page_table.h).
// Not CP1255 and CP1258, whose decoders join a letter and the combining mark behind it.
constexpr std::array<std::string_view, 10> kByteWiseCodePages = {
    "WINDOWS-1252", "MACINTOSH", "CP1250", "CP1251", "CP1253", "CP1254", "CP1256", "CP1257", "CP874", "CP437"};
constexpr std::array<std::string_view, 5> kDoubleByteCodePages = {"CP932", "CP949", "JOHAB", "CP936", "CP950"};

bool IsAscii(std::string_view bytes) {
    unsigned char any = 0;
    for (char c : bytes) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// What a conversion has written: bytes [0, used) of `bytes_`; the rest is room iconv writes
// into. The room grows by doubling and is never cleared again, so a conversion that stops and
// starts again at every bad byte still costs time linear in its output.
class ConversionOutput {
public:
    explicit ConversionOutput(std::size_t expected) : bytes_(std::max<std::size_t>(expected, 64), '\0') {}

    void Append(std::string_view more) {
        MakeRoom(more.size());
        std::memcpy(bytes_.data() + used_, more.data(), more.size());
        used_ += more.size();
    }
    void MakeRoom(std::size_t size) {
        if (bytes_.size() - used_ < size) bytes_.resize(std::max(bytes_.size() * 2, used_ + size));
    }
    char* end() { return bytes_.data() + used_; }
    std::size_t room() const { return bytes_.size() - used_; }
    void Advance(std::size_t written) { used_ += written; }
    std::string_view view() const { return {bytes_.data(), used_}; }
    std::string Take() {
        bytes_.resize(used_);
        return std::move(bytes_);
    }

private:
    std::string bytes_;
    std::size_t used_ = 0;
};

// Runs `cd` over the input (or flushes its pending output when `in` is null), appending to
// `out`. Returns 0 when all input was taken, otherwise EILSEQ or EINVAL with `in` where the
// conversion stopped.
int Convert(iconv_t cd, const char** in, std::size_t* inLeft, ConversionOutput& out) {
    for (;;) {
        // Room for the longest character any code page writes, so each round moves on.
        out.MakeRoom(16);
        char* const start = out.end();
        char* outPtr = start;
        std::size_t outLeft = out.room();
        const std::size_t rc = in ? iconv(cd, const_cast<char**>(in), inLeft, &outPtr, &outLeft)
                                  : iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
        const int error = rc == static_cast<std::size_t>(-1) ? errno : 0;
        out.Advance(static_cast<std::size_t>(outPtr - start));
        if (error != E2BIG) return error;
        out.MakeRoom(out.room() + 1);
    }
}

class IconvCodePage final : public CodePage {
public:
    explicit IconvCodePage(std::string_view name)
        : name_(name),
          decoder_(iconv_open("UTF-8", name_.data())),
          encoder_(iconv_open(name_.data(), "UTF-8")),
          wonSignAtBackslash_(name == "JOHAB"),
          fixes_(IconvFixesFor(name)) {
        std::string ascii(0x80, '\0');
        for (int b = 0; b < 0x80; ++b) ascii[static_cast<std::size_t>(b)] = static_cast<char>(b);
        asciiIsIdentity_ = SlowDecode(ascii) == ascii && SlowEncode(ascii).bytes == ascii;
        const auto listed = [&](const auto& list) { return std::find(list.begin(), list.end(), name) != list.end(); };
        const bool byteWise = listed(kByteWiseCodePages), doubleByte = listed(kDoubleByteCodePages);
        if ((byteWise || doubleByte) && asciiIsIdentity_ && decoder_ != kNoHandle && encoder_ != kNoHandle)
            table_ = ReadingTableOf(name, [this, doubleByte] { return Learn(doubleByte); });
        byteWise_ = table_ && table_->pairs.empty();
    }
    ~IconvCodePage() override {
        if (decoder_ != kNoHandle) iconv_close(decoder_);
        if (encoder_ != kNoHandle) iconv_close(encoder_);
    }
    IconvCodePage(const IconvCodePage&) = delete;
    IconvCodePage& operator=(const IconvCodePage&) = delete;

    std::string DecodeToUtf8(std::string_view bytes) const override {
        if (asciiIsIdentity_ && IsAscii(bytes)) return std::string(bytes);
        if (table_) return DecodeByTable(*table_, bytes);
        return SlowDecode(bytes);
    }

    bool DecodesTo(std::string_view bytes, std::string_view utf8) const override {
        if (asciiIsIdentity_ && IsAscii(bytes)) return bytes == utf8;
        if (table_) return DecodesToByTable(*table_, bytes, utf8);
        return SlowDecode(bytes) == utf8;
    }

    EncodeResult EncodeFromUtf8(std::string_view utf8) const override {
        if (asciiIsIdentity_ && IsAscii(utf8)) return {std::string(utf8), {}};
        if (!HoldsWindowsWrite(utf8)) {
            if (byteWise_)
                if (std::optional<std::string> bytes = EncodeByTable(*table_, utf8)) return {std::move(*bytes), {}};
            if (std::optional<std::string> bytes = EncodeWhole(utf8)) return {std::move(*bytes), {}};
        }
        return SlowEncode(utf8);
    }

    std::string_view Name() const override { return name_; }

private:
    // Each byte (and, for a double-byte code page, each pair that iconv reads as one character)
    // as SlowDecode reads it, then the fixes; for a single-byte code page, each character so
    // read as EncodeOne writes it, where that is one byte that reads back as the character (as
    // SlowEncode asks), and each character of a fixed byte as that byte.
    std::shared_ptr<const ReadingTable> Learn(bool doubleByte) const {
        auto table = std::make_shared<ReadingTable>();
        for (int b = 0x80; b < 0x100; ++b) {
            const std::string decoded = SlowDecode(std::string(1, static_cast<char>(b)));
            if (decoded.size() > sizeof Utf8Of::bytes) return nullptr;  // read by SlowDecode then
            table->single[static_cast<std::size_t>(b - 0x80)] = Utf8OfText(decoded);
        }
        std::vector<bool> fixedByte(0x100);
        for (const CodeRange& range : fixes_.reads) {
            for (unsigned code = range.first; code <= range.last && code < 0x100; ++code) {
                table->single[code - 0x80] = Utf8OfCharacter(Fixed(range, code));
                fixedByte[code] = true;
            }
        }
        if (doubleByte) return LearnPairs(*table) ? table : nullptr;

        table->encoded.assign(0x10000, -1);
        std::string bytes;
        for (int b = 0x80; b < 0x100; ++b) {
            const Utf8Of& entry = table->single[static_cast<std::size_t>(b - 0x80)];
            const std::string decoded(entry.bytes, entry.size);
            std::size_t length = 0;
            const std::optional<char32_t> cp = NextCodePoint(decoded, length);
            if (!cp || length != decoded.size() || *cp == kReplacement || *cp >= 0x10000) continue;
            if (fixedByte[static_cast<std::size_t>(b)] ||
                (EncodeOne(decoded, bytes) && bytes.size() == 1 && SlowDecode(bytes) == decoded))
                table->encoded[*cp] = static_cast<std::int16_t>(b);
        }
        return table;
    }

    // A lead byte is one that does not read alone; with a trail byte it is a pair where iconv
    // reads the two as one character, otherwise than the lead byte's replacement and the trail
    // byte's reading.
    bool LearnPairs(ReadingTable& table) const {
        table.pairs.assign(128 * 256, Utf8Of{});
        for (unsigned lead = 0x80; lead < 0x100; ++lead) {
            if (std::string_view(table.single[lead - 0x80].bytes, table.single[lead - 0x80].size) != kReplacementUtf8)
                continue;
            for (unsigned trail = 0; trail < 0x100; ++trail) {
                const std::string decoded = SlowDecode(std::string{static_cast<char>(lead), static_cast<char>(trail)});
                std::string alone(kReplacementUtf8);
                if (trail < 0x80) alone += static_cast<char>(trail);
                else alone.append(table.single[trail - 0x80].bytes, table.single[trail - 0x80].size);
                // glibc steps over some pairs it does not define (CP949's A2 E8) as one: these read
                // as their bytes alone, as the pairs Windows does not define do.
                if (decoded == alone || decoded == kReplacementUtf8) continue;
                std::size_t length = 0;
                if (!NextCodePoint(decoded, length) || length != decoded.size()) return false;  // not one character
                table.Pair(lead, trail) = Utf8OfText(decoded);
            }
        }
        // A pair Windows does not define reads as its lead byte, undefined, and the trail byte
        // as the start of the next character, as the Windows code pages read it.
        for (const CodeRange& range : fixes_.reads)
            for (unsigned code = std::max<unsigned>(range.first, 0x100); code <= range.last; ++code)
                table.Pair(code >> 8, code & 0xFF) = range.character == kReplacement ? Utf8Of{} : Utf8OfCharacter(Fixed(range, code));
        return true;
    }

    static char32_t Fixed(const CodeRange& range, unsigned code) {
        return range.character == kReplacement ? kReplacement : range.character + (code - range.first);
    }

    // iconv's reading, with the fixes of the single bytes it does not read at all (all that
    // CP1255 and CP1258 need; the code pages read through tables hold all their fixes there).
    std::string SlowDecode(std::string_view bytes) const {
        if (decoder_ == kNoHandle) {
            std::string out;
            out.reserve(bytes.size() * 2);
            for (char c : bytes) {
                if (static_cast<unsigned char>(c) < 0x80) out += c;
                else out += kReplacementUtf8;
            }
            return out;
        }
        ConversionOutput out(bytes.size() * 2);
        iconv(decoder_, nullptr, nullptr, nullptr, nullptr);
        const char* in = bytes.data();
        std::size_t inLeft = bytes.size();
        // Mostly iconv stops in front of the bad bytes, but some tables (CP949 at A2 E8)
        // step over them first. So a replacement is written where it stopped, and a byte is
        // skipped only when iconv then fails again without moving.
        const char* replacedAt = nullptr;
        while (Convert(decoder_, &in, &inLeft, out) != 0) {
            if (in != replacedAt) {
                // A character held back (CP1258 waits for a combining mark) comes first.
                Convert(decoder_, nullptr, nullptr, out);
                if (const std::optional<char32_t> fixed = FixedByte(static_cast<unsigned char>(*in))) {
                    const Utf8Of character = Utf8OfCharacter(*fixed);
                    out.Append({character.bytes, character.size});
                    ++in;
                    --inLeft;
                    continue;
                }
                out.Append(kReplacementUtf8);
                replacedAt = in;
            } else if (inLeft > 0) {
                ++in;
                --inLeft;
            } else {
                break;
            }
        }
        Convert(decoder_, nullptr, nullptr, out);
        std::string decoded = out.Take();
        if (wonSignAtBackslash_) ReplaceWonSigns(decoded);
        for (const MisjoinedLetter& join : fixes_.joins) ReplaceAll(decoded, join.joined, join.apart);
        return decoded;
    }

    // Windows' reading of a byte that glibc reads otherwise or not at all.
    std::optional<char32_t> FixedByte(unsigned char byte) const {
        for (const CodeRange& range : fixes_.reads)
            if (byte >= range.first && byte <= range.last) return Fixed(range, byte);
        return std::nullopt;
    }

    // The code Windows reads as `character` where glibc has none for it.
    bool FixedCode(char32_t character, std::string& bytes) const {
        for (const CodeRange& range : fixes_.reads) {
            if (range.character == kReplacement || character < range.character ||
                character - range.character > static_cast<char32_t>(range.last - range.first))
                continue;
            const unsigned code = range.first + (character - range.character);
            bytes.clear();
            if (code >= 0x100) bytes += static_cast<char>(code >> 8);
            bytes += static_cast<char>(code & 0xFF);
            return true;
        }
        return false;
    }

    // A character that Windows writes otherwise than iconv is in `utf8`.
    bool HoldsWindowsWrite(std::string_view utf8) const {
        for (const WindowsBytes& write : fixes_.writes) {
            std::string character;
            AppendUtf8(write.character, character);
            if (utf8.find(character) != std::string_view::npos) return true;
        }
        return false;
    }

    static void ReplaceWonSigns(std::string& out) {
        std::size_t read = 0, write = 0;
        while (read < out.size()) {
            if (out.compare(read, kWonSignUtf8.size(), kWonSignUtf8) == 0) {
                out[write++] = '\\';
                read += kWonSignUtf8.size();
            } else {
                out[write++] = out[read++];
            }
        }
        out.resize(write);
    }

    // The whole text in one conversion, taken only when its bytes decode back to the very text:
    // then every character was held and reads back, which is what SlowEncode asks of each one,
    // and no code page of parlex carries state from one character to the next, so the bytes
    // are SlowEncode's too. Anything else (a character the code page lacks, a stand-in or a
    // one-way mapping, a letter the decoder joins with a mark) is left to SlowEncode, which is
    // an order of magnitude slower on a long text.
    std::optional<std::string> EncodeWhole(std::string_view utf8) const {
        if (encoder_ == kNoHandle) return std::nullopt;
        iconv(encoder_, nullptr, nullptr, nullptr, nullptr);
        const char* in = utf8.data();
        std::size_t inLeft = utf8.size();
        ConversionOutput out(utf8.size());
        if (Convert(encoder_, &in, &inLeft, out) != 0 || Convert(encoder_, nullptr, nullptr, out) != 0)
            return std::nullopt;
        std::string bytes = out.Take();
        if (!DecodesTo(bytes, utf8)) return std::nullopt;
        return bytes;
    }

    // Character by character, so that each unencodable one is reported and the rest goes on.
    // A character is stored as Windows writes it where glibc writes it otherwise, as its
    // stand-in (code_page_stand_ins.h), or as iconv's bytes when they decode back to it, which
    // keeps out the one-way mappings of some tables (CP932 turns the yen sign into 0x5C, the
    // backslash); failing these, as the code Windows reads as it where glibc has none.
    EncodeResult SlowEncode(std::string_view utf8) const {
        EncodeResult result;
        result.bytes.reserve(utf8.size());
        std::string bytes;
        for (std::size_t pos = 0; pos < utf8.size();) {
            std::size_t length;
            const std::optional<char32_t> cp = NextCodePoint(utf8.substr(pos), length);
            const std::string_view character = utf8.substr(pos, length);
            pos += length;
            if (!cp) {
                result.unencodable.push_back(kReplacement);
                continue;
            }
            if (*cp < 0x80 && (asciiIsIdentity_ || (wonSignAtBackslash_ && *cp == '\\'))) {
                result.bytes += static_cast<char>(*cp);
                continue;
            }
            const auto write = std::find_if(fixes_.writes.begin(), fixes_.writes.end(),
                                            [&](const WindowsBytes& w) { return w.character == *cp; });
            if (write != fixes_.writes.end())
                result.bytes += write->bytes;
            else if (const std::string_view standIn = StandInBytes(name_, *cp); !standIn.empty())
                result.bytes += standIn;
            else if ((EncodeOne(character, bytes) && DecodesTo(bytes, character)) || FixedCode(*cp, bytes))
                result.bytes += bytes;
            else
                result.unencodable.push_back(*cp);
        }
        return result;
    }

    bool EncodeOne(std::string_view character, std::string& bytes) const {
        bytes.clear();
        if (encoder_ == kNoHandle) return false;
        iconv(encoder_, nullptr, nullptr, nullptr, nullptr);
        const char* in = character.data();
        std::size_t inLeft = character.size();
        ConversionOutput out(16);
        const bool converted = Convert(encoder_, &in, &inLeft, out) == 0 && Convert(encoder_, nullptr, nullptr, out) == 0;
        bytes.assign(out.view());
        return converted;
    }

    std::string name_;
    iconv_t decoder_;
    iconv_t encoder_;
    bool wonSignAtBackslash_;
    IconvFixes fixes_;
    bool asciiIsIdentity_ = false;
    std::shared_ptr<const ReadingTable> table_;  // code pages read through tables only
    bool byteWise_ = false;                      // table_ is a single-byte code page's
};

}  // namespace

std::unique_ptr<CodePage> MakeCodePage(int charsetNumber) {
    return std::make_unique<IconvCodePage>(CodePageNameFor(charsetNumber));
}

}  // namespace parlex
