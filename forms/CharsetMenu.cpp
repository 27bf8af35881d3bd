/*
 * Builds the character set menu from the library's table and words the hint that points a user to
 * it. Each item carries its table number as data, by which ShowCurrent finds it, and its name in a
 * closure, which a click sends out through Chosen.
 */
#include "CharsetMenu.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QStringList>
#include <vector>

#include "metadata.h"

namespace {

QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CharsetMenu::CharsetMenu(QWidget* parent)
    : QMenu(tr("&Character set"), parent), items_(new QActionGroup(this))
{
    for (const parlex::CharsetName& charset : parlex::kCharsetNameTable) {
        // translate() reads `holds` as a C string, so the table's text must end in a zero byte
        // where the view ends.
        QAction* item = addAction(QStringLiteral("%1 (%2)").arg(QCoreApplication::translate("Charset", charset.holds.data()), Latin1(charset.name)));
        item->setCheckable(true);
        item->setData(charset.number);
        // The group is exclusive by Qt's default: a click moves the check at once, before Chosen
        // is emitted.
        items_->addAction(item);
        const std::string_view name = charset.name;
        connect(item, &QAction::triggered, this, [this, name] { emit Chosen(name); });
    }
}

void CharsetMenu::ShowCurrent(int charset)
{
    // Each item is set, not just the matching one, so an unknown number clears the old check.
    // setChecked does not emit triggered, so Chosen stays silent here.
    for (QAction* item : items_->actions())
        item->setChecked(item->data().toInt() == charset);
}

QString CharsetHint(const QString& text)
{
    // remove() changes its string, so it works on a copy. The bytes need a name of their own
    // because the view passed below points into them.
    const QByteArray utf8 = QString(text).remove(QChar(0xFFFD)).toUtf8();
    const std::vector<std::string_view> holding =
        parlex::CharsetsHolding(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (holding.empty())
        return CharsetMenu::tr("None of the character sets could hold it all.");
    if (holding.size() == 1)
        return Latin1(holding.front()) + CharsetMenu::tr(" could hold it: choose it in Fonts > Character set.");
    // Commas join all names but the last, which follows "or": two names read "A or B", three "A, B
    // or C".
    QStringList names;
    for (std::size_t i = 0; i + 1 < holding.size(); ++i)
        names << Latin1(holding[i]);
    return names.join(QStringLiteral(", ")) + CharsetMenu::tr(" or ") + Latin1(holding.back()) +
           CharsetMenu::tr(" could hold it: choose one in Fonts > Character set.");
}
