// Person boxes as a person sees them: a few boxes drawn in each writing
// direction, rendered, and checked where the eye would notice a fault: the
// fill inside each frame, ink on every text, and no text outside its frame.
// Set QUORVANE_RENDER_DIR to keep the images for a look.
#include "drawing/modDgPerson.h"
#include "drawing/support/CanvasRender.h"
#include "drawing/support/DrawingFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr double PixelsPerMm = Rendered::PixelsPerMm;

bool IsInk(QRgb pixel) {
    return qGray(pixel) < 140;
}

// Dark pixels inside a drawing box.
int InkIn(const Rendered& r, const CanvasBox& box) {
    const QPointF a = r.transform.toDevice(QPointF(box.minX, box.maxY));
    const QPointF b = r.transform.toDevice(QPointF(box.maxX, box.minY));
    int ink = 0;
    for (int py = qFloor(a.y()); py <= qCeil(b.y()); ++py)
        for (int px = qFloor(a.x()); px <= qCeil(b.x()); ++px)
            if (r.image.valid(px, py) && IsInk(r.image.pixel(px, py)))
                ++ink;
    return ink;
}

CanvasBox Grow(const CanvasBox& b, double d) {
    return {b.minX - d, b.minY - d, b.maxX + d, b.maxY + d};
}

} // namespace

TEST(PersonBoxRender, BoxesInBothWritingDirections) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(direction ? "horizontal" : "vertical");
        DrawingFixture f;
        f.state().Direction = direction;
        f.state().Config.住所記載 = 3;
        f.state().Config.相続種別記載 = 1;

        PersonData decedent = DrawingFixture::Person(U("甲野"), U("太郎"), Sex::Male, U("被相続人"));
        decedent.isDecedent = 1;
        decedent.deceased = 1;
        decedent.birth = EraDate(19300315, U("昭和"), 5);
        decedent.death = EraDate(20200110, U("令和"), 2);
        decedent.address = U("東京都千代田区１－２－３");
        decedent = f.Add(decedent);
        PersonData wife = DrawingFixture::Person(U("甲野"), U("花子"), Sex::Female, U("妻"));
        wife.birth = EraDate(19350505, U("昭和"), 10);
        wife.address = U("東京都千代田区一番町");
        wife = f.Add(wife);
        PersonData son = DrawingFixture::Person(U("甲野"), U("一郎"), Sex::Male, U("長男"));
        son.deceased = 1;
        son.representative = 1;
        son.death = EraDate(20210601, U("令和"), 3);
        son.extra[0] = PersonExtraData{1, QString(), DateData{}, U("あいうえおかきくけこさしすせそたちつてとなにぬね")};
        son.extraCount = 1;
        son = f.Add(son);
        f.AddInheritance(decedent.id, wife.id, 11, 1, 20200110, U("1/2"));
        f.AddInheritance(decedent.id, son.id, 11, 1, 20200110, U("1/2"));

        // Boxes side by side across the lines: downwards in horizontal
        // writing, leftwards in vertical writing.
        const std::vector<PersonData> persons{decedent, wife, son};
        for (size_t i = 0; i < persons.size(); ++i) {
            const double step = -40.0 * static_cast<double>(i);
            ASSERT_TRUE(direction ? DgAddPerson(f.state(), persons[i], 0, step)
                                  : DgAddPerson(f.state(), persons[i], step, 0));
        }
        f.state().Document.sortByLayerOrder();

        CanvasBox region{0, 0, 0, 0};
        for (const PersonData& p : persons) {
            const CanvasBox b = f.Frame(p.id)->boundingBox();
            region = {std::min(region.minX, b.minX), std::min(region.minY, b.minY), std::max(region.maxX, b.maxX),
                      std::max(region.maxY, b.maxY)};
        }
        region = Grow(region, 5.0);
        const Rendered r = Render(f.state().Document, region);
        SaveForLook(r, direction ? QStringLiteral("person_boxes_horizontal.png")
                                 : QStringLiteral("person_boxes_vertical.png"));

        const QRgb fills[] = {qRgb(255, 207, 207), qRgb(255, 255, 255), f.state().Document.palette().color(254).rgb()};
        for (size_t i = 0; i < persons.size(); ++i) {
            SCOPED_TRACE(persons[i].givenName.toStdString());
            const CanvasEntity* frame = f.Frame(persons[i].id);
            const CanvasBox box = frame->boundingBox();
            // The corner away from the corner point and from every text is
            // the fill: bottom-right in horizontal, bottom-left in vertical.
            const QPointF inside =
                direction ? QPointF(box.maxX - 0.5, box.minY + 0.5) : QPointF(box.minX + 0.5, box.minY + 0.5);
            EXPECT_EQ(PixelAt(r, inside), fills[i]);
            for (const CanvasEntity* text : f.Texts(persons[i].id)) {
                SCOPED_TRACE(text->text().toStdString());
                const CanvasBox t = text->boundingBox();
                EXPECT_TRUE(box.contains({t.minX, t.minY}) && box.contains({t.maxX, t.maxY}));
                // Glyphs cover well over a sixteenth of a text's box.
                const double area = (t.maxX - t.minX) * (t.maxY - t.minY) * PixelsPerMm * PixelsPerMm;
                EXPECT_GT(InkIn(r, t), area / 16);
            }
            // Nothing is drawn in the band just outside the frame.
            const CanvasBox outer = Grow(box, 2.0);
            const CanvasBox ring[] = {{outer.minX, box.maxY + 0.5, outer.maxX, outer.maxY},
                                      {outer.minX, outer.minY, outer.maxX, box.minY - 0.5},
                                      {outer.minX, outer.minY, box.minX - 0.5, outer.maxY},
                                      {box.maxX + 0.5, outer.minY, outer.maxX, outer.maxY}};
            for (const CanvasBox& band : ring)
                EXPECT_EQ(InkIn(r, band), 0);
        }
    }
}

// A name with a character of the family register the IPA fonts lack (𠮷 of
// 𠮷田) is drawn in either writing direction, not as the missing-glyph box:
// its box differs from the box of a name whose first character no font has.
TEST(PersonBoxRender, RegisterCharactersInBothDirections) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(direction ? "horizontal" : "vertical");
        QImage images[2];
        const char32_t* surnames[] = {U"\U0010FFFD田", U"𠮷田"};
        for (int i = 0; i < 2; ++i) {
            DrawingFixture f;
            f.state().Direction = direction;
            PersonData p = DrawingFixture::Person(QString::fromUcs4(surnames[i]), U("太郎"), Sex::Male, U("長男"));
            p = f.Add(p);
            ASSERT_TRUE(DgAddPerson(f.state(), p, 0, 0));
            f.state().Document.sortByLayerOrder();
            const CanvasBox box = f.Frame(p.id)->boundingBox();
            const Rendered r = Render(f.state().Document, Grow(box, 2));
            SaveForLook(r, QStringLiteral("register_%1_%2.png").arg(direction ? "horizontal" : "vertical").arg(i));
            images[i] = r.image;
            EXPECT_GT(InkIn(r, box), 500);
        }
        EXPECT_NE(images[1], images[0]) << "𠮷 drawn as the missing-glyph box";
    }
}
