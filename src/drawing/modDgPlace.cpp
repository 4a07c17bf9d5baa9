// Placement of a new person box.
#include "drawing/modDgPlace.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgGeometry.h"
#include "platform/canvas/CanvasDocument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The fixed test box swept over the drawing: narrow across the lines, long
// along them.
constexpr double TestAcross = 16.5;
constexpr double TestAlong = 52.0;
// A related box is taken to be at least this long towards the new one, and
// the new one keeps this gap.
constexpr double LeastExtent = 48.0;
constexpr double Gap = 12.0;
// Without related persons: this far in from the page grid's corner.
constexpr double StartAcross = 15.0 + 40.0;
constexpr double StartAlong = 20.0;

struct Corner {
    double x = 0, y = 0, w = 0, h = 0; // corner point, absolute width and height
};

bool findCorner(const DiagramState& state, int32_t lngPersonID, Corner& c) {
    const CanvasEntity* frame = DgFindEntity(state.Document, QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                             DgXData::PersonID, lngPersonID);
    if (!frame)
        return false;
    c.x = frame->insertionPoint().x();
    c.y = frame->insertionPoint().y();
    c.w = std::fabs(frame->width());
    c.h = std::fabs(frame->height());
    return true;
}

// The extent of every person box that meets the band, in drawing order. The
// band is the test box's reach across the direction it moves in, which no
// move changes: a box outside it can never block the test box. The boxes come
// from the document's grid of the layer, not from a walk of the drawing.
std::vector<RectData> personBoxesInBand(const CanvasDocument& document, bool vertical, double bandLow,
                                        double bandHigh) {
    constexpr double Unbounded = std::numeric_limits<double>::infinity();
    const CanvasBox band = vertical ? CanvasBox{-Unbounded, bandLow, Unbounded, bandHigh}
                                    : CanvasBox{bandLow, -Unbounded, bandHigh, Unbounded};
    std::vector<RectData> boxes;
    for (const CanvasEntity* e : document.indexes().entitiesInBox(DgLayer::AttrRect, band)) {
        if (e->kind() != CanvasEntityKind::Rect)
            continue;
        const QPointF c = e->insertionPoint();
        const double x2 = c.x() + e->width();
        const double y2 = c.y() + e->height();
        const RectData box{std::min(c.x(), x2), std::min(c.y(), y2), std::max(c.x(), x2), std::max(c.y(), y2)};
        const bool inBand = vertical ? box.y2 >= bandLow && bandHigh >= box.y1 : box.x2 >= bandLow && bandHigh >= box.x1;
        if (inBand)
            boxes.push_back(box);
    }
    return boxes;
}

} // namespace

bool GetNewPersonPos(const DiagramState& state, int32_t lngPersonID1, int32_t lngPersonID2, int16_t intMode,
                     double& x, double& y) {
    const bool vertical = state.IsVertical();
    const double g = 4 * state.GridUnit;
    double cx = 0;
    double cy = 0;
    bool bothSides = false;
    Corner related; // the one box found, for the both-sides rule

    if (lngPersonID1 <= 0 && lngPersonID2 <= 0) {
        const CanvasBox& pages = state.Pages.Extents;
        if (vertical) {
            cx = pages.maxX - StartAcross;
            cy = pages.maxY - StartAlong;
        } else {
            cx = pages.minX + StartAlong;
            cy = pages.maxY - StartAcross;
        }
    } else {
        Corner r1, r2;
        const bool has1 = lngPersonID1 > 0 && findCorner(state, lngPersonID1, r1);
        const bool has2 = lngPersonID2 > 0 && findCorner(state, lngPersonID2, r2);
        if (has1 && has2) {
            if (vertical) {
                cx = (r1.x + r2.x) / 2;
                const Corner& lower = r1.y - r1.h < r2.y - r2.h ? r1 : r2;
                cy = lower.y - std::max(lower.h, LeastExtent) - Gap;
            } else {
                cy = (r1.y + r2.y) / 2;
                const Corner& farther = r1.x + r1.w > r2.x + r2.w ? r1 : r2;
                cx = farther.x + std::max(farther.w, LeastExtent) + Gap;
            }
        } else if (has1 || has2) {
            // A person whose box is missing is left out: place by the one found.
            const Corner& r = has1 ? r1 : r2;
            related = r;
            switch (intMode) {
            case NewPersonPlace::Spouse:
            case NewPersonPlace::SpouseOneSide:
                cx = vertical ? r.x - r.w - g : r.x;
                cy = vertical ? r.y : r.y - r.h - g;
                bothSides = intMode == NewPersonPlace::Spouse && state.Config.配偶者配置方法 == 0;
                break;
            case NewPersonPlace::AfterSibling: {
                // One column with the siblings, so that the common line
                // beside it passes no box of theirs, as close below the last
                // as the alignment lays siblings: a list's page keeps room
                // for more of them.
                const double siblingGap = 2 * state.GridUnit;
                cx = vertical ? r.x - r.w - siblingGap : r.x;
                cy = vertical ? r.y : r.y - r.h - siblingGap;
                break;
            }
            case NewPersonPlace::Parent:
                cx = vertical ? r.x : r.x - (LeastExtent + Gap);
                cy = vertical ? r.y + (LeastExtent + Gap) : r.y;
                break;
            default:
                cx = vertical ? r.x : r.x + std::max(r.w, LeastExtent) + Gap;
                cy = vertical ? r.y - std::max(r.h, LeastExtent) - Gap : r.y;
                break;
            }
        }
    }

    // Move the candidate past every box its test box meets (touching counts),
    // starting over from the first box after each move. Each move passes the
    // far edge of a box, so the search ends.
    const std::vector<RectData> boxes = vertical ? personBoxesInBand(state.Document, true, cy - TestAlong, cy)
                                                 : personBoxesInBand(state.Document, false, cx, cx + TestAlong);
    int steps = 0;
    double firstEdge = 0;
    for (;;) {
        const RectData test = vertical ? RectData{cx - TestAcross, cy - TestAlong, cx, cy}
                                       : RectData{cx, cy - TestAcross, cx + TestAlong, cy};
        auto hit = std::find_if(boxes.begin(), boxes.end(), [&](const RectData& b) { return IsRectOverlap(b, test); });
        if (hit == boxes.end())
            break;
        const double edge = vertical ? hit->x1 : hit->y1; // the box's left edge, or its bottom
        double& moved = vertical ? cx : cy;
        if (bothSides && steps == 0) {
            // Try the other side of the person first.
            moved = (vertical ? related.x : related.y) + TestAcross + g;
            firstEdge = edge;
        } else if (bothSides && steps == 1) {
            // Back to the first side, beyond the box that blocked it.
            moved = firstEdge - g;
        } else {
            moved = edge - g;
        }
        ++steps;
    }

    x = RoundByUnit(cx, state.GridUnit, 0);
    y = RoundByUnit(cy, state.GridUnit, 0);
    return true;
}
