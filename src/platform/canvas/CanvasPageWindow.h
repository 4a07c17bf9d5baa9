#pragma once
// The part of a drawing one printed page shows (drawing millimetres, y
// upwards): what every output of a page keeps of an entity that reaches
// past it. The printer and the preview clip their device to it; outputs
// that cannot clip (the Word pages) cut what they write by these rules, so
// that they keep what the print shows.
#include "platform/canvas/CanvasTypes.h"

#include <QPointF>
#include <QtGlobal>
#include <vector>

class CanvasEntity;

// The characters of a text a window shows: the index range of the text and
// the distance along its run where the range starts and ends (drawing
// millimetres); from == to when none.
struct CanvasTextPart {
    qsizetype from = 0, to = 0;
    double start = 0, end = 0;
};

class CanvasPageWindow {
public:
    explicit CanvasPageWindow(const CanvasBox& box) : m_box(box) {}
    const CanvasBox& box() const { return m_box; }

    // Edges included.
    bool contains(const QPointF& p) const;
    bool contains(const CanvasBox& box) const;
    // Whether every point lies in the window (a path kept whole).
    bool containsAll(const QPointF* points, size_t count) const;
    // The characters the window shows of a text, whole or in part, as the
    // print shows a character its window cuts: a character whose cell only
    // touches an edge is not shown.
    CanvasTextPart shownText(const CanvasEntity& text) const;
    // The polygon cut to the window (a convex polygon stays one polygon).
    void cutPolygon(std::vector<QPointF>& polygon) const;

private:
    CanvasBox m_box;
};
