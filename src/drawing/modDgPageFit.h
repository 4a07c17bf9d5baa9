#pragma once
// The room a statutory list's printed pages leave the person boxes, and the
// fit that moves laid-out boxes into it.
//
// Drawing units, y upwards. The printable area and the bands are
// PageMargins's. No box may lie in the title band of a page nor, on the
// last page, in the creator block (作成者欄) or on the line of the closing
// note "以下余白" just above it.
#include "drawing/DiagramState.h"
#include "drawing/PageMargins.h"

#include <QString>
#include <cstdint>
#include <vector>

// A person's box as the page fit and the print check see it: the frame
// united with every text of that person; and the frame alone (the person's
// last in drawing order, as PersonBoxExtents gives it).
struct PersonOutline {
    int32_t personId = 0;
    CanvasBox outline;
    CanvasBox frame;
};

// Every person box of the drawing, in the order of the frames; a person
// without a frame has none.
std::vector<PersonOutline> PersonOutlines(const CanvasDocument& document);

// One printed page as the fit sees it: where boxes may lie, less the bands
// blocked across it, and the whole sheet.
struct PageRoom {
    CanvasBox printable;
    std::vector<CanvasBox> blocked;
    CanvasBox sheet;
};

// The room of every printed page (flag 0) of the grid, in page order, for a
// statutory list with that paper at that scale and that title.
std::vector<PageRoom> ListPageRooms(const PageGrid& grid, const PaperSettingData& paper, double scale,
                                    const QString& title);

// Whether the box lies whole in the room: inside its printable area and on
// none of its blocked bands; and whether it does so in any of the rooms.
bool ListBoxWholeInRoom(const CanvasBox& box, const PageRoom& room);
bool ListBoxWholeInSomeRoom(const CanvasBox& box, const std::vector<PageRoom>& rooms);

// Moves laid-out boxes (horizontal writing: generations rightwards, siblings
// downwards) so that every box lies whole in one room: first along x, page
// column by page column, then down, page by page. A box that does not fit
// where it is moves to the start of the next room that holds it, and every
// box at or beyond its leading edge moves as far, so that the tree keeps its
// shape and no two boxes come to overlap. Boxes only move rightwards and
// downwards. A box that fits in no room beyond its place goes, with every
// box beyond it, past the last sheet (right of the sheets when the pages are
// too narrow for it, below them when they are too short): off the paper,
// never in a band. True when every box fitted; offPaper, when given, takes
// how many boxes lie on no sheet.
bool FitBoxesToRooms(std::vector<CanvasBox>& boxes, const std::vector<PageRoom>& rooms, size_t* offPaper = nullptr);
