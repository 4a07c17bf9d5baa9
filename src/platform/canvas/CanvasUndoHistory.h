#pragma once
// The undo history of a canvas document: undo groups and the steps they
// record. It hears of each change of an entity before the change (which
// entity, which parts) and keeps what the change is about to write; an undo
// writes it back through the document's notice, so the indexes follow.
#include "platform/canvas/CanvasEntity.h"
#include <deque>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class CanvasDocument;

class CanvasUndoHistory {
public:
    explicit CanvasUndoHistory(CanvasDocument& doc) : m_doc(doc) {}
    ~CanvasUndoHistory();
    CanvasUndoHistory(const CanvasUndoHistory&) = delete;
    CanvasUndoHistory& operator=(const CanvasUndoHistory&) = delete;

    // Opens a group; groups nest and only the outermost one counts.
    void beginUndoGroup();
    // Closes a group; the outermost END records one undo step. An END with no
    // open group does nothing.
    void endUndoGroup();
    // Closes a group without recording it: the outermost one puts every
    // entity back as it was at its BEGIN (like undoLast), leaves the kept
    // steps as they were and gives back the handles the group gave out, so
    // that a failed edit leaves the drawing and its file as they were; an
    // inner one only closes, so that the outermost group decides. An
    // abandon with no open group does nothing.
    void abandonUndoGroup();
    // Closes a group keeping its changes but recording no step, for an edit
    // that can't be undone: the memory of the entities' former state is
    // freed. An inner group only closes, like endUndoGroup.
    void endUndoGroupUnrecorded();
    // Takes back the last recorded step: every entity as it was at that step's
    // BEGIN (geometry, properties, extended data, drawing order, deleted flag)
    // and the entities added since deleted. False when there is no step or a
    // group is still open.
    bool undoLast();
    // The design's single call: "BEGIN" opens, "END" closes, "" undoes;
    // anything else is RuntimeError 5.
    void undo(const QString& command);
    int undoGroupDepth() const { return m_groupDepth; }
    int undoStepCount() const { return static_cast<int>(m_steps.size()); }

    // For tests that make an edit fail part-way: called before every change
    // of an entity (added, changed, deleted, restacked), never by an undo;
    // what it throws reaches the caller of that change. Empty: nothing is
    // called.
    void setChangeProbe(std::function<void()> probe) { m_changeProbe = std::move(probe); }

private:
    friend class CanvasDocument;
    struct Step {
        // Unique across every document, so that an entity's marks from a
        // group (CanvasEntity::m_savedInStep …) never name another one.
        uint64_t serial = 0;
        // The document's next handle at the BEGIN, which an abandon restores.
        int64_t nextHandle = 0;
        // An entity's state from before the group: its deleted flag always,
        // its other parts only when the group changed them, so that an edit
        // of many boxes keeps no copy of what it left alone and a delete
        // keeps no copy at all.
        struct Saved {
            CanvasEntity* entity = nullptr;
            uint8_t parts = 0; // CanvasEntityParts held
            bool deleted = false;
            // Where the held parts are, in the step's lists below.
            size_t plainAt = 0, pointsAt = 0, xdataAt = 0;
            uint32_t pointCount = 0, xdataCount = 0;
        };
        std::deque<Saved> saved;
        // The held parts of all saved states, one list per part: an edit of
        // every box keeps tens of thousands, which a copy of the whole
        // entity data each (with its own point and item lists) would make
        // the allocator's work. Kept by measurement: with the parts held in
        // each saved state, undoing a move of 500 boxes of the 9000-person
        // family took 0.073 ms against 0.025 ms, and renewing every box then
        // undoing 96 ms against 87 ms. The lists are chunked, so that a step
        // that keeps every entity of a large drawing grows them without
        // moving what they hold or asking the system for twice the memory on
        // the way: converting the 9000-person family to a statutory list took
        // 2100 fresh pages per run for its undo record against 4750 with
        // contiguous lists, 4100 against 5600 in all, and 214 ms against
        // 235 ms (quiet machine); the price is paid by small steps, undoing a
        // move of 500 boxes took 0.027 ms against 0.015 ms.
        std::deque<CanvasEntityPlain> savedPlain;
        std::deque<QPointF> savedPoints;
        std::deque<CanvasXDataItem> savedXData;
        // Drawing-order keys from before the group, for entities whose order
        // changed (restacking touches every entity, so only the key is kept).
        std::vector<std::pair<CanvasEntity*, int64_t>> savedOrder;
        std::vector<CanvasEntity*> created;
    };
    // Writes back the parts a saved state holds.
    void restore(const Step& step, const Step::Saved& saved);
    void probeChange() const {
        if (m_changeProbe)
            m_changeProbe();
    }
    // The notice before a change: keeps the entity's state from before the
    // open group, with the parts (CanvasEntityParts) the change writes.
    void keep(CanvasEntity* e, uint8_t parts);
    // A new entity, which an undo of the open group deletes.
    void keepCreated(CanvasEntity* e);
    // Puts every entity of a step back as it was at the step's BEGIN.
    void takeBack(Step& step);
    // The entities that freeing must keep: those a kept undo step names.
    std::unordered_set<const CanvasEntity*> keptBySteps() const;
    // Forgets every group and step (the document was cleared or loaded).
    void clear();

    CanvasDocument& m_doc;
    int m_groupDepth = 0;
    std::unique_ptr<Step> m_openStep;
    std::vector<Step> m_steps;
    std::function<void()> m_changeProbe;
};
