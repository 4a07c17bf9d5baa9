// Moving person boxes out from under boxes that grew, found through a grid
// of the person boxes so that each box is compared with its neighbours only.
#include "drawing/modDgCoveredBoxes.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/DgPersonBoxField.h"
#include "drawing/modDgRelLine.h"
#include "drawing/modDgRelLineJoint.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Boxes closer than this count as touching.
constexpr double TouchReach = 1e-3;

CanvasBox frameExtent(const CanvasEntity& frame) {
    const QPointF p = frame.insertionPoint();
    const double x2 = p.x() + frame.width(), y2 = p.y() + frame.height();
    return {std::min(p.x(), x2), std::min(p.y(), y2), std::max(p.x(), x2), std::max(p.y(), y2)};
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
    const bool beside =
        box.minX >= moverWas.maxX - Slack || (box.minX >= moverWas.minX && box.maxY > moverWas.minY + Slack);
    return beside ? QPointF(right, 0) : QPointF(0, -down);
}

// A person box's frame: a rectangle on the boxes' layer with a person id.
// Its id, or 0 for any other entity.
int32_t framePersonId(const CanvasEntity& e) {
    if (e.kind() != CanvasEntityKind::Rect || e.layer() != DgLayer::AttrRect)
        return 0;
    const int32_t id = GetEntityExtData(e, DgXData::PersonID, 0).toInt();
    return id >= 1 ? id : 0;
}

} // namespace

QHash<int32_t, CanvasBox> PersonBoxExtents(const DiagramState& state) {
    QHash<int32_t, CanvasBox> boxes;
    boxes.reserve(std::max(0, int(state.gclsPerson.PersonNum()))); // a box a person, as a rule
    for (const CanvasEntity* e : state.Document.entities())
        if (const int32_t id = framePersonId(*e))
            boxes.insert(id, frameExtent(*e));
    return boxes;
}

CanvasEntity* DgPersonFrame(const DiagramState& state, int32_t personId) {
    return state.Document.indexes().findLastByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect, DgXData::PersonID,
                                                      personId);
}

void DgMovePersonBox(DiagramState& state, int32_t personId, const QPointF& by) {
    for (CanvasEntity* e : state.Document.indexes().entitiesWithExtData(DgXData::PersonID, personId))
        if (e->kind() == CanvasEntityKind::Rect || e->kind() == CanvasEntityKind::Text) {
            e->move(QPointF(0, 0), by);
            e->update();
        }
}

bool DgMoveCoveredBoxes(DiagramState& state, const QHash<int32_t, CanvasBox>& before) {
    const bool vertical = state.IsVertical();
    const double unit = state.GridUnit > 0 ? state.GridUnit : 1.0;
    DgPersonBoxField field;
    field.reserve(size_t(std::max(0, int(state.gclsPerson.PersonNum()))));
    for (CanvasEntity* e : state.Document.entities())
        if (const int32_t id = framePersonId(*e))
            field.add(id, e, frameExtent(*e));
    field.seal();
    // Where each box stood before it grew or moved: what it covers now was
    // beside or below that. The boxes that grew or moved start the queue,
    // in person id order.
    std::vector<std::optional<CanvasBox>> was(field.size());
    std::vector<int> queue;
    for (int box = 0; box < int(field.size()); ++box) {
        const auto old = before.constFind(field.personId(box));
        if (old != before.constEnd())
            was[box] = old.value();
        if (!was[box] || !(*was[box] == field.extent(box)))
            queue.push_back(box);
    }
    // Each move goes away from the mover, so the boxes only ever move one
    // way along each axis; the bound guards against a drawing that is
    // packed too tightly ever to come apart.
    const size_t maxMoves = 8 * field.size() + 8;
    size_t moves = 0;
    std::vector<int> covered;
    std::vector<bool> pushed(field.size(), false);
    for (size_t q = 0; q < queue.size() && moves < maxMoves; ++q) {
        const int mover = queue[q];
        const CanvasBox moverNow = field.extent(mover);
        const CanvasBox moverWas = was[mover].value_or(moverNow);
        // A box the mover only touches moves too: no two boxes may share an edge.
        const CanvasBox reach{moverNow.minX - TouchReach, moverNow.minY - TouchReach, moverNow.maxX + TouchReach,
                              moverNow.maxY + TouchReach};
        field.overlapping(reach, mover, covered); // in id order: the moves go in id order
        for (const int other : covered) {
            // In horizontal writing a box that stood wholly above the mover
            // came down onto it by growing or being pushed: the mover, its
            // lower neighbour, gives way as if that box were the mover.
            // Pushed aside instead, the upper box would leave the line to it
            // running past the mover's text from above.
            const bool fromAbove = !vertical && was[other] && was[other]->minY >= moverWas.maxY - TouchReach;
            const int moving = fromAbove ? mover : other;
            const CanvasBox box = field.extent(moving);
            const QPointF by = fromAbove ? clearingMove(field.extent(other), *was[other], box, vertical, unit)
                                         : clearingMove(moverNow, moverWas, box, vertical, unit);
            DgMovePersonBox(state, field.personId(moving), by);
            CanvasEntity* frame = field.frame(moving);
            // Where it stood before the step stays its earlier place: a box
            // that grew over its lower neighbour and was then pushed aside
            // still has that neighbour below it, not beside it.
            if (!was[moving])
                was[moving] = box;
            field.moveTo(moving, frameExtent(*frame));
            pushed[size_t(moving)] = true;
            queue.push_back(moving);
            ++moves;
            // The mover, moved, looks anew from its new place when its turn
            // comes again.
            if (moving == mover)
                break;
        }
    }
    // The lines of every box that grew or moved, joined as the boxes now lie.
    // A box that grew had its lines fitted when it was renewed; a pushed box
    // has them fitted here, once, where the pushes left it.
    std::vector<bool> listed(field.size(), false);
    std::vector<CanvasEntity*> frames;
    for (const int box : queue)
        if (!listed[size_t(box)]) {
            listed[size_t(box)] = true;
            frames.push_back(field.frame(box));
            if (pushed[size_t(box)])
                DgFitRelLineToPerson(state, *field.frame(box));
        }
    // The boxes near a line are found in the field, filed afresh where the
    // pushes left them.
    if (moves > 0)
        field.seal();
    DgRejoinLinesOfBoxes(state, frames, field, false);
    return !queue.empty();
}
