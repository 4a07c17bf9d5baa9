#pragma once
// The message box every window uses, and the error box of a procedure that
// traps run-time errors. Both go through UiServices::current(), so tests
// answer them from a script.
#include "platform/ui/UiServices.h"

class RuntimeError;

// Shows a modal box: text, buttons, icon, title; defaultButton is the
// 1-based position of the button Enter presses (2 makes "No" the default of
// a Yes/No box). parent nullptr: the active window.
MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title, int defaultButton = 1,
                 QWidget* parent = nullptr);

// Shows a modal box as MsgBox does, with the lines of list below the text in
// a list that scrolls where the screen cannot show it whole: a question that
// names many findings keeps its buttons on the screen.
MsgResult MsgBoxWithList(const QString& text, const QString& list, MsgButtons buttons, MsgIcon icon,
                         const QString& title, int defaultButton = 1, QWidget* parent = nullptr);

// Shows a modal box whose buttons carry the captions given, in order, and
// returns the 0-based index of the one chosen; closing the box without a
// button gives the last (so the last should be the one that changes nothing).
int MsgChoice(const QString& text, const QStringList& buttons, MsgIcon icon, const QString& title,
              int defaultButton = 1, QWidget* parent = nullptr);

// The separators between error number and description: most procedures put
// one blank, a few put two.
namespace ErrorBoxSeparator {
inline const QString OneBlank = QStringLiteral(" ");
inline const QString TwoBlanks = QStringLiteral("  ");
} // namespace ErrorBoxSeparator

// The box of a procedure that trapped a run-time error: "number description"
// with an OK button and the critical icon, titled with the procedure's name.
void ShowErrorBox(const QString& procedureName, const RuntimeError& error,
                  const QString& separator = ErrorBoxSeparator::OneBlank, QWidget* parent = nullptr);
