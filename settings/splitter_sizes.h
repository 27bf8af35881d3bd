#pragma once
// The sizes of a window's splitter parts as the user last left them, kept per user beside the
// remembered folder (last_directory.h). Silent: failures read as no sizes, or keep the value.

#include <QList>
#include <QString>

namespace parlex {

// The sizes stored as `name`; empty when none are kept or what is kept is no list of sizes.
QList<int> ReadSplitterSizes(const QString& name);
void WriteSplitterSizes(const QString& name, const QList<int>& sizes);

}  // namespace parlex
