#pragma once
// The page set the print command hands to the print preview in one call:
// the diagram's kind and name, its paper, the pages of its page grid in print
// order with their non-printing flags, its scale and its paper margins.
#include "drawing/DiagramState.h"
#include "drawing/PageMargins.h"

#include <QString>
#include <cstdint>
#include <vector>

struct PrintPageData {
    int16_t figureType = 0;           // DiagramType: 0 explanation diagram, 1 statutory list
    QString title;                    // the diagram's name ("" for one never saved)
    QString paperName;                // the printer's paper name ("A4" …)
    int16_t orientation = 1;          // 1 portrait, 2 landscape
    std::vector<PageArea> pages;      // drawing millimetres, in print order
    std::vector<PagePrintFlag> flags; // per page: 0 printed, 1 non-printing
    int16_t pageCount = 0;            // sheets down x sheets across
    double scale = 1.0;               // 1.0 = 100 %
    // Paper millimetres: the margins and the statutory list's certification
    // band.
    PageMargins margins{10, 10, 10, 10, 50, 0, 0};
};
