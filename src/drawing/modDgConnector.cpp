// Connector geometry of the relation lines.
#include "drawing/modDgConnector.h"

#include "drawing/modDgCanvasServices.h"

#include <vector>

namespace {

// The stub of a parent-child line beyond the anchor, which lies 16 inside the
// child's box: its first bend lies one grid unit outside the box.
constexpr double AnchorInset = 16.0;

// Half-length of the probe: far beyond any drawing.
constexpr double ProbeReach = 100000.0;

} // namespace

bool GetRelLinePoints(int16_t intAxis, double x1, double y1, double x2, double y2, int16_t intKind,
                      double dblGridUnit, PointData pts[4]) {
    const double stub = AnchorInset + dblGridUnit;
    pts[0] = {x1, y1};
    pts[3] = {x2, y2};
    if (intAxis == 0) {
        const double bend = intKind == 2 ? y1 + stub : y1 + (y2 - y1) / 2;
        pts[1] = {x1, bend};
        pts[2] = {x2, bend};
    } else {
        const double bend = intKind == 2 ? x1 - stub : x1 + (x2 - x1) / 2;
        pts[1] = {bend, y1};
        pts[2] = {bend, y2};
    }
    return true;
}

bool GetLineCrossPoint(int16_t intAxis, const CanvasEntity& polyline, double x, double y, double& dblOutX,
                       double& dblOutY) {
    std::vector<PointData> pts;
    const int16_t n = DgGetLinePoints(polyline, pts);
    // The probe's two ends shrink to each crossing found, so a later crossing
    // can only replace one by a nearer one.
    double upper = ProbeReach;
    double lower = -ProbeReach;
    bool upperFound = false;
    bool lowerFound = false;
    for (int i = 0; i + 1 < n; ++i) {
        const PointData& a = pts[i];
        const PointData& b = pts[i + 1];
        PointData cross;
        int16_t kind;
        double here;
        if (intAxis == 0) {
            if (a.x == b.x)
                continue;
            kind = CalcCrossPoint({x, upper}, {x, lower}, a, b, cross);
            here = y;
        } else {
            if (a.y == b.y)
                continue;
            kind = CalcCrossPoint({lower, y}, {upper, y}, a, b, cross);
            here = x;
        }
        if (kind != 2 && kind != 3)
            continue;
        const double c = intAxis == 0 ? cross.y : cross.x;
        if (here > c) {
            lower = c;
            lowerFound = true;
        } else {
            upper = c;
            upperFound = true;
        }
    }
    if (!upperFound && !lowerFound)
        return false;
    const double c = upperFound ? upper : lower;
    if (intAxis == 0) {
        dblOutX = x;
        dblOutY = c;
    } else {
        dblOutX = c;
        dblOutY = y;
    }
    return true;
}
