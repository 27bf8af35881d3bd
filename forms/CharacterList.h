#pragma once
// How the window names characters a code page cannot hold: "\"日\" (U+65E5)", each once.

#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

inline QString CharacterList(const std::vector<char32_t>& characters)
{
    std::vector<char32_t> distinct;
    for (char32_t character : characters)
        if (std::find(distinct.begin(), distinct.end(), character) == distinct.end())
            distinct.push_back(character);
    QStringList shown;
    for (char32_t character : distinct)
        shown << QStringLiteral("\"%1\" (U+%2)")
                     .arg(QString::fromUcs4(&character, 1),
                          QString::number(static_cast<uint>(character), 16).toUpper().rightJustified(4, u'0'));
    return shown.join(QStringLiteral(", "));
}
