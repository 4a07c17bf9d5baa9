#include "output/PrintRelLineGeometry.h"

#include "drawing/PageMargins.h"
#include "output/PrintPreviewState.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace {

// Half the distance between the two strokes of a double line.
constexpr double DoubleOffset = 0.2;
// How far a child line hanging on a couple line stops short of its centre.
constexpr double JointShortening = 0.2;
// A crossing this close to an end of either segment (a T-junction, a corner,
// a joint) gets no hop.
constexpr double HopEndClearance = 1.0;

int sign3(double from, double to) {
    // -1 when the coordinate grows, +1 when it shrinks, 0 when it stays.
    return from < to ? -1 : (from > to ? 1 : 0);
}

// The stroke of a single line's segment; a line hanging on a couple line
// ends 0.2 short of it, along its last segment (in y when it is vertical).
PrintLineSegment singleStroke(const PrintRelSource& line, size_t l, bool vertical) {
    const PointData& cur = line.vertices[l];
    const PointData& next = line.vertices[l + 1];
    PrintLineSegment s{cur.x, cur.y, next.x, next.y, PrintStrokeKind::Single, line.lineType};
    if (line.endsOnCoupleLine && l + 2 == line.vertices.size()) {
        double& end = vertical ? s.y2 : s.x2;
        end += (vertical ? cur.y < next.y : cur.x < next.x) ? -JointShortening : JointShortening;
    }
    return s;
}

// The strokes of segment l: a single line's one; a double line's two, one
// to either side, their ends moved along the segment so that they meet the
// strokes of the segments before and after it in clean corners. Both
// strokes of a vertical segment are Double; another's lower one is
// DoubleLower.
void appendStrokes(const PrintRelSource& line, size_t l, bool vertical, std::vector<PrintLineSegment>& out) {
    if (!line.isDouble) {
        out.push_back(singleStroke(line, l, vertical));
        return;
    }
    const auto along = [vertical](const PointData& p) { return vertical ? p.y : p.x; };
    const auto across = [vertical](const PointData& p) { return vertical ? p.x : p.y; };
    const std::vector<PointData>& v = line.vertices;
    const PointData& cur = v[l];
    const PointData& next = v[l + 1];
    const int d = sign3(along(cur), along(next));
    const int s = l > 0 ? sign3(across(v[l - 1]), across(cur)) : 0;
    const int e = l + 2 < v.size() ? sign3(across(v[l + 2]), across(next)) : 0;
    const double o = DoubleOffset;
    const double start = s * o * d;
    const double end = e * o * d;
    const auto stroke = [&](double along1, double across1, double along2, double across2, int16_t kind) {
        out.push_back(vertical ? PrintLineSegment{across1, along1, across2, along2, kind, line.lineType}
                               : PrintLineSegment{along1, across1, along2, across2, kind, line.lineType});
    };
    stroke(along(cur) - start, across(cur) + o, along(next) + end, across(next) + o, PrintStrokeKind::Double);
    stroke(along(cur) + start, across(cur) - o, along(next) - end, across(next) - o,
           vertical ? PrintStrokeKind::Double : PrintStrokeKind::DoubleLower);
}

// True when the crossing (x, y) lies more than 1 from all four ends of the
// piece and the vertical segment.
bool clear(const PrintLineSegment& p, const PrintLineSegment& v, double x, double y) {
    return std::abs(p.x1 - x) > HopEndClearance && std::abs(p.x2 - x) > HopEndClearance &&
           std::abs(v.y1 - y) > HopEndClearance && std::abs(v.y2 - y) > HopEndClearance;
}

// The vertical segments filed in a uniform grid of cells by their bounding
// boxes, each cell in order of x, then of list index: a query along one row
// of cells meets each segment once, already in that order, so that the many
// horizontal pieces need no sorting of what they cross. A cell keeps what a
// horizontal piece tests of each segment beside its index, and where the
// run of segments at the same x ends: the lines of brothers run down from
// their father together, so that many segments share an x, and a piece
// needs only the first of them it crosses.
class VerticalGrid {
public:
    explicit VerticalGrid(const std::vector<PrintLineSegment>& segments) {
        if (segments.empty())
            return;
        m_minX = m_maxX = segments[0].x1;
        m_minY = m_maxY = segments[0].y1;
        for (const PrintLineSegment& s : segments) {
            m_minX = std::min({m_minX, s.x1, s.x2});
            m_maxX = std::max({m_maxX, s.x1, s.x2});
            m_minY = std::min({m_minY, s.y1, s.y2});
            m_maxY = std::max({m_maxY, s.y1, s.y2});
        }
        // About one cell per segment, square cells, at most 4096 along an axis.
        const double w = std::max(m_maxX - m_minX, 1.0);
        const double h = std::max(m_maxY - m_minY, 1.0);
        m_cell = std::sqrt(w * h / double(segments.size()));
        m_cell = std::max({m_cell, w / 4096, h / 4096});
        m_cols = int(w / m_cell) + 1;
        m_rows = int(h / m_cell) + 1;
        std::vector<int> byX(segments.size());
        for (size_t i = 0; i < byX.size(); ++i)
            byX[i] = int(i);
        std::stable_sort(byX.begin(), byX.end(),
                         [&](int a, int b) { return segments[size_t(a)].x1 < segments[size_t(b)].x1; });
        // The cells in one array: the entries of cell k are m_entries[
        // m_cellStart[k] .. m_cellStart[k + 1]), counted first, then filled
        // in order of x.
        m_cellStart.assign(size_t(m_cols) * size_t(m_rows) + 1, 0);
        forCells(segments, byX, [this](size_t cell, int) { ++m_cellStart[cell + 1]; });
        for (size_t k = 1; k < m_cellStart.size(); ++k)
            m_cellStart[k] += m_cellStart[k - 1];
        m_entries.resize(m_cellStart.back());
        std::vector<size_t> fill(m_cellStart.begin(), m_cellStart.end() - 1);
        forCells(segments, byX, [&](size_t cell, int i) {
            const PrintLineSegment& s = segments[size_t(i)];
            m_entries[fill[cell]++] = {s.x1, std::min(s.y1, s.y2), std::max(s.y1, s.y2), i, 0};
        });
        for (size_t k = 0; k + 1 < m_cellStart.size(); ++k)
            markRuns(m_cellStart[k], m_cellStart[k + 1]);
    }

    // Every segment whose box meets the query box, and maybe a few more,
    // some more than once, in no order.
    void candidates(double minX, double minY, double maxX, double maxY, std::vector<int>& out) const {
        out.clear();
        if (!overlaps(minX, minY, maxX, maxY))
            return;
        const int c0 = col(minX), c1 = col(maxX), r0 = row(minY), r1 = row(maxY);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                for (size_t k = cellBegin(r, c); k < cellBegin(r, c) + cellSize(r, c); ++k)
                    out.push_back(m_entries[k].index);
    }

    // For the row of a horizontal piece at y: at every x where a segment
    // crosses it strictly inside, more than 1 from the segments' own ends,
    // the first such segment in list order; in order of x. The row of cells
    // holds each segment once (segments are filed by their one x in one
    // column, and the cells by floor, so a column lies wholly left of the
    // next), in order of x, then of list index.
    void firstCrossedAtEachX(double y, std::vector<int>& out) const {
        out.clear();
        if (m_entries.empty() || y < m_minY || y > m_maxY)
            return;
        const int r = row(y);
        for (int c = 0; c < m_cols; ++c) {
            const size_t end = cellBegin(r, c) + cellSize(r, c);
            for (size_t k = cellBegin(r, c); k < end;) {
                const Entry& e = m_entries[k];
                // At (its x, y) exactly; the tests are those of clear().
                if (e.yMin < y && e.yMax > y && std::abs(e.yMin - y) > HopEndClearance &&
                    std::abs(e.yMax - y) > HopEndClearance) {
                    out.push_back(e.index);
                    k = size_t(e.runEnd); // the others at this x come later in list order
                } else {
                    ++k;
                }
            }
        }
    }

private:
    struct Entry {
        double x;
        double yMin;
        double yMax;
        int index;
        int runEnd; // the position after the last entry of the cell at this x
    };

    void markRuns(size_t begin, size_t end) {
        size_t runEnd = end;
        for (size_t k = end; k-- > begin;) {
            if (k + 1 < end && m_entries[k + 1].x != m_entries[k].x)
                runEnd = k + 1;
            m_entries[k].runEnd = int(runEnd);
        }
    }

    // Visits every cell each segment's box lies in, the segments in the
    // given order.
    template <class Visit>
    void forCells(const std::vector<PrintLineSegment>& segments, const std::vector<int>& order, Visit&& visit) const {
        for (const int i : order) {
            const PrintLineSegment& s = segments[size_t(i)];
            const int c0 = col(std::min(s.x1, s.x2)), c1 = col(std::max(s.x1, s.x2));
            const int r0 = row(std::min(s.y1, s.y2)), r1 = row(std::max(s.y1, s.y2));
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    visit(size_t(r) * size_t(m_cols) + size_t(c), i);
        }
    }
    size_t cellBegin(int r, int c) const { return m_cellStart[size_t(r) * size_t(m_cols) + size_t(c)]; }
    size_t cellSize(int r, int c) const {
        const size_t k = size_t(r) * size_t(m_cols) + size_t(c);
        return m_cellStart[k + 1] - m_cellStart[k];
    }

    bool overlaps(double minX, double minY, double maxX, double maxY) const {
        return !m_entries.empty() && maxX >= m_minX && minX <= m_maxX && maxY >= m_minY && minY <= m_maxY;
    }

    // Cells by floor, clamped into the grid: monotonic, so a point lying in two
    // closed boxes falls in a cell both boxes were filed or queried in.
    int col(double x) const { return std::clamp(int(std::floor((x - m_minX) / m_cell)), 0, m_cols - 1); }
    int row(double y) const { return std::clamp(int(std::floor((y - m_minY) / m_cell)), 0, m_rows - 1); }

    double m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
    double m_cell = 1;
    int m_cols = 0, m_rows = 0;
    std::vector<size_t> m_cellStart;
    std::vector<Entry> m_entries;
};

// The vertical segments that cross one row strictly inside, more than 1
// from the segments' own ends, sorted by x. A piece on the row may hop
// those inside it and more than 1 from its own ends: a run of them in x,
// whose smallest list index a sparse table gives at once.
class HorizontalCrossings {
public:
    // From the crossings as the grid gives them, one at each x (segments at
    // one x are one crossing: only the first in list order can be taken).
    void assign(const std::vector<int>& near, const std::vector<PrintLineSegment>& verticalList) {
        m_x.clear();
        for (int k : near)
            m_x.push_back(verticalList[size_t(k)].x1);
        m_levels = 1;
        level(0).assign(near.begin(), near.end());
        for (size_t w = 1; 2 * w <= near.size(); w *= 2) {
            std::vector<int>& next = level(m_levels);
            const std::vector<int>& prev = m_min[m_levels - 1];
            next.resize(prev.size() - w);
            for (size_t i = 0; i < next.size(); ++i)
                next[i] = std::min(prev[i], prev[i + w]);
            ++m_levels;
        }
    }

    // The crossings [from, to) in order of x.
    struct Range {
        size_t from = 0;
        size_t to = 0;
    };
    Range all() const { return {0, m_x.size()}; }

    // The smallest list index among the crossings more than 1 from both
    // ends of the part, by the same tests as clear(); -1 when none. They
    // are looked for within `range`, which holds them (the crossings of a
    // part it was cut from), and it is narrowed to them: a part cut from
    // this one has its crossings among them.
    int first(const PrintLineSegment& part, Range& range) const {
        const double lo = std::min(part.x1, part.x2), hi = std::max(part.x1, part.x2);
        const auto begin = m_x.begin() + std::ptrdiff_t(range.from), end = m_x.begin() + std::ptrdiff_t(range.to);
        const auto from =
            std::partition_point(begin, end, [&](double x) { return !(x > lo && std::abs(lo - x) > HopEndClearance); });
        const auto to =
            std::partition_point(from, end, [&](double x) { return x < hi && std::abs(hi - x) > HopEndClearance; });
        range = {size_t(from - m_x.begin()), size_t(to - m_x.begin())};
        if (from >= to)
            return -1;
        const size_t a = range.from, n = range.to - range.from;
        size_t j = 0;
        while ((size_t(2) << j) <= n)
            ++j;
        return std::min(m_min[j][a], m_min[j][a + n - (size_t(1) << j)]);
    }

private:
    std::vector<int>& level(size_t j) {
        if (m_min.size() <= j)
            m_min.resize(j + 1);
        return m_min[j];
    }

    std::vector<double> m_x;
    std::vector<std::vector<int>> m_min; // m_min[j][i]: smallest index of crossings i to i + 2^j - 1
    size_t m_levels = 0;                 // of m_min, those of the crossings now held
};

} // namespace

std::vector<RectData> PrintableAreas(const PrintPreviewState& state, int16_t figureType, int16_t writeDirection) {
    const double s = state.scale;
    std::vector<RectData> areas;
    areas.reserve(size_t(std::max<int16_t>(state.pageCount, 0)));
    for (int i = 0; i < state.pageCount; ++i) {
        const PageArea& page = state.pages[size_t(i)];
        const bool footerPage = i == state.footerPage;
        // A statutory list's last page ends at its certification band.
        const CanvasBox room = ListPrintableArea(page, state.margins, s, footerPage && figureType != 0);
        RectData a{room.minX, room.minY, room.maxX, room.maxY};
        if (footerPage && figureType == 0) {
            // The footer block: its position from the page edge, then its
            // lines at a pitch of 6 with 2 of frame, then 1 clear.
            const double footer = state.footerPosition / s + (state.footerLines * 6 + 2) + 1;
            if (writeDirection == 0)
                a.x1 = page.x1 + footer;
            else
                a.y1 = page.y1 + footer;
        }
        areas.push_back(a);
    }
    return areas;
}

PrintRelStrokes SplitRelStrokes(const std::vector<PrintRelSource>& lines) {
    PrintRelStrokes out;
    // Every vertical stroke first, then every other one, each walk in the
    // order of the lines.
    for (const PrintRelSource& line : lines) {
        for (size_t l = 0; l + 1 < line.vertices.size(); ++l) {
            const PointData& cur = line.vertices[l];
            const PointData& next = line.vertices[l + 1];
            if (cur.x != next.x)
                continue;
            out.verticalList.push_back({cur.x, cur.y, next.x, next.y, 0, line.lineType});
            appendStrokes(line, l, true, out.vertical);
        }
    }
    for (const PrintRelSource& line : lines)
        for (size_t l = 0; l + 1 < line.vertices.size(); ++l)
            if (line.vertices[l].x != line.vertices[l + 1].x)
                appendStrokes(line, l, false, out.nonVertical);
    return out;
}

std::vector<PrintLineSegment> ClipStrokesToAreas(const std::vector<PrintLineSegment>& strokes,
                                                 const std::vector<RectData>& areas) {
    std::vector<PrintLineSegment> pieces;
    for (const PrintLineSegment& s : strokes) {
        const ClipLineData line{s.x1, s.y1, s.x2, s.y2, s.kind, s.lineType};
        for (const RectData& area : areas) {
            ClipLineData piece;
            const int16_t result = ClipLineByRect(line, area, piece);
            if (result == 0)
                continue;
            pieces.push_back({piece.x1, piece.y1, piece.x2, piece.y2, piece.value1, piece.value2});
            if (result == 2)
                break;
        }
    }
    return pieces;
}

double HopRadius(int16_t kind) {
    return kind == PrintStrokeKind::DoubleLower ? 0.7 : 1.0;
}

struct PrintHopSearch::Index {
    explicit Index(const std::vector<PrintLineSegment>& verticalList) : grid(verticalList) {}
    // The crossings of the whole row at y: a horizontal piece's are those
    // of its row that lie inside it. The lines of brothers lie on a few rows
    // (16,894 pieces on 88 rows in the 9000-person family in rows), so each
    // row is gathered once and kept, up to a bound on what is held.
    const HorizontalCrossings& rowAt(double y, const std::vector<PrintLineSegment>& verticalList) {
        const auto found = rows.find(y);
        if (found != rows.end())
            return found->second;
        if (crossingsHeld > MaxCrossingsHeld) {
            rows.clear();
            crossingsHeld = 0;
        }
        grid.firstCrossedAtEachX(y, near);
        HorizontalCrossings& row = rows[y];
        row.assign(near, verticalList);
        crossingsHeld += near.size();
        return row;
    }
    static constexpr size_t MaxCrossingsHeld = size_t(1) << 18;
    VerticalGrid grid;
    std::vector<int> near;
    std::unordered_map<double, HorizontalCrossings> rows;
    size_t crossingsHeld = 0;
    std::vector<HorizontalCrossings::Range> ranges; // per part of the piece being cut, where its crossings lie
};

PrintHopSearch::PrintHopSearch(const std::vector<PrintLineSegment>& verticalList)
    : m_vertical(verticalList), m_index(std::make_unique<Index>(verticalList)) {}

PrintHopSearch::~PrintHopSearch() = default;

void PrintHopSearch::cut(const PrintLineSegment& piece, std::vector<PrintLineSegment>& parts,
                         std::vector<PrintHop>& hops) {
    parts.assign(1, piece);
    hops.clear();
    Index& index = *m_index;
    std::vector<int>& near = index.near;
    // A split changes only x: the far parts of a horizontal piece are
    // horizontal too, and share its crossings.
    const bool horizontal = piece.y1 == piece.y2;
    const HorizontalCrossings* crossings = nullptr;
    if (horizontal) {
        crossings = &index.rowAt(piece.y1, m_vertical);
        index.ranges.assign(1, crossings->all());
    }
    auto split = [&](size_t j, PrintLineSegment& p, const PointData& c) {
        const double r = HopRadius(p.kind);
        PrintLineSegment farPart = p;
        if (p.x1 < p.x2) {
            p.x2 = c.x - r;
            farPart.x1 = c.x + r;
        } else {
            p.x2 = c.x + r;
            farPart.x1 = c.x - r;
        }
        parts[j] = p;
        parts.push_back(farPart);
        hops.push_back({c.x, c.y, p.kind});
    };
    // The parts grow while they are walked: a far part is searched in its
    // turn.
    for (size_t j = 0; j < parts.size(); ++j) {
        PrintLineSegment p = parts[j];
        if (horizontal) {
            // The first segment in list order that the part may hop; again
            // for the shortened part until none is left. A far part cut off
            // keeps the range of the crossings of the part it came from.
            HorizontalCrossings::Range range = index.ranges[j];
            // A vertical segment crosses a horizontal part at its own x on
            // the part's y, exactly as CalcCrossPoint gives it.
            for (int k; (k = crossings->first(p, range)) >= 0;) {
                split(j, p, {m_vertical[size_t(k)].x1, p.y1});
                index.ranges.push_back(range);
            }
            continue;
        }
        // Any other part: its candidates in list order, from the first one
        // again after each split (the shortened part lies within the part,
        // so its candidates are among these).
        index.grid.candidates(std::min(p.x1, p.x2), std::min(p.y1, p.y2), std::max(p.x1, p.x2), std::max(p.y1, p.y2),
                              near);
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
        for (size_t n = 0; n < near.size(); ++n) {
            const PrintLineSegment& v = m_vertical[size_t(near[n])];
            PointData c;
            if (CalcCrossPoint({p.x1, p.y1}, {p.x2, p.y2}, {v.x1, v.y1}, {v.x2, v.y2}, c) != 3 ||
                !clear(p, v, c.x, c.y))
                continue;
            split(j, p, c);
            n = size_t(-1);
        }
    }
}

double HopRise(int16_t kind) {
    return kind == PrintStrokeKind::Single ? 1.0 : 0.7;
}
