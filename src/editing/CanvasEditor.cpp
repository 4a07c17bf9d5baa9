// The canvas state machine.
#include "editing/CanvasEditor.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgFigurePoints.h"
#include "drawing/modDgLoadSetting.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>
#include <cmath>

namespace {

// The creator box's width in paper millimetres.
constexpr double CreatorBoxWidth = 108.0;

namespace Cursor {
const QString FreeWay = QStringLiteral("FreeWay");
const QString UpDown = QStringLiteral("UpDown");
const QString LeftRight = QStringLiteral("LeftRight");
} // namespace Cursor

bool isOneOf(int16_t mode, std::initializer_list<int16_t> modes) {
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

// The drag modes whose outline follows the pointer while the left button is held.
bool isDragMode(int16_t mode) {
    using namespace CanvasModeCode;
    return isOneOf(mode, {RelLineGripDrag, PersonDrag, SelectRect, SelectFree, AreaDrag, MoveLine, MoveArrow, MoveRect,
                          MoveCircle, MoveText, MoveMark, LineGripDrag, ArrowGripDrag, RectGripDrag, CircleGripDrag,
                          CreatorDrag});
}

// The tool modes whose preview follows the pointer without a button.
bool isToolPreviewMode(int16_t mode) {
    using namespace CanvasModeCode;
    return isOneOf(mode, {AddLine, AddArrow, AddRectSecond, AddCircleRadius, AddText, AddMark, ImportPlace});
}

int16_t dataTypeOf(const CanvasEntity& entity) {
    return static_cast<int16_t>(GetEntityExtData(entity, DgXData::DataType, 0).toInt());
}

} // namespace

double CanvasEditor::pixelSize() const {
    return m_state.Document.pixelSize();
}

void CanvasEditor::pointerToArrow() {
    m_window.setPointer(QString());
}

void CanvasEditor::clearTemporaryFigures() {
    edit().TempCircleRadius = 0;
    edit().JointPointCount = 0;
    edit().RubberBandCount = 0;
}

// ---------------------------------------------------------------- lifecycle

void CanvasEditor::DgClearMode() {
    m_window.closeImportWindow();
    ResetCanvasEditState(m_state);
    m_window.canvasModeCleared();
}

void CanvasEditor::DgSetNavigation(const QString& strText) {
    m_window.setNavigation(strText);
}

void CanvasEditor::mnuDebug_Click() {
    DgClearMode();
    edit().Mode = CanvasModeCode::Properties;
}

// ---------------------------------------------------------------- mouse-down

void CanvasEditor::VDStd1_MouseDown(int intButton, int /*intShift*/, double x, double y) {
    edit().DblClick = false;
    if (!m_window.isDiagramOpen())
        return;
    if (intButton & LeftButton) {
        edit().DownX = x;
        edit().DownY = y;
        if (edit().Mode == CanvasModeCode::Select)
            pickInSelectMode(x, y);
        else if (edit().Mode == CanvasModeCode::CreatorWait)
            pressCreatorBox(x, y);
        return;
    }
    if (intButton & RightButton) {
        edit().SelPersonID = 0;
        if (CanvasSelectionSet* selection = m_state.Document.selectionSet(SelectionSetName))
            selection->clear();
        edit().GripIndex = -1;
        edit().GripCount = 0;
        edit().GuideLines.clear();
        edit().GuideLineCount = 0;
        m_window.refresh();
    }
}

void CanvasEditor::pickInSelectMode(double x, double y) {
    edit().GripIndex = -1;
    if (pickAreaBox(x, y)) {
        m_window.refresh();
        return;
    }
    if (pickGrip(x, y))
        return; // a grip hit refreshes nothing
    pickEntity(x, y);
    m_window.refresh();
}

bool CanvasEditor::pickAreaBox(double x, double y) {
    CanvasEditState& e = edit();
    if (!e.AreaActive || !m_completions.provides(CanvasModeCode::AreaDrag))
        return false;
    const double x1 = e.AreaBox[0], y1 = e.AreaBox[1], x2 = e.AreaBox[2], y2 = e.AreaBox[3];
    if (x < x1 || x > x2 || y < y1 || y > y2)
        return false;
    // The outline starts at the top corner on the side where writing starts.
    if (m_state.IsVertical())
        e.JointPoints = {{x2, y2}, {x2, y1}, {x1, y1}, {x1, y2}, {x2, y2}};
    else
        e.JointPoints = {{x1, y2}, {x2, y2}, {x2, y1}, {x1, y1}, {x1, y2}};
    e.JointPointCount = 5;
    e.Mode = CanvasModeCode::AreaDrag;
    return true;
}

bool CanvasEditor::pickGrip(double x, double y) {
    CanvasEditState& e = edit();
    const double tolerance = pixelSize() * GripPixels;
    const int16_t count = std::min<int16_t>(e.GripCount, static_cast<int16_t>(e.Grips.size()));
    int16_t hit = -1;
    for (int16_t i = 0; i < count; ++i) {
        if (std::abs(e.Grips[i].x - x) <= tolerance && std::abs(e.Grips[i].y - y) <= tolerance) {
            hit = i;
            break;
        }
    }
    if (hit < 0)
        return false;
    int16_t mode = CanvasModeCode::Select;
    QString cursor = Cursor::FreeWay;
    switch (e.SelKind) {
    case SelectedKind::RelationLine:
        mode = CanvasModeCode::RelLineGripDrag;
        if (hit != 0 && hit != count - 1) {
            const bool odd = hit % 2 == 1;
            if (m_state.IsVertical())
                cursor = odd ? Cursor::LeftRight : Cursor::UpDown;
            else
                cursor = odd ? Cursor::UpDown : Cursor::LeftRight;
        }
        break;
    case SelectedKind::FreeLine:
        mode = CanvasModeCode::LineGripDrag;
        break;
    case SelectedKind::Arrow:
        mode = CanvasModeCode::ArrowGripDrag;
        break;
    case SelectedKind::Rect:
        mode = CanvasModeCode::RectGripDrag;
        if (hit == 1 || hit == 5)
            cursor = Cursor::LeftRight;
        else if (hit == 3 || hit == 7)
            cursor = Cursor::UpDown;
        break;
    case SelectedKind::Circle:
        mode = CanvasModeCode::CircleGripDrag;
        break;
    default:
        return false; // no grip drag for this kind: the entity pick goes on
    }
    if (!m_completions.provides(mode))
        return false;
    e.GripIndex = hit;
    e.Mode = mode;
    m_window.setPointer(cursor);
    return true;
}

void CanvasEditor::pickEntity(double x, double y) {
    CanvasEditState& e = edit();
    CanvasSelectionSet* selection = m_state.Document.selectionSet(SelectionSetName);
    if (selection)
        selection->clear();
    e.TempCircleRadius = 0;
    e.SelPersonID = 0;
    e.GripIndex = -1;
    e.GripCount = 0;
    e.JointPointCount = 0;
    e.RubberBandCount = 0;
    e.SelKind = SelectedKind::None;
    e.AreaActive = false;
    e.GuideLineCount = 0;
    e.GuideLines.clear();
    m_window.hideEditPanels();

    CanvasEntity* entity = m_picker.pick(m_state.Document, QPointF(x, y));
    if (!entity)
        return;
    const QString& layer = entity->layer();
    if (layer == DgLayer::AttrRect) {
        if (entity->kind() != CanvasEntityKind::Rect)
            return;
        const int32_t id = GetEntityExtData(*entity, DgXData::PersonID, 0).toInt();
        e.SelPersonID = id;
        m_window.selectPersonRow(id);
        e.JointPointCount = GetFigureJointPoint(*entity, e.JointPoints);
        m_completions.DgGetInheritanceGuide(m_state.Direction, id);
        if (m_completions.provides(CanvasModeCode::PersonDrag))
            e.Mode = CanvasModeCode::PersonDrag;
        return;
    }
    if (layer == DgLayer::RelationLine || layer == DgLayer::RelationLineDbl) {
        if (entity->kind() != CanvasEntityKind::Polyline)
            return;
        e.JointPointCount = GetFigureJointPoint(*entity, e.JointPoints);
        e.GripCount = GetFigureEditPoint(*entity, e.Grips);
        e.SelKind = SelectedKind::RelationLine;
        m_window.showFigurePanel(SelectedKind::RelationLine, *entity);
        return;
    }
    if (layer == DgLayer::FreeFigure)
        pickFreeFigure(*entity);
}

void CanvasEditor::pickFreeFigure(CanvasEntity& entity) {
    CanvasEditState& e = edit();
    CanvasSelectionSet* selection = m_state.Document.selectionSet(SelectionSetName);
    auto addPartner = [&](const QString& item) {
        const QString handle = GetEntityExtData(entity, item, QString()).toString();
        if (CanvasEntity* partner = m_state.Document.findByHandle(handle); partner && selection)
            selection->add(partner);
    };
    int16_t kind = SelectedKind::None;
    int16_t mode = CanvasModeCode::Select;
    bool grips = true;
    switch (entity.kind()) {
    case CanvasEntityKind::Polyline: {
        const int16_t dataType = dataTypeOf(entity);
        if (dataType == SelectedKind::FreeLine) {
            kind = SelectedKind::FreeLine;
            mode = CanvasModeCode::MoveLine;
        } else if (dataType == SelectedKind::Arrow) {
            addPartner(DgXData::HArrow);
            kind = SelectedKind::Arrow;
            mode = CanvasModeCode::MoveArrow;
        } else {
            if (dataType == SelectedKind::ArrowHead && selection)
                selection->clear(); // a head cannot be selected by itself
            return;
        }
        break;
    }
    case CanvasEntityKind::Line:
        if (dataTypeOf(entity) != SelectedKind::Mark)
            return;
        addPartner(DgXData::HOtherLine);
        kind = SelectedKind::Mark;
        mode = CanvasModeCode::MoveMark;
        grips = false;
        break;
    case CanvasEntityKind::Rect:
        kind = SelectedKind::Rect;
        mode = CanvasModeCode::MoveRect;
        break;
    case CanvasEntityKind::Circle:
        kind = SelectedKind::Circle;
        mode = CanvasModeCode::MoveCircle;
        break;
    case CanvasEntityKind::Text:
        kind = SelectedKind::Text;
        mode = CanvasModeCode::MoveText;
        grips = false;
        break;
    default:
        return;
    }
    if (kind == SelectedKind::Circle) {
        // The circle edits take the centre as the one joint point.
        const QPointF centre = entity.center();
        e.JointPoints = {{centre.x(), centre.y()}};
        e.JointPointCount = 1;
        e.TempCircleX = centre.x();
        e.TempCircleY = centre.y();
        e.TempCircleRadius = entity.radius();
    } else {
        e.JointPointCount = GetFigureJointPoint(entity, e.JointPoints);
    }
    if (grips)
        e.GripCount = GetFigureEditPoint(entity, e.Grips);
    e.SelKind = kind;
    if (m_completions.provides(mode))
        e.Mode = mode;
    m_window.showFigurePanel(kind, entity);
}

void CanvasEditor::pressCreatorBox(double x, double y) {
    const PageGrid& pages = m_state.Pages;
    const int n = pages.FooterPageNo;
    if (n < 1 || pages.SheetsAcross < 1 || n > static_cast<int>(pages.Areas.size()))
        return;
    const int row = (n - 1) / pages.SheetsAcross;
    const int column = (n - 1) % pages.SheetsAcross;
    const size_t index = static_cast<size_t>(row) * pages.SheetsAcross + column;
    if (index >= pages.Areas.size())
        return;
    const PageArea& page = pages.Areas[index];
    const double left = page.x1 + pages.CreatorBoxOffset.x();
    const double top = page.y2 - pages.CreatorBoxOffset.y();
    const double right = left + CreatorBoxWidth / m_state.DrawScale;
    const double bottom = top - m_state.PaperSetting.creatorHeight / m_state.DrawScale;
    if (x < left || x > right || y < bottom || y > top)
        return;
    edit().JointPoints = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    edit().JointPointCount = 5;
    edit().Mode = CanvasModeCode::CreatorDrag;
    VDStd1_MouseMove(LeftButton, 0, x, y);
}

// ---------------------------------------------------------------- mouse-move

void CanvasEditor::VDStd1_MouseMove(int intButton, int /*intShift*/, double x, double y) {
    if (!m_window.isDiagramOpen())
        return;
    if (m_window.debugMode())
        m_window.showCoordinates(QString::number(x, 'f', 2) + QStringLiteral(", ") + QString::number(y, 'f', 2));
    CanvasEditState& e = edit();
    if (intButton & LeftButton) {
        if (e.Mode == CanvasModeCode::Select) {
            const CanvasSelectionSet* selection = m_state.Document.selectionSet(SelectionSetName);
            if (selection && selection->count() > 0)
                return;
            const double threshold = pixelSize() * DragStartPixels;
            if (std::abs(x - e.DownX) <= threshold && std::abs(y - e.DownY) <= threshold)
                return;
            if (m_window.selectRectChecked()) {
                if (m_completions.provides(CanvasModeCode::SelectRect))
                    e.Mode = CanvasModeCode::SelectRect;
                return;
            }
            if (!m_completions.provides(CanvasModeCode::SelectFree))
                return;
            e.Mode = CanvasModeCode::SelectFree;
            if (e.RubberBand.size() < 2)
                e.RubberBand.resize(2);
            e.RubberBand[0] = {e.DownX, e.DownY};
            e.RubberBand[1] = {x, y};
            e.RubberBandCount = 2;
            e.RubberBandPen = CanvasEditState::BandPen;
            m_window.refresh();
        } else if (isDragMode(e.Mode)) {
            m_completions.DgDragPreview(x, y);
            m_window.refresh();
        }
        return;
    }
    if (intButton == 0 && isToolPreviewMode(e.Mode)) {
        m_completions.DgToolPreview(x, y);
        m_window.refresh();
    }
}

// ---------------------------------------------------------------- mouse-up

void CanvasEditor::VDStd1_MouseUp(int intButton, int /*intShift*/, double x, double y) {
    if (!m_window.isDiagramOpen())
        return;
    if (intButton & LeftButton) {
        if (edit().DblClick) {
            doubleClickRelease(x, y);
        } else {
            bool stop = false;
            leftRelease(x, y, stop);
            if (stop)
                return; // a drag without its grip or frame: DblClick and the right button stay as they are
        }
    }
    if (intButton & RightButton)
        rightRelease(x, y);
    edit().DblClick = false;
}

void CanvasEditor::doubleClickRelease(double x, double y) {
    CanvasEditState& e = edit();
    if (e.Mode == CanvasModeCode::Select) {
        if (e.SelPersonID >= 1)
            m_completions.mnuPersonEdit_Click();
    } else if (e.Mode == CanvasModeCode::AddLine || e.Mode == CanvasModeCode::AddArrow) {
        if (m_completions.DgAddFreeGeometry(x, y, m_window.snapChecked(), true)) {
            e.JointPointCount = 0;
            e.RubberBandCount = 0;
            m_window.redraw();
            m_state.IsModified = true;
        }
    }
    e.GripIndex = -1;
}

void CanvasEditor::rebuildSelectedLinePoints() {
    CanvasSelectionSet* selection = m_state.Document.selectionSet(SelectionSetName);
    if (!selection || selection->count() < 1)
        return;
    CanvasEntity* line = selection->item(0);
    if (!line)
        return;
    edit().JointPointCount = GetFigureJointPoint(*line, edit().JointPoints);
    edit().GripCount = GetFigureEditPoint(*line, edit().Grips);
}

void CanvasEditor::leftRelease(double x, double y, bool& blnStop) {
    using namespace CanvasModeCode;
    CanvasEditState& e = edit();
    const bool snap = m_window.snapChecked();
    const double dx = x - e.DownX;
    const double dy = y - e.DownY;
    switch (e.Mode) {
    case PickTitlePage:
    case PickLastPage:
        if (m_completions.DgAppointPage(x, y, e.Mode == PickTitlePage ? 0 : 1)) {
            e.Mode = Select;
            pointerToArrow();
            DgSetNavigation(QString());
            m_state.IsModified = true;
            m_window.redraw();
        }
        break;
    case PickNotPrint:
        if (m_completions.DgAppointPage(x, y, 2)) {
            m_state.IsModified = true;
            m_window.redraw();
        }
        break;
    case RelLineGripDrag:
        if (e.GripIndex < 0) {
            blnStop = true;
            return;
        }
        // The line is redrawn and marked modified whatever the result.
        if (m_completions.DgEditRelLine(x, y, snap))
            rebuildSelectedLinePoints();
        e.GripIndex = -1;
        e.RubberBandCount = 0;
        e.Mode = Select;
        m_window.redraw();
        pointerToArrow();
        m_state.IsModified = true;
        break;
    case RelLineAddJoint:
    case RelLineDelJoint: {
        const bool done = e.Mode == RelLineAddJoint ? m_completions.DgAddRelLineJoint(x, y)
                                                    : m_completions.DgDeleteRelLineJoint(x, y);
        if (done) {
            rebuildSelectedLinePoints();
            e.Mode = Select;
            pointerToArrow();
            m_window.redraw();
            m_state.IsModified = true;
            DgSetNavigation(QString());
            m_window.markRelLineMove();
        }
        break;
    }
    case PersonDrag: {
        CanvasSelectionSet* selection = m_state.Document.selectionSet(SelectionSetName);
        CanvasEntity* frame = selection && selection->count() > 0 ? selection->item(0) : nullptr;
        if (!frame || frame->kind() != CanvasEntityKind::Rect) {
            blnStop = true;
            return;
        }
        const bool moved = m_completions.DgMoveAttr(*frame, dx, dy, snap);
        e.RubberBandCount = 0;
        e.Mode = Select;
        if (moved) {
            m_window.redraw();
            m_state.IsModified = true;
        } else {
            m_window.refresh();
        }
        break;
    }
    case SelectRect:
    case SelectFree:
        if (e.Mode == SelectRect)
            m_completions.DgSelectRect(e.DownX, e.DownY, x, y);
        else
            m_completions.DgSelectFree();
        e.RubberBandCount = 0;
        e.Mode = Select;
        m_window.refresh();
        break;
    case AreaDrag: {
        const bool moved = m_completions.DgMoveAttrArea(dx, dy, snap);
        e.RubberBandCount = 0;
        e.Mode = Select;
        if (moved)
            m_window.redraw(); // the area move has marked the diagram modified itself
        else
            m_window.refresh();
        break;
    }
    case AddLine:
    case AddArrow:
    case AddRectFirst:
    case AddCircleCentre:
        // The procedure changes the mode and redraws where it completes a figure.
        m_completions.DgAddFreeGeometry(x, y, snap, false);
        break;
    case AddRectSecond:
    case AddText:
    case AddMark:
    case AddCircleRadius:
        if (m_completions.DgAddFreeGeometry(x, y, snap, false)) {
            if (e.Mode == AddCircleRadius)
                e.TempCircleRadius = 0;
            e.JointPointCount = 0;
            e.RubberBandCount = 0;
            m_window.redraw();
            m_state.IsModified = true;
        }
        break;
    case MoveLine:
    case MoveArrow:
    case MoveRect:
    case MoveCircle:
    case MoveText:
    case MoveMark: {
        const bool moved = m_completions.DgEditFreeGeometry(x, y, snap);
        clearTemporaryFigures();
        if (moved) {
            m_window.redraw();
            m_state.IsModified = true;
        } else {
            m_window.refresh();
        }
        e.Mode = Select;
        break;
    }
    case LineGripDrag:
    case ArrowGripDrag:
    case RectGripDrag:
    case CircleGripDrag:
        if (m_completions.DgEditFreeGeometry(x, y, snap)) {
            clearTemporaryFigures();
            m_window.redraw();
            m_state.IsModified = true;
        }
        e.GripIndex = -1;
        e.Mode = Select;
        pointerToArrow();
        break;
    case AddVertex:
    case DelVertex:
        if (m_completions.DgEditFreeLinePoint(x, y)) {
            m_window.redraw();
            m_state.IsModified = true;
        }
        e.GripIndex = -1;
        break;
    case ImportPlace:
        if (m_completions.ImportPerson(x, y, snap)) {
            m_window.closeImportWindow();
            e.JointPointCount = 0;
            e.RubberBandCount = 0;
            e.Mode = Select;
            m_window.redraw();
            DgSetNavigation(QString());
            m_state.IsModified = true;
        }
        break;
    case CreatorDrag:
        if (m_completions.DgMoveCreator(dx, dy, snap))
            m_state.IsModified = true;
        e.RubberBandCount = 0;
        e.Mode = CreatorWait;
        m_window.redraw();
        break;
    case Properties:
        showProperties(x, y);
        break;
    default:
        break;
    }
}

void CanvasEditor::rightRelease(double x, double y) {
    using namespace CanvasModeCode;
    CanvasEditState& e = edit();
    switch (e.Mode) {
    case AddLine:
    case AddArrow: {
        if (e.JointPointCount < 1) {
            DgClearMode();
            return;
        }
        // Drops the last collected vertex; the band keeps the others and
        // ends at the pointer.
        const int16_t before = e.JointPointCount;
        e.JointPointCount = static_cast<int16_t>(before - 1);
        if (e.JointPointCount == 0) {
            e.RubberBandCount = 0;
        } else {
            if (e.RubberBand.size() < static_cast<size_t>(before))
                e.RubberBand.resize(before);
            for (int16_t i = 0; i < e.JointPointCount; ++i)
                e.RubberBand[i] = e.JointPoints[i];
            e.RubberBand[before - 1] = {x, y};
            e.RubberBandCount = before;
        }
        e.RubberBandPen = CanvasEditState::BandPen;
        m_window.refresh();
        return;
    }
    case AddRectSecond:
        e.JointPointCount = 0;
        e.RubberBandCount = 0;
        e.Mode = AddRectFirst;
        m_window.refresh();
        return;
    case AddCircleRadius:
        e.TempCircleRadius = 0;
        e.JointPointCount = 0;
        e.RubberBandCount = 0;
        e.Mode = AddCircleCentre;
        m_window.refresh();
        return;
    default:
        DgClearMode();
        pointerToArrow();
        return;
    }
}

// ---------------------------------------------------------------- property dump

QString CanvasEditor::PropertyText(const CanvasEntity& entity) {
    QString text = QStringLiteral("ID : ") + QString::number(entity.id()) + QStringLiteral("\r\nHandle : ") +
                   entity.handle() + QStringLiteral("\r\nType : ") + entity.typeName() +
                   QStringLiteral("\r\nLayer : ") + entity.layer() + QStringLiteral("\r\nProperty:");
    int i = 0;
    for (const CanvasXDataItem& item : entity.extData()) {
        text += QStringLiteral("\r\n (") + QString::number(i) + QStringLiteral(")") + item.name + QStringLiteral("  ") +
                item.value().toString();
        ++i;
    }
    return text;
}

void CanvasEditor::showProperties(double x, double y) {
    CanvasSelectionSet* selection = m_state.Document.selectionSet(SelectionSetName);
    if (selection)
        selection->clear();
    const CanvasEntity* entity = m_picker.pick(m_state.Document, QPointF(x, y));
    if (entity)
        MsgBox(PropertyText(*entity), MsgButtons::OK, MsgIcon::Information, QStringLiteral("プロパティ確認"));
    if (selection)
        selection->clear();
}

// ---------------------------------------------------------------- double click, keys, wheel

void CanvasEditor::VDStd1_DblClick() {
    edit().DblClick = true;
}

void CanvasEditor::VDStd1_KeyDown(int intKeyCode, int /*intShift*/) {
    if (!m_window.isDiagramOpen() || intKeyCode != DeleteKey)
        return;
    if (edit().SelPersonID >= 1) {
        m_completions.mnuPersonDelete_Click();
        return;
    }
    const CanvasSelectionSet* selection = m_state.Document.selectionSet(SelectionSetName);
    if (selection && selection->count() > 0 && m_completions.providesFreeDelete())
        m_completions.mnuMapFreeDelete_Click();
}

void CanvasEditor::VDStd1_WheelZoom(int intStep, bool& blnCancel) {
    if (!m_window.isDiagramOpen()) {
        blnCancel = true;
        return;
    }
    const double size = pixelSize();
    if ((intStep > 0 && size < MinZoomPixelSize) || (intStep < 0 && size > MaxZoomPixelSize))
        blnCancel = true;
}
