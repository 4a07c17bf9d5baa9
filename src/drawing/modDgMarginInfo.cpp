#include "drawing/modDgMarginInfo.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPageFit.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/core/RuntimeError.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double NoteHeight = 4.0;
// Drawing units kept between the lowest box and the top of the note.
constexpr double NoteClearance = 3.0;

bool isNote(const CanvasEntity& e) {
    return e.kind() == CanvasEntityKind::Text && e.layer() == DgLayer::FreeFigure && e.text() == DgMarginInfoText;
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

// Whether the note prints whole on its page: inside the printable area and,
// on the last page, off the creator block.
bool prints(const DiagramState& state, const CanvasBox& box, int index, bool lastPage) {
    const PageArea& page = state.Pages.Areas[size_t(index)];
    const CanvasBox room = ListPrintableArea(page, PageMarginsOf(state.PaperSetting), state.DrawScale, lastPage);
    if (box.minX < room.minX || box.maxX > room.maxX || box.minY < room.minY || box.maxY > room.maxY)
        return false;
    if (!lastPage)
        return true;
    const CanvasBox creator =
        ListCreatorBlock(page, state.Pages.CreatorBoxOffset, state.PaperSetting.creatorHeight, state.DrawScale);
    return box.minY >= creator.maxY || box.maxY <= creator.minY || box.maxX <= creator.minX || box.minX >= creator.maxX;
}

// The note's usual place on the page: in from the left margin, just above
// the bottom margin or, on the last page, above the creator block.
QPointF usualPlace(const DiagramState& state, const PageArea& page, bool isLastPage) {
    const PaperSettingData& paper = state.PaperSetting;
    const int16_t fromLeft = CheckedInt16(int32_t(paper.leftMargin) + 20);
    const int16_t fromBottom = DgMarginInfoFromBottom(paper, isLastPage);
    return {page.x1 + fromLeft / state.DrawScale, page.y1 + fromBottom / state.DrawScale};
}

} // namespace

int16_t DgMarginInfoFromBottom(const PaperSettingData& paper, bool isLastPage) {
    return isLastPage ? CheckedInt16(int32_t(paper.creatorHeight) + paper.footerPos + 5)
                      : CheckedInt16(int32_t(paper.bottomMargin) + 5);
}

CanvasEntity* DgAddMarginInfo(DiagramState& state, const PageArea& page, bool isLastPage) {
    const QPointF at = usualPlace(state, page, isLastPage);
    CanvasEntity* text = state.Document.addText(DgMarginInfoText, at, NoteHeight);
    text->setRotation(0);
    text->setStyleName(DgTextStyle::MSMincho);
    text->setColorIndex(7);
    text->setLayer(DgLayer::FreeFigure);
    SetEntityExtData(*text, DgXData::DataType, CanvasXDataCode::Int16, DgDataType::FreeText);
    return text;
}

namespace {

// The notes of the drawing, found through the grid of the free figures'
// layer: a person command does not walk the whole drawing for them.
std::vector<CanvasEntity*> notesOf(CanvasDocument& document) {
    constexpr double Unbounded = std::numeric_limits<double>::infinity();
    std::vector<CanvasEntity*> notes;
    for (CanvasEntity* e :
         document.indexes().entitiesInBox(DgLayer::FreeFigure, {-Unbounded, -Unbounded, Unbounded, Unbounded}))
        if (isNote(*e))
            notes.push_back(e);
    return notes;
}

// DgPlaceMarginInfo with the boxes and the notes of the drawing given.
CanvasEntity* placeNote(DiagramState& state, const std::vector<PersonOutline>& boxes,
                        const std::vector<CanvasEntity*>& notes) {
    const PageGrid& grid = state.Pages;
    if (grid.Areas.empty())
        throw RuntimeError::subscriptOutOfRange();
    const int count = int(grid.Areas.size());
    const int footer = grid.FooterPageNo >= 1 && grid.FooterPageNo <= count ? grid.FooterPageNo - 1 : 0;
    // One note standing is moved, and only when its place changes: a step
    // that leaves the list's foot as it was leaves the drawing as it was.
    CanvasEntity* note = notes.size() == 1 ? notes.front() : nullptr;
    if (!note) {
        for (CanvasEntity* e : notes)
            e->deleteEntity();
        note = DgAddMarginInfo(state, grid.Areas[size_t(footer)], true);
    }
    const QPointF was = note->insertionPoint();
    const CanvasBox shape = note->boundingBox();
    const auto boxAt = [&](const QPointF& at) {
        const QPointF d = at - was;
        return CanvasBox{shape.minX + d.x(), shape.minY + d.y(), shape.maxX + d.x(), shape.maxY + d.y()};
    };
    const auto placeAt = [&](const QPointF& at) {
        if (at != was) {
            note->setInsertionPoint(at);
            note->update();
        }
        return note;
    };

    std::vector<int> order = printOrder(grid, state.IsVertical());
    order.erase(std::remove_if(order.begin(), order.end(), [&](int i) { return !printed(grid, i); }), order.end());
    // The last page holding a box, and the lowest box on it.
    size_t target = order.size();
    double lowest = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < order.size(); ++k) {
        const PageArea& page = grid.Areas[size_t(order[k])];
        double low = std::numeric_limits<double>::infinity();
        for (const PersonOutline& b : boxes) {
            const double cx = (b.outline.minX + b.outline.maxX) / 2;
            const double cy = (b.outline.minY + b.outline.maxY) / 2;
            if (page.x1 <= cx && cx <= page.x2 && page.y1 <= cy && cy <= page.y2)
                low = std::min(low, b.outline.minY);
        }
        if (low < std::numeric_limits<double>::infinity()) {
            target = k;
            lowest = low;
        }
    }
    if (target == order.size())
        return placeAt(usualPlace(state, grid.Areas[size_t(footer)], true));

    // Just under the lowest box, closing the blank below it.
    const int index = order[target];
    const QPointF usual = usualPlace(state, grid.Areas[size_t(index)], index == footer);
    const QPointF under(usual.x(), lowest - NoteClearance - NoteHeight);
    if (prints(state, boxAt(under), index, index == footer))
        return placeAt(under);
    // No room under it on that page: at the top of the next printed page.
    if (target + 1 < order.size()) {
        const int next = order[target + 1];
        const CanvasBox room = ListPrintableArea(grid.Areas[size_t(next)], PageMarginsOf(state.PaperSetting),
                                                 state.DrawScale, next == footer);
        return placeAt(
            {usualPlace(state, grid.Areas[size_t(next)], next == footer).x(), room.maxY - NoteClearance - NoteHeight});
    }
    // Boxes laid into the page's foot by hand: the note's own place there.
    return placeAt(usual);
}

} // namespace

CanvasEntity* DgPlaceMarginInfo(DiagramState& state) {
    return placeNote(state, PersonOutlines(state.Document), notesOf(state.Document));
}

CanvasEntity* DgPlaceMarginInfo(DiagramState& state, const std::vector<PersonOutline>& boxes) {
    return placeNote(state, boxes, notesOf(state.Document));
}

CanvasEntity* DgMoveMarginInfo(DiagramState& state, const std::vector<PersonOutline>& boxes) {
    const std::vector<CanvasEntity*> notes = notesOf(state.Document);
    return notes.empty() ? nullptr : placeNote(state, boxes, notes);
}
