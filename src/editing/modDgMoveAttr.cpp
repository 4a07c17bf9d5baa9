// Moving person boxes and areas with their relation lines.
#include "editing/modDgMoveAttr.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgGeometry.h"
#include "drawing/modDgLoadSetting.h"
#include "drawing/modDgRelLineJoint.h"
#include "editing/modDgGuide.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasEditScope.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Ends of a relation line, as bits: an affected line's end code is their or.
constexpr uint8_t FirstEnd = 1;
constexpr uint8_t LastEnd = 2;
constexpr uint8_t BothEnds = FirstEnd | LastEnd;

bool isRelationLine(const CanvasEntity& e) {
    return e.kind() == CanvasEntityKind::Polyline &&
           (e.layer() == DgLayer::RelationLine || e.layer() == DgLayer::RelationLineDbl);
}

bool drawnBefore(const CanvasEntity* a, const CanvasEntity* b) {
    return a->data().order < b->data().order;
}

PointData& at(std::vector<PointData>& pts, int i) {
    if (i < 0 || static_cast<size_t>(i) >= pts.size())
        throw RuntimeError::subscriptOutOfRange();
    return pts[static_cast<size_t>(i)];
}

void translate(CanvasEntity& e, double dx, double dy) {
    e.move(QPointF(0, 0), QPointF(dx, dy));
    e.update();
}

// The relation lines with an end on the box, each with the ends it has there
// (a bit set), in drawing order.
std::vector<std::pair<CanvasEntity*, uint8_t>> linesJoinedTo(const CanvasDocument& doc, const QString& boxHandle) {
    std::unordered_map<CanvasEntity*, uint8_t> ends;
    if (!boxHandle.isEmpty()) {
        for (CanvasEntity* e : doc.indexes().entitiesWithExtData(DgXData::HJoint1, boxHandle))
            if (isRelationLine(*e))
                ends[e] |= FirstEnd;
        for (CanvasEntity* e : doc.indexes().entitiesWithExtData(DgXData::HJoint2, boxHandle))
            if (isRelationLine(*e))
                ends[e] |= LastEnd;
    }
    std::vector<std::pair<CanvasEntity*, uint8_t>> lines(ends.begin(), ends.end());
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return drawnBefore(a.first, b.first); });
    return lines;
}

// The end vertex moved by (dx, dy) and its neighbour along, so that the end
// segment keeps its direction.
void moveFirstEnd(std::vector<PointData>& pts, double dx, double dy, bool vertical) {
    PointData& end = at(pts, 0);
    end.x += dx;
    end.y += dy;
    if (vertical)
        at(pts, 1).x = end.x;
    else
        at(pts, 1).y = end.y;
}

void moveLastEnd(std::vector<PointData>& pts, int n, double dx, double dy, bool vertical) {
    PointData& end = at(pts, n - 1);
    end.x += dx;
    end.y += dy;
    if (vertical)
        at(pts, n - 2).x = end.x;
    else
        at(pts, n - 2).y = end.y;
}

void writeLine(CanvasEntity& line, const std::vector<PointData>& pts, int n) {
    DgModifyRelLine(&line, pts, static_cast<int16_t>(n));
}

} // namespace

bool DgMoveAttr(DiagramState& state, CanvasEntity& frame, double dx, double dy, bool blnSnap) {
    try {
        const int32_t id = GetEntityExtData(frame, DgXData::PersonID, 0).toInt();
        if (id < 1)
            return false;
        if (dx == 0 && dy == 0)
            return false;
        if (blnSnap) {
            // The frame's position point lands on the grid, not the pointer.
            const QPointF p = frame.insertionPoint();
            dx = RoundByUnit(p.x() + dx, state.GridUnit, 0) - p.x();
            dy = RoundByUnit(p.y() + dy, state.GridUnit, 0) - p.y();
            if (dx == 0 && dy == 0)
                return false;
        }
        CanvasDocument& doc = state.Document;
        const bool vertical = state.IsVertical();
        CanvasEditScope scope(doc);
        for (CanvasEntity* e : doc.indexes().entitiesWithExtData(DgXData::PersonID, id))
            if (e->kind() == CanvasEntityKind::Rect || e->kind() == CanvasEntityKind::Text)
                translate(*e, dx, dy);

        for (const auto& [line, ends] : linesJoinedTo(doc, frame.handle())) {
            std::vector<PointData> pts;
            const int n = DgGetLinePoints(*line, pts);
            if (ends & FirstEnd)
                moveFirstEnd(pts, dx, dy, vertical);
            if (ends & LastEnd)
                moveLastEnd(pts, n, dx, dy, vertical);
            writeLine(*line, pts, n);
            DgRenewJointLines(state, *line);
        }
        scope.commit();
        state.CanUndo = 1;
        DgShowInheritanceGuide(state, id);
        return true;
    } catch (const RuntimeError& error) {
        ShowErrorBox(QStringLiteral("DgMoveAttr"), error);
        return false;
    }
}

bool DgMoveAttrArea(DiagramState& state, double dx, double dy, bool blnSnap) {
    try {
        CanvasDocument& doc = state.Document;
        CanvasEditState& edit = state.EditState;
        CanvasSelectionSet* selection = doc.selectionSet(SelectionSetName);
        if (!selection || selection->count() == 0)
            return false;
        if (dx == 0 && dy == 0)
            return false;
        const bool vertical = state.IsVertical();
        if (blnSnap) {
            // The box's top corner on the side where writing starts.
            const double cx = vertical ? edit.AreaBox[2] : edit.AreaBox[0];
            const double cy = edit.AreaBox[3];
            dx = RoundByUnit(cx + dx, state.GridUnit, 0) - cx;
            dy = RoundByUnit(cy + dy, state.GridUnit, 0) - cy;
            if (dx == 0 && dy == 0)
                return false;
        }

        // The selected persons: their ids and their frames' handles.
        const std::vector<CanvasEntity*> members = selection->items();
        std::unordered_set<int32_t> ids;
        std::vector<QString> frames;
        for (CanvasEntity* member : members) {
            if (member->layer() != DgLayer::AttrRect)
                continue;
            ids.insert(GetEntityExtData(*member, DgXData::PersonID, 0).toInt());
            frames.push_back(member->handle());
        }

        // The affected lines by which of their ends lie on moved frames, in
        // drawing order; then the single lines hanging from a couple line
        // that moves whole, whose last end moves with it.
        std::unordered_map<CanvasEntity*, uint8_t> code;
        for (const QString& handle : frames)
            for (const auto& [line, ends] : linesJoinedTo(doc, handle))
                code[line] |= ends;
        std::vector<CanvasEntity*> affected;
        affected.reserve(code.size());
        for (const auto& entry : code)
            affected.push_back(entry.first);
        std::sort(affected.begin(), affected.end(), drawnBefore);
        std::vector<CanvasEntity*> hanging;
        for (CanvasEntity* line : affected) {
            if (code[line] != BothEnds)
                continue;
            for (CanvasEntity* e : doc.indexes().entitiesWithExtData(DgXData::HJointLine, line->handle()))
                if (e->kind() == CanvasEntityKind::Polyline && e->layer() == DgLayer::RelationLine)
                    hanging.push_back(e);
        }
        std::sort(hanging.begin(), hanging.end(), drawnBefore);
        for (CanvasEntity* e : hanging) {
            auto [it, added] = code.try_emplace(e, LastEnd);
            if (added)
                affected.push_back(e);
            else
                it->second |= LastEnd;
        }

        CanvasEditScope scope(doc);
        for (const int32_t id : ids)
            for (CanvasEntity* e : doc.indexes().entitiesWithExtData(DgXData::PersonID, id))
                if (e->layer() == DgLayer::AttrRect || e->layer() == DgLayer::AttrText)
                    translate(*e, dx, dy);

        std::vector<PointData> pts;
        for (CanvasEntity* line : affected) {
            const int n = DgGetLinePoints(*line, pts);
            if (n <= 1)
                continue;
            switch (code[line]) {
            case FirstEnd: {
                const bool single = line->layer() == DgLayer::RelationLine;
                moveFirstEnd(pts, dx, dy, vertical);
                // A single line takes its first bend along across the end
                // segment, so its last segment keeps its place; a double
                // line keeps its bends.
                if (single) {
                    if (vertical) {
                        pts[1].y += dy;
                        if (n > 2)
                            pts[2].y += dy;
                    } else {
                        pts[1].x += dx;
                        if (n > 2)
                            pts[2].x += dx;
                    }
                }
                break;
            }
            case LastEnd:
                moveLastEnd(pts, n, dx, dy, vertical);
                break;
            default:
                for (PointData& p : pts) {
                    p.x += dx;
                    p.y += dy;
                }
                break;
            }
            writeLine(*line, pts, n);
        }
        // A couple line with one spouse moved has changed its shape: the
        // lines hanging from it go back onto it.
        for (CanvasEntity* line : affected)
            if (code[line] != BothEnds)
                DgRenewJointLines(state, *line);

        for (CanvasEntity* member : members)
            if (member->layer() == DgLayer::FreeFigure)
                translate(*member, dx, dy);

        scope.commit();
        state.CanUndo = 1;
        edit.AreaBox[0] += dx;
        edit.AreaBox[2] += dx;
        edit.AreaBox[1] += dy;
        edit.AreaBox[3] += dy;
        state.IsModified = true;
        return true;
    } catch (const RuntimeError& error) {
        ShowErrorBox(QStringLiteral("DgMoveAttrArea"), error);
        return false;
    }
}
