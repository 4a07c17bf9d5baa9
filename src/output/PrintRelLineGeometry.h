#pragma once
// The geometry of printed relation lines, apart from any canvas: the
// printable area of each page, the strokes of single and double lines, their
// cut to the pages, and the hops where a non-vertical piece crosses a
// vertical relation line.
//
// Lengths are drawing millimetres, y upwards. Relation lines are orthogonal:
// a segment is vertical when its two x are equal, and every other segment is
// treated as horizontal (double strokes offset in y, hops split in x).
#include "common/modQuorvane_geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct PrintPreviewState;

// One stroke or piece of a printed relation line.
struct PrintLineSegment {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    // 0 a single line; 1 a stroke of a double line (both strokes of a
    // vertical segment, the upper stroke of a non-vertical one); 2 the lower
    // stroke of a non-vertical double segment.
    int16_t kind = 0;
    int16_t lineType = 0; // the source polyline's line type
    bool operator==(const PrintLineSegment& o) const {
        return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && kind == o.kind && lineType == o.lineType;
    }
};

namespace PrintStrokeKind {
constexpr int16_t Single = 0;
constexpr int16_t Double = 1;      // vertical strokes and the upper stroke
constexpr int16_t DoubleLower = 2; // the lower stroke of a non-vertical segment
} // namespace PrintStrokeKind

// A hop: the crossing it is centred on and the kind of the piece that hops.
struct PrintHop {
    double x = 0;
    double y = 0;
    int16_t kind = 0;
    bool operator==(const PrintHop& o) const { return x == o.x && y == o.y && kind == o.kind; }
};

// One relation line of the diagram as the printing reads it.
struct PrintRelSource {
    std::vector<PointData> vertices;
    bool isDouble = false;          // the centre line of a double couple line
    bool endsOnCoupleLine = false;  // a single child line hanging on its parents' couple line
    int16_t lineType = 0;
};

// The strokes of the relation lines, in the order of the lines and their
// segments.
struct PrintRelStrokes {
    // The polylines' own vertical segments (not offset, not shortened): what
    // the other strokes hop over.
    std::vector<PrintLineSegment> verticalList;
    std::vector<PrintLineSegment> vertical;
    std::vector<PrintLineSegment> nonVertical;
};

// The printable area of every page, in page order: the paper margins divided
// by the scale; on the footer page the footer block replaces the left margin
// (explanation diagram in vertical writing) or the bottom margin (horizontal
// writing), and a statutory list's certification field replaces the bottom
// margin there. Pages of every flag get an area.
std::vector<RectData> PrintableAreas(const PrintPreviewState& state, int16_t figureType, int16_t writeDirection);

// Breaks the lines into strokes. A double line gives two strokes 0.4 apart
// whose corners are mitred so that consecutive strokes meet exactly; a single
// line ending on a couple line stops 0.2 short on its last segment.
PrintRelStrokes SplitRelStrokes(const std::vector<PrintRelSource>& lines);

// Cuts every stroke to the areas: one piece per area it enters, in stroke
// order then area order; a stroke wholly inside an area ends its search.
std::vector<PrintLineSegment> ClipStrokesToAreas(const std::vector<PrintLineSegment>& strokes,
                                                 const std::vector<RectData>& areas);

// Half the gap a hop opens in a piece of that kind.
double HopRadius(int16_t kind);

// The hops of the non-vertical pieces: a gap opens in a piece wherever it
// crosses a vertical segment strictly inside both and more than 1 from all
// four ends. The search runs a piece at a time, so that a large print never
// holds the parts and hops of every piece at once.
// The vertical segments are indexed by a grid; the crossings of each row
// that horizontal pieces lie on are gathered once, sorted by x with the
// smallest list index of every run of them at hand, so the cost follows the
// hops of each piece, not all segments and not a search per split.
class PrintHopSearch {
public:
    // The segments must outlive the search.
    explicit PrintHopSearch(const std::vector<PrintLineSegment>& verticalList);
    ~PrintHopSearch();
    PrintHopSearch(const PrintHopSearch&) = delete;
    PrintHopSearch& operator=(const PrintHopSearch&) = delete;

    // Cuts one piece: the first qualifying vertical segment in list order is
    // taken, the piece shortened to the gap's near side and searched again,
    // and the far part cut off is searched in its turn. parts receives the
    // piece as shortened, then its far parts in the order cut off; hops the
    // hops in the order found.
    void cut(const PrintLineSegment& piece, std::vector<PrintLineSegment>& parts, std::vector<PrintHop>& hops);

private:
    struct Index;
    const std::vector<PrintLineSegment>& m_vertical;
    std::unique_ptr<Index> m_index;
};

// The height of a hop's half ellipse over its piece: 1.0 for a single line,
// 0.7 for either stroke of a double line; its half-width is HopRadius.
double HopRise(int16_t kind);
