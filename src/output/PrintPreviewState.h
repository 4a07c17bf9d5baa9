#pragma once
// The print preview's state and its print drawing: a drawing of its own,
// built afresh for every print, that holds copies of the diagram's persons,
// relation lines and free figures plus the decorations, laid over a grid of
// pages. Nothing here reaches back into the diagram: pages and flags are
// copies.
//
// Lengths are drawing millimetres at scale 1, y upwards, unless a field says
// paper millimetres. The builders of the print drawing are functions on this
// state, so that they run and are tested without a window.
#include "output/PrintPageData.h"
#include "platform/canvas/CanvasDocument.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class CMaterial;

// The print drawing's layers, in drawing order: the diagram's seven with
// Base beneath them and Decoration (decorations and legend) above them.
namespace PrintLayer {
inline const QString Base = QStringLiteral("Base");
inline const QString Decoration = QStringLiteral("Decoration");
} // namespace PrintLayer

// A person's box on a statutory list's print, for the check before printing:
// the name it is reported by and its outline (frame and texts).
struct PrintPersonBox {
    QString name;
    CanvasBox outline;
    // Joined by no relation to the decedent's family.
    bool apart = false;
    // Its relation line (the one it is drawn from, to its parents or its
    // partner) runs under a box it does not join: printed without frames,
    // that box's fill hides the line and the person looks joined to nobody.
    bool lineHidden = false;
};

struct PrintPreviewState {
    CanvasDocument document; // the print drawing

    int16_t figureType = 0;
    std::vector<PageArea> pages;      // in print order
    std::vector<PagePrintFlag> flags; // 0 printed, 1 non-printing in the diagram, 2 left out here
    int16_t pageCount = 0;
    CanvasBox extents; // smallest x1, y1 and largest x2, y2 over the pages
    QString paperName;
    int16_t orientation = 1; // 1 portrait, 2 landscape
    double scale = 1.0;
    // Paper mm: the margins and the certification band, and where the
    // decorations put the title (its position and its lines).
    PageMargins margins = PrintPageData().margins;

    // Where the decorations were placed; the relation lines, the legend and
    // printing read them. Page indexes are into pages; footer page -1: none.
    int16_t titlePage = 0;
    int16_t footerPage = 0;
    int16_t footerPosition = 0;
    int16_t footerLines = 0;

    // Statutory list: the person boxes as composed, and the outlines of those
    // the last check found at fault (the preview marks them).
    std::vector<PrintPersonBox> personBoxes;
    std::vector<CanvasBox> faultyBoxes;
    // Statutory list: the persons who would be heirs of the decedent but are
    // not in the inheritance records (the list prints them as non-heirs).
    QStringList unrecordedHeirs;
    // The findings the user last answered Yes to for this print, whichever
    // output asked: the same findings are not asked about again (the
    // preview's 印刷 or 画像出力 after the question before the preview).
    QString acceptedFaults;

    QString title;             // the diagram's name, for print job names
    QString imageBaseName;     // proposed base name of exported image files
    int16_t selectionMode = 0; // 1 while page selection is on
};

// The preview's start: one A4 portrait page (0, 0, 210, 297) from the paper
// table, paper "A4", orientation 1, scale 1, margins 10, certification field
// 50, no decorations placed, empty title; page selection off.
void PreviewLoadDefaults(PrintPreviewState& state, const CMaterial& material);

// Creates the print drawing's eight text styles and its nine layers. True on
// success; a failure shows the error box titled "DgLoadSetting" and gives
// False, keeping what was created.
bool DgLoadSetting(PrintPreviewState& state);

// Makes the record the preview's page set: figure type, title (also the image
// base name), paper name, pages with their extents, page count, margins,
// certification width, scale and a copy of the flags. An orientation of 1 or
// 2 becomes the preview's; any other keeps the preview's. A record with a
// page count below 1 (or fewer pages than it counts) changes nothing and
// gives False.
bool SetPrintPage(PrintPreviewState& state, const PrintPageData& record);

// The window caption for a page set: "印刷 - " title " - " paper name (the
// title and its dash left out when the title is empty), and " 縦" for
// orientation 1, " 横" for 2, nothing for any other value.
QString PrintPreviewCaption(const QString& title, const QString& paperName, int orientation);

// The indexes of the pages left to print (flag 0), in print order: the pages
// every output puts out.
std::vector<int> PagesToPrint(const PrintPreviewState& state);

// The top margin of what the print puts on paper, paper mm: the diagram's,
// but on a statutory list no lower than a millimetre above the title, which
// stands above the top margin.
double PrintedTopMargin(const PrintPreviewState& print);

// The part of a page that the print puts on paper: the page less its
// margins, a statutory list's title kept inside; drawing millimetres. The
// print clips every kind of entity at it, and the .docx cuts its shapes at
// it, so that both show a page edge alike.
CanvasBox PrintedWindow(const PrintPreviewState& print, const PageArea& page);

// Toggles the first page in print order that holds the point (edges
// included) between printed (0) and left out (2); a non-printing page of the
// diagram (1) stays. Returns the index of that page, -1 when none holds it.
int TogglePageAt(PrintPreviewState& state, double x, double y);
