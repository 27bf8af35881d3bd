#pragma once
// The placeholders of a text: what the program fills in at run time, so a translation must
// hold the same ones as its source, in any order.

#include <string>
#include <string_view>
#include <vector>

namespace parlex {

struct Placeholder {
    // What must match between a source and its translation. A printf conversion without an
    // argument number is numbered by its place ("%s %d" holds "1$s" and "2$d"), so "%2$d %1$s"
    // matches it; a '*' width or precision takes an argument as well.
    std::u32string identity;
    std::u32string_view text;  // as written, a view into the scanned text
};

// The placeholders of `text`, in order, into `out` (old content replaced):
// - printf conversions: '%', an optional argument number and '$', flags among "-+0#'",
//   a width and a precision of digits or '*', a length among hh h l ll L q j z t w I I32 I64,
//   and one conversion letter of "diouxXfFeEgGaAcspnSC"; or the same without a length and with
//   the letter 'm' (glibc's error text, "%m", "%5$m"), which takes no argument: it leaves the
//   numbering of the others as it is, and its identity is "m" with its flags and width,
//   whatever its argument number. A blank is not taken as a flag, so "100% sure" holds none;
//   "%%" is a literal percent sign and holds none either.
// - numbered markers "%1" to "%99" (at most two digits, the first not 0), where the text
//   after '%' is no printf conversion.
// - brace markers: '{', letters, digits or '_', optionally ':' or ',' and a format without
//   braces, then '}': "{0}", "{name}", "{0:N2}". "{{" is a literal brace.
void ScanPlaceholders(std::u32string_view text, std::vector<Placeholder>& out);

// Whether `text` holds a printf conversion (by the rules above; "%m" included), as gettext's
// "c-format" flag marks a message.
bool HoldsPrintfConversion(std::u32string_view text);

}  // namespace parlex
