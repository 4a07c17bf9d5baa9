// The selection: picks, grips armed by a press, rectangle and lasso drags.
#include "editing/SelectionModes.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgFigurePoints.h"
#include "editing/CanvasEditor.h"
#include "editing/PreviewBand.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"

#include <algorithm>
#include <cmath>

namespace {

namespace Cursor {
const QString FreeWay = QStringLiteral("FreeWay");
const QString UpDown = QStringLiteral("UpDown");
const QString LeftRight = QStringLiteral("LeftRight");
} // namespace Cursor

// An entity without the data-type item reads as 0; the result is narrowed to match the DgDataType
// codes.
int16_t dataTypeOf(const CanvasEntity& entity) {
    return static_cast<int16_t>(GetEntityExtData(entity, DgXData::DataType, 0).toInt());
}

// A relation line's end grips go any way; a middle grip moves its segment
// across the segment's run: odd grips sit on segments along the writing
// direction's cross axis.
QString relationLineGripCursor(int16_t grip, int16_t count, bool vertical) {
    if (grip == 0 || grip == count - 1)
        return Cursor::FreeWay;
    // With five grips and horizontal writing, 0 and 4 go any way, 1 and 3 move up and down, and 2
    // moves sideways. Vertical writing swaps the last two cases. RelLineModes::dragPreview uses
    // the same parity, so the pointer shape and the preview have to change together.
    const bool odd = grip % 2 == 1;
    if (vertical)
        return odd ? Cursor::LeftRight : Cursor::UpDown;
    return odd ? Cursor::UpDown : Cursor::LeftRight;
}

// A rectangle's edge-middle grips move one side: left and right edges
// sideways, top and bottom edges up and down; corners go any way.
QString rectGripCursor(int16_t grip) {
    // Odd grips are the edge middles, so the corners are the even numbers that fall through to
    // FreeWay.
    if (grip == 1 || grip == 5)
        return Cursor::LeftRight;
    if (grip == 3 || grip == 7)
        return Cursor::UpDown;
    return Cursor::FreeWay;
}

} // namespace

// ---------------------------------------------------------------- press

void SelectionModes::press(double x, double y) {
    // A press picks only in Select. The order matters: the area box comes first, then the grips of
    // the figure already selected, and the entity last, because pickEntity discards the grips that
    // pickGrip tests.
    if (mode() != CanvasModeCode::Select)
        return;
    edit().GripIndex = -1;
    if (pickAreaBox(x, y)) {
        m_context.window.refresh();
        return;
    }
    if (pickGrip(x, y))
        return; // a grip hit refreshes nothing
    pickEntity(x, y);
    m_context.window.refresh();
}

bool SelectionModes::pickAreaBox(double x, double y) {
    CanvasEditState& e = edit();
    // Without a completion for the area drag the box does not catch the press, and the grips and
    // entities get their turn.
    if (!e.AreaActive || !m_context.completions.provides(CanvasModeCode::AreaDrag))
        return false;
    const double x1 = e.AreaBox[0], y1 = e.AreaBox[1], x2 = e.AreaBox[2], y2 = e.AreaBox[3];
    // Points exactly on the border count as inside. The box must be stored with x1 <= x2 and y1 <=
    // y2, y2 being the top.
    if (x < x1 || x > x2 || y < y1 || y > y2)
        return false;
    // The outline starts at the top corner on the side where writing starts.
    if (m_context.state.IsVertical())
        e.JointPoints = {{x2, y2}, {x2, y1}, {x1, y1}, {x1, y2}, {x2, y2}};
    else
        e.JointPoints = {{x1, y2}, {x2, y2}, {x2, y1}, {x1, y1}, {x1, y2}};
    // Four corners and the first one again, so that the outline closes.
    e.JointPointCount = 5;
    e.Mode = CanvasModeCode::AreaDrag;
    return true;
}

bool SelectionModes::pickGrip(double x, double y) {
    CanvasEditState& e = edit();
    // Converts pixels to drawing units, so a grip is equally easy to hit at any zoom. At 0.5 units
    // per pixel the reach is half of GripPixels in drawing units, on each axis separately.
    const double tolerance = m_context.pixelSize() * CanvasEditor::GripPixels;
    // The count and the list are kept separately; the smaller one bounds the loop.
    const int16_t count = std::min<int16_t>(e.GripCount, static_cast<int16_t>(e.Grips.size()));
    int16_t hit = -1;
    for (int16_t i = 0; i < count; ++i) {
        // Where grips overlap, the one with the lowest index wins.
        if (std::abs(e.Grips[i].x - x) <= tolerance && std::abs(e.Grips[i].y - y) <= tolerance) {
            hit = i;
            break;
        }
    }
    if (hit < 0)
        return false;
    int16_t gripMode = CanvasModeCode::Select;
    QString cursor = Cursor::FreeWay;
    switch (e.SelKind) {
    case DgDataType::RelationLine:
        gripMode = CanvasModeCode::RelLineGripDrag;
        cursor = relationLineGripCursor(hit, count, m_context.state.IsVertical());
        break;
    case DgDataType::FreeLine:
        gripMode = CanvasModeCode::LineGripDrag;
        break;
    case DgDataType::ArrowShaft:
        gripMode = CanvasModeCode::ArrowGripDrag;
        break;
    case DgDataType::FreeRect:
        gripMode = CanvasModeCode::RectGripDrag;
        cursor = rectGripCursor(hit);
        break;
    case DgDataType::FreeCircle:
        gripMode = CanvasModeCode::CircleGripDrag;
        break;
    default:
        return false; // no grip drag for this kind: the entity pick goes on
    }
    // Nothing in the edit state has changed up to here, so a refused grip lets press() go on to
    // pickEntity with the old selection intact.
    if (!m_context.completions.provides(gripMode))
        return false;
    e.GripIndex = hit;
    e.Mode = gripMode;
    m_context.window.setPointer(cursor);
    return true;
}

// Drops the previous pick completely before looking for a new one. A press on empty space
// therefore deselects and leaves the mode in Select, which is what lets the following drag start a
// rectangle or lasso.
void SelectionModes::pickEntity(double x, double y) {
    CanvasEditState& e = edit();
    if (CanvasSelectionSet* set = m_context.selection())
        set->clear();
    e.TempCircleRadius = 0;
    e.SelPersonID = 0;
    e.GripIndex = -1;
    e.GripCount = 0;
    e.JointPointCount = 0;
    e.RubberBandCount = 0;
    e.SelKind = DgDataType::None;
    e.AreaActive = false;
    e.GuideLineCount = 0;
    e.GuideLines.clear();
    m_context.window.hideEditPanels();

    CanvasEntity* entity = m_context.picker.pick(m_context.state.Document, QPointF(x, y));
    if (!entity)
        return;
    // The layer decides which pick applies, and for persons and relation lines the entity kind
    // must match too. Anything else leaves the state as cleared above.
    const QString& layer = entity->layer();
    if (layer == DgLayer::AttrRect && entity->kind() == CanvasEntityKind::Rect)
        pickPerson(*entity);
    else if ((layer == DgLayer::RelationLine || layer == DgLayer::RelationLineDbl) &&
             entity->kind() == CanvasEntityKind::Polyline)
        pickRelationLine(*entity);
    else if (layer == DgLayer::FreeFigure)
        pickFreeFigure(*entity);
}

// A person's box: its grid row, its inheritance guide lines, and its drag.
void SelectionModes::pickPerson(CanvasEntity& frame) {
    CanvasEditState& e = edit();
    // A frame without the item gives 0, which doubleClickRelease treats as no person.
    const int32_t id = GetEntityExtData(frame, DgXData::PersonID, 0).toInt();
    e.SelPersonID = id;
    m_context.window.selectPersonRow(id);
    e.JointPointCount = GetFigureJointPoint(frame, e.JointPoints);
    m_context.completions.DgGetInheritanceGuide(m_context.state.Direction, id);
    // SelKind and GripCount stay as pickEntity cleared them: a person's box can be dragged but has
    // no grips.
    if (m_context.completions.provides(CanvasModeCode::PersonDrag))
        e.Mode = CanvasModeCode::PersonDrag;
}

// Sets no move mode: the line is reshaped through its grips, which the next press in Select tests
// with the count and kind stored here.
void SelectionModes::pickRelationLine(CanvasEntity& line) {
    CanvasEditState& e = edit();
    e.JointPointCount = GetFigureJointPoint(line, e.JointPoints);
    e.GripCount = GetFigureEditPoint(line, e.Grips);
    e.SelKind = DgDataType::RelationLine;
    m_context.window.showFigurePanel(DgDataType::RelationLine, line);
}

void SelectionModes::pickFreeFigure(CanvasEntity& entity) {
    CanvasEditState& e = edit();
    CanvasSelectionSet* set = m_context.selection();
    // Adds the figure's other half, named by handle in its extended data, to the selection. A
    // handle that finds no entity adds nothing.
    auto addPartner = [&](const QString& item) {
        const QString handle = GetEntityExtData(entity, item, QString()).toString();
        if (CanvasEntity* partner = m_context.state.Document.findByHandle(handle); partner && set)
            set->add(partner);
    };
    // The switch only collects these three values; they are applied after it. Each early return
    // therefore leaves SelKind at None, no grips and no move mode.
    int16_t kind = DgDataType::None;
    int16_t moveMode = CanvasModeCode::Select;
    bool grips = true;
    switch (entity.kind()) {
    case CanvasEntityKind::Polyline: {
        const int16_t dataType = dataTypeOf(entity);
        if (dataType == DgDataType::FreeLine) {
            kind = DgDataType::FreeLine;
            moveMode = CanvasModeCode::MoveLine;
        } else if (dataType == DgDataType::ArrowShaft) {
            addPartner(DgXData::HArrow);
            kind = DgDataType::ArrowShaft;
            moveMode = CanvasModeCode::MoveArrow;
        } else {
            if (dataType == DgDataType::ArrowHead && set)
                set->clear(); // a head cannot be selected by itself
            return;
        }
        break;
    }
    case CanvasEntityKind::Line:
        if (dataTypeOf(entity) != DgDataType::MarkStroke)
            return;
        addPartner(DgXData::HOtherLine);
        kind = DgDataType::MarkStroke;
        moveMode = CanvasModeCode::MoveMark;
        grips = false;
        break;
    case CanvasEntityKind::Rect:
        kind = DgDataType::FreeRect;
        moveMode = CanvasModeCode::MoveRect;
        break;
    case CanvasEntityKind::Circle:
        kind = DgDataType::FreeCircle;
        moveMode = CanvasModeCode::MoveCircle;
        break;
    case CanvasEntityKind::Text:
        kind = DgDataType::FreeText;
        moveMode = CanvasModeCode::MoveText;
        grips = false;
        break;
    default:
        return;
    }
    if (kind == DgDataType::FreeCircle) {
        // The circle edits take the centre as the one joint point.
        const QPointF centre = entity.center();
        // The circle grip drag later reads this point as the fixed centre when it computes the new
        // radius.
        e.JointPoints = {{centre.x(), centre.y()}};
        e.JointPointCount = 1;
        e.TempCircleX = centre.x();
        e.TempCircleY = centre.y();
        e.TempCircleRadius = entity.radius();
    } else {
        e.JointPointCount = GetFigureJointPoint(entity, e.JointPoints);
    }
    // pickEntity has zeroed GripCount, so text and marks keep 0 and cannot start a grip drag.
    if (grips)
        e.GripCount = GetFigureEditPoint(entity, e.Grips);
    e.SelKind = kind;
    // Without a completion for the move the figure is still selected and its panel shown, but the
    // mode stays Select.
    if (m_context.completions.provides(moveMode))
        e.Mode = moveMode;
    m_context.window.showFigurePanel(kind, entity);
}

// ---------------------------------------------------------------- drag and release

void SelectionModes::drag(double x, double y) {
    // Select means that the press armed nothing. Once startSelectionDrag has changed the mode,
    // further drags go to the outline instead.
    if (mode() == CanvasModeCode::Select)
        startSelectionDrag(x, y);
    else
        m_context.showDragOutline(x, y);
}

// A drag from a press that picked nothing selects: by rectangle when the
// menu says so, else by lasso, once the pointer has left the press point.
void SelectionModes::startSelectionDrag(double x, double y) {
    CanvasEditState& e = edit();
    const CanvasSelectionSet* set = m_context.selection();
    // Something is already selected, so this drag must not start a new selection.
    if (set && set->count() > 0)
        return;
    const double threshold = m_context.pixelSize() * CanvasEditor::DragStartPixels;
    // Leaving the threshold on one axis is enough: with a threshold of 3, a move of (4,1) starts
    // the selection and (3,3) does not.
    if (std::abs(x - e.DownX) <= threshold && std::abs(y - e.DownY) <= threshold)
        return;
    if (m_context.window.selectRectChecked()) {
        // Only the mode is needed here, since dragPreview builds the rectangle afresh from the
        // press point and the pointer.
        if (m_context.completions.provides(CanvasModeCode::SelectRect))
            e.Mode = CanvasModeCode::SelectRect;
        return;
    }
    if (!m_context.completions.provides(CanvasModeCode::SelectFree))
        return;
    e.Mode = CanvasModeCode::SelectFree;
    if (e.RubberBand.size() < 2)
        e.RubberBand.resize(2);
    // The lasso accumulates, so it is seeded with the press point and the current pointer;
    // dragPreview appends to these two.
    e.RubberBand[0] = {e.DownX, e.DownY};
    e.RubberBand[1] = {x, y};
    e.RubberBandCount = 2;
    e.RubberBandPen = CanvasEditState::BandPen;
    m_context.window.refresh();
}

bool SelectionModes::release(double x, double y) {
    CanvasEditState& e = edit();
    // A plain click ends here: its pick was already done by the press.
    if (e.Mode == CanvasModeCode::Select)
        return true;
    // The rectangle is given by the press and release points, while the lasso call takes no
    // coordinates. The band is therefore cleared only after the call.
    if (e.Mode == CanvasModeCode::SelectRect)
        m_context.completions.DgSelectRect(e.DownX, e.DownY, x, y);
    else
        m_context.completions.DgSelectFree();
    e.RubberBandCount = 0;
    e.Mode = CanvasModeCode::Select;
    m_context.window.refresh();
    return true;
}

void SelectionModes::doubleClickRelease(double x, double y) {
    // SelPersonID is left by the press that picked the person; 0 means there is none to edit. The
    // base class handles the release in either case.
    if (mode() == CanvasModeCode::Select && edit().SelPersonID >= 1)
        m_context.completions.mnuPersonEdit_Click();
    CanvasModeFamily::doubleClickRelease(x, y);
}

// ---------------------------------------------------------------- preview

void SelectionModes::dragPreview(PreviewBand& band) {
    CanvasEditState& e = band.edit();
    if (e.Mode == CanvasModeCode::SelectRect) {
        // Uses the raw pointer, so the selection rectangle does not snap to the grid.
        band.closedRect({e.DownX, e.DownY}, band.pointer());
    } else if (e.Mode == CanvasModeCode::SelectFree) {
        // Stops one short of the limit: if MaxRubberBand were 100, the last accepted point would
        // go to index 98 and make the count 99. Later pointer moves are then ignored and the lasso
        // keeps its shape.
        if (e.RubberBandCount <= CanvasEditState::MaxRubberBand - 2) {
            band.point(e.RubberBandCount, band.pointer());
            band.count(e.RubberBandCount + 1);
        }
    }
}
