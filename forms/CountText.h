#pragma once
// Every count the window says goes through here, so that one and many read right:
// CountText(1, "%n translation is", QT_TRANSLATE_N_NOOP("Count", "%n translations are")) gives
// "1 translation is". The many form is the catalog's message (context "Count"), whose numerus
// forms give the other languages theirs (Russian has three); English keeps one and many.

#include <QCoreApplication>
#include <QString>

// `one` or `many` by `count` (or the catalog's form of `many` for it), with %n replaced by the
// count. Further placeholders are %1, %2, ... for the caller's arg().
QString CountText(qint64 count, const char* one, const char* many);
