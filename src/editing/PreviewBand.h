#pragma once
// The pen of the drag and tool previews: writes the rubber band and the
// temporary circle of the edit state from the pointer, the press point and
// the points the press or the arming command collected. It never changes
// the drawing.
//
// Contract:
// - The band is sized to CanvasEditState::MaxRubberBand on construction;
//   nothing else is allocated.
// - joints() and grips() are the usable counts: never past the lists' sizes.
// - Snapping rounds a point to the nearest grid point (GridUnit) per axis.
#include "drawing/DiagramState.h"

#include <QString>

// What the text tool will write: the text panel's text, size and whether it
// runs vertically.
struct PreviewText {
    QString text;
    double size = 0;
    bool vertical = false;
};

PointData operator+(const PointData& a, const PointData& b);
PointData operator-(const PointData& a, const PointData& b);

class PreviewBand {
public:
    PreviewBand(DiagramState& state, double x, double y, bool snap);

    CanvasEditState& edit() { return e; }
    bool horizontal() const { return m_horizontal; }
    // The pointer as it came and as it lands (snapped).
    const PointData& pointer() const { return m_pointer; }
    PointData landed() const { return snapped(m_pointer); }
    PointData snapped(const PointData& p) const;
    // The pointer's offset from the press point.
    PointData offset() const { return {m_pointer.x - e.DownX, m_pointer.y - e.DownY}; }
    const PointData& joint(int i) const { return e.JointPoints[i]; }
    const PointData& grip(int i) const { return e.Grips[i]; }
    int joints() const;
    int grips() const;

    void point(int i, const PointData& p) { e.RubberBand[i] = p; }
    // The first n points of the band count, drawn with the band's pen.
    void count(int n);
    void none() { e.RubberBandCount = 0; }
    // The closed rectangle a, (a.x, b.y), b, (b.x, a.y), a.
    void closedRect(const PointData& a, const PointData& b);
    void circle(const PointData& centre, double radius);
    // The joint points shifted so that joint 0 lands on b0: n points, and
    // the first again when closed.
    void shifted(const PointData& b0, int n, bool close);
    // A box (four joint points and the first again) that follows the
    // pointer, its first corner landing on the grid once it has moved.
    void boxFollowingPointer();

private:
    CanvasEditState& e;
    const double m_unit;
    const bool m_snap;
    const bool m_horizontal;
    const PointData m_pointer;
};
