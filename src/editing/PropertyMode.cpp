// The property check.
#include "editing/PropertyMode.h"

#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/ui/MsgBox.h"

// Clears the selection, picks the entity under the released pointer and, on a hit, shows the text
// PropertyText builds from it in a message box. The selection set is cleared again once the box is
// closed, so the check leaves nothing selected; a miss shows no box.
bool PropertyMode::release(double x, double y) {
    CanvasSelectionSet* set = m_context.selection();
    if (set)
        set->clear();
    const CanvasEntity* entity = m_context.picker.pick(m_context.state.Document, QPointF(x, y));
    if (entity)
        MsgBox(PropertyText(*entity), MsgButtons::OK, MsgIcon::Information, QStringLiteral("プロパティ確認"));
    if (set)
        set->clear();
    return true;
}

QString PropertyMode::PropertyText(const CanvasEntity& entity) {
    QString text = QStringLiteral("ID : ") + QString::number(entity.id()) + QStringLiteral("\r\nHandle : ") +
                   entity.handle() + QStringLiteral("\r\nType : ") + entity.typeName() +
                   QStringLiteral("\r\nLayer : ") + entity.layer() + QStringLiteral("\r\nProperty:");
    // Numbers the extended data items from 0 in the order the entity holds them.
    int i = 0;
    for (const CanvasXDataItem& item : entity.extData()) {
        text += QStringLiteral("\r\n (") + QString::number(i) + QStringLiteral(")") + item.name + QStringLiteral("  ") +
                item.value().toString();
        ++i;
    }
    return text;
}
