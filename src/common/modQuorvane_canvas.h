#pragma once
// Shared helpers, canvas theme: reading and writing a named extended-data item
// of a canvas entity, the colour of a sex, the text height of a name line. They keep no
// state.
#include <QColor>
#include <QVariant>
#include <cstdint>

class CanvasEntity;

// The value of the entity's item of that name as stored (a QString for group
// code 1000, an integer for 1070 and 1071), or vntDefault unchanged when the
// entity has no such item.
QVariant GetEntityExtData(const CanvasEntity& entity, const QString& strName, const QVariant& vntDefault);

// Writes the named item: an entity without it gets a new item with the name,
// code and value (an empty text too); an existing item written with code 1000
// and the empty text is removed; otherwise the value is set and the stored code stays.
// Conversion errors (a text for a number item, a number out of range) pass to
// the caller as RuntimeError.
void SetEntityExtData(CanvasEntity& entity, const QString& strName, int16_t intCode, const QVariant& vntValue);

// The colour for a person's sex as the platform value 0x00BBGGRR: 1 (male)
// a dark blue, 2 (female) a dark red, any other code lngDefault.
int32_t GetSexColor(uint8_t bytSex, int32_t lngDefault);

// A platform colour value 0x00BBGGRR as a colour.
QColor ColorFromBgr(int32_t lngBgr);
// The text colour of a person's sex: GetSexColor with black for any other code.
QColor SexTextColour(uint8_t bytSex);

// Text height in millimetres of a person's name lines for the "氏名サイズ"
// option: 1 gives 3.75, 2 gives 5.0, anything else 2.5.
double GetNameTextHeight(int16_t intOption);
