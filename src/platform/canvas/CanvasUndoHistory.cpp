/*
 * Records what each changed entity held before a group's first change to it, and writes that back
 * on undo. keep() and keepCreated() fill the open step; closing the outermost group then stores
 * the step, drops it or plays it back at once through takeBack(). keep() must run before the
 * entity is written, or the new value would be kept as the old one. Marks on the entities hold the
 * step's serial and so tell what the open step already has.
 */
#include "platform/canvas/CanvasUndoHistory.h"
#include "platform/canvas/CanvasDocument.h"
#include <algorithm>
#include <atomic>

namespace {
// How many closed undo groups are kept; older ones are dropped.
constexpr size_t MaxUndoSteps = 100;

// Serial numbers of undo groups, shared by all documents (entities move
// between documents when one is opened or cleared).
uint64_t nextStepSerial() {
    // Counting up before returning makes the first serial 1, so 0, the default of a Step, is never
    // handed out.
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}
} // namespace

CanvasUndoHistory::~CanvasUndoHistory() = default;

void CanvasUndoHistory::beginUndoGroup() {
    if (m_groupDepth++ > 0)
        return;
    // Freeing comes before the new step opens: keptBySteps() looks only at recorded steps, so
    // entities named by an open one would not be held back.
    m_doc.freeDeletedIfMany();
    m_openStep = std::make_unique<Step>();
    m_openStep->serial = nextStepSerial();
    m_openStep->nextHandle = m_doc.nextHandle();
}

void CanvasUndoHistory::endUndoGroup() {
    if (m_groupDepth == 0 || --m_groupDepth > 0)
        return;
    m_steps.push_back(std::move(*m_openStep));
    m_openStep.reset();
    // The 101st step pushes out the oldest, which can then no longer be undone.
    if (m_steps.size() > MaxUndoSteps)
        m_steps.erase(m_steps.begin());
}

void CanvasUndoHistory::endUndoGroupUnrecorded() {
    if (m_groupDepth == 0 || --m_groupDepth > 0)
        return;
    m_openStep.reset();
}

void CanvasUndoHistory::abandonUndoGroup() {
    if (m_groupDepth == 0 || --m_groupDepth > 0)
        return;
    // Moving the step out first leaves no step open while it is played back. The handles are given
    // back only after the entities created in the group are marked deleted.
    const std::unique_ptr<Step> step = std::move(m_openStep);
    takeBack(*step);
    m_doc.giveBackHandles(step->nextHandle);
}

bool CanvasUndoHistory::undoLast() {
    if (m_groupDepth > 0 || m_steps.empty())
        return false;
    Step step = std::move(m_steps.back());
    m_steps.pop_back();
    takeBack(step);
    return true;
}

void CanvasUndoHistory::undo(const QString& command) {
    if (command == QLatin1String("BEGIN"))
        beginUndoGroup();
    else if (command == QLatin1String("END"))
        endUndoGroup();
    else if (command.isEmpty())
        undoLast();
    else
        throw RuntimeError(ErrorNumber::InvalidProcedureCall,
                           QStringLiteral("取り消しの指定 %1 は使えません。").arg(command));
}

void CanvasUndoHistory::keepCreated(CanvasEntity* e) {
    if (!m_openStep)
        return;
    m_openStep->created.push_back(e);
    e->m_createdInStep = m_openStep->serial;
}

void CanvasUndoHistory::keep(CanvasEntity* e, uint8_t parts) {
    // The probe may throw, so it runs before anything is recorded, and also when no group is open.
    probeChange();
    // Entities created in this group are simply deleted by its undo.
    if (!m_openStep || e->m_createdInStep == m_openStep->serial)
        return;
    Step& step = *m_openStep;
    // An order change keeps just the key and returns, so other parts passed in the same call are
    // not kept; Order needs a call of its own.
    if (parts & CanvasEntityParts::Order) {
        // Only the first, pre-group key is kept.
        if (e->m_orderSavedInStep != step.serial) {
            e->m_orderSavedInStep = step.serial;
            step.savedOrder.emplace_back(e, e->d.order);
        }
        return;
    }
    // The first change in this group makes the entity's one Saved entry. m_savedAt stays valid
    // because entries are only appended while the step is open.
    if (e->m_savedInStep != step.serial) {
        e->m_savedInStep = step.serial;
        e->m_savedAt = step.saved.size();
        Step::Saved kept;
        kept.entity = e;
        kept.deleted = e->d.deleted;
        step.saved.push_back(std::move(kept));
    }
    // A part is kept the first time the group changes it, before the change.
    Step::Saved& kept = step.saved[e->m_savedAt];
    // When Plain is already held and the change writes Plain and Points, only Points is copied
    // now; copying Plain again would keep a value the group itself wrote.
    const uint8_t missing = parts & CanvasEntityParts::Copied & ~kept.parts;
    if (!missing)
        return;
    if (missing & CanvasEntityParts::Plain) {
        kept.plainAt = step.savedPlain.size();
        step.savedPlain.push_back(e->d);
    }
    // The points go to the end of the list shared by the whole step: with 10 already there and 4
    // in this entity, pointsAt is 10 and pointCount 4.
    if (missing & CanvasEntityParts::Points) {
        kept.pointsAt = step.savedPoints.size();
        kept.pointCount = static_cast<uint32_t>(e->d.points.size());
        step.savedPoints.insert(step.savedPoints.end(), e->d.points.begin(), e->d.points.end());
    }
    if (missing & CanvasEntityParts::ExtData) {
        kept.xdataAt = step.savedXData.size();
        kept.xdataCount = static_cast<uint32_t>(e->d.xdata.size());
        step.savedXData.insert(step.savedXData.end(), e->d.xdata.begin(), e->d.xdata.end());
    }
    kept.parts |= missing;
}

void CanvasUndoHistory::takeBack(Step& step) {
    // Created entities are marked deleted, not freed, and those the group itself deleted again are
    // skipped. The indexes are told before and after the flag changes.
    for (CanvasEntity* e : step.created)
        if (!e->d.deleted) {
            m_doc.m_indexes.beforeChange(e, CanvasEntityParts::Deleted);
            e->d.deleted = true;
            m_doc.afterChange(e, CanvasEntityParts::Deleted);
        }
    for (const Step::Saved& saved : step.saved)
        restore(step, saved);
    // The keys are written back without a notice for each entity; the dirty flag below stands for
    // all of them.
    for (auto& [e, order] : step.savedOrder)
        e->d.order = order;
    if (!step.savedOrder.empty())
        m_doc.m_orderDirty = true;
    ++m_doc.m_revision;
}

void CanvasUndoHistory::restore(const Step& step, const Step::Saved& saved) {
    CanvasEntity* e = saved.entity;
    // The parts the group never changed are still as they were; the
    // drawing-order key comes back with the step's saved keys.
    const uint8_t parts = saved.parts | (saved.deleted != e->d.deleted ? CanvasEntityParts::Deleted : 0);
    // The indexes must hear of the change while the entity still has its present state. Deleted is
    // among the parts only when the flag really flips.
    m_doc.m_indexes.beforeChange(e, parts);
    // Assigning through the CanvasEntityPlain base leaves the points and extended data alone; they
    // are put back below only when the step holds them.
    if (saved.parts & CanvasEntityParts::Plain)
        static_cast<CanvasEntityPlain&>(e->d) = step.savedPlain[saved.plainAt];
    if (saved.parts & CanvasEntityParts::Points)
        e->d.points.assign(step.savedPoints.begin() + std::ptrdiff_t(saved.pointsAt),
                           step.savedPoints.begin() + std::ptrdiff_t(saved.pointsAt + saved.pointCount));
    if (saved.parts & CanvasEntityParts::ExtData)
        e->d.xdata.assign(step.savedXData.begin() + std::ptrdiff_t(saved.xdataAt),
                          step.savedXData.begin() + std::ptrdiff_t(saved.xdataAt + saved.xdataCount));
    e->d.deleted = saved.deleted;
    m_doc.afterChange(e, parts);
}

std::unordered_set<const CanvasEntity*> CanvasUndoHistory::keptBySteps() const {
    std::unordered_set<const CanvasEntity*> kept;
    for (const Step& step : m_steps) {
        for (const auto& saved : step.saved)
            kept.insert(saved.entity);
        for (const auto& saved : step.savedOrder)
            kept.insert(saved.first);
        for (const CanvasEntity* e : step.created)
            kept.insert(e);
    }
    return kept;
}

void CanvasUndoHistory::clear() {
    // With the depth at 0, an END still to come from a group open at this moment does nothing.
    m_groupDepth = 0;
    m_openStep.reset();
    m_steps.clear();
}
