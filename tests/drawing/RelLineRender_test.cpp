// A family of three generations built as Person > Add builds it (placement,
// box, line, restack, renewal), rendered in both writing directions and
// checked where the eye would notice a fault: double couple lines show a
// white core between two dark rails, adoption lines are broken, single lines
// are whole, lines vanish under the boxes' fill, and the heirs are filled.
// Set QUORVANE_RENDER_DIR to keep the images for a look.
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgPerson.h"
#include "drawing/modDgPlace.h"
#include "drawing/modDgRelLine.h"
#include "drawing/modDgRenew.h"
#include "drawing/support/CanvasRender.h"
#include "drawing/support/FamilyCanvas.h"

#include <gtest/gtest.h>

namespace {

bool IsDark(QRgb pixel) {
    return qGray(pixel) < 100;
}

bool IsWhite(QRgb pixel) {
    return qGray(pixel) > 230 && qRed(pixel) > 230 && qBlue(pixel) > 230;
}

// Person > Add as the main window runs it: the store takes the person, the
// placement proposes the corner point, the box is drawn.
class FamilyBuilder {
public:
    explicit FamilyBuilder(FamilyCanvas& f) : f(f) {}
    PersonData Add(const char* given, uint8_t sex, const char* caption, int16_t mode, int32_t id1, int32_t id2) {
        PersonData person = f.Add(DrawingFixture::Person(U("山田"), U(given), sex, U(caption)));
        double x = 0, y = 0;
        EXPECT_TRUE(GetNewPersonPos(f.state(), id1, id2, mode, x, y));
        EXPECT_TRUE(DgAddPerson(f.state(), person, x, y));
        return person;
    }
    CanvasEntity* Spouse(const PersonData& husband, const PersonData& wife) {
        return f.CoupleLine(f.Couple(husband.id, wife.id));
    }
    CanvasEntity* Child(const PersonData& child, const PersonData& father, const PersonData& mother,
                        int16_t familyType = FamilyType::Legitimate) {
        return f.ChildLine(f.Child(child.id, father.id, mother.id, familyType));
    }

private:
    FamilyCanvas& f;
};

// A point on the segment from vertex i to i + 1, at fraction t, and the unit
// normal of that segment.
QPointF Along(const CanvasEntity& line, int i, double t) {
    const QPointF a = line.vertex(i), b = line.vertex(i + 1);
    return a + (b - a) * t;
}
QPointF Normal(const CanvasEntity& line, int i) {
    const QPointF d = line.vertex(i + 1) - line.vertex(i);
    const double len = std::hypot(d.x(), d.y());
    return QPointF(-d.y() / len, d.x() / len);
}

// The longest segment of the line, its index.
int LongestSegment(const CanvasEntity& line) {
    int best = 0;
    double bestLength = -1;
    for (int i = 0; i + 1 < line.vertexCount(); ++i) {
        const QPointF d = line.vertex(i + 1) - line.vertex(i);
        const double len = std::hypot(d.x(), d.y());
        if (len > bestLength) {
            bestLength = len;
            best = i;
        }
    }
    return best;
}

// Samples along the part of the segment that lies outside every person box.
std::vector<QRgb> SamplesOutsideBoxes(const Rendered& r, const CanvasEntity& line, int i,
                                      const std::vector<CanvasBox>& boxes) {
    std::vector<QRgb> out;
    for (double t = 0.02; t < 0.98; t += 0.005) {
        const QPointF p = Along(line, i, t);
        bool inBox = false;
        for (const CanvasBox& b : boxes)
            inBox = inBox || (p.x() > b.minX - 1 && p.x() < b.maxX + 1 && p.y() > b.minY - 1 && p.y() < b.maxY + 1);
        if (!inBox)
            out.push_back(PixelAt(r, p));
    }
    return out;
}

} // namespace

TEST(RelLineRender, ThreeGenerationsInBothWritingDirections) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(direction == 0 ? "vertical" : "horizontal");
        FamilyCanvas f(direction);
        f.state().Pages.Extents = direction == 0 ? CanvasBox{-400, -280, 0, 0} : CanvasBox{0, -280, 400, 0};
        FamilyBuilder b(f);

        PersonData grandpa = f.Add([] {
            PersonData p = DrawingFixture::Person(U("山田"), U("太郎"), Sex::Male, U("被相続人"));
            p.isDecedent = 1;
            p.deceased = 1;
            return p;
        }());
        {
            double x = 0, y = 0;
            GetNewPersonPos(f.state(), 0, 0, NewPersonPlace::None, x, y);
            ASSERT_TRUE(DgAddPerson(f.state(), grandpa, x, y));
        }
        const PersonData grandma = b.Add("花子", Sex::Female, "妻", NewPersonPlace::Spouse, grandpa.id, 0);
        CanvasEntity* grandCouple = b.Spouse(grandpa, grandma);
        const PersonData son = b.Add("一郎", Sex::Male, "長男", NewPersonPlace::Child, grandpa.id, grandma.id);
        CanvasEntity* sonLine = b.Child(son, grandpa, grandma);
        const PersonData adopted = b.Add("次郎", Sex::Male, "養子", NewPersonPlace::Child, grandpa.id, grandma.id);
        CanvasEntity* adoptedLine = b.Child(adopted, grandpa, grandma, FamilyType::Adopted);
        const PersonData daughter = b.Add("春子", Sex::Female, "長女", NewPersonPlace::Child, grandpa.id, grandma.id);
        b.Child(daughter, grandpa, grandma);
        const PersonData sonsWife = b.Add("良子", Sex::Female, "妻", NewPersonPlace::Spouse, son.id, 0);
        CanvasEntity* sonCouple = b.Spouse(son, sonsWife);
        const PersonData grandson = b.Add("三郎", Sex::Male, "孫", NewPersonPlace::Child, son.id, sonsWife.id);
        CanvasEntity* grandsonLine = b.Child(grandson, son, sonsWife);
        const PersonData adoptedGrandchild =
            b.Add("夏子", Sex::Female, "養子", NewPersonPlace::Child, son.id, sonsWife.id);
        CanvasEntity* adoptedGrandLine = b.Child(adoptedGrandchild, son, sonsWife, FamilyType::Adopted);
        for (CanvasEntity* line : {grandCouple, sonLine, adoptedLine, sonCouple, grandsonLine, adoptedGrandLine})
            ASSERT_NE(line, nullptr);
        DgSortLayerOrder(f.state().Document);

        f.AddInheritance(grandpa.id, grandma.id, 11, 1, 0, U("1/2"));
        for (const PersonData& child : {son, adopted, daughter})
            f.AddInheritance(grandpa.id, child.id, 11, 1, 0, U("1/6"));
        mnuMapRenewAttr_Click(f.state());

        std::vector<CanvasBox> boxes;
        CanvasBox all{1e9, 1e9, -1e9, -1e9};
        for (const PersonData& p : {grandpa, grandma, son, adopted, daughter, sonsWife, grandson, adoptedGrandchild}) {
            const CanvasBox e = f.Edges(p.id);
            boxes.push_back(e);
            all = {std::min(all.minX, e.minX), std::min(all.minY, e.minY), std::max(all.maxX, e.maxX),
                   std::max(all.maxY, e.maxY)};
        }
        // No two boxes overlap: the placement moved each new one clear.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " and " << j;

        const CanvasBox region{all.minX - 10, all.minY - 10, all.maxX + 10, all.maxY + 10};
        const Rendered r = Render(f.state().Document, region);
        SaveForLook(r, QStringLiteral("relation_lines_%1.png").arg(direction == 0 ? "v" : "h"));

        // Double couple lines: across the line, dark rails either side of a
        // white core.
        for (const CanvasEntity* couple : {grandCouple, sonCouple}) {
            SCOPED_TRACE("couple line");
            const int i = LongestSegment(*couple);
            const QPointF mid = Along(*couple, i, 0.5);
            const QPointF n = Normal(*couple, i);
            EXPECT_TRUE(IsWhite(PixelAt(r, mid))) << "core";
            EXPECT_TRUE(IsDark(PixelAt(r, mid + n * 0.3))) << "rail";
            EXPECT_TRUE(IsDark(PixelAt(r, mid - n * 0.3))) << "rail";
            EXPECT_TRUE(IsWhite(PixelAt(r, mid + n * 0.8))) << "outside";
        }
        // Whole single lines, outside the boxes. An adoption line is broken
        // along its stub, the part no sibling's line runs along.
        for (const CanvasEntity* line : {sonLine, grandsonLine}) {
            SCOPED_TRACE("single line");
            int dark = 0, light = 0;
            for (int i = 0; i + 1 < line->vertexCount(); ++i)
                for (QRgb pixel : SamplesOutsideBoxes(r, *line, i, boxes))
                    (IsDark(pixel) ? dark : light) += 1;
            EXPECT_GT(dark, 20);
            EXPECT_EQ(light, 0);
        }
        for (const CanvasEntity* line : {adoptedLine, adoptedGrandLine}) {
            SCOPED_TRACE("adoption line");
            int dark = 0, light = 0;
            for (QRgb pixel : SamplesOutsideBoxes(r, *line, 0, boxes))
                (IsDark(pixel) ? dark : light) += 1;
            EXPECT_GT(dark, 3);
            EXPECT_GT(light, 3) << "gaps between the dots";
        }
        // Under the boxes: half a millimetre inside the box where a child line
        // enters it, the fill shows (heir yellow, or white), not the line.
        for (const auto& [line, person] : {std::make_pair(sonLine, son), std::make_pair(grandsonLine, grandson)}) {
            const CanvasBox e = f.Edges(person.id);
            const QPointF start = line->vertex(0);
            const QPointF inside = direction == 0 ? QPointF(start.x(), e.maxY - 0.5) : QPointF(e.minX + 0.5, start.y());
            const int16_t fill = f.Frame(person.id)->fillColor();
            EXPECT_EQ(PixelAt(r, inside), f.state().Document.palette().color(fill).rgb()) << "fill over the line";
        }
        EXPECT_EQ(f.Frame(son.id)->fillColor(), 53);
        EXPECT_EQ(f.Frame(grandson.id)->fillColor(), 255);
        EXPECT_EQ(PixelAt(r, QPointF(f.Edges(grandpa.id).maxX - 0.5, f.Edges(grandpa.id).minY + 0.5)),
                  qRgb(255, 207, 207));
    }
}
