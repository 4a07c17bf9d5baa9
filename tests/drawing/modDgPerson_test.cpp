// The person box on the canvas: frame, texts, tags, styles, rotation,
// positions and size, in both writing directions.
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPerson.h"
#include "drawing/support/DrawingFixture.h"
#include "support/ScriptedUi.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr double X = 40.0;
constexpr double Y = -20.0;

// The item's code and number, or code 0 when the entity lacks it.
std::pair<int16_t, int32_t> Item(const CanvasEntity& e, const QString& name) {
    const CanvasXDataItem* item = e.findExtData(name);
    return item ? std::make_pair(item->code, item->number) : std::make_pair(int16_t(0), 0);
}

// 長男 山田　太郎 with a birth date: two rows, no heading.
PersonData Eldest(DrawingFixture& f) {
    PersonData person = DrawingFixture::Person(U("山田"), U("太郎"), Sex::Male, U("長男"));
    person.birth = EraDate(19600101, U("昭和"), 35);
    return f.Add(person);
}

struct Placed {
    QString text;
    QPointF at;
    double height;
};

void ExpectTexts(const std::vector<CanvasEntity*>& texts, const std::vector<Placed>& expected) {
    ASSERT_EQ(texts.size(), expected.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(expected[i].text.toStdString());
        EXPECT_EQ(texts[i]->text(), expected[i].text);
        EXPECT_DOUBLE_EQ(texts[i]->insertionPoint().x(), expected[i].at.x());
        EXPECT_DOUBLE_EQ(texts[i]->insertionPoint().y(), expected[i].at.y());
        EXPECT_DOUBLE_EQ(texts[i]->height(), expected[i].height);
    }
}

} // namespace

// The worked example: rows (長男, name, 1) and (出生, date, 0) at name sizes 0
// and 2, in both directions; the date (or the larger name) is long enough to
// lengthen the box past 32.
TEST(DgAddPerson, WorkedExamplePositions) {
    const QString date = U("昭和三五年一月一日");
    struct Case {
        const char* name;
        int16_t direction;
        uint8_t nameSize;
        std::vector<Placed> texts;
        double width, height;
    } cases[] = {
        {"horizontal, size 0",
         1,
         0,
         {{U("長男"), {X + 1.0, Y - 4.0}, 2.5},
          {U("山田　太郎"), {X + 13.5, Y - 4.0}, 2.5},
          {U("出生"), {X + 1.0, Y - 8.0}, 2.5},
          {date, {X + 13.5, Y - 8.0}, 2.5}},
         22.5 + 12.5 + 3.0, // the date row: 18 bytes at 2.5, + 12.5, + 3.0
         -9.0},
        {"horizontal, size 2",
         1,
         2,
         {{U("長男"), {X + 1.0, Y - 5.25}, 2.5},
          {U("山田　太郎"), {X + 13.5, Y - 6.5}, 5.0},
          {U("出生"), {X + 1.0, Y - 10.5}, 2.5},
          {date, {X + 13.5, Y - 10.5}, 2.5}},
         25.0 + 12.5 + 3.0, // the name: 10 bytes at 5.0
         -11.5},
        {"vertical, size 0",
         0,
         0,
         {{U("長男"), {X - 4.0, Y - 1.0}, 2.5},
          {U("山田　太郎"), {X - 4.0, Y - 13.5}, 2.5},
          {U("出生"), {X - 8.0, Y - 1.0}, 2.5},
          {date, {X - 8.0, Y - 13.5}, 2.5}},
         -9.0,
         -(22.5 + 12.5 + 2.0)},
        {"vertical, size 2",
         0,
         2,
         {{U("長男"), {X - 5.25, Y - 1.0}, 2.5},
          {U("山田　太郎"), {X - 6.5, Y - 13.5}, 5.0},
          {U("出生"), {X - 10.5, Y - 1.0}, 2.5},
          {date, {X - 10.5, Y - 13.5}, 2.5}},
         -11.5,
         -(25.0 + 12.5 + 2.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingFixture f;
        f.state().Direction = c.direction;
        f.state().Config.氏名サイズ = c.nameSize;
        f.state().CanUndo = 1;
        const PersonData person = Eldest(f);
        ASSERT_TRUE(DgAddPerson(f.state(), person, X, Y));
        EXPECT_EQ(f.state().CanUndo, 0);
        const CanvasEntity* frame = f.Frame(person.id);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->insertionPoint(), QPointF(X, Y));
        EXPECT_NEAR(frame->width(), c.width, 1e-9);
        EXPECT_NEAR(frame->height(), c.height, 1e-9);
        ExpectTexts(f.Texts(person.id), c.texts);
    }
}

// The frame's layer, tags, fill by role, pen by sex and weight by the
// representative flag; a new box never gets the heir fills 53 or 52.
TEST(DgAddPerson, FrameColoursAndTags) {
    struct Case {
        const char* name;
        uint8_t isDecedent, deceased, sex, representative;
        int16_t fill, pen, weight;
    } cases[] = {
        {"living man", 0, 0, 1, 0, 255, 5, 9},       {"deceased woman", 0, 1, 2, 0, 254, 1, 9},
        {"sex not recorded", 0, 0, 0, 0, 255, 7, 9}, {"other sex code", 0, 1, 3, 0, 254, 7, 9},
        {"living decedent", 1, 0, 1, 0, 15, 5, 9},   {"deceased decedent", 1, 1, 2, 0, 15, 1, 9},
        {"representative", 0, 0, 1, 1, 255, 5, 53},
    };
    for (int16_t direction : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (direction ? ", horizontal" : ", vertical"));
            DrawingFixture f;
            f.state().Direction = direction;
            PersonData person = DrawingFixture::Person(U("山田"), U("花子"), c.sex);
            person.isDecedent = c.isDecedent;
            person.deceased = c.deceased;
            person.representative = c.representative;
            person = f.Add(person);
            const PersonData heir = f.Add(DrawingFixture::Person(U("山田"), U("一郎")));
            f.AddInheritance(person.id, heir.id, 11, 1); // the person passes on; it stays 255/254
            ASSERT_TRUE(DgAddPerson(f.state(), person, X, Y));
            const CanvasEntity* frame = f.Frame(person.id);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->layer(), DgLayer::AttrRect);
            EXPECT_EQ(frame->fillColor(), c.fill);
            EXPECT_EQ(frame->fillMode(), 1);
            EXPECT_EQ(frame->colorIndex(), c.pen);
            EXPECT_EQ(frame->lineWeight(), c.weight);
            EXPECT_EQ(Item(*frame, DgXData::DataType), std::make_pair(int16_t(1070), 201));
            EXPECT_EQ(Item(*frame, DgXData::PersonID), std::make_pair(int16_t(1071), person.id));
            EXPECT_EQ(Item(*frame, DgXData::PrintType).first, 0);
        }
    }
}

// Every text: layer AttrText, DataType 202, PersonID; Gothic for the heading
// line, Mincho for the rows; rotation 0, or exactly 1.5 x 3.14159265358979 in
// vertical writing; PrintType on the row texts of horizontal writing only.
TEST(DgAddPerson, TextTagsStylesAndRotation) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(direction ? "horizontal" : "vertical");
        DrawingFixture f;
        f.state().Direction = direction;
        f.state().Config.相続種別記載 = 1;
        PersonData person = DrawingFixture::Person(U("山田"), U("太郎"), Sex::Male, U("長男"));
        person.isDecedent = 1;
        person.deceased = 1;
        person.birth = EraDate(19600101, U("昭和"), 35);
        person = f.Add(person);
        ASSERT_TRUE(DgAddPerson(f.state(), person, X, Y));
        const std::vector<CanvasEntity*> texts = f.Texts(person.id);
        ASSERT_EQ(texts.size(), 5u);
        EXPECT_EQ(texts[0]->text(), U("被相続人"));
        for (size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(texts[i]->text().toStdString());
            const bool headingLine = i == 0;
            EXPECT_EQ(texts[i]->layer(), DgLayer::AttrText);
            EXPECT_EQ(Item(*texts[i], DgXData::DataType), std::make_pair(int16_t(1070), 202));
            EXPECT_EQ(Item(*texts[i], DgXData::PersonID), std::make_pair(int16_t(1071), person.id));
            if (direction == 0) {
                EXPECT_EQ(texts[i]->styleName(), headingLine ? DgTextStyle::VMSGothic : DgTextStyle::VMSMincho);
                EXPECT_EQ(texts[i]->rotation(), 4.7123889803846852);
                EXPECT_NE(texts[i]->rotation(), 4.7123889803846897);
                EXPECT_EQ(Item(*texts[i], DgXData::PrintType).first, 0);
            } else {
                EXPECT_EQ(texts[i]->styleName(), headingLine ? DgTextStyle::MSGothic : DgTextStyle::MSMincho);
                EXPECT_EQ(texts[i]->rotation(), 0.0);
                EXPECT_EQ(Item(*texts[i], DgXData::PrintType),
                          headingLine ? std::make_pair(int16_t(0), 0) : std::make_pair(int16_t(1070), 0));
            }
        }
    }
}

// PrintType carries each row's print type: a hidden person of a statutory
// list has its caption at 2 and its name at 1.
TEST(DgAddPerson, PrintTypeOfStatutoryListRows) {
    DrawingFixture f;
    f.state().DiagramType = 1;
    f.state().Direction = 1;
    const PersonData person = f.Add(DrawingFixture::Person(U("山田"), U("次郎"), Sex::Male, U("二男")));
    ASSERT_TRUE(DgAddPerson(f.state(), person, X, Y));
    const std::vector<CanvasEntity*> texts = f.Texts(person.id);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text(), U("(二男)"));
    EXPECT_EQ(Item(*texts[0], DgXData::PrintType), std::make_pair(int16_t(1070), 2));
    EXPECT_EQ(texts[1]->text(), U("山田　次郎"));
    EXPECT_EQ(Item(*texts[1], DgXData::PrintType), std::make_pair(int16_t(1070), 1));
    // Both start in the heading column; the name row is a name-size row.
    EXPECT_DOUBLE_EQ(texts[0]->insertionPoint().x(), X + 1.0);
    EXPECT_DOUBLE_EQ(texts[0]->insertionPoint().y(), Y - 4.0);
    EXPECT_DOUBLE_EQ(texts[1]->insertionPoint().x(), X + 1.0);
    EXPECT_DOUBLE_EQ(texts[1]->insertionPoint().y(), Y - 8.0);
}

// The heading line: which text, whether drawn, and where it pushes the rows.
TEST(DgAddPerson, HeadingLine) {
    struct Case {
        const char* name;
        int16_t diagramType;
        uint8_t isDecedent, deceased, livingWording, showKinds;
        bool heir;
        const char* heading;   // "" when no heading line is drawn
        const char* firstText; // the first row's first text
    } cases[] = {
        {"deceased decedent", 0, 1, 1, 1, 1, false, "被相続人", "山田　太郎"},
        {"living decedent, owner wording", 0, 1, 0, 1, 1, false, "所有者", "山田　太郎"},
        {"living decedent, plain wording", 0, 1, 0, 0, 1, false, "被相続人", "山田　太郎"},
        {"living decedent, other wording value", 0, 1, 0, 2, 1, false, "被相続人", "山田　太郎"},
        {"heir", 0, 0, 0, 1, 1, true, "相続人", "山田　太郎"},
        {"nobody", 0, 0, 0, 1, 1, false, "", "山田　太郎"},
        {"kinds not shown", 0, 1, 1, 1, 0, false, "", "山田　太郎"},
        // No birth date, so no 出生 row: the caption row comes first.
        {"statutory list", 1, 1, 1, 1, 1, false, "", "(被相続人)"},
    };
    for (int16_t direction : {0, 1}) {
        for (const Case& c : cases) {
            if (c.diagramType == 1 && direction == 0)
                continue; // a statutory list is written horizontally
            SCOPED_TRACE(std::string(c.name) + (direction ? ", horizontal" : ", vertical"));
            DrawingFixture f;
            f.state().Direction = direction;
            f.state().DiagramType = c.diagramType;
            f.state().Config.被相続人生存時表記 = c.livingWording;
            f.state().Config.相続種別記載 = c.showKinds;
            const PersonData other = f.Add(DrawingFixture::Person(U("山田"), U("一郎")));
            PersonData person = DrawingFixture::Person(U("山田"), U("太郎"));
            person.isDecedent = c.isDecedent;
            person.deceased = c.deceased;
            person = f.Add(person);
            if (c.heir)
                f.AddInheritance(other.id, person.id, 11, 1);
            ASSERT_TRUE(DgAddPerson(f.state(), person, X, Y));
            const std::vector<CanvasEntity*> texts = f.Texts(person.id);
            ASSERT_FALSE(texts.empty());
            const QString heading = U(c.heading);
            const size_t first = heading.isEmpty() ? 0 : 1;
            ASSERT_GT(texts.size(), first);
            // The first row sits one line further in when a heading line is drawn.
            const double across = heading.isEmpty() ? -4.0 : -7.5;
            EXPECT_EQ(texts[first]->text(), U(c.firstText));
            if (direction == 0)
                EXPECT_DOUBLE_EQ(texts[first]->insertionPoint().x(), X + across);
            else
                EXPECT_DOUBLE_EQ(texts[first]->insertionPoint().y(), Y + across);
            // The heading line is the box's only Gothic text.
            for (size_t i = first; i < texts.size(); ++i)
                EXPECT_FALSE(texts[i]->styleName().contains(U("Gothic"))) << texts[i]->text().toStdString();
            if (heading.isEmpty())
                continue;
            EXPECT_EQ(texts[0]->text(), heading);
            EXPECT_DOUBLE_EQ(texts[0]->height(), 2.5);
            EXPECT_EQ(texts[0]->insertionPoint(),
                      direction == 0 ? QPointF(X - 3.5, Y - 1.0) : QPointF(X + 1.0, Y - 3.5));
        }
    }
}

// The box's length along the lines: 32 at least, else the longest measured
// line + 3.0 (horizontal) or + 2.0 (vertical). A row text counts 12.5 more
// than its extent, except that in horizontal writing a full-width row, which
// starts in the heading column, counts from there: its extent only (the
// measure a renewal takes, so that renewing leaves the box as it was).
TEST(DgAddPerson, BoxLengthFollowsTheLongestLine) {
    const QString bytes40 = U("北海道札幌市中央区北一条西二丁目一番地三");         // 40 bytes: 50 long at 2.5
    const QString bytes48 = U("あいうえおかきくけこさしすせそたちつてとなにぬね"); // 48 bytes: 60 long
    struct Case {
        const char* name;
        std::function<void(PersonData&, DiagramState&)> setUp;
        double longest;           // measured, before the tail
        double horizontal = -1.0; // the same in horizontal writing when below 0
    } cases[] = {
        {"short lines", [](PersonData&, DiagramState&) {}, 0},
        {"address of 40 bytes",
         [&](PersonData& p, DiagramState& s) {
             s.Config.住所記載 = 3;
             p.address = bytes40;
         },
         50 + 12.5},
        {"full-width row of 48 bytes",
         [&](PersonData& p, DiagramState&) {
             p.extra[0] = PersonExtraData{1, QString(), DateData{}, bytes48};
             p.extraCount = 1;
         },
         60 + 12.5, 60},
        {"name of 20 bytes at 5.0",
         [](PersonData& p, DiagramState& s) {
             s.Config.氏名サイズ = 2;
             p.surname = U("寿限無寿限");
             p.givenName = U("無五劫の");
         },
         50 + 12.5},
    };
    for (int16_t direction : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (direction ? ", horizontal" : ", vertical"));
            DrawingFixture f;
            f.state().Direction = direction;
            PersonData person = DrawingFixture::Person(U("山田"), U("太郎"));
            c.setUp(person, f.state());
            person = f.Add(person);
            ASSERT_TRUE(DgAddPerson(f.state(), person, X, Y));
            const CanvasEntity* frame = f.Frame(person.id);
            ASSERT_NE(frame, nullptr);
            const double tail = direction == 0 ? 2.0 : 3.0;
            const double longest = direction == 1 && c.horizontal >= 0 ? c.horizontal : c.longest;
            const double expected = longest + tail > 32 ? longest + tail : 32;
            const double length = direction == 0 ? -frame->height() : frame->width();
            EXPECT_NEAR(length, expected, 1e-9);
        }
    }
}

// A run-time error inside is reported in the box titled DgAddPerson and gives
// false; CanUndo keeps its value.
TEST(DgAddPerson, ErrorIsReportedAndGivesFalse) {
    DrawingFixture f;
    f.state().CanUndo = 1;
    PersonData person = DrawingFixture::Person(U("山田"), U("太郎"));
    person.extraCount = 21;
    ScriptedUi ui;
    ui.answer(MsgResult::OK);
    EXPECT_FALSE(DgAddPerson(f.state(), person, X, Y));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, U("DgAddPerson"));
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(ui.boxes()[0].text.startsWith(U("9 "))) << ui.boxes()[0].text.toStdString();
    EXPECT_EQ(f.state().CanUndo, 1);
}

// A heading line 50 long (20 full-width characters) lengthens the box as a
// renewal measures it: its extent in vertical writing, 12.5 more in
// horizontal writing, then the tail.
TEST(DgAddPerson, HeadingLineLengthensTheBox) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(direction ? "horizontal" : "vertical");
        DrawingFixture f;
        f.state().Direction = direction;
        f.state().Config.相続種別記載 = 1;
        const PersonData decedent = f.Add(DrawingFixture::Person(U("山田"), U("一郎")));
        const PersonData person = f.Add(DrawingFixture::Person(U("山田"), U("太郎")));
        f.AddInheritance(decedent.id, person.id, 11, 1);
        f.AddInheritance(decedent.id, person.id, 11, 11);
        f.AddInheritance(decedent.id, person.id, 12, 11);
        ASSERT_TRUE(DgAddPerson(f.state(), person, X, Y));
        const std::vector<CanvasEntity*> texts = f.Texts(person.id);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0]->text(), U("相続人（承認・放棄）・家督相続人（放棄）"));
        EXPECT_NEAR(direction == 0 ? -f.Frame(person.id)->height() : f.Frame(person.id)->width(),
                    direction == 0 ? 50.0 + 2.0 : 50.0 + 12.5 + 3.0, 1e-9);
    }
}
