/*
 * Answers the program's message boxes, choosers and dialogs from queues, without showing a window.
 * A test fills the queues first; each request then takes the front entry of the queue for its kind
 * and is recorded for the test to inspect. A request that finds its queue empty adds a test
 * failure and gets a cancelling or closing answer, so the code under test runs on. The destructor
 * reports entries left over.
 */
#include "support/ScriptedUi.h"

#ifndef QUORVANE_TESTS_NO_WIDGETS
#include <QDialog>
#endif
#include <gtest/gtest.h>

namespace {

// Used in failure messages only; the "?" is for a value outside the enumeration.
const char* buttonsName(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OK:
        return "OK";
    case MsgButtons::OKCancel:
        return "OK/Cancel";
    case MsgButtons::YesNo:
        return "Yes/No";
    case MsgButtons::YesNoCancel:
        return "Yes/No/Cancel";
    }
    return "?";
}

// Tells whether a scripted result matches a button of the box, so that a test cannot give an
// answer no user could. With Yes/No/Cancel, everything but OK passes.
bool boxOffers(MsgButtons buttons, MsgResult result) {
    switch (buttons) {
    case MsgButtons::OK:
        return result == MsgResult::OK;
    case MsgButtons::OKCancel:
        return result == MsgResult::OK || result == MsgResult::Cancel;
    case MsgButtons::YesNo:
        return result == MsgResult::Yes || result == MsgResult::No;
    case MsgButtons::YesNoCancel:
        return result != MsgResult::OK;
    }
    return false;
}

// What closing the box without choosing would give.
MsgResult closingAnswer(MsgButtons buttons) {
    // A box with a Cancel button closes as Cancel. Yes/No has none and gives No, and a lone OK can
    // only give OK.
    switch (buttons) {
    case MsgButtons::OK:
        return MsgResult::OK;
    case MsgButtons::YesNo:
        return MsgResult::No;
    case MsgButtons::OKCancel:
    case MsgButtons::YesNoCancel:
        break;
    }
    return MsgResult::Cancel;
}

// The next scripted answer; without one the test fails and the chooser is
// taken as cancelled.
template <typename T> T takeAnswer(std::deque<T>& answers, const std::string& unexpected, T cancelled) {
    // ADD_FAILURE marks the test as failed without leaving the function, so a value must still be
    // returned.
    if (answers.empty()) {
        ADD_FAILURE() << unexpected;
        return cancelled;
    }
    T answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace

// Keeps the services that were in force, so that instances can nest: one made inside a test covers
// the one from main until it is destroyed. Nested instances must therefore end in reverse order.
ScriptedUi::ScriptedUi() : m_previous(UiServices::install(this)) {}

ScriptedUi::~ScriptedUi() {
    UiServices::install(m_previous);
    // EXPECT rather than ASSERT lets every queue be reported, even when an earlier one has entries
    // left. The standing responder is not a queue and may go unused.
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted message-box answer(s) never used";
    EXPECT_TRUE(m_choiceAnswers.empty()) << m_choiceAnswers.size() << " scripted choice answer(s) never used";
    EXPECT_TRUE(m_saveAnswers.empty()) << m_saveAnswers.size() << " scripted save-file answer(s) never used";
    EXPECT_TRUE(m_folderAnswers.empty()) << m_folderAnswers.size() << " scripted folder answer(s) never used";
    EXPECT_TRUE(m_printAnswers.empty()) << m_printAnswers.size() << " scripted print-dialog answer(s) never used";
    EXPECT_TRUE(m_dialogSteps.empty()) << m_dialogSteps.size() << " scripted dialog step(s) never used";
}

void ScriptedUi::answer(MsgResult result) {
    m_answers.push_back(result);
}
void ScriptedUi::answerChoice(const QString& caption) {
    m_choiceAnswers.push_back(caption);
}
void ScriptedUi::answerSaveFile(const QString& path) {
    m_saveAnswers.push_back(path);
}
void ScriptedUi::answerFolder(const QString& folder) {
    m_folderAnswers.push_back(folder);
}

void ScriptedUi::answerPrintDialog(bool confirm) {
    // The print queue holds steps, so a plain yes or no is wrapped in one that leaves the printer
    // as it is.
    m_printAnswers.push_back([confirm](QPrinter&) { return confirm; });
}

// The standing responder and the settings for printers, handler and open result stay as well.
void ScriptedUi::clearRecord() {
    m_boxes.clear();
    m_saveRequests.clear();
    m_folderRequests.clear();
    m_opened.clear();
    m_started.clear();
    m_printDialogs = 0;
    m_shownDialogs.clear();
}

MsgResult ScriptedUi::messageBox(const MsgBoxRequest& request) {
    // Starts from the closing answer, which stands when nothing is scripted. A scripted OK for a
    // Yes/No box is used up, fails the test and is replaced by No.
    MsgResult result = closingAnswer(request.buttons);
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected message box [" << buttonsName(request.buttons)
                      << "] title: " << request.title.toStdString() << " text: " << request.text.toStdString();
    } else {
        result = m_answers.front();
        m_answers.pop_front();
        if (!boxOffers(request.buttons, result)) {
            ADD_FAILURE() << "scripted answer " << int(result) << " is not a button of the box ["
                          << buttonsName(request.buttons) << "] " << request.text.toStdString();
            result = closingAnswer(request.buttons);
        }
    }
    // Recorded last because the entry includes the answer given. The two empty values are the
    // captions and the chosen caption, which only choiceBox fills.
    m_boxes.push_back({request.text,
                       request.title,
                       request.buttons,
                       request.icon,
                       request.defaultButton,
                       result,
                       {},
                       {},
                       request.list});
    return result;
}

int ScriptedUi::choiceBox(const ChoiceBoxRequest& request) {
    const QString all = request.buttons.join(QStringLiteral(" / "));
    // Without a script the last button is taken as the cancelling one: of three captions, the
    // third is returned and found at index 2.
    const QString caption = takeAnswer(m_choiceAnswers,
                                       "unexpected choice box [" + all.toStdString() +
                                           "] title: " + request.title.toStdString() +
                                           " text: " + request.text.toStdString(),
                                       request.buttons.isEmpty() ? QString() : request.buttons.back());
    int chosen = int(request.buttons.indexOf(caption));
    if (chosen < 0) {
        ADD_FAILURE() << "scripted choice " << caption.toStdString() << " is not a button of the box [" << all.toStdString()
                      << "] " << request.text.toStdString();
        // With no buttons at all this gives -1, which the record below guards against before
        // indexing.
        chosen = int(request.buttons.size()) - 1;
    }
    // The classic buttons and answer are only fillers here; captions and chosen tell what
    // happened.
    m_boxes.push_back({request.text, request.title, MsgButtons::OK, request.icon, request.defaultButton, MsgResult::OK,
                       request.buttons, chosen >= 0 ? request.buttons[chosen] : QString(), QString()});
    return chosen;
}

QString ScriptedUi::saveFileName(const SaveFileRequest& request) {
    // Recorded before an answer is sought, so an unexpected chooser shows up in the record too.
    m_saveRequests.push_back(request);
    return takeAnswer(m_saveAnswers, "unexpected save-file chooser for " + request.fileName.toStdString(), QString());
}

QString ScriptedUi::existingFolder(const FolderRequest& request) {
    m_folderRequests.push_back(request);
    return takeAnswer(m_folderAnswers, "unexpected folder chooser: " + request.title.toStdString(), QString());
}

bool ScriptedUi::openWithDesktop(const QString& filePath) {
    m_opened.push_back(filePath);
    // The same setting decides the result of startProgram; the attempt is recorded whether or not
    // it is to succeed.
    return m_openSucceeds;
}

QString ScriptedUi::desktopHandler(const QString&) {
    // One handler is reported for every file, and the question is not recorded.
    return m_handler;
}

bool ScriptedUi::startProgram(const QString& program, const QStringList& arguments) {
    m_started.push_back({program, arguments});
    return m_openSucceeds;
}

#ifdef QUORVANE_TESTS_NO_WIDGETS
// The layers without widgets never show a dialog of their own.
void ScriptedUi::runDialog(QDialog&) {
    ADD_FAILURE() << "a dialog shown by a layer without widgets";
}
#else
void ScriptedUi::runDialog(QDialog& dialog) {
    // The title is recorded first, so dialogs answered by the responder and unexpected ones are
    // listed as well.
    m_shownDialogs.push_back(dialog.windowTitle());
    if (m_responder && m_responder(dialog))
        return;
    if (m_dialogSteps.empty()) {
        ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
        return;
    }
    // The step is moved out and removed before it runs. If it makes the program open a second
    // dialog, that nested call finds the next step at the front, not this one again.
    auto step = std::move(m_dialogSteps.front());
    m_dialogSteps.pop_front();
    step(dialog);
}
#endif

bool ScriptedUi::printDialog(QPrinter& printer, QWidget*) {
    ++m_printDialogs;
    // The type is spelled out because a lambda does not let the template deduce std::function. The
    // fallback step returns false, which cancels the dialog.
    const auto step = takeAnswer<std::function<bool(QPrinter&)>>(m_printAnswers, "unexpected print dialog",
                                                                 [](QPrinter&) { return false; });
    return step(printer);
}
