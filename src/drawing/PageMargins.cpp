/*
 * Turns paper millimetres into the drawing-unit rectangles that a statutory list's pages keep free
 * or leave to boxes. Margins come from the paper record first; ListMarginsOf then raises the title
 * line count, which ListTitleBand needs for its height. Lengths in millimetres are divided by the
 * scale, and y grows upwards, so distances from the top edge are subtracted. The functions keep no
 * state between calls.
 */
#include "drawing/PageMargins.h"

#include "common/modQuorvane_text.h"
#include "drawing/DecedentTexts.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbText.h"

#include <algorithm>
#include <cmath>

namespace {

// Paper millimetres.
constexpr double TitleBandHeight = 5; // one title line and its spacing
constexpr double TitleLinePitch = 6;  // each further title line
constexpr double TitleBandRise = 0.5; // the band starts this far above the title position
constexpr double TitleBorder = 20;    // kept free at both sides of a title line
// A little wider than two bytes of the 4 mm title, so that lines keep clear
// of the border.
constexpr double TitleWrapCharWidth = 4.68;

CanvasBox blockedAcross(const PageArea& page, double bottom, double top) {
    return {page.x1, bottom, page.x2, top};
}

} // namespace

PageMargins PageMarginsOf(const PaperSettingData& paper) {
    PageMargins m;
    m.left = paper.leftMargin;
    m.top = paper.topMargin;
    m.right = paper.rightMargin;
    m.bottom = paper.bottomMargin;
    m.certification = paper.certifyWidth;
    m.titlePosition = paper.titlePos;
    return m;
}

QString ListPrintTitle(const DiagramState& state) {
    const PrintSettingInfoData& info = state.PrintSettingInfo;
    // A title marked as edited is used even when empty; ListMarginsOf then stays at one title
    // line.
    if (info.TitleEdited != 0)
        return info.Title;
    return MakeInfoDefaultTitle(GetDecedentTexts(state.gclsPerson, state.Config));
}

QStringList ListTitleLines(const QString& title, double paperWidth, int ordinal, int printed) {
    QString text = title;
    if (printed >= 2)
        text += QStringLiteral("  ") + VbText::toWide(QStringLiteral("(%1/%2)").arg(ordinal).arg(printed));
    // Whole wide characters are counted, two bytes each: 210 mm paper leaves 170 mm, 170 / 4.68
    // rounds down to 36, so a line takes 72 bytes.
    const int16_t wrapBytes =
        CheckedInt16(2 * int64_t(std::floor((paperWidth - 2 * TitleBorder) / TitleWrapCharWidth)));
    QStringList lines;
    SplitTextByByte(text, wrapBytes, lines);
    return lines;
}

PageMargins ListMarginsOf(const PaperSettingData& paper, const PageGrid& grid, double scale, const QString& title) {
    PageMargins m = PageMarginsOf(paper);
    if (title.isEmpty() || grid.Areas.empty())
        return m;
    int printed = 0;
    // A page with no flag entry counts as printed.
    for (size_t i = 0; i < grid.Areas.size(); ++i)
        printed += i < grid.PrintFlags.size() && grid.PrintFlags[i] != 0 ? 0 : 1;
    const PageArea& first = grid.Areas.front();
    const double paperWidth = (first.x2 - first.x1) * scale;
    // Each ordinal is tried because its digits lengthen the title: "(10/10)" may wrap where
    // "(9/10)" does not. With no printed page the count stays at one.
    for (int ordinal = 1; ordinal <= printed; ++ordinal)
        m.titleLines = std::max<int>(m.titleLines, ListTitleLines(title, paperWidth, ordinal, printed).size());
    return m;
}

CanvasBox ListPrintableArea(const PageArea& page, const PageMargins& margins, double scale, bool lastPage) {
    const double bottom = lastPage ? margins.certification : margins.bottom;
    return {page.x1 + margins.left / scale, page.y1 + bottom / scale, page.x2 - margins.right / scale,
            page.y2 - margins.top / scale};
}

std::optional<CanvasBox> ListPrintableAreaAt(const PageGrid& grid, const PaperSettingData& paper, double scale,
                                             const QPointF& point) {
    const PageMargins margins = PageMarginsOf(paper);
    for (size_t i = 0; i < grid.Areas.size(); ++i) {
        if (i < grid.PrintFlags.size() && grid.PrintFlags[i] != 0)
            continue;
        // The last page is also measured with its bottom margin here, not the certification band.
        const CanvasBox area = ListPrintableArea(grid.Areas[i], margins, scale, false);
        // The right edge is excluded while the other three are included.
        if (point.x() >= area.minX && point.x() < area.maxX && point.y() >= area.minY && point.y() <= area.maxY)
            return area;
    }
    return std::nullopt;
}

CanvasBox ListTitleBand(const PageArea& page, const PageMargins& margins, double scale) {
    const double top = page.y2 - (margins.titlePosition - TitleBandRise) / scale;
    // At scale 0.5 with titlePosition 10 and two lines, the top lies 9.5 / 0.5 = 19 units below
    // the page edge and the height is (5 + 6) / 0.5 = 22 units.
    const double height = TitleBandHeight + std::max(0, margins.titleLines - 1) * TitleLinePitch;
    return blockedAcross(page, top - height / scale, top);
}

CanvasBox ListCertificationBand(const PageArea& page, const PageMargins& margins, double scale) {
    return blockedAcross(page, page.y1, page.y1 + margins.certification / scale);
}

CanvasBox ListCreatorBlock(const PageArea& page, const QPointF& offset, double creatorHeight, double scale) {
    // The offset is already in drawing units, so only the block's width and height are divided by
    // the scale.
    const double left = page.x1 + offset.x();
    const double top = page.y2 - offset.y();
    return {left, top - creatorHeight / scale, left + ListCreatorBlockWidth / scale, top};
}
