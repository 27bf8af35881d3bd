#pragma once
// What the window remembers of its checks: the checks switched off, by the names parlex-cli
// prints them with ("too-wide"), under "Checks/off"; and the glossary file attached to each
// pair of files, under "Glossaries" (the pairs attached to last, at most kGlossaryPairCount).
// Reading is lenient: a value of another type reads as none.

#include <QString>
#include <QStringList>

namespace parlex {

inline constexpr int kGlossaryPairCount = 32;

QStringList ReadChecksOff();
void WriteChecksOff(const QStringList& names);

// Empty when the pair has none.
QString ReadPairGlossary(const QString& source, const QString& destination);
// An empty `glossary` detaches the pair's.
void WritePairGlossary(const QString& source, const QString& destination, const QString& glossary);

}  // namespace parlex
