#include "output/PrintRelLineGeometry.h"

#include "output/PrintPreviewState.h"

#include <algorithm>
#include <cmath>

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

void appendVertical(const PrintRelSource& line, size_t l, PrintRelStrokes& out) {
    const std::vector<PointData>& v = line.vertices;
    const size_t last = v.size() - 2;
    const PointData& cur = v[l];
    const PointData& next = v[l + 1];
    out.verticalList.push_back({cur.x, cur.y, next.x, next.y, 0, line.lineType});
    if (!line.isDouble) {
        out.vertical.push_back(singleStroke(line, l, true));
        return;
    }
    const int d = sign3(cur.y, next.y);
    const int s = l > 0 ? sign3(v[l - 1].x, cur.x) : 0;
    const int e = l < last ? sign3(v[l + 2].x, next.x) : 0;
    const double o = DoubleOffset;
    out.vertical.push_back({cur.x + o, cur.y - s * o * d, next.x + o, next.y + e * o * d, PrintStrokeKind::Double,
                            line.lineType});
    out.vertical.push_back({cur.x - o, cur.y + s * o * d, next.x - o, next.y - e * o * d, PrintStrokeKind::Double,
                            line.lineType});
}

void appendNonVertical(const PrintRelSource& line, size_t l, PrintRelStrokes& out) {
    const std::vector<PointData>& v = line.vertices;
    const size_t last = v.size() - 2;
    const PointData& cur = v[l];
    const PointData& next = v[l + 1];
    if (!line.isDouble) {
        out.nonVertical.push_back(singleStroke(line, l, false));
        return;
    }
    const int d = sign3(cur.x, next.x);
    const int s = l > 0 ? sign3(v[l - 1].y, cur.y) : 0;
    const int e = l < last ? sign3(v[l + 2].y, next.y) : 0;
    const double o = DoubleOffset;
    out.nonVertical.push_back({cur.x - s * o * d, cur.y + o, next.x + e * o * d, next.y + o, PrintStrokeKind::Double,
                               line.lineType});
    out.nonVertical.push_back({cur.x + s * o * d, cur.y - o, next.x - e * o * d, next.y - o,
                               PrintStrokeKind::DoubleLower, line.lineType});
}

// The vertical segments filed in a uniform grid of cells by their bounding
// boxes. Each cell lists its segments in ascending list order, so the
// candidates of a query come out in list order after one merge.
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
        m_cells.resize(size_t(m_cols) * size_t(m_rows));
        for (size_t i = 0; i < segments.size(); ++i) {
            const PrintLineSegment& s = segments[i];
            const int c0 = col(std::min(s.x1, s.x2)), c1 = col(std::max(s.x1, s.x2));
            const int r0 = row(std::min(s.y1, s.y2)), r1 = row(std::max(s.y1, s.y2));
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    m_cells[size_t(r) * size_t(m_cols) + size_t(c)].push_back(int(i));
        }
    }

    // Every segment whose box meets the query box (and maybe a few more), in
    // ascending list order without repeats.
    void candidates(double minX, double minY, double maxX, double maxY, std::vector<int>& out) const {
        out.clear();
        if (m_cells.empty() || maxX < m_minX || minX > m_maxX || maxY < m_minY || minY > m_maxY)
            return;
        const int c0 = col(minX), c1 = col(maxX), r0 = row(minY), r1 = row(maxY);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const std::vector<int>& cell = m_cells[size_t(r) * size_t(m_cols) + size_t(c)];
                out.insert(out.end(), cell.begin(), cell.end());
            }
        if (c0 != c1 || r0 != r1) {
            std::sort(out.begin(), out.end());
            out.erase(std::unique(out.begin(), out.end()), out.end());
        }
    }

private:
    // Cells by floor, clamped into the grid: monotonic, so a point lying in two
    // closed boxes falls in a cell both boxes were filed or queried in.
    int col(double x) const { return std::clamp(int(std::floor((x - m_minX) / m_cell)), 0, m_cols - 1); }
    int row(double y) const { return std::clamp(int(std::floor((y - m_minY) / m_cell)), 0, m_rows - 1); }

    double m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
    double m_cell = 1;
    int m_cols = 0, m_rows = 0;
    std::vector<std::vector<int>> m_cells;
};

} // namespace

std::vector<RectData> PrintableAreas(const PrintPreviewState& state, int16_t figureType, int16_t writeDirection) {
    const double s = state.scale;
    std::vector<RectData> areas;
    areas.reserve(size_t(std::max<int16_t>(state.pageCount, 0)));
    for (int i = 0; i < state.pageCount; ++i) {
        const PageArea& page = state.pages[size_t(i)];
        RectData a{page.x1 + state.marginLeft / s, page.y1 + state.marginBottom / s, page.x2 - state.marginRight / s,
                   page.y2 - state.marginTop / s};
        if (i == state.footerPage) {
            // The footer block: its position from the page edge, then its
            // lines at a pitch of 6 with 2 of frame, then 1 clear.
            const double footer = state.footerPosition / s + (state.footerLines * 6 + 2) + 1;
            if (figureType != 0)
                a.y1 = page.y1 + state.certificationWidth / s;
            else if (writeDirection == 0)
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
    for (const PrintRelSource& line : lines)
        for (size_t l = 0; l + 1 < line.vertices.size(); ++l)
            if (line.vertices[l].x == line.vertices[l + 1].x)
                appendVertical(line, l, out);
    for (const PrintRelSource& line : lines)
        for (size_t l = 0; l + 1 < line.vertices.size(); ++l)
            if (line.vertices[l].x != line.vertices[l + 1].x)
                appendNonVertical(line, l, out);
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

std::vector<PrintHop> CutHops(std::vector<PrintLineSegment>& pieces, const std::vector<PrintLineSegment>& verticalList) {
    std::vector<PrintHop> hops;
    const VerticalGrid grid(verticalList);
    std::vector<int> near;
    // The list grows while it is walked: the far part of a split piece is
    // searched in its turn.
    for (size_t i = 0; i < pieces.size(); ++i) {
        bool split = true;
        while (split) {
            split = false;
            const PrintLineSegment p = pieces[i];
            grid.candidates(std::min(p.x1, p.x2), std::min(p.y1, p.y2), std::max(p.x1, p.x2), std::max(p.y1, p.y2),
                            near);
            for (int k : near) {
                const PrintLineSegment& v = verticalList[size_t(k)];
                PointData c;
                if (CalcCrossPoint({p.x1, p.y1}, {p.x2, p.y2}, {v.x1, v.y1}, {v.x2, v.y2}, c) != 3)
                    continue;
                if (std::abs(p.x1 - c.x) <= HopEndClearance || std::abs(p.x2 - c.x) <= HopEndClearance ||
                    std::abs(v.y1 - c.y) <= HopEndClearance || std::abs(v.y2 - c.y) <= HopEndClearance)
                    continue;
                const double r = HopRadius(p.kind);
                PrintLineSegment farPart = p;
                if (p.x1 < p.x2) {
                    pieces[i].x2 = c.x - r;
                    farPart.x1 = c.x + r;
                } else {
                    pieces[i].x2 = c.x + r;
                    farPart.x1 = c.x - r;
                }
                pieces.push_back(farPart);
                hops.push_back({c.x, c.y, p.kind});
                split = true;
                break;
            }
        }
    }
    return hops;
}

std::vector<PointData> HopPolyline(const PrintHop& hop, int chords) {
    const double halfWidth = hop.kind == PrintStrokeKind::DoubleLower ? 0.7 : 1.0;
    const double height = hop.kind == PrintStrokeKind::Single ? 1.0 : 0.7;
    std::vector<PointData> points;
    points.reserve(size_t(chords) + 1);
    for (int j = 0; j <= chords; ++j) {
        const double t = Geometry::Pi * double(chords - j) / chords;
        points.push_back({hop.x + halfWidth * std::cos(t), hop.y + height * std::sin(t)});
    }
    // Exactly on the gap's ends, whatever the rounding of the angles.
    points.front() = {hop.x - halfWidth, hop.y};
    points.back() = {hop.x + halfWidth, hop.y};
    return points;
}
