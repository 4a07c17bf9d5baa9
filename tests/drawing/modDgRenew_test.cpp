// Person box renewal: texts reused in drawing order, fills by role, the
// applicant mark, the joined lines refitted; the inheritance chain deletion;
// the renew-all command.
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPerson.h"
#include "drawing/modDgRelLine.h"
#include "drawing/modDgRenew.h"
#include "drawing/support/FamilyCanvas.h"

#include "platform/core/RuntimeError.h"
#include "support/RecordingObserver.h"
#include "support/ScriptedUi.h"

#include <QHash>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

namespace {

QStringList Handles(const std::vector<CanvasEntity*>& entities) {
    QStringList out;
    for (const CanvasEntity* e : entities)
        out << e->handle();
    return out;
}

const char* Name(int16_t direction) {
    return direction == 0 ? "vertical" : "horizontal";
}

constexpr double X = 40.0;
constexpr double Y = -20.0;

// The renewed box's texts against those of a box drawn afresh: same lines,
// places, heights, faces, rotation and tags.
void ExpectSameTexts(const std::vector<CanvasEntity*>& got, const std::vector<CanvasEntity*>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(want[i]->text().toStdString());
        EXPECT_EQ(got[i]->text(), want[i]->text());
        EXPECT_EQ(got[i]->insertionPoint(), want[i]->insertionPoint());
        EXPECT_EQ(got[i]->height(), want[i]->height());
        EXPECT_EQ(got[i]->styleName(), want[i]->styleName());
        EXPECT_EQ(got[i]->rotation(), want[i]->rotation());
        EXPECT_EQ(XData(*got[i]), XData(*want[i]));
    }
}

// A box drawn afresh by DgAddPerson at the same corner point: the renewed box
// must look the same (an explanation diagram has no row that the two measure
// differently).
void ExpectSameAsFreshBox(FamilyCanvas& f, const PersonData& person) {
    FamilyCanvas fresh(f.state().Direction);
    fresh.state().Config = f.state().Config;
    fresh.state().gclsPerson = f.state().gclsPerson;
    ASSERT_TRUE(DgAddPerson(fresh.state(), person, X, Y));
    ExpectSameTexts(f.Texts(person.id), fresh.Texts(person.id));
    EXPECT_EQ(f.Frame(person.id)->width(), fresh.Frame(person.id)->width());
    EXPECT_EQ(f.Frame(person.id)->height(), fresh.Frame(person.id)->height());
}

// 長男 山田太郎, born 1960, with an address that takes two lines, drawn at
// (X, Y) with the address shown: a box of seven texts.
bool DrawTaroWithAddress(FamilyCanvas& f, PersonData& person) {
    f.state().Config.住所記載 = 3;
    person = DrawingFixture::Person(U("山田"), U("太郎"), Sex::Male, U("長男"));
    person.birth = EraDate(19600101, U("昭和"), 35);
    person.address = U("東京都千代田区千代田一番一号東京都千代田区千代田一番一号");
    person = f.Add(person);
    return DgAddPerson(f.state(), person, X, Y);
}

// The box keeps its place; its texts are the old ones in drawing order while
// they last (surplus ones deleted, missing ones added), laid out as a fresh
// box would be.
TEST(DgRenewPerson, ReusesTextsInOrder) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        FamilyCanvas f(direction);
        PersonData person;
        ASSERT_TRUE(DrawTaroWithAddress(f, person));
        const std::vector<CanvasEntity*> before = f.Texts(person.id);
        ASSERT_EQ(before.size(), 7u); // caption, name, 出生, date, 住所 and two address lines
        const QStringList oldHandles = Handles(before);

        // Fewer lines: the first old texts are reused, the rest deleted.
        person.address = U("東京都");
        ASSERT_TRUE(f.state().gclsPerson.UpdatePersonData(person));
        f.state().CanUndo = 1;
        ASSERT_TRUE(DgRenewPerson(f.state(), person));
        EXPECT_EQ(f.state().CanUndo, 0);
        EXPECT_EQ(Handles(f.Texts(person.id)), oldHandles.mid(0, 6));
        EXPECT_TRUE(before.back()->isDeleted());
        EXPECT_EQ(f.Frame(person.id)->insertionPoint(), QPointF(X, Y));
        ExpectSameAsFreshBox(f, person);

        // More lines: the kept texts first, new ones after them.
        person.death = EraDate(20200101, U("令和"), 2);
        person.deceased = 1;
        ASSERT_TRUE(f.state().gclsPerson.UpdatePersonData(person));
        ASSERT_TRUE(DgRenewPerson(f.state(), person));
        const QStringList now = Handles(f.Texts(person.id));
        ASSERT_EQ(now.size(), 8);
        EXPECT_EQ(now.mid(0, 6), oldHandles.mid(0, 6));
        EXPECT_FALSE(oldHandles.contains(now[6]));
        ExpectSameAsFreshBox(f, person);
    }
}

// Data that restacks the rows: a taller name line, a heading line that
// appears, rows added above others, a statutory list's name wrapped onto a
// second line that starts in the heading column. The renewed texts sit where
// a box drawn afresh with the new data puts them, and the frame ends as far
// across the lines. (A box's length along the lines is not compared: a new
// box counts neither the heading line nor a full-width row's start.)
TEST(DgRenewPerson, RestackedRowsSitWhereAFreshBoxPutsThem) {
    struct Case {
        const char* name;
        bool statutory; // a statutory list is written horizontally only
        std::function<void(DiagramState&, PersonData&)> before, change;
    } cases[] = {
        {"taller name line", false, [](DiagramState&, PersonData& p) { p.relationName = U("長男"); },
         [](DiagramState& s, PersonData& p) {
             s.Config.氏名サイズ = 2;
             p.birth = EraDate(19600101, U("昭和"), 35);
         }},
        {"heading line appears", false, [](DiagramState& s, PersonData&) { s.Config.相続種別記載 = 1; },
         [](DiagramState&, PersonData& p) {
             p.isDecedent = 1;
             p.deceased = 1;
             p.death = EraDate(20200101, U("令和"), 2);
         }},
        {"rows added", false, [](DiagramState& s, PersonData&) { s.Config.住所記載 = 3; },
         [](DiagramState& s, PersonData& p) {
             s.Config.氏名サイズ = 1;
             p.relationName = U("二男");
             p.birth = EraDate(19600101, U("昭和"), 35);
             p.address = U("東京都千代田区千代田一番一号東京都千代田区千代田一番一号");
         }},
        {"statutory list, name wrapped", true, [](DiagramState& s, PersonData&) { s.Config.氏名サイズ = 2; },
         [](DiagramState&, PersonData& p) {
             p.givenName = QString(21, QChar(0x592A));
             p.birth = EraDate(19600101, U("昭和"), 35);
         }},
    };
    for (int16_t direction : {0, 1}) {
        for (const Case& c : cases) {
            if (c.statutory && direction == 0)
                continue;
            SCOPED_TRACE(testing::Message() << Name(direction) << ", " << c.name);
            FamilyCanvas f(direction);
            if (c.statutory)
                f.state().DiagramType = DiagramKind::StatutoryList;
            PersonData person = DrawingFixture::Person(U("山田"), U("太郎"));
            c.before(f.state(), person);
            person = f.Add(person);
            ASSERT_TRUE(DgAddPerson(f.state(), person, X, Y));
            const size_t drawn = f.Texts(person.id).size();

            c.change(f.state(), person);
            ASSERT_TRUE(f.state().gclsPerson.UpdatePersonData(person));
            ASSERT_TRUE(DgRenewPerson(f.state(), person));
            EXPECT_NE(f.Texts(person.id).size(), drawn) << "the change should restack the rows";

            FamilyCanvas fresh(direction);
            fresh.state().DiagramType = f.state().DiagramType;
            fresh.state().Config = f.state().Config;
            fresh.state().gclsPerson = f.state().gclsPerson;
            ASSERT_TRUE(DgAddPerson(fresh.state(), person, X, Y));
            ExpectSameTexts(f.Texts(person.id), fresh.Texts(person.id));
            if (direction == 0)
                EXPECT_EQ(f.Frame(person.id)->width(), fresh.Frame(person.id)->width());
            else
                EXPECT_EQ(f.Frame(person.id)->height(), fresh.Frame(person.id)->height());
        }
    }
}

// Switching the heading line off: the old heading text carries the first row.
TEST(DgRenewPerson, HeadingSwitchedOffReusesItsText) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        FamilyCanvas f(direction);
        f.state().Config.相続種別記載 = 1;
        PersonData decedent = DrawingFixture::Person(U("山田"), U("太郎"));
        decedent.isDecedent = 1;
        decedent.deceased = 1;
        decedent = f.Add(decedent);
        ASSERT_TRUE(DgAddPerson(f.state(), decedent, X, Y));
        const std::vector<CanvasEntity*> before = f.Texts(decedent.id);
        ASSERT_EQ(before.size(), 2u);
        EXPECT_EQ(before[0]->text(), U("被相続人"));

        f.state().Config.相続種別記載 = 0;
        ASSERT_TRUE(DgRenewPerson(f.state(), decedent));
        const std::vector<CanvasEntity*> after = f.Texts(decedent.id);
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0], before[0]);
        EXPECT_EQ(after[0]->text(), U("山田　太郎"));
        EXPECT_EQ(after[0]->styleName(), direction == 0 ? DgTextStyle::VMSMincho : DgTextStyle::MSMincho);
        EXPECT_TRUE(before[1]->isDeleted());
        ExpectSameAsFreshBox(f, decedent);
    }
}

// Fills by role on renewal: the decedent 15 whatever its records; an heir of
// an accepted record 53 living, 52 deceased; an heir of renounced records
// only, and anybody else, 255 or 254. Pen by sex, weight by the
// representative flag.
TEST(DgRenewPerson, RecoloursByRole) {
    struct Case {
        const char* name;
        uint8_t isDecedent, deceased, sex, representative;
        int16_t condition; // of a record naming the person as heir; 0 for none
        int16_t fill, pen, weight;
    } cases[] = {
        {"accepted heir, living", 0, 0, 1, 0, 1, 53, 5, 9},
        {"accepted heir, deceased", 0, 1, 2, 0, 1, 52, 1, 9},
        {"renounced heir, living", 0, 0, 0, 0, 11, 255, 7, 9},
        {"renounced heir, deceased", 0, 1, 1, 1, 11, 254, 5, 53},
        {"no record, living", 0, 0, 2, 0, 0, 255, 1, 9},
        {"decedent heir of an accepted record", 1, 1, 1, 0, 1, 15, 5, 9},
    };
    for (int16_t direction : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << Name(direction) << ", " << c.name);
            FamilyCanvas f(direction);
            PersonData person = DrawingFixture::Person(U("山田"), U("花子"), c.sex);
            person.isDecedent = c.isDecedent;
            person.deceased = c.deceased;
            person.representative = c.representative;
            person = f.Add(person);
            const PersonData other = f.Add(DrawingFixture::Person(U("山田"), U("一郎")));
            ASSERT_TRUE(DgAddPerson(f.state(), person, X, Y));
            if (c.condition != 0)
                f.AddInheritance(other.id, person.id, 11, c.condition);
            ASSERT_TRUE(DgRenewPerson(f.state(), person));
            const CanvasEntity* frame = f.Frame(person.id);
            EXPECT_EQ(frame->fillColor(), c.fill);
            EXPECT_EQ(frame->colorIndex(), c.pen);
            EXPECT_EQ(frame->lineWeight(), c.weight);
            EXPECT_EQ(frame->fillMode(), 1);
        }
    }
}

// A person without a box gets one at the origin, coloured and sized to its
// lines, tagged like a new box.
TEST(DgRenewPerson, MissingBoxIsMadeAtTheOrigin) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        FamilyCanvas f(direction);
        PersonData person = DrawingFixture::Person(U("山田"), U("花子"), Sex::Female);
        person.deceased = 1;
        person.birth = EraDate(19600101, U("昭和"), 35);
        person = f.Add(person);
        ASSERT_TRUE(DgRenewPerson(f.state(), person));
        const CanvasEntity* frame = f.Frame(person.id);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->insertionPoint(), QPointF(0, 0));
        EXPECT_EQ(frame->layer(), DgLayer::AttrRect);
        EXPECT_EQ(frame->fillColor(), 254);
        EXPECT_EQ(frame->colorIndex(), 1);
        EXPECT_EQ(XData(*frame), (QStringList{"DataType:1070=201", "PersonID:1071=" + QString::number(person.id)}));
        // Two rows: 9 across; the date row makes it 37 (vertical) or 38 along.
        EXPECT_NEAR(frame->width(), direction == 0 ? -9.0 : 38.0, 1e-9);
        EXPECT_NEAR(frame->height(), direction == 0 ? -37.0 : -9.0, 1e-9);
        EXPECT_EQ(f.Texts(person.id).size(), 3u); // the name, 出生 and the date
    }
}

// A box whose new texts cannot be laid out (a surname of 200 000 characters
// from a damaged database) keeps every text, frame and line as it was: the
// renewal stops with its overflow before anything of the box is lost.
TEST(DgRenewPerson, TextsThatCannotBeLaidOutLeaveTheBoxAsItWas) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        FamilyCanvas f(direction);
        PersonData person;
        ASSERT_TRUE(DrawTaroWithAddress(f, person));
        auto look = [&f, &person] {
            QStringList lines;
            for (const CanvasEntity* t : f.Texts(person.id))
                lines << t->handle() + u' ' + t->text() + QStringLiteral(" %1,%2").arg(t->insertionPoint().x()).arg(
                                                              t->insertionPoint().y());
            const CanvasEntity* frame = f.Frame(person.id);
            lines << QStringLiteral("frame %1 %2").arg(frame->width()).arg(frame->height());
            return lines;
        };
        const QStringList before = look();
        const int entities = f.state().Document.entityCount();

        person.surname = QString(200000, QChar(0x5c71));
        ASSERT_TRUE(f.state().gclsPerson.UpdatePersonData(person));
        EXPECT_THROW(RenewPersonBox(f.state(), person), RuntimeError);
        EXPECT_EQ(look(), before);
        EXPECT_EQ(f.state().Document.entityCount(), entities);

        ScriptedUi ui;
        ui.answer(MsgResult::OK);
        EXPECT_FALSE(DgRenewPerson(f.state(), person));
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("DgRenewPerson"));
        // Whose box it is, with the endless name cut short.
        EXPECT_TRUE(ui.boxes()[0].text.startsWith(QStringLiteral("6 オーバーフローしました。（人物ID %1: %2…）")
                                                      .arg(person.id)
                                                      .arg(QString(20, QChar(0x5c71)))))
            << ui.boxes()[0].text.left(200).toStdString();
        EXPECT_LT(ui.boxes()[0].text.size(), 100);
        EXPECT_EQ(look(), before);
        EXPECT_EQ(f.state().Document.entityCount(), entities);
    }
}

// The applicant of a statutory list gets "(申出人)" 2.0 beyond its last name
// line, level with it; a name line of the widest wrap (60) still takes it
// beside. Nobody else, no explanation diagram, and no box of an earlier
// applicant keeps a mark.
TEST(DgRenewPerson, ApplicantMarkBesideTheName) {
    struct Case {
        const char* name;
        uint8_t nameSize;
        int givenLength; // given-name characters after "山田　"
        double nameWidth; // of the last name line
    } cases[] = {
        {"short name", 0, 2, 12.5},
        // 24 full-width characters: 48 bytes, the wrap width at size 0.
        {"widest line at size 0", 0, 21, 60.0},
        // 16 characters at 3.75 high: 32 bytes, the wrap width at size 1.
        {"widest line at size 1", 1, 13, 60.0},
        // Two lines at size 2 (24 bytes each, 5.0 high): the last one counts.
        {"second name line at size 2", 2, 21, 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FamilyCanvas f(1);
        f.state().DiagramType = DiagramKind::StatutoryList;
        f.state().Config.氏名サイズ = c.nameSize;
        PersonData person = f.Add(DrawingFixture::Person(U("山田"), QString(c.givenLength, QChar(0x592A)), Sex::Male, U("長男")));
        const PersonData other = f.Add(DrawingFixture::Person(U("山田"), U("花子"), Sex::Female, U("妻")));
        ASSERT_TRUE(DgAddPerson(f.state(), person, X, Y));
        ASSERT_TRUE(DgAddPerson(f.state(), other, X, Y - 40));
        f.state().OfferPersonID = person.id;
        ASSERT_TRUE(DgRenewPerson(f.state(), person));
        ASSERT_TRUE(DgRenewPerson(f.state(), other));

        const std::vector<CanvasEntity*> texts = f.Texts(person.id);
        ASSERT_GE(texts.size(), 2u);
        const CanvasEntity* name = texts[texts.size() - 2];
        const CanvasEntity* mark = texts.back();
        EXPECT_EQ(mark->text(), U("(申出人)"));
        EXPECT_DOUBLE_EQ(name->boundingBox().maxX - name->boundingBox().minX, c.nameWidth);
        EXPECT_DOUBLE_EQ(mark->insertionPoint().x(), X + 1.0 + c.nameWidth + 2.0);
        const double nameHeight = c.nameSize == 0 ? 2.5 : c.nameSize == 1 ? 3.75 : 5.0;
        EXPECT_DOUBLE_EQ(mark->insertionPoint().y(), name->insertionPoint().y() + (nameHeight - 2.5) / 2);
        EXPECT_EQ(mark->height(), 2.5);
        EXPECT_EQ(mark->styleName(), DgTextStyle::MSMincho);
        EXPECT_EQ(mark->findExtData(DgXData::PrintType), nullptr);
        // The mark, measured from the heading column, sets the width: "(申出人)" is 8 bytes.
        EXPECT_DOUBLE_EQ(f.Frame(person.id)->width(), std::max(32.0, c.nameWidth + 2.0 + 10.0 + 3.0));
        EXPECT_DOUBLE_EQ(f.Frame(person.id)->height(), name->insertionPoint().y() - 1.0 - Y);
        for (const CanvasEntity* t : f.Texts(other.id))
            EXPECT_NE(t->text(), U("(申出人)"));

        // A new applicant: the old one's mark goes with its renewal.
        f.state().OfferPersonID = other.id;
        ASSERT_TRUE(DgRenewPerson(f.state(), person));
        EXPECT_TRUE(mark->isDeleted());
        for (const CanvasEntity* t : f.Texts(person.id))
            EXPECT_NE(t->text(), U("(申出人)"));
    }

    FamilyCanvas f(1); // an explanation diagram marks nobody
    PersonData person = f.Add(DrawingFixture::Person(U("山田"), U("太郎")));
    ASSERT_TRUE(DgAddPerson(f.state(), person, X, Y));
    f.state().OfferPersonID = person.id;
    ASSERT_TRUE(DgRenewPerson(f.state(), person));
    for (const CanvasEntity* t : f.Texts(person.id))
        EXPECT_NE(t->text(), U("(申出人)"));
}

// A box drawn and then renewed with nothing changed keeps its size: both
// measure a line by one rule, also where the two used to differ (a heading
// line of many kinds, a statutory list's name wrapped at its widest line,
// which starts in the heading column and counts from there).
TEST(DgRenewPerson, RenewalWithoutAChangeKeepsTheBox) {
    struct Case {
        const char* name;
        int16_t direction;
        int16_t kind;
        int givenLength; // given-name characters after "山田"
        bool heading;
    } cases[] = {
        {"explanation, vertical, long heading", 0, DiagramKind::Explanation, 2, true},
        {"explanation, horizontal, long heading", 1, DiagramKind::Explanation, 2, true},
        {"statutory list, name wrapped at its widest line", 1, DiagramKind::StatutoryList, 30, false},
        {"statutory list, short name", 1, DiagramKind::StatutoryList, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FamilyCanvas f(c.direction);
        f.state().DiagramType = c.kind;
        f.state().Config.相続種別記載 = c.heading ? 1 : 0;
        PersonData person =
            f.Add(DrawingFixture::Person(U("山田"), QString(c.givenLength, QChar(0x592A)), Sex::Male, U("長男")));
        const PersonData father = f.Add(DrawingFixture::Person(U("山田"), U("一郎"), Sex::Male));
        const PersonData mother = f.Add(DrawingFixture::Person(U("山田"), U("花子"), Sex::Female));
        if (c.heading) {
            // Three kinds, one renounced: a heading longer than the box.
            for (const auto& [from, kind, condition] :
                 {std::tuple{father.id, 11, 11}, std::tuple{mother.id, 14, 1}, std::tuple{mother.id, 13, 12}}) {
                InheritanceData record;
                record.decedentId = from;
                record.heirId = person.id;
                record.inheritanceKind = int16_t(kind);
                record.condition = int16_t(condition);
                f.state().gclsPerson.SetInheritanceData(record);
            }
        }
        ASSERT_TRUE(DgAddPerson(f.state(), person, X, Y));
        const CanvasEntity* frame = f.Frame(person.id);
        const double width = frame->width(), height = frame->height();
        // The measure the frame was sized by, from its own texts.
        double longest = 0;
        for (const CanvasEntity* text : f.Texts(person.id)) {
            const CanvasBox box = text->boundingBox();
            longest = std::max(longest, c.direction == 0 ? box.maxY - box.minY : box.maxX - (X + 1.0));
        }
        if (c.direction == 1 && !c.heading) {
            EXPECT_DOUBLE_EQ(width, std::max(32.0, longest + 3.0)) << "horizontal: from the heading column";
        }
        uint64_t settled = 0;
        for (int renewal = 1; renewal <= 2; ++renewal) {
            SCOPED_TRACE(renewal);
            ASSERT_TRUE(DgRenewPerson(f.state(), person));
            EXPECT_DOUBLE_EQ(frame->width(), width);
            EXPECT_DOUBLE_EQ(frame->height(), height);
            // Nothing to write: no change for the undo step or the views.
            if (renewal > 1) {
                EXPECT_EQ(f.state().Document.revision(), settled) << "a renewal without a change wrote the drawing";
            }
            settled = f.state().Document.revision();
        }
    }
}

// A box that shrank leaves the end of a joined line outside: renewal pulls it
// back in (the box now 5 across, narrower than 2G: half a unit inside the
// corner side), the vertex next to it following.
TEST(DgRenewPerson, RefitsJoinedLines) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        FamilyCanvas f(direction);
        f.state().Config.住所記載 = 3;
        const bool v = f.vertical();
        PersonData parent = DrawingFixture::Person(U("山田"), U("太郎"));
        parent.birth = EraDate(19300101, U("昭和"), 5);
        parent.death = EraDate(20000101, U("平成"), 12);
        parent.deceased = 1;
        parent.address = U("東京都");
        parent = f.Add(parent);
        ASSERT_TRUE(DgAddPerson(f.state(), parent, 0, 0)); // four rows: 17 across
        const QPointF childAt = v ? QPointF(0, -60) : QPointF(60, 0);
        const PersonData child = f.Draw(U("一郎"), Sex::Male, childAt.x(), childAt.y());
        const CanvasEntity* line = f.ChildLine(f.Child(child.id, parent.id, 0));
        ASSERT_NE(line, nullptr);
        auto turn = [v](double x, double y) { return v ? QPointF(x, y) : QPointF(-y, x); };
        EXPECT_EQ(Vertices(*line).back(), turn(-8, -16));

        parent.birth = DateData();
        parent.death = DateData();
        parent.address.clear();
        ASSERT_TRUE(f.state().gclsPerson.UpdatePersonData(parent));
        ASSERT_TRUE(DgRenewPerson(f.state(), parent));
        EXPECT_EQ(Vertices(*line), (std::vector<QPointF>{turn(-4, -76), turn(-4, -56), turn(-2, -56), turn(-2, -16)}));
    }
}

// Inheritance chains: A passed to B, B passed to C (and D).
class InheritanceChain : public testing::Test {
protected:
    InheritanceChain() : f(0) {
        a = f.Draw(U("甲"), Sex::Male, 0, 0).id;
        b = f.Draw(U("乙"), Sex::Male, -20, 0).id;
        c = f.Draw(U("丙"), Sex::Male, -40, 0).id;
        d = f.Draw(U("丁"), Sex::Male, -60, 0).id;
    }
    QVector<InheritanceData> Records() {
        QVector<InheritanceData> all;
        f.state().gclsPerson.GetInheritanceDataByInheriteeID(0, all);
        return all;
    }
    QStringList Pairs() {
        QStringList out;
        for (const InheritanceData& r : Records())
            out << QStringLiteral("%1>%2").arg(r.decedentId).arg(r.heirId);
        return out;
    }
    InheritanceData Record(int32_t id) {
        for (const InheritanceData& r : Records())
            if (r.id == id)
                return r;
        ADD_FAILURE() << "no record " << id;
        return {};
    }
    QString P(int32_t x, int32_t y) { return QStringLiteral("%1>%2").arg(x).arg(y); }
    int16_t Fill(int32_t id) { return f.Frame(id)->fillColor(); }

    FamilyCanvas f;
    int32_t a = 0, b = 0, c = 0, d = 0;
};

// B stops being an heir, so what B passed on goes too, down the chain; the
// boxes of B, C and D lose their heir fill.
TEST_F(InheritanceChain, RemovesWhatTheHeirPassedOn) {
    const int32_t ab = f.AddInheritance(a, b, 11, 1);
    f.AddInheritance(b, c, 11, 1);
    f.AddInheritance(c, d, 11, 1);
    f.AddInheritance(a, d, 11, 1); // D also inherits from A directly
    for (int32_t id : {b, c, d})
        ASSERT_TRUE(DgRenewPerson(f.state(), f.Get(id)));
    ASSERT_EQ(Fill(c), 53);
    DeleteInheritanceChain(f.state(), Record(ab));
    EXPECT_EQ(Pairs(), QStringList{P(a, d)});
    EXPECT_EQ(Fill(b), 255);
    EXPECT_EQ(Fill(c), 255);
    EXPECT_EQ(Fill(d), 53) << "still heir of A";
}

// B still inherits from D: B's own passing on stays.
TEST_F(InheritanceChain, KeepsWhatAStillHeirPassedOn) {
    const int32_t ab = f.AddInheritance(a, b, 11, 1);
    f.AddInheritance(d, b, 11, 1);
    f.AddInheritance(b, c, 11, 1);
    DeleteInheritanceChain(f.state(), Record(ab));
    EXPECT_EQ(Pairs(), (QStringList{P(d, b), P(b, c)}));
    EXPECT_EQ(Fill(b), 53);
}

// Records that pass back and forth end: each is removed once.
TEST_F(InheritanceChain, CycleEnds) {
    const int32_t ab = f.AddInheritance(a, b, 11, 1);
    f.AddInheritance(b, a, 11, 1);
    f.AddInheritance(b, c, 11, 1);
    f.AddInheritance(c, a, 11, 1);
    DeleteInheritanceChain(f.state(), Record(ab));
    EXPECT_EQ(Pairs(), QStringList());
}

// A record without a valid heir takes only itself: the records of other
// decedents (and those converted from the older layout, whose decedent id is
// 0) stay.
TEST_F(InheritanceChain, HeirIdZeroTakesNothingElse) {
    const int32_t broken = f.AddInheritance(a, 0, 11, 1);
    f.AddInheritance(0, c, 11, 1);
    f.AddInheritance(a, b, 11, 1);
    f.AddInheritance(b, d, 11, 1);
    DeleteInheritanceChain(f.state(), Record(broken));
    EXPECT_EQ(Pairs(), (QStringList{P(0, c), P(a, b), P(b, d)}));
}

// Renew-all: share totals first, then every box in store order, one notice
// of every renewed person (with its new share) and a redraw, and no undo.
TEST(mnuMapRenewAttr_Click, RenewsEveryBoxAndRow) {
    FamilyCanvas f(1);
    f.state().Config.相続分合計記載 = 1;
    PersonData decedent = DrawingFixture::Person(U("山田"), U("太郎"));
    decedent.isDecedent = 1;
    decedent.deceased = 1;
    decedent = f.Add(decedent);
    const PersonData wife = f.Draw(U("花子"), Sex::Female, 0, -20);
    const PersonData son = f.Draw(U("一郎"), Sex::Male, 0, -40);
    ASSERT_TRUE(DgAddPerson(f.state(), decedent, 0, 0));
    f.AddInheritance(decedent.id, wife.id, 11, 1, 0, U("1/2"));
    f.AddInheritance(decedent.id, son.id, 11, 1, 0, U("1/2"));

    RecordingObserver observer;
    f.state().Observer = &observer;
    f.state().CanUndo = 1;
    mnuMapRenewAttr_Click(f.state());

    EXPECT_EQ(observer.notices, (QStringList{QStringLiteral("changed %1,%2,%3").arg(decedent.id).arg(wife.id).arg(son.id),
                                             QStringLiteral("redraw")}));
    QStringList shares;
    for (const PersonData& p : observer.changed)
        shares << QStringLiteral("%1/%2").arg(p.shareNumerator).arg(p.shareDenominator);
    EXPECT_EQ(shares, (QStringList{"0/0", "1/2", "1/2"})) << "the grid must be given the renewed totals";
    EXPECT_EQ(f.state().CanUndo, 0);
    EXPECT_EQ(f.Frame(wife.id)->fillColor(), 53);
    EXPECT_EQ(f.Frame(son.id)->fillColor(), 53);
    QStringList sonTexts;
    for (const CanvasEntity* t : f.Texts(son.id))
        sonTexts << t->text();
    EXPECT_TRUE(sonTexts.contains(U("計　１／２"))) << sonTexts.join('|').toStdString();

    // Renewing again with nothing changed leaves every box as it is.
    const uint64_t renewed = f.state().Document.revision();
    mnuMapRenewAttr_Click(f.state());
    EXPECT_EQ(f.state().Document.revision(), renewed) << "renewing unchanged boxes wrote the drawing";
    f.state().Observer = nullptr;
}

// Renewing every box only reads the store's person list: the list the grid
// is handed must be the store's own storage, not a copy that writing
// through a shared list would make of every person.
TEST(mnuMapRenewAttr_Click, ReadsThePersonListWithoutCopyingIt) {
    struct ListWatcher : RecordingObserver {
        const PersonData* seen = nullptr;
        void personsChanged(const QVector<PersonData>& persons) override {
            seen = persons.constData();
            RecordingObserver::personsChanged(persons);
        }
    };
    FamilyCanvas f(1);
    PersonData decedent = DrawingFixture::Person(U("山田"), U("太郎"));
    decedent.isDecedent = 1;
    decedent = f.Add(decedent);
    const PersonData wife = f.Draw(U("花子"), Sex::Female, 0, -20);
    ASSERT_TRUE(DgAddPerson(f.state(), decedent, 0, 0));
    f.AddInheritance(decedent.id, wife.id, 11, 1, 0, U("1/1"));

    ListWatcher watcher;
    f.state().Observer = &watcher;
    for (int round = 1; round <= 2; ++round) { // the second round clears shares the first one set
        SCOPED_TRACE(round);
        watcher.seen = nullptr;
        mnuMapRenewAttr_Click(f.state());
        QVector<PersonData> stored;
        f.state().gclsPerson.GetPersonDataAll(stored);
        ASSERT_NE(watcher.seen, nullptr);
        EXPECT_EQ(watcher.seen, stored.constData()) << "the person list was copied while the boxes were renewed";
    }
    f.state().Observer = nullptr;
}

} // namespace
