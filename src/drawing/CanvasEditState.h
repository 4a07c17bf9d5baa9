#pragma once
// The canvas editing state: the running canvas command (Mode) and what it
// has collected, the selected person and figure, and the point lists the
// overlay paint draws. It lives inside the DiagramState, so that the editing
// state machine, the drawing procedures and their tests share one copy
// without a window.
#include "common/modQuorvane_geometry.h"
#include "drawing/DgCanvasNames.h"

#include <cstdint>
#include <vector>

class CanvasEntity;

// One inheritance guide segment of the selected person: from the centre of
// its box (x1, y1) to the box of one heir (x2, y2). Kind is the overlay's
// line type: 0 solid for an accepted record, 2 dotted for any other.
struct GuideLine {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    int16_t Kind = 0;
};

// The code of the canvas command in progress (CanvasEditState::Mode). No
// other values occur.
namespace CanvasModeCode {
constexpr int16_t Select = 0;            // clicks pick, drags select
constexpr int16_t PickTitlePage = 11;    // the next click on a page makes it the title page
constexpr int16_t PickLastPage = 12;     // ... the last (postscript) page
constexpr int16_t PickNotPrint = 13;     // every click on a page toggles its non-printing flag
constexpr int16_t RelLineGripDrag = 31;  // a grip of the selected relation line follows the pointer
constexpr int16_t RelLineAddJoint = 41;  // the next click adds a joint to the selected relation line
constexpr int16_t RelLineDelJoint = 51;  // the next click deletes one
constexpr int16_t PersonDrag = 102;      // the picked person box follows the pointer
constexpr int16_t SelectRect = 111;      // rectangle selection drag
constexpr int16_t SelectFree = 112;      // lasso selection drag
constexpr int16_t AreaDrag = 121;        // the selected-area box follows the pointer
constexpr int16_t AddLine = 201;         // line tool collecting vertices
constexpr int16_t AddArrow = 211;        // arrow tool collecting vertices
constexpr int16_t AddRectFirst = 221;    // rectangle tool, first corner
constexpr int16_t AddRectSecond = 222;   // rectangle tool, second corner
constexpr int16_t AddCircleCentre = 231; // circle tool, centre
constexpr int16_t AddCircleRadius = 232; // circle tool, radius
constexpr int16_t AddText = 241;         // text tool, one text per click
constexpr int16_t AddMark = 251;         // strike-out mark tool, one mark per click
constexpr int16_t MoveLine = 301;        // the picked free figure follows the pointer:
constexpr int16_t MoveArrow = 311;       //   line, arrow, rectangle, circle, text, mark
constexpr int16_t MoveRect = 321;
constexpr int16_t MoveCircle = 331;
constexpr int16_t MoveText = 341;
constexpr int16_t MoveMark = 351;
constexpr int16_t LineGripDrag = 401;  // a grip of the selected free figure follows the pointer:
constexpr int16_t ArrowGripDrag = 411; //   line, arrow, rectangle, circle
constexpr int16_t RectGripDrag = 421;
constexpr int16_t CircleGripDrag = 431;
constexpr int16_t AddVertex = 441;   // clicks add vertices to the selected free polyline
constexpr int16_t DelVertex = 442;   // clicks delete its vertices
constexpr int16_t ImportPlace = 501; // the next click places the imported persons
constexpr int16_t CreatorWait = 611; // a press inside the creator box starts its drag
constexpr int16_t CreatorDrag = 612; // the creator box follows the pointer
constexpr int16_t Properties = 9999; // every click shows the properties of the entity under it
} // namespace CanvasModeCode

struct CanvasEditState {
    // The most points the rubber band holds.
    static constexpr int16_t MaxRubberBand = 2000;
    // The pen code of the rubber band; every writer stores it.
    static constexpr int32_t BandPen = 6;

    // The canvas command in progress (CanvasModeCode).
    int16_t Mode = CanvasModeCode::Select;
    // The point of the last left press, drawing units.
    double DownX = 0;
    double DownY = 0;
    // True while the program itself moves the current row of the person
    // grid: the grid's row change then selects nobody again.
    bool IsSettingGridRow = false;
    // Set by the canvas's double click, read and cleared by the next
    // release, cleared by every press.
    bool DblClick = false;

    // The outline the overlay paint draws as connected segments (the lasso,
    // a drag outline, a tool preview): the first RubberBandCount points of
    // RubberBand count.
    int16_t RubberBandCount = 0;
    std::vector<PointData> RubberBand;
    int32_t RubberBandPen = BandPen;
    // The temporary circle of the overlay; radius 0 shows none.
    double TempCircleX = 0;
    double TempCircleY = 0;
    double TempCircleRadius = 0;

    // The outline of the picked figure or box that a drag shifts (see
    // GetFigureJointPoint), the vertices a line tool collected, or the two
    // corners of the import area: the first JointPointCount points count.
    int16_t JointPointCount = 0;
    std::vector<PointData> JointPoints;

    // The grips of the selected figure: the first GripCount points of Grips
    // count (see GetFigureEditPoint); GripIndex is the grip being dragged,
    // -1 for none.
    int16_t GripCount = 0;
    std::vector<PointData> Grips;
    int16_t GripIndex = -1;
    // What is selected: the DgDataType of the selected free figure (an
    // arrow by its shaft, a mark by its stroke), DgDataType::RelationLine for
    // a selected relation line, DgDataType::None for none.
    int16_t SelKind = DgDataType::None;

    // The box around a multiple selection (x1 <= x2, y1 <= y2), shown and
    // draggable while AreaActive.
    double AreaBox[4] = {0, 0, 0, 0};
    bool AreaActive = false;

    // The selected person; below 1 none.
    int32_t SelPersonID = 0;

    // The inheritance guide lines of the selected person: the first
    // GuideLineCount entries of GuideLines count. A command that removes
    // records or persons sets the count to 0.
    int16_t GuideLineCount = 0;
    std::vector<GuideLine> GuideLines;

    // No circle preview, band, joint points, grips (index -1) or area box.
    void clearMarks() {
        TempCircleRadius = 0;
        RubberBandCount = 0;
        JointPointCount = 0;
        GripIndex = -1;
        GripCount = 0;
        AreaActive = false;
    }
};

// Fills the grip list from a relation polyline of m vertices: m + 1 grips,
// the first vertex, the middle of every segment in order, and the last
// vertex (the relation-line case of GetFigureEditPoint). A polyline without
// vertices leaves no grip. The dragged grip is reset to -1.
void MakeGripList(CanvasEditState& edit, const CanvasEntity& polyline);
