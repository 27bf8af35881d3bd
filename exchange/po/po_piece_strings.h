#pragma once
// Internal to the PO reader: the plain strings of a UTF-8 piece, taken out of it before the
// library reads it and told in place of their stand-ins in the messages it read. The library's lexer spends most of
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

// A message's strings as the file holds them.
struct MessageStrings {
    bool hasContext = false;
    std::string_view context;
    std::string_view msgid;
    std::string_view msgstr;
    static MessageStrings Of(po_message_t message);  // as the library read them
};

class PlainStrings {
public:
    // `piece` with each plain string's content replaced by its stand-in; `piece` must outlive
    // the strings Tell puts in.
    std::string_view StandIn(std::string_view piece);
    // Called with the strings of each message the library read, in file order: puts each
    // stand-in's own string in its place. False for a stand-in out of turn (a string of the
    // file that only reads like one): the piece then cannot stand for its part.
    bool Tell(MessageStrings& strings);
    // Whether every stand-in came back.
    bool AllBack() const { return next_ == strings_.size(); }

private:
    // The string the library read as `text` stands for; false for a stand-in out of turn.
    bool Original(std::string_view& text);

    std::string standIn_;
    std::vector<std::string_view> strings_;
    std::size_t next_ = 0;  // the number of the next stand-in to come back
};

}  // namespace parlex::exchange
