// Relation lines among the person boxes: what runs under a box, and a way
// around the boxes.
#include "drawing/modDgLineRoute.h"

#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasDocument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace {

// Closer than this a point counts as on a line or an edge.
constexpr double OnLine = 1e-6;

// How far from its first vertex the polyline stays within the box: the
// segment and the share of it.
std::pair<size_t, double> hiddenFromStart(const std::vector<QPointF>& v, const CanvasBox& box) {
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        const auto part = DgSegmentPartWithin(v[i], v[i + 1], box, OnLine);
        if (!part || part->first > 0)
            return {i, 0};
        if (part->second < 1)
            return {i, part->second};
    }
    return {v.size() - 1, 0};
}

} // namespace

CanvasBox DgFrameBox(const CanvasEntity& frame) {
    const QPointF p = frame.insertionPoint();
    const double x2 = p.x() + frame.width(), y2 = p.y() + frame.height();
    return {std::min(p.x(), x2), std::min(p.y(), y2), std::max(p.x(), x2), std::max(p.y(), y2)};
}

std::optional<std::pair<double, double>> DgSegmentPartWithin(const QPointF& a, const QPointF& b, const CanvasBox& box,
                                                             double grow) {
    double t0 = 0, t1 = 1;
    const double d[2] = {b.x() - a.x(), b.y() - a.y()};
    const double from[2] = {a.x(), a.y()};
    const double low[2] = {box.minX - grow, box.minY - grow};
    const double high[2] = {box.maxX + grow, box.maxY + grow};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0) {
            if (from[axis] < low[axis] || from[axis] > high[axis])
                return std::nullopt;
            continue;
        }
        double u0 = (low[axis] - from[axis]) / d[axis];
        double u1 = (high[axis] - from[axis]) / d[axis];
        if (u0 > u1)
            std::swap(u0, u1);
        t0 = std::max(t0, u0);
        t1 = std::min(t1, u1);
        if (t0 > t1)
            return std::nullopt;
    }
    return std::make_pair(t0, t1);
}

const CanvasEntity* DgJointFrame(const CanvasDocument& document, const CanvasEntity& line, const QString& strItem) {
    const CanvasXDataItem* item = line.findExtData(strItem);
    if (!item || !item->isText())
        return nullptr;
    const CanvasEntity* frame = document.findByHandle(item->text);
    return frame && frame->kind() == CanvasEntityKind::Rect && !frame->isDeleted() ? frame : nullptr;
}

DgBoxesNear DgDocumentBoxesNear(const CanvasDocument& document) {
    return [&document](const CanvasBox& area, std::vector<CanvasBox>& boxes) {
        boxes.clear();
        for (const CanvasEntity* frame : document.indexes().entitiesInBox(DgLayer::AttrRect, area))
            if (frame->kind() == CanvasEntityKind::Rect)
                boxes.push_back(DgFrameBox(*frame));
    };
}

bool DgPieceRunsInside(const QPointF& a, const QPointF& b, const CanvasBox& box) {
    const auto part = DgSegmentPartWithin(a, b, box, -OnLine);
    return part && part->second > part->first;
}

bool DgAnyPieceBetweenJoints(const CanvasEntity& line, const CanvasEntity* firstFrame, const CanvasEntity* lastFrame,
                             const DgLinePiece& piece) {
    const std::vector<QPointF>& v = line.vertices();
    if (v.size() < 2)
        return false;
    std::pair<size_t, double> from{0, 0};
    if (firstFrame)
        from = hiddenFromStart(v, DgFrameBox(*firstFrame));
    std::pair<size_t, double> to{v.size() - 2, 1};
    if (lastFrame) {
        const std::vector<QPointF> reversed(v.rbegin(), v.rend());
        const auto back = hiddenFromStart(reversed, DgFrameBox(*lastFrame));
        to = {v.size() - 2 - back.first, 1 - back.second};
    }
    // From the last piece back: the one at the couple line, between the
    // partners' boxes, is where grown boxes cover a line most often.
    const size_t last = std::min(to.first, v.size() - 2);
    for (size_t i = last + 1; i-- > from.first;) {
        const double t0 = i == from.first ? from.second : 0;
        const double t1 = i == to.first ? to.second : 1;
        if (t1 <= t0)
            continue;
        const QPointF a = v[i] + (v[i + 1] - v[i]) * t0;
        const QPointF b = v[i] + (v[i + 1] - v[i]) * t1;
        const CanvasBox reach{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                              std::max(a.y(), b.y())};
        if (piece(a, b, reach))
            return true;
    }
    return false;
}

bool DgLineRunsUnderABox(const CanvasDocument& document, const CanvasEntity& line, const DgBoxesNear& boxesNear) {
    std::vector<CanvasBox> near;
    return DgAnyPieceBetweenJoints(line, DgJointFrame(document, line, DgXData::HJoint1),
                                   DgJointFrame(document, line, DgXData::HJoint2),
                                   [&](const QPointF& a, const QPointF& b, const CanvasBox& reach) {
                                       boxesNear(reach, near);
                                       return std::any_of(near.begin(), near.end(), [&](const CanvasBox& box) {
                                           return DgPieceRunsInside(a, b, box);
                                       });
                                   });
}

namespace {

// A bend weighs as much as this length of line: a longer way round with
// fewer bends reads better than a short zigzag.
constexpr double BendWeight = 20.0;

// The coordinates sorted, those closer than OnLine to the one before dropped.
std::vector<double> distinct(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::vector<double> out;
    for (const double v : values)
        if (out.empty() || v - out.back() > OnLine)
            out.push_back(v);
    return out;
}

size_t indexOf(const std::vector<double>& values, double v) {
    return size_t(std::lower_bound(values.begin(), values.end(), v - OnLine) - values.begin());
}

} // namespace

std::vector<QPointF> DgRouteAround(const QPointF& from, const QPointF& to, const std::vector<CanvasBox>& boxes,
                                   double dblClearance) {
    std::vector<double> xs{from.x(), to.x()}, ys{from.y(), to.y()};
    for (const CanvasBox& box : boxes) {
        xs.insert(xs.end(), {box.minX - dblClearance, box.maxX + dblClearance});
        ys.insert(ys.end(), {box.minY - dblClearance, box.maxY + dblClearance});
    }
    xs = distinct(std::move(xs));
    ys = distinct(std::move(ys));
    const size_t nx = xs.size(), ny = ys.size();
    // What the boxes close, marked on the grid box by box: the points inside
    // a box, and the steps between neighbouring grid lines that pass through
    // one.
    std::vector<bool> insideBox(nx * ny, false);
    std::vector<bool> stepAlongXClosed(nx * ny, false); // from (i, j) to (i + 1, j)
    std::vector<bool> stepAlongYClosed(nx * ny, false); // from (i, j) to (i, j + 1)
    // The grid lines strictly within [low, high]; first > last when none.
    const auto within = [](const std::vector<double>& values, double low, double high) {
        const size_t first = size_t(std::upper_bound(values.begin(), values.end(), low + OnLine) - values.begin());
        const size_t end = size_t(std::lower_bound(values.begin(), values.end(), high - OnLine) - values.begin());
        return std::make_pair(first, end); // [first, end)
    };
    for (const CanvasBox& box : boxes) {
        const auto [i0, i1] = within(xs, box.minX, box.maxX);
        const auto [j0, j1] = within(ys, box.minY, box.maxY);
        // Steps along x on a line through the box: from the line before the
        // box's first inner line to its last inner line.
        const size_t si0 = i0 > 0 ? i0 - 1 : 0, sj0 = j0 > 0 ? j0 - 1 : 0;
        for (size_t j = j0; j < j1; ++j)
            for (size_t i = si0; i < i1 && i + 1 < nx; ++i)
                stepAlongXClosed[i * ny + j] = true;
        for (size_t i = i0; i < i1; ++i)
            for (size_t j = sj0; j < j1 && j + 1 < ny; ++j)
                stepAlongYClosed[i * ny + j] = true;
        for (size_t i = i0; i < i1; ++i)
            for (size_t j = j0; j < j1; ++j)
                insideBox[i * ny + j] = true;
    }
    const size_t fromNode = indexOf(xs, from.x()) * ny + indexOf(ys, from.y());
    const size_t toNode = indexOf(xs, to.x()) * ny + indexOf(ys, to.y());
    if (insideBox[fromNode] || insideBox[toNode])
        return {};
    // A state is a grid point and the axis the path arrived along (0 along
    // x, 1 along y, 2 at the start).
    const auto stateOf = [ny](size_t i, size_t j, int axis) { return (i * ny + j) * 3 + size_t(axis); };
    const size_t states = nx * ny * 3;
    std::vector<double> cost(states, std::numeric_limits<double>::infinity());
    std::vector<size_t> cameFrom(states, states);
    using Entry = std::pair<double, size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    const size_t start = fromNode * 3 + 2;
    const size_t goalI = toNode / ny, goalJ = toNode % ny;
    cost[start] = 0;
    open.push({0, start});
    size_t reached = states;
    while (!open.empty()) {
        const auto [c, s] = open.top();
        open.pop();
        if (c > cost[s])
            continue;
        const size_t node = s / 3;
        const int axis = int(s % 3);
        const size_t i = node / ny, j = node % ny;
        if (i == goalI && j == goalJ) {
            reached = s;
            break;
        }
        const QPointF here(xs[i], ys[j]);
        const struct {
            long di, dj;
            int axis;
        } steps[] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 1}, {0, 1, 1}};
        for (const auto& step : steps) {
            const long ti = long(i) + step.di, tj = long(j) + step.dj;
            if (ti < 0 || tj < 0 || ti >= long(nx) || tj >= long(ny))
                continue;
            const size_t low = std::min(node, size_t(ti) * ny + size_t(tj));
            if (step.axis == 0 ? stepAlongXClosed[low] : stepAlongYClosed[low])
                continue;
            const QPointF there(xs[size_t(ti)], ys[size_t(tj)]);
            const double bend = axis != 2 && axis != step.axis ? BendWeight : 0;
            const double next = c + std::hypot(there.x() - here.x(), there.y() - here.y()) + bend;
            const size_t t = stateOf(size_t(ti), size_t(tj), step.axis);
            if (next < cost[t]) {
                cost[t] = next;
                cameFrom[t] = s;
                open.push({next, t});
            }
        }
    }
    if (reached == states)
        return {};
    std::vector<QPointF> path;
    for (size_t s = reached; s != states; s = cameFrom[s]) {
        const size_t node = s / 3;
        path.emplace_back(xs[node / ny], ys[node % ny]);
    }
    std::reverse(path.begin(), path.end());
    path.front() = from;
    path.back() = to;
    // Bends only: a point on the straight line between its neighbours goes.
    std::vector<QPointF> bends{path.front()};
    for (size_t k = 1; k + 1 < path.size(); ++k) {
        const QPointF& a = bends.back();
        const QPointF& b = path[k + 1];
        const bool straight = (std::fabs(a.x() - path[k].x()) <= OnLine && std::fabs(b.x() - path[k].x()) <= OnLine) ||
                              (std::fabs(a.y() - path[k].y()) <= OnLine && std::fabs(b.y() - path[k].y()) <= OnLine);
        if (!straight)
            bends.push_back(path[k]);
    }
    bends.push_back(path.back());
    return bends;
}
