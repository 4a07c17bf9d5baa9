#pragma once
// The selection: in Select a press picks the area box, a grip of the
// selected figure or the entity under the pointer, and a drag from an empty
// press starts the rectangle or lasso selection; the release of that drag
// selects what it encloses. A double click edits the selected person.
#include "editing/CanvasModeFamily.h"

#include <array>

class SelectionModes : public CanvasModeFamily {
public:
    static constexpr std::array<int16_t, 3> Codes{CanvasModeCode::Select, CanvasModeCode::SelectRect,
                                                  CanvasModeCode::SelectFree};

    using CanvasModeFamily::CanvasModeFamily;

    void press(double x, double y) override;
    void drag(double x, double y) override;
    bool release(double x, double y) override;
    void doubleClickRelease(double x, double y) override;

    static void dragPreview(PreviewBand& band);

private:
    void startSelectionDrag(double x, double y);
    bool pickAreaBox(double x, double y);
    bool pickGrip(double x, double y);
    void pickEntity(double x, double y);
    void pickPerson(CanvasEntity& frame);
    void pickRelationLine(CanvasEntity& line);
    void pickFreeFigure(CanvasEntity& entity);
};
