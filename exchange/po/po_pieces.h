#pragma once
// Where a PO file can be cut so that each piece, read by libgettextpo on its own, gives the
// messages the whole file gives there. This does not parse PO: it only tells lines apart by
// their first word, which is where the library's lexer starts a token too unless the line
// before ends in a backslash (which carries a string or the whitespace on). A cut goes just
// after a msgstr line and its string lines and before the comments (flags among them) and
// the msgctxt or msgid line of the next message. Should a line hold more than its first word
// says, the pieces on both sides of a cut read without a problem only where the library's
// parser stands between two messages; the caller reads the file whole when any piece has a
// problem. Files whose lines cannot be told apart (a charset that does not keep ASCII bytes
// for ASCII, such as UTF-16) give no cut.

#include <cstddef>
#include <string_view>

#include "utf8.h"  // IsValidUtf8, which the piece reader checks pieces with

namespace parlex::exchange {

// The first cut at or after `from` (the start of a line at or after it, moved on past at
// least one msgstr), or npos when the rest of `bytes` has none.
std::size_t NextPieceStart(std::string_view bytes, std::size_t from);

// Whether a line of `bytes` holds a "domain" directive (also behind "#~"). A domain switches
// the messages after it, those of the pieces after its own too, so a file with one is read
// whole.
bool HasDomainLine(std::string_view bytes);

}  // namespace parlex::exchange
