/*
 * Finds extended-data items by name before reading or changing them, and maps sex codes and size
 * options to drawing values. Colours stay packed integers until ColorFromBgr splits them, which
 * SexTextColour uses to turn a sex code into a QColor.
 */
#include "common/modQuorvane_canvas.h"
#include "platform/canvas/CanvasEntity.h"

QVariant GetEntityExtData(const CanvasEntity& entity, const QString& strName, const QVariant& vntDefault) {
    const CanvasXDataItem* item = entity.findExtData(strName);
    return item ? item->value() : vntDefault;
}

void SetEntityExtData(CanvasEntity& entity, const QString& strName, int16_t intCode, const QVariant& vntValue) {
    const CanvasXDataItem* item = entity.findExtData(strName);
    if (!item) {
        entity.addExtData(strName, intCode, vntValue);
        return;
    }
    // An emptied handle text means "no linked entity": the item goes, so that
    // readers fall back to their default.
    if (intCode == CanvasXDataCode::Text && vntValue.typeId() == QMetaType::QString && vntValue.toString().isEmpty()) {
        entity.removeExtData(strName);
        return;
    }
    // The code passed in is not used here; it matters only for a new item and for the empty-text
    // test above.
    entity.setExtData(strName, vntValue);
}

int32_t GetSexColor(uint8_t bytSex, int32_t lngDefault) {
    switch (bytSex) {
    case 1:
        return 0xC00000;
    case 2:
        return 0x0000C0;
    default:
        return lngDefault;
    }
}

QColor ColorFromBgr(int32_t lngBgr) {
    // The lowest byte is red, so 0xC00000 becomes red 0, green 0, blue 192.
    return QColor(lngBgr & 0xFF, (lngBgr >> 8) & 0xFF, (lngBgr >> 16) & 0xFF);
}

QColor SexTextColour(uint8_t bytSex) {
    return ColorFromBgr(GetSexColor(bytSex, 0));
}

double GetNameTextHeight(int16_t intOption) {
    switch (intOption) {
    case 1:
        return 3.75;
    case 2:
        return 5.0;
    default:
        return 2.5;
    }
}
