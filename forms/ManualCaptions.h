#pragma once
// The manual in the window's language, as far as its catalog goes: the headings and the menu
// tables' captions (context "Manual", collected from the manual by the build); the prose stays
// English.

class QTextDocument;

// Replaces each paragraph of `manual` that is a whole caption with the caption's translation,
// keeping its character format (anchors included), so that links to a heading still find it.
void TranslateManualCaptions(QTextDocument& manual);
