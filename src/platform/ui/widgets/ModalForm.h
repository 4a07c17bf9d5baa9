#pragma once
// The base of the program's modal forms. A form ends only through its own
// buttons, so that closing its window never counts as a choice the user did
// not make:
// - Esc presses the form's Cancel button (the push button named "cmdCancel"),
//   as a click would, while that button is shown and enabled; a form without
//   one ignores Esc, unless it lets Esc act as its close box;
// - Enter presses a button only where the form made one its default button
//   (finishControls leaves none);
// - the window's close box, and any other reject, runs the form's own Cancel
//   or Back (closeBoxClicked).
//
// A button handler ends the modal show by hiding the form; the caller then
// reads the form's result members (IsOK, GetJob …), never exec()'s value.
//
// Its window has a title and a close box, never a minimise or maximise
// button, and is shown at least as wide as its title needs in the title bar
// (the title bar's font, with room for the close box), so that no desktop
// shortens the title. A form lays its controls out in a vertical box or a
// grid set on itself; the base widens that layout.
#include <QDialog>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QSpacerItem;

class ModalForm : public QDialog {
    Q_OBJECT
public:
    // The window's close box (and any other reject): runs closeBoxClicked().
    void reject() override;
    // The width, in pixels, the window needs to show its whole title.
    int titleBarWidth() const;

protected:
    explicit ModalForm(QWidget* parent = nullptr);

    // What closing the window means; each form runs its Cancel or Back here.
    virtual void closeBoxClicked() = 0;
    // Lets Esc do what the close box does, for a form without a Cancel button
    // whose Esc closes it all the same.
    void setEscAsCloseBox(bool on) { m_escAsCloseBox = on; }
    // Call once the controls are built: sets the tab order, no push button
    // reacts to Enter, and the window keeps the size of its layout (a fixed
    // border).
    void finishControls(std::initializer_list<QWidget*> tabOrder);
    // The buttons in a row, pushed to the right.
    static QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons);
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The Cancel button Esc presses now: shown and enabled; null without one.
    QPushButton* escapeButton() const;
    // Widens the layout (or, without one, the window) to titleBarWidth().
    void fitTitle();

    bool m_escAsCloseBox = false;
    QSpacerItem* m_titleStrut = nullptr; // owned by the layout
};

// A form that answers yes or no. IsOK is true only once the form's OK took
// the input; its Cancel (and so the close box) leaves it false.
class OkForm : public ModalForm {
    Q_OBJECT
public:
    bool IsOK() const { return m_isOK; }

protected:
    using ModalForm::ModalForm;
    // Ends the modal show with that answer.
    void endWith(bool isOK) {
        m_isOK = isOK;
        hide();
    }

    bool m_isOK = false;
};

// A form that answers with one of a few numbered jobs (each form says what
// its numbers mean). Job is the integer type the caller reads.
template <typename Job> class JobForm : public ModalForm {
public:
    Job GetJob() const { return m_job; }

protected:
    // startJob: what GetJob says before any button ends the show.
    JobForm(Job startJob, QWidget* parent) : ModalForm(parent), m_job(startJob) {}
    // Ends the modal show with that job.
    void endWith(Job job) {
        m_job = job;
        hide();
    }

    Job m_job;
};
