// The text tool.
#include "editing/FreeTextTool.h"

#include "editing/PreviewBand.h"
#include "platform/core/VbText.h"

void FreeTextTool::hover(double x, double y) {
    m_context.showToolPreview(x, y);
}

bool FreeTextTool::release(double x, double y) {
    completeFigure(x, y);
    return true;
}

// The box the text will take at the pointer: its run of bytes x size / 2
// rightwards, or downwards when it runs vertically.
void FreeTextTool::toolPreview(PreviewBand& band, const PreviewText& text) {
    if (text.text.isEmpty()) {
        band.none();
        return;
    }
    const PointData q = band.landed();
    const double s = text.size;
    const double run = VbText::ansiByteLength(text.text) * s / 2;
    if (text.vertical)
        band.closedRect(q, {q.x - s, q.y - run});
    else
        band.closedRect(q, {q.x + run, q.y + s});
}
