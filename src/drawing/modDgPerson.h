#pragma once
// The person box on the canvas: a frame rectangle on the layer AttrRect and
// one text per line on AttrText, every entity tagged with DataType and the
// person's id.
//
// Geometry, in drawing millimetres from the box's corner point:
// - horizontal writing: the corner is the top-left corner; lines run
//   rightwards and follow each other downwards; the frame has a positive
//   width and a negative height.
// - vertical writing: the corner is the top-right corner; lines run
//   downwards (text rotation DgVerticalTextRotation) and follow each other
//   leftwards; the frame's width and height are both negative.
// A line's position across the lines is the previous one's + its height +
// 1.5 (the heading line sits at 3.5); the heading column starts 1.0 along
// the lines, the text column 13.5. The box is at least 32 long along the
// lines and ends 1.0 beyond the last line across them.
#include "common/CPersonAttrDrawList.h"
#include "drawing/DiagramState.h"

#include <QPointF>
#include <QString>
#include <cstdint>
#include <vector>

namespace PersonBoxLayout {
constexpr double RowHeight = 2.5;      // every row but the name rows, row headings, the heading line
constexpr double RowGap = 1.5;         // between lines
constexpr double HeadingGap = 1.0;     // above the heading line
constexpr double HeadColumn = 1.0;     // start of the heading column along the lines
constexpr double TextColumn = 13.5;    // start of the text column along the lines
constexpr double TextIndent = 12.5;    // TextColumn - HeadColumn: added to a measured row text
constexpr double MinLength = 32.0;     // the box's least length along the lines
constexpr double EndMargin = 1.0;      // beyond the last line across the lines
constexpr double HorizontalTail = 3.0; // added to the longest line, horizontal writing
constexpr double VerticalTail = 2.0;   // added to the longest line, vertical writing
} // namespace PersonBoxLayout

// Palette indices of a box frame.
namespace PersonBoxColor {
constexpr int16_t FillDecedent = 15;
constexpr int16_t FillHeirLiving = 53;
constexpr int16_t FillHeirDeceased = 52;
constexpr int16_t FillLiving = 255;
constexpr int16_t FillDeceased = 254;
constexpr int16_t PenMale = 5;
constexpr int16_t PenFemale = 1;
constexpr int16_t PenOther = 7;
} // namespace PersonBoxColor

// Line weight codes of a box frame.
constexpr int16_t PersonFrameWeightRepresentative = 53;
constexpr int16_t PersonFrameWeight = 9;

// The rows of the person's box from the producer of the diagram kind, and
// the heading line's text: "被相続人" for the decedent (a living one "所有者"
// when 被相続人生存時表記 is 1), else the inheritance kinds; always empty in
// a statutory list. Whether the heading line is drawn is 相続種別記載's
// choice. On a statutory list a box whose corner point lies in a printed
// page's printable area wraps its addresses to the room right of the corner
// there, down to half their usual width, so that the box ends inside the
// page; with fullRows they keep their usual width wherever the box lies.
// Returns the row count.
int16_t GetPersonBoxRows(const DiagramState& state, const PersonData& person, const QPointF& corner,
                         QString& strHeading, std::vector<PersonAttrDrawData>& rows, bool fullRows = false);

// The frame's pen colour by sex, and its line weight.
int16_t GetPersonBoxPenColor(uint8_t bytSex);
int16_t GetPersonFrameWeight(const PersonData& person);

// One text line of a person box, placed.
struct PersonBoxLine {
    // Note: a line the caller adds of its own, such as the applicant's mark.
    enum class Role { Heading, RowHeading, RowText, Note };
    Role role;
    QString text;
    QPointF at; // insertion point
    double height;
    bool gothic;       // the heading line; the rows are in Mincho
    int16_t printType; // the row's print type; 0 for the heading line
};

// Where the lines of a box with its corner point at `corner` go, in drawing
// order: the heading line (when strHeading is not empty and 相続種別記載 is
// 1), then each of the first n rows' heading and text, each only when not
// empty. A drawn box and a renewed one both take their lines from here, so
// that renewing a box never moves a line a fresh box would put elsewhere.
struct PersonBoxLines {
    std::vector<PersonBoxLine> lines;
    double across = 0;         // the last line's position across the lines; the frame ends EndMargin beyond
    double lastNameHeight = 0; // height of the last name row, 0 without one
    int lastNameText = -1;     // index in lines of the last name row's text, -1 when it has none
};
PersonBoxLines LayOutPersonBoxLines(const DiagramState& state, const QPointF& corner, const QString& strHeading,
                                    const std::vector<PersonAttrDrawData>& rows, int16_t n);

// A new box frame with its corner point at `corner`, of the least size: on
// AttrRect, filled, tagged with DataType and the person's id. The caller
// colours it and sizes it to its lines (SizePersonBoxFrame).
CanvasEntity* AddPersonBoxFrame(DiagramState& state, int32_t lngPersonID, const QPointF& corner);
// A new text for the line: on AttrText, tagged with DataType and the
// person's id, with the line's look.
CanvasEntity* AddPersonBoxText(DiagramState& state, int32_t lngPersonID, const PersonBoxLine& line);
// A box text's length along its lines.
double GetPersonBoxTextLength(const DiagramState& state, const CanvasEntity& text);
// How much a placed line of the box whose corner point is `corner` asks of
// the box's length along the lines. A drawn box and a renewed one measure
// by this one rule, so that renewing a box with nothing changed leaves it
// as it was: a row heading counts its extent; in horizontal writing the
// heading line its extent + TextIndent and a row text or note the distance
// from the heading column to its end (a full-width row that starts in the
// heading column thus counts its extent only); in vertical writing the
// heading line its extent and a row text or note its extent + TextIndent.
double MeasurePersonBoxLine(const DiagramState& state, const CanvasEntity& text, PersonBoxLine::Role role,
                            const QPointF& corner);
// Sizes the frame from its corner point: across the lines to EndMargin
// beyond `across` (PersonBoxLines::across), along the lines to `longest` and
// the writing direction's tail, at least MinLength.
void SizePersonBoxFrame(const DiagramState& state, CanvasEntity& frame, double across, double longest);

// Gives a box text the face and rotation of the writing direction and, for a
// row line in horizontal writing, the row's print type.
void SetPersonBoxTextLook(const DiagramState& state, CanvasEntity& text, const PersonBoxLine& line);

// Draws the person's box with its corner point at (x, y) (already on the
// grid; not snapped here). A new box is filled 15 for the decedent, else 254
// for the deceased and 255 for the living. The entities come last in drawing
// order: the caller restacks the layers, redraws and wraps the edit in an
// undo group. Sets state.CanUndo to 0 and returns true; on a run-time error
// shows the error box titled "DgAddPerson" and returns false, leaving what was
// already added.
bool DgAddPerson(DiagramState& state, const PersonData& person, double x, double y);
// DgAddPerson for a command that is whole or not at all: a run-time error
// passes to the caller instead of showing its box.
void AddPersonBox(DiagramState& state, const PersonData& person, double x, double y);
