#include "platform/canvas/view/CanvasScrollFrame.h"

#include "platform/canvas/view/CanvasView.h"

#include <QGridLayout>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Pixels as a bar's value; a drawing too large for the bar's range is cut at its end.
int barPixels(double pixels) {
    constexpr double limit = std::numeric_limits<int>::max() / 4;
    return int(std::lround(std::clamp(pixels, -limit, limit)));
}

// Sets a bar to show `shown` pixels of `total`, its view `from` pixels after
// the start; true when the bar's visibility is to change.
bool setBar(QScrollBar* bar, double total, double from, int shown) {
    const QSignalBlocker quiet(bar);
    const int maximum = std::max(0, barPixels(total) - shown);
    bar->setRange(0, maximum);
    bar->setPageStep(std::max(1, shown));
    bar->setSingleStep(std::max(1, barPixels(shown * CanvasView::ScrollStepShare)));
    bar->setValue(barPixels(from));
    return (maximum > 0) != bar->isVisibleTo(bar->parentWidget());
}

} // namespace

CanvasScrollFrame::CanvasScrollFrame(CanvasView* view, QWidget* parent)
    : QWidget(parent), m_view(view), m_horizontal(new QScrollBar(Qt::Horizontal, this)),
      m_vertical(new QScrollBar(Qt::Vertical, this)) {
    m_horizontal->setObjectName(QStringLiteral("hsbCanvas"));
    m_vertical->setObjectName(QStringLiteral("vsbCanvas"));
    // The bars are for the mouse; the keys stay with the view.
    m_horizontal->setFocusPolicy(Qt::NoFocus);
    m_vertical->setFocusPolicy(Qt::NoFocus);
    m_horizontal->hide();
    m_vertical->hide();
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view, 0, 0);
    layout->addWidget(m_vertical, 0, 1);
    layout->addWidget(m_horizontal, 1, 0);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);
    connect(view, &CanvasView::shownAreaChanged, this, &CanvasScrollFrame::followView);
    connect(m_horizontal, &QScrollBar::valueChanged, this, &CanvasScrollFrame::horizontalMoved);
    connect(m_vertical, &QScrollBar::valueChanged, this, &CanvasScrollFrame::verticalMoved);
}

bool CanvasScrollFrame::setRanges() {
    const std::optional<CanvasBox> drawing = m_view->drawingExtents();
    const CanvasBox shown = m_view->viewTransform().visibleBox();
    const CanvasBox all = drawing ? drawing->united(shown) : shown;
    const double pixel = m_view->pixelSize();
    const bool acrossChanges = setBar(m_horizontal, (all.maxX - all.minX) / pixel, (shown.minX - all.minX) / pixel,
                                      std::max(1, m_view->width()));
    const bool downChanges = setBar(m_vertical, (all.maxY - all.minY) / pixel, (all.maxY - shown.maxY) / pixel,
                                    std::max(1, m_view->height()));
    m_acrossValue = m_horizontal->value();
    m_downValue = m_vertical->value();
    return acrossChanges || downChanges;
}

void CanvasScrollFrame::followView() {
    if (m_following)
        return;
    m_following = true;
    // Each round shows a bar or hides one at most once each way: keeping the
    // scale, a bar that appears makes the view smaller and so is still
    // wanted, and one that goes makes it larger and so is still not.
    for (int round = 0; round < 3 && setRanges(); ++round) {
        // Read before the bars change: showing one lays the frame out at once.
        const double pixel = m_view->pixelSize();
        const QPointF centre = m_view->viewCenter();
        m_horizontal->setVisible(m_horizontal->maximum() > 0);
        m_vertical->setVisible(m_vertical->maximum() > 0);
        // Hidden, the frame is laid out when shown; the view keeps the size it was given till then.
        if (!isVisible())
            break;
        // Whatever the bars did, the view takes its new size now.
        layout()->invalidate();
        layout()->activate();
        if (m_view->isFitted())
            continue; // the view has fitted its box to its new size
        m_view->setViewHeight(pixel * std::max(1, m_view->height()));
        m_view->setViewCenter(centre);
    }
    m_following = false;
}

// A bar moved by n moves the view by n pixels, whatever fraction of a pixel
// its value was rounded from.
void CanvasScrollFrame::horizontalMoved(int value) {
    const int moved = value - std::exchange(m_acrossValue, value);
    m_view->panPixels(-moved, 0);
}

void CanvasScrollFrame::verticalMoved(int value) {
    const int moved = value - std::exchange(m_downValue, value);
    m_view->panPixels(0, -moved);
}
