// What a grid cell shows of a long text: the first TableModel::kShownLength characters of the
// whole decoded text, whichever bytes stand where only a prefix of the cell is decoded.

#include <QFont>
#include <gtest/gtest.h>

#include <string>

#include "TableModel.h"
#include "translation_table.h"

namespace {

// A long cell whose bytes put `piece` (repeated) across every place the prefix could end.
std::string LongCell(std::string_view lead, std::string_view piece)
{
    std::string bytes(lead);
    while (bytes.size() < 40'000)
        bytes += piece;
    return bytes;
}

TEST(ShownText, LongCellsShowTheStartOfTheirWholeText)
{
    const struct {
        int charset;
        std::string lead;
        std::string piece;
    } cases[] = {
        {128, "", "\x82\xa0"},            // CP932 pairs on even bytes
        {128, "a", "\x82\xa0"},           // ... and on odd ones
        {128, "", "\x82\xa0" "b\xff"},    // pairs, a letter and a bad byte, in turn
        {136, "x", "\xa4\xa4\xff"},       // CP950
        {130, "", "\x88\x61" "\x80"},     // JOHAB with bytes it lacks
        {163, "", "a\xec"},               // CP1258: a letter and its combining mark
        {204, "", "\xcf\xf0\xe8"},        // CP1251, one byte a letter
    };
    parlex::TranslationTable table;
    TableModel model(table, QFont());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charset);
        model.SetColumnCharset(parlex::DestinationColumn, c.charset);
        for (std::size_t shift = 0; shift < 3; ++shift) {
            table.SetCell(parlex::DestinationColumn, 1, LongCell(std::string(shift, ' ') + c.lead, c.piece));
            const QString whole = model.CellText(parlex::DestinationColumn, 1);
            ASSERT_GT(whole.size(), TableModel::kShownLength);
            EXPECT_EQ(model.ShownText(parlex::DestinationColumn, 1), whole.left(TableModel::kShownLength)) << shift;
        }
    }
}

} // namespace
