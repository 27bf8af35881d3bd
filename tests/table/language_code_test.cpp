#include "language_code.h"

#include <gtest/gtest.h>

namespace parlex {
namespace {

TEST(LanguageCode, LanguageOfFileName) {
    const struct {
        std::string_view path;
        std::string_view posix;  // empty: no guess
        std::string_view bcp47;
    } cases[] = {
        {"/work/git-ru.lang", "ru", "ru"},
        {"git-zh_TW.lang", "zh_TW", "zh-TW"},
        {"app.pt-BR.lang", "pt_BR", "pt-BR"},
        {"pt_br.lang", "pt_BR", "pt-BR"},  // lower-case region: still a region after a language
        {"zh_tw.lang", "zh_TW", "zh-TW"},  // "tw" is also Twi; after "zh_" it is Taiwan
        {"es-419.lang", "es_419", "es-419"},
        {"DE.lang", "de", "de"},
        {"messages_ast.lang", "ast", "ast"},
        {"ru", "ru", "ru"},                // no extension
        {"git-ru-en.lang", "en", "en"},    // "EN" is no region: the last word is the language
        {"de-XX.lang", "", ""},            // nor is "XX", and the last word is no language
        {"english.lang", "", ""},
        {"app.lang", "", ""},
        {"strings-v2.lang", "", ""},
        {"/home/de/app.lang", "", ""},     // a folder's name is not the file's
        {".ru", "ru", "ru"},               // a leading dot starts no extension
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<LanguageCode> guess = LanguageOfFileName(c.path);
        ASSERT_EQ(guess.has_value(), !c.posix.empty());
        if (!guess) continue;
        EXPECT_EQ(guess->Posix(), c.posix);
        EXPECT_EQ(guess->Bcp47(), c.bcp47);
    }
}

}  // namespace
}  // namespace parlex
