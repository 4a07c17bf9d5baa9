// Moving person boxes out from under boxes that grew, found through a grid
// of the person boxes so that each box is compared with its neighbours only.
#include "drawing/modDgCoveredBoxes.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/DgPersonBoxField.h"
#include "drawing/modDgLineRoute.h"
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

// A couple line a box lies over without joining it, with the boxes that
// go with the line when it moves clear: the couple's and their children's,
// whose lines hang from it.
struct CoupleUnder {
    CanvasEntity* line = nullptr;
    CanvasBox extent;
    std::vector<int> boxes;           // in the field
    std::vector<CanvasEntity*> lines; // the children's lines
};

CanvasBox lineExtent(const std::vector<QPointF>& v) {
    CanvasBox e{v.front().x(), v.front().y(), v.front().x(), v.front().y()};
    for (const QPointF& p : v)
        e = {std::min(e.minX, p.x()), std::min(e.minY, p.y()), std::max(e.maxX, p.x()), std::max(e.maxY, p.y())};
    return e;
}

// The field's box of the frame a joint item of the line names; -1 for none.
int jointBox(const CanvasDocument& document, const DgPersonBoxField& field, const CanvasEntity& line,
             const QString& item) {
    const CanvasEntity* frame = DgJointFrame(document, line, item);
    return frame ? field.boxOf(framePersonId(*frame)) : -1;
}

void addOnce(std::vector<int>& boxes, int box) {
    if (box >= 0 && std::find(boxes.begin(), boxes.end(), box) == boxes.end())
        boxes.push_back(box);
}

// Couple lines run from their boxes out to the bar between them no further
// than this many grid units: a box lying over one lies that close to one
// of the couple's boxes.
constexpr double CoupleLineReach = 3;

// A couple line with the field's boxes of the couple (-1 for none).
struct CoupleLine {
    CanvasEntity* line;
    int first, last;
};

// The couple lines joined to each box of the field, looked up once a box.
class CoupleLinesOfBoxes {
public:
    CoupleLinesOfBoxes(CanvasDocument& document, const DgPersonBoxField& field)
        : m_document(document), m_field(field), m_lines(field.size()) {}
    const std::vector<CoupleLine>& of(int box) {
        std::optional<std::vector<CoupleLine>>& lines = m_lines[size_t(box)];
        if (!lines) {
            lines.emplace();
            const QString handle = m_field.frame(box)->handle();
            for (const QString& item : {DgXData::HJoint1, DgXData::HJoint2})
                for (CanvasEntity* line : m_document.indexes().entitiesWithExtData(item, handle))
                    if (line->kind() == CanvasEntityKind::Polyline &&
                        GetEntityExtData(*line, DgXData::RelationType, 0).toInt() == DgRelationType::Couple &&
                        std::none_of(lines->begin(), lines->end(), [&](const CoupleLine& c) { return c.line == line; }))
                        lines->push_back({line, jointBox(m_document, m_field, *line, DgXData::HJoint1),
                                          jointBox(m_document, m_field, *line, DgXData::HJoint2)});
        }
        return *lines;
    }

private:
    CanvasDocument& m_document;
    const DgPersonBoxField& m_field;
    std::vector<std::optional<std::vector<CoupleLine>>> m_lines;
};

// The couple lines some piece of which runs inside the box (its edges not
// counted) and that join neither it nor a child of theirs lying there: a
// child lying over its parents' line would go along with it and never come
// clear, and a line joined to no box of the drawing stays where the user
// left it. Sought among the lines of the boxes near it, through the index
// of joint handles: a search of the lines' layer by place would meet every
// long line of a large family crossing the box's neighbourhood.
std::vector<CoupleUnder> couplesUnder(CanvasDocument& document, const DgPersonBoxField& field,
                                      CoupleLinesOfBoxes& couples, int box, double unit) {
    std::vector<CoupleUnder> found;
    const CanvasBox over = field.extent(box);
    const double r = CoupleLineReach * unit;
    std::vector<int> near;
    field.overlapping({over.minX - r, over.minY - r, over.maxX + r, over.maxY + r}, box, near);
    std::vector<const CanvasEntity*> seen;
    for (const int neighbour : near)
        for (const CoupleLine& couple : couples.of(neighbour)) {
            CanvasEntity* line = couple.line;
            if (couple.first == box || couple.last == box || std::find(seen.begin(), seen.end(), line) != seen.end())
                continue;
            seen.push_back(line);
            const std::vector<QPointF>& v = line->vertices();
            bool under = false;
            for (size_t i = 0; !under && i + 1 < v.size(); ++i)
                under = DgPieceRunsInside(v[i], v[i + 1], over);
            if (!under)
                continue;
            CoupleUnder c;
            c.line = line;
            c.extent = lineExtent(v);
            addOnce(c.boxes, couple.first);
            addOnce(c.boxes, couple.last);
            for (CanvasEntity* child : document.indexes().entitiesWithExtData(DgXData::HJointLine, line->handle()))
                if (child->kind() == CanvasEntityKind::Polyline) {
                    c.lines.push_back(child);
                    addOnce(c.boxes, jointBox(document, field, *child, DgXData::HJoint1));
                }
            if (std::find(c.boxes.begin(), c.boxes.end(), box) == c.boxes.end())
                found.push_back(std::move(c));
        }
    return found;
}

// Moves a relation line, with the background of a double line.
void moveRelLine(CanvasDocument& document, CanvasEntity& line, const QPointF& by) {
    line.move(QPointF(0, 0), by);
    line.update();
    if (CanvasEntity* back = document.findByHandle(GetEntityExtData(line, DgXData::hLineBack, QString()).toString())) {
        back->move(QPointF(0, 0), by);
        back->update();
    }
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
    const auto push = [&](int box, const QPointF& by) {
        const CanvasBox extent = field.extent(box);
        DgMovePersonBox(state, field.personId(box), by);
        // Where it stood before the step stays its earlier place: a box
        // that grew over its lower neighbour and was then pushed aside
        // still has that neighbour below it, not beside it.
        if (!was[box])
            was[box] = extent;
        field.moveTo(box, frameExtent(*field.frame(box)));
        pushed[size_t(box)] = true;
        queue.push_back(box);
        ++moves;
    };
    // The boxes come apart first; then a couple line that a box which grew
    // or moved lies over, and the lines of the couple's children hanging
    // from it, would print hidden under that box's fill: the couple's boxes,
    // their children's and those lines all move clear of it by the one move
    // a covered box would make, so that every line keeps its shape, and what
    // they then cover moves in turn. Looked for only once the boxes are
    // apart, so that the couple moves from where its boxes came to rest.
    size_t q = 0, looked = 0;
    CoupleLinesOfBoxes couples(state.Document, field);
    for (;;) {
        for (; q < queue.size() && moves < maxMoves; ++q) {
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
                push(moving, by);
                // The mover, moved, looks anew from its new place when its turn
                // comes again.
                if (moving == mover)
                    break;
            }
        }
        bool coupleMoved = false;
        for (; looked < queue.size() && moves < maxMoves; ++looked) {
            const int over = queue[looked];
            const CanvasBox overNow = field.extent(over);
            const CanvasBox overWas = was[over].value_or(overNow);
            for (const CoupleUnder& c : couplesUnder(state.Document, field, couples, over, unit)) {
                const QPointF by = clearingMove(overNow, overWas, c.extent, vertical, unit);
                moveRelLine(state.Document, *c.line, by);
                for (CanvasEntity* line : c.lines)
                    moveRelLine(state.Document, *line, by);
                for (const int box : c.boxes)
                    push(box, by);
                coupleMoved = true;
            }
        }
        if (!coupleMoved || moves >= maxMoves)
            break;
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
