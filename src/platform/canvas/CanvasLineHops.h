#pragma once
// The hops a line carries where it crosses other lines: at each crossing the
// line opens a gap and a half ellipse bridges it. A line holds its hops as
// one small record (their centres and a shape), so that a drawing with many
// crossings holds one entity per line, not one per hop and gap.
//
// Geometry is drawing millimetres, y upwards. The line is split along x: a
// gap runs from centre.x - halfWidth to centre.x + halfWidth, and every piece
// keeps the y of the line's own two ends (the lines that hop are horizontal).
// A half ellipse joins the gap's two ends and rises `rise` on the +y side.
#include "platform/canvas/CanvasTypes.h"

#include <QPointF>
#include <QRgb>
#include <unordered_set>
#include <vector>

struct CanvasLineHops {
    double halfWidth = 1.0; // half the gap, and the half ellipse's half-width
    double rise = 1.0;      // the half ellipse's height over the line
    int16_t lineWeight = 0; // the half ellipses are drawn solid at this weight (1/100 mm)
    std::vector<QPointF> centres; // on the line, in any order
};

// A straight stretch of a hopped line: from (x1, y1) to (x2, y2).
struct CanvasLinePiece {
    QPointF from;
    QPointF to;
};

// The pieces of the line from start to end that the gaps leave, in the
// line's direction, each running the way the line runs: the piece before a
// gap ends at its near side, the next starts at its far side.
void CanvasHopPieces(const QPointF& start, const QPointF& end, const CanvasLineHops& hops,
                     std::vector<CanvasLinePiece>& out);

// Chords of every half ellipse: smooth at any print size.
constexpr int CanvasHopChords = 32;

// The half ellipse over the gap at centre as a polyline of CanvasHopChords
// chords, from the gap's start (x - halfWidth) over the top (y + rise) to its
// end (x + halfWidth), both ends exactly on the line.
void CanvasHopArc(const QPointF& centre, double halfWidth, double rise, std::vector<QPointF>& out);

// The box of the half ellipse over the gap at centre.
CanvasBox CanvasHopArcBox(const QPointF& centre, double halfWidth, double rise);

// The half ellipses drawn since anything but a line of their colour was
// drawn. The lines of brothers run together and hop over the same lines at
// the same places; an opaque hop drawn again where nothing else has been
// drawn since adds nothing to the picture, so every output draws it once.
class CanvasDrawnHops {
public:
    // Whether the hop at centre is new in colour (an opaque colour),
    // remembering it; a new colour forgets the hops of the one before.
    bool firstTime(const QPointF& centre, const CanvasLineHops& hops, QRgb colour);
    // The same for a piece of a hopped line between its gaps: the lines of
    // brothers overlap, and their pieces between the same hops are the same.
    // Only for pictures of pixels, where a piece drawn again in an opaque
    // colour over lines of that colour sets no pixel anew.
    bool firstTime(const CanvasLinePiece& piece, QRgb colour);
    // To call before drawing anything: what is not a line of the hops'
    // colour may cover them, so the hops drawn before it are forgotten.
    void before(bool line, QRgb colour) {
        if (!m_drawn.empty() && (!line || colour != m_colour))
            m_drawn.clear();
    }
    void forget() { m_drawn.clear(); }

private:
    // A piece is held as a hop of the weight PieceMark, its ends in place
    // of the centre and shape.
    static constexpr int16_t PieceMark = -32768;
    struct Hop {
        double x, y, halfWidth, rise;
        int16_t weight;
        bool operator==(const Hop& o) const {
            return x == o.x && y == o.y && halfWidth == o.halfWidth && rise == o.rise && weight == o.weight;
        }
    };
    struct HopHash {
        size_t operator()(const Hop& h) const;
    };
    bool remember(const Hop& hop, QRgb colour);
    std::unordered_set<Hop, HopHash> m_drawn;
    QRgb m_colour = 0;
};
