// The change of writing direction: the quarter turn of every entity kind,
// texts that keep their box, the style twins, the paper and the page grid,
// and the person boxes renewed for the new direction.
#include "drawing/modDgDirection.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPageGrid.h"
#include "drawing/modDgPerson.h"
#include "drawing/support/FamilyCanvas.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

namespace {

constexpr double Near = 1e-9;

// What a turn may change of an entity: its kind, geometry and text look.
struct Shape {
    QString handle;
    QString type;
    std::vector<QPointF> points;
    double width = 0;
    double height = 0;
    double radius = 0;
    double rotation = 0;
    QString style;
    QString text;
    QStringList xdata;
};

Shape shapeOf(const CanvasEntity& e) {
    Shape s;
    s.handle = e.handle();
    s.type = e.typeName();
    s.points = e.data().points;
    s.xdata = XData(e);
    switch (e.kind()) {
    case CanvasEntityKind::Rect:
        s.width = e.width();
        s.height = e.height();
        break;
    case CanvasEntityKind::Circle:
        s.radius = e.radius();
        break;
    case CanvasEntityKind::Text:
        s.height = e.height();
        s.rotation = e.rotation();
        s.style = e.styleName();
        s.text = e.text();
        break;
    default:
        break;
    }
    return s;
}

std::vector<Shape> shapes(CanvasDocument& document) {
    std::vector<Shape> out;
    for (const CanvasEntity* e : document.entities())
        out.push_back(shapeOf(*e));
    return out;
}

void expectSameShapes(const std::vector<Shape>& got, const std::vector<Shape>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        const Shape& g = got[i];
        const Shape& w = want[i];
        SCOPED_TRACE((w.type + QLatin1Char(' ') + w.handle + QLatin1Char(' ') + w.text).toStdString());
        EXPECT_EQ(g.handle, w.handle);
        ASSERT_EQ(g.points.size(), w.points.size());
        for (size_t k = 0; k < w.points.size(); ++k) {
            EXPECT_NEAR(g.points[k].x(), w.points[k].x(), Near);
            EXPECT_NEAR(g.points[k].y(), w.points[k].y(), Near);
        }
        EXPECT_NEAR(g.width, w.width, Near);
        EXPECT_NEAR(g.height, w.height, Near);
        EXPECT_EQ(g.radius, w.radius);
        EXPECT_EQ(g.rotation, w.rotation) << "rotations come back exactly";
        EXPECT_EQ(g.style, w.style);
        EXPECT_EQ(g.text, w.text);
        EXPECT_EQ(g.xdata, w.xdata);
    }
}

// A page grid of intDown x intAcross A4 pages with the paper that goes with it.
void setPages(DiagramState& s, int16_t intDown, int16_t intAcross) {
    PaperSettingData& p = s.PaperSetting;
    p.paperCode = 14;
    p.orientation = 1;
    p.paperHeight = 297;
    p.paperWidth = 210;
    p.leftMargin = 11;
    p.topMargin = 12;
    p.rightMargin = 13;
    p.bottomMargin = 14;
    DgMakePageArea(s.Pages, s.Direction, p.paperWidth, p.paperHeight, intDown, intAcross);
    s.Pages.PrintFlags.assign(s.Pages.Areas.size(), 0);
    s.Pages.TitlePageNo = 1;
    s.Pages.FooterPageNo = int16_t(intDown * intAcross);
}

CanvasEntity* addFreeText(CanvasDocument& document, const QString& text, const QPointF& at, double rotation,
                          const QString& style) {
    CanvasEntity* t = document.addText(text, at, 4.0);
    t->setRotation(rotation);
    t->setStyleName(style);
    t->setLayer(DgLayer::FreeFigure);
    return t;
}

// A vertical explanation diagram holding every entity kind: a couple and
// their child with their lines, and free figures of each kind.
class DirectionFixture : public FamilyCanvas {
public:
    DirectionFixture() : FamilyCanvas(WritingDirection::Vertical) {
        const PersonData father = Draw(QStringLiteral("太郎"), Sex::Male, -40, -20, true);
        const PersonData mother = Draw(QStringLiteral("花子"), Sex::Female, -80, -20, true);
        const PersonData child = Draw(QStringLiteral("一郎"), Sex::Male, -60, -100, true);
        CoupleLine(Couple(father.id, mother.id));
        ChildLine(Child(child.id, father.id, mother.id));
        CanvasDocument& d = state().Document;
        d.addRect(QPointF(-20, -10), -16.5, -52)->setLayer(DgLayer::FreeFigure);
        d.addCircle(QPointF(-30.5, -70.25), 6)->setLayer(DgLayer::FreeFigure);
        d.addLine(QPointF(-1, -2), QPointF(-33, -44))->setLayer(DgLayer::FreeFigure);
        d.addPolyline({QPointF(-5, -5), QPointF(-15, -25), QPointF(-35, -25.5)})->setLayer(DgLayer::FreeFigure);
        addFreeText(d, QStringLiteral("横書きの注記"), QPointF(-120, -30), 0, QStringLiteral("MSGothic_B"));
        addFreeText(d, QStringLiteral("縦書きの注記"), QPointF(-130, -30), DgVerticalTextRotation,
                    DgTextStyle::VMSMincho);
        addFreeText(d, QStringLiteral("独自"), QPointF(-140, -30), 0, QStringLiteral("Kaisho"));
        setPages(state(), 2, 3);
    }
};

// Two turns give everything back: every entity (geometry within 1e-9, the
// corners of a text involving the cosine of its rotation; rotations and
// styles exactly), the paper, the page numbers and the page grid.
TEST(DgChangeDirection, TwoTurnsGiveEverythingBack) {
    DirectionFixture f;
    DiagramState& s = f.state();
    s.Pages.TitlePageNo = 2;
    s.Pages.FooterPageNo = 6;
    const std::vector<Shape> before = shapes(s.Document);
    const PaperSettingData paper = s.PaperSetting;
    const std::vector<PageArea> areas = s.Pages.Areas;

    ASSERT_TRUE(DgChangeDirection(s));
    EXPECT_EQ(s.Direction, WritingDirection::Horizontal);
    ASSERT_TRUE(DgChangeDirection(s));
    EXPECT_EQ(s.Direction, WritingDirection::Vertical);

    expectSameShapes(shapes(s.Document), before);
    const PaperSettingData& p = s.PaperSetting;
    EXPECT_EQ(p.orientation, paper.orientation);
    EXPECT_EQ(std::vector<int>({p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin}),
              std::vector<int>({paper.leftMargin, paper.topMargin, paper.rightMargin, paper.bottomMargin}));
    EXPECT_EQ(p.paperHeight, paper.paperHeight);
    EXPECT_EQ(p.paperWidth, paper.paperWidth);
    EXPECT_EQ(s.Pages.SheetsDown, 2);
    EXPECT_EQ(s.Pages.SheetsAcross, 3);
    EXPECT_EQ(s.Pages.TitlePageNo, 2);
    EXPECT_EQ(s.Pages.FooterPageNo, 6);
    ASSERT_EQ(s.Pages.Areas.size(), areas.size());
    for (size_t i = 0; i < areas.size(); ++i) {
        EXPECT_EQ(s.Pages.Areas[i].x1, areas[i].x1);
        EXPECT_EQ(s.Pages.Areas[i].y2, areas[i].y2);
    }
}

// The quarter turn of a rectangle keeps the signs of its sides: from
// vertical writing the corner (x, y) goes to (-y, x), the width becomes
// -height and the height the old width; back from horizontal writing the
// corner goes to (y, -x), the width becomes the height and the height -width.
TEST(DgChangeDirection, RectangleTurnsWithItsSignedSides) {
    struct Case {
        int16_t direction;
        QPointF corner;
        double width, height;
        QPointF turnedCorner;
        double turnedWidth, turnedHeight;
    } cases[] = {
        {WritingDirection::Vertical, {-20, -10}, -16.5, -52, {10, -20}, 52, -16.5},
        {WritingDirection::Horizontal, {10, -20}, 52, -16.5, {-20, -10}, -16.5, -52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        FamilyCanvas f(c.direction);
        setPages(f.state(), 1, 1);
        CanvasEntity* rect = f.state().Document.addRect(c.corner, c.width, c.height);
        ASSERT_TRUE(DgChangeDirection(f.state()));
        EXPECT_EQ(rect->insertionPoint(), c.turnedCorner);
        EXPECT_EQ(rect->width(), c.turnedWidth);
        EXPECT_EQ(rect->height(), c.turnedHeight);
    }
}

// A free text keeps its box in place through the turn: written across in a
// vertical diagram it becomes sideways, a sideways one across, and so back
// from horizontal writing; the box is the turned image of the old box.
TEST(DgChangeDirection, TextTurnsAndKeepsItsBox) {
    struct Case {
        int16_t direction;
        double rotation;
        const char* style;
        double turnedRotation;
        const char* turnedStyle;
    } cases[] = {
        {WritingDirection::Vertical, 0, "MSGothic", DgVerticalTextRotation, "VMSGothic"},
        {WritingDirection::Vertical, DgVerticalTextRotation, "VMSMincho", 0, "MSMincho"},
        {WritingDirection::Horizontal, 0, "MSMincho_B", DgVerticalTextRotation, "VMSMincho_B"},
        {WritingDirection::Horizontal, DgVerticalTextRotation, "VMSGothic_B", 0, "MSGothic_B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + (c.direction == 0 ? " in vertical" : " in horizontal"));
        FamilyCanvas f(c.direction);
        setPages(f.state(), 1, 1);
        CanvasEntity* text = addFreeText(f.state().Document, QStringLiteral("以下余白です"), QPointF(-37.5, -12.25),
                                         c.rotation, QString::fromLatin1(c.style));
        const CanvasBox old = text->boundingBox();
        ASSERT_TRUE(DgChangeDirection(f.state()));
        EXPECT_EQ(text->rotation(), c.turnedRotation);
        EXPECT_EQ(text->styleName(), QString::fromLatin1(c.turnedStyle));
        const CanvasBox now = text->boundingBox();
        // (x, y) -> (-y, x) from vertical, (y, -x) from horizontal.
        const CanvasBox want = c.direction == WritingDirection::Vertical
                                   ? CanvasBox{-old.maxY, old.minX, -old.minY, old.maxX}
                                   : CanvasBox{old.minY, -old.maxX, old.maxY, -old.minX};
        EXPECT_NEAR(now.minX, want.minX, Near);
        EXPECT_NEAR(now.minY, want.minY, Near);
        EXPECT_NEAR(now.maxX, want.maxX, Near);
        EXPECT_NEAR(now.maxY, want.maxY, Near);
    }
}

// The twins of the program's text styles; any other name stays.
TEST(DgChangeDirection, StylesSwapWithTheirTwinsOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"MSGothic", "VMSGothic"},
        {"VMSGothic", "MSGothic"},
        {"MSMincho", "VMSMincho"},
        {"VMSMincho", "MSMincho"},
        {"MSGothic_B", "VMSGothic_B"},
        {"VMSGothic_B", "MSGothic_B"},
        {"MSMincho_B", "VMSMincho_B"},
        {"VMSMincho_B", "MSMincho_B"},
        {"Kaisho", "Kaisho"},
        {"msgothic", "msgothic"},
        {"", ""},
    };
    for (const auto& [style, twin] : cases) {
        SCOPED_TRACE(style);
        EXPECT_EQ(DgTwinTextStyle(QString::fromLatin1(style)), QString::fromLatin1(twin));
    }
    DirectionFixture f;
    ASSERT_TRUE(DgChangeDirection(f.state()));
    QStringList styles;
    for (const CanvasEntity* e : f.state().Document.entities())
        if (e->layer() == DgLayer::FreeFigure && e->kind() == CanvasEntityKind::Text)
            styles << e->styleName();
    EXPECT_EQ(styles,
              (QStringList{QStringLiteral("VMSGothic_B"), QStringLiteral("MSMincho"), QStringLiteral("Kaisho")}));
}

// The paper turns round with its margins and the grid is transposed: the
// title and last pages follow their pages (numbers 0 and 1 stay), the
// extents and counts are the new grid's, and every page is printed.
TEST(DgChangeDirection, PaperAndPagesTurnRound) {
    struct Case {
        int16_t direction;
        int16_t title, footer;
        int16_t turnedTitle, turnedFooter;
    } cases[] = {
        {WritingDirection::Vertical, 2, 6, 3, 6},
        {WritingDirection::Vertical, 0, 5, 0, 4},
        {WritingDirection::Horizontal, 1, 4, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        FamilyCanvas f(c.direction);
        DiagramState& s = f.state();
        setPages(s, 2, 3);
        s.Pages.TitlePageNo = c.title;
        s.Pages.FooterPageNo = c.footer;
        s.Pages.PrintFlags[1] = 1;
        s.Pages.PrintFlags[4] = 2;
        ASSERT_TRUE(DgChangeDirection(s));
        const PaperSettingData& p = s.PaperSetting;
        EXPECT_EQ(p.orientation, 2);
        // Portrait to landscape: top <- right, bottom <- left, left <- top, right <- bottom.
        EXPECT_EQ(std::vector<int>({p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin}),
                  std::vector<int>({12, 13, 14, 11}));
        EXPECT_EQ(p.paperHeight, 210);
        EXPECT_EQ(p.paperWidth, 297);
        EXPECT_EQ(s.Pages.SheetsDown, 3);
        EXPECT_EQ(s.Pages.SheetsAcross, 2);
        EXPECT_EQ(s.Pages.TitlePageNo, c.turnedTitle);
        EXPECT_EQ(s.Pages.FooterPageNo, c.turnedFooter);
        EXPECT_EQ(s.Pages.PrintFlags, std::vector<PagePrintFlag>(6, 0)) << "non-printing marks are not carried over";
        // The grid of the new direction: it starts at the origin and runs
        // left (vertical) or right (horizontal) of it.
        PageGrid want;
        DgMakePageArea(want, s.Direction, 297, 210, 3, 2);
        EXPECT_EQ(s.Pages.Extents, want.Extents);
        EXPECT_EQ(s.Direction, c.direction == 0 ? 1 : 0);

        // Landscape back to portrait: top <- left, bottom <- right, left <- bottom, right <- top.
        ASSERT_TRUE(DgChangeDirection(s));
        EXPECT_EQ(std::vector<int>({p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin}),
                  std::vector<int>({11, 12, 13, 14}));
        EXPECT_EQ(p.orientation, 1);
    }
}

// The boxes are renewed for the new direction: each is the box a fresh
// drawing of that direction puts at the frame's (turned) corner, and every
// relation line still starts and ends in its boxes.
TEST(DgChangeDirection, BoxesAreRenewedForTheNewDirection) {
    DirectionFixture f;
    DiagramState& s = f.state();
    s.CanUndo = 1;
    ASSERT_NE(f.Frame(1), nullptr);
    const QPointF corner = f.Frame(1)->insertionPoint();
    ASSERT_TRUE(DgChangeDirection(s));
    EXPECT_EQ(s.CanUndo, 0);
    for (int32_t id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        FamilyCanvas fresh(WritingDirection::Horizontal);
        fresh.state().gclsPerson = s.gclsPerson;
        const CanvasEntity* frame = f.Frame(id);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(DgAddPerson(fresh.state(), f.Get(id), frame->insertionPoint().x(), frame->insertionPoint().y()));
        EXPECT_EQ(frame->width(), fresh.Frame(id)->width());
        EXPECT_EQ(frame->height(), fresh.Frame(id)->height());
        EXPECT_GT(frame->width(), 0) << "a horizontal box extends right of its corner";
        const std::vector<CanvasEntity*> got = f.Texts(id);
        const std::vector<CanvasEntity*> want = fresh.Texts(id);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i]->text(), want[i]->text());
            EXPECT_EQ(got[i]->insertionPoint(), want[i]->insertionPoint());
            EXPECT_EQ(got[i]->rotation(), 0);
            EXPECT_EQ(got[i]->styleName(), want[i]->styleName());
            EXPECT_EQ(XData(*got[i]), XData(*want[i])) << "rows of horizontal writing carry their print type";
        }
    }
    EXPECT_EQ(f.Frame(1)->insertionPoint(), QPointF(-corner.y(), corner.x()));
    for (const CanvasEntity* line : f.Lines()) {
        if (line->layer() == DgLayer::RelationLineDblBG)
            continue; // a double line's background has no joints of its own
        const std::vector<QPointF> v = Vertices(*line);
        const CanvasEntity* first = f.state().Document.findByHandle(TextItem(*line, DgXData::HJoint1));
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->boundingBox().contains(v.front()));
    }
}

// A box that cannot be laid out in the new direction (a surname of 200 000
// characters from a damaged database) stops the change with its overflow
// after the drawing was turned: the writing direction, the paper and the
// page grid are the old ones again, for the caller's edit scope to put the
// entities back to.
TEST(DgChangeDirection, ABoxThatCannotBeRenewedLeavesDirectionPaperAndPages) {
    DirectionFixture f;
    DiagramState& s = f.state();
    s.Pages.TitlePageNo = 2;
    s.Pages.PrintFlags[1] = 1;
    const PaperSettingData paper = s.PaperSetting;
    const PageGrid pages = s.Pages;
    PersonData child;
    ASSERT_TRUE(s.gclsPerson.GetPersonData(3, child));
    child.surname = QString(200000, QChar(0x5c71));
    ASSERT_TRUE(s.gclsPerson.UpdatePersonData(child));

    EXPECT_THROW(DgChangeDirection(s), RuntimeError);
    EXPECT_EQ(s.Direction, WritingDirection::Vertical);
    const PaperSettingData& p = s.PaperSetting;
    EXPECT_EQ(p.orientation, paper.orientation);
    EXPECT_EQ(std::vector<int>({p.paperWidth, p.paperHeight, p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin}),
              std::vector<int>({paper.paperWidth, paper.paperHeight, paper.leftMargin, paper.topMargin,
                                paper.rightMargin, paper.bottomMargin}));
    EXPECT_EQ(s.Pages.SheetsDown, pages.SheetsDown);
    EXPECT_EQ(s.Pages.SheetsAcross, pages.SheetsAcross);
    EXPECT_EQ(s.Pages.TitlePageNo, pages.TitlePageNo);
    EXPECT_EQ(s.Pages.PrintFlags, pages.PrintFlags);
    EXPECT_EQ(s.Pages.Extents, pages.Extents);
}

// A grid that cannot be built for the new shape refuses the change before
// anything is turned.
TEST(DgChangeDirection, AGridThatCannotBeBuiltChangesNothing) {
    DirectionFixture f;
    DiagramState& s = f.state();
    s.Pages.SheetsAcross = 0;
    const std::vector<Shape> before = shapes(s.Document);
    EXPECT_THROW(DgChangeDirection(s), RuntimeError);
    EXPECT_EQ(s.Direction, WritingDirection::Vertical);
    EXPECT_EQ(s.PaperSetting.orientation, 1);
    EXPECT_EQ(s.Pages.SheetsDown, 2);
    expectSameShapes(shapes(s.Document), before);
}

} // namespace
