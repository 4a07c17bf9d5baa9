// A drawn family repainted through the view's fast path (spatial index,
// pens and brushes set only on change, small texts gathered into marks) must
// give the very pixels of the plain path that paints every entity on its own
// with all painter state set afresh. The family's child lines run from row to
// row across the drawing, as in a large diagram; free figures add fills,
// hatches, dashes, circles and lines that overlap the boxes.
#include "drawing/support/FamilyCanvas.h"
#include "platform/canvas/CanvasPainter.h"
#include "platform/canvas/CanvasPainterIndex.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Couples side by side in rows, three sons per couple in later rows, each
// with its wife; every box with its couple line and its child line.
void DrawFamily(FamilyCanvas& f, int couples) {
    struct Couple {
        int32_t husband, wife;
    };
    std::vector<Couple> drawn;
    int placed = 0;
    auto place = [&](const char* name, uint8_t sex) {
        const double x = -24.0 * (placed % 24), y = -70.0 * (placed / 24);
        ++placed;
        return f.Draw(QString::fromUtf8(name), sex, x, y, placed % 3 == 0).id;
    };
    auto marry = [&](int32_t husband) {
        const int32_t wife = place("花子", Sex::Female);
        f.CoupleLine(f.Couple(husband, wife));
        drawn.push_back({husband, wife});
    };
    marry(place("太郎", Sex::Male));
    for (size_t next = 0; static_cast<int>(drawn.size()) < couples; ++next) {
        for (int k = 0; k < 3 && static_cast<int>(drawn.size()) < couples; ++k) {
            const int32_t son = place("一郎", Sex::Male);
            f.ChildLine(f.Child(son, drawn[next].husband, drawn[next].wife));
            marry(son);
        }
    }
}

// Free figures of every fill mode, line type and a spread of weights and
// colours, laid over the family so that they cross boxes and lines.
void DrawFigures(CanvasDocument& doc) {
    for (int i = 0; i < 48; ++i) {
        const double x = -12.0 * i, y = -30.0 - 9.0 * (i % 11);
        CanvasEntity* circle = doc.addCircle({x, y}, 3 + i % 5);
        circle->setFillMode(i % 8);
        circle->setFillColor(i * 5 % 255);
        circle->setColorIndex(i % 9);
        circle->setLineWeight(i * 3 % 60);
        circle->setLineType(i % 6 == 5 ? 5 : i % 4);
        CanvasEntity* line = doc.addLine({x, y}, {x - 70, y - 130});
        line->setLineType(i % 4);
        line->setLineWeight(i * 7 % 100);
        line->setColorIndex(i % 12);
        CanvasEntity* rect = doc.addRect({x, y - 40}, 16, 9);
        rect->setFillMode(i % 8);
        rect->setFillColor(i * 11 % 255);
        rect->setLineType(i % 3 ? 0 : 5);
        rect->setLineWeight(i % 50);
        CanvasEntity* text = doc.addText(QStringLiteral("相続人"), {x, y - 60}, i % 2 ? 0.3 : 3.0);
        text->setColorIndex(i % 7 + 1);
    }
    // Runs of figures drawn one after the other that differ in one thing
    // only: the colour of a fill, of an outline, or the line type.
    for (int i = 0; i < 24; ++i) {
        CanvasEntity* rect = doc.addRect({-10.0 * i, -150}, 9, 9);
        rect->setFillMode(i < 12 ? 1 : 3);
        rect->setFillColor(i + 1);
        rect->setLineType(5);
    }
    for (int i = 0; i < 24; ++i) {
        CanvasEntity* line = doc.addLine({-10.0 * i, -165}, {-10.0 * i - 8, -185});
        line->setLineWeight(40);
        line->setColorIndex(i < 12 && i % 2 ? 5 : 1);
        line->setLineType(i < 12 ? 0 : i % 4);
    }
}

CanvasBox Extent(const CanvasDocument& doc) {
    return doc.entityExtents().value_or(CanvasBox{});
}

enum class Path { EntityByEntity, Document, Indexed };

QImage Render(const CanvasDocument& doc, const CanvasViewTransform& transform, Path path,
              CanvasPainterIndex* index = nullptr) {
    QImage image(960, 540, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    CanvasPainter canvas(painter, doc, transform);
    switch (path) {
    case Path::EntityByEntity:
        for (CanvasEntity* e : doc.entities())
            canvas.paintEntity(*e);
        break;
    case Path::Document:
        canvas.paintDocument();
        break;
    case Path::Indexed:
        canvas.paintDocument(index);
        break;
    }
    painter.end();
    return image;
}

int DifferentPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

int InkedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255);
    return count;
}

// View all, 100 %, a close look at crossing figures and a far corner: each
// painted through the document paths, with one index kept over every view
// as the window keeps it, against the plain path.
TEST(FamilyRepaint, FastPathsGiveThePixelsOfThePlainPath) {
    FamilyCanvas f(0);
    DrawFamily(f, 60);
    CanvasDocument& doc = f.state().Document;
    DrawFigures(doc);
    const CanvasBox all = Extent(doc);
    const QRectF screen(0, 0, 960, 540);
    const QPointF middle((all.minX + all.maxX) / 2, (all.minY + all.maxY) / 2);
    struct Case {
        const char* name;
        CanvasViewTransform transform;
    } cases[] = {
        {"view all", CanvasViewTransform::fitting(all, screen)},
        {"100 %", CanvasViewTransform(middle, 25.4 / CanvasViewTransform::ScreenDpi, screen)},
        {"close on the figures", CanvasViewTransform({-200, -80}, 0.08, screen)},
        {"close on the runs", CanvasViewTransform({-120, -165}, 0.3, screen)},
        {"lower right corner", CanvasViewTransform({all.maxX, all.minY}, 0.5, screen)},
    };
    CanvasPainterIndex index;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage plain = Render(doc, c.transform, Path::EntityByEntity);
        ASSERT_GT(InkedPixels(plain), 1000); // the view shows the drawing, not an empty page
        EXPECT_EQ(DifferentPixels(plain, Render(doc, c.transform, Path::Document)), 0);
        EXPECT_EQ(DifferentPixels(plain, Render(doc, c.transform, Path::Indexed, &index)), 0);
    }
}

// After an edit the kept index is rebuilt: a moved box and a deleted line
// show where they now are, exactly as the plain path draws them.
TEST(FamilyRepaint, KeptIndexFollowsAnEdit) {
    FamilyCanvas f(0);
    DrawFamily(f, 30);
    CanvasDocument& doc = f.state().Document;
    const CanvasBox all = Extent(doc);
    const CanvasViewTransform transform = CanvasViewTransform::fitting(all, QRectF(0, 0, 960, 540));
    CanvasPainterIndex index;
    const QImage before = Render(doc, transform, Path::Indexed, &index);
    std::vector<CanvasEntity*> lines = f.Lines();
    ASSERT_FALSE(lines.empty());
    lines.front()->deleteEntity();
    CanvasEntity* box = doc.addRect({all.minX + 5, all.minY + 5}, 40, 30);
    box->setFillMode(1);
    box->setFillColor(1);
    const QImage after = Render(doc, transform, Path::Indexed, &index);
    EXPECT_GT(DifferentPixels(before, after), 0);
    EXPECT_EQ(DifferentPixels(Render(doc, transform, Path::EntityByEntity), after), 0);
}

} // namespace
