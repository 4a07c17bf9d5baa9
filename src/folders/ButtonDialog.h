#pragma once
// A modal dialog that ends only through its own buttons. Enter and Esc press
// nothing (no button is a default or a cancel button), and the window's close
// box runs the dialog's own cancel path, so that closing the window never
// counts as a choice the user did not make.
//
// A button handler ends the modal show by hiding the dialog; the caller then
// reads the dialog's result members (IsOK, GetJob …), never exec()'s value.
#include <QDialog>
#include <initializer_list>

class QHBoxLayout;

class ButtonDialog : public QDialog {
    Q_OBJECT
public:
    explicit ButtonDialog(QWidget* parent = nullptr);

    // The window's close box (and any other reject): runs closeBoxClicked().
    void reject() override;

protected:
    // What closing the window means; each dialog runs its Cancel here.
    virtual void closeBoxClicked() = 0;
    // Call once the controls are built: sets the tab order, no push button
    // reacts to Enter, and the window keeps the size of its layout (a fixed
    // border).
    void finishControls(std::initializer_list<QWidget*> tabOrder);
    // The buttons in a row, pushed to the right.
    static QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons);
    void keyPressEvent(QKeyEvent* event) override;

    // Gives a control its design name (tests and style sheets find it by it).
    template <typename T> static T* named(T* control, const char* name) {
        control->setObjectName(QString::fromLatin1(name));
        return control;
    }
};
