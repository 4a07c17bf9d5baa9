#pragma once
// Scroll bars around a canvas view. The frame lays the view out with Qt's
// own scroll bars below and beside it, and shows a bar only while the view
// shows less than the whole drawing (CanvasView::drawingExtents) in its
// direction. The bars follow every change of the view and move the view when
// the user moves them; the bars' units are the view's pixels.
//
// A bar that appears or goes takes its room from the view or gives it back:
// the view keeps its scale and its centre then, so that the drawing neither
// zooms nor jumps, and the choice of bars cannot swing to and fro. A view
// showing a fitted box (view all) fits it again to its new size instead.
#include <QWidget>

class CanvasView;
class QScrollBar;

class CanvasScrollFrame : public QWidget {
    Q_OBJECT
public:
    // Takes the view into the frame as its child; the view is used as before.
    explicit CanvasScrollFrame(CanvasView* view, QWidget* parent = nullptr);

    CanvasView* view() const { return m_view; }
    QScrollBar* horizontalBar() const { return m_horizontal; }
    QScrollBar* verticalBar() const { return m_vertical; }

private:
    // The bars' ranges, places and visibility from the view.
    void followView();
    // Sets the ranges; true when a bar must appear or go.
    bool setRanges();
    void horizontalMoved(int value);
    void verticalMoved(int value);

    CanvasView* m_view;
    QScrollBar* m_horizontal;
    QScrollBar* m_vertical;
    // The bars' values as last set from the view.
    int m_acrossValue = 0;
    int m_downValue = 0;
    bool m_following = false;
};
