// Word export: the legend of the four person-box fills, in the page corner
// the legend position and the writing direction choose, kept clear of the
// title block on the title page and of the footer on the footer page. It is
// one group: a white background the size of the legend, then a swatch and a
// label box per row.
#include "output/WordExport.h"
#include "output/WordShapeParts.h"

using namespace WordParts;

namespace {

struct LegendRow {
    const char* label;
    QColor color;
};

// The legend's own colours; the person-box fills differ slightly (相続人).
const LegendRow Rows[] = {{"被相続人", QColor(255, 153, 204)},
                          {"相続人", QColor(255, 255, 128)},
                          {"死亡", QColor(192, 192, 192)},
                          {"相続人（死亡）", QColor(204, 204, 0)}};

// The anchor point of the legend in page points; false for a position that
// names no corner.
bool LegendAnchor(const WordExportContext& context, const WordExportPage& page, double& x, double& y) {
    const PaperSettingData& paper = context.state.PaperSetting;
    const double S = context.state.DrawScale;
    const double W = context.metrics.pageWidth;
    const double H = context.metrics.pageHeight;
    const int pos = paper.legendPos;
    if (pos < 1 || pos > 3)
        return false;
    if (context.state.IsVertical()) {
        if (pos == 2)
            x = page.titlePage ? W - MillimetersToPoints(paper.titlePos + 20 * S)
                               : W - MillimetersToPoints(paper.rightMargin + 5);
        else
            x = page.footerPage ? MillimetersToPoints(paper.footerPos + 10 + 15 * S)
                                : MillimetersToPoints(paper.leftMargin + 5 + 15 * S);
        y = pos == 3 ? MillimetersToPoints(paper.topMargin + 5 * S) : H - MillimetersToPoints(paper.bottomMargin + 30 * S);
    } else {
        // The lower edge's distance serves the right-hand corners too.
        x = pos == 3 ? MillimetersToPoints(paper.leftMargin + 5 * S) : W - MillimetersToPoints(paper.bottomMargin + 30 * S);
        if (pos == 2)
            y = page.titlePage ? MillimetersToPoints(paper.titlePos + 20 * S) : MillimetersToPoints(paper.topMargin + 5);
        else
            y = page.footerPage ? H - MillimetersToPoints(paper.footerPos + 10 + 15 * S)
                                : H - MillimetersToPoints(paper.bottomMargin + 10 + 15 * S);
    }
    return true;
}

} // namespace

void ExportWordLegend(const WordExportContext& context, const WordExportPage& page, WordPage& out) {
    double x = 0;
    double y = 0;
    if (!LegendAnchor(context, page, x, y))
        return;
    const double S = context.state.DrawScale;
    const bool vertical = context.state.IsVertical();
    const double c = MillimetersToPoints(3 * S); // a swatch's short side, the label size
    const double d = MillimetersToPoints(6 * S); // a swatch's long side
    const double g = MillimetersToPoints(1);     // the gap between rows
    // Four rows across, a swatch and the longest label along.
    const double across = 34 * S + 16;
    const double along = 74 * S + 16;
    const double left = vertical ? x - 44 * S : x - 4;
    const double top = y - 4;

    WordShape group;
    group.kind = WordShapeKind::Group;
    WordShape background =
        WordShape::makeBox(WordShapeKind::Rectangle, left, top, vertical ? across : along, vertical ? along : across);
    background.line.visible = false;
    background.fill.color = Qt::white;
    group.children.push_back(background);

    for (int k = 0; k < 4; ++k) {
        const QString label = QString::fromUtf8(Rows[k].label);
        const double length = label.size() * c + MillimetersToPoints(2);
        WordShape swatch;
        WordShape text;
        if (vertical) {
            // Rows are columns from the right.
            const double u = left + across - (k + 1) * (c + g);
            swatch = WordShape::makeBox(WordShapeKind::Rectangle, u, top + 4, c, d);
            text = TextBox(u - g / 2, top + d + 4 + g, c + g, length, 0, 0, 0, 0, true);
        } else {
            const double v = top + 4 + k * (c + g);
            swatch = WordShape::makeBox(WordShapeKind::Rectangle, left + 4, v, d, c);
            text = TextBox(left + d + 4 + g, v - g / 2, length, c + g, 0, 0, 0, 0, false);
        }
        swatch.line.color = Qt::black;
        swatch.line.weightPt = 0.5;
        swatch.fill.color = Rows[k].color;
        text.line.visible = false;
        WordParagraph p = Paragraph(c + g);
        p.runs.push_back(Run(label, c));
        text.text->paragraphs.push_back(p);
        group.children.push_back(swatch);
        group.children.push_back(text);
    }
    out.shapes.push_back(std::move(group));
}
