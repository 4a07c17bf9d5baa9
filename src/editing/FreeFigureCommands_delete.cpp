// Free figures, deletion theme: the selected figures with their partners.
#include "editing/FreeFigureCommands.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgLoadSetting.h"
#include "editing/CanvasEditorPorts.h"
#include "platform/canvas/CanvasEditScope.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

bool FreeFigureCommands::DgDeleteFreeGeometry() {
    try {
        return deleteFreeGeometry();
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgDeleteFreeGeometry"), e);
        return false;
    }
}

bool FreeFigureCommands::deleteFreeGeometry() {
    CanvasDocument& document = m_state.Document;
    CanvasSelectionSet* selection = document.selectionSet(SelectionSetName);
    // This return and the refusal below leave m_deletedAny at its old value. The caller may read
    // it only after a result of true.
    if (!selection || selection->count() == 0)
        return false;
    int frames = 0;
    bool freeFigures = false;
    for (const CanvasEntity* entity : selection->items()) {
        if (entity->layer() == DgLayer::AttrRect)
            ++frames;
        else if (entity->layer() == DgLayer::FreeFigure)
            freeFigures = true;
    }
    // One person box alone passes, although the loop below then deletes nothing. One box with a
    // free figure is refused, and so are two boxes without any figure.
    if ((freeFigures && frames >= 1) || frames >= 2) {
        MsgBox(QStringLiteral("人物は、まとめて削除できません。"), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("削除"));
        return false;
    }

    // A deleted entity leaves the selection set: walk a copy.
    const std::vector<CanvasEntity*> selected = selection->items();
    CanvasEditScope scope(document);
    // Partners are gathered by handle and deleted after the loop, so the walk over the selection
    // does not depend on them. Each link is read before its entity is deleted.
    QStringList partners;
    m_deletedAny = false;
    for (CanvasEntity* entity : selected) {
        if (entity->isDeleted() || entity->layer() != DgLayer::FreeFigure)
            continue;
        const int16_t dataType = dataTypeOf(*entity);
        // Only shafts and mark strokes lead to a partner. An arrow head has no link back, so a
        // head selected alone goes without its shaft.
        const QString* link = dataType == DgDataType::ArrowShaft   ? &DgXData::HArrow
                              : dataType == DgDataType::MarkStroke ? &DgXData::HOtherLine
                                                                   : nullptr;
        if (link) {
            const QString handle = GetEntityExtData(*entity, *link, QString()).toString();
            if (!handle.isEmpty())
                partners << handle;
        }
        entity->deleteEntity();
        m_deletedAny = true;
    }
    for (const QString& handle : std::as_const(partners))
        if (CanvasEntity* partner = document.findByHandle(handle))
            partner->deleteEntity();
    // A deletion that deleted nothing (a person box or relation lines
    // alone) keeps the undo level the user had.
    if (m_deletedAny) {
        scope.commit();
        m_state.CanUndo = 1;
    } else {
        scope.rollback();
    }
    // The selection is emptied on both paths, also when nothing was deleted, and the area box goes
    // with it.
    selection->clear();
    m_state.EditState.AreaActive = false;
    return true;
}

void FreeFigureCommands::mnuMapFreeDelete_Click() {
    if (DgDeleteFreeGeometry()) {
        CanvasEditState& e = m_state.EditState;
        // Remains of a half-drawn figure and the grips would otherwise be drawn over a canvas they
        // no longer belong to.
        e.TempCircleRadius = 0;
        e.JointPointCount = 0;
        e.RubberBandCount = 0;
        e.GripCount = 0;
        if (m_deletedAny)
            redrawModified();
        else
            m_window.redraw(); // the emptied selection
    }
    // Outside the condition, so the panels are hidden after a refusal or an error as well.
    m_panel.hideStylePanels();
}
