// Canvas services shared by the drawing and the canvas editing.
#include "drawing/modDgCanvasServices.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgFigurePoints.h"
#include "drawing/modDgLoadSetting.h"
#include "platform/canvas/CanvasDocument.h"

CanvasEntity* DgFindEntity(const CanvasDocument& document, const QString& strType, const QString& strLayer,
                           const QString& strItem, int32_t lngValue) {
    return document.indexes().findByExtData(strType, strLayer, strItem, lngValue);
}

CanvasEntity* DgFindEntity(const CanvasDocument& document, const QString& strType, const QString& strLayer,
                           const QString& strItem, const QString& strValue) {
    return document.indexes().findByExtData(strType, strLayer, strItem, QVariant(strValue));
}

// Replaces the contents of points with the line's vertices and returns their count. For a line
// without vertices it returns 0 and leaves points as it was, so callers must go by the count and
// not by the vector's size.
int16_t DgGetLinePoints(const CanvasEntity& polyline, std::vector<PointData>& points) {
    const std::vector<QPointF>& vertices = polyline.vertices();
    const int16_t n = polyline.vertexCount();
    if (n == 0)
        return 0;
    points.assign(vertices.size(), PointData{});
    for (size_t i = 0; i < vertices.size(); ++i)
        points[i] = {vertices[i].x(), vertices[i].y()};
    return n;
}

namespace {

// Replaces the whole vertex list with the first intCount points, so the line can gain or lose
// vertices. The indexing is unchecked; the caller has to make sure that points holds that many.
void setLinePoints(CanvasEntity& polyline, const std::vector<PointData>& points, int16_t intCount) {
    std::vector<QPointF> vertices;
    vertices.reserve(intCount);
    for (int i = 0; i < intCount; ++i)
        vertices.emplace_back(points[i].x, points[i].y);
    polyline.setVertices(vertices);
    polyline.update();
}

} // namespace

bool DgModifyRelLine(CanvasEntity* polyline, const std::vector<PointData>& points, int16_t intCount) {
    if (intCount < 2 || !polyline)
        return false;
    // Tested before anything is written, so a count of 3 with only 2 points throws and leaves the
    // line unchanged.
    if (static_cast<size_t>(intCount) > points.size())
        throw RuntimeError::subscriptOutOfRange();
    setLinePoints(*polyline, points, intCount);
    // A double line has a second entity behind it, found by the handle stored on the front one.
    // Both get the same points, or they would come apart. If no such entity is found, the front
    // line alone is changed and the result is still true.
    if (polyline->layer() == DgLayer::RelationLineDbl && polyline->document()) {
        const QString back = GetEntityExtData(*polyline, DgXData::hLineBack, QString()).toString();
        if (CanvasEntity* background = polyline->document()->findByHandle(back))
            setLinePoints(*background, points, intCount);
    }
    return true;
}

void DgSortLayerOrder(CanvasDocument& document) {
    document.sortByLayerOrder();
}

// Resets the editing state without telling the observer; DgClearMode does the same and then
// notifies it.
void ResetCanvasEditState(DiagramState& state) {
    CanvasEditState& edit = state.EditState;
    edit.clearMarks();
    edit.GuideLines.clear();
    edit.GuideLineCount = 0;
    edit.SelPersonID = 0;
    if (CanvasSelectionSet* selection = state.Document.selectionSet(SelectionSetName))
        selection->clear();
    edit.Mode = CanvasModeCode::Select;
}

void DgClearMode(DiagramState& state) {
    ResetCanvasEditState(state);
    if (state.Observer)
        state.Observer->canvasModeCleared();
}

void MakeGripList(CanvasEditState& edit, const CanvasEntity& polyline) {
    edit.Grips = RelationLineGrips(polyline);
    edit.GripCount = static_cast<int16_t>(edit.Grips.size());
    // An index kept from the previous line could point at a wrong grip or past the end of the new
    // list.
    edit.GripIndex = -1;
}
