// Free figures as a person sees them: every kind made through the tools in
// several styles (heavy dashed and dotted lines, arrows thin and thick,
// marks, solid and hatched fills, an outline of なし, horizontal and vertical
// texts, the closing note) rendered, and checked where the eye would look.
// Set QUORVANE_RENDER_DIR to keep the image.
#include "editing/support/FreeFigureFixture.h"

#include "drawing/support/CanvasRender.h"

#include <QtMath>

namespace {

class FreeFigureRenderTest : public FreeFigureTest {
public:
    void line(int16_t panelType, int16_t weight, int16_t colour, std::initializer_list<QPointF> points,
              bool arrow = false) {
        if (arrow)
            free.mnuMapFreeAddArrow_Click();
        else
            free.mnuMapFreeAddLine_Click();
        panel.line = {panelType, weight, colour};
        for (const QPointF& p : points)
            click(p.x(), p.y());
        doubleClick(points.end()[-1].x(), points.end()[-1].y());
    }
    void rect(const PaintStyle& style, QPointF a, QPointF b) {
        free.mnuMapFreeAddRect_Click();
        panel.paint = style;
        click(a.x(), a.y());
        click(b.x(), b.y());
    }
    // The pixels the box covers, as device rows and columns.
    static QRect pixels(const Rendered& r, const CanvasBox& box) {
        const QPointF a = r.transform.toDevice({box.minX, box.maxY});
        const QPointF b = r.transform.toDevice({box.maxX, box.minY});
        return QRect(QPoint(qFloor(a.x() + 1e-6), qFloor(a.y() + 1e-6)),
                     QPoint(qCeil(b.x() - 1e-6) - 1, qCeil(b.y() - 1e-6) - 1));
    }
    // Pixels in the box that are not white.
    static int inked(const Rendered& r, const CanvasBox& box) {
        const QRect p = pixels(r, box);
        int n = 0;
        for (int y = p.top(); y <= p.bottom(); ++y)
            for (int x = p.left(); x <= p.right(); ++x)
                if (r.image.pixel(x, y) != qRgb(255, 255, 255))
                    ++n;
        return n;
    }
    static int area(const Rendered& r, const CanvasBox& box) {
        const QRect p = pixels(r, box);
        return p.width() * p.height();
    }
};

TEST_F(FreeFigureRenderTest, EveryKindAsSeen) {
    // Lines: heavy dashed, heavy dotted, heavy dash-dot, thin dotted.
    line(PanelLineType::Dashed, 50, 7, {{10, 110}, {90, 110}});
    line(PanelLineType::Dotted, 30, 5, {{10, 104}, {90, 104}});
    line(PanelLineType::DashDot, 100, 1, {{10, 97}, {90, 97}});
    line(PanelLineType::Dotted, 9, 7, {{10, 91}, {90, 91}});
    // Arrows: thin solid, thick dashed with a bend.
    line(PanelLineType::Solid, 9, 7, {{110, 110}, {190, 110}}, true);
    line(PanelLineType::Dashed, 100, 1, {{110, 88}, {150, 98}, {190, 92}}, true);
    // Marks, the second asked dashed and drawn solid.
    free.mnuMapFreeAddMark_Click();
    panel.line = {PanelLineType::Solid, 50, 7};
    click(20, 75);
    panel.line = {PanelLineType::Dashed, 140, 5};
    click(40, 75);
    // Rectangles: solid fill, the six hatches, and a fill without outline.
    const int16_t fills[] = {1, 6, 7, 2, 5, 3, 4};
    for (int i = 0; i < 7; ++i)
        rect({PanelLineType::Solid, 20, 7, fills[i], 3}, {10.0 + i * 25, 45}, {30.0 + i * 25, 60});
    rect({PanelLineType::None, 50, 7, 1, 4}, {10, 20}, {30, 35});
    // Circles: cross-hatched, and a heavy dashed outline without fill.
    free.mnuMapFreeAddCircle_Click();
    panel.paint = {PanelLineType::Solid, 30, 1, 3, 1};
    click(150, 75);
    click(158, 75);
    panel.paint = {PanelLineType::Dashed, 50, 5, 0, 255};
    click(175, 75);
    click(183, 75);
    // Texts: Gothic and Mincho across, Mincho down.
    free.mnuMapFreeAddText_Click();
    panel.text = {QStringLiteral("自由図形の文字"), QStringLiteral("MSGothic"), 5, 7, 0};
    click(60, 80);
    panel.text = {QStringLiteral("明朝の文字"), QStringLiteral("MSMincho"), 5, 1, 0};
    click(60, 70);
    panel.text = {QStringLiteral("縦書き"), QStringLiteral("VMSMincho"), 5, 5, 1};
    click(125, 40);
    // The closing note of a one-page diagram.
    state.Pages.SheetsDown = state.Pages.SheetsAcross = 1;
    state.Pages.Areas = {{0, 0, 200, 120}};
    state.PaperSetting.leftMargin = 40;
    state.PaperSetting.bottomMargin = 5;
    free.mnuMapFreeAddMarginInfo_Click();
    ASSERT_TRUE(ui.boxes().empty());

    const Rendered r = Render(doc, {0, 0, 200, 120});
    SaveForLook(r, QStringLiteral("free_figures.png"));

    // A heavy dashed line shows ink and gaps along its length.
    const CanvasBox dashed{10, 109.8, 90, 110.2};
    EXPECT_GT(inked(r, dashed), area(r, dashed) / 4);
    EXPECT_LT(inked(r, dashed), area(r, dashed) * 9 / 10) << "gaps between the dashes";
    // The thin dotted line is mostly gaps.
    const CanvasBox dotted{10, 90.8, 90, 91.2};
    EXPECT_GT(inked(r, dotted), 0);
    EXPECT_LT(inked(r, dotted), area(r, dotted) * 3 / 4);
    // The arrow head's wings stand out beside the tip.
    EXPECT_GT(inked(r, {188.5, 110.3, 189.8, 110.7}), 0);
    // A mark's strokes cross at the click, solid through the centre.
    EXPECT_NE(PixelAt(r, {20, 75}), qRgb(255, 255, 255));
    EXPECT_EQ(PixelAt(r, {40, 75}), doc.palette().color(5).rgb());
    // Solid fill in the fill colour; hatches are ink and paper; the
    // outline-less rectangle shows its fill to the edge and no black frame.
    EXPECT_EQ(PixelAt(r, {20, 52}), doc.palette().color(3).rgb());
    for (int i = 1; i < 7; ++i) {
        SCOPED_TRACE(fills[i]);
        const CanvasBox inside{12.0 + i * 25, 47, 28.0 + i * 25, 58};
        EXPECT_GT(inked(r, inside), area(r, inside) / 20);
        EXPECT_LT(inked(r, inside), area(r, inside) * 3 / 4);
    }
    EXPECT_EQ(PixelAt(r, {10.15, 27}), doc.palette().color(4).rgb());
    // The cross-hatched circle inside, the unfilled one empty inside.
    const CanvasBox hatched{146, 71, 154, 79};
    EXPECT_GT(inked(r, hatched), area(r, hatched) / 20);
    EXPECT_EQ(inked(r, {172, 72, 178, 78}), 0);
    // The texts leave ink in their boxes: the vertical one left of its click.
    EXPECT_GT(inked(r, {60, 80, 95, 85}), 0);
    EXPECT_GT(inked(r, {120, 25, 125, 40}), 0);
    EXPECT_EQ(inked(r, {125.5, 25, 135, 40}), 0) << "nothing right of the vertical text's click";
    // The closing note above the bottom margin.
    EXPECT_GT(inked(r, {60, 10, 76, 14}), 0);
}

} // namespace
