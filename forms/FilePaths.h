#pragma once
// Paths and messages between Qt's strings and the engine's byte strings. The engine takes a
// path as UTF-8 on every platform (its Windows layer turns it into the system's wide names) and
// names paths in its messages the same way, so the conversion is UTF-8 both ways, not the local
// 8-bit code page Qt would give on Windows. A path shown in the window has the platform's
// separators.

#include <QDir>
#include <QString>
#include <string>

inline std::string FileSystemPath(const QString& path)
{
    return path.toStdString();
}

inline QString FromFileSystemPath(const std::string& path)
{
    return QDir::toNativeSeparators(QString::fromStdString(path));
}

inline QString FromEngineText(const std::string& text)
{
    return QString::fromStdString(text);
}
