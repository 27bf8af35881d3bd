#pragma once
// A code page's characters by their bytes, learnt once from the code page's own decoding, so
// that a text can be read character by character without a conversion call per text: the
// checks read every cell of a million-row table.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "code_page.h"

namespace parlex {

// A cell's text as characters, with what its code page does not define.
struct DecodedText {
    std::u32string characters;
    std::size_t undefinedBytes = 0;                        // bytes read as U+FFFD
    std::size_t firstUndefined = std::string_view::npos;   // offset of the first of them
};

class CodePageCharacters {
public:
    // The characters of `codePage`, learnt on first use and then shared by every code page of
    // that name for the rest of the process. Learning decodes each byte once and, for a
    // double-byte code page, each pair its CodePageLayout reads as one character, so it is
    // done once and shared.
    // Safe to call from several threads, as long as each passes a CodePage object of its own;
    // the result is immutable.
    static std::shared_ptr<const CodePageCharacters> Of(const CodePage& codePage);

    explicit CodePageCharacters(const CodePage& codePage);

    // Reads `bytes` into `out` (its old content replaced). Bytes below 0x80 are themselves, as
    // in every code page of parlex. A lead byte and a trail byte that the code page reads
    // together are one character; a byte or pair the code page does not define, or reads as a
    // C1 control character (U+0080..U+009F), is U+FFFD and counts in `undefinedBytes`. A byte or pair that the code page reads as several
    // characters counts as the first of them. Characters are read one by one, so the combining
    // marks of CP1255 and CP1258 stay apart from the letter in front of them.
    void Decode(std::string_view bytes, DecodedText& out) const;

    // Name of the code page learnt, e.g. "CP1251".
    const std::string& Name() const { return name_; }

private:
    static constexpr char32_t kNoPair = 0xFFFFFFFF;

    std::string name_;
    char32_t single_[256];
    std::vector<char32_t> pairs_;  // 128 lead bytes x 256 trail bytes; empty for a single-byte code page
};

}  // namespace parlex
