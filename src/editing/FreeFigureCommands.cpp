// Free figures: the drawing tools, the clicks that make the figures and the
// closing notes.
#include "editing/FreeFigureCommands.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgGeometry.h"
#include "drawing/modDgMarginInfo.h"
#include "editing/CanvasEditor.h"
#include "platform/canvas/CanvasEditScope.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace CanvasModeCode;

const QString CrLf = QStringLiteral("\r\n");

// A strike-out mark is the two diagonals of a square of this side, centred
// on the click.
constexpr double MarkHalfSide = 2.0;

// The tag is written as a 16-bit item, the kind that dataTypeOf reads back. Deletion and the line
// restyle choose their branch by it, so a figure made without it would lose its partner handling.
void setDataType(CanvasEntity& entity, int16_t intDataType) {
    SetEntityExtData(entity, DgXData::DataType, CanvasXDataCode::Int16, intDataType);
}

// The link is the partner's handle kept as text, which findByHandle later turns back into an
// entity. It runs one way only; a mutual link takes two calls.
void setLinePartner(CanvasEntity& entity, const QString& strItem, const CanvasEntity& partner) {
    SetEntityExtData(entity, strItem, CanvasXDataCode::Text, partner.handle());
}

// The look shared by every free figure drawn with a line style.
void applyLineLook(CanvasEntity& entity, int16_t intLineType, const LineStyle& style, int16_t intDataType) {
    // The line type comes from the caller and not from the style, because arrow heads and mark
    // strokes stay solid whatever the panel says.
    entity.setLineType(intLineType);
    entity.setLineWeight(style.Weight);
    entity.setColorIndex(style.ColorNo);
    entity.setLayer(DgLayer::FreeFigure);
    setDataType(entity, intDataType);
    entity.update();
}

QPointF at(const PointData& p) {
    return {p.x, p.y};
}

} // namespace

// ---------------------------------------------------------------- tools

struct FreeFigureCommands::Tool {
    // The mode the tool starts in; the rectangle and circle tools step on from it after their
    // first click.
    int16_t mode;
    FreePanel panel;
    bool lineType; // the line panel's line-type combo shows
    // Up to three lines shown one below the other; a null entry is left out.
    const char* prompt[3];
    const char* cursor;
};

namespace {

const char* const CollectVertices = "マウス左ボタンで節点を指示してください。";
const char* const FinishOrCancel = "確定：ダブルクリック/キャンセル：右クリック";
const char* const Cancel = "キャンセル：右クリック";

} // namespace

// The running command is ended before anything is set up, and the new mode is written last, so
// that clearing cannot undo the arming. The tool's remembered style goes into the panel first,
// since the figure later takes whatever the panel holds at the click.
void FreeFigureCommands::armTool(const Tool& tool) {
    m_editor.DgClearMode();
    switch (tool.mode) {
    case AddLine:
        m_panel.SetLineStyle(m_styles.LineToolStyle);
        break;
    case AddArrow:
        m_panel.SetLineStyle(m_styles.ArrowToolStyle);
        break;
    case AddRectFirst:
        m_panel.SetPaintStyle(m_styles.RectToolStyle);
        break;
    case AddCircleCentre:
        m_panel.SetPaintStyle(m_styles.CircleToolStyle);
        break;
    case AddText:
        m_panel.SetTextStyle(m_styles.TextToolStyle);
        break;
    // The mark tool lands here: it is the one tool without a case of its own.
    default:
        m_panel.SetLineStyle(m_styles.MarkToolStyle);
        break;
    }
    // The last argument keeps the 更新 button hidden, as no figure is picked while a tool is being
    // armed.
    m_panel.showStylePanel(tool.panel, tool.lineType, false);
    QStringList lines;
    for (const char* line : tool.prompt)
        if (line)
            lines << QString::fromUtf8(line);
    m_editor.DgSetNavigation(lines.join(CrLf));
    m_window.setPointer(QString::fromLatin1(tool.cursor));
    m_state.EditState.Mode = tool.mode;
}

void FreeFigureCommands::mnuMapFreeAddLine_Click() {
    armTool({AddLine, FreePanel::Line, true, {"【線追加】", CollectVertices, FinishOrCancel}, "AddLine"});
}

void FreeFigureCommands::mnuMapFreeAddArrow_Click() {
    armTool({AddArrow, FreePanel::Line, true, {"【矢印線追加】", CollectVertices, FinishOrCancel}, "AddLine"});
}

void FreeFigureCommands::mnuMapFreeAddRect_Click() {
    armTool({AddRectFirst,
             FreePanel::Paint,
             false,
             {"【矩形追加】", "マウス左ボタンで対角となる位置を指示してください。", Cancel},
             "AddRect"});
}

void FreeFigureCommands::mnuMapFreeAddCircle_Click() {
    armTool({AddCircleCentre,
             FreePanel::Paint,
             false,
             {"【円追加】", "マウス左ボタンで中心位置及び半径を指示してください。", Cancel},
             "AddCircle"});
}

void FreeFigureCommands::mnuMapFreeAddText_Click() {
    armTool({AddText,
             FreePanel::Text,
             false,
             {"【文字追加】", "文字列を入力後、マウス左ボタンで追加位置を指示してください。", nullptr},
             "AddText"});
}

void FreeFigureCommands::mnuMapFreeAddMark_Click() {
    armTool({AddMark,
             FreePanel::Line,
             false,
             {"【打ち消しマーク追加】", "マウス左ボタンで追加位置を指示してください。", nullptr},
             "AddCorrect"});
}

// ---------------------------------------------------------------- creation

bool FreeFigureCommands::DgAddFreeGeometry(double x, double y, bool blnSnap, bool blnFinish) {
    // Only RuntimeError is turned into an error box and false; other exceptions pass through to
    // the caller.
    try {
        // Snapping comes before everything else, so the tests for a repeated point or an empty
        // figure compare the coordinates that would really be stored.
        if (blnSnap) {
            x = RoundByUnit(x, m_state.GridUnit, 0);
            y = RoundByUnit(y, m_state.GridUnit, 0);
        }
        // A plain click of the line and arrow tools only gathers a vertex. With blnFinish set the
        // call goes on to build the figure from the gathered points, and the position of the
        // finishing click itself is not added.
        if (!blnFinish && (m_state.EditState.Mode == AddLine || m_state.EditState.Mode == AddArrow))
            return collectVertex(x, y, blnSnap);
        return addFreeGeometry(x, y, blnFinish);
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgAddFreeGeometry"), e);
        return false;
    }
}

bool FreeFigureCommands::addFreeGeometry(double x, double y, bool blnFinish) {
    switch (m_state.EditState.Mode) {
    case AddLine:
        // The position is not handed on: the line is built from JointPoints alone, and without
        // blnFinish nothing is built.
        return blnFinish && finishFreeLine();
    case AddArrow:
        return blnFinish && finishArrow();
    case AddRectFirst:
        return takeFirstPoint(x, y, AddRectSecond);
    case AddRectSecond:
        return addRect(x, y);
    case AddCircleCentre:
        return takeFirstPoint(x, y, AddCircleRadius);
    case AddCircleRadius:
        return addCircle(x, y);
    case AddText:
        return addText(x, y);
    case AddMark:
        return addMark(x, y);
    default:
        return false;
    }
}

bool FreeFigureCommands::collectVertex(double x, double y, bool blnSnap) {
    CanvasEditState& e = m_state.EditState;
    // JointPointCount, not the size of the vector, tells how many points are valid. The vector
    // only grows here, so entries past the count may be left over from an earlier figure.
    const int16_t count = e.JointPointCount;
    const PointData p{x, y};
    // A click on the previous vertex is dropped, which keeps segments of zero length out of the
    // figure. Only the last vertex is compared, so a line may return to an earlier one and close
    // on itself.
    if (count >= 1 && e.JointPoints[count - 1] == p)
        return false;
    if (e.JointPoints.size() < static_cast<size_t>(count) + 1)
        e.JointPoints.resize(count + 1);
    e.JointPoints[count] = p;
    e.JointPointCount = static_cast<int16_t>(count + 1);
    // The click that raises the count from 99 to 100 calls back into DgAddFreeGeometry with
    // blnFinish set, which skips collecting and builds the figure. The points, the redraw and the
    // modified flag are then dealt with here, as the finishing functions leave them alone.
    if (e.JointPointCount >= MaxVertices) {
        if (!DgAddFreeGeometry(x, y, blnSnap, true))
            return false;
        e.JointPointCount = 0;
        e.RubberBandCount = 0;
        m_window.redraw();
        m_state.IsModified = true;
        return true;
    }
    // One vertex makes no segment, so the band starts with the second.
    if (e.JointPointCount == 1)
        return false;
    if (e.RubberBand.size() < static_cast<size_t>(e.JointPointCount))
        e.RubberBand.resize(e.JointPointCount);
    // The band gets its own copy of the vertices, and its count is set to match; the band vector,
    // too, may be longer than its valid part.
    std::copy_n(e.JointPoints.begin(), e.JointPointCount, e.RubberBand.begin());
    e.RubberBandCount = e.JointPointCount;
    e.RubberBandPen = CanvasEditState::BandPen;
    m_window.refresh();
    return false;
}

bool FreeFigureCommands::finishFreeLine() {
    const CanvasEditState& e = m_state.EditState;
    // Fewer than two vertices make no line. The points are left as they are, since clearing them
    // is the caller's part.
    if (e.JointPointCount < 2)
        return false;
    // The style is read when the line is finished, not when it was begun, so changes made in the
    // panel while clicking still count.
    const LineStyle style = m_panel.GetLineStyle();
    std::vector<QPointF> vertices;
    vertices.reserve(e.JointPointCount);
    for (int i = 0; i < e.JointPointCount; ++i)
        vertices.push_back(at(e.JointPoints[i]));
    // The entity is added and dressed inside the scope. If a step throws, commit is not reached
    // and the half-made line does not stay in the drawing.
    CanvasEditScope scope(m_state.Document);
    CanvasEntity* line = m_state.Document.addPolyline(vertices);
    applyLineLook(*line, CanvasLineTypeOf(style.LineType, style.Weight), style, DgDataType::FreeLine);
    scope.commit();
    // The tool default and CanUndo are written after the commit, so a failed edit leaves both as
    // they were. The other creating functions keep the same order.
    m_styles.LineToolStyle = style;
    m_state.CanUndo = 1;
    return true;
}

bool FreeFigureCommands::finishArrow() {
    const CanvasEditState& e = m_state.EditState;
    const int n = e.JointPointCount;
    if (n < 2)
        return false;
    const LineStyle style = m_panel.GetLineStyle();
    PointData head[3];
    // The head points along the last segment only. With the clicks A, B, C the tip is C and the
    // direction comes from B, while the shaft is stored as C, B, A. Vertices 0 and 1 of the shaft
    // are therefore always the tip and its neighbour, and cmdRenewLineStyle_Click relies on that
    // order to regrow the head.
    CalcArrowPoints(e.JointPoints[n - 1], e.JointPoints[n - 2], style.Weight, head);
    // The shaft runs from the tip (the last click) back to the first click.
    std::vector<QPointF> shaftVertices;
    shaftVertices.reserve(n);
    for (int i = n - 1; i >= 0; --i)
        shaftVertices.push_back(at(e.JointPoints[i]));

    CanvasEditScope scope(m_state.Document);
    CanvasEntity* headLine = m_state.Document.addPolyline({at(head[0]), at(head[1]), at(head[2])});
    // The head is solid even when the shaft is dashed, so its outline stays whole.
    applyLineLook(*headLine, CanvasLineType::Solid, style, DgDataType::ArrowHead);
    CanvasEntity* shaft = m_state.Document.addPolyline(shaftVertices);
    applyLineLook(*shaft, CanvasLineTypeOf(style.LineType, style.Weight), style, DgDataType::ArrowShaft);
    // Both entities must exist before the link, because it needs the head's handle. Only the shaft
    // carries one: the head can be found from the shaft, but not the shaft from the head.
    setLinePartner(*shaft, DgXData::HArrow, *headLine);
    scope.commit();
    m_styles.ArrowToolStyle = style;
    m_state.CanUndo = 1;
    return true;
}

bool FreeFigureCommands::takeFirstPoint(double x, double y, int16_t intNextMode) {
    // A style with neither outline nor fill is refused at the first click already, leaving the
    // mode unchanged. The second click tests again, because the panel may have been changed in
    // between.
    if (isInvisible(m_panel.GetPaintStyle()))
        return false;
    CanvasEditState& e = m_state.EditState;
    if (e.JointPoints.empty())
        e.JointPoints.resize(1);
    // The point always goes to slot 0, where addRect and addCircle look for it. The count of 1
    // tells the circle preview that there is a centre.
    e.JointPoints[0] = {x, y};
    e.JointPointCount = 1;
    e.Mode = intNextMode;
    return true;
}

bool FreeFigureCommands::addRect(double x, double y) {
    CanvasEditState& e = m_state.EditState;
    const PointData first = e.JointPoints.at(0);
    // Sharing one coordinate is enough to refuse, as the width or the height would be zero. The
    // mode stays at AddRectSecond, so the next click can try another corner.
    if (x == first.x || y == first.y)
        return false;
    const PaintStyle style = m_panel.GetPaintStyle();
    if (isInvisible(style))
        return false;
    CanvasEditScope scope(m_state.Document);
    // The corners may come in any order: first (10, 20) and then (4, 50) give the corner (4, 20),
    // the width 6 and the height 30.
    CanvasEntity* rect = m_state.Document.addRect(QPointF(std::min(x, first.x), std::min(y, first.y)),
                                                  std::abs(first.x - x), std::abs(first.y - y));
    applyPaintLook(*rect, style);
    rect->setLayer(DgLayer::FreeFigure);
    setDataType(*rect, DgDataType::FreeRect);
    rect->update();
    scope.commit();
    m_styles.RectToolStyle = style;
    m_state.CanUndo = 1;
    // Going back to the first-corner mode lets the next click begin another rectangle without
    // arming the tool again. It happens only after success, so a refused or failed click keeps the
    // first corner.
    e.Mode = AddRectFirst;
    return true;
}

bool FreeFigureCommands::addCircle(double x, double y) {
    CanvasEditState& e = m_state.EditState;
    const PointData centre = e.JointPoints.at(0);
    if (PointData{x, y} == centre)
        return false;
    // A centre at (10, 10) and a click at (13, 14) give the square root of 9 + 16, a radius of 5.
    const double radius = std::sqrt((centre.x - x) * (centre.x - x) + (centre.y - y) * (centre.y - y));
    // Two different points can still give 0 when their distance is so small that its square
    // underflows. Written as a negation, the test also refuses a radius that is not a number.
    if (!(radius > 0))
        return false;
    const PaintStyle style = m_panel.GetPaintStyle();
    if (isInvisible(style))
        return false;
    CanvasEditScope scope(m_state.Document);
    CanvasEntity* circle = m_state.Document.addCircle(at(centre), radius);
    applyPaintLook(*circle, style);
    circle->setLayer(DgLayer::FreeFigure);
    setDataType(*circle, DgDataType::FreeCircle);
    circle->update();
    scope.commit();
    m_styles.CircleToolStyle = style;
    m_state.CanUndo = 1;
    e.Mode = AddCircleCentre;
    return true;
}

bool FreeFigureCommands::addText(double x, double y) {
    const TextStyle style = m_panel.GetTextStyle();
    // Refused before the scope is opened, so an empty text or a height that is zero, negative or
    // not a number leaves no undo step.
    if (style.Text.isEmpty() || !(style.Height > 0))
        return false;
    const bool vertical = style.Vertical == 1;
    CanvasEditScope scope(m_state.Document);
    // A vertical text hangs from its insertion point to the right, so it is
    // set one height to the left for the click to fall on its right edge.
    CanvasEntity* text =
        m_state.Document.addText(style.Text, QPointF(vertical ? x - style.Height : x, y), style.Height);
    // For a vertical text of height 5 clicked at x = 40, the insertion point was set to x = 35
    // above. A horizontal text starts at the click itself.
    text->setRotation(vertical ? DgVerticalTextRotation : 0.0);
    text->setStyleName(style.StyleName);
    text->setColorIndex(style.ColorNo);
    text->setLayer(DgLayer::FreeFigure);
    setDataType(*text, DgDataType::FreeText);
    text->update();
    scope.commit();
    m_styles.TextToolStyle = style;
    m_state.CanUndo = 1;
    return true;
}

bool FreeFigureCommands::addMark(double x, double y) {
    const LineStyle style = m_panel.GetLineStyle();
    const double h = MarkHalfSide;
    CanvasEditScope scope(m_state.Document);
    // A click at (10, 10) gives the strokes (8, 12) to (12, 8) and (12, 12) to (8, 8).
    CanvasEntity* strokeA = m_state.Document.addLine(QPointF(x - h, y + h), QPointF(x + h, y - h));
    applyLineLook(*strokeA, CanvasLineType::Solid, style, DgDataType::MarkStroke);
    CanvasEntity* strokeB = m_state.Document.addLine(QPointF(x + h, y + h), QPointF(x - h, y - h));
    applyLineLook(*strokeB, CanvasLineType::Solid, style, DgDataType::MarkStroke);
    // The strokes name each other, so a deletion or a restyle may start from either one. Both must
    // exist before the first link is written.
    setLinePartner(*strokeB, DgXData::HOtherLine, *strokeA);
    setLinePartner(*strokeA, DgXData::HOtherLine, *strokeB);
    scope.commit();
    m_styles.MarkToolStyle = style;
    m_state.CanUndo = 1;
    return true;
}

// ---------------------------------------------------------------- closing notes

void FreeFigureCommands::mnuMapFreeAddMarginInfo_Click() {
    try {
        const PageGrid& pages = m_state.Pages;
        // One scope spans all pages, so the notes are undone together, and a failure on a later
        // page also takes back those already added.
        CanvasEditScope scope(m_state.Document);
        // The smaller number wins, which keeps the index inside Areas: 2 sheets down and 3 across
        // with only 4 areas give 4 notes, not 6.
        const int count = std::min<int>(pages.SheetsDown * pages.SheetsAcross, static_cast<int>(pages.Areas.size()));
        // Areas run row by row, so page number n is Areas[n - 1].
        for (int n = 1; n <= count; ++n)
            DgAddMarginInfo(m_state, pages.Areas[n - 1], n == pages.FooterPageNo);
        scope.commit();
        m_state.CanUndo = 1;
        redrawModified();
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("mnuMapFreeAddMarginInfo_Click"), e);
    }
}

void FreeFigureCommands::redrawModified() {
    m_state.IsModified = true;
    m_window.redraw();
}

int16_t FreeFigureCommands::dataTypeOf(const CanvasEntity& entity) {
    // DataType is a 16-bit item: a value of another kind is a damaged
    // drawing, and reading it fails as a conversion would.
    const QVariant value = GetEntityExtData(entity, DgXData::DataType, 0);
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    if (!ok)
        throw RuntimeError(ErrorNumber::TypeMismatch, QStringLiteral("型が一致しません。"));
    // The conversion above accepts any 64-bit number, so the 16-bit range needs its own check:
    // 40000 passes the first and fails here.
    return CheckedInt16(n);
}

// Only the look is set. Layer and data type are left alone, so a restyled figure keeps its
// identity, and calling update is left to the caller.
void FreeFigureCommands::applyPaintLook(CanvasEntity& entity, const PaintStyle& style) {
    entity.setColorIndex(style.LineColorNo);
    entity.setLineType(CanvasLineTypeOf(style.LineType, style.Weight));
    // Without an outline the weight is forced to 0, whatever weight the panel still holds.
    entity.setLineWeight(style.LineType == PanelLineType::None ? 0 : style.Weight);
    entity.setFillColor(style.FillColorNo);
    entity.setFillMode(style.FillMode);
}

bool FreeFigureCommands::isInvisible(const PaintStyle& style) {
    // Both must be missing: a filled shape without an outline can be seen and is accepted.
    return style.FillMode == PanelFillMode::None && style.LineType == PanelLineType::None;
}
