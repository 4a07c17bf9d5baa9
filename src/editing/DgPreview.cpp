#include "editing/DgPreview.h"

#include "drawing/modDgGeometry.h"
#include "platform/core/VbText.h"

#include <cmath>

namespace {

using namespace CanvasModeCode;

PointData operator+(const PointData& a, const PointData& b) {
    return {a.x + b.x, a.y + b.y};
}
PointData operator-(const PointData& a, const PointData& b) {
    return {a.x - b.x, a.y - b.y};
}

class Preview {
public:
    Preview(DiagramState& state, double x, double y, bool snap)
        : e(state.EditState), m_unit(state.GridUnit), m_snap(snap), m_horizontal(!state.IsVertical()), P{x, y} {
        if (e.RubberBand.size() < static_cast<size_t>(CanvasEditState::MaxRubberBand))
            e.RubberBand.resize(CanvasEditState::MaxRubberBand);
    }

    PointData snapped(const PointData& p) const {
        if (!m_snap)
            return p;
        return {RoundByUnit(p.x, m_unit, 0), RoundByUnit(p.y, m_unit, 0)};
    }
    PointData Q() const { return snapped(P); }
    PointData d() const { return {P.x - e.DownX, P.y - e.DownY}; }
    const PointData& J(int i) const { return e.JointPoints[i]; }
    const PointData& G(int i) const { return e.Grips[i]; }
    int joints() const { return std::min<int>(e.JointPointCount, static_cast<int>(e.JointPoints.size())); }
    int grips() const { return std::min<int>(e.GripCount, static_cast<int>(e.Grips.size())); }

    void point(int i, const PointData& p) { e.RubberBand[i] = p; }
    void count(int n) {
        e.RubberBandCount = static_cast<int16_t>(n);
        e.RubberBandPen = CanvasEditState::BandPen;
    }
    void none() { e.RubberBandCount = 0; }
    // The closed rectangle A, (A.x, B.y), B, (B.x, A.y), A.
    void closedRect(const PointData& a, const PointData& b) {
        point(0, a);
        point(1, {a.x, b.y});
        point(2, b);
        point(3, {b.x, a.y});
        point(4, a);
        count(5);
    }
    void circle(const PointData& centre, double radius) {
        e.TempCircleX = centre.x;
        e.TempCircleY = centre.y;
        e.TempCircleRadius = radius;
        e.RubberBandPen = CanvasEditState::BandPen;
    }
    // The joint points shifted so that J[0] lands on b0: n points, and the
    // first again when closed.
    void shifted(const PointData& b0, int n, bool close) {
        const PointData j0 = J(0);
        point(0, b0);
        for (int j = 1; j < n; ++j)
            point(j, J(j) - j0 + b0);
        if (close)
            point(n, b0);
        count(close ? n + 1 : n);
    }
    void relationLineGrip();

    CanvasEditState& e;
    const double m_unit;
    const bool m_snap;
    const bool m_horizontal;
    const PointData P;
};

void Preview::relationLineGrip() {
    const int n = joints();
    const int g = e.GripIndex;
    const int m = n + 1;
    if (n < 3 || g < 0 || g >= m) {
        none();
        return;
    }
    const PointData q = Q();
    // The corner of a vertex on the pointer's row (horizontal writing) or
    // column (vertical writing).
    auto corner = [&](const PointData& v) { return m_horizontal ? PointData{v.x, q.y} : PointData{q.x, v.y}; };
    if (g == 0) {
        point(0, q);
        point(1, corner(J(1)));
        point(2, J(2));
        count(3);
    } else if (g == m - 1) {
        point(0, q);
        point(1, corner(J(n - 2)));
        point(2, J(n - 2));
        count(3);
    } else if (g == 1) {
        point(0, corner(J(0)));
        point(1, corner(J(1)));
        point(2, J(2));
        count(3);
    } else if (g == m - 2) {
        point(0, J(g - 2));
        point(1, corner(J(g - 1)));
        point(2, corner(J(n - 1)));
        count(3);
    } else {
        // A segment across the writing direction moves sideways, one along
        // it up and down.
        const bool across = m_horizontal ? g % 2 == 0 : g % 2 == 1;
        const PointData a = across ? PointData{q.x, J(g - 1).y} : PointData{J(g - 1).x, q.y};
        const PointData b = across ? PointData{q.x, J(g + 1).y} : PointData{J(g + 1).x, q.y};
        point(0, J(g - 1));
        point(1, a);
        point(2, b);
        point(3, J(g + 1));
        count(4);
    }
}

} // namespace

void DgDragPreview(DiagramState& state, double x, double y, bool blnSnap) {
    Preview v(state, x, y, blnSnap);
    CanvasEditState& e = state.EditState;
    const int n = v.joints();
    switch (e.Mode) {
    case SelectRect:
        v.closedRect({e.DownX, e.DownY}, v.P);
        break;
    case SelectFree:
        if (e.RubberBandCount <= CanvasEditState::MaxRubberBand - 2) {
            v.point(e.RubberBandCount, v.P);
            v.count(e.RubberBandCount + 1);
        }
        break;
    case PersonDrag:
    case AreaDrag:
    case CreatorDrag: {
        if (n < 4) {
            v.none();
            break;
        }
        const PointData d = v.d();
        PointData b0 = v.J(0) + d;
        if (d.x != 0 || d.y != 0)
            b0 = v.snapped(b0);
        v.shifted(b0, 4, true);
        break;
    }
    case MoveLine:
    case MoveArrow:
    case MoveRect:
    case MoveText:
        if (n < 1 || n >= CanvasEditState::MaxRubberBand) {
            v.none();
            break;
        }
        v.shifted(v.snapped(v.J(0) + v.d()), n, e.Mode == MoveRect || e.Mode == MoveText);
        break;
    case MoveCircle:
        if (n < 1)
            break;
        v.circle(v.snapped(v.J(0) + v.d()), e.TempCircleRadius);
        break;
    case MoveMark: {
        if (n < 2) {
            v.none();
            break;
        }
        const PointData c{(v.J(0).x + v.J(1).x) / 2, (v.J(0).y + v.J(1).y) / 2};
        const PointData moved = v.snapped(c + v.d());
        v.closedRect(c - v.J(0) + moved, c - v.J(1) + moved);
        break;
    }
    case RelLineGripDrag:
        v.relationLineGrip();
        break;
    case LineGripDrag:
    case ArrowGripDrag: {
        const int m = v.grips();
        const int g = e.GripIndex;
        if (m < 2 || g < 0 || g >= m) {
            v.none();
            break;
        }
        const PointData q = v.Q();
        if (g == 0) {
            v.point(0, q);
            v.point(1, v.G(1));
            v.count(2);
        } else if (g == m - 1) {
            v.point(0, q);
            v.point(1, v.G(g - 1));
            v.count(2);
        } else {
            v.point(0, v.G(g - 1));
            v.point(1, q);
            v.point(2, v.G(g + 1));
            v.count(3);
        }
        break;
    }
    case RectGripDrag: {
        if (n < 3) {
            v.none();
            break;
        }
        PointData c0 = v.J(0);
        PointData c2 = v.J(2);
        const PointData q = v.Q();
        switch (e.GripIndex) {
        case 0: c0 = q; break;
        case 1: c0.x = q.x; break;
        case 2: c0.x = q.x; c2.y = q.y; break;
        case 3: c2.y = q.y; break;
        case 4: c2 = q; break;
        case 5: c2.x = q.x; break;
        case 6: c2.x = q.x; c0.y = q.y; break;
        case 7: c0.y = q.y; break;
        default: break;
        }
        v.closedRect(c0, c2);
        break;
    }
    case CircleGripDrag: {
        if (n < 1)
            break;
        const PointData q = v.Q();
        v.circle(v.J(0), std::hypot(q.x - v.J(0).x, q.y - v.J(0).y));
        break;
    }
    default:
        break;
    }
}

void DgToolPreview(DiagramState& state, double x, double y, bool blnSnap, const PreviewText& text) {
    Preview v(state, x, y, blnSnap);
    CanvasEditState& e = state.EditState;
    const int n = v.joints();
    const PointData q = v.Q();
    switch (e.Mode) {
    case AddLine:
    case AddArrow:
        if (n < 1 || n >= CanvasEditState::MaxRubberBand) {
            v.none();
            break;
        }
        for (int j = 0; j < n; ++j)
            v.point(j, v.J(j));
        v.point(n, q);
        v.count(n + 1);
        break;
    case AddRectSecond:
        if (n < 1) {
            v.none();
            break;
        }
        v.closedRect(v.J(0), q);
        break;
    case AddCircleRadius:
        if (n < 1) {
            v.none();
            break;
        }
        v.point(0, v.J(0));
        v.point(1, q);
        v.count(2);
        v.circle(v.J(0), std::hypot(q.x - v.J(0).x, q.y - v.J(0).y));
        break;
    case AddText: {
        if (text.text.isEmpty()) {
            v.none();
            break;
        }
        const double s = text.size;
        const double run = VbText::ansiByteLength(text.text) * s / 2;
        if (text.vertical)
            v.closedRect(q, {q.x - s, q.y - run});
        else
            v.closedRect(q, {q.x + run, q.y + s});
        break;
    }
    case AddMark:
        v.point(0, {q.x - 2, q.y - 2});
        v.point(1, {q.x - 2, q.y + 2});
        v.point(2, {q.x + 2, q.y + 2});
        v.point(3, {q.x + 2, q.y - 2});
        v.point(4, {q.x - 2, q.y - 2});
        v.count(5);
        break;
    case ImportPlace:
        if (n < 2) {
            v.none();
            break;
        }
        v.closedRect(q, q + (v.J(1) - v.J(0)));
        break;
    default:
        break;
    }
}
