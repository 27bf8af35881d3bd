/*
 * Prefers the catalog's form; without one, `one` serves exactly 1 and `many` the rest, 0 included.
 */
#include "CountText.h"

#include "InterfaceLanguage.h"

QString CountText(qint64 count, const char* one, const char* many)
{
    QString text = TranslatedCount(many, count);
    if (text.isEmpty()) text = QString::fromUtf8(count == 1 ? one : many);
    return text.replace(QStringLiteral("%n"), QString::number(count));
}
