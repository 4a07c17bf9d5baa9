#include "output/PrintDrawingPerson.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

namespace {

const QString TypeRect = QStringLiteral("VDRECT");
const QString TypeText = QStringLiteral("VDTEXT");

// Frame weights on paper: a representative's heavy frame stays heavy, every
// other frame prints a little stronger than on screen.
constexpr int16_t HeavyFrameWeight = 53;
constexpr int16_t PrintFrameWeight = 25;
constexpr int16_t BlackColor = 7;
constexpr int16_t WhiteColor = 255;
// A relation caption of a person shown by name only moves this far right of
// its start (centred there).
constexpr double CaptionShift = 15.0;

void copyFrame(CanvasDocument& target, const CanvasEntity& source, uint8_t frameMode, uint8_t paintFlag) {
    CanvasEntity* frame = target.addRect(source.insertionPoint(), source.width(), source.height());
    const int16_t weight = source.lineWeight() == HeavyFrameWeight ? HeavyFrameWeight : PrintFrameWeight;
    if (frameMode == 1 || frameMode == 2) {
        frame->setColorIndex(frameMode == 1 ? BlackColor : source.colorIndex());
        frame->setLineType(CanvasLineType::Solid);
        frame->setLineWeight(weight);
    } else {
        frame->setColorIndex(WhiteColor);
        frame->setLineType(CanvasLineType::None);
    }
    frame->setFillColor(paintFlag != 0 ? source.fillColor() : WhiteColor);
    frame->setFillMode(source.fillMode());
    frame->setLayer(PrintLayer::Base);
}

void copyText(CanvasDocument& target, const CanvasEntity& source, const QPointF& at) {
    CanvasEntity* text = target.addText(source.text(), at, source.height());
    text->setColorIndex(source.colorIndex());
    text->setStyleName(source.styleName());
    text->setRotation(source.rotation());
    text->setLayer(PrintLayer::Base);
}

} // namespace

void DgCopyPalette(PrintPreviewState& state, const CanvasPalette& source) {
    CanvasPalette& target = state.document.palette();
    // Every entry the source has, and not one more.
    for (int i = 0; i < source.count(); ++i) {
        const int32_t c = source.colorValue(i);
        target.setColor(i, c & 255, (c / 256) & 255, c / 65536);
    }
}

bool DgAddPerson(PrintPreviewState& state, const CanvasDocument& source, uint8_t frameMode, uint8_t paintFlag,
                 double nameHeight) {
    try {
        // Every frame first, so that no box covers another box's texts.
        double shiftHeight = nameHeight;
        for (const CanvasEntity* e : source.entities()) {
            if (e->layer() == DgLayer::AttrRect && e->typeName() == TypeRect)
                copyFrame(state.document, *e, frameMode, paintFlag);
            else if (e->layer() == DgLayer::AttrText && e->typeName() == TypeText && e->height() > shiftHeight)
                shiftHeight = e->height();
        }
        for (const CanvasEntity* e : source.entities()) {
            if (e->layer() != DgLayer::AttrText || e->typeName() != TypeText)
                continue;
            const int printType = GetEntityExtData(*e, DgXData::PrintType, 0).toInt();
            QPointF at = e->insertionPoint();
            switch (printType) {
            case 0:
                break;
            case 2: {
                const auto c = e->corners();
                const double w = c[1].x() - c[0].x();
                at.setX(at.x() + CaptionShift - w / 2);
                at.setY(at.y() - shiftHeight / 2);
                break;
            }
            case 3:
                at.setY(at.y() - shiftHeight / 2);
                break;
            default:
                continue; // name lines of a person shown by name only, and unknown types
            }
            copyText(state.document, *e, at);
        }
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgAddPerson"), e);
        return false;
    }
    return true;
}

bool DgAddFreeFigure(PrintPreviewState& state, const CanvasDocument& source) {
    try {
        // Each of the five kinds, entity by entity (an arrow's head is an
        // entity of its own), with its whole look but no extended data.
        for (const CanvasEntity* e : source.entities()) {
            if (e->layer() != DgLayer::FreeFigure)
                continue;
            CanvasEntity* copy = state.document.addCopy(*e);
            copy->setLayer(PrintLayer::Base);
        }
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgAddFreeFigure"), e);
        return false;
    }
    return true;
}

CanvasEntity* DgAddText(PrintPreviewState& state, const QString& text, double x, double y, double height,
                        const QString& styleName, const QString& layerName) {
    CanvasEntity* entity = state.document.addText(text, QPointF(x, y), height);
    entity->setStyleName(styleName);
    entity->setRotation(0);
    entity->setLayer(layerName);
    return entity;
}

void DgSortPrintDrawing(PrintPreviewState& state) {
    state.document.sortByLayerOrder();
}
