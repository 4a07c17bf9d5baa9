#include "drawing/modDgMarginInfo.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/core/RuntimeError.h"

CanvasEntity* DgAddMarginInfo(DiagramState& state, const PageArea& page, bool isLastPage) {
    const PaperSettingData& paper = state.PaperSetting;
    const int16_t fromLeft = CheckedInt16(int32_t(paper.leftMargin) + 20);
    const int16_t fromBottom = isLastPage
                                   ? CheckedInt16(int32_t(paper.creatorHeight) + paper.footerPos + 5)
                                   : CheckedInt16(int32_t(paper.bottomMargin) + 5);
    const QPointF at(page.x1 + fromLeft / state.DrawScale, page.y1 + fromBottom / state.DrawScale);
    CanvasEntity* text = state.Document.addText(QStringLiteral("以下余白"), at, 4.0);
    text->setRotation(0);
    text->setStyleName(DgTextStyle::MSMincho);
    text->setColorIndex(7);
    text->setLayer(DgLayer::FreeFigure);
    SetEntityExtData(*text, DgXData::DataType, CanvasXDataCode::Int16, DgDataType::FreeText);
    return text;
}
