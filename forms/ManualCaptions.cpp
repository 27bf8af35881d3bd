/*
 * Looks up the full text of each non-empty block in the translation catalog and puts the
 * translation in its place.
 */
#include "ManualCaptions.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

void TranslateManualCaptions(QTextDocument& manual)
{
    for (QTextBlock block = manual.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (text.isEmpty()) continue;
        const QString translated = QCoreApplication::translate("Manual", text.toUtf8().constData());
        // translate() returns its source text when the catalog has no entry, so such a block keeps
        // its formatting.
        if (translated == text) continue;
        const QTextCharFormat format = block.begin().fragment().charFormat();
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(translated, format);
    }
}
