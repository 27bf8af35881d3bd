#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text_highlight.h"

namespace {

using parlex::HighlightKind;

// Each span as its text and kind, to read the cases at a glance.
struct Piece {
    std::u32string text;
    HighlightKind kind;
    bool operator==(const Piece&) const = default;
};

std::vector<Piece> Pieces(const std::u32string& text) {
    std::vector<Piece> pieces;
    for (const parlex::HighlightSpan& span : parlex::HighlightSpans(text))
        pieces.push_back({text.substr(span.start, span.length), span.kind});
    return pieces;
}

TEST(TextHighlightTest, EscapesAndPlaceholdersInOrder) {
    const struct {
        std::u32string text;
        std::vector<Piece> expected;
    } cases[] = {
        {U"", {}},
        {U"plain words", {}},
        {U"Line\\nnext\\tcol\\r", {{U"\\n", HighlightKind::LineBreak}, {U"\\t", HighlightKind::Escape},
                                    {U"\\r", HighlightKind::Escape}}},
        // A doubled backslash is a literal one: no escape after it.
        {U"C:\\\\new \\\\\\n", {{U"\\n", HighlightKind::LineBreak}}},
        {U"\\x and a lone \\", {}},
        {U"%s of %2$d {0:N2} %1 100% sure %%", {{U"%s", HighlightKind::Placeholder},
                                                 {U"%2$d", HighlightKind::Placeholder},
                                                 {U"{0:N2}", HighlightKind::Placeholder},
                                                 {U"%1", HighlightKind::Placeholder}}},
        {U"%d\\n{name}", {{U"%d", HighlightKind::Placeholder}, {U"\\n", HighlightKind::LineBreak},
                          {U"{name}", HighlightKind::Placeholder}}},
        // Positions count characters, not bytes.
        {U"Файл %s\\n", {{U"%s", HighlightKind::Placeholder}, {U"\\n", HighlightKind::LineBreak}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Pieces(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
}

TEST(TextHighlightTest, SpansNeverOverlap) {
    // A brace format may hold a backslash: the escape inside is kept, the placeholder dropped.
    const std::u32string text = U"{0:\\n} %\\t";
    const std::vector<parlex::HighlightSpan> spans = parlex::HighlightSpans(text);
    for (std::size_t i = 1; i < spans.size(); ++i)
        EXPECT_LE(spans[i - 1].start + spans[i - 1].length, spans[i].start);
    ASSERT_FALSE(spans.empty());
    EXPECT_EQ(Pieces(text).front(), (Piece{U"\\n", HighlightKind::LineBreak}));
}

}  // namespace

TEST(TextHighlightTest, EscapeStartsTakeTheCharacterAfterEachBackslash) {
    const std::vector<std::pair<std::u32string, std::vector<std::size_t>>> cases{
        {U"", {}},
        {U"a\\nb", {1}},
        {U"\\\\n", {0}},          // a literal backslash, then the letter n
        {U"\\\\\\n", {0, 2}},     // a literal backslash, then "\n"
        {U"C:\\x\\", {2}},        // a backslash at the very end begins nothing
        {U"\\t\\r\\q", {0, 2, 4}},
    };
    for (const auto& [text, starts] : cases) EXPECT_EQ(parlex::EscapeStarts(text), starts);
}
