#pragma once
// The widget that shows a canvas document and turns the user's mouse, keys
// and wheel into events in drawing units.
//
// Contract:
// - The view shows the document it is given and does not own it.
// - The view is its centre and its height in drawing millimetres (y
//   upwards); the width follows from the widget's aspect. The pixel size
//   (drawing units per pixel) is handed to the document for its pixel
//   tolerances whenever it changes.
// - Painting: a cached picture holds the page paint (paintPages, beneath)
//   and the document's entities; the overlay paint (paintOverlay) is drawn
//   over it on every repaint. redraw() rebuilds the picture; refresh() only
//   repaints the overlay over it, so drag previews stay cheap. A change of
//   the document, the view or the widget's size rebuilds the picture too.
// - Mouse events carry the button mask (1 left, 2 right, 4 middle; on a press
//   or release the button concerned, on a move those held), the shift mask
//   (1 Shift, 2 Ctrl, 4 Alt) and the pointer in drawing units. A double
//   click is raised in place of the second press, never as well as it.
// - Key events carry the Windows virtual-key code (Delete 46, Escape 27,
//   letters and digits their upper-case ASCII codes). Escape, once
//   reported, goes on to the parent widget too (a dialog closes on it).
// - Moving about a zoomed drawing is the view's own: the arrow keys scroll
//   by a tenth of the view and Page Up/Down by its height, Shift with the
//   wheel (or a sideways wheel) scrolls sideways, and a drag with the middle
//   button pans. These keys and the middle button are not reported as
//   events. Keys and wheel scroll only as far as the drawing reaches beyond
//   the view; a middle drag moves the drawing with the pointer.
// - The wheel first asks wheelZoom(step, cancel), step > 0 zooming in;
//   unless cancelled the view zooms about the pointer.
// - shownAreaChanged() tells of every change of what the view shows (its
//   centre, scale or size) and of a drawing whose extent may have changed,
//   for scroll bars that follow the view (CanvasScrollFrame).
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasPick.h"
#include "platform/canvas/CanvasViewTransform.h"

#include <QCursor>
#include <QImage>
#include <QWidget>

#include <optional>

class CanvasPainter;

// Mouse pointer codes of the view.
namespace CanvasPointer {
constexpr int Arrow = 1;
constexpr int Busy = 11;
constexpr int Custom = 99; // the picture set by setMouseIcon
} // namespace CanvasPointer

// Values the program gives the view at fixed moments (start-up, opening,
// closing, saving). The view keeps them for whoever reads them back; they
// change nothing in what it shows.
struct CanvasViewSwitches {
    bool interaction[4] = {false, false, false, false};
    bool documentOpen = false;
    bool beforeSave = true;
    int startValue = 0;
    int documentStartValue = 0;
    QString textCodePage;
};

class CanvasView : public QWidget {
    Q_OBJECT
public:
    // Each wheel notch zooms by this factor (in: the view height shrinks by it).
    static constexpr double WheelZoomFactor = 0.8;
    // An arrow key or a wheel notch with Shift scrolls by this share of the
    // view's width or height; Page Up/Down scroll by the whole height.
    static constexpr double ScrollStepShare = 0.1;
    // A pick meets an outline within this many pixels.
    static constexpr double PickTolerancePixels = CanvasPicker::TolerancePixels;

    explicit CanvasView(QWidget* parent = nullptr);
    ~CanvasView() override;

    void setDocument(CanvasDocument* document);
    CanvasDocument* document() const { return m_document; }

    // --- view ---
    QPointF viewCenter() const { return m_center; }
    void setViewCenter(const QPointF& center);
    double viewHeight() const { return m_viewHeight; }
    void setViewHeight(double height); // > 0
    double viewWidth() const;
    double pixelSize() const;
    // View height times factor (< 1 zooms in), keeping the drawing point
    // under `anchorPixel` where it is (the centre when none is given).
    void zoomBy(double factor);
    void zoomBy(double factor, const QPointF& anchorPixel);
    // Moves the picture by whole pixels (positive: the drawing moves right and down).
    void panPixels(double dx, double dy);
    // Scrolls by pixels (positive: the view moves right and down over the
    // drawing), each direction no further than the drawing reaches beyond the
    // view's edge on that side; a view already past that edge stays.
    void scrollPixels(double dx, double dy);
    // The pixels one arrow key scrolls across and down.
    QSizeF scrollStep() const;
    // The drawing limits the program sets (the page area).
    CanvasBox pageExtents() const { return m_pageExtents; }
    void setPageExtents(const CanvasBox& extents);
    // Shows every live entity and the page extents, with 5 % free on each
    // side of the limiting direction; with neither nothing changes.
    void viewAll();
    // Centres the box and fits it, with 5 % free on each side of its limiting
    // direction (its width when the control is relatively taller than the
    // box, else its height). An empty box only centres. The box stays fitted
    // when the control changes its size (scroll bars going, the window
    // resized) until the view is moved or zoomed otherwise.
    void fitBox(const CanvasBox& box);
    // True while the view shows a fitted box (see fitBox).
    bool isFitted() const { return m_fitted.has_value(); }
    // The whole drawing: every live entity and the page extents; none with neither.
    std::optional<CanvasBox> drawingExtents() const;
    CanvasViewTransform viewTransform() const;
    QPointF toDrawing(const QPointF& pixel) const;
    QPointF toPixel(const QPointF& drawing) const;

    // Rebuilds the picture of the drawing (page paint and entities), then repaints.
    void redraw();
    // Repaints only the overlay over the cached picture.
    void refresh();

    // --- picking (CanvasPicker at the view's pixel size) ---
    // The topmost live entity under the drawing point on an unlocked layer:
    // within PickTolerancePixels of a line, polyline or outline, inside a
    // filled rectangle or circle, or inside a text's box. It becomes the only
    // member of the document's "Selection" set (when the document has one);
    // with nothing under the point the set is left as it is.
    CanvasEntity* pick(const QPointF& drawingPoint);
    // The same test without touching any selection set.
    CanvasEntity* entityAt(const QPointF& drawingPoint) const;

    // --- pointer ---
    int mousePointer() const { return m_pointer; }
    // 1 arrow, 11 hourglass, 99 the custom picture; others show the arrow.
    void setMousePointer(int code);
    void setMouseIcon(const QCursor& cursor);

    CanvasViewSwitches& switches() { return m_switches; }

    // Windows virtual-key code of a Qt key, 0 for keys without one.
    static int windowsKeyCode(int qtKey);

signals:
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    void dblClick();
    void keyDown(int keyCode, int shift);
    // Asked before a wheel zoom; set cancel to keep the view as it is.
    void wheelZoom(int step, bool& cancel);
    // The page figures under the drawing, in drawing coordinates.
    void paintPages(CanvasPainter& paint);
    // The temporary figures over the drawing, in drawing coordinates.
    void paintOverlay(CanvasPainter& paint);
    // What the view shows, or the drawing's extent, may have changed.
    void shownAreaChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void viewChanged();
    void rebuildPicture();
    void emitMouse(void (CanvasView::*signal)(int, int, double, double), int buttons, QMouseEvent* event);
    // The scrolling a navigation key asks for; false for other keys.
    bool scrollForKey(int qtKey);
    void startPan(const QPointF& pixel);
    void endPan();

    CanvasDocument* m_document = nullptr;
    QPointF m_center{0, 0};
    double m_viewHeight = 100.0;
    CanvasBox m_pageExtents;
    bool m_hasPageExtents = false;
    std::optional<CanvasBox> m_fitted;

    mutable CanvasPicker m_picker;
    QImage m_picture;
    bool m_pictureValid = false;
    uint64_t m_pictureRevision = 0;

    int m_pointer = CanvasPointer::Arrow;
    QCursor m_customCursor;
    CanvasViewSwitches m_switches;
    int m_wheelRemainder = 0;
    int m_sidewaysRemainder = 0;
    bool m_panning = false;
    QPointF m_panFrom;
};
