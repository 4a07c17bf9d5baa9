// Relation line joints: adding, deleting, and re-attaching hanging lines.
#include "drawing/modDgRelLineJoint.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgConnector.h"
#include "drawing/modDgLoadSetting.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasEditScope.h"
#include "platform/ui/MsgBox.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Click tolerances in screen pixels.
constexpr double AddTolerancePixels = 4.0;
constexpr double DeleteTolerancePixels = 1.5 * AddTolerancePixels;

// The selected relation line: the first member of "Selection" when it is a
// polyline.
CanvasEntity* selectedPolyline(DiagramState& state) {
    CanvasSelectionSet* selection = state.Document.selectionSet(SelectionSetName);
    if (!selection || selection->count() == 0)
        return nullptr;
    CanvasEntity* first = selection->item(0);
    return first && first->kind() == CanvasEntityKind::Polyline ? first : nullptr;
}

// Writes the vertices (and the background's) as one undo step.
void writeAsOneStep(DiagramState& state, CanvasEntity& line, const std::vector<PointData>& points) {
    if (points.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
        throw RuntimeError::overflow();
    CanvasEditScope scope(state.Document);
    DgModifyRelLine(&line, points, static_cast<int16_t>(points.size()));
    scope.commit();
    state.CanUndo = 1;
}

bool isRelationLineLayer(const QString& layer) {
    return layer == DgLayer::RelationLine || layer == DgLayer::RelationLineDbl;
}

} // namespace

bool DgAddRelLineJoint(DiagramState& state, double x, double y) {
    try {
        CanvasEntity* line = selectedPolyline(state);
        if (!line)
            return false;
        const int s = line->segmentAt(QPointF(x, y), AddTolerancePixels * state.Document.pixelSize());
        if (s < 0)
            return false;
        std::vector<PointData> pts;
        const int16_t m = DgGetLinePoints(*line, pts);
        pts.resize(m);
        PointData foot;
        CalcPerpendicularPoint(x, y, pts[s].x, pts[s].y, pts[s + 1].x, pts[s + 1].y, foot.x, foot.y);
        pts.insert(pts.begin() + s + 1, 2, foot);
        writeAsOneStep(state, *line, pts);
        return true;
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgAddRelLineJoint"), e);
        return false;
    }
}

bool DgDeleteRelLineJoint(DiagramState& state, double x, double y) {
    try {
        CanvasEntity* line = selectedPolyline(state);
        if (!line)
            return false;
        const CanvasEditState& edit = state.EditState;
        const int g = std::min<int>(edit.GripCount, static_cast<int>(edit.Grips.size()));
        const double tolerance = DeleteTolerancePixels * state.Document.pixelSize();
        int i = 0;
        while (i < g && !(std::fabs(x - edit.Grips[i].x) <= tolerance && std::fabs(y - edit.Grips[i].y) <= tolerance))
            ++i;
        // The ends and the middles of the end segments start no deletion.
        if (i < 2 || i >= g - 2)
            return false;
        // The middle of the second-last segment takes the pair before it.
        if (i == g - 3) {
            if (g < 6)
                return false;
            --i;
        }
        std::vector<PointData> pts;
        const int16_t m = DgGetLinePoints(*line, pts);
        // A grip list of another line: no such pair on this one.
        if (i + 2 >= m)
            throw RuntimeError::subscriptOutOfRange();
        pts.resize(m);
        pts.erase(pts.begin() + i, pts.begin() + i + 2);
        // Segment k runs along y for even k in vertical writing (along x in
        // horizontal writing): the vertex before the gap lines up with the
        // one after it along the segment that now joins them.
        const PointData& w = pts[i];
        PointData& before = pts[i - 1];
        const bool takeY = state.IsVertical() == (i % 2 == 0);
        if (takeY)
            before.y = w.y;
        else
            before.x = w.x;
        writeAsOneStep(state, *line, pts);
        return true;
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgDeleteRelLineJoint"), e);
        return false;
    }
}

void DgRenewJointLines(DiagramState& state, CanvasEntity& coupleLine) {
    const QString handle = coupleLine.handle();
    if (handle.isEmpty())
        return; // a line outside the drawing has nothing hanging on it
    const bool vertical = state.IsVertical();
    const QPointF p0 = coupleLine.vertex(0);
    const QPointF pl = coupleLine.vertex(coupleLine.vertexCount() - 1);
    const double middle = vertical ? (p0.x() + pl.x()) / 2 : (p0.y() + pl.y()) / 2;
    const int16_t axis = vertical ? 0 : 1;
    for (CanvasEntity* line : state.Document.entitiesWithExtData(DgXData::HJointLine, handle)) {
        if (line == &coupleLine || line->kind() != CanvasEntityKind::Polyline || !isRelationLineLayer(line->layer()))
            continue;
        const int n = line->vertexCount();
        const QPointF last = line->vertex(n - 1);
        const QPointF prev = line->vertex(n - 2);
        if (coupleLine.segmentAt(last, 0) >= 0)
            continue;
        double cx = 0, cy = 0;
        if (GetLineCrossPoint(axis, coupleLine, prev.x(), prev.y(), cx, cy)) {
            line->setVertex(n - 1, vertical ? QPointF(last.x(), cy) : QPointF(cx, last.y()));
        } else if (vertical ? GetLineCrossPoint(axis, coupleLine, middle, prev.y(), cx, cy)
                            : GetLineCrossPoint(axis, coupleLine, prev.x(), middle, cx, cy)) {
            line->setVertex(n - 1, vertical ? QPointF(middle, cy) : QPointF(cx, middle));
            line->setVertex(n - 2, vertical ? QPointF(middle, prev.y()) : QPointF(prev.x(), middle));
        }
    }
}
