#pragma once
// Every count the window says goes through here, so that one and many read right:
// CountText(1, "%n translation is", "%n translations are") gives "1 translation is".

#include <QString>

// `one` or `many` by `count`, with %n replaced by the count. Further placeholders are %1, %2,
// ... for the caller's arg().
QString CountText(qint64 count, const char* one, const char* many);
