#pragma once
// A glossary: source terms and the translations each must get. Glossary, the check: a term
// of the glossary occurs in the source text and none of its translations in the translation.
// A term occurs as whole words (word_characters.h), a translation as the start of a word, so
// that an inflected form counts ("Datei" in "Dateien", "файл" in "файла"); both compare case
// folded (case_fold.h), as characters: each column read in its own code page, the glossary
// in UTF-8.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "io_result.h"
#include "translation_checks.h"

namespace parlex {

class Glossary {
public:
    struct Term {
        std::u32string source;                // as written
        std::vector<std::u32string> targets;  // as written, each once
        std::string note;                     // UTF-8, may be empty
    };
    struct Hit {
        std::size_t begin;  // of the characters
        std::size_t end;
        std::size_t term;   // index in Terms()
    };

    // Adds a translation of a term (UTF-8; texts that are not are left aside), the note kept
    // when the term has none yet. A term without words is left aside.
    void Add(std::string_view source, std::string_view target, std::string_view note = {});
    const std::vector<Term>& Terms() const { return terms_; }
    bool Empty() const { return terms_.empty(); }

    // The terms in `text`, in order: at each word start the longest term that is there, and
    // the search goes on after it. `scratch` is room for the folded text.
    void Find(std::u32string_view text, std::vector<Hit>& hits, std::u32string& scratch) const;
    void Find(std::u32string_view text, std::vector<Hit>& hits) const {
        std::u32string scratch;
        Find(text, hits, scratch);
    }
    // Whether one of the term's translations starts a word of `translation`.
    bool TranslatedIn(std::size_t term, std::u32string_view translation) const;

private:
    std::vector<Term> terms_;
    std::vector<std::unique_ptr<const std::u32string>> foldedSources_;
    std::vector<std::vector<std::u32string>> foldedTargets_;
    // By the folded first word of the term (a view into foldedSources_, whose texts stay
    // where they are): the terms, longest first.
    std::unordered_map<std::u32string_view, std::vector<std::size_t>> byFirstWord_;
    std::unordered_map<std::u32string, std::size_t> byFoldedSource_;
};

// The characters of `text`, each folded.
std::u32string FoldedText(std::u32string_view text);

// A CSV glossary, UTF-8 (a byte-order mark is skipped): source,target[,note] a record, fields
// in double quotes where they hold commas, quotes ("" for one) or line breaks. A first record
// "source,target..." is a heading. A record of one field, or an unclosed quote, fails with
// its line: "line 3: ...".
IoResult ReadCsvGlossary(std::string_view bytes, Glossary& glossary);

// The Glossary check of a checker's rows. Reads `glossary`, which must outlive it.
class GlossaryCheck : public RowCheck {
public:
    explicit GlossaryCheck(const Glossary& glossary) : glossary_(glossary) {}
    void Check(const RowTexts& texts, std::vector<Finding>& findings) override;

private:
    const Glossary& glossary_;
    std::vector<Glossary::Hit> hits_;
    std::u32string folded_;
};

}  // namespace parlex
