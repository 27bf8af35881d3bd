#pragma once
// Paths between Qt's strings and the engine's byte strings, as the file system takes them.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>

inline std::string FileSystemPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

inline QString FromFileSystemPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}
