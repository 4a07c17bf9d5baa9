#pragma once
// Keeps an undo group of a canvas document balanced: the constructor opens
// it ("BEGIN") and the destructor closes it ("END") on every way out of the
// scope, an exception included, so one edit is always one undo step.
#include "platform/canvas/CanvasDocument.h"

class CanvasUndoGroup {
public:
    explicit CanvasUndoGroup(CanvasDocument& doc) : m_doc(doc) { m_doc.undoHistory().beginUndoGroup(); }
    ~CanvasUndoGroup() { m_doc.undoHistory().endUndoGroup(); }
    CanvasUndoGroup(const CanvasUndoGroup&) = delete;
    CanvasUndoGroup& operator=(const CanvasUndoGroup&) = delete;

private:
    CanvasDocument& m_doc;
};
