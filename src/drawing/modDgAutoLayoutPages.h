#pragma once
// The alignment's part for a statutory list: the laid-out boxes fitted onto
// the printed pages, and the question asked when they do not fit.
#include "drawing/modDgAutoLayout.h"

#include <cstddef>
#include <optional>
#include <vector>

// What the fit decided.
struct ListLayoutFit {
    enum class Outcome {
        Fitted,   // boxes holds the fitted outlines, on the paper below
        Cancelled // the user chose to change nothing
    };
    Outcome outcome = Outcome::Cancelled;
    std::vector<CanvasBox> boxes;
    // Boxes the paper cannot hold, laid past its sheets (the user kept the
    // paper and the scale); 0 when every box fits.
    size_t offPaper = 0;
    // The paper to lay out on: the diagram's own unless paperChanged.
    bool paperChanged = false;
    // The sheets the caller tried at its scale (FitListLayout's
    // sheetsAtItsScale) were taken: boxes is empty, the caller lays the
    // tree out on that paper as its trials did.
    bool callersSheets = false;
    PageGrid pages;
    PaperSettingData paper;
    double scale = 1.0;
};

// Whether the printable room of the diagram's own pages is at least as large
// as the outlines together: a tree larger than that fits however its rows
// close up or its addresses wrap, and is not tried.
bool ListPaperCouldHold(const DiagramState& state, const std::vector<CanvasBox>& outlines);

// The fit of the outlines onto the diagram's own paper, as FitListLayout
// makes it, when that paper holds every box; none otherwise. Asks nothing.
std::optional<ListLayoutFit> FitListLayoutOnItsPaper(const DiagramState& state, const std::vector<CanvasBox>& outlines);

// The diagram's sheets at its scale made sheetsDown pages down, as the
// paper dialog would make them (every page printed, the last page last, the
// creator box at its default place): a fit of no boxes, paperChanged.
ListLayoutFit ListPaperWithSheetsDown(const DiagramState& state, int16_t sheetsDown);

// The most sheets down an offer of more sheets goes to.
constexpr int16_t MostListSheetsDown = 3;

// Whether every printed page of the state's own paper holds a box of the
// fit: more sheets than that would hand the user a page with only its
// title and the creator block.
bool EveryListPageHoldsABox(const DiagramState& state, const std::vector<CanvasBox>& boxes);

// Fits the outlines (the boxes where the layout puts them) onto the pages of
// the diagram, as the alignment command's header describes; asks the
// question through MsgChoice (MsgBox where nothing would fit), telling
// progress (Asking, then Started again unless cancelled). More sheets are
// offered at the present scale when sheetsAtItsScale names them (the
// caller found that its own trials fit them there), else at the fewest
// sheets and the largest scale that hold the outlines with a box on every
// page. Changes nothing of the state. A run-time error of the page
// arithmetic passes to the caller.
ListLayoutFit FitListLayout(const DiagramState& state, const std::vector<CanvasBox>& outlines,
                            const AutoLayoutProgress& progress,
                            const std::optional<ListLayoutFit>& sheetsAtItsScale = std::nullopt);

// Makes the fit's paper the diagram's: pages, paper record and scale.
void ApplyListPaper(DiagramState& state, const ListLayoutFit& fit);
