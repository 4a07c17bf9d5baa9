// Free-figure drags and free-polyline vertex edits.
#include "editing/modDgEditFree.h"

#include "common/modQuorvane_canvas.h"
#include "common/modQuorvane_geometry.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgFigurePoints.h"
#include "drawing/modDgGeometry.h"
#include "drawing/modDgLoadSetting.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasEditScope.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <cmath>

namespace {

using namespace CanvasModeCode;

// The most vertices a click may bring a line to, and the fewest it may
// leave.
constexpr int16_t MaxVertices = 100;
// Tested before the removal: a line of three vertices may drop to two, and a line of two keeps
// both.
constexpr int16_t MinVerticesToRemove = 3;
// Click tolerances in pixels: onto a segment, onto a vertex.
constexpr double InsertPixels = 4.0;
// Six pixels, wider than for a segment; at 0.5 drawing units per pixel that is a reach of 3 units.
constexpr double RemovePixels = 4.0 * 1.5;

// Only the first selected entity is edited. Partners such as an arrow head are reached through
// their handles, not through the selection.
CanvasEntity* firstSelected(CanvasDocument& doc) {
    CanvasSelectionSet* selection = doc.selectionSet(SelectionSetName);
    if (!selection || selection->count() == 0)
        return nullptr;
    return selection->item(0);
}

// The partner an item of the figure names; nullptr for an empty or stale
// handle.
CanvasEntity* partnerOf(const CanvasDocument& doc, const CanvasEntity& figure, const QString& item) {
    const QString handle = GetEntityExtData(figure, item, QString()).toString();
    return handle.isEmpty() ? nullptr : doc.findByHandle(handle);
}

// A joint point as the last pick or edit left it. The mouse-up of a whole
// move zeroes the count for the overlay while the points stay valid, so a
// following grip drag reads them by the array alone.
PointData& pointAt(std::vector<PointData>& points, int index) {
    // The error ends the edit and reaches the error box in DgEditFreeGeometry.
    if (index < 0 || static_cast<size_t>(index) >= points.size())
        throw RuntimeError::subscriptOutOfRange();
    return points[static_cast<size_t>(index)];
}

PointData pointOf(const QPointF& p) {
    return {p.x(), p.y()};
}

// The head of the shaft re-made at its tip (vertex 0), its wings back along
// the first segment; nothing when the shaft names no head.
void remakeArrowHead(const CanvasDocument& doc, const CanvasEntity& shaft) {
    CanvasEntity* head = partnerOf(doc, shaft, DgXData::HArrow);
    if (!head)
        return;
    PointData wings[3];
    // Tip, direction and line weight determine the three points, so this has to run after the
    // shaft's vertices have been changed.
    CalcArrowPoints(pointOf(shaft.vertex(0)), pointOf(shaft.vertex(1)), shaft.lineWeight(), wings);
    for (int i = 0; i < 3; ++i)
        head->setVertex(i, QPointF(wings[i].x, wings[i].y));
    head->update();
}

void rebuildJointPoints(CanvasEditState& e, const CanvasEntity& figure) {
    e.JointPointCount = GetFigureJointPoint(figure, e.JointPoints);
}

void rebuildGrips(CanvasEditState& e, const CanvasEntity& figure) {
    e.GripCount = GetFigureEditPoint(figure, e.Grips);
}

// The modes FreeGeometryEdit::change() handles. A mode added there must be added here too, or
// DgEditFreeGeometry returns before the edit starts.
bool isFreeGeometryMode(int16_t mode) {
    switch (mode) {
    case MoveLine:
    case MoveArrow:
    case MoveRect:
    case MoveCircle:
    case MoveText:
    case MoveMark:
    case LineGripDrag:
    case ArrowGripDrag:
    case RectGripDrag:
    case CircleGripDrag:
        return true;
    default:
        return false;
    }
}

// One drag of a free figure, used once. Whole moves work with the offset from the press point
// (m_dx, m_dy), grip drags with the pointer itself, already rounded when snap is on (m_x, m_y).
// change() alters the entities and afterwards() brings the edit state's point lists into line.
class FreeGeometryEdit {
public:
    FreeGeometryEdit(DiagramState& state, CanvasEntity& figure, double x, double y, bool blnSnap)
        : m_state(state), m_doc(state.Document), m_e(state.EditState), m_figure(figure), m_snap(blnSnap),
          m_x(round(x)), m_y(round(y)), m_dx(x - m_e.DownX), m_dy(y - m_e.DownY) {}

    // Applies the drag in one undo group; the point lists follow once it
    // has landed.
    void apply() {
        // If change() throws, the commit, CanUndo and the point lists are all skipped. The lists
        // are rebuilt last because they are read from the changed figure.
        CanvasEditScope scope(m_doc);
        change();
        scope.commit();
        m_state.CanUndo = 1;
        afterwards();
    }

private:
    double round(double v) const { return m_snap ? RoundByUnit(v, m_state.GridUnit, 0) : v; }

    // With snap, the displacement that lands the reference point on the grid.
    void snapShift(const QPointF& reference) {
        if (!m_snap)
            return;
        // With the reference at 23, an offset of 6 and a grid of 10, 29 rounds to 30 and the
        // offset becomes 7. The figure moves as a whole, so its other points need not land on the
        // grid.
        m_dx = round(reference.x() + m_dx) - reference.x();
        m_dy = round(reference.y() + m_dy) - reference.y();
    }

    void moveBy(CanvasEntity& entity) const {
        entity.move(QPointF(0, 0), QPointF(m_dx, m_dy));
        entity.update();
    }

    void change() {
        switch (m_e.Mode) {
        case MoveLine:
        case MoveArrow:
            // Vertex 0 is the reference. The shift must be settled before moveBy, because the
            // arrow head takes the same one and so stays on its shaft.
            snapShift(m_figure.vertex(0));
            moveBy(m_figure);
            if (m_e.Mode == MoveArrow)
                if (CanvasEntity* head = partnerOf(m_doc, m_figure, DgXData::HArrow))
                    moveBy(*head);
            break;
        case MoveRect:
            snapShift(m_figure.insertionPoint());
            moveBy(m_figure);
            break;
        case MoveCircle: {
            const QPointF c = m_figure.center();
            // Kept in a member because afterwards() stores it as the circle's joint point.
            m_newCentre = QPointF(round(c.x() + m_dx), round(c.y() + m_dy));
            m_figure.setCenter(m_newCentre);
            m_figure.update();
            break;
        }
        case MoveText: {
            const QPointF p = m_figure.insertionPoint();
            m_figure.setInsertionPoint(QPointF(round(p.x() + m_dx), round(p.y() + m_dy)));
            m_figure.update();
            break;
        }
        case MoveMark:
            // The midpoint of the picked stroke is what lands on the grid. The other stroke moves
            // by the same shift without being snapped itself, so the two keep their relative
            // position.
            snapShift((m_figure.startPoint() + m_figure.endPoint()) / 2);
            moveBy(m_figure);
            if (CanvasEntity* other = partnerOf(m_doc, m_figure, DgXData::HOtherLine))
                moveBy(*other);
            break;
        case LineGripDrag:
        case ArrowGripDrag:
            // The vertex goes to the pointer position, not by the drag offset, and the grip index
            // is used directly as the vertex index.
            m_figure.setVertex(m_e.GripIndex, QPointF(m_x, m_y));
            m_figure.update();
            // The head is computed from the first segment alone, so dragging vertex 2 or a later
            // one leaves it as it is.
            if (m_e.Mode == ArrowGripDrag && (m_e.GripIndex == 0 || m_e.GripIndex == 1))
                remakeArrowHead(m_doc, m_figure);
            break;
        case RectGripDrag:
            dragRectGrip();
            break;
        case CircleGripDrag: {
            const PointData& c = pointAt(m_e.JointPoints, 0);
            // The distance from the centre to the pointer: centre (0,0) and pointer (3,4) give a
            // radius of 5.
            m_figure.setRadius(std::sqrt((c.y - m_y) * (c.y - m_y) + (c.x - m_x) * (c.x - m_x)));
            m_figure.update();
            break;
        }
        default:
            break;
        }
    }

    // The grip moves the base corner J0, the opposite corner J2, or one
    // coordinate of each; the extents keep their signs.
    void dragRectGrip() {
        // Both corners are copies, so MoveRectGrip does not touch the stored joint points;
        // afterwards() rebuilds those from the figure. Width and height are differences from J0
        // and may be negative.
        PointData j0 = pointAt(m_e.JointPoints, 0);
        PointData j2 = pointAt(m_e.JointPoints, 2);
        MoveRectGrip(m_e.GripIndex, {m_x, m_y}, j0, j2);
        m_figure.setInsertionPoint(QPointF(j0.x, j0.y));
        m_figure.setWidth(j2.x - j0.x);
        m_figure.setHeight(j2.y - j0.y);
        m_figure.update();
    }

    void afterwards() {
        switch (m_e.Mode) {
        case MoveCircle:
            // As after a pick, a circle's only joint point is its centre, so the general rebuild
            // is not used.
            m_e.JointPoints = {pointOf(m_newCentre)};
            m_e.JointPointCount = 1;
            rebuildGrips(m_e, m_figure);
            m_e.TempCircleRadius = 0;
            break;
        // The centre has not moved, so the joint point stays valid and only the grips need to
        // follow the new radius.
        case CircleGripDrag:
            rebuildGrips(m_e, m_figure);
            m_e.TempCircleRadius = 0;
            break;
        case MoveText:
        case MoveMark:
            // Neither has grips: the outline of the next drag only.
            rebuildJointPoints(m_e, m_figure);
            break;
        default:
            rebuildJointPoints(m_e, m_figure);
            rebuildGrips(m_e, m_figure);
            break;
        }
    }

    // Members are initialised in this order, whatever the constructor's list says. round() reads
    // m_state and m_snap, and the offsets read m_e, so these must stay ahead of m_x, m_y, m_dx and
    // m_dy.
    DiagramState& m_state;
    CanvasDocument& m_doc;
    CanvasEditState& m_e;
    CanvasEntity& m_figure;
    const bool m_snap;
    const double m_x;
    const double m_y;
    double m_dx;
    double m_dy;
    QPointF m_newCentre;
};

bool insertVertex(DiagramState& state, CanvasEntity& line, double x, double y) {
    const int16_t n = line.vertexCount();
    if (n >= MaxVertices)
        return false;
    const int h = line.segmentAt(QPointF(x, y), state.Document.pixelSize() * InsertPixels);
    // A negative index means that no segment lies within the tolerance. The edit scope is opened
    // only after these checks, so a click that misses opens none.
    if (h < 0 || h >= n)
        return false;
    const QPointF p1 = line.vertex(h);
    // The remainder closes the ring: with four vertices, segment 3 runs from vertex 3 back to
    // vertex 0.
    const QPointF p2 = line.vertex((h + 1) % n);
    double fx = 0;
    double fy = 0;
    // The new vertex is the foot of the perpendicular from the click, so it lies on the segment's
    // line and not at the slightly displaced pointer.
    CalcPerpendicularPoint(x, y, p1.x(), p1.y(), p2.x(), p2.y(), fx, fy);
    CanvasEditScope scope(state.Document);
    // Index h + 1 places the vertex between the two ends of segment h.
    line.insertVertex(h + 1, QPointF(fx, fy));
    line.update();
    scope.commit();
    return true;
}

bool removeVertex(DiagramState& state, CanvasEntity& line, double x, double y) {
    const CanvasEditState& e = state.EditState;
    const int16_t n = line.vertexCount();
    if (n < MinVerticesToRemove)
        return false;
    const double tolerance = state.Document.pixelSize() * RemovePixels;
    const int grips = std::min<int>(e.GripCount, static_cast<int>(e.Grips.size()));
    int hit = -1;
    // Clicks are tested against the grips of the last pick or edit, and the grip index then serves
    // as the vertex index. The check against n below rejects a grip beyond the line's present
    // vertices.
    for (int i = 0; i < grips; ++i) {
        if (std::abs(x - e.Grips[i].x) < tolerance && std::abs(y - e.Grips[i].y) < tolerance) {
            hit = i;
            break;
        }
    }
    if (hit < 0 || hit >= n)
        return false;
    CanvasEditScope scope(state.Document);
    line.removeVertex(hit);
    line.update();
    // The head hangs from the first segment: it follows when that changed.
    const int16_t dataType = CheckedInt16(GetEntityExtData(line, DgXData::DataType, 0).toLongLong());
    // Removing vertex 0 or 1 gives a new first segment: A, B, C without B starts with A to C. The
    // head is remade before the commit, inside the same edit scope.
    if (dataType == DgDataType::ArrowShaft && hit <= 1)
        remakeArrowHead(state.Document, line);
    scope.commit();
    return true;
}

} // namespace

bool DgEditFreeGeometry(DiagramState& state, double x, double y, bool blnSnap) {
    try {
        const CanvasEditState& e = state.EditState;
        // A click without any movement is not an edit: no scope is opened and CanUndo keeps its
        // value.
        if (x == e.DownX && y == e.DownY)
            return false;
        CanvasEntity* figure = firstSelected(state.Document);
        if (!figure || !isFreeGeometryMode(e.Mode))
            return false;
        FreeGeometryEdit(state, *figure, x, y, blnSnap).apply();
        return true;
    } catch (const RuntimeError& error) {
        ShowErrorBox(QStringLiteral("DgEditFreeGeometry"), error);
        return false;
    }
}

// Returns true only when a vertex was added or removed; in the other cases CanUndo and the point
// lists stay as they were.
bool DgEditFreeLinePoint(DiagramState& state, double x, double y) {
    CanvasEditState& e = state.EditState;
    if (e.Mode != AddVertex && e.Mode != DelVertex)
        return false;
    CanvasEntity* line = firstSelected(state.Document);
    if (!line || line->kind() != CanvasEntityKind::Polyline)
        return false;
    const bool changed = e.Mode == AddVertex ? insertVertex(state, *line, x, y) : removeVertex(state, *line, x, y);
    if (!changed)
        return false;
    state.CanUndo = 1;
    // Both lists must follow at once, because the next removal looks for its vertex among these
    // grips.
    rebuildJointPoints(e, *line);
    rebuildGrips(e, *line);
    return true;
}
