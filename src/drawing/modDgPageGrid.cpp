/*
 * Lays sheets of paper out as rectangles on the drawing plane, finds the sheet under a point,
 * applies a page pick to it and places the creator box on the last page. DgMakePageArea has to run
 * first, because the other functions read the rectangles and counts it stores in the PageGrid.
 * Page numbers start at 1 with 0 for no page, while Areas and PrintFlags are indexed from 0.
 */
#include "drawing/modDgPageGrid.h"

#include "drawing/modDgGeometry.h"
#include "platform/core/RuntimeError.h"

namespace {

int pageIndex(const PageGrid& grid, int row, int col) {
    return row * grid.SheetsAcross + col;
}

// Checks the index against Areas as well as the row and column against the counts, so counts
// larger than the stored list never lead to a read past its end.
bool isPage(const PageGrid& grid, int row, int col) {
    return row >= 0 && row < grid.SheetsDown && col >= 0 && col < grid.SheetsAcross &&
           pageIndex(grid, row, col) < static_cast<int>(grid.Areas.size());
}

} // namespace

int16_t PagePitch(int16_t intPageSize) {
    // Added in 32 bits so that the check sees the true sum: a size of 32764 gives 32768 and
    // throws.
    const int16_t withMargin = CheckedInt16(int32_t(intPageSize) + 4);
    return CheckedInt16(static_cast<int32_t>(RoundByUnit(withMargin, 4.0, 0)));
}

void DgMakePageArea(PageGrid& grid, int16_t intDirection, int16_t intWidth, int16_t intHeight, int16_t intSheetsDown,
                    int16_t intSheetsAcross) {
    if (intSheetsDown < 1 || intSheetsAcross < 1)
        throw RuntimeError::subscriptOutOfRange();
    const int16_t pitchX = PagePitch(intWidth);
    const int16_t pitchY = PagePitch(intHeight);
    const bool vertical = intDirection == 0;

    // Filled apart from the grid, so an overflow partway leaves the old grid whole. With a pitch
    // of 216, column 152 would start at 32832 and throws.
    std::vector<PageArea> areas;
    areas.reserve(size_t(intSheetsDown) * size_t(intSheetsAcross));
    for (int16_t row = 0; row < intSheetsDown; ++row) {
        for (int16_t col = 0; col < intSheetsAcross; ++col) {
            PageArea page;
            if (vertical) {
                // Column 1 with width 210 and pitch 216 spans -426 to -216; x1 stays the smaller
                // edge, as DgFindPage's comparisons need.
                page.x2 = -CheckedInt16(int32_t(col) * pitchX);
                page.x1 = page.x2 - intWidth;
            } else {
                page.x1 = CheckedInt16(int32_t(col) * pitchX);
                page.x2 = page.x1 + intWidth;
            }
            page.y2 = -CheckedInt16(int32_t(row) * pitchY);
            page.y1 = page.y2 - intHeight;
            areas.push_back(page);
        }
    }

    grid.SheetsDown = intSheetsDown;
    grid.SheetsAcross = intSheetsAcross;
    grid.Areas = std::move(areas);
    const PageArea& lastOfTopRow = grid.Areas[size_t(intSheetsAcross) - 1];
    const PageArea& lastPage = grid.Areas.back();
    if (vertical)
        grid.Extents = CanvasBox{lastPage.x1, lastPage.y1, 0.0, 0.0};
    else
        grid.Extents = CanvasBox{0.0, lastPage.y1, lastOfTopRow.x2, 0.0};
}

int16_t DgFindPage(const PageGrid& grid, double x, double y) {
    for (int row = 0; row < grid.SheetsDown; ++row) {
        for (int col = 0; col < grid.SheetsAcross; ++col) {
            if (!isPage(grid, row, col))
                continue;
            const PageArea& page = grid.Areas[size_t(pageIndex(grid, row, col))];
            if (page.x1 <= x && x <= page.x2 && page.y1 <= y && y <= page.y2)
                return static_cast<int16_t>(pageIndex(grid, row, col) + 1);
        }
    }
    return 0;
}

bool DgAppointPage(PageGrid& grid, int16_t intDiagramType, double x, double y, int16_t intKind) {
    const int16_t pageNo = DgFindPage(grid, x, y);
    if (pageNo == 0)
        return false;
    // The flags follow the rectangles; a shorter flag array (never filled
    // for this grid) grows with printed pages rather than being indexed past.
    if (grid.PrintFlags.size() < grid.Areas.size())
        grid.PrintFlags.resize(grid.Areas.size(), 0);
    // Taken after the resize, which could move the flags and leave the reference dangling.
    PagePrintFlag& flag = grid.PrintFlags[size_t(pageNo) - 1];
    switch (intKind) {
    case PagePick::TitlePage:
        grid.TitlePageNo = pageNo;
        flag = 0;
        return true;
    case PagePick::LastPage:
        grid.FooterPageNo = pageNo;
        flag = 0;
        return true;
    case PagePick::NotPrinted:
        // Comes before the refusals below, so a last or title page already flagged as non-printing
        // can still be turned back on.
        if (flag != 0) {
            flag = 0;
            return true;
        }
        if (pageNo == grid.FooterPageNo)
            return false;
        if (intDiagramType == DiagramKind::Explanation && pageNo == grid.TitlePageNo)
            return false;
        flag = 1;
        return true;
    default:
        return false;
    }
}

void DgSetCreatorDefaultPos(PageGrid& grid, const PaperSettingData& paper, double dblDrawScale) {
    int row = 0;
    int col = 0;
    if (grid.SheetsAcross > 0) {
        // Truncating division and remainder: page 0 gives column -1, which
        // lies outside the grid like any number past the last page.
        row = (grid.FooterPageNo - 1) / grid.SheetsAcross;
        // With 3 sheets across, page 5 gives row 1, column 1.
        col = (grid.FooterPageNo - 1) % grid.SheetsAcross;
    }
    if (!isPage(grid, row, col)) {
        row = 0;
        col = 0;
    }
    if (!isPage(grid, row, col))
        throw RuntimeError::subscriptOutOfRange(); // no grid has been built
    const PageArea& page = grid.Areas[size_t(pageIndex(grid, row, col))];
    const int16_t heightAndPos = CheckedInt16(int32_t(paper.creatorHeight) + paper.footerPos);
    // Measured within the page, so independent of the sheet's position: at scale 1 a page 210 wide
    // gives an x of 87.
    grid.CreatorBoxOffset =
        QPointF(page.x2 - 123 / dblDrawScale - page.x1, page.y2 - (heightAndPos / dblDrawScale + page.y1));
}
