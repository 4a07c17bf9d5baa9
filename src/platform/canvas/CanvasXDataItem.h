#pragma once
// One named extended-data item of a canvas entity: a name, a group code and a
// value typed by that code (1000 text, 1070 16-bit integer, 1071 32-bit
// integer). Names are compared exactly ("hLineBack" keeps its lower-case h).
#include "platform/canvas/CanvasTypes.h"
#include <QVariant>

struct CanvasXDataItem {
    QString name;
    int16_t code = CanvasXDataCode::Text;
    QString text;       // the value when code is 1000
    int32_t number = 0; // the value when code is 1070 or 1071

    bool isText() const { return code == CanvasXDataCode::Text; }
    // Whether the item is of that name.
    bool hasName(const QString& other) const { return CanvasSameText(name, other); }
    // The value as stored: a QString for 1000, a 16-bit integer for 1070, a
    // 32-bit integer for 1071.
    QVariant value() const;
    // Typed comparison: a text item equals only a text of the same
    // characters; an integer item equals any integer (or integral double)
    // argument of the same number, whatever its width. The text "12" is not
    // the number 12.
    bool equals(const QVariant& v) const;

    // Builds an item, converting the value to the code's type. Throws
    // RuntimeError: code other than 1000/1070/1071 (5), a number given for a
    // text or a text for a number (13), a value outside the code's range (6).
    static CanvasXDataItem make(const QString& name, int16_t code, const QVariant& value);
    // Replaces the value, keeping the code; same errors as make.
    void assign(const QVariant& value);

    bool operator==(const CanvasXDataItem& o) const {
        return name == o.name && code == o.code && text == o.text && number == o.number;
    }
};

// True for the integer types a caller may pass as an extended-data value.
bool canvasIsIntegerVariant(const QVariant& v);
