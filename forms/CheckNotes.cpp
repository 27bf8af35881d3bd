/*
 * Turns the engine's findings about a text into what Qt widgets can show. Both functions convert
 * the QString to UTF-32, let the engine work on whole characters, and convert the result back, to
 * HTML or to UTF-16 spans.
 */
#include "CheckNotes.h"

#include <QStringList>

#include "EntryTextBox.h"
#include "accelerator_marks.h"

namespace {

QString FromCharacters(std::u32string_view characters)
{
    return QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size()));
}

}  // namespace

QString ShownAsHtml(const QString& text)
{
    const std::u32string characters = text.toStdU32String();
    const parlex::ShownText shown = parlex::ShowAccelerators(characters);
    if (!shown.underlined)
        return {};
    const std::u32string_view all = shown.characters;
    const std::size_t at = *shown.underlined;
    // The three pieces are escaped one by one, so a "<" or "&" of the text shows as itself and
    // only the <u> pair is markup. With the mark on the last character, at + 1 equals the size and
    // substr gives an empty tail.
    return FromCharacters(all.substr(0, at)).toHtmlEscaped() + QStringLiteral("<u>") +
           FromCharacters(all.substr(at, 1)).toHtmlEscaped() + QStringLiteral("</u>") +
           FromCharacters(all.substr(at + 1)).toHtmlEscaped();
}

std::vector<TermSpan> GlossaryTermsIn(const parlex::Glossary& glossary, const QString& text)
{
    std::vector<TermSpan> spans;
    if (glossary.Empty() || text.isEmpty())
        return spans;
    const std::u32string characters = text.toStdU32String();
    std::vector<parlex::Glossary::Hit> hits;
    glossary.Find(characters, hits);
    const std::vector<int> at = Utf16Positions(characters);
    for (const parlex::Glossary::Hit& hit : hits) {
        QStringList translations;
        for (const std::u32string& target : glossary.Terms()[hit.term].targets)
            translations.push_back(FromCharacters(target));
        // Hits count characters, while a QString counts UTF-16 units: in "😀 File" the term covers
        // characters 2 to 6, but starts at unit 3 with length 4. hit.end lies one past the term,
        // so `at` is also read one past the last character.
        spans.push_back({at[hit.begin], at[hit.end] - at[hit.begin], translations.join(QStringLiteral(", "))});
    }
    return spans;
}
