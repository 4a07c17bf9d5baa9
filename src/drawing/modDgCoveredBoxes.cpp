// Moving person boxes out from under boxes that grew, found through the
// drawing's spatial index so that each box is compared with its neighbours only.
#include "drawing/modDgCoveredBoxes.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgRelLine.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

CanvasBox frameExtent(const CanvasEntity& frame) {
    const QPointF p = frame.insertionPoint();
    const double x2 = p.x() + frame.width(), y2 = p.y() + frame.height();
    return {std::min(p.x(), x2), std::min(p.y(), y2), std::max(p.x(), x2), std::max(p.y(), y2)};
}

// Two boxes overlap when they share more than an edge.
bool overlaps(const CanvasBox& a, const CanvasBox& b) {
    constexpr double Touch = 1e-6;
    return a.minX < b.maxX - Touch && b.minX < a.maxX - Touch && a.minY < b.maxY - Touch && b.minY < a.maxY - Touch;
}

// Whole grid units up to at least `distance`.
double byUnits(double distance, double unit) {
    return std::ceil(distance / unit - 1e-9) * unit;
}

// The move that takes `box` one grid unit clear of `mover`. In horizontal
// writing a box that stood beside the mover's earlier place (to its right,
// within its rows) moves right, along the lines; any other moves down, the
// way the generations follow each other. In vertical writing the shorter
// of the moves left and down.
QPointF clearingMove(const CanvasBox& mover, const CanvasBox& moverWas, const CanvasBox& box, bool vertical,
                     double unit) {
    constexpr double Slack = 1e-6;
    const double right = byUnits(mover.maxX + unit - box.minX, unit);
    const double left = byUnits(box.maxX - (mover.minX - unit), unit);
    const double down = byUnits(box.maxY - (mover.minY - unit), unit);
    if (vertical)
        return left <= down ? QPointF(-left, 0) : QPointF(0, -down);
    const bool beside = box.minX >= moverWas.maxX - Slack ||
                        (box.minX >= moverWas.minX && box.maxY > moverWas.minY + Slack);
    return beside ? QPointF(right, 0) : QPointF(0, -down);
}

// The persons whose boxes may meet `box`, from the drawing's spatial index,
// each once, in ascending id order.
std::vector<int32_t> personsNear(const CanvasDocument& document, const CanvasBox& box) {
    std::vector<int32_t> ids;
    for (CanvasEntity* e : document.entitiesInBox(DgLayer::AttrRect, box)) {
        if (e->kind() != CanvasEntityKind::Rect)
            continue;
        const int32_t id = GetEntityExtData(*e, DgXData::PersonID, 0).toInt();
        if (id >= 1)
            ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

} // namespace

QHash<int32_t, CanvasBox> PersonBoxExtents(const DiagramState& state) {
    QHash<int32_t, CanvasBox> boxes;
    for (CanvasEntity* e : state.Document.entities()) {
        if (e->kind() != CanvasEntityKind::Rect || e->layer() != DgLayer::AttrRect)
            continue;
        const int32_t id = GetEntityExtData(*e, DgXData::PersonID, 0).toInt();
        if (id >= 1)
            boxes.insert(id, frameExtent(*e));
    }
    return boxes;
}

void DgMoveCoveredBoxes(DiagramState& state, const QHash<int32_t, CanvasBox>& before) {
    const bool vertical = state.IsVertical();
    const double unit = state.GridUnit > 0 ? state.GridUnit : 1.0;
    QHash<int32_t, CanvasEntity*> frames;
    QHash<int32_t, CanvasBox> now;
    for (CanvasEntity* e : state.Document.entities()) {
        if (e->kind() != CanvasEntityKind::Rect || e->layer() != DgLayer::AttrRect)
            continue;
        const int32_t id = GetEntityExtData(*e, DgXData::PersonID, 0).toInt();
        if (id < 1)
            continue;
        frames.insert(id, e);
        now.insert(id, frameExtent(*e));
    }
    // Where each box stood before it grew or moved: what it covers now was beside or below that.
    QHash<int32_t, CanvasBox> was = before;
    std::vector<int32_t> queue;
    for (auto it = now.constBegin(); it != now.constEnd(); ++it) {
        const auto old = before.constFind(it.key());
        if (old == before.constEnd() || !(old.value() == it.value()))
            queue.push_back(it.key());
    }
    std::sort(queue.begin(), queue.end());
    // Each move goes away from the mover, so the boxes only ever move one
    // way along each axis; the bound guards against a drawing that is
    // packed too tightly ever to come apart.
    const size_t maxMoves = 8 * size_t(now.size()) + 8;
    size_t moves = 0;
    for (size_t q = 0; q < queue.size() && moves < maxMoves; ++q) {
        const int32_t id = queue[q];
        const CanvasBox mover = now.value(id);
        const CanvasBox moverWas = was.value(id, mover);
        std::vector<int32_t> covered;
        for (const int32_t other : personsNear(state.Document, mover))
            if (other != id && overlaps(mover, now.value(other)))
                covered.push_back(other); // in id order: the moves go in id order
        for (const int32_t other : covered) {
            const CanvasBox box = now.value(other);
            const QPointF by = clearingMove(mover, moverWas, box, vertical, unit);
            CanvasEntity* frame = frames.value(other);
            for (CanvasEntity* e : state.Document.entitiesWithExtData(DgXData::PersonID, other))
                if (e->kind() == CanvasEntityKind::Rect || e->kind() == CanvasEntityKind::Text) {
                    e->move(QPointF(0, 0), by);
                    e->update();
                }
            DgFitRelLineToPerson(state, *frame);
            const CanvasBox moved = frameExtent(*frame);
            was.insert(other, box);
            now.insert(other, moved);
            queue.push_back(other);
            ++moves;
        }
    }
}
