// The print legend on a preview state, without a window: its place per
// writing direction and corner, kept clear of the recorded title and footer
// blocks, and its look.
#include "output/PrintLegend.h"

#include "output/PrintComposition.h"

#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasEntity.h"

#include "output/support/PreviewFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

struct Legend {
    std::vector<CanvasBox> boxes; // rows 0 to 3
    std::vector<const CanvasEntity*> labels;
    CanvasBox all() const {
        CanvasBox b = boxes[0];
        for (const CanvasBox& x : boxes)
            b = b.united(x);
        return b;
    }
};

CanvasBox BoxOf(const CanvasEntity& rect) {
    const QPointF c = rect.insertionPoint();
    const double x2 = c.x() + rect.width(), y2 = c.y() + rect.height();
    return {std::min(c.x(), x2), std::min(c.y(), y2), std::max(c.x(), x2), std::max(c.y(), y2)};
}

// The legends drawn, one per page that got one, in drawing order.
std::vector<Legend> Legends(const PrintPreviewState& s) {
    std::vector<Legend> out;
    for (const CanvasEntity* e : s.document.entities()) {
        if (e->typeName() == QStringLiteral("VDRECT")) {
            if (out.empty() || out.back().boxes.size() == 4)
                out.emplace_back();
            out.back().boxes.push_back(BoxOf(*e));
        } else {
            out.back().labels.push_back(e);
        }
    }
    return out;
}

} // namespace

// The worked corners: each case one page, its legend's outer box.
TEST(PrintLegend, CornersByDirectionAndPosition) {
    struct Case {
        const char* name;
        int16_t direction;
        uint8_t position;
        double scale;
        bool titleHere, footerHere;
        CanvasBox expected;
    } cases[] = {
        // Vertical writing: four columns, X the right edge, Y the boxes' top,
        // 28 (swatch, gap and the longest label) above the bottom border.
        {"vertical 1", 0, 1, 1.0, false, false, {11, 42, 26, 48}},
        // Beside a title or footer block the legend keeps 2 clear of it.
        {"vertical 1, footer page", 0, 1, 1.0, false, true, {0 + 15 + 20 + 2, 42, 15 + 20 + 2 + 15, 48}},
        {"vertical 2", 0, 2, 1.0, false, false, {210 - 10 - 2 - 15, 42, 198, 48}},
        {"vertical 2, title page", 0, 2, 1.0, true, false, {210 - 15 - 12 - 4 - 15, 42, 210 - 15 - 12 - 4, 48}},
        {"vertical 3", 0, 3, 1.0, false, false, {11, 297 - 20 - 6, 26, 277}},
        {"vertical 1, scale 0.5", 0, 1, 0.5, false, false, {20 + 16 - 15, 40 + 28 - 6, 36, 68}},
        // Horizontal writing: four rows, X the boxes' left edge, Y the top;
        // X 28 left of the right border.
        {"horizontal 1", 1, 1, 1.0, false, false, {210 - 20 - 28, 10 + 16 - 15, 210 - 20 - 28 + 6, 26}},
        {"horizontal 1, footer page", 1, 1, 1.0, false, true, {162, 15 + 20 + 2, 168, 15 + 20 + 2 + 15}},
        {"horizontal 2", 1, 2, 1.0, false, false, {162, 297 - 10 - 2 - 15, 168, 285}},
        {"horizontal 2, title page", 1, 2, 1.0, true, false, {162, 297 - 15 - 12 - 4 - 15, 168, 297 - 15 - 12 - 4}},
        {"horizontal 3", 1, 3, 1.0, false, false, {20, 11, 26, 26}},
        {"horizontal 3, scale 0.5", 1, 3, 0.5, false, false, {40, 20 + 16 - 15, 46, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintPreviewState s;
        SideBySidePages(s, 1, c.scale);
        s.margins.left = 10;
        s.margins.bottom = 10;
        // The left margin does not move a horizontal position 3.
        if (c.direction == 1 && c.position == 3)
            s.margins.left = 33;
        s.titlePage = c.titleHere ? 0 : 5;
        s.margins.titlePosition = 15;
        s.margins.titleLines = 2;
        s.footerPage = c.footerHere ? 0 : -1;
        s.footerPosition = 15;
        s.footerLines = 3;
        DgAddLegend(s, c.direction, c.position, 0);
        const auto legends = Legends(s);
        ASSERT_EQ(legends.size(), 1u);
        const CanvasBox b = legends[0].all();
        EXPECT_DOUBLE_EQ(b.minX, c.expected.minX);
        EXPECT_DOUBLE_EQ(b.minY, c.expected.minY);
        EXPECT_DOUBLE_EQ(b.maxX, c.expected.maxX);
        EXPECT_DOUBLE_EQ(b.maxY, c.expected.maxY);
    }
}

// The rows' order, colours, sizes and labels in both directions: "被相続人"
// rightmost (vertical) or topmost (horizontal), boxes 3 x 6 or 6 x 3 at a
// pitch of 4 whatever the scale, labels 3.0 high beside them.
TEST(PrintLegend, RowsAndLook) {
    const QString labels[] = {QStringLiteral("被相続人"), QStringLiteral("相続人"), QStringLiteral("死亡"),
                              QStringLiteral("相続人（死亡）")};
    const int16_t fills[] = {15, 53, 254, 52};
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(direction);
        PrintPreviewState s;
        SideBySidePages(s, 1, 0.5);
        DgAddLegend(s, direction, 1, 0);
        std::vector<const CanvasEntity*> rects, texts;
        for (const CanvasEntity* e : s.document.entities()) {
            EXPECT_EQ(e->layer(), PrintLayer::Decoration);
            (e->typeName() == QStringLiteral("VDRECT") ? rects : texts).push_back(e);
        }
        ASSERT_EQ(rects.size(), 4u);
        ASSERT_EQ(texts.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const CanvasEntity& r = *rects[k];
            EXPECT_EQ(r.colorIndex(), 7);
            EXPECT_EQ(r.lineType(), CanvasLineType::Solid);
            EXPECT_EQ(r.lineWeight(), 15);
            EXPECT_EQ(r.fillColor(), fills[k]);
            EXPECT_EQ(r.fillMode(), 1);
            const CanvasBox b = BoxOf(r);
            const CanvasBox first = BoxOf(*rects[0]);
            const CanvasEntity& t = *texts[k];
            EXPECT_EQ(t.text(), labels[k]);
            EXPECT_EQ(t.height(), 3.0);
            if (direction == 0) {
                EXPECT_DOUBLE_EQ(b.maxX - b.minX, 3);
                EXPECT_DOUBLE_EQ(b.maxY - b.minY, 6);
                EXPECT_DOUBLE_EQ(first.minX - b.minX, 4.0 * k); // leftwards
                EXPECT_EQ(t.styleName(), DgTextStyle::VMSMincho);
                EXPECT_DOUBLE_EQ(t.rotation(), DgVerticalTextRotation);
                EXPECT_EQ(t.insertionPoint(), QPointF(b.minX, b.minY - 1)); // 1 under the box
            } else {
                EXPECT_DOUBLE_EQ(b.maxX - b.minX, 6);
                EXPECT_DOUBLE_EQ(b.maxY - b.minY, 3);
                EXPECT_DOUBLE_EQ(first.minY - b.minY, 4.0 * k); // downwards
                EXPECT_EQ(t.styleName(), DgTextStyle::MSMincho);
                EXPECT_EQ(t.rotation(), 0.0);
                EXPECT_EQ(t.insertionPoint(), QPointF(b.maxX + 1, b.minY)); // 1 right of the box
            }
        }
    }
}

// The legend goes on the one page it is given, and only when that page
// prints: neither a non-printing page of the diagram (1) nor one left out in
// the preview (2), nor an index that names no page. Beside the footer it
// measures from the footer block, elsewhere from the margins.
TEST(PrintLegend, OnThePageGivenWhenItPrints) {
    struct Case {
        const char* name;
        int16_t page;
        size_t legends;
        double maxX;
    } cases[] = {
        {"a page without the footer", 0, 1, 0 + 10 + 16},
        {"a non-printing page", 1, 0, 0},
        {"a page left out", 2, 0, 0},
        {"the footer page", 3, 1, 630 + 15 + 8 + 2 + 15},
        {"no such page", 4, 0, 0},
        {"no page", -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintPreviewState s;
        SideBySidePages(s, 4);
        s.flags = {0, 1, 2, 0};
        s.footerPage = 3;
        s.footerPosition = 15;
        s.footerLines = 1;
        DgAddLegend(s, 0, 1, c.page);
        const auto legends = Legends(s);
        ASSERT_EQ(legends.size(), c.legends);
        if (c.legends == 1) {
            EXPECT_DOUBLE_EQ(legends[0].all().maxX, c.maxX);
        }
    }
}

// The page the paper settings give the legend: beside the title for the
// corner by the title, beside the footer for the others.
TEST(PrintLegend, PageFromThePaperSettings) {
    struct Case {
        uint8_t position;
        int16_t titlePage, footerPage, expected;
    } cases[] = {
        {1, 0, 8, 8},   {3, 0, 8, 8}, {2, 2, 8, 2}, {1, 2, -1, 2}, // no footer page: the title page
        {2, -1, 5, 5},                                             // no title page: the footer page
        {1, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.position) << " " << c.titlePage << " " << c.footerPage);
        EXPECT_EQ(LegendPageIndex(c.position, c.titlePage, c.footerPage), c.expected);
    }
}

// Composed with the real decorations, the legend stands inside the band the
// footer frame beside it spans (its longest label included), on the footer
// page alone of a print of 3 x 3 sheets.
TEST(PrintLegend, InsideTheFooterBandOnceOnNinePages) {
    struct Case {
        const char* name;
        int16_t direction;
        uint8_t position;
        double scale;
    } cases[] = {
        {"vertical, lower left", 0, 1, 1.0},   {"vertical, upper left", 0, 3, 1.0},
        {"vertical, scale 0.8", 0, 1, 0.8},    {"horizontal, lower right", 1, 1, 1.0},
        {"horizontal, lower left", 1, 3, 1.0}, {"horizontal, scale 0.8", 1, 1, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintPreviewState s;
        ASSERT_TRUE(DgLoadSetting(s));
        SideBySidePages(s, 9, c.scale);
        PrintComposition composition;
        composition.direction = c.direction;
        composition.titlePage = 0;
        composition.footerPage = 7;
        composition.titlePosition = 15;
        composition.footerPosition = 15;
        composition.title = QStringLiteral("山田太郎相続");
        composition.footer = QStringLiteral("相続および住所を証する書面は還付した。");
        composition.paintFlag = 1;
        composition.legendPos = c.position;
        PrintBuilders builders;
        const CanvasDocument source;
        ComposePrintDrawing(builders, s, composition, source);

        const QStringList Labels{"被相続人", "相続人", "死亡", "相続人（死亡）"};
        const auto textOf = [](const CanvasEntity& e) {
            return e.typeName() == QStringLiteral("VDTEXT") ? e.text() : QString();
        };
        const PageArea& footerPage = s.pages[7];
        std::optional<CanvasBox> frame, legend;
        int keys = 0;
        for (const CanvasEntity* e : s.document.entities()) {
            const CanvasBox box = e->boundingBox();
            const bool onFooterPage = box.minX >= footerPage.x1 && box.maxX <= footerPage.x2;
            if (e->typeName() == QStringLiteral("VDRECT") && e->fillMode() == 0) {
                if (onFooterPage)
                    frame = box;
            } else if (e->typeName() == QStringLiteral("VDRECT") || Labels.contains(textOf(*e))) {
                EXPECT_TRUE(onFooterPage) << e->text().toStdString();
                legend = legend ? legend->united(box) : box;
                keys += textOf(*e) == QStringLiteral("被相続人");
            }
        }
        EXPECT_EQ(keys, 1) << "one legend in the print";
        ASSERT_TRUE(frame && legend);
        if (c.direction == 0) {
            EXPECT_GE(legend->minY, frame->minY - 1e-9);
            EXPECT_LE(legend->maxY, frame->maxY + 1e-9);
            EXPECT_GT(legend->minX, frame->maxX) << "beside the frame, not on it";
        } else {
            EXPECT_GE(legend->minX, frame->minX - 1e-9);
            EXPECT_LE(legend->maxX, frame->maxX + 1e-9);
            EXPECT_GT(legend->minY, frame->maxY) << "above the frame, not on it";
        }
    }
}
