// Relation-line reshaping by grip drag.
#include "editing/modDgEditRelLine.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgConnector.h"
#include "drawing/modDgGeometry.h"
#include "drawing/modDgLoadSetting.h"
#include "drawing/modDgRelLineJoint.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasEditScope.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>
#include <vector>

namespace {

// The entity a handle item names; nullptr for none (an empty or stale handle).
CanvasEntity* named(const CanvasDocument& doc, const QString& handle) {
    return handle.isEmpty() ? nullptr : doc.findByHandle(handle);
}

// Each coordinate separately into the frame's extent, whatever the signs of
// its width and height.
void clampInto(const CanvasEntity& frame, double& x, double& y) {
    const QPointF at = frame.insertionPoint();
    const double w = frame.width();
    const double h = frame.height();
    // The bounds are sorted with min and max because a negative extent would otherwise hand
    // std::clamp a low bound above the high one, which is undefined. With x 100 and width -30 the
    // range is 70 to 100, so 120 becomes 100.
    x = std::clamp(x, std::min(at.x(), at.x() + w), std::max(at.x(), at.x() + w));
    y = std::clamp(y, std::min(at.y(), at.y() + h), std::max(at.y(), at.y() + h));
}

// Between the position point's coordinate and the far edge, tested the way
// frames are drawn (the far edge below or left of the position point).
double limitAcross(double v, double position, double extent) {
    // These tests presume a negative extent: position 100 and extent -30 turn 120 into 100 and 60
    // into 70, while 85 stays.
    if (v > position)
        return position;
    if (v < position + extent)
        return position + extent;
    return v;
}

PointData& at(std::vector<PointData>& pts, int i) {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    if (i < 0 || static_cast<size_t>(i) >= pts.size())
        throw RuntimeError::subscriptOutOfRange();
    return pts[static_cast<size_t>(i)];
}

} // namespace

bool DgEditRelLine(DiagramState& state, double x, double y, bool blnSnap) {
    try {
        CanvasDocument& doc = state.Document;
        const CanvasEditState& e = state.EditState;
        CanvasSelectionSet* selection = doc.selectionSet(SelectionSetName);
        if (!selection || selection->count() == 0)
            return false;
        if (x == e.DownX && y == e.DownY)
            return false;
        CanvasEntity* line = selection->item(0);
        if (!line || line->kind() != CanvasEntityKind::Polyline)
            return false;

        const CanvasEntity* frame1 = named(doc, GetEntityExtData(*line, DgXData::HJoint1, QString()).toString());
        const QString joint2 = GetEntityExtData(*line, DgXData::HJoint2, QString()).toString();
        const CanvasEntity* frame2 = named(doc, joint2);
        const CanvasEntity* couple = named(doc, GetEntityExtData(*line, DgXData::HJointLine, QString()).toString());
        const int n = e.JointPointCount;
        // The count is checked before the copy because begin() + n past the end of JointPoints
        // would be undefined.
        if (n < 0 || static_cast<size_t>(n) > e.JointPoints.size())
            throw RuntimeError::subscriptOutOfRange();
        // All reshaping happens on this copy, so an index error halfway leaves the edit state's
        // vertices as the pick stored them.
        std::vector<PointData> pts(e.JointPoints.begin(), e.JointPoints.begin() + n);
        const int k = e.GripIndex;
        const int u = e.GripCount;
        const bool vertical = state.IsVertical();
        // With axis 0 the couple line is probed at a given X and the Y found is used; with axis 1
        // it is probed at a given Y and the X is used.
        const int16_t axis = vertical ? 0 : 1;

        double X = blnSnap ? RoundByUnit(x, state.GridUnit, 0) : x;
        double Y = blnSnap ? RoundByUnit(y, state.GridUnit, 0) : y;

        if (k == 0) {
            if (frame1)
                clampInto(*frame1, X, Y);
            // In vertical writing, ends (10,0) and (10,-20) with grip 0 dropped at (14,2) become
            // (14,2) and (14,-20): the second vertex keeps its Y, so the segment after it only
            // changes length.
            at(pts, 0) = {X, Y};
            if (vertical)
                at(pts, 1).x = X;
            else
                at(pts, 1).y = Y;
        } else if (k == u - 1) {
            if (frame2)
                clampInto(*frame2, X, Y);
            if (couple) {
                const CanvasBox box = couple->boundingBox();
                double cx = 0, cy = 0;
                if (vertical) {
                    // The clamp comes before the probe, which needs an X the couple line can
                    // reach. The inner max keeps the upper bound from falling below the lower one.
                    X = std::clamp(X, box.minX, std::max(box.minX, box.maxX));
                    if (GetLineCrossPoint(axis, *couple, X, Y, cx, cy))
                        Y = cy;
                } else {
                    Y = std::clamp(Y, box.minY, std::max(box.minY, box.maxY));
                    if (GetLineCrossPoint(axis, *couple, X, Y, cx, cy))
                        X = cx;
                }
            }
            at(pts, n - 1) = {X, Y};
            if (vertical)
                at(pts, n - 2).x = X;
            else
                at(pts, n - 2).y = Y;
        } else if (k >= 1 && k <= u - 2) {
            // Odd segments run across the writing's first axis: vertical
            // ones in vertical writing, horizontal ones in horizontal writing.
            if (k % 2 == 0) {
                // Both ends of segment k take the same coordinate, so it stays straight and its
                // neighbours only stretch. With 4 vertices and 5 grips, grip 2 moves vertices 1
                // and 2.
                if (vertical)
                    at(pts, k).y = at(pts, k - 1).y = Y;
                else
                    at(pts, k).x = at(pts, k - 1).x = X;
            } else {
                const CanvasEntity* frame = k == 1 ? frame1 : (k == u - 2 && !joint2.isEmpty() ? frame2 : nullptr);
                // A reference, so the frame limit written through it lands in X or Y itself and
                // reaches the steps below.
                double& along = vertical ? X : Y;
                if (frame) {
                    const QPointF p = frame->insertionPoint();
                    along = vertical ? limitAcross(X, p.x(), frame->width()) : limitAcross(Y, p.y(), frame->height());
                }
                // This runs after the frame limit, so the couple line's extent has the last word.
                // The probe starts from the inner vertex n - 2 instead of the release point, as
                // the drag sets only the across coordinate here.
                if (k == u - 2 && couple) {
                    const CanvasBox box = couple->boundingBox();
                    double cx = 0, cy = 0;
                    if (vertical) {
                        X = std::clamp(X, box.minX, std::max(box.minX, box.maxX));
                        if (GetLineCrossPoint(axis, *couple, X, at(pts, n - 2).y, cx, cy))
                            at(pts, k).y = cy;
                    } else {
                        Y = std::clamp(Y, box.minY, std::max(box.minY, box.maxY));
                        if (GetLineCrossPoint(axis, *couple, at(pts, n - 2).x, Y, cx, cy))
                            at(pts, k).x = cx;
                    }
                }
                // Only the across coordinate is written, so the last vertex keeps the place on the
                // couple line it was given just above.
                if (vertical)
                    at(pts, k).x = at(pts, k - 1).x = X;
                else
                    at(pts, k).y = at(pts, k - 1).y = Y;
            }
        }

        // The scope opens only once every vertex is computed, so the early returns and index
        // errors above happen with no undo group open.
        CanvasEditScope scope(doc);
        DgModifyRelLine(line, pts, static_cast<int16_t>(n));
        // This call gets only the line entity, so the new vertices have to be written to it first.
        DgRenewJointLines(state, *line);
        scope.commit();
        state.CanUndo = 1;
        return true;
    } catch (const RuntimeError& error) {
        // Unwinding has already ended the scope when this handler runs, so the box appears after
        // the uncommitted edit is closed.
        ShowErrorBox(QStringLiteral("DgEditRelLine"), error);
        return false;
    }
}
