#include "code_page_layout.h"

#include <map>
#include <mutex>
#include <unordered_set>

#include "accent_fold.h"
#include "case_fold.h"
#include "utf8.h"
#include "word_characters.h"

namespace parlex {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

}  // namespace

char32_t Folded(char32_t c, LetterFold fold) {
    switch (fold) {
        case LetterFold::Case: return FoldCase(c);
        case LetterFold::Accents: return FoldAccent(c);
        case LetterFold::CaseAndAccents: return FoldAccent(FoldCase(c));
    }
    return c;
}

std::shared_ptr<const CodePageLayout> CodePageLayout::Of(const CodePage& codePage) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const CodePageLayout>, std::less<>> layouts;
    const std::lock_guard lock(mutex);
    auto found = layouts.find(codePage.Name());
    if (found == layouts.end())
        found = layouts.emplace(std::string(codePage.Name()), std::make_shared<const CodePageLayout>(codePage)).first;
    return found->second;
}

// ASCII reads as itself in every code page of parlex (code_page_test holds them to it), so
// only bytes 0x80..0xFF can lead. A byte that does not read as a character alone may lead a
// pair; the pair is one character when it does not read as a lone byte's replacement followed
// by the trail byte's own reading.
CodePageLayout::CodePageLayout(const CodePage& codePage) {
    struct Character {
        char32_t codePoint;
        std::string bytes;
    };
    std::vector<Character> characters;
    const auto add = [&](std::string_view bytes, std::string_view utf8) {
        std::size_t at = 0;
        const char32_t codePoint = ReadCodePoint(utf8, at);
        if (at != utf8.size() || codePoint == kReplacementCharacter) return;
        characters.push_back({codePoint, std::string(bytes)});
        if (!IsWordCharacter(codePoint)) return;
        const auto lead = static_cast<unsigned char>(bytes[0]);
        if (bytes.size() == 1) wordBytes_[lead] = true;
        else wordPairs_[lead - 0x80][static_cast<unsigned char>(bytes[1])] = true;
    };

    std::string alone[256];
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        alone[b] = codePage.DecodeToUtf8(byte);
        add(byte, alone[b]);
    }
    for (int lead = 0x80; lead < 0x100; ++lead) {
        if (alone[lead] != kReplacementUtf8) continue;
        for (int trail = 0; trail < 256; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const std::string utf8 = codePage.DecodeToUtf8(pair);
            if (utf8.size() == kReplacementUtf8.size() + alone[trail].size() && utf8.starts_with(kReplacementUtf8) &&
                utf8.ends_with(alone[trail]))
                continue;
            wideTrails_[lead - 0x80][static_cast<std::size_t>(trail)] = true;
            doubleByte_ = true;
            add(pair, utf8);
        }
    }

    // Kept for each fold: the letters whose fold is another code point, and the letters they
    // fold to.
    for (const LetterFold fold : {LetterFold::Case, LetterFold::Accents, LetterFold::CaseAndAccents}) {
        std::unordered_set<char32_t> targets;
        for (const Character& character : characters)
            if (const char32_t folded = Folded(character.codePoint, fold); folded != character.codePoint)
                targets.insert(folded);
        auto& forms = forms_[static_cast<std::size_t>(fold)];
        for (const Character& character : characters) {
            const char32_t folded = Folded(character.codePoint, fold);
            if (folded != character.codePoint || targets.contains(folded)) forms[folded].push_back(character.bytes);
        }
    }
}

std::span<const std::string> CodePageLayout::Forms(char32_t folded, LetterFold fold) const {
    const auto& forms = forms_[static_cast<std::size_t>(fold)];
    const auto found = forms.find(folded);
    if (found == forms.end()) return {};
    return found->second;
}

}  // namespace parlex
