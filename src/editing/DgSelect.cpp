/*
 * Selects persons' frames and free figures, either inside a rectangle or inside a freehand area.
 * Each entry point only supplies a search box and the tests for being inside; selectBy does the
 * rest. It narrows the candidates by the layer index, applies the tests, refills the selection set
 * and adds linked partners. The result is either nothing, a single selected person, or an area box
 * around everything taken.
 */
#include "editing/DgSelect.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgGeometry.h"
#include "drawing/modDgLoadSetting.h"
#include "drawing/modDgSelArea.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

// An entity without the type data reads as 0.
int16_t dataTypeOf(const CanvasEntity& entity) {
    return static_cast<int16_t>(GetEntityExtData(entity, DgXData::DataType, 0).toInt());
}

// Down and up to the grid, whatever the sign.
double gridDown(double v, double unit) {
    // The rounding mode depends on the sign because one mode goes towards zero and the other away
    // from it: with unit 4, 5 goes down to 4 and -5 down to -8.
    return RoundByUnit(v, unit, v >= 0 ? 1 : 2);
}
double gridUp(double v, double unit) {
    return RoundByUnit(v, unit, v >= 0 ? 2 : 1);
}

// Steps 2 to 8 of both selections: the candidates lie on their layers within
// `near`; `taken` tells whether one lies inside.
bool selectBy(DiagramState& state, CanvasEditorWindow& window, const CanvasBox& near,
              const std::function<bool(const CanvasEntity&)>& frameTaken,
              const std::function<bool(const CanvasEntity&)>& figureTaken) {
    CanvasDocument& doc = state.Document;
    CanvasEditState& e = state.EditState;
    // Switched off first, so the returns for no hit and for a single person leave no old box on
    // the screen.
    e.AreaActive = false;
    CanvasSelectionSet& selection = doc.addSelectionSet(SelectionSetName);
    selection.clear();

    int persons = 0;
    for (CanvasEntity* entity : doc.indexes().entitiesInBox(DgLayer::AttrRect, near)) {
        if (entity->kind() == CanvasEntityKind::Rect && frameTaken(*entity)) {
            selection.add(entity);
            ++persons;
        }
    }
    for (CanvasEntity* entity : doc.indexes().entitiesInBox(DgLayer::FreeFigure, near)) {
        // Arrow heads are not tested on their own; they come in through their shaft below.
        if (dataTypeOf(*entity) != DgDataType::ArrowHead && figureTaken(*entity))
            selection.add(entity);
    }

    // Partners of the figures taken (the set keeps each entity once).
    const std::vector<CanvasEntity*> taken = selection.items();
    for (CanvasEntity* member : taken) {
        if (member->layer() != DgLayer::FreeFigure)
            continue;
        const int16_t type = dataTypeOf(*member);
        // A shaft leads to its head and a mark stroke to its other line; other figures have no
        // partner to fetch.
        const QString* link = type == DgDataType::ArrowShaft   ? &DgXData::HArrow
                              : type == DgDataType::MarkStroke ? &DgXData::HOtherLine
                                                               : nullptr;
        if (!link)
            continue;
        // With no stored handle, or one that finds nothing, the figure is taken alone.
        const QString handle = GetEntityExtData(*member, *link, QString()).toString();
        if (CanvasEntity* partner = handle.isEmpty() ? nullptr : doc.findByHandle(handle))
            selection.add(partner);
    }

    if (selection.count() == 0)
        return false;

    // Both counts are needed: a single free figure also makes a set of one, but goes on to the
    // area box.
    if (selection.count() == 1 && persons == 1) {
        e.SelPersonID = GetEntityExtData(*selection.item(0), DgXData::PersonID, 0).toInt();
        window.selectPersonRow(e.SelPersonID);
        return true;
    }

    // Starts from a real member rather than from zeros, which would stretch the box to the origin.
    CanvasBox box = selection.item(0)->boundingBox();
    for (const CanvasEntity* member : selection.items()) {
        const CanvasBox b = member->boundingBox();
        box.minX = std::min(box.minX, b.minX);
        box.minY = std::min(box.minY, b.minY);
        box.maxX = std::max(box.maxX, b.maxX);
        box.maxY = std::max(box.maxY, b.maxY);
    }
    // Snapping only widens the box, so it still encloses everything: with unit 4, a side from 5 to
    // 10 becomes 4 to 12.
    if (window.snapChecked()) {
        const double unit = state.GridUnit;
        box = {gridDown(box.minX, unit), gridDown(box.minY, unit), gridUp(box.maxX, unit), gridUp(box.maxY, unit)};
    }
    e.AreaActive = true;
    e.AreaBox[0] = box.minX;
    e.AreaBox[1] = box.minY;
    e.AreaBox[2] = box.maxX;
    e.AreaBox[3] = box.maxY;
    return true;
}

} // namespace

bool DgSelectRect(DiagramState& state, CanvasEditorWindow& window, double x1, double y1, double x2, double y2) {
    // The corners may come in any order, so a drag in any direction works.
    const CanvasBox r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    auto within = [&r](double x, double y) { return x >= r.minX && x <= r.maxX && y >= r.minY && y <= r.maxY; };
    auto frameTaken = [&within](const CanvasEntity& frame) {
        const QPointF c = frame.insertionPoint();
        // Two opposite corners inside mean the whole frame is inside; touching the edge counts.
        return within(c.x(), c.y()) && within(c.x() + frame.width(), c.y() + frame.height());
    };
    auto figureTaken = [&r](const CanvasEntity& figure) {
        const CanvasBox b = figure.boundingBox();
        return b.minX >= r.minX && b.minY >= r.minY && b.maxX <= r.maxX && b.maxY <= r.maxY;
    };
    return selectBy(state, window, r, frameTaken, figureTaken);
}

bool DgSelectFree(DiagramState& state, CanvasEditorWindow& window) {
    const CanvasEditState& e = state.EditState;
    // The freehand outline is the rubber band collected so far. Its bounds only limit the search,
    // and the same area test then decides for frames and figures alike.
    const SelectionArea area(e.RubberBand, e.RubberBandCount);
    if (area.isEmpty()) {
        // Nothing can be taken; the old selection still goes.
        state.EditState.AreaActive = false;
        state.Document.addSelectionSet(SelectionSetName).clear();
        return false;
    }
    auto taken = [&area](const CanvasEntity& entity) { return IsFigureInSelArea(area, entity); };
    return selectBy(state, window, area.bounds(), taken, taken);
}
