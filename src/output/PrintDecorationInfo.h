#pragma once
// The print-only decorations of a statutory information list (always
// horizontal writing): the title centred at the top of every printed page,
// followed by "（l／m）" when m >= 2 pages print, and the creator block in
// a frame on the footer page.
//
// Every length is paper millimetres divided by the scale, so the
// decorations print at one size whatever the scale; only the creator-box
// position is already in drawing units. The pages counted and numbered are
// those whose flag is 0 when the preview is composed: pages left out later
// keep the numbers of the others.
//
// Records title page 0, footer page := intFooterPageID, the title position
// and the title block lines (the most title lines on a page, at least 1);
// footer position and footer lines stay as they are. Every entity lies on
// the Decoration layer. A state without pages throws RuntimeError 9.
#include "drawing/PrintSettingData.h"
#include "output/PrintPreviewState.h"

// intTitlePos: paper mm from each page's top edge to the top of the title
// band. dblCreatorX, dblCreatorY: the creator box's top-left corner as
// offsets (x rightwards, y downwards) from the left and top edges of its
// page, in drawing units. The block is drawn only when settings.PrintCreator
// is 1 and the footer page prints. intCreatorHeight: paper mm; rows that do
// not fit make the frame taller downwards.
void DgSetDecorationInfo(PrintPreviewState& state, int16_t intTitlePos, int16_t intFooterPageID, double dblCreatorX,
                         double dblCreatorY, const PrintSettingInfoData& settings, int16_t intCreatorHeight);
