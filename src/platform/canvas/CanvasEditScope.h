#pragma once
// One edit of a canvas document that either lands whole or not at all. The
// constructor opens an undo group; commit() closes it as one undo step. Left
// without commit() (an exception, an early return of a failed edit, or an
// explicit rollback()) the outermost scope puts the drawing back as it was
// and the undo history stays as it was; a nested scope only closes its group
// and leaves the decision to the outermost one.
#include "platform/canvas/CanvasDocument.h"

class CanvasEditScope {
public:
    explicit CanvasEditScope(CanvasDocument& doc) : m_doc(&doc) { m_doc->undoHistory().beginUndoGroup(); }
    ~CanvasEditScope() { rollback(); }
    CanvasEditScope(const CanvasEditScope&) = delete;
    CanvasEditScope& operator=(const CanvasEditScope&) = delete;

    void commit() {
        if (m_doc)
            m_doc->undoHistory().endUndoGroup();
        m_doc = nullptr;
    }
    // Lands the edit without an undo step, for a command after which undo
    // is not offered (a whole-drawing change that would otherwise keep a
    // copy of every entity it touched).
    void commitWithoutUndo() {
        if (m_doc)
            m_doc->undoHistory().endUndoGroupUnrecorded();
        m_doc = nullptr;
    }
    void rollback() {
        if (m_doc)
            m_doc->undoHistory().abandonUndoGroup();
        m_doc = nullptr;
    }

private:
    CanvasDocument* m_doc;
};
