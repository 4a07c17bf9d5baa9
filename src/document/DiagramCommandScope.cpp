/*
 * Makes a command reversible by swapping the session's observer for a recorder, while the store
 * journal and the drawing edit track the changes. commit() replays the recorded notices before it
 * closes either, so a notice that throws can still be undone. The destructor rolls back whatever
 * was not committed. WatchedCommand wraps such a scope and reports the outcome to the session's
 * watch, using a flag on the session to keep nested commands silent.
 */
#include "document/DiagramCommandScope.h"

#include "document/DiagramCommandWatch.h"
#include "document/DiagramSession.h"
#include "drawing/modDgLoadSetting.h"
#include "platform/canvas/CanvasSelectionSet.h"

// The person is captured by value because the call runs at commit, when the caller's reference may
// be gone.
void DiagramCommandScope::HeldNotices::personAdded(const PersonData& person) {
    calls.push_back([person](DiagramObserver& o) { o.personAdded(person); });
}
void DiagramCommandScope::HeldNotices::personsChanged(const QVector<PersonData>& persons) {
    calls.push_back([persons](DiagramObserver& o) { o.personsChanged(persons); });
}
void DiagramCommandScope::HeldNotices::personRemoved(int32_t lngPersonID) {
    calls.push_back([lngPersonID](DiagramObserver& o) { o.personRemoved(lngPersonID); });
}
void DiagramCommandScope::HeldNotices::personsReordered() {
    calls.push_back([](DiagramObserver& o) { o.personsReordered(); });
}
void DiagramCommandScope::HeldNotices::redrawNeeded() {
    calls.push_back([](DiagramObserver& o) { o.redrawNeeded(); });
}
void DiagramCommandScope::HeldNotices::canvasModeCleared() {
    calls.push_back([](DiagramObserver& o) { o.canvasModeCleared(); });
}

namespace {

std::vector<CanvasEntity*> selectionOf(CanvasDocument& document) {
    std::vector<CanvasEntity*> items;
    if (const CanvasSelectionSet* selection = document.selectionSet(SelectionSetName))
        items.assign(selection->items().begin(), selection->items().end());
    return items;
}

} // namespace

// The real observer is saved here before the body replaces it, and the drawing edit, declared
// last, opens once all other state is captured.
DiagramCommandScope::DiagramCommandScope(DiagramSession& session)
    : m_session(session), m_state(session.State()), m_observer(m_state.Observer),
      m_storeMark(m_state.gclsPerson.BeginJournal()), m_offerPersonID(m_state.OfferPersonID),
      m_canUndo(m_state.CanUndo), m_isModified(m_state.IsModified), m_guideLineCount(m_state.EditState.GuideLineCount),
      m_isConverted(session.IsConverted), m_diagramType(m_state.DiagramType), m_direction(m_state.Direction),
      m_paper(m_state.PaperSetting), m_pages(m_state.Pages), m_printSetting(m_state.PrintSettingInfo),
      m_selection(selectionOf(m_state.Document)), m_drawing(m_state.Document) {
    // Nobody hears of a change before it is whole.
    m_state.Observer = &m_held;
}

DiagramCommandScope::~DiagramCommandScope() {
    if (!m_done)
        rollback();
}

void DiagramCommandScope::commit() {
    // Restored before the replay, so a notice raised by an observer goes out directly instead of
    // growing the list being iterated.
    m_state.Observer = m_observer;
    if (m_observer) {
        for (const auto& call : m_held.calls) {
            // Counted before the call: if the second of three notices throws, m_delivered is 2 and
            // rollback knows that views need a refresh.
            ++m_delivered;
            call(*m_observer);
        }
    }
    m_drawing.commitWithoutUndo();
    m_state.gclsPerson.EndJournal(m_storeMark);
    m_done = true;
}

void DiagramCommandScope::rollback() noexcept {
    m_done = true;
    m_state.Observer = m_observer;
    m_state.gclsPerson.RollbackJournal(m_storeMark);
    m_state.OfferPersonID = m_offerPersonID;
    m_state.CanUndo = m_canUndo;
    m_state.IsModified = m_isModified;
    m_state.EditState.GuideLineCount = m_guideLineCount;
    m_session.IsConverted = m_isConverted;
    m_state.DiagramType = m_diagramType;
    m_state.Direction = m_direction;
    m_state.PaperSetting = m_paper;
    m_state.Pages = std::move(m_pages);
    m_state.PrintSettingInfo = std::move(m_printSetting);
    m_drawing.rollback();
    // Reselects only after the drawing is rolled back, since isDeleted() must reflect the restored
    // state.
    if (CanvasSelectionSet* selection = m_state.Document.selectionSet(SelectionSetName)) {
        selection->clear();
        for (CanvasEntity* entity : m_selection)
            if (!entity->isDeleted())
                selection->add(entity);
    }
    if (m_delivered == 0 || !m_observer)
        return;
    // Some view heard of the change that was just undone: it reads the
    // store and the drawing afresh.
    try {
        // Exceptions stop here because rollback is noexcept and one escaping would end the
        // program.
        m_observer->personsReordered();
        m_observer->redrawNeeded();
    } catch (...) {
    }
}

WatchedCommand::WatchedCommand(DiagramSession& session) : m_session(session) {
    if (!session.m_commandWatch || session.m_commandWatched)
        return;
    session.m_commandWatched = true;
    try {
        session.m_commandWatch->CommandStarting(session);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the flag is cleared by hand;
        // otherwise later commands would go unwatched.
        session.m_commandWatched = false;
        throw;
    }
    m_watch = session.m_commandWatch;
}

WatchedCommand::~WatchedCommand() {
    if (!m_watch)
        return;
    if (!m_done)
        m_watch->CommandUndone(m_session);
    m_session.m_commandWatched = false;
}

void WatchedCommand::done() {
    // Set before CommandDone, so that an exception from it does not make the destructor report the
    // command as undone.
    m_done = true;
    if (m_watch)
        m_watch->CommandDone(m_session);
}
