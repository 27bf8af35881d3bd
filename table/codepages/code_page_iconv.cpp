// Code pages on glibc iconv.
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
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "utf8.h"

namespace parlex {
namespace {

struct CodePageNumber {
    int number;
    std::string_view name;
};

constexpr std::string_view kFallbackCodePage = "WINDOWS-1252";

// One per number of the CharsetNameTable.
constexpr std::array<CodePageNumber, 19> kCodePages{{
    {0, "WINDOWS-1252"}, {1, "WINDOWS-1252"}, {2, "WINDOWS-1252"}, {77, "MACINTOSH"},
    {128, "CP932"},      {129, "CP949"},      {130, "JOHAB"},      {134, "CP936"},
    {136, "CP950"},      {161, "CP1253"},     {162, "CP1254"},     {163, "CP1258"},
    {177, "CP1255"},     {178, "CP1256"},     {186, "CP1257"},     {204, "CP1251"},
    {222, "CP874"},      {238, "CP1250"},     {255, "CP437"},
}};

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
constexpr char32_t kReplacement = 0xFFFD;
// glibc's JOHAB has the won sign at byte 0x5C and no backslash at all; the Windows code page
// 1361 that these files come from has the backslash there, which "\n" sequences in texts rely
// on. glibc has no other byte sequence for the won sign, so swapping the two is exact.
constexpr std::string_view kWonSignUtf8 = "\xE2\x82\xA9";

// Japanese input methods type these characters where CP932 has forms of its own (U+301C for
// its U+FF5E, ...); Windows stores them as those forms' bytes, so they read back as the CP932
// forms. Only CP932 takes them: elsewhere a character is stored only when it reads back.
struct StoredAsVariant {
    char32_t character;
    std::string_view bytes;
};
constexpr std::array<StoredAsVariant, 6> kCp932Variants{{
    {0x301C, "\x81\x60"},  // WAVE DASH as FULLWIDTH TILDE
    {0x2016, "\x81\x61"},  // DOUBLE VERTICAL LINE as PARALLEL TO
    {0x2212, "\x81\x7C"},  // MINUS SIGN as FULLWIDTH HYPHEN-MINUS
    {0x00A2, "\x81\x91"},  // CENT SIGN as FULLWIDTH CENT SIGN
    {0x00A3, "\x81\x92"},  // POUND SIGN as FULLWIDTH POUND SIGN
    {0x00AC, "\x81\xCA"},  // NOT SIGN as FULLWIDTH NOT SIGN
}};

const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

// Code pages in which every byte is a character of its own and the decoder carries nothing
// from one byte to the next: their texts are read and written through tables learnt from
// iconv once per process rather than converted by iconv text by text, which costs a call or
// three a text (parlex-bench's "import XLIFF, every text new" shows it). Not the
// double-byte code pages, nor CP1255 and CP1258, whose decoders join a letter and the
// combining mark behind it.
constexpr std::array<std::string_view, 10> kByteWiseCodePages = {
    "WINDOWS-1252", "MACINTOSH", "CP1250", "CP1251", "CP1253", "CP1254", "CP1256", "CP1257", "CP874", "CP437"};

// One character's UTF-8, padded, so that it is copied with one fixed-size store.
struct Utf8Of {
    char bytes[4] = {};
    std::uint8_t size = 0;
};

// A byte-wise code page's characters as iconv reads and writes each of them alone.
struct ByteWiseTable {
    std::array<Utf8Of, 0x80> decoded;  // UTF-8 of bytes 0x80..0xFF, U+FFFD where undefined
    std::vector<std::int16_t> encoded = std::vector<std::int16_t>(0x10000, -1);  // a BMP character's byte; -1: none
};

// The table of the code page `name`, learnt by `learn` on first use and shared from then on.
std::shared_ptr<const ByteWiseTable> ByteWiseTableOf(std::string_view name,
                                                     const std::function<std::shared_ptr<const ByteWiseTable>()>& learn) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const ByteWiseTable>, std::less<>> tables;
    const std::lock_guard<std::mutex> lock(mutex);
    auto found = tables.find(name);
    if (found == tables.end()) found = tables.emplace(std::string(name), learn()).first;
    return found->second;
}

bool IsAscii(std::string_view bytes) {
    unsigned char any = 0;
    for (char c : bytes) any |= static_cast<unsigned char>(c);
    return any < 0x80;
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
          variants_(name == "CP932" ? std::span<const StoredAsVariant>(kCp932Variants)
                                    : std::span<const StoredAsVariant>()) {
        std::string ascii(0x80, '\0');
        for (int b = 0; b < 0x80; ++b) ascii[static_cast<std::size_t>(b)] = static_cast<char>(b);
        asciiIsIdentity_ = SlowDecode(ascii) == ascii && SlowEncode(ascii).bytes == ascii;
        const bool byteWise = std::find(kByteWiseCodePages.begin(), kByteWiseCodePages.end(), name) != kByteWiseCodePages.end();
        if (byteWise && asciiIsIdentity_ && decoder_ != kNoHandle && encoder_ != kNoHandle)
            byteWise_ = ByteWiseTableOf(name, [this] { return LearnByteWise(); });
    }
    ~IconvCodePage() override {
        if (decoder_ != kNoHandle) iconv_close(decoder_);
        if (encoder_ != kNoHandle) iconv_close(encoder_);
    }
    IconvCodePage(const IconvCodePage&) = delete;
    IconvCodePage& operator=(const IconvCodePage&) = delete;

    std::string DecodeToUtf8(std::string_view bytes) const override {
        if (asciiIsIdentity_ && IsAscii(bytes)) return std::string(bytes);
        if (byteWise_) return DecodeByteWise(bytes);
        return SlowDecode(bytes);
    }

    bool DecodesTo(std::string_view bytes, std::string_view utf8) const override {
        if (asciiIsIdentity_ && IsAscii(bytes)) return bytes == utf8;
        if (byteWise_) return DecodesToByteWise(bytes, utf8);
        return SlowDecode(bytes) == utf8;
    }

    EncodeResult EncodeFromUtf8(std::string_view utf8) const override {
        if (asciiIsIdentity_ && IsAscii(utf8)) return {std::string(utf8), {}};
        if (byteWise_)
            if (std::optional<std::string> bytes = EncodeByteWise(utf8)) return {std::move(*bytes), {}};
        if (std::optional<std::string> bytes = EncodeWhole(utf8)) return {std::move(*bytes), {}};
        return SlowEncode(utf8);
    }

    std::string_view Name() const override { return name_; }

private:
    // Each byte as SlowDecode reads it alone, and each character so read as EncodeOne writes
    // it, where that is one byte that reads back as the character (as SlowEncode asks).
    std::shared_ptr<const ByteWiseTable> LearnByteWise() const {
        auto table = std::make_shared<ByteWiseTable>();
        std::string bytes;
        for (int b = 0x80; b < 0x100; ++b) {
            const std::string decoded = SlowDecode(std::string(1, static_cast<char>(b)));
            Utf8Of& entry = table->decoded[static_cast<std::size_t>(b - 0x80)];
            if (decoded.size() > sizeof entry.bytes) return nullptr;  // read by SlowDecode then
            std::memcpy(entry.bytes, decoded.data(), decoded.size());
            entry.size = static_cast<std::uint8_t>(decoded.size());
            std::size_t length = 0;
            const std::optional<char32_t> cp = NextCodePoint(decoded, length);
            if (!cp || length != decoded.size() || *cp == kReplacement || *cp >= 0x10000) continue;
            if (EncodeOne(decoded, bytes) && bytes.size() == 1 && SlowDecode(bytes) == decoded)
                table->encoded[*cp] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[0]));
        }
        return table;
    }

    // Sized first, then each character stored whole: cheaper than appending character by
    // character, which checks the room at every character.
    std::string DecodeByteWise(std::string_view bytes) const {
        const std::array<Utf8Of, 0x80>& decoded = byteWise_->decoded;
        std::size_t size = 0;
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            size += b < 0x80 ? 1 : decoded[b - 0x80].size;
        }
        std::string out(size + sizeof(Utf8Of::bytes), '\0');  // room for the last store
        char* at = out.data();
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x80) {
                *at++ = c;
                continue;
            }
            std::memcpy(at, decoded[b - 0x80].bytes, sizeof(Utf8Of::bytes));
            at += decoded[b - 0x80].size;
        }
        out.resize(size);
        return out;
    }

    // No text made: an import compares every row it may change this way, at half the cost of
    // decoding each (parlex-bench's import figures).
    bool DecodesToByteWise(std::string_view bytes, std::string_view utf8) const {
        const std::array<Utf8Of, 0x80>& decoded = byteWise_->decoded;
        std::size_t at = 0;
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x80) {
                if (at == utf8.size() || utf8[at] != c) return false;
                ++at;
                continue;
            }
            const Utf8Of& character = decoded[b - 0x80];
            if (utf8.size() - at < character.size || std::memcmp(utf8.data() + at, character.bytes, character.size) != 0)
                return false;
            at += character.size;
        }
        return at == utf8.size();
    }

    // Nothing when a character is not in the table: SlowEncode then tells which.
    std::optional<std::string> EncodeByteWise(std::string_view utf8) const {
        std::string out;
        out.reserve(utf8.size());
        for (std::size_t pos = 0; pos < utf8.size();) {
            if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
                out += utf8[pos++];
                continue;
            }
            // Two-byte sequences (Latin, Greek, Cyrillic, Hebrew, Arabic) read here; the rest
            // by NextCodePoint, whose call was a tenth of an import's time.
            const auto lead = static_cast<unsigned char>(utf8[pos]);
            std::size_t length = 2;
            std::optional<char32_t> cp;
            if (lead >= 0xC2 && lead <= 0xDF && pos + 1 < utf8.size() && (utf8[pos + 1] & 0xC0) == 0x80)
                cp = static_cast<char32_t>((lead & 0x1F) << 6 | (utf8[pos + 1] & 0x3F));
            else
                cp = NextCodePoint(utf8.substr(pos), length);
            if (!cp || *cp >= 0x10000 || byteWise_->encoded[*cp] < 0) return std::nullopt;
            out += static_cast<char>(byteWise_->encoded[*cp]);
            pos += length;
        }
        return out;
    }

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
        return decoded;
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
    // are SlowEncode's too. Anything else (a character the code page lacks, a variant or a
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
        if (SlowDecode(bytes) != utf8) return std::nullopt;
        return bytes;
    }

    // Character by character, so that each unencodable one is reported and the rest goes on;
    // a character is taken only when its bytes decode back to it, which keeps out the
    // one-way mappings of some tables (CP932 turns the yen sign into 0x5C, the backslash);
    // only the variants the code page takes on purpose (kCp932Variants) are stored otherwise.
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
            if (const std::string_view variant = VariantBytes(*cp); !variant.empty())
                result.bytes += variant;
            else if (EncodeOne(character, bytes) && SlowDecode(bytes) == character)
                result.bytes += bytes;
            else
                result.unencodable.push_back(*cp);
        }
        return result;
    }

    std::string_view VariantBytes(char32_t character) const {
        for (const StoredAsVariant& variant : variants_)
            if (variant.character == character) return variant.bytes;
        return {};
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
    std::span<const StoredAsVariant> variants_;
    bool asciiIsIdentity_ = false;
    std::shared_ptr<const ByteWiseTable> byteWise_;  // byte-wise code pages only
};

}  // namespace

std::string_view CodePageNameFor(int charsetNumber) {
    for (const auto& entry : kCodePages)
        if (entry.number == charsetNumber) return entry.name;
    return kFallbackCodePage;
}

std::unique_ptr<CodePage> MakeCodePage(int charsetNumber) {
    return std::make_unique<IconvCodePage>(CodePageNameFor(charsetNumber));
}

}  // namespace parlex
