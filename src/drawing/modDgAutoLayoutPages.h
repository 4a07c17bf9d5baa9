#pragma once
// The alignment's part for a statutory list: the laid-out boxes fitted onto
// the printed pages, and the question asked when they do not fit.
#include "drawing/modDgAutoLayout.h"

#include <vector>

// What the fit decided.
struct ListLayoutFit {
    enum class Outcome {
        Fitted,   // boxes holds the fitted outlines, on the paper below
        Unfitted, // the user chose to lay out without the fit
        Cancelled // the user chose to change nothing
    };
    Outcome outcome = Outcome::Unfitted;
    std::vector<CanvasBox> boxes;
    // The paper to lay out on: the diagram's own unless paperChanged.
    bool paperChanged = false;
    PageGrid pages;
    PaperSettingData paper;
    double scale = 1.0;
};

// Fits the outlines (the boxes where the layout puts them) onto the pages of
// the diagram, as the alignment command's header describes; asks the
// question through MsgBox, telling progress (Asking, then Started again
// unless cancelled). Changes nothing of the state. A run-time error of the
// page arithmetic passes to the caller.
ListLayoutFit FitListLayout(const DiagramState& state, const std::vector<CanvasBox>& outlines,
                            const AutoLayoutProgress& progress);

// Makes the fit's paper the diagram's: pages, paper record and scale.
void ApplyListPaper(DiagramState& state, const ListLayoutFit& fit);
