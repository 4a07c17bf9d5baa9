#pragma once
// The family a Word export is tried on: a decedent (deceased, 𠮷田 by a
// character the IPA faces lack, his address holding full-width digits), his
// wife, two sons of whom the elder died before him leaving a son and a
// daughter who inherit by representation, the younger living at an address
// with 𡈽; inheritance records with shares, so that the boxes carry birth and
// death dates, addresses and 相続分 rows. Laid out generation by generation
// on one A4 landscape page at a scale that fits, with couple, child and
// grandchild lines; the explanation diagram's texts and options as the Word
// export command hands them over (frames by sex, coloured boxes). The statutory list variant spreads the
// family over two pages.
#include "drawing/support/FamilyCanvas.h"
#include "output/PrintComposition.h"

#include <functional>
#include <vector>

class WordFamily : public FamilyCanvas {
public:
    // pagesAcross 1 or 2; a statutory list is always horizontal. configure
    // changes the box options before the boxes are drawn. scale: paper
    // millimetres per drawing millimetre; 0.6 is small enough for three
    // generations of full boxes on one A4 landscape page.
    WordFamily(int16_t diagramType, int16_t direction, int16_t pagesAcross = 1,
               const std::function<void(ConfigData&)>& configure = {}, double scale = 0.6);

    // Moves the box so that its frame's left edge stands `inside` paper
    // millimetres inside the first page's printed window, at its right edge:
    // the box reaches across the window's edge.
    void PlaceAcrossFirstPageEdge(int32_t personId, double inside);

    // The composition the export command hands over: the diagram's own
    // values and the texts below.
    PrintComposition composition();
    PrintComposition texts; // the dialog's texts
    int32_t decedentId = 0;
    std::vector<int32_t> personIds; // decedent, wife, elder son, younger son, grandson, granddaughter

private:
    double m_scale;

    void store();
    void layOut(int16_t pagesAcross);
    void placeBox(int32_t personId, double left, double top);
};
