/*
 * Builds a table of terms from CSV records and looks for them in source texts, reporting those
 * whose translations are missing. Texts are folded on both sides before they are compared, while
 * the spelling as written is kept for the messages. A term's index ties its entry, its folded
 * source and its folded targets together, and hits carry that index. The search goes from word to
 * word and looks up each word among the first words of the terms, so only terms that begin with it
 * are compared in full.
 */
#include "glossary.h"

#include <algorithm>

#include "case_fold.h"
#include "text_checks.h"
#include "utf8.h"
#include "word_characters.h"

namespace parlex {
namespace {

std::u32string Characters(std::string_view utf8) {
    std::u32string characters;
    for (std::size_t at = 0; at < utf8.size();) characters += ReadCodePoint(utf8, at);
    return characters;
}

// Returns a view into the caller's text, which must outlive the result.
std::u32string_view Trimmed(std::u32string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Skips what precedes the first word; the result is empty when the text has no word character at
// all.
std::u32string_view FirstWord(std::u32string_view folded) {
    std::size_t begin = 0;
    while (begin < folded.size() && !IsWordCharacter(folded[begin])) ++begin;
    std::size_t end = begin;
    while (end < folded.size() && IsWordCharacter(folded[end])) ++end;
    return folded.substr(begin, end - begin);
}

bool StartsWord(std::u32string_view text, std::size_t at) { return at == 0 || !IsWordCharacter(text[at - 1]); }
bool EndsWord(std::u32string_view text, std::size_t at) { return at >= text.size() || !IsWordCharacter(text[at]); }

}  // namespace

// Folds one character to one character, so a position in the folded text is the same position in
// the original.
std::u32string FoldedText(std::u32string_view text) {
    std::u32string folded(text);
    for (char32_t& c : folded) c = FoldCase(c);
    return folded;
}

void Glossary::Add(std::string_view source, std::string_view target, std::string_view note) {
    if (!IsValidUtf8(source) || !IsValidUtf8(target) || !IsValidUtf8(note)) return;
    // The view from Trimmed looks into a temporary, so it is copied into a string within the same
    // statement.
    const std::u32string sourceCharacters(Trimmed(Characters(source)));
    const std::u32string targetCharacters(Trimmed(Characters(target)));
    std::u32string folded = FoldedText(sourceCharacters);
    // An empty target must stay out: TranslatedIn would find it at position 0 of any translation.
    if (FirstWord(folded).empty() || targetCharacters.empty()) return;
    // The index the term would get if new. The three vectors below must grow together to keep
    // their indexes equal.
    auto [known, added] = byFoldedSource_.try_emplace(folded, terms_.size());
    if (added) {
        terms_.push_back({sourceCharacters, {}, std::string(note)});
        foldedTargets_.emplace_back();
        foldedSources_.push_back(std::make_unique<const std::u32string>(std::move(folded)));
        // The key is a view, so it is taken from the string on the heap, which stays in place when
        // the vector of pointers grows, and not from the local one.
        std::vector<std::size_t>& candidates = byFirstWord_[FirstWord(*foldedSources_.back())];
        candidates.push_back(known->second);
        // Find takes the first candidate that fits, so longer terms must come first: with "file"
        // and "file name", the text "file name" gives one hit from 0 to 9.
        std::stable_sort(candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
            return foldedSources_[a]->size() > foldedSources_[b]->size();
        });
    }
    Term& term = terms_[known->second];
    if (term.note.empty()) term.note = note;
    std::u32string foldedTarget = FoldedText(targetCharacters);
    std::vector<std::u32string>& targets = foldedTargets_[known->second];
    // Targets that differ only in case count once, and the first spelling stays: "datei" after
    // "Datei" adds nothing.
    if (std::find(targets.begin(), targets.end(), foldedTarget) != targets.end()) return;
    term.targets.push_back(targetCharacters);
    targets.push_back(std::move(foldedTarget));
}

void Glossary::Find(std::u32string_view text, std::vector<Hit>& hits, std::u32string& scratch) const {
    hits.clear();
    if (terms_.empty()) return;
    scratch.assign(text);
    for (char32_t& c : scratch) c = FoldCase(c);
    const std::u32string_view view = scratch;
    for (std::size_t at = 0; at < view.size();) {
        if (!IsWordCharacter(view[at]) || !StartsWord(view, at)) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < view.size() && IsWordCharacter(view[end])) ++end;
        // The whole word is the key, so "files" does not look up the terms that begin with "file".
        const auto candidates = byFirstWord_.find(view.substr(at, end - at));
        std::size_t next = end;
        if (candidates != byFirstWord_.end()) {
            for (const std::size_t term : candidates->second) {
                const std::u32string& source = *foldedSources_[term];
                // The end is checked too, as a term of several words could stop inside one: "file
                // name" is not in "file names".
                if (view.substr(at).starts_with(source) && EndsWord(view, at + source.size())) {
                    hits.push_back({at, at + source.size(), term});
                    next = at + source.size();
                    break;
                }
            }
        }
        at = next;
    }
}

// Only the start of a word is checked. For "datei" in "Quelldatei Dateien" the match at 5 follows
// a letter and is passed over; the one at 11 follows a blank and counts.
bool Glossary::TranslatedIn(std::size_t term, std::u32string_view translation) const {
    const std::u32string folded = FoldedText(translation);
    for (const std::u32string& target : foldedTargets_[term])
        for (std::size_t at = folded.find(target); at != std::u32string::npos; at = folded.find(target, at + 1))
            if (StartsWord(folded, at)) return true;
    return false;
}

// On failure the terms of earlier records stay in the glossary. Fields after the third are
// ignored.
IoResult ReadCsvGlossary(std::string_view bytes, Glossary& glossary) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    std::size_t line = 1, at = 0;
    bool first = true;
    while (at < bytes.size()) {
        // Line breaks inside quotes advance the line count, so the record's first line is kept for
        // the messages.
        const std::size_t recordLine = line;
        std::vector<std::string> fields(1);
        bool ended = false;
        while (!ended) {
            // A quote opens a quoted part only at the start of a field; later ones are plain text.
            // The field "say ""hi""" gives say "hi", and whatever follows the closing quote up to
            // the comma is appended.
            if (at < bytes.size() && bytes[at] == '"') {
                ++at;
                for (;;) {
                    if (at >= bytes.size())
                        return IoResult::Failure("line " + std::to_string(recordLine) + ": a quoted field is not closed");
                    if (bytes[at] == '"') {
                        if (at + 1 < bytes.size() && bytes[at + 1] == '"') {
                            fields.back() += '"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    if (bytes[at] == '\n') ++line;
                    fields.back() += bytes[at++];
                }
            }
            while (at < bytes.size() && bytes[at] != ',' && bytes[at] != '\n') fields.back() += bytes[at++];
            if (at < bytes.size() && bytes[at] == ',') {
                ++at;
                fields.emplace_back();
                continue;
            }
            ended = true;
            if (at < bytes.size()) ++at, ++line;
        }
        // Records are split at LF alone, so the CR of a CR LF is still at the end of the last
        // field.
        for (std::string& field : fields)
            if (field.ends_with('\r')) field.pop_back();
        // Blank lines are skipped before the heading test, so a heading may follow them.
        const bool blank = fields.size() == 1 && fields[0].empty();
        if (blank) continue;
        if (fields.size() < 2)
            return IoResult::Failure("line " + std::to_string(recordLine) + ": a record needs a source term and its translation");
        const bool heading = first && fields[0] == "source" && fields[1] == "target";
        first = false;
        if (!heading) glossary.Add(fields[0], fields[1], fields.size() > 2 ? fields[2] : std::string());
    }
    return {};
}

void GlossaryCheck::Check(const RowTexts& texts, std::vector<Finding>& findings) {
    glossary_.Find(texts.sourceCharacters, hits_, folded_);
    std::string detail;
    for (auto hit = hits_.begin(); hit != hits_.end(); ++hit) {
        const auto same = [&](const Glossary::Hit& earlier) { return earlier.term == hit->term; };
        // A term that occurs several times in the source is reported once, at its first hit.
        if (std::any_of(hits_.begin(), hit, same) || glossary_.TranslatedIn(hit->term, texts.translationCharacters)) continue;
        const Glossary::Term& term = glossary_.Terms()[hit->term];
        if (!detail.empty()) detail += "; ";
        detail += "\"" + ToUtf8(term.source) + "\" is to be translated ";
        // Three targets read "A", "B" or "C"; a single one gets no separator, as the first index
        // is tested first.
        for (std::size_t i = 0; i < term.targets.size(); ++i)
            detail += (i == 0 ? "" : i + 1 == term.targets.size() ? " or " : ", ") + ("\"" + ToUtf8(term.targets[i]) + "\"");
    }
    if (!detail.empty()) findings.push_back({CheckKind::Glossary, detail});
}

}  // namespace parlex
