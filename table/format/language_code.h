#pragma once
// The language a file holds, guessed from a language code in its name ("git-ru.lang" holds
// Russian, "app_zh_TW.lang" Chinese as written in Taiwan, "pt-BR.lang" Brazilian Portuguese):
// for the export's target language, and for anything else that needs to know what language a
// destination file is in.

#include <optional>
#include <string>
#include <string_view>

namespace parlex {

struct LanguageCode {
    std::string language;  // ISO 639 code, lower case: "ru", "zh", "ast"
    std::string region;    // ISO 3166 code, upper case, or a UN M.49 number ("419"); may be empty

    // "zh_TW", as gettext's Language field and locale names write it.
    std::string Posix() const;
    // "zh-TW", as BCP 47 (xml:lang, XLIFF) writes it.
    std::string Bcp47() const;
    bool operator==(const LanguageCode&) const = default;
};

// The language code at the end of the last path component's stem (its name without the
// extension), ASCII letter case ignored: the stem's last word when it is a known ISO 639-1
// code (or a three-letter code of a language that has none), or its last two words when they
// are such a code and a region ("zh_TW", "pt-br", "es-419"), joined by '-' or '_'. Words are
// runs of ASCII letters and digits. Nothing when the name ends in no such code ("english.lang",
// "app.lang", "strings-v2.lang").
std::optional<LanguageCode> LanguageOfFileName(std::string_view path);

}  // namespace parlex
