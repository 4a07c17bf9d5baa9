#pragma once
// Small value types shared by the canvas document, its entities and its file.
//
// Coordinates are drawing millimetres at scale 1, y growing upwards; a point
// is a QPointF read that way (never in screen pixels). Angles are radians,
// counter-clockwise from +x.
#include "platform/core/RuntimeError.h"
#include <QPointF>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>

// The five entity kinds. Callers compare type names as text ("VDLINE" …),
// the document itself keys on the enum.
enum class CanvasEntityKind : uint8_t { Line = 0, Polyline = 1, Rect = 2, Circle = 3, Text = 4 };

// "VDLINE", "VDPOLYLINE", "VDRECT", "VDCIRCLE" or "VDTEXT".
QString canvasTypeName(CanvasEntityKind kind);

// The points an entity of the kind holds: a line its two ends, a rectangle
// its corner, a circle its centre, a text its insertion point; 0 for a
// polyline, whose vertices are any number.
constexpr size_t canvasPointCount(CanvasEntityKind kind) {
    return kind == CanvasEntityKind::Line ? 2 : kind == CanvasEntityKind::Polyline ? 0 : 1;
}

// Line types an entity can carry (other values are kept as given and drawn
// solid by the painter).
namespace CanvasLineType {
constexpr int16_t Solid = 0;
constexpr int16_t Dashed = 1;
constexpr int16_t Dotted = 2;
constexpr int16_t DashDot = 3;
constexpr int16_t None = 5; // outline not drawn
// Heavy forms of the broken types, for lines of weight 21 and more.
constexpr int16_t ThickDashDot = 101;
constexpr int16_t ThickDashed = 102;
constexpr int16_t ThickDotted = 117;
// The fine broken line of an adopted child's line on paper.
constexpr int16_t AdoptionDash = 112;
} // namespace CanvasLineType

// Group codes of extended-data items.
namespace CanvasXDataCode {
constexpr int16_t Text = 1000;
constexpr int16_t Int16 = 1070;
constexpr int16_t Int32 = 1071;
} // namespace CanvasXDataCode

// Error numbers raised by the canvas beyond the common ones.
namespace CanvasError {
constexpr int BadFileFormat = 321;      // missing parts, garbage, truncated or newer file
constexpr int NotSupported = 438;       // a member asked of an entity kind that has no such member
} // namespace CanvasError

// An axis-aligned box in drawing millimetres; min <= max on both axes.
struct CanvasBox {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
    bool operator==(const CanvasBox& o) const {
        return minX == o.minX && minY == o.minY && maxX == o.maxX && maxY == o.maxY;
    }
    bool contains(const QPointF& p) const { return p.x() >= minX && p.x() <= maxX && p.y() >= minY && p.y() <= maxY; }
    bool intersects(const CanvasBox& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
    // The smallest box holding both.
    CanvasBox united(const CanvasBox& o) const {
        return {std::min(minX, o.minX), std::min(minY, o.minY), std::max(maxX, o.maxX), std::max(maxY, o.maxY)};
    }
};

// Whether two names are equal. The program's names come from its constants
// or a file's name table and share their text, so most equal names are the
// same characters in memory and need no comparison of them; names of one
// length that differ (DataType and PersonID) mostly part at their first or
// last character, which is looked at before the whole text. Kept by
// measurement: with QString's own equality instead, the print preview's whole
// opening of the 9000-person family took 0.7 % more instructions (700.5 M
// against 695.8 M).
inline bool CanvasSameText(const QString& a, const QString& b) {
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    if (n == 0 || a.constData() == b.constData())
        return true;
    return a.front() == b.front() && a.back() == b.back() && a == b;
}
