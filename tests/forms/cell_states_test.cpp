// What each kind of cell shows of its states: colours whose text stays readable under a light
// and a dark palette, and the same states in words for screen readers.

#include <QAccessible>
#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include "CellColours.h"
#include "ProblemMarks.h"
#include "main_window_fixture.h"

namespace {

// Rows 1 INTL_FONT, 2 INTL_CHARSET, 3 OPEN, 4 SAVED, 5 QUIT.
const QByteArray kEnglish =
    "[Quillon]\r\n"
    "INTL_FONT=Liberation Sans\r\n"
    "INTL_CHARSET=ANSI_CHARSET\r\n"
    "OPEN=&Open\r\n"
    "SAVED=Saved %s\r\n"
    "QUIT=Quit\r\n";
// SAVED lost its %s and its accelerator is fine; QUIT is not translated.
const QByteArray kGerman =
    "[Quillon]\r\n"
    "INTL_FONT=Liberation Sans\r\n"
    "INTL_CHARSET=ANSI_CHARSET\r\n"
    "OPEN=\xd6" "&ffnen\r\n"
    "SAVED=Gespeichert\r\n";

constexpr int kCharsetRow = 2, kOpen = 3, kSaved = 4, kQuit = 5;

QPalette LightPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// The dark palette Fusion applications commonly set, with white text on its highlight.
QPalette DarkPalette()
{
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

class CellStatesTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        MainWindowTest::TearDown();
        QApplication::setPalette(LightPalette());
    }

    void LoadPair()
    {
        LoadSource(WriteFile("en.lang", kEnglish));
        LoadDestination(WriteFile("de.lang", kGerman));
        for (int wait = 0; wait < 500 && form->Problems()->Checking(); ++wait)
            QTest::qWait(10);
        ASSERT_FALSE(form->Problems()->Checking());
    }

    QVariant Data(int column, int row, int role) { return model->data(model->IndexOf(column, row), role); }

    // What the grid paints in the cell: the model's colours, else the grid's own.
    CellColour Painted(int column, int row)
    {
        const QVariant background = Data(column, row, Qt::BackgroundRole);
        const QVariant text = Data(column, row, Qt::ForegroundRole);
        return {background.isValid() ? background.value<QBrush>().color() : grid->palette().color(QPalette::Base),
                text.isValid() ? text.value<QColor>() : grid->palette().color(QPalette::Text)};
    }

    CellColour EditorOn(int row)
    {
        ClickCell(parlex::DestinationColumn, row);  // opens the editor
        EXPECT_TRUE(grid->IsEditing());
        const QPalette colours = grid->EditorWidget()->palette();
        Press(Qt::Key_Escape);
        return {colours.color(QPalette::Base), colours.color(QPalette::Text)};
    }
};

TEST(ContrastRatio, FollowsTheRelativeLuminanceFormula)
{
    const struct {
        QColor one, other;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {Qt::white, Qt::white, 1.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},  // the grey just short of 4.5:1
        {QColor(0x30, 0x8c, 0xc6), Qt::white, 3.69},  // Fusion's own selection
        {kIntlRowColor, Qt::black, 16.53},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ContrastRatio(c.one, c.other), c.ratio, 0.01) << c.one.name().toStdString();
}

TEST_F(CellStatesTest, EveryKindOfCellIsReadableUnderALightAndADarkPalette)
{
    LoadPair();
    SetCell(parlex::DestinationColumn, kQuit, "Beenden");  // a changed row
    ASSERT_TRUE(form->Problems()->HasProblems(kSaved));
    // The palette changes under the open window, as a desktop's theme does.
    const std::pair<const char*, QPalette> palettes[] = {{"light", LightPalette()}, {"dark", DarkPalette()}};
    std::vector<QColor> selections;
    for (const auto& [name, palette] : palettes) {
        SCOPED_TRACE(name);
        QApplication::setPalette(palette);
        QCoreApplication::processEvents();  // the windows take a new palette from the event loop
        const QPalette selection = grid->palette();
        selections.push_back(selection.color(QPalette::Active, QPalette::Highlight));
        const std::pair<const char*, CellColour> kinds[] = {
            {"normal", Painted(parlex::SourceColumn, kOpen)},
            {"normal destination", Painted(parlex::DestinationColumn, kOpen)},
            {"key", Painted(parlex::KeyColumn, kOpen)},
            {"changed key", Painted(parlex::KeyColumn, kQuit)},
            {"changed", Painted(parlex::DestinationColumn, kQuit)},
            {"INTL row source", Painted(parlex::SourceColumn, kCharsetRow)},
            {"INTL row destination", Painted(parlex::DestinationColumn, kCharsetRow)},
            {"problem", Painted(parlex::DestinationColumn, kSaved)},
            {"selected", {selection.color(QPalette::Active, QPalette::Highlight),
                          selection.color(QPalette::Active, QPalette::HighlightedText)}},
            {"selected, grid without focus", {selection.color(QPalette::Inactive, QPalette::Highlight),
                                              selection.color(QPalette::Inactive, QPalette::HighlightedText)}},
            {"editor", EditorOn(kOpen)},
            {"editor on an INTL row", EditorOn(kCharsetRow)},
        };
        for (const auto& [kind, colours] : kinds)
            EXPECT_GE(ContrastRatio(colours.background, colours.text), kMinimumContrast)
                << kind << ": " << colours.text.name().toStdString() << " on "
                << colours.background.name().toStdString();
        // The INTL rows are green either way: the light one as it always was, the dark one
        // darker than its text.
        const QColor green = Painted(parlex::SourceColumn, kCharsetRow).background;
        EXPECT_GT(green.green(), green.red() + 0x30);
        EXPECT_EQ(green == kIntlRowColor, std::string(name) == "light");
    }
    EXPECT_NE(selections[0], selections[1]) << "the selection follows the palette";
}

TEST_F(CellStatesTest, ScreenReadersHearTheStatesOfEachCell)
{
    LoadPair();
    SetCell(parlex::DestinationColumn, kSaved, "Gespeichert unter");  // changed, still a problem
    const struct {
        int column, row;
        const char* text;
        const char* description;
    } cells[] = {
        {parlex::DestinationColumn, kOpen, "\xc3\x96&ffnen", "translated"},
        {parlex::DestinationColumn, kSaved, "Gespeichert unter", "translated, changed, 1 problem: placeholders"},
        {parlex::DestinationColumn, kQuit, "", "not translated"},
        {parlex::DestinationColumn, kCharsetRow, "ANSI_CHARSET", "language setting, translated"},
        {parlex::SourceColumn, kSaved, "Saved %s", "changed"},
        {parlex::SourceColumn, kOpen, "&Open", ""},
        {parlex::KeyColumn, kSaved, "SAVED", "changed"},
    };
    // As a screen reader reads them: through the grid's accessible table.
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
    ASSERT_TRUE(table);
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.text);
        QAccessibleInterface* read = table->cellAt(model->IndexOf(cell.column, cell.row).row(), cell.column);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->text(QAccessible::Name), QString::fromUtf8(cell.text));
        EXPECT_EQ(read->text(QAccessible::Description), QString::fromUtf8(cell.description));
    }
}

}  // namespace
