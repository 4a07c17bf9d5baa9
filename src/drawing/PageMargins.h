#pragma once
// What a printed page keeps free around the room its boxes may take: the
// four margins and, on a statutory list, the title band with as many lines
// as the title really wraps onto, the creator block (作成者欄) and the
// certification band (認証文貼付欄). The layout's page fit, the check before
// printing and the composition of the printed pages all read it from here,
// so that they agree where a box may lie.
//
// Margins and positions are paper millimetres; the boxes and bands are in
// drawing units (y upwards), the millimetres divided by the scale. A page's
// printable area is inside the four margins and, on the last page, above the
// certification band instead of the bottom margin.
#include "drawing/DiagramState.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>

struct PageMargins {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double certification = 0; // replaces the bottom margin on the last page
    double titlePosition = 0; // from the page's top edge to the title band
    int titleLines = 1;
};

// The margins of a paper record, with one title line.
PageMargins PageMarginsOf(const PaperSettingData& paper);

// The statutory list's title as it prints: the user's own, else the default
// named after the decedent.
QString ListPrintTitle(const DiagramState& state);

// The lines of the title on one printed page of a page wide paperWidth paper
// mm: with two or more printed pages the title is followed by the page's
// ordinal and their number, "(1/2)", and wraps to keep clear of the page's
// sides.
QStringList ListTitleLines(const QString& title, double paperWidth, int ordinal, int printed);

// The margins of a statutory list on the printed pages (flag 0) of the grid
// at that scale, with as many title lines as the longest page's title takes.
PageMargins ListMarginsOf(const PaperSettingData& paper, const PageGrid& grid, double scale, const QString& title);

CanvasBox ListPrintableArea(const PageArea& page, const PageMargins& margins, double scale, bool lastPage);
// The printable area (not the last page's) of the printed page (flag 0)
// whose printable area holds the point; none when no page's does.
std::optional<CanvasBox> ListPrintableAreaAt(const PageGrid& grid, const PaperSettingData& paper, double scale,
                                             const QPointF& point);
// The band of the title lines across the whole page.
CanvasBox ListTitleBand(const PageArea& page, const PageMargins& margins, double scale);
// The band at the bottom of the last page that the registry's certification
// text is put on, across the whole page.
CanvasBox ListCertificationBand(const PageArea& page, const PageMargins& margins, double scale);
// The creator block placed at the offset (drawing units from the page's
// left and top edges), creatorHeight paper mm high.
CanvasBox ListCreatorBlock(const PageArea& page, const QPointF& offset, double creatorHeight, double scale);
// The creator block's width in paper millimetres.
constexpr double ListCreatorBlockWidth = 108;
