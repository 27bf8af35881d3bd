#include "CountText.h"

QString CountText(qint64 count, const char* one, const char* many)
{
    return QString::fromUtf8(count == 1 ? one : many).replace(QStringLiteral("%n"), QString::number(count));
}
