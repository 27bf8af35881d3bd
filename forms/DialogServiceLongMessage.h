#pragma once
// Internal to the Qt dialog service: the buttons of its boxes, and the box for a message too
// tall or too wide for the screen (an import's list of refused translations), whose text
// scrolls inside a dialog that stays within the screen, so its buttons can always be reached.

#include <QMessageBox>

#include "DialogService.h"

namespace parlex {

// The buttons of `buttons`; the one Enter presses for `defaultAnswer`; the one a box closed in
// any other way (Escape, the close box) answers with; and the answer a pressed button gives.
QMessageBox::StandardButtons StandardButtons(BoxButtons buttons);
QMessageBox::StandardButton DefaultButton(BoxButtons buttons, BoxAnswer defaultAnswer);
QMessageBox::StandardButton EscapeButton(BoxButtons buttons);
BoxAnswer AnswerOf(int button, BoxButtons buttons);

// Whether `box`, as it would show, stays within two thirds of its screen's height and width.
// Gives a Save / Discard / Cancel box's Save and Discard their access keys.
void NameSaveAndDiscard(QMessageBox& box, BoxButtons buttons);

bool FitsOnScreen(QMessageBox& box);

// As DialogService::MessageBox, with the same buttons, default and escape. The text's first
// line stands above the scrolled rest, which can be selected and copied.
BoxAnswer ShowLongMessage(QWidget* parent, const QString& text, const QString& title, QMessageBox::Icon icon,
                          BoxButtons buttons, BoxAnswer defaultAnswer);

}  // namespace parlex
