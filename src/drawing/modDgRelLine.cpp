// Relation lines: drawing, deleting, restyling and fitting to their boxes.
#include "drawing/modDgRelLine.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/DgRejoinBoxes.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgConnector.h"
#include "drawing/modDgGeometry.h"
#include "drawing/modDgLineRoute.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QString PolylineType = QStringLiteral("VDPOLYLINE");
const QString RectType = QStringLiteral("VDRECT");

// A line leaves a box 16 inside its top edge (vertical writing) or its left
// edge (horizontal writing).
constexpr double AnchorInset = 16.0;

namespace LineLook {
constexpr int16_t Colour = 7;
constexpr int16_t FrontColour = 255;
constexpr int16_t Weight = 20;
constexpr int16_t BackWeight = 80;
constexpr int16_t AdoptionType = 2;
} // namespace LineLook

// A person's box as the relation lines see it.
struct Box {
    CanvasEntity* frame = nullptr;
    QPointF anchor;
    double left = 0, right = 0, bottom = 0, top = 0;
};

// Where a line leaves the box: 16 inside its top edge on its middle column
// (vertical writing) or 16 inside its left edge on its middle row
// (horizontal writing), the middle snapped to the grid from the corner.
QPointF anchorOf(const CanvasEntity& frame, bool blnVertical, double dblGrid) {
    const QPointF corner = frame.insertionPoint();
    if (blnVertical)
        return QPointF(corner.x() + RoundByUnit(frame.width() / 2, dblGrid, 0), corner.y() - AnchorInset);
    return QPointF(corner.x() + AnchorInset, corner.y() + RoundByUnit(frame.height() / 2, dblGrid, 0));
}

bool findBox(const DiagramState& state, int32_t lngPersonID, bool blnVertical, Box& box) {
    CanvasEntity* frame = DgFindEntity(state.Document, RectType, DgLayer::AttrRect, DgXData::PersonID, lngPersonID);
    if (!frame)
        return false;
    const QPointF corner = frame->insertionPoint();
    const double w = frame->width();
    const double h = frame->height();
    const double g = state.GridUnit;
    box.frame = frame;
    if (blnVertical) {
        box.left = std::min(corner.x(), corner.x() + w);
        box.right = std::max(corner.x(), corner.x() + w);
        box.bottom = std::min(corner.y(), corner.y() + h);
        box.top = std::max(corner.y(), corner.y() + h);
    } else {
        box.left = corner.x();
        box.right = corner.x() + w;
        box.top = corner.y();
        box.bottom = corner.y() + h;
    }
    box.anchor = anchorOf(*frame, blnVertical, g);
    return true;
}

bool isRelationLine(const CanvasEntity& e) {
    return e.kind() == CanvasEntityKind::Polyline &&
           (e.layer() == DgLayer::RelationLine || e.layer() == DgLayer::RelationLineDbl);
}

// A text item's value; the empty text when the entity has no such text item.
// Read in place: these are compared for every line of the drawing.
const QString& textItem(const CanvasEntity& e, const QString& strName) {
    static const QString none;
    const CanvasXDataItem* item = e.findExtData(strName);
    return item && item->isText() ? item->text : none;
}

// The first relation line in drawing order joining the two boxes, either
// way round, and the first line on "RelationLine" that hangs on it, both
// through the document's index of joint handles: this runs per added child.
struct CoupleLines {
    CanvasEntity* couple = nullptr;
    CanvasEntity* hanging = nullptr;
};

CoupleLines findCoupleLines(const CanvasDocument& document, const QString& strBox1, const QString& strBox2) {
    CoupleLines found;
    const auto firstJoining = [&](const QString& from, const QString& to) -> CanvasEntity* {
        for (CanvasEntity* e : document.indexes().entitiesWithExtData(DgXData::HJoint1, from))
            if (isRelationLine(*e) && textItem(*e, DgXData::HJoint2) == to)
                return e;
        return nullptr;
    };
    CanvasEntity* forward = firstJoining(strBox1, strBox2);
    CanvasEntity* backward = firstJoining(strBox2, strBox1);
    if (forward && backward)
        found.couple = forward->data().order < backward->data().order ? forward : backward;
    else
        found.couple = forward ? forward : backward;
    if (found.couple)
        found.hanging = DgFindEntity(document, PolylineType, DgLayer::RelationLine, DgXData::HJointLine,
                                     found.couple->handle());
    return found;
}

// The point halfway along the polyline's length; its first vertex when it
// has no length.
QPointF halfwayAlong(const CanvasEntity& polyline) {
    const std::vector<QPointF>& v = polyline.vertices();
    double total = 0;
    for (size_t i = 0; i + 1 < v.size(); ++i)
        total += std::hypot(v[i + 1].x() - v[i].x(), v[i + 1].y() - v[i].y());
    double rest = total / 2;
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        const double len = std::hypot(v[i + 1].x() - v[i].x(), v[i + 1].y() - v[i].y());
        if (len > 0 && rest <= len)
            return v[i] + (v[i + 1] - v[i]) * (rest / len);
        rest -= len;
    }
    return v.empty() ? QPointF() : v.front();
}

// Where a child's line meets its parents' couple line when no sibling line
// hangs there yet. Along the sibling axis (x in vertical writing, y in
// horizontal writing) the drop lies at the child's own place when that falls
// inside the gap between the parents' boxes, else a little into the gap; a
// second probe tries the middle of the gap or a spot beside the mother's box.
// When neither probe meets the line, the end goes halfway along it.
QPointF dropPoint(const CanvasEntity& coupleLine, const Box& father, const Box& mother, const QPointF& start,
                  bool blnVertical, double dblGrid) {
    const double G = dblGrid;
    // Along the sibling axis (x in vertical writing, y in horizontal
    // writing) each box runs from its low edge to its high edge.
    auto low = [blnVertical](const Box& box) { return blnVertical ? box.left : box.bottom; };
    auto high = [blnVertical](const Box& box) { return blnVertical ? box.right : box.top; };
    const double own = blnVertical ? start.x() : start.y();
    // The gap between the parents' boxes; its base is where it starts.
    const bool motherFirst = high(mother) < low(father);
    const double gapStart = motherFirst ? high(mother) : high(father);
    const double gapEnd = motherFirst ? low(father) : low(mother);
    const double base = gapStart;

    double drop;
    if (own > gapStart && own < gapEnd) {
        drop = own;
    } else {
        const double g = std::fabs(gapEnd - gapStart);
        if (g > 3 * G)
            drop = base + 2 * G;
        else if (g > 1.5 * G)
            drop = base + G;
        else
            drop = base + g / 2;
    }

    auto probe = [&](double along, QPointF& at) {
        double cx = 0, cy = 0;
        const bool met = blnVertical ? GetLineCrossPoint(0, coupleLine, along, start.y(), cx, cy)
                                     : GetLineCrossPoint(1, coupleLine, start.x(), along, cx, cy);
        if (met)
            at = blnVertical ? QPointF(along, cy) : QPointF(cx, along);
        return met;
    };

    QPointF end;
    if (probe(drop, end))
        return end;

    const double g2 = std::fabs(high(mother) - low(father));
    double second;
    if (g2 >= 3 * G)
        second = (high(mother) + low(father)) / 2;
    else if (motherFirst)
        second = high(mother) + 2 * G;
    else
        second = high(mother) - RoundByUnit(std::fabs(low(mother) - high(mother)), G, 0) - 4 * G;
    if (probe(second, end))
        return end;
    return halfwayAlong(coupleLine);
}

CanvasEntity* addPolyline(CanvasDocument& document, const PointData pts[4]) {
    std::vector<QPointF> vertices;
    for (int i = 0; i < 4; ++i)
        vertices.emplace_back(pts[i].x, pts[i].y);
    return document.addPolyline(vertices);
}

// Makes the line the front line of a double line over background.
void makeFrontLine(CanvasEntity& line) {
    line.setColorIndex(LineLook::FrontColour);
    line.setLineWeight(LineLook::Weight);
    line.setLineType(CanvasLineType::Solid);
    line.setLayer(DgLayer::RelationLineDbl);
}

void makeBackLine(CanvasEntity& back) {
    back.setColorIndex(LineLook::Colour);
    back.setLineWeight(LineLook::BackWeight);
    back.setLineType(CanvasLineType::Solid);
    back.setLayer(DgLayer::RelationLineDblBG);
}

CanvasEntity* drawRelLine(DiagramState& state, bool blnVertical, int32_t lngRelationID, int32_t lngPerson1,
                          int32_t lngPerson2, int32_t lngPerson3, int16_t intRelationType, int16_t intStyle) {
    const double G = state.GridUnit;
    Box first;
    // Every caller draws person 1's box first; without it there is no
    // place for the line to start, so nothing is drawn.
    if (!findBox(state, lngPerson1, blnVertical, first))
        return nullptr;
    Box father, mother;
    const bool hasFather = lngPerson2 > 0 && findBox(state, lngPerson2, blnVertical, father);
    const bool hasMother = lngPerson3 > 0 && findBox(state, lngPerson3, blnVertical, mother);

    const QPointF start = first.anchor;
    QPointF end;
    QString joint2;
    QString jointLine;
    if (hasFather && !hasMother) {
        end = father.anchor;
        joint2 = father.frame->handle();
    } else if (hasMother && !hasFather) {
        end = mother.anchor;
        joint2 = mother.frame->handle();
    } else if (!hasFather && !hasMother) {
        return nullptr;
    } else if (const CoupleLines lines =
                   findCoupleLines(state.Document, father.frame->handle(), mother.frame->handle());
               lines.couple) {
        CanvasEntity* couple = lines.couple;
        jointLine = couple->handle();
        if (CanvasEntity* sibling = lines.hanging) {
            // All children of a couple drop from one point.
            const std::vector<QPointF>& v = sibling->vertices();
            end = v.empty() ? QPointF() : v.back();
        } else {
            end = dropPoint(*couple, father, mother, start, blnVertical, G);
        }
    } else {
        // Parents boxed but not yet joined: end inside the father's box,
        // on his middle line, at the parents' mean depth 16 inside their
        // boxes' top (left) edges, where their anchors lie.
        joint2 = father.frame->handle();
        if (blnVertical)
            end = QPointF(father.anchor.x(), (father.top + mother.top) / 2 - AnchorInset);
        else
            end = QPointF((father.left + mother.left) / 2 + AnchorInset, father.anchor.y());
    }

    PointData pts[4];
    GetRelLinePoints(blnVertical ? 0 : 1, start.x(), start.y(), end.x(), end.y(), intRelationType, G, pts);

    CanvasEntity* line;
    if (intStyle == RelLineStyle::Double) {
        CanvasEntity* back = addPolyline(state.Document, pts);
        makeBackLine(*back);
        back->addExtData(DgXData::DataType, CanvasXDataCode::Int16, DgDataType::RelationLineBack);
        line = addPolyline(state.Document, pts);
        makeFrontLine(*line);
        line->addExtData(DgXData::DataType, CanvasXDataCode::Int16, DgDataType::RelationLine);
        line->addExtData(DgXData::hLineBack, CanvasXDataCode::Text, back->handle());
    } else {
        line = addPolyline(state.Document, pts);
        line->setColorIndex(LineLook::Colour);
        line->setLineType(intStyle == RelLineStyle::Adoption ? LineLook::AdoptionType : CanvasLineType::Solid);
        line->setLineWeight(LineLook::Weight);
        line->setLayer(DgLayer::RelationLine);
        line->addExtData(DgXData::DataType, CanvasXDataCode::Int16, DgDataType::RelationLine);
    }
    line->addExtData(DgXData::RelationID, CanvasXDataCode::Int32, lngRelationID);
    line->addExtData(DgXData::RelationType, CanvasXDataCode::Int16, intRelationType);
    line->addExtData(DgXData::HJoint1, CanvasXDataCode::Text, first.frame->handle());
    line->addExtData(DgXData::HJoint2, CanvasXDataCode::Text, joint2);
    if (!jointLine.isEmpty())
        line->addExtData(DgXData::HJointLine, CanvasXDataCode::Text, jointLine);
    return line;
}

CanvasEntity* addRelLine(DiagramState& state, bool blnVertical, int32_t lngRelationID, int32_t lngPerson1,
                         int32_t lngPerson2, int32_t lngPerson3, int16_t intRelationType, int16_t intStyle) {
    try {
        return drawRelLine(state, blnVertical, lngRelationID, lngPerson1, lngPerson2, lngPerson3, intRelationType,
                           intStyle);
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgAddRelLine"), e);
        return nullptr;
    }
}

// The relation's line: the single line, else the front line of a double one.
CanvasEntity* findRelLine(const CanvasDocument& document, int32_t lngRelationID) {
    if (CanvasEntity* line =
            DgFindEntity(document, PolylineType, DgLayer::RelationLine, DgXData::RelationID, lngRelationID))
        return line;
    return DgFindEntity(document, PolylineType, DgLayer::RelationLineDbl, DgXData::RelationID, lngRelationID);
}

void deleteBackLine(const CanvasDocument& document, const CanvasEntity& front) {
    if (CanvasEntity* back = document.findByHandle(textItem(front, DgXData::hLineBack)))
        back->deleteEntity();
}

} // namespace

CanvasEntity* DgAddRelLine(DiagramState& state, int32_t lngRelationID, int32_t lngPerson1, int32_t lngPerson2,
                           int32_t lngPerson3, int16_t intRelationType, int16_t intStyle) {
    return addRelLine(state, true, lngRelationID, lngPerson1, lngPerson2, lngPerson3, intRelationType, intStyle);
}

CanvasEntity* DgAddRelLineH(DiagramState& state, int32_t lngRelationID, int32_t lngPerson1, int32_t lngPerson2,
                            int32_t lngPerson3, int16_t intRelationType, int16_t intStyle) {
    return addRelLine(state, false, lngRelationID, lngPerson1, lngPerson2, lngPerson3, intRelationType, intStyle);
}

CanvasEntity* DgAddRelLineInDirection(DiagramState& state, int32_t lngRelationID, int32_t lngPerson1,
                                      int32_t lngPerson2, int32_t lngPerson3, int16_t intRelationType,
                                      int16_t intStyle) {
    return addRelLine(state, state.IsVertical(), lngRelationID, lngPerson1, lngPerson2, lngPerson3, intRelationType,
                      intStyle);
}

CanvasEntity* AddRelLineInDirection(DiagramState& state, int32_t lngRelationID, int32_t lngPerson1,
                                    int32_t lngPerson2, int32_t lngPerson3, int16_t intRelationType, int16_t intStyle) {
    return drawRelLine(state, state.IsVertical(), lngRelationID, lngPerson1, lngPerson2, lngPerson3, intRelationType,
                       intStyle);
}

int16_t CoupleLineStyle(int16_t intCoupleRelCode) {
    return intCoupleRelCode == 3 || intCoupleRelCode == 4 ? RelLineStyle::Single : RelLineStyle::Double;
}

int16_t ChildLineStyle(int16_t intFamilyType) {
    return intFamilyType == FamilyType::Adopted ? RelLineStyle::Adoption : RelLineStyle::Single;
}

bool DgDeleteRelLine(DiagramState& state, int32_t lngRelationID) {
    CanvasEntity* line = findRelLine(state.Document, lngRelationID);
    if (!line)
        return false;
    if (line->layer() == DgLayer::RelationLineDbl)
        deleteBackLine(state.Document, *line);
    line->deleteEntity();
    return true;
}

bool DgSetRelLineDouble(DiagramState& state, int32_t lngRelationID, int16_t intStyle) {
    CanvasDocument& document = state.Document;
    if (CanvasEntity* line =
            DgFindEntity(document, PolylineType, DgLayer::RelationLine, DgXData::RelationID, lngRelationID)) {
        switch (intStyle) {
        case RelLineStyle::Single:
            line->setLineType(CanvasLineType::Solid);
            return true;
        case RelLineStyle::Adoption:
            line->setLineType(LineLook::AdoptionType);
            return true;
        case RelLineStyle::Double: {
            // The canvas's copy carries no extended data: the background
            // gets only its DataType, as a freshly drawn one has.
            CanvasEntity* back = document.addCopy(*line);
            makeBackLine(*back);
            SetEntityExtData(*back, DgXData::DataType, CanvasXDataCode::Int16, DgDataType::RelationLineBack);
            back->update();
            makeFrontLine(*line);
            SetEntityExtData(*line, DgXData::hLineBack, CanvasXDataCode::Text, back->handle());
            line->update();
            DgSortLayerOrder(document);
            return true;
        }
        default:
            return false;
        }
    }
    CanvasEntity* line =
        DgFindEntity(document, PolylineType, DgLayer::RelationLineDbl, DgXData::RelationID, lngRelationID);
    if (!line || (intStyle != RelLineStyle::Single && intStyle != RelLineStyle::Adoption))
        return false;
    deleteBackLine(document, *line);
    line->setLineType(intStyle == RelLineStyle::Adoption ? LineLook::AdoptionType : CanvasLineType::Solid);
    line->setColorIndex(LineLook::Colour);
    line->setLineWeight(LineLook::Weight);
    line->setLayer(DgLayer::RelationLine);
    line->removeExtData(DgXData::hLineBack);
    line->update();
    return true;
}

namespace {

// Fits one end of a line: the end vertex `at` and its neighbour `next`.
bool fitEnd(std::vector<PointData>& pts, int at, int next, bool blnVertical, double L, double R, double B, double T,
            double tx, double ty) {
    bool changed = false;
    if (pts[at].x < L || pts[at].x > R) {
        pts[at].x = tx;
        if (blnVertical && next >= 0)
            pts[next].x = tx;
        changed = true;
    }
    if (pts[at].y < B || pts[at].y > T) {
        pts[at].y = ty;
        if (!blnVertical && next >= 0)
            pts[next].y = ty;
        changed = true;
    }
    return changed;
}

bool outside(const QPointF& p, double L, double R, double B, double T) {
    return p.x() < L || p.x() > R || p.y() < B || p.y() > T;
}

void fitLine(CanvasEntity& line, const QString& strFrame, bool blnVertical, double L, double R, double B, double T,
             double tx, double ty) {
    const int count = line.vertexCount();
    if (count == 0)
        return;
    const bool first = textItem(line, DgXData::HJoint1) == strFrame;
    const bool last = textItem(line, DgXData::HJoint2) == strFrame;
    // Ends already in the box: nothing to fit (most lines of a renewal).
    if ((!first || !outside(line.vertex(0), L, R, B, T)) && (!last || !outside(line.vertex(count - 1), L, R, B, T)))
        return;
    std::vector<PointData> pts;
    int16_t n = 0;
    bool changed = false;
    if (first) {
        n = DgGetLinePoints(line, pts);
        if (n > 0)
            changed |= fitEnd(pts, 0, n > 1 ? 1 : -1, blnVertical, L, R, B, T, tx, ty);
    }
    // A line joined to the box at both ends keeps the first end's change.
    if (last) {
        if (n == 0)
            n = DgGetLinePoints(line, pts);
        if (n > 0)
            changed |= fitEnd(pts, n - 1, n > 1 ? n - 2 : -1, blnVertical, L, R, B, T, tx, ty);
    }
    if (changed)
        DgModifyRelLine(&line, pts, n);
}

} // namespace

void DgFitRelLineToPerson(DiagramState& state, CanvasEntity& frame) {
    const double G = state.GridUnit;
    const bool vertical = state.IsVertical();
    const QPointF corner = frame.insertionPoint();
    const double w = frame.width();
    const double h = frame.height();
    const double R = vertical ? corner.x() : corner.x() + w;
    const double L = vertical ? corner.x() + w : corner.x();
    const double T = corner.y();
    const double B = corner.y() + h;
    // A box narrower than two grid units takes the end half a unit inside
    // its corner side; a wider one its middle, on the grid.
    const double tx = 2 * G > R - L ? (vertical ? R - G / 2 : L + G / 2) : RoundByUnit((R + L) / 2, G, 0);
    const double ty = 2 * G > T - B ? T - G / 2 : RoundByUnit((T + B) / 2, G, 0);

    const QString handle = frame.handle();
    // The lines joined to the box at either end, from the document's index.
    std::vector<CanvasEntity*> lines = state.Document.indexes().entitiesWithExtData(DgXData::HJoint1, handle);
    for (CanvasEntity* e : state.Document.indexes().entitiesWithExtData(DgXData::HJoint2, handle))
        if (std::find(lines.begin(), lines.end(), e) == lines.end())
            lines.push_back(e);
    for (CanvasEntity* e : lines)
        if (isRelationLine(*e))
            fitLine(*e, handle, vertical, L, R, B, T, tx, ty);
}

namespace {

// Where a child's line enters a single parent's box: at the row (column in
// vertical writing) of `at`, one grid unit beyond the box's edge that faces
// the children. The lines of one parent's children bend there, on one bar.
QPointF barBeside(const CanvasEntity& parent, const QPointF& at, bool vertical, double G) {
    const CanvasBox box = DgFrameBox(parent);
    return vertical ? QPointF(at.x(), box.minY - G) : QPointF(box.maxX + G, at.y());
}

// A statutory list prints no frame, so a child's line is seen only up to the
// edge of its parent's box: the lines of a single parent's children (no
// couple line between them) must leave the box together at the parent's
// anchor, or on paper they start apart in blank space beside the parent's
// text. Such a line runs from the child's anchor along the writing axis to
// the bar, along the bar to the anchor's row and in to the anchor. False,
// leaving pts alone, for any other line, and where the child's anchor does
// not lie beyond the bar (no such route).
bool routeThroughBar(const DiagramState& state, const CanvasEntity& line, const DgRejoinBoxes& boxes,
                     PointData pts[4]) {
    if (!state.IsStatutoryList() || !textItem(line, DgXData::HJointLine).isEmpty())
        return false;
    const CanvasEntity* child = boxes.jointFrame(line, DgXData::HJoint1);
    const CanvasEntity* parent = boxes.jointFrame(line, DgXData::HJoint2);
    if (!child || !parent)
        return false;
    const bool vertical = state.IsVertical();
    const double G = state.GridUnit;
    const QPointF start = anchorOf(*child, vertical, G);
    const QPointF end = anchorOf(*parent, vertical, G);
    const QPointF bar = barBeside(*parent, end, vertical, G);
    if (vertical ? start.y() >= bar.y() : start.x() <= bar.x())
        return false;
    pts[0] = {start.x(), start.y()};
    pts[1] = vertical ? PointData{start.x(), bar.y()} : PointData{bar.x(), start.y()};
    pts[2] = {bar.x(), bar.y()};
    pts[3] = {end.x(), end.y()};
    return true;
}

// Vertices without a point that lies on the straight line through its
// neighbours.
std::vector<PointData> withoutStraightPoints(const std::vector<QPointF>& points) {
    std::vector<PointData> out;
    for (size_t k = 0; k < points.size(); ++k) {
        const QPointF& p = points[k];
        if (!out.empty() && k + 1 < points.size()) {
            const QPointF a(out.back().x, out.back().y);
            const QPointF& b = points[k + 1];
            if ((a.x() == p.x() && b.x() == p.x()) || (a.y() == p.y() && b.y() == p.y()))
                continue;
        }
        out.push_back({p.x(), p.y()});
    }
    return out;
}

// The route around the boxes near the line from its child's box to where it
// ends: out of the child's box as a new line leaves it, into a single
// parent's box from beyond its edge. Empty when there is none.
std::vector<PointData> routeAroundBoxes(const DiagramState& state, const CanvasEntity& line, const CanvasEntity& child,
                                        const QPointF& start, const DgRejoinBoxes& boxesOfStep) {
    const bool vertical = state.IsVertical();
    const double G = state.GridUnit;
    const QPointF end = line.vertex(line.vertexCount() - 1);
    const CanvasBox childBox = DgFrameBox(child);
    // The first bend, one grid unit outside the child's box.
    const QPointF out = vertical ? QPointF(start.x(), childBox.maxY + G) : QPointF(childBox.minX - G, start.y());
    QPointF into = end;
    const CanvasEntity* parent = boxesOfStep.jointFrame(line, DgXData::HJoint2);
    if (parent)
        into = barBeside(*parent, end, vertical, G);
    // The boxes around the two ends and a box's size beyond them. A way
    // round is sought only near the boxes that moved: not for a line that
    // spans more than a few boxes, nor among more than that many boxes (the
    // line keeps its plain route), so that a crowded drawing stays quick
    // (9000 persons turned: 0.36 s without these bounds, 0.14 s with them).
    constexpr double Around = 20.0;
    constexpr double LongestSpan = 120.0;
    constexpr size_t MostBoxes = 40;
    if (std::fabs(out.x() - into.x()) > LongestSpan || std::fabs(out.y() - into.y()) > LongestSpan)
        return {};
    const CanvasBox region{std::min(out.x(), into.x()) - Around, std::min(out.y(), into.y()) - Around,
                           std::max(out.x(), into.x()) + Around, std::max(out.y(), into.y()) + Around};
    std::vector<CanvasBox> boxes;
    boxesOfStep.boxesNear()(region, boxes);
    if (boxes.size() > MostBoxes)
        return {};
    std::vector<QPointF> path = DgRouteAround(out, into, boxes, G / 2);
    if (path.empty())
        return {};
    path.insert(path.begin(), start);
    if (parent)
        path.push_back(end);
    return withoutStraightPoints(path);
}

bool samePoints(const std::vector<QPointF>& vertices, const PointData* points, size_t count) {
    if (vertices.size() != count)
        return false;
    for (size_t i = 0; i < count; ++i)
        if (vertices[i].x() != points[i].x || vertices[i].y() != points[i].y)
            return false;
    return true;
}

} // namespace

void DgRouteChildLineAnew(DiagramState& state, CanvasEntity& line, const DgRejoinBoxes& boxes) {
    const int n = line.vertexCount();
    if (n < 2)
        return;
    const CanvasEntity* child = boxes.jointFrame(line, DgXData::HJoint1);
    if (!child)
        return;
    const bool vertical = state.IsVertical();
    const QPointF start = anchorOf(*child, vertical, state.GridUnit);
    const QPointF end = line.vertex(n - 1);
    PointData pts[4];
    if (!routeThroughBar(state, line, boxes, pts))
        GetRelLinePoints(vertical ? 0 : 1, start.x(), start.y(), end.x(), end.y(), DgRelationType::ParentChild,
                         state.GridUnit, pts);
    // A line that already took its plain route runs under the same box as
    // before: no need to look again (most lines of a renewed drawing).
    const bool unchanged = samePoints(line.vertices(), pts, 4);
    DgModifyRelLine(&line, std::vector<PointData>(pts, pts + 4), 4);
    // Where the plain connector still runs under a box, the way around the
    // boxes near it.
    if (!unchanged && !boxes.lineRunsUnderABox(line))
        return;
    const std::vector<PointData> around = routeAroundBoxes(state, line, *child, start, boxes);
    if (around.size() >= 2 && around.size() <= size_t(INT16_MAX))
        DgModifyRelLine(&line, around, int16_t(around.size()));
}

bool DgChildLineMissesParentBar(const DiagramState& state, const CanvasEntity& line, const DgRejoinBoxes& boxes) {
    PointData pts[4];
    const int n = line.vertexCount();
    if (n < 2 || !routeThroughBar(state, line, boxes, pts))
        return false;
    // Entering at the anchor along the writing axis from the bar or from
    // beyond it (a child in the anchor's row needs no bend), the line meets
    // its siblings' where they leave the box.
    constexpr double Slack = 1e-6;
    const QPointF end = line.vertex(n - 1);
    const QPointF bend = line.vertex(n - 2);
    const bool atAnchor = std::fabs(end.x() - pts[3].x) <= Slack && std::fabs(end.y() - pts[3].y) <= Slack;
    const bool vertical = state.IsVertical();
    const bool fromBar = vertical ? std::fabs(bend.x() - end.x()) <= Slack && bend.y() <= pts[2].y + Slack
                                  : std::fabs(bend.y() - end.y()) <= Slack && bend.x() >= pts[2].x - Slack;
    return !(atAnchor && fromBar);
}
