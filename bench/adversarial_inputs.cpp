/*
 * Builds the contents of hard inputs as strings in memory and leaves writing them to the caller.
 * The language files begin with a head that names their charset, followed by numbered entries; the
 * PO file takes its msgids from the inversion of a former hash. Undecodable text is found by
 * asking the code page itself which bytes and pairs it rejects.
 */
#include "adversarial_inputs.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "former_message_hash.h"

namespace parlex::bench {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

void AppendHead(std::string_view charset, std::string& out) {
    out += "; Texts built to be hard to merge";
    out += kLineEnd;
    out += "[Quillon]";
    out += kLineEnd;
    out += "INTL_CHARSET=";
    out += charset;
    out += kLineEnd;
}

// The number makes the texts of one file differ even where the key repeats: number 7 gives "Text
// number 7".
void AppendEntry(std::string_view key, std::string_view text, std::size_t number, std::string& out) {
    out += key;
    out += '=';
    out += text;
    out += std::to_string(number);
    out += kLineEnd;
}

// The two source prefixes differ, so equal numbers still give a changed text between the earlier
// source and the present one.
constexpr std::string_view kSourceText = "Text number ";
constexpr std::string_view kEarlierSourceText = "Former text number ";
constexpr std::string_view kDestinationText = "\xD2\xE5\xEA\xF1\xF2 ";  // "Текст " in CP1251

AdversarialFiles Heads() {
    AdversarialFiles files;
    AppendHead("ANSI_CHARSET", files.pair.source);
    AppendHead("ANSI_CHARSET", files.earlierSource);
    AppendHead("RUSSIAN_CHARSET", files.pair.destination);
    return files;
}

}  // namespace

AdversarialFiles CollidingKeysFiles(const std::vector<std::string>& keys) {
    AdversarialFiles files = Heads();
    const std::size_t entries = keys.size();
    for (std::size_t i = 0; i < entries; ++i) {
        AppendEntry(keys[i], kSourceText, i, files.pair.source);
        AppendEntry(keys[i], kEarlierSourceText, i, files.earlierSource);
        // The number travels with its key: of three keys the destination lists the last one first,
        // but with number 2, as in the source.
        AppendEntry(keys[entries - 1 - i], kDestinationText, entries - 1 - i, files.pair.destination);
    }
    return files;
}

AdversarialFiles RepeatedKeyFiles(std::size_t entries) {
    constexpr std::string_view kKey = "Dialog.Repeated.Label";
    AdversarialFiles files = Heads();
    for (std::size_t i = 0; i < entries; ++i) {
        AppendEntry(kKey, kSourceText, i, files.pair.source);
        AppendEntry(kKey, kEarlierSourceText, i, files.earlierSource);
        AppendEntry(kKey, kDestinationText, i, files.pair.destination);
    }
    return files;
}

namespace {

// Bytes outside printable ASCII, the quote and the backslash as octal escapes.
void AppendPoString(std::string_view bytes, std::string& out) {
    out += '"';
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out += c;
            continue;
        }
        out += '\\';
        // Three digits are written even for small values, since a digit that follows in the text
        // would otherwise be read as part of the escape. A backslash, 0x5C, becomes \134, and a
        // quote, 0x22, becomes \042.
        for (const int shift : {6, 3, 0}) out += static_cast<char>('0' + ((byte >> shift) & 7));
    }
    out += '"';
}

}  // namespace

ImportInput CollidingMessagesImport(std::size_t entries) {
    std::vector<std::string> keys;
    keys.reserve(entries);
    for (std::size_t i = 0; i < entries; ++i) keys.push_back("Dialog.Colliding.Label" + std::to_string(i));
    const std::vector<std::string> msgids = MsgidsCollidingUnderFormerMessageHash(keys);
    ImportInput input;
    // The entry with the empty msgid is the PO header, which declares the charset of the messages
    // after it.
    input.po = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    AppendHead("ANSI_CHARSET", input.destination);
    for (std::size_t i = 0; i < entries; ++i) {
        // The keys consist of letters, digits and dots, so they go in unescaped; the constructed
        // msgids can hold other bytes and cannot.
        input.po += "\nmsgctxt \"" + keys[i] + "\"\nmsgid ";
        AppendPoString(msgids[i], input.po);
        input.po += "\nmsgstr \"" + std::string(kSourceText) + std::to_string(i) + "\"\n";
        input.destination += keys[i] + "=" + std::string(kLineEnd);
    }
    return input;
}

// Bytes 0x80..0xFF that are undecodable alone, thinned out until any two of them in either
// order are two undecodable bytes as well; then picked by a fixed linear congruential sequence.
std::string UndecodableText(const CodePage& codePage, std::size_t bytes) {
    std::vector<char> bad;
    for (int b = 0x80; b < 0x100; ++b)
        if (codePage.DecodeToUtf8(std::string(1, static_cast<char>(b))) == kReplacementUtf8) bad.push_back(static_cast<char>(b));
    const std::string twoReplacements = std::string(kReplacementUtf8) + std::string(kReplacementUtf8);
    // A clash counts against both bytes of the pair. The worst byte is dropped and the counts are
    // taken again, because its removal lowers those of its partners. A round either removes a byte
    // or ends the loop, so it terminates.
    for (;;) {
        std::vector<int> clashes(bad.size(), 0);
        for (std::size_t i = 0; i < bad.size(); ++i)
            for (std::size_t j = 0; j < bad.size(); ++j)
                if (codePage.DecodeToUtf8(std::string{bad[i], bad[j]}) != twoReplacements) ++clashes[i], ++clashes[j];
        std::size_t worst = 0;
        for (std::size_t i = 1; i < bad.size(); ++i)
            if (clashes[i] > clashes[worst]) worst = i;
        // Emptiness is tested first, as clashes has no element to look at then.
        if (bad.empty() || clashes[worst] == 0) break;
        bad.erase(bad.begin() + static_cast<std::ptrdiff_t>(worst));
    }
    if (bad.empty()) throw std::runtime_error(std::string(codePage.Name()) + " has no undecodable byte");

    std::string text;
    text.reserve(bytes);
    std::uint64_t state = 0x5EED;
    while (text.size() < bytes) {
        // The high bits choose the byte because the low bits of such a generator repeat after
        // short periods.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        text += bad[(state >> 33) % bad.size()];
    }
    return text;
}

}  // namespace parlex::bench
