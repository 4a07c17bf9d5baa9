/*
 * Lets the user pick one of 256 palette entries by clicking its swatch. A table of twip positions,
 * built on first use, places both the swatch labels and the red frame. Mouse events on the labels
 * arrive through the dialog's event filter: a press moves the frame and arms the pick, and the
 * release stores the index and hides the dialog. Activation disarms a pending pick. The dialog is
 * only hidden, so PickPaletteColor can still read the result from it.
 */
#include "folders/frmDgSelColor.h"

#include "platform/canvas/CanvasPalette.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/widgets/FormKit.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// In twips, at 15 to the pixel: a swatch is 255 / 15 = 17 pixels square and the frame 300 / 15 =
// 20, so the frame has to start a little above and left of the swatch to surround it.
constexpr int SwatchTwipsSize = 255;
constexpr int FrameTwipsSize = 300;
constexpr int FrameTwipsOffset = 20;

// Rounds to the nearest pixel instead of cutting off: 6640 twips are 442.67 and become 443.
int Px(int twips) {
    return int(std::lround(twips / 15.0));
}

// The groups of ten (10h to 10h + 9) in the left part of the rows 2 to 8 and
// 10, and those in the right part of the rows 2 to 9.
const int LeftGroups[] = {1, 3, 4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 17, 19, 20, 21, 23};
const int RightGroups[] = {2, 8, 10, 16, 18, 22, 24};
// Rows 2 to 8: their tops and last digits.
const int DigitRowTops[] = {480, 780, 1080, 1380, 1680, 1980, 2280};
// Runs parallel to DigitRowTops: entry r of both describes the same row, so reorder them together.
// 6, 7 and 9 are absent because they are placed separately below.
const int DigitRowDigits[] = {8, 4, 2, 0, 1, 3, 5};

// The twip positions of all 256 swatches, built once from the design table.
const std::array<QPoint, frmDgSelColor::SwatchCount>& Positions() {
    // The rows below must name each index from 0 to 255 exactly once: one left out would stay at
    // (0, 0), and one named twice would keep only its last place.
    static const std::array<QPoint, frmDgSelColor::SwatchCount> positions = [] {
        std::array<QPoint, frmDgSelColor::SwatchCount> p{};
        const int first[] = {7, 250, 251, 252, 253, 254, 255};
        for (int k = 0; k < 7; ++k)
            p[size_t(first[k])] = QPoint(120 + 300 * k, 120);
        for (int r = 0; r < 7; ++r) {
            const int d = DigitRowDigits[r];
            for (int k = 0; k < 17; ++k) {
                const int h = LeftGroups[k];
                // In the row of 0, the groups 1, 5, 9 … 21 show 1 to 6.
                const int index = d == 0 && h % 4 == 1 ? (h + 3) / 4 : 10 * h + d;
                p[size_t(index)] = QPoint(120 + 300 * k, DigitRowTops[r]);
            }
            for (int k = 0; k < 7; ++k)
                p[size_t(10 * RightGroups[k] + d)] = QPoint(6660 + 360 * k, DigitRowTops[r]);
        }
        for (int k = 0; k < 7; ++k)
            p[size_t(10 * RightGroups[k] + 9)] = QPoint(6660 + 360 * k, 2580);
        for (int k = 0; k < 17; ++k)
            p[size_t(10 * LeftGroups[k] + 9)] = QPoint(120 + 300 * k, 3660);
        // The tens here are those that gave way to 1 to 6 in the row of 0: group 5 put index 2
        // there, so 50 gets its place in this row.
        const int row11[] = {10, 50, 90, 130, 170, 210, 0, 8, 9};
        for (int k = 0; k < 9; ++k)
            p[size_t(row11[k])] = QPoint(120 + 360 * k, 4080);
        for (int h = 1; h <= 24; ++h) {
            p[size_t(10 * h + 6)] = QPoint(120 + 300 * (h - 1), 4500);
            p[size_t(10 * h + 7)] = QPoint(120 + 300 * (h - 1), 4800);
        }
        return p;
    }();
    return positions;
}

} // namespace

// An index outside 0 to 255 throws std::out_of_range; a negative one turns into a huge size_t and
// fails the same check.
QPoint frmDgSelColor::SwatchTwips(int i) {
    return Positions().at(size_t(i));
}

frmDgSelColor::frmDgSelColor(const CanvasPalette& palette, QWidget* parent) : ModalForm(parent) {
    setWindowTitle(QStringLiteral("色選択"));
    setObjectName(QStringLiteral("frmDgSelColor"));
    for (int i = 0; i < SwatchCount; ++i) {
        QLabel* swatch = new QLabel(this);
        swatch->setObjectName(QStringLiteral("lblColor%1").arg(i));
        const QPoint at = SwatchTwips(i);
        swatch->setGeometry(Px(at.x()), Px(at.y()), Px(SwatchTwipsSize), Px(SwatchTwipsSize));
        swatch->setAutoFillBackground(true);
        QPalette colours = swatch->palette();
        // The colour is copied at construction, so a later change of the palette does not reach
        // the swatches. It shows only because the label fills its own background.
        colours.setColor(QPalette::Window, palette.color(i));
        swatch->setPalette(colours);
        swatch->setToolTip(QStringLiteral("No.") + QString::number(i));
        swatch->installEventFilter(this);
        lblColor[size_t(i)] = swatch;
    }
    shCurrent = FormKit::named(new QFrame(this), "shCurrent");
    shCurrent->setStyleSheet(QStringLiteral("QFrame { border: 2px solid #FF0000; background: transparent; }"));
    shCurrent->resize(Px(FrameTwipsSize), Px(FrameTwipsSize));
    // The frame lies over the swatch it marks. Without this attribute it would take the clicks
    // there, and the framed entry could not be picked.
    shCurrent->setAttribute(Qt::WA_TransparentForMouseEvents);
    shCurrent->hide();
    cmdCancel = FormKit::pushButton(QStringLiteral("キャンセル"), this, "cmdCancel");
    // The design size is a minimum: a larger font or style widens the button so that its caption
    // is not cut.
    cmdCancel->setGeometry(Px(7560), Px(4620), std::max(Px(1260), cmdCancel->sizeHint().width()),
                           std::max(Px(435), cmdCancel->sizeHint().height()));
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgSelColor::cmdCancel_Click);
    finishControls({cmdCancel});
    setFixedSize(Px(9300), Px(5280));
}

void frmDgSelColor::showFrameAt(int intIndex) {
    const QPoint at = SwatchTwips(intIndex);
    // The offset comes off before the conversion: for index 7, at 120 twips, the frame starts at
    // 100 / 15, rounded to 7, one pixel before the swatch at 8.
    shCurrent->move(Px(at.x() - FrameTwipsOffset), Px(at.y() - FrameTwipsOffset));
    shCurrent->show();
    shCurrent->raise();
}

void frmDgSelColor::SetDefault(int16_t intColorNo) {
    if (intColorNo >= 0 && intColorNo < SwatchCount)
        showFrameAt(intColorNo);
}

void frmDgSelColor::Form_Activate() {
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        QPoint at = pos();
        if (at.y() < area.top())
            at.setY(area.top());
        // QRect::right() is the last column inside, hence the + 1. On a screen 1920 wide starting
        // at 0, a window 620 wide at x = 1400 would end at 2020 and moves to 1300.
        if (at.x() + frameGeometry().width() > area.right() + 1)
            at.setX(area.right() + 1 - frameGeometry().width());
        if (at != pos())
            move(at);
    }
    m_pressed = false;
}

bool frmDgSelColor::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return ModalForm::event(event);
}

bool frmDgSelColor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        // The position in lblColor is the palette index, so finding the label gives the index.
        // Returning true keeps the handled event from the label; events of other objects go on to
        // the base class.
        for (int i = 0; i < SwatchCount; ++i) {
            if (lblColor[size_t(i)] != watched)
                continue;
            if (event->type() == QEvent::MouseButtonPress)
                lblColor_MouseDown(i);
            else
                lblColor_MouseUp(i);
            return true;
        }
    }
    return ModalForm::eventFilter(watched, event);
}

void frmDgSelColor::lblColor_MouseDown(int intIndex) {
    showFrameAt(intIndex);
    m_pressed = true;
}

void frmDgSelColor::lblColor_MouseUp(int intIndex) {
    // The release comes to the swatch the button went down on, wherever the
    // pointer is; without a press since activation it picks nothing.
    if (m_pressed) {
        m_selColorNo = int16_t(intIndex);
        m_isOK = true;
        hide();
    }
    // Disarms after each release, so the next pick needs a press of its own.
    m_pressed = false;
}

void frmDgSelColor::cmdCancel_Click() {
    m_isOK = false;
    hide();
}

bool PickPaletteColor(const CanvasPalette& palette, int16_t intCurrent, int16_t& intPicked, QWidget* parent) {
    frmDgSelColor picker(palette, parent);
    picker.SetDefault(intCurrent);
    UiServices::current().runDialog(picker);
    if (!picker.IsOK())
        return false;
    intPicked = picker.SelColorNo();
    return true;
}
