#pragma once
// What the window shows of a text beyond the text itself: how its accelerator mark looks to
// the application's user, and where the glossary's terms stand in it with their translations.

#include <QString>
#include <vector>

#include "glossary.h"

// "Save <u>a</u>s..." as rich text: the text as the application shows it, the marked letter
// underlined (accelerator_marks.h); empty for a text without a mark.
QString ShownAsHtml(const QString& text);

// A glossary term in a text, in UTF-16 positions, with the translations it is to get.
struct TermSpan {
    int start;
    int length;
    QString translations;  // "Datei, Akte"
};
std::vector<TermSpan> GlossaryTermsIn(const parlex::Glossary& glossary, const QString& text);
