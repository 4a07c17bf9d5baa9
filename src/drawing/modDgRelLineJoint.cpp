// Relation line joints: adding, deleting, and re-attaching hanging lines.
#include "drawing/modDgRelLineJoint.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/DgPersonBoxField.h"
#include "drawing/DgRejoinBoxes.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgConnector.h"
#include "drawing/modDgLineRoute.h"
#include "drawing/modDgLoadSetting.h"
#include "drawing/modDgRelLine.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasEditScope.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Click tolerances in screen pixels.
constexpr double AddTolerancePixels = 4.0;
constexpr double DeleteTolerancePixels = 1.5 * AddTolerancePixels;

// The selected relation line: the first member of "Selection" when it is a
// polyline.
CanvasEntity* selectedPolyline(DiagramState& state) {
    CanvasSelectionSet* selection = state.Document.selectionSet(SelectionSetName);
    if (!selection || selection->count() == 0)
        return nullptr;
    CanvasEntity* first = selection->item(0);
    return first && first->kind() == CanvasEntityKind::Polyline ? first : nullptr;
}

// Writes the vertices (and the background's) as one undo step.
void writeAsOneStep(DiagramState& state, CanvasEntity& line, const std::vector<PointData>& points) {
    if (points.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
        throw RuntimeError::overflow();
    CanvasEditScope scope(state.Document);
    DgModifyRelLine(&line, points, static_cast<int16_t>(points.size()));
    scope.commit();
    state.CanUndo = 1;
}

bool isRelationLineLayer(const QString& layer) {
    return layer == DgLayer::RelationLine || layer == DgLayer::RelationLineDbl;
}

} // namespace

bool DgAddRelLineJoint(DiagramState& state, double x, double y) {
    try {
        CanvasEntity* line = selectedPolyline(state);
        if (!line)
            return false;
        const int s = line->segmentAt(QPointF(x, y), AddTolerancePixels * state.Document.pixelSize());
        if (s < 0)
            return false;
        std::vector<PointData> pts;
        const int16_t m = DgGetLinePoints(*line, pts);
        pts.resize(m);
        PointData foot;
        CalcPerpendicularPoint(x, y, pts[s].x, pts[s].y, pts[s + 1].x, pts[s + 1].y, foot.x, foot.y);
        pts.insert(pts.begin() + s + 1, 2, foot);
        writeAsOneStep(state, *line, pts);
        return true;
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgAddRelLineJoint"), e);
        return false;
    }
}

bool DgDeleteRelLineJoint(DiagramState& state, double x, double y) {
    try {
        CanvasEntity* line = selectedPolyline(state);
        if (!line)
            return false;
        const CanvasEditState& edit = state.EditState;
        const int g = std::min<int>(edit.GripCount, static_cast<int>(edit.Grips.size()));
        const double tolerance = DeleteTolerancePixels * state.Document.pixelSize();
        int i = 0;
        while (i < g && !(std::fabs(x - edit.Grips[i].x) <= tolerance && std::fabs(y - edit.Grips[i].y) <= tolerance))
            ++i;
        // The ends and the middles of the end segments start no deletion.
        if (i < 2 || i >= g - 2)
            return false;
        // The middle of the second-last segment takes the pair before it.
        if (i == g - 3) {
            if (g < 6)
                return false;
            --i;
        }
        std::vector<PointData> pts;
        const int16_t m = DgGetLinePoints(*line, pts);
        // A grip list of another line: no such pair on this one.
        if (i + 2 >= m)
            throw RuntimeError::subscriptOutOfRange();
        pts.resize(m);
        pts.erase(pts.begin() + i, pts.begin() + i + 2);
        // Segment k runs along y for even k in vertical writing (along x in
        // horizontal writing): the vertex before the gap lines up with the
        // one after it along the segment that now joins them.
        const PointData& w = pts[i];
        PointData& before = pts[i - 1];
        const bool takeY = state.IsVertical() == (i % 2 == 0);
        if (takeY)
            before.y = w.y;
        else
            before.x = w.x;
        writeAsOneStep(state, *line, pts);
        return true;
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgDeleteRelLineJoint"), e);
        return false;
    }
}

void DgRenewJointLines(DiagramState& state, CanvasEntity& coupleLine) {
    const QString handle = coupleLine.handle();
    if (handle.isEmpty())
        return; // a line outside the drawing has nothing hanging on it
    const bool vertical = state.IsVertical();
    const QPointF p0 = coupleLine.vertex(0);
    const QPointF pl = coupleLine.vertex(coupleLine.vertexCount() - 1);
    const double middle = vertical ? (p0.x() + pl.x()) / 2 : (p0.y() + pl.y()) / 2;
    const int16_t axis = vertical ? 0 : 1;
    for (CanvasEntity* line : state.Document.indexes().entitiesWithExtData(DgXData::HJointLine, handle)) {
        if (line == &coupleLine || line->kind() != CanvasEntityKind::Polyline || !isRelationLineLayer(line->layer()))
            continue;
        const int n = line->vertexCount();
        const QPointF last = line->vertex(n - 1);
        const QPointF prev = line->vertex(n - 2);
        if (coupleLine.segmentAt(last, 0) >= 0)
            continue;
        double cx = 0, cy = 0;
        if (GetLineCrossPoint(axis, coupleLine, prev.x(), prev.y(), cx, cy)) {
            line->setVertex(n - 1, vertical ? QPointF(last.x(), cy) : QPointF(cx, last.y()));
        } else if (vertical ? GetLineCrossPoint(axis, coupleLine, middle, prev.y(), cx, cy)
                            : GetLineCrossPoint(axis, coupleLine, prev.x(), middle, cx, cy)) {
            line->setVertex(n - 1, vertical ? QPointF(middle, cy) : QPointF(cx, middle));
            line->setVertex(n - 2, vertical ? QPointF(middle, prev.y()) : QPointF(prev.x(), middle));
        }
    }
}

namespace {

// Closer than this a point counts as on a line or an edge.
constexpr double OnLine = 1e-6;

// The middle of the longest stretch of the polyline that runs outside every
// one of the boxes; none when the boxes hide all of it.
std::optional<QPointF> middleOfSeenStretch(const std::vector<QPointF>& v, const std::vector<CanvasBox>& boxes) {
    // The seen pieces as (start, end) distances along the line.
    std::vector<std::pair<double, double>> seen;
    double along = 0;
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        const double length = std::hypot(v[i + 1].x() - v[i].x(), v[i + 1].y() - v[i].y());
        std::vector<std::pair<double, double>> hidden;
        for (const CanvasBox& box : boxes)
            if (const auto part = DgSegmentPartWithin(v[i], v[i + 1], box, OnLine))
                hidden.push_back(*part);
        std::sort(hidden.begin(), hidden.end());
        double t = 0;
        auto keep = [&](double t0, double t1) {
            if (t1 <= t0 || length == 0)
                return;
            const double s0 = along + t0 * length, s1 = along + t1 * length;
            if (!seen.empty() && std::fabs(seen.back().second - s0) <= OnLine)
                seen.back().second = s1; // runs on across the vertex
            else
                seen.emplace_back(s0, s1);
        };
        for (const auto& [h0, h1] : hidden) {
            keep(t, h0);
            t = std::max(t, h1);
        }
        keep(t, 1);
        along += length;
    }
    const auto longest = std::max_element(
        seen.begin(), seen.end(), [](const auto& p, const auto& q) { return p.second - p.first < q.second - q.first; });
    if (longest == seen.end() || longest->second - longest->first <= OnLine)
        return std::nullopt;
    double rest = (longest->first + longest->second) / 2;
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        const double length = std::hypot(v[i + 1].x() - v[i].x(), v[i + 1].y() - v[i].y());
        if (length > 0 && rest <= length)
            return v[i] + (v[i + 1] - v[i]) * (rest / length);
        rest -= length;
    }
    return v.back();
}

bool withinAny(const QPointF& p, const std::vector<CanvasBox>& boxes) {
    for (const CanvasBox& box : boxes)
        if (p.x() >= box.minX - OnLine && p.x() <= box.maxX + OnLine && p.y() >= box.minY - OnLine &&
            p.y() <= box.maxY + OnLine)
            return true;
    return false;
}

// The relation type item as a number (0 when missing), read without a
// QVariant where it is stored as one.
int relationTypeOf(const CanvasEntity& line) {
    const CanvasXDataItem* item = line.findExtData(DgXData::RelationType);
    if (!item)
        return 0;
    return item->isText() ? item->value().toInt() : int(item->number);
}

bool hasRelationType(const CanvasEntity& line, int16_t intType) {
    return line.kind() == CanvasEntityKind::Polyline && isRelationLineLayer(line.layer()) && !line.isDeleted() &&
           relationTypeOf(line) == intType;
}

// Re-joins the lines hanging from the couple line (found by the caller) to
// it as the partners' boxes now lie (see DgRejoinLinesOfBoxes).
void rejoinHangingLines(DiagramState& state, CanvasEntity& coupleLine, const std::vector<CanvasBox>& partners,
                        const std::vector<CanvasEntity*>& hanging) {
    if (coupleLine.vertexCount() < 2)
        return;
    std::optional<QPointF> middle;
    bool middleSought = false;
    for (CanvasEntity* line : hanging) {
        if (line == &coupleLine || line->kind() != CanvasEntityKind::Polyline || !isRelationLineLayer(line->layer()) ||
            line->vertexCount() < 2)
            continue;
        std::vector<PointData> pts;
        const int16_t n = DgGetLinePoints(*line, pts);
        const QPointF last(pts[n - 1].x, pts[n - 1].y);
        if (coupleLine.segmentAt(last, OnLine) >= 0 && !withinAny(last, partners))
            continue;
        if (!middleSought) {
            middle = middleOfSeenStretch(coupleLine.vertices(), partners);
            middleSought = true;
        }
        if (!middle)
            return;
        // The last segment keeps its direction: across the sibling axis when
        // it has no length.
        PointData& prev = pts[n - 2];
        const bool alongX = prev.x != pts[n - 1].x || (prev.y == pts[n - 1].y && !state.IsVertical());
        if (alongX)
            prev.y = middle->y();
        else
            prev.x = middle->x();
        pts[n - 1] = {middle->x(), middle->y()};
        DgModifyRelLine(line, pts, n);
    }
}

// The boxes of the partners a couple line joins.
std::vector<CanvasBox> partnerBoxes(const CanvasEntity& coupleLine, const DgRejoinBoxes& boxes) {
    std::vector<CanvasBox> partners;
    for (const QString& item : {DgXData::HJoint1, DgXData::HJoint2})
        if (const CanvasEntity* frame = boxes.jointFrame(coupleLine, item))
            partners.push_back(DgFrameBox(*frame));
    return partners;
}

// The relation lines joined to the boxes, sorted into couple lines and
// parent-child lines, and the lines hanging from a couple line.
struct LinesOfBoxes {
    std::vector<CanvasEntity*> coupleLines;
    std::vector<CanvasEntity*> childLines;
    virtual ~LinesOfBoxes() = default;
    virtual std::vector<CanvasEntity*> hangingFrom(const CanvasEntity& coupleLine) const = 0;

protected:
    void sortIn(CanvasEntity* line) {
        if (hasRelationType(*line, DgRelationType::Couple))
            coupleLines.push_back(line);
        else if (hasRelationType(*line, DgRelationType::ParentChild))
            childLines.push_back(line);
    }
};

// For a few boxes: the document's index of joint handles, box by box, each
// box's lines fitted first (fitEnds) and the lines that pass where it now
// lies taken as parent-child lines too.
struct LinesOfFewBoxes : LinesOfBoxes {
    LinesOfFewBoxes(DiagramState& state, const std::vector<CanvasEntity*>& frames, bool fitEnds)
        : m_document(state.Document) {
        for (CanvasEntity* frame : frames) {
            if (fitEnds)
                DgFitRelLineToPerson(state, *frame);
            const QString handle = frame->handle();
            for (const QString& item : {DgXData::HJoint1, DgXData::HJoint2})
                for (CanvasEntity* line : m_document.indexes().entitiesWithExtData(item, handle))
                    sortIn(line);
            for (const QString& layer : {DgLayer::RelationLine, DgLayer::RelationLineDbl})
                for (CanvasEntity* line : m_document.indexes().entitiesInBox(layer, DgFrameBox(*frame)))
                    if (hasRelationType(*line, DgRelationType::ParentChild))
                        childLines.push_back(line);
        }
    }
    std::vector<CanvasEntity*> hangingFrom(const CanvasEntity& coupleLine) const override {
        return m_document.indexes().entitiesWithExtData(DgXData::HJointLine, coupleLine.handle());
    }

private:
    const CanvasDocument& m_document;
};

// For many boxes (a whole drawing renewed): one walk over the relation lines,
// their joints read by entity id, costs less than the look-ups box by box,
// each of which spells out a handle. Nearly every line is joined to a changed
// box already: none is looked for by place. Only relation lines are found
// hanging from a couple line: nothing else is re-joined.
struct LinesOfManyBoxes : LinesOfBoxes {
    LinesOfManyBoxes(DiagramState& state, const std::vector<CanvasEntity*>& frames, bool fitEnds) {
        std::unordered_set<int64_t> changed;
        changed.reserve(frames.size());
        for (CanvasEntity* frame : frames) {
            if (fitEnds)
                DgFitRelLineToPerson(state, *frame);
            if (frame->id() > 0)
                changed.insert(frame->id());
        }
        for (CanvasEntity* line : state.Document.entities()) {
            if (line->kind() != CanvasEntityKind::Polyline || !isRelationLineLayer(line->layer()))
                continue;
            if (changed.count(DgRejoinBoxes::namedId(*line, DgXData::HJoint1)) ||
                changed.count(DgRejoinBoxes::namedId(*line, DgXData::HJoint2)))
                sortIn(line);
            if (const int64_t couple = DgRejoinBoxes::namedId(*line, DgXData::HJointLine))
                m_hanging[couple].push_back(line);
        }
    }
    std::vector<CanvasEntity*> hangingFrom(const CanvasEntity& coupleLine) const override {
        const auto found = m_hanging.find(coupleLine.id());
        return found != m_hanging.end() ? found->second : std::vector<CanvasEntity*>{};
    }

private:
    std::unordered_map<int64_t, std::vector<CanvasEntity*>> m_hanging;
};

} // namespace

void DgRejoinLinesOfBoxes(DiagramState& state, const std::vector<CanvasEntity*>& frames,
                          const DgPersonBoxField& field, bool fitEnds) {
    const DgRejoinBoxes boxes(state.Document, field);
    // Up to this many changed boxes the lines passing where they lie are
    // looked up by place; beyond it nearly every line is joined to a changed
    // box already, and the look-ups would cost more than the whole renewal
    // (3000 persons turned: 0.49 s against 0.07 s).
    constexpr size_t MostPlaceLookUps = 256;
    std::unique_ptr<LinesOfBoxes> joined;
    if (frames.size() <= MostPlaceLookUps)
        joined = std::make_unique<LinesOfFewBoxes>(state, frames, fitEnds);
    else
        joined = std::make_unique<LinesOfManyBoxes>(state, frames, fitEnds);
    std::vector<CanvasEntity*>& coupleLines = joined->coupleLines;
    // The parent-child lines the boxes' changes may have put under a box:
    // those joined to the boxes or hanging on their couple lines, and any
    // that pass where the boxes now lie.
    std::vector<CanvasEntity*>& childLines = joined->childLines;
    std::sort(coupleLines.begin(), coupleLines.end());
    coupleLines.erase(std::unique(coupleLines.begin(), coupleLines.end()), coupleLines.end());
    for (CanvasEntity* couple : coupleLines) {
        const std::vector<CanvasEntity*> hanging = joined->hangingFrom(*couple);
        rejoinHangingLines(state, *couple, partnerBoxes(*couple, boxes), hanging);
        for (CanvasEntity* line : hanging)
            if (hasRelationType(*line, DgRelationType::ParentChild))
                childLines.push_back(line);
    }
    std::sort(childLines.begin(), childLines.end());
    childLines.erase(std::unique(childLines.begin(), childLines.end()), childLines.end());
    for (CanvasEntity* line : childLines)
        if (DgChildLineMissesParentBar(state, *line, boxes) || boxes.lineRunsUnderABox(*line))
            DgRouteChildLineAnew(state, *line, boxes);
}

DgPersonBoxField DgPersonBoxFieldOf(const CanvasDocument& document) {
    DgPersonBoxField field;
    for (CanvasEntity* e : document.entities())
        if (e->kind() == CanvasEntityKind::Rect && e->layer() == DgLayer::AttrRect) {
            const int32_t id = GetEntityExtData(*e, DgXData::PersonID, 0).toInt();
            if (id >= 1)
                field.add(id, e, DgFrameBox(*e));
        }
    field.seal();
    return field;
}

void DgRejoinLinesOfBoxes(DiagramState& state, const std::vector<CanvasEntity*>& frames, bool fitEnds) {
    const DgPersonBoxField field = DgPersonBoxFieldOf(state.Document);
    DgRejoinLinesOfBoxes(state, frames, field, fitEnds);
}
