// Free figures, style theme: the panel of a picked figure and the three 更新
// buttons that put a panel's style onto it.
#include "editing/FreeFigureCommands.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgLoadSetting.h"
#include "editing/CanvasEditorPorts.h"
#include "platform/canvas/CanvasEditScope.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <functional>

namespace {

// The first selected entity when it is a free figure; nullptr otherwise.
CanvasEntity* selectedFreeFigure(CanvasDocument& document) {
    CanvasSelectionSet* selection = document.selectionSet(SelectionSetName);
    if (!selection || selection->count() == 0)
        return nullptr;
    // Only the first item counts. If that is a person box, a free figure further on in the
    // selection is not looked for, and the 更新 buttons do nothing.
    CanvasEntity* entity = selection->item(0);
    return entity && entity->layer() == DgLayer::FreeFigure ? entity : nullptr;
}

// A 更新 button's command: its failure is reported under the handler's name.
void trapped(const char* handler, const std::function<void()>& body) {
    // The wrapped bodies leave early with a plain return, which ends only the lambda. Only
    // RuntimeError is caught here.
    try {
        body();
    } catch (const RuntimeError& e) {
        ShowErrorBox(QString::fromLatin1(handler), e);
    }
}

PointData pointOf(const QPointF& p) {
    return {p.x(), p.y()};
}

} // namespace

void FreeFigureCommands::showFigureStyle(int16_t intSelKind, const CanvasEntity& entity) {
    switch (intSelKind) {
    case DgDataType::FreeLine:
    case DgDataType::ArrowShaft:
        m_panel.SetLineStyle({PanelLineTypeOf(entity.lineType()), entity.lineWeight(), entity.colorIndex()});
        m_panel.showStylePanel(FreePanel::Line, true, true);
        break;
    case DgDataType::MarkStroke:
        // The line type is given as solid instead of being read from the entity, as the panel
        // shows no line-type choice for a mark.
        m_panel.SetLineStyle({PanelLineType::Solid, entity.lineWeight(), entity.colorIndex()});
        m_panel.showStylePanel(FreePanel::Line, false, true);
        break;
    case DgDataType::FreeRect:
    case DgDataType::FreeCircle:
        // The values go in by position: line type, weight and line colour of the outline, then
        // fill mode and fill colour.
        m_panel.SetPaintStyle({PanelLineTypeOf(entity.lineType()), entity.lineWeight(), entity.colorIndex(),
                               entity.fillMode(), entity.fillColor()});
        m_panel.showStylePanel(FreePanel::Paint, false, true);
        break;
    case DgDataType::FreeText: {
        TextStyle style;
        style.Text = entity.text();
        style.StyleName = entity.styleName();
        style.Height = entity.height();
        style.ColorNo = entity.colorIndex();
        // Any rotation other than exactly 0 is shown as vertical. Pressing 更新 then writes the
        // standard vertical rotation in place of the entity's own.
        style.Vertical = entity.rotation() == 0 ? 0 : 1;
        m_panel.SetTextStyle(style);
        m_panel.showStylePanel(FreePanel::Text, false, true);
        break;
    }
    // An arrow head ends here, since its look is changed through the shaft.
    default:
        break;
    }
}

void FreeFigureCommands::cmdRenewLineStyle_Click() {
    trapped("cmdRenewLineStyle_Click", [this] {
        CanvasDocument& document = m_state.Document;
        CanvasEntity* figure = selectedFreeFigure(document);
        if (!figure)
            return;
        // The type is read before the scope opens, so a damaged value stops the command with
        // nothing changed.
        const int16_t dataType = dataTypeOf(*figure);
        const LineStyle style = m_panel.GetLineStyle();
        // A mark is always solid.
        const int16_t lineType =
            dataType == DgDataType::MarkStroke ? CanvasLineType::Solid : CanvasLineTypeOf(style.LineType, style.Weight);

        CanvasEditScope scope(document);
        figure->setLineType(lineType);
        figure->setLineWeight(style.Weight);
        figure->setColorIndex(style.ColorNo);
        figure->update();
        // The default to be overwritten is only noted here and written after the commit, so a
        // failure in between leaves it alone. It stays null for other kinds: a rectangle takes the
        // line style, but no tool's default changes.
        LineStyle* toolDefault = nullptr;
        if (dataType == DgDataType::FreeLine) {
            toolDefault = &m_styles.LineToolStyle;
        } else if (dataType == DgDataType::ArrowShaft) {
            // The head grows with the weight; it stays solid.
            const QString handle = GetEntityExtData(*figure, DgXData::HArrow, QString()).toString();
            // A head that cannot be found is passed over, and the shaft is still restyled.
            if (CanvasEntity* head = document.findByHandle(handle)) {
                PointData points[3];
                // The shaft is stored from the tip backwards, so vertex 0 is the tip and vertex 1
                // gives the direction, the same two points that finishArrow used.
                CalcArrowPoints(pointOf(figure->vertex(0)), pointOf(figure->vertex(1)), style.Weight, points);
                head->setLineWeight(style.Weight);
                head->setColorIndex(style.ColorNo);
                // The three corners are moved in place. A new head would have another handle, and
                // the shaft's link would no longer lead to it.
                for (int i = 0; i < 3; ++i)
                    head->setVertex(i, QPointF(points[i].x, points[i].y));
                head->update();
            }
            toolDefault = &m_styles.ArrowToolStyle;
        } else if (dataType == DgDataType::MarkStroke) {
            const QString handle = GetEntityExtData(*figure, DgXData::HOtherLine, QString()).toString();
            if (CanvasEntity* other = document.findByHandle(handle)) {
                // Weight and colour are enough here: both strokes were made solid, so the other
                // one's line type needs no change.
                other->setLineWeight(style.Weight);
                other->setColorIndex(style.ColorNo);
                other->update();
            }
            toolDefault = &m_styles.MarkToolStyle;
        }
        scope.commit();
        if (toolDefault)
            *toolDefault = style;
        m_state.CanUndo = 1;
        redrawModified();
    });
}

void FreeFigureCommands::cmdRenewPaintStyle_Click() {
    trapped("cmdRenewPaintStyle_Click", [this] {
        CanvasEntity* figure = selectedFreeFigure(m_state.Document);
        if (!figure)
            return;
        const PaintStyle style = m_panel.GetPaintStyle();
        // Refused before the scope opens, so the figure stays visible as it was and no undo step
        // is made.
        if (isInvisible(style))
            return;
        CanvasEditScope scope(m_state.Document);
        applyPaintLook(*figure, style);
        figure->update();
        scope.commit();
        m_state.CanUndo = 1;
        // The tool default is chosen by the shape itself, not by the data type tag. Another kind
        // would take the look without changing a default.
        if (figure->kind() == CanvasEntityKind::Rect)
            m_styles.RectToolStyle = style;
        else if (figure->kind() == CanvasEntityKind::Circle)
            m_styles.CircleToolStyle = style;
        redrawModified();
    });
}

void FreeFigureCommands::cmdRenewTextStyle_Click() {
    trapped("cmdRenewTextStyle_Click", [this] {
        CanvasEntity* figure = selectedFreeFigure(m_state.Document);
        if (!figure || figure->kind() != CanvasEntityKind::Text)
            return;
        const TextStyle style = m_panel.GetTextStyle();
        // The same conditions as in addText, so a restyle cannot leave a text that the tool would
        // have refused to make.
        if (style.Text.isEmpty() || !(style.Height > 0))
            return;
        // The insertion point stays, whatever the direction becomes.
        CanvasEditScope scope(m_state.Document);
        figure->setText(style.Text);
        figure->setHeight(style.Height);
        // The shift to the left that addText makes is not repeated. A horizontal text of height 5
        // at x = 40 turned vertical keeps x = 40, while a new vertical text clicked there would be
        // inserted at x = 35.
        figure->setRotation(style.Vertical == 1 ? DgVerticalTextRotation : 0.0);
        figure->setStyleName(style.StyleName);
        figure->setColorIndex(style.ColorNo);
        figure->update();
        scope.commit();
        m_state.CanUndo = 1;
        // Written only after the commit, so the text tool's next default is a style that has
        // really been applied.
        m_styles.TextToolStyle = style;
        redrawModified();
    });
}
