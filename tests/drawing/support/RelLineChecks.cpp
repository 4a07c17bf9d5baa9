/*
 * Checks the relation lines and person boxes on a canvas by their geometry alone. Lines name the
 * boxes and the couple line they join by entity handle, so the checks follow those handles and
 * compare the line's ends with what they find there. RelLineFaults and BoxesOverlappingOrTouching
 * return texts, where an empty list means nothing was found, while ExpectLinesAttached reports
 * straight to the running test. The parts of a line hidden under the boxes at its ends are cut off
 * by the two hiddenFrom functions, which ChildLineExits also builds on.
 */
#include "drawing/support/RelLineChecks.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgLineRoute.h"
#include "platform/canvas/CanvasDocument.h"

#include <gtest/gtest.h>

#include <QHash>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// In drawing units. Passed as it is, it widens a box so that a point on the border counts as
// within; passed negative, it shrinks the box so that touching the border does not count.
constexpr double Tolerance = 1e-9;

bool inside(const CanvasBox& b, const QPointF& p) {
    return p.x() >= b.minX - Tolerance && p.x() <= b.maxX + Tolerance && p.y() >= b.minY - Tolerance &&
           p.y() <= b.maxY + Tolerance;
}

// A person box's frame as drawn.
struct PersonFrame {
    int32_t personId;
    CanvasBox box;
};

// Keyed by handle because that is how a line names its boxes. Deleted frames are left out, so a
// line still pointing to one is treated as having no box.
QHash<QString, PersonFrame> personFrames(const CanvasDocument& doc) {
    QHash<QString, PersonFrame> frames;
    for (const CanvasEntity* e : doc.entities())
        if (!e->isDeleted() && e->kind() == CanvasEntityKind::Rect && e->layer() == DgLayer::AttrRect)
            frames.insert(e->handle(), {GetEntityExtData(*e, DgXData::PersonID, 0).toInt(), DgFrameBox(*e)});
    return frames;
}

// A position along a polyline: segment i at t.
struct Along {
    size_t segment;
    double t;
};

// How far from the first vertex the line stays within the box.
Along hiddenFromStart(const std::vector<QPointF>& v, const CanvasBox& box) {
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        const auto part = DgSegmentPartWithin(v[i], v[i + 1], box, Tolerance);
        // The line is already outside at vertex i, so the hidden stretch ends there. Coming back
        // into the box further on does not count as hidden.
        if (!part || part->first > 0)
            return {i, 0};
        // The line leaves within this segment: from x = 5 to x = 30 with the box ending at 10, the
        // hidden part ends at about t = 0.2.
        if (part->second < 1)
            return {i, part->second};
    }
    // The line never leaves the box. The result is the last vertex, and its segment number is one
    // past the last real segment, so it must not be used to read a following vertex.
    return {v.size() - 1, 0};
}

// How far from the last vertex the line stays within the box, as a position
// from the first vertex; the line's start when it stays within it throughout.
Along hiddenFromEnd(const std::vector<QPointF>& v, const CanvasBox& box) {
    const std::vector<QPointF> reversed(v.rbegin(), v.rend());
    const Along back = hiddenFromStart(reversed, box);
    // Besides giving the line's start, this keeps the subtraction below from wrapping round, as
    // the indexes are unsigned.
    if (back.segment + 1 >= v.size())
        return {0, 0};
    // Turns the position round again: with four vertices, segment 0 at 0.2 counted from the end is
    // segment 2 at 0.8 counted from the start.
    return {v.size() - 2 - back.segment, 1 - back.t};
}

QString at(const QPointF& p) {
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

} // namespace

// Tests each live relation line in three ways: whether it starts in its first box, whether it ends
// in its second box or on its couple line, and whether the stretch in between runs under a
// person's box. One line can give several faults, each with its handle and relation id.
QStringList RelLineFaults(const DiagramState& state) {
    const CanvasDocument& doc = state.Document;
    const QHash<QString, PersonFrame> frames = personFrames(doc);
    QStringList faults;
    for (const CanvasEntity* line : doc.entities()) {
        if (line->isDeleted() || line->kind() != CanvasEntityKind::Polyline ||
            (line->layer() != DgLayer::RelationLine && line->layer() != DgLayer::RelationLineDbl))
            continue;
        std::vector<QPointF> v = line->vertices();
        // The code below takes the front, the back and size() - 2, which need two vertices.
        if (v.size() < 2)
            continue;
        const QString name = QStringLiteral("line %1 (relation %2)")
                                 .arg(line->handle())
                                 .arg(GetEntityExtData(*line, DgXData::RelationID, 0).toInt());
        // Gives nothing when the handle stored under the item belongs to no live person frame.
        const auto frameOf = [&](const QString& item) -> std::optional<PersonFrame> {
            const auto found = frames.constFind(GetEntityExtData(*line, item, QString()).toString());
            return found == frames.constEnd() ? std::nullopt : std::optional<PersonFrame>(found.value());
        };
        const std::optional<PersonFrame> first = frameOf(DgXData::HJoint1);
        const std::optional<PersonFrame> last = frameOf(DgXData::HJoint2);
        const QString coupleHandle = GetEntityExtData(*line, DgXData::HJointLine, QString()).toString();
        if (!first || !first->box.contains(v.front()))
            faults << name + QStringLiteral(" starts at %1 outside the box it joins").arg(at(v.front()));
        // A line with a couple handle ends on that couple's line and not in a box, so the second
        // box is not asked about.
        if (!coupleHandle.isEmpty()) {
            const CanvasEntity* couple = doc.findByHandle(coupleHandle);
            if (!couple || couple->isDeleted() || couple->segmentAt(v.back(), 1e-6) < 0)
                faults << name + QStringLiteral(" hangs from %1, off its couple line").arg(at(v.back()));
            // A segment from the point to itself tests whether that one point lies in the box,
            // border included. A line hanging from a spot covered by a box would seem to come out
            // of that box.
            for (const PersonFrame& frame : frames)
                if (DgSegmentPartWithin(v.back(), v.back(), frame.box, Tolerance))
                    faults << name + QStringLiteral(" hangs from %1 under the box of person %2")
                                         .arg(at(v.back()))
                                         .arg(frame.personId);
        } else if (!last || !last->box.contains(v.back())) {
            faults << name + QStringLiteral(" ends at %1 outside the box it joins").arg(at(v.back()));
        }

        // The stretch between the boxes at the ends: what a reader sees.
        const Along from = first ? hiddenFromStart(v, first->box) : Along{0, 0};
        // Starts as the very end of the line. It is only moved back when the line ends in a box,
        // because a line hanging from a couple line is visible to its last vertex.
        Along to{v.size() - 2, 1};
        if (last && coupleHandle.isEmpty())
            to = hiddenFromEnd(v, last->box);
        // Only the first and last segments are cut: from segment 0 at 0.2 to segment 1 at 0.8, the
        // loop looks at 0.2 to 1 of the first and 0 to 0.8 of the second.
        for (size_t i = from.segment; i + 1 < v.size() && i <= to.segment; ++i) {
            const double t0 = i == from.segment ? from.t : 0;
            const double t1 = i == to.segment ? to.t : 1;
            // Nothing of this segment is visible, as when the boxes at both ends meet.
            if (t1 <= t0)
                continue;
            const QPointF a = v[i] + (v[i + 1] - v[i]) * t0;
            const QPointF b = v[i] + (v[i + 1] - v[i]) * t1;
            // The shrunken box and the test for a real length let a line pass along a border or
            // touch a corner. The joined boxes are tested too, so a line that leaves its own box
            // and runs back under it is a fault.
            for (const PersonFrame& frame : frames)
                if (const auto part = DgSegmentPartWithin(a, b, frame.box, -Tolerance); part && part->second > part->first)
                    faults << name + QStringLiteral(" runs under the box of person %1 from %2 to %3")
                                         .arg(frame.personId)
                                         .arg(at(a + (b - a) * part->first), at(a + (b - a) * part->second));
        }
    }
    return faults;
}

QStringList BoxesOverlappingOrTouching(const DiagramState& state) {
    const QHash<QString, PersonFrame> frames = personFrames(state.Document);
    std::vector<PersonFrame> boxes(frames.begin(), frames.end());
    // A QHash has no fixed order; sorting by person id gives the same texts on every run, with the
    // lower id first in a pair.
    std::sort(boxes.begin(), boxes.end(),
              [](const PersonFrame& a, const PersonFrame& b) { return a.personId < b.personId; });
    QStringList pairs;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const CanvasBox& p = boxes[i].box;
            const CanvasBox& q = boxes[j].box;
            // Equal edges count as touching: boxes from 0 to 10 and from 10 to 20 are a pair when
            // their heights meet as well.
            if (p.minX <= q.maxX && q.minX <= p.maxX && p.minY <= q.maxY && q.minY <= p.maxY)
                pairs << QStringLiteral("%1 and %2").arg(boxes[i].personId).arg(boxes[j].personId);
        }
    return pairs;
}

// Fails the running test for a slanted segment, an end off its frame or couple line, or a
// background that differs from its line. A joint is only checked when its handle leads to an
// entity.
void ExpectLinesAttached(DiagramState& state) {
    const CanvasDocument& doc = state.Document;
    for (CanvasEntity* line : doc.entities()) {
        if (line->layer() != DgLayer::RelationLine && line->layer() != DgLayer::RelationLineDbl)
            continue;
        SCOPED_TRACE(testing::Message() << "line " << line->handle().toStdString());
        const std::vector<QPointF> pts = line->vertices();
        // On failure this leaves the whole function, so the lines after it are not checked; going
        // on would read the ends of an empty list.
        ASSERT_GE(pts.size(), 2u);
        for (size_t i = 1; i < pts.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "segment " << i);
            // One coordinate has to stay the same, so each segment is level or upright.
            EXPECT_TRUE(std::fabs(pts[i].x() - pts[i - 1].x()) < Tolerance ||
                        std::fabs(pts[i].y() - pts[i - 1].y()) < Tolerance)
                << "(" << pts[i - 1].x() << ", " << pts[i - 1].y() << ") - (" << pts[i].x() << ", " << pts[i].y()
                << ")";
        }
        const auto frameOf = [&](const QString& item) {
            return doc.findByHandle(GetEntityExtData(*line, item, QString()).toString());
        };
        if (const CanvasEntity* first = frameOf(DgXData::HJoint1)) {
            EXPECT_TRUE(inside(first->boundingBox(), pts.front()))
                << "first end (" << pts.front().x() << ", " << pts.front().y() << ") off its frame";
        }
        if (const CanvasEntity* last = frameOf(DgXData::HJoint2)) {
            EXPECT_TRUE(inside(last->boundingBox(), pts.back()))
                << "last end (" << pts.back().x() << ", " << pts.back().y() << ") off its frame";
        }
        if (const CanvasEntity* coupleLine = frameOf(DgXData::HJointLine)) {
            EXPECT_GE(coupleLine->segmentAt(pts.back(), Tolerance), 0)
                << "hanging end (" << pts.back().x() << ", " << pts.back().y() << ") off its couple line";
        }
        if (const CanvasEntity* back = frameOf(DgXData::hLineBack)) {
            // The background must have the same vertices in the same order as the line.
            EXPECT_EQ(back->vertices(), pts) << "background apart from its line";
        }
    }
}

// Pairs each handle with its points in document order, so comparing two results shows whether an
// entity was moved, added, removed or reordered in between.
std::vector<std::pair<QString, std::vector<QPointF>>> DrawingGeometry(const CanvasDocument& document) {
    std::vector<std::pair<QString, std::vector<QPointF>>> out;
    for (const CanvasEntity* e : document.entities())
        out.emplace_back(e->handle(), e->data().points);
    return out;
}

// Gives the points where the parent's child lines come out of the parent's box, one for each line.
// These lines hold the parent's frame as their second joint, so the search for the exit runs from
// the last vertex back. Without a frame the result is empty.
std::vector<QPointF> ChildLineExits(const DiagramState& state, int32_t parentId) {
    const CanvasDocument& doc = state.Document;
    const CanvasEntity* frame =
        doc.indexes().findLastByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect, DgXData::PersonID, parentId);
    std::vector<QPointF> exits;
    if (!frame)
        return exits;
    const CanvasBox box = DgFrameBox(*frame);
    for (const CanvasEntity* line : doc.indexes().entitiesWithExtData(DgXData::HJoint2, frame->handle())) {
        if (line->isDeleted() ||
            GetEntityExtData(*line, DgXData::RelationType, 0).toInt() != DgRelationType::ParentChild ||
            line->vertexCount() < 2)
            continue;
        const std::vector<QPointF> v = line->vertices();
        const Along out = hiddenFromEnd(v, box);
        // The two-vertex check above makes segment + 1 a valid index. A line that stays within the
        // box throughout gives its first vertex.
        exits.push_back(v[out.segment] + (v[out.segment + 1] - v[out.segment]) * out.t);
    }
    return exits;
}
