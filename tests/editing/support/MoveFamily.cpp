/*
 * Builds a three-person family on a drawing canvas and converts its geometry between canvas
 * coordinates and those of vertical writing. Points go in through Turn and come back through
 * Unturn, its exact inverse, so a test states one set of numbers for both directions. The persons
 * are drawn first because the couple and child relations take their ids.
 */
#include "editing/support/MoveFamily.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "platform/canvas/CanvasEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

QPointF Turn(const QPointF& p, bool vertical) {
    return vertical ? p : QPointF(-p.y(), p.x());
}

QPointF Unturn(const QPointF& p, bool vertical) {
    return vertical ? p : QPointF(p.y(), -p.x());
}

// v is read from f, so f must stay declared first.
MoveFamily::MoveFamily(int16_t direction, int16_t coupleCode) : f(direction), v(f.vertical()) {
    f.state().Document.addSelectionSet(QStringLiteral("Selection"));
    father = draw("太郎", Sex::Male, {0, 0});
    mother = draw("花子", Sex::Female, {-40, 0});
    son = draw("一郎", Sex::Male, {-20, -100});
    coupleRelation = f.Couple(father, mother, coupleCode);
    couple = f.CoupleLine(coupleRelation);
    childRelation = f.Child(son, father, mother);
    child = f.ChildLine(childRelation);
    DgSortLayerOrder(f.state().Document);
}

int32_t MoveFamily::draw(const char* name, uint8_t sex, const QPointF& at) {
    const QPointF p = Turn(at, v);
    return f.Draw(QString::fromUtf8(name), sex, p.x(), p.y()).id;
}

std::vector<QPointF> MoveFamily::unturned(const CanvasEntity& line) const {
    std::vector<QPointF> out;
    for (const QPointF& p : Vertices(line))
        out.push_back(Unturn(p, v));
    return out;
}

CanvasBox MoveFamily::unturnedBox(int32_t personId) const {
    const CanvasBox b = f.Edges(personId);
    // The quarter turn swaps which corner is smaller: a box from (0, 0) to (10, 20) gives (0, 0)
    // and (20, -10), hence the min and max below.
    const QPointF a = Unturn({b.minX, b.minY}, v);
    const QPointF c = Unturn({b.maxX, b.maxY}, v);
    return {std::min(a.x(), c.x()), std::min(a.y(), c.y()), std::max(a.x(), c.x()), std::max(a.y(), c.y())};
}

QPointF MoveFamily::unturnedCorner(int32_t personId) const {
    return Unturn(f.Frame(personId)->insertionPoint(), v);
}

void MoveFamily::reshape(CanvasEntity& line, const std::vector<QPointF>& vertical) {
    std::vector<PointData> pts;
    for (const QPointF& p : vertical) {
        const QPointF t = Turn(p, v);
        pts.push_back({t.x(), t.y()});
    }
    // A failed ASSERT leaves reshape alone; the calling test runs on.
    ASSERT_TRUE(DgModifyRelLine(&line, pts, int16_t(pts.size())));
}
