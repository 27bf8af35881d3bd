#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "check_limits.h"
#include "font_session.h"
#include "text_widths.h"
#include "width_check.h"

namespace parlex::rendering {
namespace {

// The shaped width of the whole text, in the face as TextWidths sets it up.
double Shaped(const QString& face, const QString& text)
{
    QFont font(face);
    font.setPixelSize(kWindowFontPixelSize);
    font.setKerning(false);
    return QFontMetricsF(font).horizontalAdvance(text);
}

TEST(TextWidths, AsTheTextIsShaped)
{
    const QString face = QStringLiteral("DejaVu Sans");
    TextWidths widths(face);
    const std::vector<std::u32string> texts{U"Save the file as...", U"Открыть файл", U"Ελληνικά",
                                            U"ファイルを開く", U"파일 열기", U"Größe: 12 €"};
    for (const std::u32string& text : texts)
        EXPECT_NEAR(widths.Width(text), Shaped(face, QString::fromStdU32String(text)), 0.05)
            << QString::fromStdU32String(text).toStdString();
    // Marks as the application shows them; the widest of the lines.
    EXPECT_DOUBLE_EQ(widths.Width(U"&File"), widths.Width(U"File"));
    EXPECT_NEAR(widths.Width(U"R&&D"), Shaped(face, QStringLiteral("R&D")), 0.05);
    EXPECT_DOUBLE_EQ(widths.Width(U"Short\\nA much longer line"), widths.Width(U"A much longer line"));
    EXPECT_GT(widths.Width(U"C:\\\\new folder"), widths.Width(U"ew folder"));  // "\\" is no line break
    // Arabic joins its letters: the line is shaped whole.
    EXPECT_NEAR(widths.Width(U"ملف"), Shaped(face, QStringLiteral("ملف")), 0.05);
}

TEST(TextWidths, AFaceNotInstalledNamesItsSubstitute)
{
    TextWidths installed(QStringLiteral("DejaVu Sans"));
    EXPECT_FALSE(installed.Substituted());
    TextWidths missing(QStringLiteral("Nowhere Grotesk"));
    EXPECT_TRUE(missing.Substituted());
    EXPECT_FALSE(missing.Used().isEmpty());
    EXPECT_GT(missing.Width(U"Datei"), 0);
}

std::optional<std::string> Detail(const std::u32string& source, const std::u32string& translation,
                                  const CheckLimits* limits = nullptr, const char* face = "DejaVu Sans")
{
    WidthCheck check(QStringLiteral("DejaVu Sans"), QString::fromUtf8(face), kDefaultMaxWidthRatio, limits);
    std::vector<Finding> findings;
    check.Check(RowTexts{1, "KEY", {}, {}, source, translation}, findings);
    if (findings.empty()) return std::nullopt;
    EXPECT_EQ(findings[0].kind, CheckKind::TooWide);
    return findings[0].detail;
}

TEST(WidthCheck, RatiosAndLimits)
{
    const std::string px = "[0-9]+ px";
    // A Russian translation twice as wide and more, in the source's face.
    const std::optional<std::string> russian = Detail(U"Open", U"Открыть сейчас");
    ASSERT_TRUE(russian);
    EXPECT_TRUE(std::regex_match(*russian, std::regex(px + " in DejaVu Sans against " + px +
                                                      " of the source in DejaVu Sans: [2-9]\\.[0-9]{2} times, more than 1\\.50")))
        << *russian;
    EXPECT_FALSE(Detail(U"Open the file", U"Datei öffnen"));
    // A German text in a face no machine has: its substitute is named.
    const std::optional<std::string> german = Detail(U"Open", U"Öffnen des Dokuments", nullptr, "Nowhere Grotesk");
    ASSERT_TRUE(german);
    EXPECT_NE(german->find("(Nowhere Grotesk is not installed) against"), std::string::npos) << *german;

    CheckLimits limits;
    limits.widths["KEY"] = WidthLimit{3.5, std::nullopt};
    EXPECT_FALSE(Detail(U"Open", U"Открыть", &limits));
    limits.widths["KEY"] = WidthLimit{std::nullopt, 20.0};
    const std::optional<std::string> pixels = Detail(U"A much longer source text", U"Открыть", &limits);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(std::regex_match(*pixels, std::regex(px + " in DejaVu Sans, more than the 20 px allowed"))) << *pixels;
    EXPECT_FALSE(Detail(U"", U"Открыть"));  // a source of no width: no ratio
}

}  // namespace
}  // namespace parlex::rendering

int main(int argc, char** argv)
{
    parlex::rendering::FontSession session;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
