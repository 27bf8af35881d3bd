/*
 * Derives a language, and a region where there is one, from the end of a file name. The path is
 * cut to its stem, the stem is split into runs of ASCII letters and digits, and the last two runs
 * are checked against the two code tables, as a joined pair first and then the last run alone. The
 * intermediate words are views into the caller's path; the result owns its strings, with the
 * language in lower case and the region in upper case whatever the file name used.
 */
#include "language_code.h"

#include <algorithm>
#include <vector>

namespace parlex {
namespace {

// ISO 639-1, then the three-letter codes of languages without one that software is
// translated into.
constexpr std::string_view kLanguages[] = {
    "aa", "ab", "ae", "af", "ak", "am", "an", "ar", "as", "av", "ay", "az", "ba", "be", "bg", "bh", "bi",
    "bm", "bn", "bo", "br", "bs", "ca", "ce", "ch", "co", "cr", "cs", "cu", "cv", "cy", "da", "de", "dv",
    "dz", "ee", "el", "en", "eo", "es", "et", "eu", "fa", "ff", "fi", "fj", "fo", "fr", "fy", "ga", "gd",
    "gl", "gn", "gu", "gv", "ha", "he", "hi", "ho", "hr", "ht", "hu", "hy", "hz", "ia", "id", "ie", "ig",
    "ii", "ik", "io", "is", "it", "iu", "ja", "jv", "ka", "kg", "ki", "kj", "kk", "kl", "km", "kn", "ko",
    "kr", "ks", "ku", "kv", "kw", "ky", "la", "lb", "lg", "li", "ln", "lo", "lt", "lu", "lv", "mg", "mh",
    "mi", "mk", "ml", "mn", "mr", "ms", "mt", "my", "na", "nb", "nd", "ne", "ng", "nl", "nn", "no", "nr",
    "nv", "ny", "oc", "oj", "om", "or", "os", "pa", "pi", "pl", "ps", "pt", "qu", "rm", "rn", "ro", "ru",
    "rw", "sa", "sc", "sd", "se", "sg", "si", "sk", "sl", "sm", "sn", "so", "sq", "sr", "ss", "st", "su",
    "sv", "sw", "ta", "te", "tg", "th", "ti", "tk", "tl", "tn", "to", "tr", "ts", "tt", "tw", "ty", "ug",
    "uk", "ur", "uz", "ve", "vi", "vo", "wa", "wo", "xh", "yi", "yo", "za", "zh", "zu",
    "ast", "ckb", "fil", "fur", "haw", "hsb", "kab", "kmr", "nds", "sat", "szl", "yue",
};

// ISO 3166-1 alpha-2.
constexpr std::string_view kRegions =
    "AD AE AF AG AI AL AM AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BJ BL BM BN BO BQ BR BS BT "
    "BV BW BY BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK DM DO DZ EC EE EG EH "
    "ER ES ET FI FJ FK FM FO FR GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT "
    "HU ID IE IL IM IN IO IQ IR IS IT JE JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS "
    "LT LU LV LY MA MC MD ME MF MG MH MK ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI "
    "NL NO NP NR NU NZ OM PA PE PF PG PH PK PL PM PN PR PS PT PW PY QA RE RO RS RU RW SA SB SC SD SE SG "
    "SH SI SJ SK SL SM SN SO SR SS ST SV SX SY SZ TC TD TF TG TH TJ TK TL TM TN TO TR TT TV TW TZ UA UG "
    "UM US UY UZ VA VC VE VG VI VN VU WF WS YE YT ZA ZM ZW";

// Explicit ranges keep the answer independent of the locale, and bytes outside ASCII count as
// separators.
bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string Lower(std::string_view word) {
    std::string lower(word);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string Upper(std::string_view word) {
    std::string upper(word);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The table is in lower case, so the word is lowered before the exact comparison: "DE" matches
// "de".
bool IsLanguage(std::string_view word) {
    const std::string lower = Lower(word);
    return std::find(std::begin(kLanguages), std::end(kLanguages), lower) != std::end(kLanguages);
}

bool IsRegion(std::string_view word) {
    // Three characters pass on form alone, without the table: "419" is accepted, "USA" is not.
    if (word.size() == 3) return std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (word.size() != 2) return false;
    const std::string upper = Upper(word);
    // Each code takes three characters with its space, so steps of 3 land only on code starts; the
    // last code has no space after it, hence the bound of at + 2. A row added to the table must
    // keep this spacing, also where two literals join.
    for (std::size_t at = 0; at + 2 <= kRegions.size(); at += 3)
        if (kRegions.substr(at, 2) == upper) return true;
    return false;
}

struct Word {
    std::string_view text;
    char before;  // the character in front of it, '\0' at the start of the stem
};

// The stem of the last path component: its name up to the last dot (a leading dot is no
// extension's).
std::string_view StemOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // Only the last extension goes: "app.de.ts" gives "app.de", while ".de" stays whole.
    if (dot != std::string_view::npos && dot != 0) name = name.substr(0, dot);
    return name;
}

std::vector<Word> WordsOf(std::string_view stem) {
    std::vector<Word> words;
    for (std::size_t at = 0; at < stem.size();) {
        if (!IsAsciiAlnum(stem[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < stem.size() && IsAsciiAlnum(stem[at])) ++at;
        // For "app_pt-BR" this gives "app" with '\0', "pt" with '_' and "BR" with '-'.
        words.push_back({stem.substr(start, at - start), start == 0 ? '\0' : stem[start - 1]});
    }
    return words;
}

}  // namespace

std::string LanguageCode::Posix() const { return region.empty() ? language : language + "_" + region; }

std::string LanguageCode::Bcp47() const { return region.empty() ? language : language + "-" + region; }

std::optional<LanguageCode> LanguageOfFileName(std::string_view path) {
    const std::vector<Word> words = WordsOf(StemOf(path));
    if (words.empty()) return std::nullopt;
    const Word& last = words.back();
    if (words.size() >= 2) {
        const Word& first = words[words.size() - 2];
        const bool joined = last.before == '-' || last.before == '_';
        // The pair must be tried before the single word, as many region codes are language codes
        // too: "pt_BR" would otherwise end as "br". By the same order "en_de" reads as en with
        // region DE.
        if (joined && IsLanguage(first.text) && IsRegion(last.text))
            return LanguageCode{Lower(first.text), Upper(last.text)};
    }
    // Also reached when the pair fails: "app_de" gives "de", as "app" is no language.
    if (IsLanguage(last.text)) return LanguageCode{Lower(last.text), {}};
    return std::nullopt;
}

}  // namespace parlex
