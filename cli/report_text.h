#pragma once
// Texts from outside (file names, keys, texts of the files) as the report files may hold them.

#include <string>
#include <string_view>

namespace parlex::cli {

// `text` as well-formed UTF-8 that XML 1.0 and HTML take as characters: each ill-formed
// sequence and each noncharacter U+FFFE or U+FFFF as U+FFFD, and every control character
// written out as the tool's messages write them ("\x1b", "\u009b"; utf8.h), so that a stray
// byte of a file shows where it stands instead of making the report unreadable.
std::string ReportText(std::string_view text);

// ReportText(text) with "&", "<", ">", '"' and "'" as HTML character references: safe inside an
// element and inside a quoted attribute.
std::string HtmlText(std::string_view text);

}  // namespace parlex::cli
