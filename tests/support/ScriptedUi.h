#pragma once
// A stand-in for the program's windows and desktop in tests: it records every
// message box, chooser and file hand-over, answers boxes and choosers from
// queues the test fills beforehand, and fails the running test on a box or
// chooser nobody scripted (and on scripted answers left unused). Constructing
// one puts it in force; destroying it puts the previous services back.
//
// test_main installs one for the whole program, so a test that shows a box
// without scripting it fails instead of waiting on a modal window.
#include "platform/ui/UiServices.h"
#include "support/QtPrinters.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class ScriptedUi : public UiServices {
public:
    struct Box {
        QString text;
        QString title;
        MsgButtons buttons;
        MsgIcon icon;
        int defaultButton;
        MsgResult answer; // what the double answered
        // A box of captioned buttons (choiceBox): the captions and the one
        // chosen; empty for a classic box.
        QStringList captions;
        QString chosen;
        // The lines a box lists below its text (MsgBoxWithList); empty for most.
        QString list;
    };
    struct Started {
        QString program;
        QStringList arguments;
    };

    ScriptedUi();
    ~ScriptedUi() override;
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    // The answer to the next message box; it must be one of that box's buttons.
    void answer(MsgResult result);
    // The answer to the next box of captioned buttons: the caption of the
    // button to press; it must be one of that box's.
    void answerChoice(const QString& caption);
    // The answer to the next save-file chooser: a path, or "" for Cancel.
    void answerSaveFile(const QString& path);
    // The answer to the next folder chooser: a folder, or "" for Cancel.
    void answerFolder(const QString& folder);
    // The answer to the next print dialog: true confirms, false cancels.
    void answerPrintDialog(bool confirm);
    // The step that answers the next print dialog as a user would: it sets
    // the printer (paper, a PDF file …) and returns true to confirm.
    void thenPrintDialog(std::function<bool(QPrinter&)> step) { m_printAnswers.push_back(std::move(step)); }
    // The step that answers the next dialog of the program's own: it fills
    // the dialog as a user would and presses one of its buttons (or leaves
    // it, as closing it would). Steps run in order; a dialog nobody scripted
    // fails the test and stays unanswered.
    void thenDialog(std::function<void(QDialog&)> step) { m_dialogSteps.push_back(std::move(step)); }
    // A standing answer for dialogs that come again and again (the save-name
    // dialog, the diagram chooser): asked first about every dialog, it
    // answers the ones it knows and returns true, or leaves the dialog to
    // the queued steps by returning false.
    void answerDialogsWith(std::function<bool(QDialog&)> responder) { m_responder = std::move(responder); }
    // What installedPrinters reports (default: none).
    void setInstalledPrinters(const QStringList& names) { m_printers = names; }
    // What desktopHandler reports (default: no registered program).
    void setDesktopHandler(const QString& program) { m_handler = program; }
    // What openWithDesktop and startProgram report (default: success).
    void setOpenSucceeds(bool succeeds) { m_openSucceeds = succeeds; }

    const std::vector<Box>& boxes() const { return m_boxes; }
    const std::vector<SaveFileRequest>& saveFileRequests() const { return m_saveRequests; }
    const std::vector<FolderRequest>& folderRequests() const { return m_folderRequests; }
    int printDialogCount() const { return m_printDialogs; }
    // Window titles of the dialogs shown through runDialog, in order.
    const QStringList& shownDialogs() const { return m_shownDialogs; }
    const QStringList& openedFiles() const { return m_opened; }
    const std::vector<Started>& startedPrograms() const { return m_started; }
    // Forgets what was recorded (not the queued answers).
    void clearRecord();

    MsgResult messageBox(const MsgBoxRequest& request) override;
    int choiceBox(const ChoiceBoxRequest& request) override;
    QString saveFileName(const SaveFileRequest& request) override;
    QString existingFolder(const FolderRequest& request) override;
    bool openWithDesktop(const QString& filePath) override;
    QString desktopHandler(const QString& filePath) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool printDialog(QPrinter& printer, QWidget* parent) override;
    QStringList installedPrinters() override { return m_printers; }
    void runDialog(QDialog& dialog) override;

private:
    UiServices* m_previous;
    std::deque<MsgResult> m_answers;
    std::deque<QString> m_choiceAnswers;
    std::deque<QString> m_saveAnswers;
    std::deque<QString> m_folderAnswers;
    std::deque<std::function<bool(QPrinter&)>> m_printAnswers;
    std::deque<std::function<void(QDialog&)>> m_dialogSteps;
    std::function<bool(QDialog&)> m_responder;
    QStringList m_shownDialogs;
    QStringList m_printers;
    QString m_handler;
    bool m_openSucceeds = true;
    std::vector<Box> m_boxes;
    std::vector<SaveFileRequest> m_saveRequests;
    std::vector<FolderRequest> m_folderRequests;
    QStringList m_opened;
    std::vector<Started> m_started;
    int m_printDialogs = 0;
};
