#pragma once
// A small drawn family for the tests of box moves and relation-line grip
// drags, written once in vertical writing's coordinates and turned a quarter
// turn, (x, y) -> (-y, x), for horizontal writing: 太郎 (0, 0) and 花子
// (-40, 0) with their couple line (from x -4 to -44 at y -16), their son 一郎
// (-20, -100) whose line hangs from the couple line; and the checks every
// move must pass (drawing/support/RelLineChecks.h).
#include "drawing/support/FamilyCanvas.h"
#include "drawing/support/RelLineChecks.h"

#include <QPointF>
#include <cstdint>
#include <vector>

QPointF Turn(const QPointF& p, bool vertical);
QPointF Unturn(const QPointF& p, bool vertical);

struct MoveFamily {
    FamilyCanvas f;
    bool v;
    int32_t father = 0, mother = 0, son = 0;
    int32_t coupleRelation = 0, childRelation = 0;
    CanvasEntity* couple = nullptr;
    CanvasEntity* child = nullptr;

    // coupleCode 1 (夫婦) draws a double couple line, 3 (内縁) a single one.
    MoveFamily(int16_t direction, int16_t coupleCode = 3);
    DiagramState& state() { return f.state(); }
    // Draws a person with the box corner at the vertical-writing point.
    int32_t draw(const char* name, uint8_t sex, const QPointF& at);
    // A line's vertices, and a box's frame extents, in vertical writing's
    // coordinates.
    std::vector<QPointF> unturned(const CanvasEntity& line) const;
    CanvasBox unturnedBox(int32_t personId) const;
    QPointF unturnedCorner(int32_t personId) const;
    // Rewrites a line (and a double line's background) from vertical
    // writing's coordinates.
    void reshape(CanvasEntity& line, const std::vector<QPointF>& vertical);
};
