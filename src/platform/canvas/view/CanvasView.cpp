/*
 * Shows a canvas document in a Qt widget and turns mouse, wheel and keys into signals or into
 * moves of the view. The centre and the height in drawing units are the stored view; pixel size,
 * width and transform are worked out from them and the widget's size on demand. View changes end
 * in viewChanged(), which marks the cached picture stale and asks for a repaint; paintEvent()
 * rebuilds the picture if it must and draws the overlay on top. A box fitted by fitBox() is
 * remembered until another move or zoom, so that a resize can fit it again.
 */
#include "platform/canvas/view/CanvasView.h"

#include "platform/canvas/CanvasPainter.h"
#include "platform/canvas/CanvasPainterIndex.h"

#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The classic mask of a Qt flag set: each flag present adds its bit.
template <typename Flags, typename Flag> int maskOf(Flags flags, std::initializer_list<std::pair<Flag, int>> bits) {
    int mask = 0;
    for (const auto& bit : bits)
        if (flags & bit.first)
            mask |= bit.second;
    return mask;
}

// Buttons: 1 left, 2 right, 4 middle.
int buttonMask(Qt::MouseButtons buttons) {
    // Left and middle held together give 1 | 4 = 5; a button outside these three adds nothing.
    return maskOf<Qt::MouseButtons, Qt::MouseButton>(
        buttons, {{Qt::LeftButton, 1}, {Qt::RightButton, 2}, {Qt::MiddleButton, 4}});
}

// Shift keys: 1 Shift, 2 Ctrl, 4 Alt.
int shiftMask(Qt::KeyboardModifiers modifiers) {
    return maskOf<Qt::KeyboardModifiers, Qt::KeyboardModifier>(
        modifiers, {{Qt::ShiftModifier, 1}, {Qt::ControlModifier, 2}, {Qt::AltModifier, 4}});
}

} // namespace

CanvasView::CanvasView(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events only while a button is held, and mouseMove would miss
    // plain hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt then skips erasing the background, which holds because the picture covers the whole
    // widget and starts from a white fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
}

CanvasView::~CanvasView() = default;

void CanvasView::setDocument(CanvasDocument* document) {
    // Null is accepted and leaves a white view. Centre and height carry over from the previous
    // document.
    m_document = document;
    viewChanged();
}

// --- view ---

void CanvasView::setViewCenter(const QPointF& center) {
    // Forgetting the fitted box keeps the next resize from jumping back to it.
    m_fitted.reset();
    m_center = center;
    viewChanged();
}

void CanvasView::setViewHeight(double height) {
    // Written as a negated comparison so that NaN is refused along with zero and negative heights.
    if (!(height > 0) || !std::isfinite(height))
        return;
    m_fitted.reset();
    m_viewHeight = height;
    viewChanged();
}

double CanvasView::pixelSize() const {
    // A height of 100 units over 500 pixels gives 0.2 units per pixel; the floor of 1 avoids
    // dividing by zero in a collapsed widget.
    return m_viewHeight / std::max(1, height());
}

double CanvasView::viewWidth() const {
    return pixelSize() * std::max(1, width());
}

CanvasViewTransform CanvasView::viewTransform() const {
    return CanvasViewTransform(m_center, pixelSize(), QRectF(0, 0, std::max(1, width()), std::max(1, height())),
                               logicalDpiX() / 25.4);
}

QPointF CanvasView::toDrawing(const QPointF& pixel) const {
    return viewTransform().toDrawing(pixel);
}

QPointF CanvasView::toPixel(const QPointF& drawing) const {
    return viewTransform().toDevice(drawing);
}

void CanvasView::zoomBy(double factor) {
    zoomBy(factor, QPointF(std::max(1, width()) / 2.0, std::max(1, height()) / 2.0));
}

void CanvasView::zoomBy(double factor, const QPointF& anchorPixel) {
    if (!(factor > 0))
        return;
    m_fitted.reset();
    // Must be read before the centre and height change, since toDrawing() depends on both. With
    // centre 0, anchor 10 and factor 0.8 the centre becomes 2: the distance shrinks from 10 to 8,
    // just as the pixel size does.
    const QPointF anchor = toDrawing(anchorPixel);
    // The anchor keeps its pixel: the centre moves towards it by the factor.
    m_center = anchor + (m_center - anchor) * factor;
    m_viewHeight *= factor;
    viewChanged();
}

void CanvasView::panPixels(double dx, double dy) {
    m_fitted.reset();
    // The centre moves against the drawing. Pixel y grows downwards and drawing y upwards, hence
    // the flipped dy.
    m_center -= QPointF(dx, -dy) * pixelSize();
    viewChanged();
}

void CanvasView::scrollPixels(double dx, double dy) {
    const std::optional<CanvasBox> drawing = drawingExtents();
    if (!drawing)
        return;
    const double pixel = pixelSize();
    const CanvasBox shown = viewTransform().visibleBox();
    // Room on each side, in pixels; none where the view already reaches past the drawing.
    auto room = [pixel](double beyond) { return std::max(0.0, beyond) / pixel; };
    // Each room is at least 0, so the bounds never cross and a view already past an edge is not
    // pulled back. At 0.5 units per pixel, with the view starting at x = 10 and the drawing at 0,
    // the room is 20 pixels and a dx of -50 becomes -20.
    dx = std::clamp(dx, -room(shown.minX - drawing->minX), room(drawing->maxX - shown.maxX));
    dy = std::clamp(dy, -room(drawing->maxY - shown.maxY), room(shown.minY - drawing->minY));
    // With no room left nothing is called, so the fitted box and the cached picture survive.
    if (dx != 0 || dy != 0)
        panPixels(-dx, -dy);
}

QSizeF CanvasView::scrollStep() const {
    return QSizeF(std::max(1, width()), std::max(1, height())) * ScrollStepShare;
}

void CanvasView::setPageExtents(const CanvasBox& extents) {
    m_pageExtents = extents;
    m_hasPageExtents = true;
    emit shownAreaChanged();
}

std::optional<CanvasBox> CanvasView::drawingExtents() const {
    // The flag is needed because a default box could not be told from page extents that were
    // really set.
    std::optional<CanvasBox> box = m_document ? m_document->indexes().spatialIndex().entityExtent() : std::nullopt;
    if (m_hasPageExtents)
        box = box ? box->united(m_pageExtents) : m_pageExtents;
    return box;
}

void CanvasView::viewAll() {
    if (const std::optional<CanvasBox> box = drawingExtents())
        fitBox(*box);
}

void CanvasView::fitBox(const CanvasBox& box) {
    const double w = box.maxX - box.minX;
    const double h = box.maxY - box.minY;
    const double aspect = double(std::max(1, height())) / std::max(1, width());
    // A box of 200 x 50 in a widget of 400 x 300 is limited by its width: 0.75 * 200 = 150 units
    // of height are needed. The factor 1.1 makes that 165, so 220 units show across, 10 free on
    // each side.
    const double needed = (w > 0 && h / w < aspect) ? aspect * w : h;
    m_center = QPointF((box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2);
    if (needed > 0)
        m_viewHeight = 1.1 * needed;
    // Set directly here, as the setters for centre and height would clear it.
    m_fitted = box;
    viewChanged();
}

// The common end of every view change. The document gets its new pixel size before the repaint,
// and the signal goes last so that listeners read the finished state.
void CanvasView::viewChanged() {
    m_pictureValid = false;
    if (m_document)
        m_document->setPixelSize(pixelSize());
    update();
    emit shownAreaChanged();
}

void CanvasView::redraw() {
    m_pictureValid = false;
    update();
}

void CanvasView::refresh() {
    // The picture stays valid, so paintEvent() reuses it unless the document's revision or the
    // size has changed.
    update();
}

// --- painting ---

void CanvasView::rebuildPicture() {
    // The image is held in device pixels: at a ratio of 2, a widget of 800 x 600 gets 1600 x 1200.
    // Setting the ratio on the image lets the painter go on working in widget pixels.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = QSize(std::max(1, width()), std::max(1, height())) * ratio;
    if (m_picture.size() != pixels)
        m_picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(Qt::white);
    if (m_document) {
        QPainter painter(&m_picture);
        CanvasPainter paint(painter, *m_document, viewTransform());
        emit paintPages(paint);
        paint.paintDocument(&m_document->indexes().spatialIndex());
        // Compared before the new revision is stored below. Rebuilds caused by a pan or zoom do
        // not signal here, since viewChanged() already has.
        if (m_pictureRevision != m_document->revision()) {
            // An edit may have grown or shrunk the drawing; told after this
            // paint, since scroll bars shown or hidden resize the view.
            QMetaObject::invokeMethod(this, &CanvasView::shownAreaChanged, Qt::QueuedConnection);
        }
        m_pictureRevision = m_document->revision();
    }
    m_pictureValid = true;
}

void CanvasView::paintEvent(QPaintEvent*) {
    const QSize pixels = QSize(std::max(1, width()), std::max(1, height())) * devicePixelRatioF();
    // The size test also catches a changed device pixel ratio, and the revision test catches edits
    // made without a call to redraw().
    if (!m_pictureValid || m_picture.size() != pixels || (m_document && m_document->revision() != m_pictureRevision))
        rebuildPicture();
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_picture);
    if (m_document) {
        CanvasPainter paint(painter, *m_document, viewTransform());
        emit paintOverlay(paint);
    }
}

void CanvasView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Without a fitted box the view height in drawing units stays, so a taller widget shows the
    // drawing larger.
    if (m_fitted)
        fitBox(*m_fitted);
    else
        viewChanged();
}

// --- picking ---

CanvasEntity* CanvasView::entityAt(const QPointF& point) const {
    return m_document ? m_picker.entityAt(*m_document, point) : nullptr;
}

CanvasEntity* CanvasView::pick(const QPointF& point) {
    return m_document ? m_picker.pick(*m_document, point) : nullptr;
}

// --- pointer ---

void CanvasView::setMousePointer(int code) {
    // Kept even when the code is unknown, because endPan() passes it back here to restore the
    // cursor.
    m_pointer = code;
    switch (code) {
    case CanvasPointer::Busy:
        setCursor(Qt::WaitCursor);
        break;
    case CanvasPointer::Custom:
        setCursor(m_customCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

void CanvasView::setMouseIcon(const QCursor& cursor) {
    m_customCursor = cursor;
    // Under any other code the icon is only stored and appears once Custom is set.
    if (m_pointer == CanvasPointer::Custom)
        setCursor(m_customCursor);
}

// --- input ---

void CanvasView::emitMouse(void (CanvasView::*signal)(int, int, double, double), int buttons, QMouseEvent* event) {
    const QPointF p = toDrawing(event->position());
    emit(this->*signal)(buttons, shiftMask(event->modifiers()), p.x(), p.y());
}

void CanvasView::startPan(const QPointF& pixel) {
    m_panning = true;
    m_panFrom = pixel;
    setCursor(Qt::ClosedHandCursor);
}

void CanvasView::endPan() {
    m_panning = false;
    setMousePointer(m_pointer); // the pointer the program had set
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        startPan(event->position());
        return;
    }
    emitMouse(&CanvasView::mouseDown, buttonMask(event->button()), event);
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
    if (m_panning) {
        // The drawing follows the pointer; the point under it stays the
        // same, so the modes have no move to hear of.
        const QPointF delta = event->position() - m_panFrom;
        // Moved along with each event, so every delta covers just the step since the last one.
        m_panFrom = event->position();
        panPixels(delta.x(), delta.y());
        return;
    }
    emitMouse(&CanvasView::mouseMove, buttonMask(event->buttons() & ~Qt::MouseButtons(Qt::MiddleButton)), event);
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        if (m_panning)
            endPan();
        return;
    }
    emitMouse(&CanvasView::mouseUp, buttonMask(event->button()), event);
}

// A left double click therefore raises mouseDown, mouseUp, dblClick and mouseUp, in that order.
void CanvasView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        startPan(event->position()); // a quick second press pans as the first did
        return;
    }
    // Raised in place of the second press: the press handler does not run.
    emit dblClick();
}

// Returns true even when there was no room to scroll, so a navigation key at the drawing's edge is
// still consumed.
bool CanvasView::scrollForKey(int qtKey) {
    const QSizeF step = scrollStep();
    switch (qtKey) {
    case Qt::Key_Left:
        scrollPixels(-step.width(), 0);
        return true;
    case Qt::Key_Right:
        scrollPixels(step.width(), 0);
        return true;
    case Qt::Key_Up:
        scrollPixels(0, -step.height());
        return true;
    case Qt::Key_Down:
        scrollPixels(0, step.height());
        return true;
    case Qt::Key_PageUp:
        scrollPixels(0, -std::max(1, height()));
        return true;
    case Qt::Key_PageDown:
        scrollPixels(0, std::max(1, height()));
        return true;
    default:
        return false;
    }
}

void CanvasView::keyPressEvent(QKeyEvent* event) {
    // Comes first, so the arrows and Page Up/Down never reach keyDown, whatever modifiers are
    // held, although windowsKeyCode() has codes for them.
    if (scrollForKey(event->key()))
        return;
    const int code = windowsKeyCode(event->key());
    if (code == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    emit keyDown(code, shiftMask(event->modifiers()));
    // Esc goes on to the window as well, so that a dialog holding a view
    // still closes on it.
    if (event->key() == Qt::Key_Escape)
        event->ignore();
}

void CanvasView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if ((event->modifiers() & Qt::ShiftModifier) || (delta.y() == 0 && delta.x() != 0)) {
        // Sideways: turning the wheel away (a positive delta) shows more on the left.
        m_sidewaysRemainder += delta.y() != 0 ? delta.y() : delta.x();
        // A notch is 120 units and finer wheels send less, so the rest is carried over: three
        // deltas of 50 make one notch and leave 30. Division truncates towards zero, so both
        // directions behave alike.
        const int notches = m_sidewaysRemainder / 120;
        m_sidewaysRemainder -= notches * 120;
        scrollPixels(-notches * scrollStep().width(), 0);
        return;
    }
    m_wheelRemainder += delta.y();
    const int step = m_wheelRemainder / 120;
    if (step == 0)
        return;
    // Taken off before asking, so a cancelled notch does not come back with the next event.
    m_wheelRemainder -= step * 120;
    bool cancel = false;
    // The answer is read as soon as the signal returns, so only a directly connected slot can
    // cancel.
    emit wheelZoom(step, cancel);
    // Two notches in give 0.8 * 0.8 = 0.64 of the height; one notch out gives 1 / 0.8 = 1.25.
    if (!cancel)
        zoomBy(std::pow(WheelZoomFactor, step), event->position());
}

int CanvasView::windowsKeyCode(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key; // the same codes
    // The function keys run on from 112, so F5 gives 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        // keyPressEvent() takes 0 as "no code" and hands the key to QWidget.
        return 0;
    }
}
