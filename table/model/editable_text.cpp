#include "editable_text.h"

#include <algorithm>

#include "code_page_characters.h"
#include "code_page_layout.h"
#include "utf8.h"

namespace parlex {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

std::size_t CodePointsIn(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return !IsContinuation(c); }));
}

// U+0080..U+009F, C2 80..C2 9F in UTF-8.
bool HoldsC1Control(std::string_view utf8) {
    for (std::size_t at = utf8.find('\xC2'); at != std::string_view::npos; at = utf8.find('\xC2', at + 1))
        if (at + 1 < utf8.size() && static_cast<unsigned char>(utf8[at + 1]) <= 0x9F) return true;
    return false;
}

}  // namespace

EditableText::EditableText(const CodePage& codePage, std::string_view bytes)
    : codePage_(codePage), bytes_(bytes), shown_(codePage.DecodeToUtf8(bytes)) {
    // A code page defines no U+FFFD of its own: without one, and without a C1 control
    // character, every byte is defined.
    if (shown_.find(kReplacementUtf8) == std::string::npos && !HoldsC1Control(shown_)) {
        pieces_.push_back({0, bytes_.size(), 0, shown_.size(), false});
        return;
    }
    DecodedText characters;
    CodePageCharacters::Of(codePage)->Decode(bytes_, characters);
    const std::shared_ptr<const CodePageLayout> layout = CodePageLayout::Of(codePage);
    shown_.clear();
    std::size_t runBegin = 0;
    const auto endRun = [&](std::size_t at) {
        if (at == runBegin) return;
        const std::size_t shownBegin = shown_.size();
        shown_ += codePage.DecodeToUtf8(std::string_view(bytes_).substr(runBegin, at - runBegin));
        pieces_.push_back({runBegin, at, shownBegin, shown_.size(), false});
    };
    std::size_t at = 0;
    for (const char32_t character : characters.characters) {
        const std::size_t width = layout->CharacterWidth(bytes_, at);
        if (character == kReplacementCharacter) {
            endRun(at);
            pieces_.push_back({at, at + width, shown_.size(), shown_.size() + kReplacementUtf8.size(), true});
            shown_ += kReplacementUtf8;
            runBegin = at + width;
        }
        at += width;
    }
    endRun(bytes_.size());
}

std::vector<EditableText::Undefined> EditableText::UndefinedBytes() const {
    std::vector<Undefined> undefined;
    for (const Piece& piece : pieces_)
        if (piece.undefined)
            undefined.push_back({piece.shownBegin, bytes_.substr(piece.byteBegin, piece.byteEnd - piece.byteBegin)});
    return undefined;
}

EditableText::Split EditableText::SplitAt(std::size_t shown, bool towardStart) const {
    const auto piece = std::find_if(pieces_.begin(), pieces_.end(), [&](const Piece& p) { return shown < p.shownEnd; });
    if (piece == pieces_.end()) return {bytes_.size(), shown_.size()};
    if (shown == piece->shownBegin) return {piece->byteBegin, piece->shownBegin};
    const Split whole = towardStart ? Split{piece->byteBegin, piece->shownBegin} : Split{piece->byteEnd, piece->shownEnd};
    // Inside a run: as many characters of its bytes as it shows code points before `shown`,
    // taken only when each side decodes to its part of the text on its own.
    const std::string_view run = std::string_view(bytes_).substr(0, piece->byteEnd);
    const std::shared_ptr<const CodePageLayout> layout = CodePageLayout::Of(codePage_);
    std::size_t byte = piece->byteBegin;
    for (std::size_t left = CodePointsIn(std::string_view(shown_).substr(piece->shownBegin, shown - piece->shownBegin));
         left > 0 && byte < run.size(); --left)
        byte += layout->CharacterWidth(run, byte);
    const std::string_view text(shown_);
    if (codePage_.DecodeToUtf8(run.substr(piece->byteBegin, byte - piece->byteBegin)) !=
            text.substr(piece->shownBegin, shown - piece->shownBegin) ||
        codePage_.DecodeToUtf8(run.substr(byte)) != text.substr(shown, piece->shownEnd - shown))
        return whole;
    return {byte, shown};
}

// Each placeholder of `edited` stands for the one in its place in Shown() when both hold as
// many; the runs between them are then edited each on its own. Otherwise the placeholders
// are those of the text `edited` shares with Shown() at its start and end.
EncodeResult EditableText::Encode(std::string_view edited) const {
    if (edited == shown_) return {bytes_, {}};
    std::vector<const Piece*> placeholders;
    for (const Piece& piece : pieces_)
        if (piece.undefined) placeholders.push_back(&piece);
    std::vector<std::size_t> typed;  // offsets of the U+FFFD in `edited`
    for (std::size_t at = edited.find(kReplacementUtf8); at != std::string_view::npos;
         at = edited.find(kReplacementUtf8, at + kReplacementUtf8.size()))
        typed.push_back(at);
    if (placeholders.empty() || typed.size() != placeholders.size())
        return EncodeRange(0, shown_.size(), edited);

    EncodeResult result;
    std::size_t shownAt = 0, editedAt = 0;
    for (std::size_t i = 0; i <= placeholders.size(); ++i) {
        const bool last = i == placeholders.size();
        const std::size_t shownEnd = last ? shown_.size() : placeholders[i]->shownBegin;
        const std::size_t editedEnd = last ? edited.size() : typed[i];
        EncodeResult run = EncodeRange(shownAt, shownEnd, edited.substr(editedAt, editedEnd - editedAt));
        result.bytes += run.bytes;
        result.unencodable.insert(result.unencodable.end(), run.unencodable.begin(), run.unencodable.end());
        if (last) break;
        result.bytes += bytes_.substr(placeholders[i]->byteBegin, placeholders[i]->byteEnd - placeholders[i]->byteBegin);
        shownAt = placeholders[i]->shownEnd;
        editedAt = typed[i] + kReplacementUtf8.size();
    }
    return result;
}

// What lies between the text `edited` shares with Shown()[begin, end) at its start and at its
// end is encoded; the rest keeps its bytes. `begin` and `end` are piece boundaries.
EncodeResult EditableText::EncodeRange(std::size_t begin, std::size_t end, std::string_view edited) const {
    const std::string_view shown = std::string_view(shown_).substr(begin, end - begin);
    const std::size_t shortest = std::min(edited.size(), shown.size());
    std::size_t prefix = 0;
    while (prefix < shortest && edited[prefix] == shown[prefix]) ++prefix;
    while (prefix > 0 && prefix < shown.size() && IsContinuation(shown[prefix])) --prefix;
    std::size_t suffix = 0;
    while (suffix < shortest - prefix && edited[edited.size() - 1 - suffix] == shown[shown.size() - 1 - suffix]) ++suffix;
    while (suffix > 0 && IsContinuation(shown[shown.size() - suffix])) --suffix;

    const std::size_t beginByte = SplitAt(begin, true).byte;
    const std::size_t endByte = SplitAt(end, true).byte;
    const Split head = SplitAt(begin + prefix, true);
    const Split tail = SplitAt(end - suffix, false);
    const std::size_t headLength = head.shown - begin;
    const std::size_t tailLength = end - tail.shown;
    EncodeResult middle = codePage_.EncodeFromUtf8(edited.substr(headLength, edited.size() - tailLength - headLength));
    middle.bytes = bytes_.substr(beginByte, head.byte - beginByte) + middle.bytes + bytes_.substr(tail.byte, endByte - tail.byte);
    return middle;
}

}  // namespace parlex
