#pragma once
// One diagram command over the store and the drawing, whole or not at all.
// Opening the scope opens the store's undo journal, remembers the diagram's
// flags, kind, writing direction, paper, page grid and print settings, and
// opens an edit of the drawing; the observer's notices are
// held back meanwhile. commit() sends the held notices, in order, once the
// store and the drawing are whole, and lands the drawing edit without an
// undo step (a command leaves nothing to undo). Left without commit() (an
// exception anywhere in the command, a notice or question included) the
// scope puts the store, those settings and the drawing back
// exactly as they were; views that heard a notice before the failure are
// told that the whole list and the drawing are new.
//
// Contract: one scope at a time per session; the command's code runs between
// the constructor and commit() and reads and writes the session as usual.
#include "drawing/DiagramObserver.h"
#include "drawing/DiagramState.h"
#include "drawing/PrintSettingData.h"
#include "model/CPerson.h"
#include "platform/canvas/CanvasEditScope.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>
#include <vector>

class DiagramCommandWatch;
class DiagramSession;

class DiagramCommandScope {
public:
    explicit DiagramCommandScope(DiagramSession& session);
    ~DiagramCommandScope();
    DiagramCommandScope(const DiagramCommandScope&) = delete;
    DiagramCommandScope& operator=(const DiagramCommandScope&) = delete;

    // Sends the held notices and keeps the change. A notice that throws
    // undoes the whole command before the exception passes on.
    void commit();

private:
    // Holds every notice as a call to make on the real observer later.
    class HeldNotices : public DiagramObserver {
    public:
        void personAdded(const PersonData& person) override;
        void personsChanged(const QVector<PersonData>& persons) override;
        void personRemoved(int32_t lngPersonID) override;
        void personsReordered() override;
        void redrawNeeded() override;
        void canvasModeCleared() override;
        std::vector<std::function<void(DiagramObserver&)>> calls;
    };

    void rollback() noexcept;

    DiagramSession& m_session;
    DiagramState& m_state;
    DiagramObserver* m_observer;
    HeldNotices m_held;
    int m_delivered = 0;
    bool m_done = false;

    CPerson::JournalMark m_storeMark;
    int32_t m_offerPersonID;
    int16_t m_canUndo;
    bool m_isModified;
    int16_t m_guideLineCount;
    bool m_isConverted;
    int16_t m_diagramType;
    int16_t m_direction;
    PaperSettingData m_paper;
    PageGrid m_pages;
    PrintSettingInfoData m_printSetting;
    std::vector<CanvasEntity*> m_selection;
    CanvasEditScope m_drawing;
};

// The session's command watch (DiagramCommandWatch) around one command:
// CommandStarting when made, CommandDone from done(), CommandUndone when left
// without done(). Inside another watched command (one that the watch runs
// from CommandDone) it calls nothing.
class WatchedCommand {
public:
    explicit WatchedCommand(DiagramSession& session);
    ~WatchedCommand();
    WatchedCommand(const WatchedCommand&) = delete;
    WatchedCommand& operator=(const WatchedCommand&) = delete;

    void done();

private:
    DiagramSession& m_session;
    DiagramCommandWatch* m_watch = nullptr; // null: not watched
    bool m_done = false;
};

// Runs body as one command of the session: whole, or (after a RuntimeError)
// undone with the error box titled strProcName shown and neutral returned.
// Other exceptions undo the command and pass on. The session's command watch
// hears it before and once it is whole; a RuntimeError from the watch after
// that shows the same box and still returns the command's result.
template <class Result, class Body>
Result RunDiagramCommand(DiagramSession& session, const QString& strProcName, Result neutral, Body body) {
    Result result = neutral;
    bool whole = false;
    try {
        WatchedCommand watched(session);
        {
            DiagramCommandScope scope(session);
            result = body();
            scope.commit();
        }
        whole = true;
        watched.done();
    } catch (const RuntimeError& e) {
        ShowErrorBox(strProcName, e);
        if (!whole)
            return neutral;
    }
    return result;
}

// The same trap for a command that only reads the session (its questions
// may still fail): the error box titled strProcName, then neutral.
template <class Result, class Body> Result RunDiagramQuery(const QString& strProcName, Result neutral, Body body) {
    try {
        return body();
    } catch (const RuntimeError& e) {
        ShowErrorBox(strProcName, e);
        return neutral;
    }
}

// Keeps the store's journal of one step of a command open while the step
// runs: what it tells of the step's changes is read before the end.
class StoreJournal {
public:
    explicit StoreJournal(CPerson& store) : m_store(store), m_mark(store.BeginJournal()) {}
    ~StoreJournal() { m_store.EndJournal(m_mark); }
    StoreJournal(const StoreJournal&) = delete;
    StoreJournal& operator=(const StoreJournal&) = delete;
    const CPerson::JournalMark& mark() const { return m_mark; }

private:
    CPerson& m_store;
    CPerson::JournalMark m_mark;
};
