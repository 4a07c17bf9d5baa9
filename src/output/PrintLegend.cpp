#include "output/PrintLegend.h"

#include "drawing/DgCanvasNames.h"
#include "output/PrintDecoration.h"
#include "output/PrintDrawingPerson.h"
#include "platform/core/VbText.h"

#include <algorithm>

namespace {

struct LegendRow {
    const char* label;
    int16_t fill;
};
// The person boxes' fill colours, in the legend's order.
const LegendRow Rows[] = {{"被相続人", 15}, {"相続人", 53}, {"死亡", 254}, {"相続人（死亡）", 52}};

constexpr int16_t BoxWeight = 15;
constexpr double LabelHeight = 3.0;
// Distance from the page edge on the side away from the margins and blocks,
// in paper millimetres: the title and footer frames run between two lines
// this far inside the edges, and the legend stays between them too.
constexpr double EdgeBorder = 20.0;
// Clear space between the legend and a title or footer block.
constexpr double BlockClearance = 2.0;
// The legend across its four rows: swatches 3 deep at a pitch of 4.
constexpr double LegendDepth = 15.0;
// A swatch's long side and the gap before its label.
constexpr double SwatchLength = 6.0;
constexpr double LabelGap = 1.0;

// The legend's extent along its labels: a swatch, the gap and the longest
// label (a text's advance is its bytes times half its height).
double LegendLength() {
    int bytes = 0;
    for (const LegendRow& row : Rows)
        bytes = std::max(bytes, VbText::ansiByteLength(QString::fromUtf8(row.label)));
    return SwatchLength + LabelGap + bytes * LabelHeight / 2;
}

// A swatch: a decoration's frame, thinner, filled with the colour.
void addBox(PrintPreviewState& state, double x, double y, double width, double height, int16_t fill) {
    CanvasEntity* box = DgAddDecorationFrame(state, {x, y}, width, height);
    box->setLineWeight(BoxWeight);
    box->setFillColor(fill);
    box->setFillMode(1);
}

} // namespace

void DgAddLegend(PrintPreviewState& state, int16_t intWriteDirection, uint8_t bytLegendPos, int16_t intPageID) {
    if (intPageID < 0 || intPageID >= state.pageCount || size_t(intPageID) >= state.pages.size() ||
        state.flags[size_t(intPageID)] != 0)
        return;
    const double s = state.scale;
    const PageArea& page = state.pages[size_t(intPageID)];
    // Title and footer blocks: their lines at a pitch of 6 plus 2 of frame;
    // the legend keeps BlockClearance clear of either (its swatch frames
    // would otherwise run into the block's frame), and is LegendDepth deep
    // beside the footer.
    const double titleEdge = state.margins.titlePosition / s + state.margins.titleLines * 6 + 2 + BlockClearance;
    const double footerEdge = state.footerPosition / s + (state.footerLines * 6 + 2) + BlockClearance + LegendDepth;
    const bool onTitlePage = intPageID == state.titlePage;
    const bool onFooterPage = intPageID == state.footerPage;
    // Along its labels the legend ends on the border line the frames end on.
    const double length = LegendLength();
    if (intWriteDirection == 0) {
        double x;
        if (bytLegendPos == 2)
            x = onTitlePage ? page.x2 - titleEdge : page.x2 - state.margins.right / s - 2;
        else
            x = onFooterPage ? page.x1 + footerEdge : page.x1 + state.margins.left / s + 16;
        const double y = bytLegendPos == 3 ? page.y2 - EdgeBorder / s : page.y1 + EdgeBorder / s + length;
        for (int k = 0; k < 4; ++k) {
            const double xk = x - 3 - 4 * k;
            addBox(state, xk, y, 3, -SwatchLength, Rows[k].fill);
            CanvasEntity* label = DgAddText(state, QString::fromUtf8(Rows[k].label), xk, y - SwatchLength - LabelGap,
                                            LabelHeight, DgTextStyle::VMSMincho, PrintLayer::Decoration);
            label->setRotation(DgVerticalTextRotation);
        }
    } else {
        const double x = bytLegendPos == 3 ? page.x1 + EdgeBorder / s : page.x2 - EdgeBorder / s - length;
        double y;
        if (bytLegendPos == 2)
            y = onTitlePage ? page.y2 - titleEdge : page.y2 - state.margins.top / s - 2;
        else
            y = onFooterPage ? page.y1 + footerEdge : page.y1 + state.margins.bottom / s + 16;
        for (int k = 0; k < 4; ++k) {
            const double yk = y - 3 - 4 * k;
            addBox(state, x, yk, SwatchLength, 3, Rows[k].fill);
            DgAddText(state, QString::fromUtf8(Rows[k].label), x + SwatchLength + LabelGap, yk, LabelHeight,
                      DgTextStyle::MSMincho, PrintLayer::Decoration);
        }
    }
}

int16_t LegendPageIndex(uint8_t bytLegendPos, int16_t intTitlePageID, int16_t intFooterPageID) {
    const bool byTitle = bytLegendPos == 2;
    const int16_t beside = byTitle ? intTitlePageID : intFooterPageID;
    const int16_t other = byTitle ? intFooterPageID : intTitlePageID;
    return beside >= 0 ? beside : other >= 0 ? other : int16_t(0);
}
