// The colour picker: its swatches show the palette of the moment, the frame
// of SetDefault, a pick as press then release, and the window kept on screen.
#include "folders/frmDgSelColor.h"

#include "platform/canvas/CanvasPalette.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

QPoint CenterOf(const QWidget* w) {
    return w->geometry().center();
}

// Every index has one place of the design table, none overlapping.
TEST(frmDgSelColor, SwatchArrangement) {
    QSet<QPair<int, int>> places;
    for (int i = 0; i < frmDgSelColor::SwatchCount; ++i) {
        const QPoint at = frmDgSelColor::SwatchTwips(i);
        EXPECT_TRUE(at.x() >= 120 && at.y() >= 120) << i;
        places.insert({at.x(), at.y()});
    }
    EXPECT_EQ(places.size(), frmDgSelColor::SwatchCount);
    const struct {
        int index, left, top;
    } cases[] = {
        {7, 120, 120},     {255, 1920, 120},  {18, 120, 480},    {1, 120, 1380},  {30, 420, 1380},
        {28, 6660, 480},   {249, 8820, 2580}, {239, 4920, 3660}, {0, 2280, 4080}, {9, 3000, 4080},
        {246, 7020, 4500}, {17, 120, 4800},   {6, 4620, 1380},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frmDgSelColor::SwatchTwips(c.index), QPoint(c.left, c.top)) << c.index;
}

TEST(frmDgSelColor, SwatchesShowThePaletteOfTheMoment) {
    CanvasPalette palette;
    palette.setColor(53, 255, 255, 167);
    frmDgSelColor picker(palette);
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("色選択"));
    EXPECT_EQ(picker.lblColor[53]->palette().color(QPalette::Window), QColor(255, 255, 167));
    EXPECT_EQ(picker.lblColor[1]->palette().color(QPalette::Window), palette.color(1));
    EXPECT_EQ(picker.lblColor[0]->toolTip(), QStringLiteral("No.0"));
    EXPECT_EQ(picker.lblColor[250]->toolTip(), QStringLiteral("No.250"));
    EXPECT_EQ(picker.lblColor[15]->size(), QSize(17, 17));
    // Swatch 15: group 1 (the first left column), d 5 (row top 2280): twips ÷ 15.
    EXPECT_EQ(picker.lblColor[15]->pos(), QPoint(8, 152));
}

TEST(frmDgSelColor, SetDefaultFramesOnlyPaletteIndices) {
    const CanvasPalette palette;
    const struct {
        int16_t index;
        bool shown;
    } cases[] = {{-1, false}, {0, true}, {255, true}, {256, false}};
    for (const auto& c : cases) {
        frmDgSelColor picker(palette);
        picker.SetDefault(c.index);
        EXPECT_EQ(picker.shCurrent->isVisibleTo(&picker), c.shown) << c.index;
        EXPECT_FALSE(picker.IsOK());
        EXPECT_EQ(picker.SelColorNo(), 0);
        if (c.shown) {
            const QPoint swatch = picker.lblColor[size_t(c.index)]->pos();
            EXPECT_EQ(picker.shCurrent->size(), QSize(20, 20));
            EXPECT_LE((picker.shCurrent->pos() - (swatch - QPoint(1, 1))).manhattanLength(), 2) << c.index;
        }
    }
}

class PickTest : public ::testing::Test {
protected:
    CanvasPalette palette;
    frmDgSelColor picker{palette};

    void SetUp() override {
        picker.show();
        picker.activateWindow();
        QApplication::processEvents();
        picker.Form_Activate();
    }
    QWindow* window() { return picker.windowHandle(); }
};

// Without a press since activation a release picks nothing.
TEST_F(PickTest, ReleaseWithoutPressPicksNothing) {
    QTest::mouseRelease(picker.lblColor[20], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(picker.IsOK());
    EXPECT_TRUE(picker.isVisible());

    // A press before the window was activated again is forgotten too.
    QTest::mousePress(window(), Qt::LeftButton, {}, CenterOf(picker.lblColor[20]));
    picker.Form_Activate();
    QTest::mouseRelease(window(), Qt::LeftButton, {}, CenterOf(picker.lblColor[20]));
    EXPECT_FALSE(picker.IsOK());
    EXPECT_TRUE(picker.shCurrent->isVisible()) << "the press framed the swatch";
}

// Pressing on one swatch, dragging and releasing over another picks the first.
TEST_F(PickTest, PressDragReleaseElsewherePicksThePressedSwatch) {
    QTest::mousePress(window(), Qt::LeftButton, {}, CenterOf(picker.lblColor[3]));
    EXPECT_TRUE(picker.shCurrent->isVisible());
    QTest::mouseMove(window(), CenterOf(picker.lblColor[140]));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, CenterOf(picker.lblColor[140]));
    EXPECT_TRUE(picker.IsOK());
    EXPECT_EQ(picker.SelColorNo(), 3);
    EXPECT_FALSE(picker.isVisible());
}

TEST_F(PickTest, CancelPicksNothing) {
    picker.cmdCancel->click();
    EXPECT_FALSE(picker.IsOK());
    EXPECT_FALSE(picker.isVisible());
}

// Past the right edge: moved left to fit; below the bottom: left there;
// above the top: moved down to it.
TEST_F(PickTest, ActivationKeepsTheWindowOnScreen) {
    const QRect screen = picker.screen()->geometry();
    const int width = picker.frameGeometry().width();
    picker.move(screen.right() - width / 2, 100);
    picker.Form_Activate();
    EXPECT_EQ(picker.pos().x() + width, screen.right() + 1);
    EXPECT_EQ(picker.pos().y(), 100);

    picker.move(50, screen.bottom() - 10);
    picker.Form_Activate();
    EXPECT_EQ(picker.pos(), QPoint(50, screen.bottom() - 10));

    picker.move(50, -30);
    picker.Form_Activate();
    EXPECT_EQ(picker.pos(), QPoint(50, screen.top()));
}

// The protocol a style panel uses: the current colour framed, the pick handed back.
TEST(PickPaletteColor, HandsBackThePickOrNothing) {
    ScriptedUi ui;
    CanvasPalette palette;
    int16_t picked = 99;
    ui.thenDialog([](QDialog& shown) {
        auto& picker = dynamic_cast<frmDgSelColor&>(shown);
        EXPECT_TRUE(picker.shCurrent->isVisibleTo(&picker));
        QTest::mousePress(picker.lblColor[145], Qt::LeftButton);
        QTest::mouseRelease(picker.lblColor[145], Qt::LeftButton);
    });
    EXPECT_TRUE(PickPaletteColor(palette, 53, picked, nullptr));
    EXPECT_EQ(picked, 145);

    ui.thenDialog([](QDialog& shown) { dynamic_cast<frmDgSelColor&>(shown).cmdCancel->click(); });
    EXPECT_FALSE(PickPaletteColor(palette, 53, picked, nullptr));
    EXPECT_EQ(picked, 145);
}

} // namespace
