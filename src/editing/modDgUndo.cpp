// Undo and stacking order.
#include "editing/modDgUndo.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgLoadSetting.h"
#include "platform/canvas/CanvasEditScope.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"

namespace {


void redraw(DiagramState& state) {
    if (state.Observer)
        state.Observer->redrawNeeded();
}

// Any code other than ZOrder::Front sends the entity to the back; no range check is made.
void restack(CanvasDocument& document, CanvasEntity* entity, int16_t intIndex) {
    if (intIndex == ZOrder::Front)
        document.bringToFront(entity);
    else
        document.sendToBack(entity);
}

} // namespace

bool mnuMapUndo_Click(DiagramState& state, const std::function<void()>& hideStylePanels) {
    if (state.CanUndo == 0)
        return false;
    // The flag drops to 0 after this one undo, so a second call returns false until another edit
    // sets it to 1.
    state.Document.undoHistory().undo(QString());
    if (hideStylePanels)
        hideStylePanels();
    state.EditState.clearMarks();
    if (CanvasSelectionSet* selection = state.Document.selectionSet(SelectionSetName))
        selection->clear();
    state.CanUndo = 0;
    redraw(state);
    return true;
}

bool mnuMapZOrder_Click(DiagramState& state, int16_t intIndex) {
    CanvasSelectionSet* selection = state.Document.selectionSet(SelectionSetName);
    if (!selection || selection->count() < 1)
        return false;
    CanvasEntity* figure = selection->item(0);
    if (!figure || figure->layer() != DgLayer::FreeFigure)
        return false;
    CanvasDocument& document = state.Document;
    // Opened after the refusals above, so a refused call starts no edit.
    CanvasEditScope scope(document);
    // A figure without a stored type reads as 0; unless a branch below matches, the handle stays
    // empty and the figure moves alone.
    const int16_t dataType = static_cast<int16_t>(GetEntityExtData(*figure, DgXData::DataType, 0).toInt());
    restack(document, figure, intIndex);
    QString partnerHandle;
    if (dataType == DgDataType::ArrowShaft)
        partnerHandle = GetEntityExtData(*figure, DgXData::HArrow, QString()).toString();
    else if (dataType == DgDataType::MarkStroke)
        partnerHandle = GetEntityExtData(*figure, DgXData::HOtherLine, QString()).toString();
    // The partner follows the figure, so it ends outermost: with Front, A, shaft, B, head becomes
    // A, B, shaft, head; with Back, head, shaft, A, B.
    if (!partnerHandle.isEmpty())
        if (CanvasEntity* partner = document.findByHandle(partnerHandle))
            restack(document, partner, intIndex);
    state.IsModified = true;
    // Must follow both moves and precede the commit, so that the layer sort joins the same undo
    // step.
    DgSortLayerOrder(document);
    scope.commit();
    state.CanUndo = 1;
    redraw(state);
    return true;
}
