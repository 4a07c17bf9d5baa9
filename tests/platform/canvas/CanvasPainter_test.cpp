#include "platform/canvas/CanvasPainter.h"

#include "platform/canvas/CanvasPainterIndex.h"
#include "platform/canvas/CanvasPainterText.h"
#include "platform/canvas/CanvasRectSpans.h"
#include "platform/canvas/support/CanvasScene.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>

namespace {

constexpr double Pi = 3.14159265358979;
constexpr double PxPerMm = 10.0; // the scene is rendered at 10 pixels per drawing unit

// Drawing point to pixel of the scene's image (region 0..160 x 0..100).
QPoint px(double x, double y) {
    return QPoint(int(std::floor(x * PxPerMm)), int(std::floor((100 - y) * PxPerMm)));
}

// The device rectangle of a text's box, grown by `grow` pixels.
QRect boxPixels(const CanvasEntity& text, int grow = 0) {
    const CanvasBox b = text.boundingBox();
    const QRectF r(QPointF(b.minX * PxPerMm, (100 - b.maxY) * PxPerMm),
                   QPointF(b.maxX * PxPerMm, (100 - b.minY) * PxPerMm));
    return r.toAlignedRect().adjusted(-grow, -grow, grow, grow);
}

bool dark(QRgb p) {
    return qGray(p) < 128;
}

// Runs of dark pixels met walking from `from` to `to` (one axis).
int darkRuns(const QImage& image, QPoint from, QPoint to) {
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    int runs = 0;
    bool inRun = false;
    for (QPoint p = from;; p += step) {
        const bool d = dark(image.pixel(p));
        if (d && !inRun)
            ++runs;
        inRun = d;
        if (p == to)
            break;
    }
    return runs;
}

// The document painted whole, where the painter writes thin lines, text
// marks and small boxes as spans of pixels, and entity by entity, where it
// draws every one itself; counts the pixels that differ between the two and
// those inked in the second.
struct SpansAgainstPainter {
    int different = 0;
    int inked = 0;
};
SpansAgainstPainter paintWholeAndOneByOne(const CanvasDocument& doc, const CanvasViewTransform& transform) {
    auto paint = [&](bool wholeDocument) {
        QImage picture(transform.deviceRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        CanvasPainter canvas(painter, doc, transform);
        if (wholeDocument)
            canvas.paintDocument();
        else
            for (CanvasEntity* e : doc.entities())
                canvas.paintEntity(*e);
        return picture;
    };
    const QImage spans = paint(true);
    const QImage plain = paint(false);
    SpansAgainstPainter result;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            if (spans.pixel(x, y) != plain.pixel(x, y) && result.different++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y;
            result.inked += plain.pixel(x, y) != qRgb(255, 255, 255);
        }
    return result;
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        setUpProgramDocument(doc);
        // A person of horizontal writing: corner top-left, extending right and down.
        hFrame = addPersonFrame(doc, {10, 95}, 60, -25, 15, 5);
        hName = addText(doc, QStringLiteral("山田　太郎"), {12, 85}, 5, QStringLiteral("MSMincho"));
        hAge = addText(doc, QStringLiteral("年齢 45歳"), {12, 75}, 5, QStringLiteral("MSGothic"));
        // A person of vertical writing: corner top-right, extending left and down.
        vFrame = addPersonFrame(doc, {150, 95}, -30, -60, 53, 1);
        vName = addText(doc, QStringLiteral("相続（長男）ー一"), {140, 92}, 5, QStringLiteral("VMSGothic"), 1.5 * Pi);
        vMixed = addText(doc, QStringLiteral("山田AB12"), {130, 92}, 5, QStringLiteral("VMSMincho_B"), 1.5 * Pi);

        CanvasEntity* single = doc.addPolyline({{10, 55}, {70, 55}});
        single->setLayer(QStringLiteral("RelationLine"));
        single->setLineWeight(20);
        CanvasEntity* back = doc.addPolyline({{10, 45}, {70, 45}});
        back->setLayer(QStringLiteral("RelationLineDblBG"));
        back->setLineWeight(80);
        CanvasEntity* front = doc.addPolyline({{10, 45}, {70, 45}});
        front->setLayer(QStringLiteral("RelationLineDbl"));
        front->setLineWeight(20);
        front->setColorIndex(255);
        CanvasEntity* dashed = doc.addPolyline({{10, 35}, {70, 35}});
        dashed->setLineWeight(20);
        dashed->setLineType(1);
        CanvasEntity* dotted = doc.addPolyline({{10, 25}, {70, 25}});
        dotted->setLineWeight(20);
        dotted->setLineType(2);
        CanvasEntity* hatched = doc.addCircle({40, 12}, 8);
        hatched->setFillMode(3);
        hatched->setFillColor(3);
        hatched->setColorIndex(3);
        CanvasEntity* gone = doc.addRect({80, 20}, 20, 10);
        gone->setFillMode(1);
        gone->setFillColor(1);
        gone->deleteEntity();

        image = renderCanvasImage(doc, {0, 0, 160, 100}, QSize(1600, 1000));
    }

    CanvasDocument doc;
    CanvasEntity* hFrame = nullptr;
    CanvasEntity* hName = nullptr;
    CanvasEntity* hAge = nullptr;
    CanvasEntity* vFrame = nullptr;
    CanvasEntity* vName = nullptr;
    CanvasEntity* vMixed = nullptr;
    QImage image;
};

} // namespace

// Frames show their palette fill inside and their frame colour on the edge;
// a deleted entity leaves no trace.
TEST_F(SceneTest, FramesFillAndOutline) {
    saveArtefact(image, QStringLiteral("CanvasPainter_scene.png"));
    EXPECT_EQ(image.pixel(px(60, 73)), qRgb(255, 207, 207)) << "fill 15 inside the horizontal frame";
    EXPECT_EQ(image.pixel(px(145, 40)), qRgb(255, 255, 167)) << "fill 53 inside the vertical frame";
    const QPoint left = px(10, 80);
    const bool blueEdge = image.pixel(left) == qRgb(0, 0, 255) || image.pixel(left - QPoint(1, 0)) == qRgb(0, 0, 255);
    EXPECT_TRUE(blueEdge) << "frame colour 5 on the left edge";
    EXPECT_EQ(image.pixel(px(90, 25)), qRgb(255, 255, 255)) << "a deleted rectangle is not painted";
}

// Each text's ink lies inside its box and spreads over it; a vertical text
// stands taller than wide, its long-vowel mark turned to a vertical stroke
// and its kanji "一" upright (a horizontal stroke).
TEST_F(SceneTest, TextsFillTheirBoxes) {
    struct Case {
        const char* name;
        CanvasEntity* text;
        QRgb background;
    } cases[] = {
        {"horizontal name", hName, qRgb(255, 207, 207)},
        {"horizontal with half-width", hAge, qRgb(255, 207, 207)},
        {"vertical name", vName, qRgb(255, 255, 167)},
        {"vertical with half-width", vMixed, qRgb(255, 255, 167)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect box = boxPixels(*c.text);
        const QRect ink = inkBounds(image, boxPixels(*c.text, 15), c.background);
        ASSERT_FALSE(ink.isEmpty()) << "no ink at all";
        EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(ink))
            << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " outside box "
            << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
        const bool vertical = c.text->rotation() != 0;
        if (vertical) {
            EXPECT_GT(ink.height(), 0.85 * box.height()) << "characters do not run down the whole box";
            EXPECT_GT(ink.height(), 3 * ink.width());
        } else {
            EXPECT_GT(ink.width(), 0.85 * box.width()) << "characters do not run along the whole box";
        }
    }
    // The vertical name's cells are 5 units each, from the top at y = 92.
    auto cell = [&](int index) {
        const QRect box = boxPixels(*vName);
        return QRect(box.left(), box.top() + index * 50, box.width(), 50);
    };
    const QRect longVowel = inkBounds(image, cell(6), qRgb(255, 255, 167));
    const QRect one = inkBounds(image, cell(7), qRgb(255, 255, 167));
    ASSERT_FALSE(longVowel.isEmpty());
    ASSERT_FALSE(one.isEmpty());
    EXPECT_GT(longVowel.height(), 2 * longVowel.width()) << "ー must be turned to run down the line";
    EXPECT_GT(one.width(), 2 * one.height()) << "一 must stay upright";
}

// A single line is one stroke, a double line two strokes with the paper
// between, a dashed and a dotted line break up along their length.
TEST_F(SceneTest, LineStylesByWeightColourAndType) {
    EXPECT_EQ(darkRuns(image, px(40, 57), px(40, 53)), 1) << "single line";
    EXPECT_EQ(darkRuns(image, px(40, 47), px(40, 43)), 2) << "double line: black background, white front";
    const int dashes = darkRuns(image, px(10.5, 35), px(69.5, 35));
    const int dots = darkRuns(image, px(10.5, 25), px(69.5, 25));
    EXPECT_GE(dashes, 10);
    EXPECT_GT(dots, dashes) << "dots come closer than dashes";
}

// A pattern's phase starts the dashes that far into it: the line looks as
// the same pattern started that much earlier and cut at the line's start.
TEST(CanvasPainter, DevicePenStartsItsDashesAtThePhase) {
    constexpr double PixelsPerMm = 10.0;
    constexpr int Row = 10;
    const auto paint = [&](double startPx, double phaseMm) {
        QImage image(400, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setClipRect(QRect(50, 0, 350, 20));
        const CanvasDashes dashes{{2.0, 1.0}, 2, phaseMm};
        painter.setPen(CanvasPainter::devicePen(Qt::black, 3.0, dashes, PixelsPerMm));
        painter.drawLine(QPointF(startPx, Row + 0.5), QPointF(390, Row + 0.5));
        return image;
    };
    const auto row = [&](const QImage& image) {
        QString pixels;
        for (int x = 50; x < 390; ++x)
            pixels += dark(image.pixel(x, Row)) ? QLatin1Char('#') : QLatin1Char('.');
        return pixels;
    };
    for (double phaseMm : {0.7, 2.4}) {
        SCOPED_TRACE(phaseMm);
        const QString phased = row(paint(50, phaseMm));
        EXPECT_EQ(phased, row(paint(50 - phaseMm * PixelsPerMm, 0)));
        EXPECT_NE(phased, row(paint(50, 0))) << "the phase must move the dashes";
    }
}

// Texts below two pixels are marks along their run, not glyphs; far off
// entities are not painted at all.
TEST(CanvasPainter, SmallTextsBecomeMarks) {
    CanvasDocument doc;
    setUpProgramDocument(doc);
    addText(doc, QStringLiteral("山田太郎"), {10, 10}, 2.5, QStringLiteral("MSGothic"));
    // 2.5 units at 2 units per pixel: 1.25 pixels high, 5 pixels long.
    const QImage image = renderCanvasImage(doc, {0, 0, 40, 40}, QSize(20, 20));
    const QRect ink = inkBounds(image, image.rect(), qRgb(255, 255, 255));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LE(ink.height(), 1) << "a mark is one pixel across";
    EXPECT_GE(ink.width(), 4);
    EXPECT_LE(ink.width(), 6);
}

// A view's index keeps what its small texts, lines and boxes draw from;
// after edits of them (colour, characters, turn, height, place, points,
// weight, line type, fill, deletion) and after an undo, a repaint through
// the kept index must draw them as they now are: the very pixels of painting
// every entity on its own.
TEST(CanvasPainter, KeptIndexDrawsFiguresAsTheyNowAre) {
    CanvasDocument doc;
    setUpProgramDocument(doc);
    std::vector<CanvasEntity*> texts, lines, boxes;
    const QString strings[] = {QStringLiteral("山田太郎"), QStringLiteral("AB12"), QStringLiteral("相続（長男）"),
                               QString()};
    for (int i = 0; i < 48; ++i) {
        const QPointF at(8 + 30.0 * (i % 8), 10 + 28.0 * (i / 8));
        // 1.6 units at one unit a pixel: marks, but for every ninth text,
        // high enough for its glyphs.
        CanvasEntity* text = addText(doc, strings[i % 4], at, i % 9 == 0 ? 6.0 : 1.6, QStringLiteral("MSGothic"),
                                     i % 3 == 1 ? 1.5 * Pi : 0.0);
        text->setColorIndex(int16_t(1 + i % 6));
        texts.push_back(text);
        // Figures among them, so that marks are flushed between runs.
        if (i % 5 == 0) {
            lines.push_back(doc.addPolyline({at + QPointF(-3, -2), at + QPointF(20, -2), at + QPointF(20, 12)}));
            lines.back()->setColorIndex(int16_t(i % 4));
            lines.push_back(doc.addLine(at + QPointF(-4, -4), at + QPointF(-4, 14)));
            boxes.push_back(doc.addRect(at + QPointF(22, 0), 5, 9));
            boxes.back()->setFillMode(int16_t(i % 2));
            boxes.back()->setFillColor(int16_t(2 + i % 5));
        }
    }
    const CanvasViewTransform transform({130, 90}, 1.0, QRectF(0, 0, 260, 180), 1.0);
    CanvasPainterIndex index;
    auto paint = [&](bool throughIndex) {
        QImage picture(260, 180, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        CanvasPainter canvas(painter, doc, transform);
        if (throughIndex)
            canvas.paintDocument(&index);
        else
            for (CanvasEntity* e : doc.entities())
                canvas.paintEntity(*e);
        return picture;
    };
    auto expectPlainPixels = [&](const char* step) {
        SCOPED_TRACE(step);
        const QImage plain = paint(false);
        EXPECT_TRUE(paint(true) == plain);
        int inked = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                inked += plain.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(inked, 400);
    };
    expectPlainPixels("as drawn");
    const QImage before = paint(true);
    doc.undoHistory().beginUndoGroup();
    texts[1]->setColorIndex(5);
    texts[2]->setText(QStringLiteral("相続人の長男"));
    texts[3]->setText(QStringLiteral("二男"));   // was empty
    texts[5]->setText(QString());               // now empty
    texts[6]->setRotation(0.3);
    texts[7]->setHeight(7.0);                   // glyphs now
    texts[9]->setHeight(1.2);                   // a mark now
    texts[10]->setInsertionPoint({200, 150});
    texts[11]->deleteEntity();
    lines[0]->setColorIndex(6);
    lines[1]->setEndPoint({40, 60});
    lines[2]->setVertices({{60, 40}, {90, 40}, {90, 70}, {120, 70}});
    lines[3]->setLineWeight(300);
    lines[4]->setLineType(CanvasLineType::Dashed);
    lines[5]->setLineType(CanvasLineType::None);
    lines[6]->deleteEntity();
    boxes[0]->setFillColor(6);
    boxes[1]->setFillMode(1);
    boxes[2]->setWidth(-12);
    boxes[3]->setLineType(CanvasLineType::None);
    boxes[4]->setColorIndex(3);
    doc.undoHistory().endUndoGroup();
    expectPlainPixels("after the edits");
    EXPECT_FALSE(paint(true) == before);
    ASSERT_TRUE(doc.undoHistory().undoLast());
    expectPlainPixels("after the undo");
    EXPECT_TRUE(paint(true) == before);
}

// Every part of an entity's style shows in its pixels, the same through the
// index's records as from the entity itself (the whole paint, where thin
// figures become spans, and the figure painted on its own): a part the
// records or either path left out would leave the picture as it was, or
// make the two paths differ.
TEST(CanvasPainter, EachStylePartShowsThroughTheIndexAndTheEntity) {
    using Make = std::function<CanvasEntity*(CanvasDocument&)>;
    using Change = std::function<void(CanvasEntity&)>;
    const Make line = [](CanvasDocument& doc) { return doc.addLine({20, 40}, {200, 40}); };
    const Make polyline = [](CanvasDocument& doc) {
        return doc.addPolyline({{20, 20}, {120, 20}, {120, 90}, {200, 90}});
    };
    const Make box = [](CanvasDocument& doc) { return doc.addRect({40, 30}, 60, 40); };
    const Make filledBox = [](CanvasDocument& doc) {
        CanvasEntity* e = doc.addRect({40, 30}, 60, 40);
        e->setFillMode(1);
        e->setFillColor(3);
        return e;
    };
    const Make circle = [](CanvasDocument& doc) { return doc.addCircle({130, 90}, 30); };
    const Make hopped = [](CanvasDocument& doc) {
        CanvasEntity* e = doc.addLine({20, 60}, {200, 60});
        auto hops = std::make_shared<CanvasLineHops>();
        hops->halfWidth = 6;
        hops->rise = 6;
        hops->lineWeight = 20;
        hops->centres = {{70, 60}, {150, 60}};
        e->setHops(hops);
        return e;
    };
    // 1.6 units at one unit a pixel: a mark; 12 units: glyphs.
    const Make mark = [](CanvasDocument& doc) {
        return addText(doc, QStringLiteral("山田太郎"), {30, 50}, 1.6, QStringLiteral("MSGothic"));
    };
    const Make glyphs = [](CanvasDocument& doc) {
        return addText(doc, QStringLiteral("山田太郎"), {30, 50}, 12, QStringLiteral("MSGothic"));
    };
    const Change colour = [](CanvasEntity& e) { e.setColorIndex(1); };
    const Change weight = [](CanvasEntity& e) { e.setLineWeight(400); };
    const Change dashed = [](CanvasEntity& e) { e.setLineType(CanvasLineType::Dashed); };
    const Change noOutline = [](CanvasEntity& e) { e.setLineType(CanvasLineType::None); };
    const Change solidFill = [](CanvasEntity& e) { e.setFillMode(1); };
    const Change hatch = [](CanvasEntity& e) { e.setFillMode(3); };
    const Change fillColour = [](CanvasEntity& e) { e.setFillColor(5); };
    const struct {
        const char* name;
        const Make& make;
        const Change& change;
    } cases[] = {
        {"line colour", line, colour},          {"line weight", line, weight},
        {"line type", line, dashed},            {"polyline colour", polyline, colour},
        {"polyline weight", polyline, weight},  {"polyline type", polyline, noOutline},
        {"box frame colour", box, colour},      {"box frame weight", box, weight},
        {"box frame type", box, dashed},        {"box without frame", box, noOutline},
        {"box fill", box, solidFill},           {"box hatch", box, hatch},
        {"box fill colour", filledBox, fillColour}, {"circle colour", circle, colour},
        {"circle weight", circle, weight},      {"circle fill", circle, solidFill},
        {"hopped line colour", hopped, colour}, {"hopped line weight", hopped, weight},
        {"hopped line type", hopped, dashed},   {"text mark colour", mark, colour},
        {"text colour", glyphs, colour},
    };
    const CanvasViewTransform transform({110, 60}, 1.0, QRectF(0, 0, 220, 120), 1.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasDocument doc;
        setUpProgramDocument(doc);
        CanvasEntity* e = c.make(doc);
        CanvasPainterIndex index;
        enum class Path { Index, Whole, OnItsOwn };
        auto paint = [&](Path path) {
            QImage picture(220, 120, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            CanvasPainter canvas(painter, doc, transform);
            if (path == Path::Index)
                canvas.paintDocument(&index);
            else if (path == Path::Whole)
                canvas.paintDocument();
            else
                canvas.paintEntity(*e);
            return picture;
        };
        const QImage before = paint(Path::Index);
        ASSERT_EQ(before, paint(Path::Whole));
        c.change(*e);
        const QImage after = paint(Path::Index);
        EXPECT_NE(after, before) << "the change does not show through the index";
        EXPECT_EQ(after, paint(Path::Whole));
        EXPECT_EQ(after, paint(Path::OnItsOwn));
    }
}

// The printer path puts the region where the caller asks on the paper, at
// the asked scale: a 10-unit square at half scale is 5 mm on the page.
TEST(CanvasPainter, PrintsRegionAtScaleAndPlace) {
    CanvasDocument doc;
    CanvasEntity* square = doc.addRect({0, 0}, 10, 10);
    square->setFillMode(1);
    square->setFillColor(7);
    square->setLineType(5); // no outline: the fill alone shows the square's extent
    QImage page(QSize(400, 400), QImage::Format_ARGB32_Premultiplied);
    page.setDotsPerMeterX(4000); // 4 pixels per millimetre
    page.setDotsPerMeterY(4000);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        printCanvasRegion(painter, doc, {0, 0, 20, 20}, QPointF(10, 20), 0.5);
    }
    // Region 20 x 20 units at 0.5 mm per unit: 10 mm = 40 px, from (40, 80).
    // The square fills the lower-left quarter: 5 mm = 20 px.
    const QRect ink = inkBounds(page, page.rect(), qRgb(255, 255, 255));
    EXPECT_EQ(ink, QRect(40, 100, 20, 20));

    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("page.pdf")));
    {
        QPainter painter(&pdf);
        printCanvasRegion(painter, doc, {0, 0, 20, 20}, QPointF(10, 20), 0.5);
    }
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("page.pdf"))).size(), 0);
}

namespace {
int darkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += dark(image.pixel(x, y));
    return n;
}
} // namespace

// The "_B" styles draw heavier than their plain twins, in both faces.
TEST(CanvasPainter, BoldStylesDrawHeavier) {
    for (const char* face : {"MSMincho", "MSGothic", "VMSGothic"}) {
        SCOPED_TRACE(face);
        int ink[2] = {0, 0};
        for (int bold = 0; bold < 2; ++bold) {
            CanvasDocument doc;
            setUpProgramDocument(doc);
            addText(doc, QStringLiteral("山田太郎"), {0, 0}, 10, QString::fromUtf8(face) + (bold ? "_B" : ""));
            ink[bold] = darkPixels(renderCanvasImage(doc, {0, -40, 40, 10}, QSize(400, 500)));
        }
        EXPECT_GT(ink[0], 1000);
        EXPECT_GT(ink[1], ink[0] * 5 / 4);
    }
}

// A paint through the spatial index kept between paints shows exactly what a
// walk of the whole document shows, also after the drawing changed in between.
TEST_F(SceneTest, IndexedPaintMatchesWholeWalk) {
    CanvasPainterIndex index;
    auto paint = [&](CanvasPainterIndex* with) {
        QImage picture(400, 300, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        CanvasPainter canvas(painter, doc, CanvasViewTransform({30, 80}, 0.1, QRectF(0, 0, 400, 300)));
        canvas.paintDocument(with);
        return picture;
    };
    const QImage before = paint(&index);
    EXPECT_EQ(before, paint(nullptr));
    EXPECT_EQ(before.pixel(20, 240), qRgb(255, 207, 207)) << "inside the frame at (12, 71)";
    hFrame->move({0, 0}, {5, -3});
    hName->deleteEntity();
    const QImage afterEdit = paint(&index);
    EXPECT_EQ(afterEdit, paint(nullptr)) << "the index must follow the document's changes";
    EXPECT_EQ(afterEdit.pixel(20, 240), qRgb(255, 255, 255)) << "the frame moved away from (12, 71)";
}

// Thin straight lines of horizontal and vertical pieces are filled as spans
// while a document is painted; they must set the very pixels the painter's
// own line drawing sets: ends on and off the pixel grid and on half pixels,
// every direction, pieces and lines of no length, a piece turning back, lines leaving
// the picture, a dashed and a thick line left to the painter; and the marks
// of unreadably small texts.
TEST(CanvasPainter, ThinStraightLinesAsSpansGiveThePaintersPixels) {
    CanvasDocument doc;
    const double ends[] = {3.0, 3.25, 3.5, 3.75, 7.499, 7.5, 7.501, 12.0, 12.5, 18.9};
    int n = 0;
    for (double a : ends)
        for (double b : ends) {
            const double x = 20 + 24 * (n % 12), y = 20 + 24 * (n / 12);
            ++n;
            // an L, a U turning back, a step with a piece of no length, a
            // run with a piece shorter than a pixel
            std::vector<QPointF> shape;
            switch (n % 5) {
            case 0: shape = {{x + a, y + b}, {x + a, y + 2}, {x + 2 + b, y + 2}}; break;
            case 1: shape = {{x + b, y + a}, {x + a, y + a}, {x + a, y + b}, {x + a, y + b}, {x, y + b}}; break;
            case 2: shape = {{x + a, y}, {x + b, y}, {x + 1, y}}; break;
            case 3: shape = {{x + a, y}, {x + a, y + 0.4}, {x + a, y + b}, {x + b, y + b}}; break;
            default: shape = {{x + 2, y + a}, {x + 2, y + b}, {x + 2, y + 2}, {x + b, y + 2}}; break;
            }
            CanvasEntity* line = doc.addPolyline(shape);
            line->setColorIndex(n % 5 + 1);
            line->setLineWeight(n % 3 == 0 ? 0 : 9);
        }
    // Texts too small to read become marks across, down and aslant.
    for (int i = 0; i < 60; ++i) {
        const double rotations[] = {0.0, 4.7123889803846852, 0.3};
        CanvasEntity* text = doc.addText(QStringLiteral("相続"), {20 + 4.3 * i + ends[i % 10] / 7, 300 - ends[i % 7]}, 1.5);
        text->setRotation(rotations[i % 3]);
        text->setColorIndex(i % 4 + 1);
    }
    // Lines of no length, on and off the pixel grid, thin and thick.
    for (int i = 0; i < 10; ++i) {
        const QPointF at(30 + 7.3 * i + ends[i] / 5, 280 + ends[i] / 3);
        doc.addLine(at, at)->setLineWeight(i % 3 == 0 ? 100 : 0);
    }
    doc.addPolyline({{-5, 40}, {30, 40}, {30, -5}}); // leaves the picture
    doc.addPolyline({{10, 250}, {300, 250}})->setLineType(CanvasLineType::Dashed);
    doc.addPolyline({{10, 260}, {300, 260}})->setLineWeight(200);
    const CanvasViewTransform transforms[] = {
        CanvasViewTransform({160, 160}, 1.0, QRectF(0, 0, 320, 320), 1.0), // one unit per pixel
        CanvasViewTransform({157.3, 161.7}, 0.93, QRectF(0, 0, 320, 320), 1.0),
    };
    for (const CanvasViewTransform& transform : transforms) {
        const SpansAgainstPainter result = paintWholeAndOneByOne(doc, transform);
        EXPECT_EQ(result.different, 0) << "pixels per unit " << 1 / transform.pixelSize();
        EXPECT_GT(result.inked, 2000);
    }
}

// A line that carries its hops paints exactly the pixels of its pieces drawn
// as lines and its half ellipses drawn as polylines of their own: thin lines
// filled as spans, thick and broken ones, a line whose pen draws nothing but
// whose hops still show, hops of an adoption line at their own weight,
// pieces and hops lying partly or wholly off the picture, and a line off the
// picture whose hop rises into it.
TEST(CanvasPainter, HoppedLinePaintsItsPiecesAndArcsAsSeparateLines) {
    struct Line {
        QPointF start, end;
        std::vector<QPointF> centres;
        double halfWidth, rise;
        int16_t weight, lineType;
    };
    const Line lines[] = {
        {{5, 20}, {60, 20}, {{15, 20}, {30.3, 20}, {44.7, 20}}, 1.0, 1.0, 20, CanvasLineType::Solid},
        {{60, 30.2}, {5, 30.2}, {{40.1, 30.2}, {20, 30.2}}, 1.0, 0.7, 20, CanvasLineType::Solid},
        {{5, 29.8}, {60, 29.8}, {{20, 29.8}, {40.1, 29.8}}, 0.7, 0.7, 0, CanvasLineType::Solid},
        {{5, 40}, {60, 40}, {{25, 40}, {35, 40}}, 1.0, 1.0, 9, CanvasLineType::AdoptionDash},
        {{5, 50}, {60, 50}, {{25, 50}}, 1.0, 1.0, 60, CanvasLineType::Dashed},
        {{5, 55}, {60, 55}, {{25, 55}}, 1.0, 1.0, 20, CanvasLineType::None},
        {{-30, 5}, {90, 5}, {{-20, 5}, {-1, 5}, {50, 5}, {85, 5}}, 1.0, 1.0, 20, CanvasLineType::Solid},
        // below the first picture's lower edge: only the hop's crown shows
        {{5, -2.9}, {60, -2.9}, {{20, -2.9}}, 1.0, 1.0, 20, CanvasLineType::Solid},
    };
    CanvasDocument hopped, separate;
    for (const Line& l : lines) {
        auto hops = std::make_shared<CanvasLineHops>();
        hops->halfWidth = l.halfWidth;
        hops->rise = l.rise;
        hops->lineWeight = 20;
        hops->centres = l.centres;
        CanvasEntity* e = hopped.addLine(l.start, l.end);
        e->setLineWeight(l.weight);
        e->setLineType(l.lineType);
        e->setHops(hops);

        std::vector<CanvasLinePiece> pieces;
        CanvasHopPieces(l.start, l.end, *hops, pieces);
        for (const CanvasLinePiece& piece : pieces) {
            CanvasEntity* p = separate.addLine(piece.from, piece.to);
            p->setLineWeight(l.weight);
            p->setLineType(l.lineType);
        }
        for (const QPointF& c : l.centres) {
            std::vector<QPointF> arc;
            CanvasHopArc(c, l.halfWidth, l.rise, arc);
            separate.addPolyline(arc)->setLineWeight(20);
        }
    }
    const CanvasViewTransform transforms[] = {
        CanvasViewTransform({30, 30}, 0.1, QRectF(0, 0, 640, 640)),  // 10 pixels per unit
        CanvasViewTransform({33.3, 27.1}, 0.037, QRectF(0, 0, 640, 640)), // hops large, much off the picture
        CanvasViewTransform({30, 30}, 1.3, QRectF(0, 0, 640, 640)),  // hops smaller than a pixel
    };
    for (const CanvasViewTransform& transform : transforms) {
        SCOPED_TRACE(1 / transform.pixelSize());
        auto paint = [&](const CanvasDocument& doc) {
            QImage picture(640, 640, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            CanvasPainter canvas(painter, doc, transform);
            canvas.paintDocument();
            return picture;
        };
        const QImage expected = paint(separate);
        int inked = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                inked += expected.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(inked, 100);
        EXPECT_TRUE(paint(hopped) == expected);
    }
}

namespace {
// A brother's line from (5, 20) to (end, 20), hopping at (30, 20); lines of
// brothers ending apart share that one hop.
CanvasEntity* addHoppingBrother(CanvasDocument& doc, double end) {
    auto hops = std::make_shared<CanvasLineHops>();
    hops->lineWeight = 20;
    hops->centres = {{30, 20}};
    CanvasEntity* line = doc.addLine({5, 20}, {end, 20});
    line->setLineWeight(20);
    line->setHops(hops);
    return line;
}
} // namespace

// Brothers' lines run together and hop over the same lines at the same
// places: the same hop painted again into an image must leave the picture as
// painting it twice leaves it, also when a figure of another colour, a
// filled box or a line of another colour, was painted over the first one in
// between.
TEST(CanvasPainter, RepeatedHopsPaintAsOftenAsTheyAreDrawn) {
    const struct {
        const char* name;
        std::function<void(CanvasDocument&)> between;
    } cases[] = {
        {"nothing", [](CanvasDocument&) {}},
        {"a line of the same colour", [](CanvasDocument& d) { d.addLine({5, 21}, {60, 21})->setLineWeight(20); }},
        {"a white box", [](CanvasDocument& d) {
             CanvasEntity* box = d.addRect({20, 19}, 20, 3);
             box->setFillMode(1);
             box->setFillColor(255);
             box->setColorIndex(255);
         }},
        {"a red line", [](CanvasDocument& d) {
             CanvasEntity* line = d.addLine({25, 21}, {35, 21});
             line->setColorIndex(1);
             line->setLineWeight(80);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasDocument hopped, separate;
        auto addBrother = [&](double end) {
            const CanvasLineHops& hops = *addHoppingBrother(hopped, end)->hops();
            std::vector<CanvasLinePiece> pieces;
            CanvasHopPieces({5, 20}, {end, 20}, hops, pieces);
            for (const CanvasLinePiece& piece : pieces)
                separate.addLine(piece.from, piece.to)->setLineWeight(20);
            std::vector<QPointF> arc;
            CanvasHopArc({30, 20}, 1.0, 1.0, arc);
            separate.addPolyline(arc)->setLineWeight(20);
        };
        addBrother(60);
        c.between(hopped);
        c.between(separate);
        addBrother(50);
        auto paint = [&](const CanvasDocument& doc) {
            QImage picture(640, 400, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            CanvasPainter canvas(painter, doc, CanvasViewTransform({30, 20}, 0.05, QRectF(0, 0, 640, 400)));
            canvas.paintDocument();
            return picture;
        };
        const QImage expected = paint(separate);
        bool crown = false;
        for (int y = 176; y <= 184; ++y)
            crown = crown || dark(expected.pixel(320, y));
        EXPECT_TRUE(crown) << "the second hop's crown shows over what lies between";
        EXPECT_TRUE(paint(hopped) == expected);
    }
}

// A page of a print (PDF, printer) records every stroke it is given: a
// device that counts the polylines of more than two points, the half
// ellipses.
class ArcCountingEngine : public QPaintEngine {
public:
    int arcs = 0;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int count, PolygonDrawMode mode) override {
        arcs += mode == PolylineMode && count > 2 ? 1 : 0;
    }
    void drawPath(const QPainterPath& path) override { arcs += path.elementCount() > 2 ? 1 : 0; }
    Type type() const override { return QPaintEngine::User; }
};

// A page of 640 x 640 points drawn through a recording engine.
template <class Engine>
class RecordingDevice : public QPaintDevice {
public:
    Engine engine;
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine); }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 640;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 1;
        }
    }
};

// On a vector page a hop drawn again over itself only adds the same outline
// (and darkens a viewer's smoothed edges): brothers' repeated hops are drawn
// once unless something that may cover them came between.
TEST(CanvasPainter, RepeatedHopsOnAPageDrawnOnceUnlessCovered) {
    const struct {
        const char* name;
        std::function<void(CanvasDocument&)> between;
        int arcs;
    } cases[] = {
        {"nothing", [](CanvasDocument&) {}, 1},
        {"a line of the same colour", [](CanvasDocument& d) { d.addLine({5, 21}, {60, 21})->setLineWeight(20); }, 1},
        {"a box", [](CanvasDocument& d) { d.addRect({20, 19}, 20, 3)->setFillMode(1); }, 2},
        {"a red line", [](CanvasDocument& d) { d.addLine({25, 21}, {35, 21})->setColorIndex(1); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasDocument doc;
        addHoppingBrother(doc, 60);
        c.between(doc);
        addHoppingBrother(doc, 50);
        RecordingDevice<ArcCountingEngine> page;
        {
            QPainter painter(&page);
            CanvasPainter canvas(painter, doc, CanvasViewTransform({30, 20}, 0.05, QRectF(0, 0, 640, 640)));
            canvas.paintDocument();
        }
        EXPECT_EQ(page.engine.arcs, c.arcs);
    }
}

// A page of a print records the characters it is given and each change of
// the painter's transform, which costs a PDF page a graphics state.
class TextStateEngine : public QPaintEngine {
public:
    TextStateEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    int transforms = 0;
    QString drawn;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        transforms += state.state() & QPaintEngine::DirtyTransform ? 1 : 0;
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { drawn += item.text(); }
    Type type() const override { return QPaintEngine::User; }
};

// A vertical text turns the painter only where its characters change
// between standing upright and lying along the run, never once per
// character (a page of a large family would carry thousands of graphics
// states), and draws every character once.
TEST(CanvasPainter, VerticalTextTurnsThePainterPerRunOfLikeCharacters) {
    const struct {
        const char* text;
        int runs; // runs of upright and of lying characters
    } cases[] = {
        {"相続人山田太郎長男次男", 1},
        {"山田AB12山田", 3},
        {"（長男）ー", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        CanvasDocument doc;
        addText(doc, text, {30, 40}, 5, QStringLiteral("VMSGothic"), 1.5 * Pi);
        RecordingDevice<TextStateEngine> page;
        {
            QPainter painter(&page);
            CanvasPainter canvas(painter, doc, CanvasViewTransform({30, 20}, 0.05, QRectF(0, 0, 640, 640)));
            canvas.paintDocument();
        }
        EXPECT_EQ(page.engine.drawn, text);
        // Besides the runs: the text's own frame set and given back.
        EXPECT_LE(page.engine.transforms, c.runs + 2);
    }
}

// A box that is both filled and framed is drawn in one call with pen and
// brush; it must show the very pixels of its fill with its frame drawn over
// it, in every fill pattern, line type and weight, on and off the pixel grid,
// with either corner first, overlapping the boxes before it, and with framed
// only and filled only boxes between (whose pen or brush must not linger).
TEST(CanvasPainter, FilledFramedBoxGivesFillThenFrame) {
    struct Box {
        QPointF corner;
        double width, height;
        int16_t fillMode, lineType, lineWeight;
    };
    std::vector<Box> boxes;
    const double offsets[] = {0.0, 0.25, 0.5, 0.73};
    const int16_t lineTypes[] = {CanvasLineType::Solid, CanvasLineType::Dashed, CanvasLineType::Dotted,
                                 CanvasLineType::DashDot, CanvasLineType::None};
    const int16_t weights[] = {0, 9, 20, 80};
    int n = 0;
    for (int16_t weight : weights)
        for (int16_t lineType : lineTypes)
            for (int16_t fill = 0; fill <= 7; ++fill) {
                const double d = offsets[n % 4];
                const QPointF corner(4 + 13.0 * (n % 24) + d, 4 + 19.0 * (n / 24) + offsets[(n / 4) % 4]);
                // Every third box reaches back into the one before it.
                const double width = n % 3 == 0 ? -15.5 : 9.5 + d;
                const double height = n % 2 ? 14.25 : -3.5 - d;
                boxes.push_back({corner + QPointF(n % 3 == 0 ? 9 : 0, n % 2 ? 0 : 9), width, height, fill, lineType,
                                 weight});
                ++n;
            }
    CanvasDocument combined, split;
    for (const Box& b : boxes) {
        auto add = [&](CanvasDocument& doc, int16_t fill, int16_t lineType) {
            CanvasEntity* rect = doc.addRect(b.corner, b.width, b.height);
            rect->setFillMode(fill);
            rect->setFillColor(int16_t(1 + (&b - boxes.data()) % 6));
            rect->setColorIndex(int16_t(2 + (&b - boxes.data()) % 5));
            rect->setLineType(lineType);
            rect->setLineWeight(b.lineWeight);
        };
        add(combined, b.fillMode, b.lineType);
        if (b.fillMode != 0)
            add(split, b.fillMode, CanvasLineType::None);
        add(split, 0, b.lineType);
    }
    const CanvasViewTransform transforms[] = {
        CanvasViewTransform({160, 100}, 1.0, QRectF(0, 0, 320, 200), 1.0),
        CanvasViewTransform({158.3, 101.7}, 0.37, QRectF(0, 0, 900, 560)), // finer, lines of several pixels
    };
    for (const CanvasViewTransform& transform : transforms) {
        auto paint = [&](const CanvasDocument& doc, bool entityByEntity) {
            QImage picture(transform.deviceRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            if (!entityByEntity) {
                CanvasPainter canvas(painter, doc, transform);
                canvas.paintDocument();
                return picture;
            }
            // Each piece on a painter of its own: nothing carries over.
            for (CanvasEntity* e : doc.entities()) {
                painter.save();
                CanvasPainter canvas(painter, doc, transform);
                canvas.paintEntity(*e);
                painter.restore();
            }
            return picture;
        };
        const QImage once = paint(combined, false);
        const QImage twice = paint(split, true);
        int different = 0, inked = 0;
        for (int y = 0; y < twice.height(); ++y)
            for (int x = 0; x < twice.width(); ++x) {
                different += once.pixel(x, y) != twice.pixel(x, y);
                inked += twice.pixel(x, y) != qRgb(255, 255, 255);
            }
        EXPECT_EQ(different, 0) << "pixels per unit " << 1 / transform.pixelSize();
        EXPECT_GT(inked, 5000);
    }
}

// Small boxes with a solid fill and a thin solid frame are written as spans
// of pixels while a document is painted; they must set the very pixels of the
// painter's own fill and frame: corners on and off the pixel grid, on and
// near half pixels, boxes thinner than a pixel or of no size, either corner
// first, filled and framed, framed only and filled only, and boxes reaching
// the picture's edge, which the painter keeps drawing itself.
TEST(CanvasPainter, SmallBoxesAsSpansGiveThePaintersPixels) {
    const double offsets[] = {0.0, 1.0 / 64, 0.25, 0.49, 0.5, 0.51, 0.75, 63.0 / 64};
    const double sizes[] = {0.0, 0.01, 0.3, 0.5, 0.98, 1.0, 1.5, 2.25, 3.5, 7.49};
    CanvasDocument doc;
    int n = 0;
    auto add = [&](double offsetX, double offsetY, double w, double h) {
        const double x = 2 + 11.0 * (n % 40) + offsetX;
        const double y = 2 + 11.0 * (n / 40) + offsetY;
        // Every other box is given from its opposite corner.
        CanvasEntity* box = n % 2 ? doc.addRect({x + w, y + h}, -w, -h) : doc.addRect({x, y}, w, h);
        box->setColorIndex(int16_t(1 + n % 5));
        box->setFillColor(int16_t(2 + n % 7));
        box->setFillMode(n % 3 == 2 ? 0 : 1);
        box->setLineType(n % 3 == 1 ? CanvasLineType::None : CanvasLineType::Solid);
        box->setLineWeight(n % 4 == 0 ? 0 : 50);
        ++n;
    };
    for (double offset : offsets)
        for (double w : sizes)
            for (double h : sizes)
                add(offset, offsets[(n / 3) % 8], w, h);
    // And boxes placed and sized at random (always the same ones).
    std::mt19937 random(60);
    std::uniform_real_distribution<double> offset(0, 1), length(0, 8);
    for (int i = 0; i < 1600; ++i) {
        const double x = offset(random), y = offset(random), w = length(random);
        add(x, y, w, length(random));
    }
    // Across the picture's edges.
    for (const QPointF& corner : {QPointF(-3.5, 50), QPointF(438.5, 70), QPointF(60, -2.25), QPointF(80, 668.5)}) {
        CanvasEntity* box = doc.addRect(corner, 6, 5);
        box->setFillMode(1);
        box->setFillColor(3);
    }
    const QSize size(442, 670);
    // One drawing unit per pixel.
    const CanvasViewTransform transform({size.width() / 2.0, size.height() / 2.0}, 1.0, QRectF(QPointF(0, 0), size),
                                        1.0);
    const SpansAgainstPainter result = paintWholeAndOneByOne(doc, transform);
    EXPECT_EQ(result.different, 0);
    EXPECT_GT(result.inked, 15000);
}

// At "view all" a large family's boxes are smaller than a pixel, and the
// painter draws the bottom of such a frame aslant from its top right corner.
// Boxes of every size around a pixel, at sub-pixel places and at several
// view scales, painted through the document must set the very pixels that
// QPainter::drawRect sets for the same device rectangle with the painter's
// pen and brush; only a box of no height is left to the painter itself.
TEST(CanvasPainter, TinyBoxesGiveThePixelsOfDrawRect) {
    const QSize size(480, 480);
    constexpr int Cell = 6;
    const double sizes[] = {0.0, 0.01, 0.2, 1.0 / 3, 0.5, 0.66, 0.83, 63.0 / 64, 1.0, 1.01, 1.5, 2.3};
    const double places[] = {0.0, 1.0 / 64, 0.25, 0.49, 0.5, 0.51, 0.75, 63.0 / 64};
    // Drawing units per pixel, and a view centre off the pixel grid.
    const double scales[] = {1.0, 0.93, 7.3, 62.4964};
    std::mt19937 random(60);
    std::uniform_real_distribution<double> unit(0, 1), small(0, 2.5);
    for (double scale : scales) {
        const CanvasViewTransform transform({1000.37, 2000.71}, scale, QRectF(QPointF(0, 0), size), 1.0);
        CanvasDocument doc;
        QImage expected(size, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        int cell = 0, framedAsSpans = 0, framedWithHeight = 0;
        auto add = [&](double x, double y, double w, double h) {
            const QPointF place(1 + Cell * (cell % (size.width() / Cell)) + x, 1 + Cell * (cell / (size.width() / Cell)) + y);
            const QPointF corner = transform.toDrawing(place), far = transform.toDrawing(place + QPointF(w, h));
            // Every other box is given from its opposite corner.
            CanvasEntity* box = cell % 2 ? doc.addRect(far, corner.x() - far.x(), corner.y() - far.y())
                                         : doc.addRect(corner, far.x() - corner.x(), far.y() - corner.y());
            const bool filled = cell % 3 != 1, framed = cell % 3 != 2;
            box->setColorIndex(int16_t(1 + cell % 5));
            box->setFillColor(int16_t(2 + cell % 6));
            box->setFillMode(filled ? 1 : 0);
            box->setLineType(framed ? CanvasLineType::Solid : CanvasLineType::None);
            box->setLineWeight(cell % 4 == 0 ? 0 : 90);
            // The same rectangle as the painter maps it, drawn by Qt.
            const QPointF at = box->insertionPoint();
            const QRectF rect = QRectF(transform.toDevice(at), transform.toDevice(at + QPointF(box->width(), box->height())))
                                    .normalized();
            QPen pen(doc.palette().color(box->colorIndex()), 1.0);
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(framed ? pen : QPen(Qt::NoPen));
            painter.setBrush(filled ? QBrush(doc.palette().color(box->fillColor())) : QBrush(Qt::NoBrush));
            painter.drawRect(rect);
            if (framed && toFixed26Dot6(rect.top()) != toFixed26Dot6(rect.bottom())) {
                CanvasRectSpans::Spans spans;
                ++framedWithHeight;
                framedAsSpans += CanvasRectSpans::frame(rect, spans);
            }
            ++cell;
        };
        for (double w : sizes)
            for (double h : sizes)
                for (int k = 0; k < 4; ++k)
                    add(places[(cell + k) % 8], places[(cell / 8 + 3 * k) % 8], w, h);
        while (cell < (size.width() / Cell) * (size.height() / Cell) - 1)
            add(unit(random), unit(random), small(random), small(random));
        painter.end();

        QImage picture(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        {
            QPainter onPicture(&picture);
            CanvasPainter canvas(onPicture, doc, transform);
            CanvasPainterIndex index;
            canvas.paintDocument(&index);
        }
        int different = 0, inked = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                if (picture.pixel(x, y) != expected.pixel(x, y) && different++ < 5)
                    ADD_FAILURE() << "scale " << scale << ": pixel " << x << "," << y << " of the box at "
                                  << x / Cell << "," << y / Cell;
                inked += expected.pixel(x, y) != qRgb(255, 255, 255);
            }
        EXPECT_EQ(different, 0) << "scale " << scale;
        EXPECT_GT(inked, 15000) << "scale " << scale;
        EXPECT_EQ(framedAsSpans, framedWithHeight) << "scale " << scale;
        EXPECT_GT(framedWithHeight, 3500) << "scale " << scale;
    }
}

// On an image the characters are drawn from glyphs kept per face; they must
// give the very pixels of the same characters laid out one by one (as a
// printer is given them): horizontal and vertical runs, turned characters,
// small kana and marks moved in their cells, bold, letters, a character of
// the fallback face, at several sizes and turns; and a character no face
// has, or one that is not one glyph alone, leaves its text to the layout.
TEST(CanvasPainter, KeptGlyphsGiveThePixelsOfCharactersLaidOutOneByOne) {
    const struct {
        const char* text;
        const char* style;
        double height;
        double rotation;
    } cases[] = {
        {"山田　太郎 Taro 1/4", "MSMincho", 6, 0},
        {"相続人（長男）ー、ょ", "VMSGothic", 5, 1.5 * Pi},
        {"𠮷田髙子", "VMSMincho", 7, 1.5 * Pi},
        {"昭和３５年４月１日生", "MSGothic_B", 4, 0.3},
        {"被相続人", "VMSGothic_B", 0.5, 1.5 * Pi},
        {"\u0915\u094d\u0937 e\u0301", "MSGothic", 6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CanvasDocument doc;
        setUpProgramDocument(doc);
        const CanvasTextFace face = CanvasPainterText::faceOf(QString::fromUtf8(c.style),
                                                              doc.findTextStyle(QString::fromUtf8(c.style)));
        const CanvasViewTransform view({40, 40}, 0.1, QRectF(0, 0, 800, 800));
        QImage pictures[2];
        for (bool keptGlyphs : {true, false}) {
            QImage& image = pictures[keptGlyphs ? 0 : 1];
            image = QImage(800, 800, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            CanvasPainterText(keptGlyphs).paint(painter, view, QString::fromUtf8(c.text), {5, 60}, c.height, c.rotation,
                                                face, Qt::black);
        }
        EXPECT_GT(darkPixels(pictures[0]), 20);
        EXPECT_TRUE(pictures[0] == pictures[1]);
    }
}
