#pragma once
// The line and arrow tools: each click adds a vertex, a double click adds
// the last one and the figure, a right click throws the line in progress
// away (or, with none, ends the tool, as for the other figures). A click at the place of the double click that
// made a figure, within the desktop's double-click time, is the third click
// of a triple click: it starts no new figure, so that no vertex is held
// after it and one right click ends the tool.
#include "editing/FreeFigureTool.h"

#include <QElapsedTimer>
#include <QPointF>
#include <array>

class FreeLineTool : public FreeFigureTool {
public:
    static constexpr std::array<int16_t, 2> Codes{CanvasModeCode::AddLine, CanvasModeCode::AddArrow};

    using FreeFigureTool::FreeFigureTool;

    void hover(double x, double y) override;
    bool release(double x, double y) override;
    void doubleClickRelease(double x, double y) override;
    void rightRelease(double x, double y) override;

    static void toolPreview(PreviewBand& band, const PreviewText& text);

private:
    // Whether a click at (x, y) still belongs to the double click that made
    // the last figure.
    bool continuesDoubleClick(double x, double y) const;

    QElapsedTimer m_sinceFigure; // started by the double click that made a figure
    QPointF m_figureClick;       // where that double click was, in drawing units
};
