#include "code_page_layout.h"

#include <map>
#include <mutex>
#include <unordered_set>

#include "case_fold.h"
#include "utf8.h"

namespace parlex {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

}  // namespace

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
        if (at == utf8.size() && codePoint != kReplacementCharacter) characters.push_back({codePoint, std::string(bytes)});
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

    // Kept: the letters whose fold is another code point, and the letters they fold to.
    std::unordered_set<char32_t> cased;
    for (const Character& character : characters)
        if (const char32_t folded = FoldCase(character.codePoint); folded != character.codePoint) cased.insert(folded);
    for (Character& character : characters) {
        const char32_t folded = FoldCase(character.codePoint);
        if (folded != character.codePoint || cased.contains(folded))
            forms_[folded].push_back(std::move(character.bytes));
    }
}

std::span<const std::string> CodePageLayout::CaseForms(char32_t folded) const {
    const auto found = forms_.find(folded);
    if (found == forms_.end()) return {};
    return found->second;
}

}  // namespace parlex
