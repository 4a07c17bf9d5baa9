#pragma once
// The small controls the forms build again and again, made in one place so
// that every form's buttons, text boxes and coloured texts behave alike.
#include "platform/ui/widgets/InputLimit.h"

#include <QString>

#include <initializer_list>

class QCheckBox;
class QColor;
class QFrame;
class QLineEdit;
class QPushButton;
class QWidget;

namespace FormKit {

// Gives a control its design name (tests and style sheets find it by it).
template <typename T> T* named(T* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A push button that never answers Enter by itself: no button of a form is a
// default button unless the form makes it one. name may be null.
QPushButton* pushButton(const QString& caption, QWidget* parent, const char* name = nullptr);

// A one-line text box with its design name and nothing else set.
QLineEdit* textBox(QWidget* parent, const char* name);
// A one-line text box that opens in the input mode ime and takes at most
// byteLimit bytes of the Japanese ANSI code page (0: no limit).
QLineEdit* textBox(QWidget* parent, const char* name, InputLimit::ImeMode ime, int byteLimit = 0);
// Locks a text box against typing and gives it the button face as its
// background, the look of an entry the user cannot change now; unlocked, it
// takes typing again on the window colour.
void setLocked(QLineEdit* box, bool locked);
// An entry that shows a default until its change box is ticked: ticked, the
// box takes typing; unticked, it shows strDefault again and is locked.
void showDefaultOrOwn(const QCheckBox* change, QLineEdit* box, const QString& strDefault);
// A borderless frame holding the controls in a row, pushed to the left; the
// frame becomes their parent, so options in it exclude only each other.
QFrame* rowFrame(QWidget* parent, std::initializer_list<QWidget*> controls);
// A box for numbers and codes: at most chars characters, the input method off.
QLineEdit* codeBox(QWidget* parent, const char* name, int chars);

// Fixes a control's width to a sample text in its font, plus 12 pixels for
// its frame and margins, so that the sample just fits.
void fitWidthTo(QWidget* control, const QString& sample);

// Keeps a control's room in its layout while it is hidden, so that showing
// or hiding it moves nothing else on the form.
void keepPlaceWhenHidden(QWidget* control);

// The colour of a label's or an option's text while it is enabled; disabled,
// it greys as the style greys any control.
void setTextColour(QWidget* control, const QColor& colour);

} // namespace FormKit
