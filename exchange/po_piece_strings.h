#pragma once
// Internal to the PO reader: the plain strings of a UTF-8 piece, taken out of it before the
// library reads it and put back into the messages it read. The library's lexer spends most of
// its time on the bytes of strings; a string it reads as its own bytes needs none of that. A
// plain string is the whole rest of a line that starts with "msgctxt", "msgid" or "msgstr" and
// one blank (the line before does not end in a backslash, so the keyword starts a token): a
// quote, at least one byte from 0x20 to 0x7E other than the quote and the backslash or from
// 0x80 up (the piece is valid UTF-8, and a piece is read without a charset, byte by byte), a
// quote, the line's end (LF or CR LF); and no string follows it, which would continue it.
// Its content becomes a stand-in of its own, "\001" and its number. The library reads the
// rest as it is, so it still tells what holds the strings, and what is wrong around them.

#include <gettext-po.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace parlex::exchange {

class PlainStrings {
public:
    // `piece` with each plain string's content replaced by its stand-in; `piece` must outlive
    // PutBack.
    std::string_view StandIn(std::string_view piece);
    // Gives each message of `domain` in `file` its strings back, in file order. False when the
    // stand-ins among its strings are not exactly those made, one after the other (a string
    // of the file that only reads like one): the piece then cannot stand for its part.
    bool PutBack(po_file_t file, const char* domain);

private:
    std::string standIn_;
    std::vector<std::string_view> strings_;
    std::string text_;  // the string being put back, with its NUL
};

}  // namespace parlex::exchange
