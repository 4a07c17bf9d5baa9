#pragma once
// The windows and desktop facilities the program asks the user through:
// message boxes, the save-file and folder choosers, and handing a file to the
// desktop. Everything goes through UiServices::current(), so that a test can
// install a scripted double that answers instead of a modal window. This
// interface needs no widget library; the desktop's implementation lives
// beside the other widgets (platform/ui/widgets).
#include <QString>
#include <QStringList>

class QDialog;
class QPrinter;
class QWidget;

// The buttons of a message box, as the classic box offers them.
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };

// The icon of a message box; Exclamation is the warning triangle.
enum class MsgIcon { None, Critical, Exclamation, Question, Information };

// What the user chose. Closing a box without a button (Esc, the window's
// close box) gives Cancel when the box has one, No on a Yes/No box and OK on
// an OK box. The numbers are the classic result codes.
enum class MsgResult { OK = 1, Cancel = 2, Yes = 6, No = 7 };

struct MsgBoxRequest {
    QString text;
    QString title; // empty: the application's name
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 1;     // 1-based position among the box's buttons
    QWidget* parent = nullptr; // nullptr: the active window
    // Lines shown below the text in a list of their own (findings, names),
    // CR LF between lines; the list scrolls where the screen has no room for
    // it whole, so that the buttons stay on the screen. Empty: none.
    QString list;
};

// A box whose buttons say what each one does, for a question with more ways
// out than yes and no.
struct ChoiceBoxRequest {
    QString text;
    QString title; // empty: the application's name
    MsgIcon icon = MsgIcon::None;
    QStringList buttons;       // the captions, in order; the last is what closing the box gives
    int defaultButton = 1;     // 1-based position of the button Enter presses
    QWidget* parent = nullptr; // nullptr: the active window
};

struct SaveFileRequest {
    QWidget* parent = nullptr;
    QStringList nameFilters; // Qt form, "Wordファイル(docx) (*.docx)"; the first is selected
    QString defaultSuffix;   // added when the user types a name without one, "docx"
    QString folder;          // where the chooser starts; empty: the chooser's own choice
    QString fileName;        // proposed file name, no folder
};

struct FolderRequest {
    QWidget* parent = nullptr;
    QString title;
    QString startFolder; // empty: the chooser's own choice
};

class UiServices {
public:
    virtual ~UiServices() = default;

    // Shows a modal box and returns the button chosen.
    virtual MsgResult messageBox(const MsgBoxRequest& request) = 0;
    // Shows a modal box with the buttons captioned as asked and returns the
    // 0-based index of the one chosen; closing the box without one gives the
    // last. Services that show no boxes answer as closed.
    virtual int choiceBox(const ChoiceBoxRequest& request);
    // A full path for a new or overwritten file (overwriting asked first), or
    // the empty text when the user cancels.
    virtual QString saveFileName(const SaveFileRequest& request) = 0;
    // An existing folder without a trailing separator (a root keeps its own),
    // or the empty text when the user cancels.
    virtual QString existingFolder(const FolderRequest& request) = 0;
    // Opens the file with the program the desktop associates with it; false
    // when the desktop could not.
    virtual bool openWithDesktop(const QString& filePath) = 0;
    // The program the desktop would open the file with (an executable name or
    // path), or the empty text when none is registered.
    virtual QString desktopHandler(const QString& filePath) = 0;
    // Starts a program on its own, not waiting for it; false when it could not start.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // The print dialog on that printer: true when the user confirmed (the
    // printer then holds the choices made), false when cancelled. Services
    // that offer no printing answer as cancelled.
    virtual bool printDialog(QPrinter& printer, QWidget* parent);
    // Names of the printers installed on the system (none unless overridden).
    virtual QStringList installedPrinters();
    // Shows one of the program's own dialogs modally and returns when it is
    // closed; the caller then reads the dialog's result from the dialog.
    virtual void runDialog(QDialog& dialog) = 0;

    // The services in force: the desktop's, which the program installs at its
    // start, or a test's double. None installed is a start-up fault (fatal).
    static UiServices& current();
    // Puts services in force and returns the ones they replace; nullptr puts
    // the desktop's back. The caller keeps ownership.
    static UiServices* install(UiServices* services);
};
