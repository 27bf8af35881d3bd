/*
 * Makes foreign text fit for reports in two layers: ill-formed input and control characters first,
 * HTML escapes on top.
 */
#include "report_text.h"

#include "utf8.h"

namespace parlex::cli {

std::string ReportText(std::string_view text) {
    std::string wellFormed;
    wellFormed.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t c = ReadCodePoint(text, at);
        // A U+FFFD already in the text takes this branch too and comes out unchanged.
        if (c == kReplacementCharacter || c == 0xFFFE || c == 0xFFFF)
            AppendUtf8(kReplacementCharacter, wellFormed);
        else
            wellFormed.append(text.substr(start, at - start));
    }
    return EscapeControlCharacters(wellFormed);
}

std::string HtmlText(std::string_view text) {
    const std::string plain = ReportText(text);
    std::string escaped;
    escaped.reserve(plain.size());
    // Escapes go to a second string, so the "&" of an added reference is not read again.
    for (const char c : plain) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace parlex::cli
