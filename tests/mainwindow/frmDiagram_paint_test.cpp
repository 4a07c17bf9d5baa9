// The pages, the overlay and area selection in the real window, offscreen:
// a new diagram shows its pages and grid, a click highlights a box, a
// rectangle or lasso drag over three boxes selects them in the area box,
// and the selection menu items switch the kind with their toolbar keys.
#include "mainwindow/frmDiagram.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPageGrid.h"
#include "model/modQuorvane_paper.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/canvas/view/CanvasView.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

// These tests drive a real window with synthetic mouse events and menu triggers, then check it
// twice: through the edit state and selection set, and by comparing or counting pixels in grabbed
// pictures. SetUp gives each test its own window holding a family of three, whose IDs the helpers
// turn into frames, boxes and pixel positions. Positions are worked out in drawing units and
// converted to pixels only when an event is sent, so they follow the current zoom. A picture that
// serves as a baseline must be taken after the last zoom or menu change and before the action
// under test.
class frmDiagramPaintTest : public MainWindowTest {
protected:
    // The order matters: the wife's relation needs the husband's ID, and the child's relation
    // needs both parents' IDs. The closing redraw and event pass let the first grab show all three
    // boxes.
    void SetUp() override {
        MainWindowTest::SetUp();
        w = started();
        newDiagram(*w, DiagramKind::Explanation);
        taro = idOf(*w, QStringLiteral("太郎"));
        hanako = addPerson(*w, QStringLiteral("花子"), Sex::Female, wifeOf(taro));
        ichiro = addPerson(*w, QStringLiteral("一郎"), Sex::Male, childOf(taro, hanako, 1, QStringLiteral("長男")));
        w->VDStd1->redraw();
        QApplication::processEvents();
    }

    // Looks the frame up by the PersonID stored on the rectangle, not by position. The helpers
    // below use the result without a null check, so the ID must belong to a person who is drawn.
    CanvasEntity* frameOf(int32_t id) {
        return w->State().Document.indexes().findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                           QStringLiteral("PersonID"), id);
    }
    // Rounds to the nearest whole pixel, as QTest takes integer points; 10.6 becomes 11.
    QPoint pixel(const QPointF& drawing) { return w->VDStd1->toPixel(drawing).toPoint(); }
    QPoint middleOf(int32_t id) {
        CanvasEntity* frame = frameOf(id);
        return pixel(frame->insertionPoint() + QPointF(frame->width() / 2, frame->height() / 2));
    }
    // The box around all three frames, in drawing units, widened by `margin`.
    CanvasBox family(double margin) {
        // Starts from one real frame instead of zeros, so the origin is not drawn into the union
        // by mistake.
        CanvasBox box = frameOf(taro)->boundingBox();
        for (int32_t id : {hanako, ichiro}) {
            const CanvasBox b = frameOf(id)->boundingBox();
            box = {std::min(box.minX, b.minX), std::min(box.minY, b.minY), std::max(box.maxX, b.maxX),
                   std::max(box.maxY, b.maxY)};
        }
        return {box.minX - margin, box.minY - margin, box.maxX + margin, box.maxY + margin};
    }
    // The mask drops the alpha byte, so only red, green and blue are compared. Each comparison
    // adds 0 or 1 to the count.
    int countColour(const QImage& image, const QColor& colour) {
        int n = 0;
        const QRgb want = colour.rgb();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF);
        return n;
    }
    // A fixed pixel format keeps colour counts independent of the format the grab happens to
    // return.
    QImage view() { return w->VDStd1->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // IDs are sorted as text, since the set's order is not part of what is tested. The expected
    // lists must be in text order too: 1, 2, 3 fits, but "10" would sort before "9".
    QStringList selectedFrames() {
        QStringList out;
        for (const CanvasEntity* e : w->State().Document.selectionSet(QStringLiteral("Selection"))->items())
            out << QString::number(GetEntityExtDataInt(*e));
        out.sort();
        return out;
    }
    // An entity without a PersonID gives 0, so a stray one in the selection shows up as "0" and
    // fails the comparison.
    static int GetEntityExtDataInt(const CanvasEntity& e) {
        const CanvasXDataItem* item = e.findExtData(QStringLiteral("PersonID"));
        return item ? item->number : 0;
    }
    void drag(const std::vector<QPointF>& points) { dragThrough(*w->VDStd1, points); }
    QStringList all() {
        return {QString::number(taro), QString::number(hanako), QString::number(ichiro)};
    }

    std::unique_ptr<frmDiagram> w;
    int32_t taro = 0, hanako = 0, ichiro = 0;
};

TEST_F(frmDiagramPaintTest, NewDiagramShowsItsPagesAndGrid) {
    const CanvasPalette& palette = w->State().Document.palette();
    w->mnuViewAll_Click();
    QApplication::processEvents();
    ASSERT_LT(w->VDStd1->pixelSize(), 1.0);
    const QImage shown = view();
    EXPECT_GT(countColour(shown, palette.color(5)), 1000) << "page frame, printable area, title and postscript areas";
    // The grid off: fewer black pixels (the dots go, the boxes' texts stay).
    const int withGrid = countColour(shown, Qt::black);
    // setChecked does not emit the action's triggered signal, so the view is redrawn explicitly
    // before the next count.
    w->MenuItem(QStringLiteral("mnuViewGrid"))->setChecked(false);
    w->VDStd1->redraw();
    EXPECT_LT(countColour(view(), Qt::black), withGrid - 1000);
}

TEST_F(frmDiagramPaintTest, ClickHighlightsTheBox) {
    const QColor highlight = w->State().Document.palette().color(6);
    w->DgClearMode(); // the new person's box is selected
    // A baseline is needed because the highlight colour may already occur elsewhere in the view.
    const int before = countColour(view(), highlight);
    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, middleOf(hanako));
    QApplication::processEvents();
    EXPECT_EQ(selectedFrames(), QStringList({QString::number(hanako)}));
    EXPECT_GT(countColour(view(), highlight), before + 50);
}

TEST_F(frmDiagramPaintTest, RectangleAndLassoDragsSelectTheThreeBoxes) {
    const CanvasBox around = family(3);
    for (bool lasso : {false, true}) {
        w->MenuItem(lasso ? QStringLiteral("mnuEditSelFree") : QStringLiteral("mnuEditSelRect"))->trigger();
        QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3)); // nothing selected
        // The lasso goes round all four corners and stops one unit short of its start, while the
        // rectangle needs only opposite corners and is dragged from the larger X to the smaller.
        if (lasso)
            drag({{around.minX, around.maxY}, {around.maxX, around.maxY}, {around.maxX, around.minY},
                  {around.minX, around.minY}, {around.minX, around.maxY - 1}});
        else
            drag({{around.maxX, around.minY}, {around.minX + 1, around.maxY - 1}, {around.minX, around.maxY}});
        EXPECT_EQ(selectedFrames(), all()) << lasso;
        EXPECT_TRUE(w->Edit().AreaActive) << lasso;
        EXPECT_EQ(w->Edit().Mode, CanvasModeCode::Select) << lasso;
        // Letting go of the button must also discard the points gathered during the drag.
        EXPECT_EQ(w->Edit().RubberBandCount, 0) << lasso;
        // Snapping is on: the area box lies on the grid and encloses the boxes.
        const CanvasBox inner = family(0);
        // The four values are read as smallest X, smallest Y, largest X, largest Y.
        const double* a = w->Edit().AreaBox;
        EXPECT_LE(a[0], inner.minX);
        EXPECT_LE(a[1], inner.minY);
        EXPECT_GE(a[2], inner.maxX);
        EXPECT_GE(a[3], inner.maxY);
        // The grid step is 4 units: an edge at 40 leaves remainder 0 and passes, one at 41 leaves
        // 1 and fails.
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(std::fmod(a[i], 4.0), 0.0) << a[i];
    }
}

TEST_F(frmDiagramPaintTest, SelectionMenusSwitchChecksAndKeys) {
    QAction* rect = w->MenuItem(QStringLiteral("mnuEditSelRect"));
    QAction* free = w->MenuItem(QStringLiteral("mnuEditSelFree"));
    QAction* rectKey = w->Toolbar1Button(QStringLiteral("SelRect"));
    QAction* freeKey = w->Toolbar1Button(QStringLiteral("SelFree"));
    ASSERT_TRUE(rect->isEnabled() && free->isEnabled());
    EXPECT_TRUE(rect->isChecked() && rectKey->isChecked());
    EXPECT_FALSE(free->isChecked() || freeKey->isChecked());
    // Each step carries a label for failure messages, the action to run and whether the rectangle
    // kind should be chosen afterwards.
    struct Step {
        const char* how;
        std::function<void()> act;
        bool rectChosen;
    } steps[] = {
        {"menu 自由選択", [&] { free->trigger(); }, false},
        {"menu 自由選択 again", [&] { free->trigger(); }, false},
        {"key SelRect", [&] { w->Toolbar1_ButtonClick(QStringLiteral("SelRect")); }, true},
        {"key SelFree", [&] { w->Toolbar1_ButtonClick(QStringLiteral("SelFree")); }, false},
        {"menu 矩形選択", [&] { rect->trigger(); }, true},
    };
    // The steps share one window, so each starts from the state the last one left. Choosing the
    // free kind twice in a row shows that a repeat does not uncheck it, as a plain checkable
    // action would.
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(rect->isChecked(), s.rectChosen) << s.how;
        EXPECT_EQ(rectKey->isChecked(), s.rectChosen) << s.how;
        EXPECT_EQ(free->isChecked(), !s.rectChosen) << s.how;
        EXPECT_EQ(freeKey->isChecked(), !s.rectChosen) << s.how;
    }
}

// The window as a picture shows it through a walk: the new diagram's pages,
// a click that highlights a box, the rectangle and lasso selections, and a
// 2 x 2 statutory list with a non-printing page and the creator box. Each
// step is checked in the state it shows and by the picture changing with
// it; with QUORVANE_SCREENSHOTS each picture is kept.
TEST_F(frmDiagramPaintTest, WalkAsShown) {
    auto shoot = [&](const char* name) { return TakeScreenshot(*w, QString::fromLatin1(name)); };
    auto picture = [&] { return PaintedImage(*w); };
    w->mnuViewAll_Click();
    const QImage pages = shoot("paint_new_diagram");
    // The corner pixel stands for the background; the count falls below width times height as soon
    // as one pixel differs.
    EXPECT_LT(countColour(pages, QColor(pages.pixel(0, 0))), pages.width() * pages.height()) << "pages drawn";

    // Zooming to the family with a margin of 30 units enlarges the boxes and leaves empty space
    // around them, where the clicks near the corner land.
    w->VDStd1->fitBox(family(30));
    // Taken after the zoom, so that a difference from the next picture comes from the click and
    // not from the changed view.
    const QImage beforeClick = picture();
    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, middleOf(hanako));
    EXPECT_EQ(w->Edit().SelPersonID, hanako);
    EXPECT_NE(shoot("paint_click"), beforeClick) << "the picked box is highlighted";

    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    const CanvasBox around = family(3);
    drag({{around.maxX, around.minY}, {around.minX, around.maxY}});
    EXPECT_EQ(selectedFrames(), all());
    EXPECT_TRUE(w->Edit().AreaActive);
    shoot("paint_rect_selection");

    w->MenuItem(QStringLiteral("mnuEditSelFree"))->trigger();
    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    const QImage beforeLasso = picture();
    // Hold the lasso open to show the band, then release.
    const std::vector<QPointF> lasso = {{around.minX, around.maxY}, {around.maxX, around.maxY + 4},
                                        {around.maxX + 2, around.minY}, {around.minX - 3, around.minY - 2}};
    // Press, moves and release are sent separately here, because the free selection mode and its
    // band exist only while the button is down.
    QTest::mousePress(w->VDStd1, Qt::LeftButton, Qt::NoModifier, pixel(lasso.front()));
    for (size_t i = 1; i < lasso.size(); ++i) {
        const QPointF at = w->VDStd1->toPixel(lasso[i]);
        // A move event changes no button, hence NoButton, but it must report the left one as held
        // to count as a drag.
        QMouseEvent move(QEvent::MouseMove, at, w->VDStd1->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w->VDStd1, &move);
    }
    EXPECT_EQ(w->Edit().Mode, CanvasModeCode::SelectFree);
    // The press and the three moves give at least four band points.
    EXPECT_GE(w->Edit().RubberBandCount, static_cast<int16_t>(lasso.size()));
    EXPECT_NE(shoot("paint_lasso_band"), beforeLasso) << "the band shows";
    QTest::mouseRelease(w->VDStd1, Qt::LeftButton, Qt::NoModifier, pixel(lasso.back()));
    EXPECT_EQ(w->Edit().Mode, CanvasModeCode::Select);
    EXPECT_EQ(w->Edit().RubberBandCount, 0);
    EXPECT_EQ(selectedFrames(), all());
    shoot("paint_lasso_selection");

    // A statutory list of 2 x 2 pages, the last page of column 1 not printed.
    DiagramState& state = w->State();
    // Kind, direction and paper settings come first, since the page areas are built from the paper
    // size they leave behind.
    state.DiagramType = DiagramKind::StatutoryList;
    state.Direction = WritingDirection::Horizontal;
    SetDefaultPaperSetting(DiagramKind::StatutoryList, state.PaperSetting);
    w->DgMakePageArea(WritingDirection::Horizontal, state.PaperSetting.paperWidth, state.PaperSetting.paperHeight, 2,
                      2);
    // Flags run row by row like the page areas, and 1 means not printed. The fourth entry is index
    // 1 * 2 + 1 = 3, the second row's second page.
    state.Pages.PrintFlags = {0, 0, 0, 1};
    state.Pages.TitlePageNo = 1;
    // Page numbers count from 1 row by row, so 3 is the first page of the second row.
    state.Pages.FooterPageNo = 3;
    // Comes after the pages and the footer page are set, because the position is worked out from
    // the page data passed in.
    DgSetCreatorDefaultPos(state.Pages, state.PaperSetting, state.DrawScale);
    // Clears the lasso selection before the baseline picture is taken.
    w->DgClearMode();
    const QImage beforeList = picture();
    w->mnuViewAll_Click();
    EXPECT_EQ(state.Pages.Areas.size(), 4u);
    EXPECT_NE(shoot("paint_statutory_2x2"), beforeList) << "the four pages show";
}

} // namespace
