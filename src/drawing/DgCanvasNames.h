#pragma once
// The canvas vocabulary of the drawing: layer names, text style names, the
// extended-data items and DataType values the program tags its entities with,
// and the rotation of vertical text. The drawing file carries these names, so
// they never change.
#include <QString>
#include <cstdint>

namespace DgLayer {
// In drawing order, bottom to top.
inline const QString BackGround = QStringLiteral("BackGround");
inline const QString RelationLine = QStringLiteral("RelationLine");
inline const QString RelationLineDblBG = QStringLiteral("RelationLineDblBG");
inline const QString RelationLineDbl = QStringLiteral("RelationLineDbl");
inline const QString AttrRect = QStringLiteral("AttrRect");
inline const QString AttrText = QStringLiteral("AttrText");
inline const QString FreeFigure = QStringLiteral("FreeFigure");
} // namespace DgLayer

namespace DgTextStyle {
// Horizontal writing.
inline const QString MSGothic = QStringLiteral("MSGothic");
inline const QString MSMincho = QStringLiteral("MSMincho");
// Vertical writing (faces that stack their characters).
inline const QString VMSGothic = QStringLiteral("VMSGothic");
inline const QString VMSMincho = QStringLiteral("VMSMincho");
} // namespace DgTextStyle

namespace DgXData {
inline const QString DataType = QStringLiteral("DataType");   // 16-bit, on every entity the program makes
inline const QString PersonID = QStringLiteral("PersonID");   // 32-bit, on a person box's frame and texts
inline const QString PrintType = QStringLiteral("PrintType"); // 16-bit, on box rows in horizontal writing
// On a relation line (the front line of a double line):
inline const QString RelationID = QStringLiteral("RelationID");     // 32-bit, couple or parent-child record id
inline const QString RelationType = QStringLiteral("RelationType"); // 16-bit, DgRelationType
inline const QString HJoint1 = QStringLiteral("HJoint1");           // text, handle of the box at the first vertex
inline const QString HJoint2 = QStringLiteral("HJoint2");           // text, handle of the box at the last vertex
inline const QString HJointLine = QStringLiteral("HJointLine");     // text, handle of the couple line it hangs on
inline const QString hLineBack = QStringLiteral("hLineBack");       // text, handle of a double line's background
// The partner links of the two-entity free figures, each the partner's
// handle as text (group code 1000). An arrow shaft (DgDataType::ArrowShaft)
// names its head; the head names nothing back. Each stroke of a strike-out
// mark (DgDataType::MarkStroke) names the other stroke.
inline const QString HArrow = QStringLiteral("HArrow");
inline const QString HOtherLine = QStringLiteral("HOtherLine");
} // namespace DgXData

namespace DgRelationType {
constexpr int16_t Couple = 1;
constexpr int16_t ParentChild = 2;
} // namespace DgRelationType

// The style of a relation line (CoupleLineStyle and ChildLineStyle choose it
// from the relation).
namespace RelLineStyle {
constexpr int16_t Single = 0;
constexpr int16_t Double = 1;
constexpr int16_t Adoption = 2;
} // namespace RelLineStyle

namespace DgDataType {
// No DataType: an entity without the item, or nothing selected.
constexpr int16_t None = 0;
constexpr int16_t RelationLine = 101;
constexpr int16_t RelationLineBack = 102;
constexpr int16_t PersonFrame = 201;
constexpr int16_t PersonText = 202;
// Free figures, all on the layer FreeFigure:
constexpr int16_t FreeLine = 501;   // polyline of 2 to 100 vertices in click order
constexpr int16_t ArrowShaft = 511; // polyline, vertex 0 the tip, vertex 1 the point before it; HArrow
constexpr int16_t ArrowHead = 512;  // polyline of 3 vertices: wing, tip, wing; always solid
constexpr int16_t FreeRect = 521;   // rectangle from its (smaller x, smaller y) corner
constexpr int16_t FreeCircle = 531; // circle
constexpr int16_t FreeText = 541;   // text, horizontal or vertical; also the closing note "以下余白"
constexpr int16_t MarkStroke = 551; // line, one diagonal of a strike-out mark; always solid; HOtherLine
} // namespace DgDataType

// Rotation of every text in vertical writing, in radians: three quarters of a
// turn, so the text runs downwards. Kept as 1.5 x 3.14159265358979 (a little
// under 1.5 pi) because the drawing files hold exactly this value.
constexpr double DgVerticalTextRotation = 1.5 * 3.14159265358979;
