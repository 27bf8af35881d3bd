#pragma once
// A cell's bytes as a text to edit, where its code page may leave some bytes undefined (or read
// them as C1 control characters, which count as undefined here). Each undefined byte (or pair that a double-byte code page reads as one character) shows as one
// U+FFFD and is remembered, so that an edit which leaves that placeholder in place gets the
// bytes back: only what the translator changed is encoded, the rest keeps its bytes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "code_page.h"

namespace parlex {

class EditableText {
public:
    // `codePage` must outlive this object.
    EditableText(const CodePage& codePage, std::string_view bytes);

    // The text to edit, UTF-8: the cell's text with one U+FFFD for each undefined byte or pair.
    const std::string& Shown() const { return shown_; }

    struct Undefined {
        std::size_t shownAt;  // offset of its U+FFFD in Shown()
        std::string bytes;    // what it stands for
    };
    std::vector<Undefined> UndefinedBytes() const;

    // The bytes of `edited` (UTF-8). When it holds as many U+FFFD as Shown(), each keeps the
    // bytes of the placeholder in its place and the text between them is edited run by run;
    // otherwise the placeholders kept are those in the text it shares with Shown() at its start
    // and end. Of each edited stretch only what changed is encoded, the rest keeps its bytes,
    // so a U+FFFD encoded (typed, or a placeholder moved) cannot be held. Shown() itself gives
    // the cell's bytes.
    EncodeResult Encode(std::string_view edited) const;

private:
    // Consecutive pieces of the cell: a run of defined characters, or one undefined character.
    struct Piece {
        std::size_t byteBegin, byteEnd;
        std::size_t shownBegin, shownEnd;
        bool undefined;
    };
    struct Split {
        std::size_t byte, shown;
    };
    // Where the bytes and Shown() can be cut at Shown() offset `shown`, or, when that cannot
    // be made exact, at the start (towardStart) or the end of the piece that holds it.
    Split SplitAt(std::size_t shown, bool towardStart) const;
    EncodeResult EncodeRange(std::size_t begin, std::size_t end, std::string_view edited) const;

    const CodePage& codePage_;
    std::string bytes_;
    std::string shown_;
    std::vector<Piece> pieces_;
};

}  // namespace parlex
