// A three-generation family's print drawing in both writing directions, with
// hops and the legend, rendered and checked where the eye would notice a
// fault: the hop rises round over an open gap, the adoption line is broken,
// the strokes of a double line meet at its bends. Set QUORVANE_SCREENSHOTS
// to keep the pictures for a look.
#include "output/PrintLegend.h"
#include "output/PrintRelLine.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgLoadSetting.h"
#include "drawing/support/FamilyCanvas.h"
#include "output/PrintDrawingPerson.h"
#include "platform/canvas/CanvasPainter.h"
#include "support/Screenshot.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double Ppm = 20; // pixels per millimetre of the pictures

bool IsDark(const QColor& c) {
    return c.lightness() < 110;
}

struct Picture {
    QImage image;
    CanvasBox region;
    QColor at(const QPointF& p) const {
        const int x = int(std::floor((p.x() - region.minX) * Ppm));
        const int y = int(std::floor((region.maxY - p.y()) * Ppm));
        return image.pixelColor(x, y);
    }
};

Picture Shoot(const CanvasDocument& doc, const CanvasBox& region) {
    const QSize size(int(std::lround((region.maxX - region.minX) * Ppm)),
                     int(std::lround((region.maxY - region.minY) * Ppm)));
    return {renderCanvasImage(doc, region, size, Ppm * 25.4), region};
}

// Grandparents, their son with his wife, the son's natural son and adopted
// daughter, the son's younger brother and the brother's daughter. Generation
// g, place k in it: rows downwards in vertical writing, columns rightwards in
// horizontal.
void DrawFamily(FamilyCanvas& f, bool vertical) {
    auto at = [&](const char* name, uint8_t sex, int g, int k) {
        const double x = vertical ? 160 - 40.0 * k : 15 + 90.0 * g;
        const double y = vertical ? 270 - 95.0 * g : 190 - 45.0 * k;
        return f.Draw(QString::fromUtf8(name), sex, x, y);
    };
    const PersonData grandpa = at("一郎", Sex::Male, 0, 0);
    const PersonData grandma = at("花子", Sex::Female, 0, 1);
    const PersonData son = at("太郎", Sex::Male, 1, 1);
    const PersonData wife = at("良子", Sex::Female, 1, 2);
    const PersonData brother = at("次郎", Sex::Male, 1, 3);
    const PersonData grandson = at("健一", Sex::Male, 2, 1);
    const PersonData adopted = at("美咲", Sex::Female, 2, 2);
    f.CoupleLine(f.Couple(grandpa.id, grandma.id));
    // The son's couple line jogs 10 towards the children near the son, as a
    // user would drag it, so that its two strokes bend twice; the children
    // hang on it afterwards.
    CanvasEntity* couple = f.CoupleLine(f.Couple(son.id, wife.id));
    std::vector<QPointF> v = couple->vertices();
    const QPointF a = v.front(), b = v.back();
    if (vertical) {
        const double m = a.x() + (b.x() - a.x()) / 4;
        v = {a, {m, a.y()}, {m, a.y() - 10}, {b.x(), a.y() - 10}};
    } else {
        const double m = a.y() + (b.y() - a.y()) / 4;
        v = {a, {a.x(), m}, {a.x() + 10, m}, {a.x() + 10, b.y()}};
    }
    couple->setVertices(v);
    f.state().Document.findByHandle(TextItem(*couple, DgXData::hLineBack))->setVertices(v);
    f.ChildLine(f.Child(son.id, grandpa.id, grandma.id));
    f.ChildLine(f.Child(brother.id, grandpa.id, grandma.id));
    f.ChildLine(f.Child(grandson.id, son.id, wife.id));
    f.ChildLine(f.Child(adopted.id, son.id, wife.id, FamilyType::Adopted));
    // The brother's daughter, placed under her cousins, her line's middle run
    // moved between the generations as a user would drag it: it crosses the
    // line down from her uncle's couple.
    const PersonData niece = at("夏子", Sex::Female, 2, 0);
    CanvasEntity* line = f.ChildLine(f.Child(niece.id, brother.id, 0));
    const CanvasBox uncle = f.Edges(son.id), cousin = f.Edges(grandson.id);
    v = line->vertices();
    for (int i : {1, 2}) {
        if (vertical)
            v[size_t(i)].setY((uncle.minY + cousin.maxY) / 2 + 8);
        else
            v[size_t(i)].setX((uncle.maxX + cousin.minX) / 2 - 8);
    }
    line->setVertices(v);
}

} // namespace

TEST(PrintRelLineLook, FamilyWithHopsDashAndLegendInBothDirections) {
    for (int16_t direction : {0, 1}) {
        const bool vertical = direction == 0;
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        FamilyCanvas family(direction);
        DrawFamily(family, vertical);
        const CanvasDocument& diagram = family.state().Document;

        PrintPreviewState s;
        ASSERT_TRUE(DgLoadSetting(s));
        DgCopyPalette(s, diagram.palette());
        // Portrait in vertical writing, landscape in horizontal writing.
        const PageArea sheet = vertical ? PageArea{0, 0, 210, 297} : PageArea{0, 0, 297, 210};
        s.pages = {sheet};
        s.flags = {0};
        s.pageCount = 1;
        s.footerPage = -1;
        s.titlePage = 0;
        ASSERT_TRUE(DgAddRelLine(s, 0, direction, diagram, 1));
        ASSERT_TRUE(DgAddPerson(s, diagram, 1, 1, 2.5));
        DgAddLegend(s, direction, 1, 0);
        DgSortPrintDrawing(s);

        const Picture page = Shoot(s.document, {sheet.x1, sheet.y1, sheet.x2, sheet.y2});
        KeepPicture(page.image, QStringLiteral("print_lines_%1").arg(vertical ? "vertical" : "horizontal"));

        struct Hop {
            QPointF c;
            double w, rise;
        };
        std::vector<Hop> hops;
        std::vector<const CanvasEntity*> adoption, strokes;
        for (const CanvasEntity* e : s.document.entities()) {
            if (e->typeName() != QStringLiteral("VDLINE"))
                continue;
            (e->lineType() == CanvasLineType::AdoptionDash ? adoption : strokes).push_back(e);
            if (const CanvasLineHops* h = e->hops())
                for (const QPointF& c : h->centres)
                    hops.push_back({c, h->halfWidth, h->rise});
        }
        ASSERT_FALSE(hops.empty()) << "the niece's line crosses her cousins'";
        ASSERT_FALSE(adoption.empty());

        // Each hop of a single line (a double line's hops nest, their gaps
        // hold the other hop): dark on its crown, light in the gap beside the
        // line it crosses, and light under the crown.
        int singleHops = 0;
        for (const Hop& hop : hops) {
            const QPointF c = hop.c;
            const double top = c.y() + hop.rise;
            const double w = hop.w;
            if (hop.rise != 1.0)
                continue;
            ++singleHops;
            EXPECT_TRUE(IsDark(page.at({c.x() - 0.6 * w, c.y() + 0.8 * (top - c.y())})));
            EXPECT_FALSE(IsDark(page.at({c.x() - 0.5 * w, c.y()})));
            EXPECT_FALSE(IsDark(page.at({c.x() - 0.5 * w, c.y() + 0.5 * (top - c.y())})));
            const Picture close = Shoot(s.document, {c.x() - 4, c.y() - 3, c.x() + 4, c.y() + 3});
            KeepPicture(close.image, QStringLiteral("print_lines_%1_hop").arg(vertical ? "vertical" : "horizontal"));
        }

        EXPECT_GE(singleHops, 1);

        // The adoption line is broken: some piece of it (the part it shares
        // with a sibling's solid line is hidden under that) shows both dark
        // and light along its length.
        bool broken = false;
        for (const CanvasEntity* e : adoption) {
            int dark = 0, light = 0;
            for (double t = 0.1; t < 0.9; t += 0.01)
                (IsDark(page.at(e->startPoint() + (e->endPoint() - e->startPoint()) * t)) ? dark : light)++;
            broken = broken || (dark > 10 && light > 10);
        }
        EXPECT_TRUE(broken);

        // The son's double couple line bends twice; at each bend every
        // stroke that ends there is drawn right up to its end and not beyond
        // it, so the strokes neither cross nor leave a gap.
        const CanvasEntity* couple = nullptr;
        for (const CanvasEntity* e : diagram.entities())
            if (e->layer() == DgLayer::RelationLineDbl && e->vertexCount() == 4 &&
                e->vertex(0).x() != e->vertex(3).x() && e->vertex(0).y() != e->vertex(3).y())
                couple = e; // the jogged one
        ASSERT_NE(couple, nullptr);
        for (int i : {1, 2}) {
            const QPointF v = couple->vertex(i);
            const Picture close = Shoot(s.document, {v.x() - 1.5, v.y() - 1.5, v.x() + 1.5, v.y() + 1.5});
            KeepPicture(close.image, QStringLiteral("print_lines_%1_bend%2").arg(vertical ? "vertical" : "horizontal").arg(i));
            int ends = 0;
            for (const CanvasEntity* e : strokes)
                for (const auto& [p, q] : {std::pair{e->endPoint(), e->startPoint()}, {e->startPoint(), e->endPoint()}}) {
                    if (QLineF(p, v).length() > 0.3)
                        continue;
                    ++ends;
                    const QPointF d = (p - q) / QLineF(q, p).length();
                    EXPECT_TRUE(IsDark(page.at(p - d * 0.05)));
                    EXPECT_FALSE(IsDark(page.at(p + d * 0.25)));
                }
            EXPECT_EQ(ends, 4); // two strokes of each segment
        }
    }
}
