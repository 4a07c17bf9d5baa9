#include "drawing/modDgMarginInfo.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPageFit.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/core/RuntimeError.h"

#include <algorithm>
#include <limits>

namespace {

const QString NoteText = QStringLiteral("以下余白");
constexpr double NoteHeight = 4.0;
// Drawing units kept between the lowest box and the top of the note.
constexpr double NoteClearance = 3.0;

bool isNote(const CanvasEntity& e) {
    return e.kind() == CanvasEntityKind::Text && e.layer() == DgLayer::FreeFigure && e.text() == NoteText;
}

// Grid indexes in print order: a horizontal list prints column by column,
// a vertical one row by row.
std::vector<int> printOrder(const PageGrid& grid, bool vertical) {
    std::vector<int> order;
    const int count = int(grid.Areas.size());
    if (vertical) {
        for (int i = 0; i < count; ++i)
            order.push_back(i);
        return order;
    }
    for (int col = 0; col < grid.SheetsAcross; ++col)
        for (int row = 0; row < grid.SheetsDown; ++row)
            if (row * grid.SheetsAcross + col < count)
                order.push_back(row * grid.SheetsAcross + col);
    return order;
}

bool printed(const PageGrid& grid, int index) {
    return size_t(index) >= grid.PrintFlags.size() || grid.PrintFlags[size_t(index)] == 0;
}

} // namespace

CanvasEntity* DgAddMarginInfo(DiagramState& state, const PageArea& page, bool isLastPage) {
    const PaperSettingData& paper = state.PaperSetting;
    const int16_t fromLeft = CheckedInt16(int32_t(paper.leftMargin) + 20);
    const int16_t fromBottom = isLastPage
                                   ? CheckedInt16(int32_t(paper.creatorHeight) + paper.footerPos + 5)
                                   : CheckedInt16(int32_t(paper.bottomMargin) + 5);
    const QPointF at(page.x1 + fromLeft / state.DrawScale, page.y1 + fromBottom / state.DrawScale);
    CanvasEntity* text = state.Document.addText(NoteText, at, NoteHeight);
    text->setRotation(0);
    text->setStyleName(DgTextStyle::MSMincho);
    text->setColorIndex(7);
    text->setLayer(DgLayer::FreeFigure);
    SetEntityExtData(*text, DgXData::DataType, CanvasXDataCode::Int16, DgDataType::FreeText);
    return text;
}

CanvasEntity* DgPlaceMarginInfo(DiagramState& state) {
    const PageGrid& grid = state.Pages;
    if (grid.Areas.empty())
        throw RuntimeError::subscriptOutOfRange();
    for (CanvasEntity* e : state.Document.entities())
        if (isNote(*e))
            e->deleteEntity();

    const int count = int(grid.Areas.size());
    const int footer = grid.FooterPageNo >= 1 && grid.FooterPageNo <= count ? grid.FooterPageNo - 1 : 0;
    const std::vector<int> order = printOrder(grid, state.IsVertical());
    const std::vector<PersonOutline> boxes = PersonOutlines(state.Document);

    // The last page holding a box, and the lowest box on it.
    int target = -1;
    size_t targetAt = 0;
    double lowest = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < order.size(); ++k) {
        const int index = order[k];
        if (!printed(grid, index))
            continue;
        const PageArea& page = grid.Areas[size_t(index)];
        double low = std::numeric_limits<double>::infinity();
        for (const PersonOutline& b : boxes) {
            const double cx = (b.outline.minX + b.outline.maxX) / 2;
            const double cy = (b.outline.minY + b.outline.maxY) / 2;
            if (page.x1 <= cx && cx <= page.x2 && page.y1 <= cy && cy <= page.y2)
                low = std::min(low, b.outline.minY);
        }
        if (low < std::numeric_limits<double>::infinity()) {
            target = index;
            targetAt = k;
            lowest = low;
        }
    }
    if (target < 0)
        return DgAddMarginInfo(state, grid.Areas[size_t(footer)], true);

    CanvasEntity* note = DgAddMarginInfo(state, grid.Areas[size_t(target)], target == footer);
    const QPointF at = note->insertionPoint();
    const QPointF underLowest(at.x(), lowest - NoteClearance - NoteHeight);
    if (at.y() + NoteHeight + NoteClearance <= lowest) {
        // A one-page list keeps the note just above its creator block; on
        // a longer list it closes the last page's boxes at once.
        const auto printedPages = std::count_if(order.begin(), order.end(), [&](int i) { return printed(grid, i); });
        if (printedPages > 1) {
            note->setInsertionPoint(underLowest);
            note->update();
        }
        return note;
    }
    const auto footerAt = std::find(order.begin(), order.end(), footer);
    if (target != footer && footerAt != order.end() && size_t(footerAt - order.begin()) > targetAt) {
        note->deleteEntity();
        return DgAddMarginInfo(state, grid.Areas[size_t(footer)], true);
    }
    note->setInsertionPoint(underLowest);
    note->update();
    return note;
}
