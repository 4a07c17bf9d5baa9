#include "drawing/modDgImport.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgPerson.h"
#include "drawing/support/FamilyCanvas.h"
#include "drawing/support/ImportSourceDouble.h"
#include "platform/canvas/CanvasEntity.h"
#include "support/RecordingObserver.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

// Everything the store holds, to tell whether anything changed.
struct StoreDump {
    QVector<PersonData> persons;
    QVector<RelationData> relations;
    QVector<CoupleRelData> couples;
    explicit StoreDump(const CPerson& store) {
        store.GetPersonDataAll(persons);
        store.GetRelationDataAll(relations);
        store.GetCoupleRelDataAll(couples);
    }
    bool operator==(const StoreDump& o) const {
        return persons == o.persons && relations == o.relations && couples == o.couples;
    }
};

// Every live entity in drawing order: kind, layer, handle, extended data and
// vertices (the document's next-handle counter aside).
QStringList drawingText(const CanvasDocument& document) {
    QStringList lines;
    for (const CanvasEntity* e : document.entities()) {
        QString line = e->typeName() + QLatin1Char('|') + e->layer() + QLatin1Char('|') + e->handle() +
                       QLatin1Char('|') + XData(*e).join(QLatin1Char(','));
        if (e->typeName() == QLatin1String("VDPOLYLINE"))
            for (const QPointF& v : Vertices(*e))
                line += QStringLiteral("|%1 %2").arg(v.x()).arg(v.y());
        lines << line;
    }
    return lines;
}

// Where DgAddPerson puts the frame of this person's box at that corner.
CanvasBox frameAt(int16_t direction, const PersonData& person, double x, double y) {
    FamilyCanvas reference(direction);
    PersonData stored = reference.Add(person);
    EXPECT_TRUE(DgAddPerson(reference.state(), stored, x, y));
    return reference.Edges(stored.id);
}

void expectBox(const CanvasBox& actual, const CanvasBox& expected) {
    EXPECT_NEAR(actual.minX, expected.minX, 1e-9);
    EXPECT_NEAR(actual.minY, expected.minY, 1e-9);
    EXPECT_NEAR(actual.maxX, expected.maxX, 1e-9);
    EXPECT_NEAR(actual.maxY, expected.maxY, 1e-9);
}

} // namespace

// The anchor corner of the area lands on the (snapped) click: the top left
// in horizontal writing, the top right in vertical writing.
TEST(ImportPersonTest, BoxesKeepTheirLayoutAtTheAnchor) {
    struct Case {
        const char* name;
        int16_t direction;
        double x, y;
        bool snap;
        QPointF first, second; // expected corners
    };
    // Corners (100, -40) and (100, -80); area 100..130 across, -96..-40 down.
    const Case cases[] = {
        {"horizontal", WritingDirection::Horizontal, 20, -20, false, {20, -20}, {20, -60}},
        {"vertical: right edge at the click", WritingDirection::Vertical, 20, -20, false, {-10, -20}, {-10, -60}},
        {"snapped to the grid", WritingDirection::Horizontal, 21.5, -18.7, true, {20, -20}, {20, -60}},
        {"not snapped", WritingDirection::Horizontal, 21.5, -18.7, false, {21.5, -18.7}, {21.5, -58.7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FamilyCanvas canvas(c.direction);
        ASSERT_EQ(canvas.state().GridUnit, 4.0);
        ImportSourceDouble source;
        source.area = {100, -96, 130, -40};
        source.addPerson(11, QStringLiteral("一郎"), Sex::Male, 100, -40);
        source.addPerson(12, QStringLiteral("二郎"), Sex::Male, 100, -80);
        ASSERT_TRUE(ImportPerson(canvas.state(), source, c.x, c.y, c.snap));
        expectBox(canvas.Edges(1), frameAt(c.direction, source.persons[0], c.first.x(), c.first.y()));
        expectBox(canvas.Edges(2), frameAt(c.direction, source.persons[1], c.second.x(), c.second.y()));
    }
}

// Records arrive under the open diagram's next ids, a decedent as an
// ordinary person, a missing parent stays 0, the lines take their shapes
// moved like the boxes, and a line record without a drawn line is skipped.
TEST(ImportPersonTest, RecordsAndLinesJoinTheOpenDiagram) {
    FamilyCanvas canvas(WritingDirection::Horizontal);
    RecordingObserver observer;
    const PersonData a = canvas.Draw(QStringLiteral("太郎"), Sex::Male, 0, 0);
    const PersonData b = canvas.Draw(QStringLiteral("花子"), Sex::Female, 80, 0);
    canvas.CoupleLine(canvas.Couple(a.id, b.id));
    canvas.state().Observer = &observer;

    ImportSourceDouble source;
    source.area = {100, -116.5, 232, -40};
    source.addPerson(51, QStringLiteral("父"), Sex::Male, 100, -40);
    source.addPerson(52, QStringLiteral("母"), Sex::Female, 180, -40);
    source.addPerson(53, QStringLiteral("子"), Sex::Male, 140, -100);
    source.persons[1].isDecedent = 1;
    source.persons[1].attrPrintMode = 2;
    source.couples.push_back(CoupleRelData{70, 51, 52, 1});
    source.relations.push_back(RelationData{71, 53, 31, 0, 51, 0}); // mother 0
    // The couple line between the boxes, five points so the middle one
    // stays whatever the ends are fitted to.
    source.addLine(70, {{152, -48}, {160, -48}, {166, -48}, {172, -48}, {180, -48}});
    source.addLine(99, {{0, 0}, {1, 1}}); // no such relation
    ASSERT_TRUE(ImportPerson(canvas.state(), source, 20, -20, false));
    EXPECT_EQ(observer.notices, QStringList{QStringLiteral("reordered")});

    const CPerson& store = canvas.state().gclsPerson;
    QVector<PersonData> persons;
    ASSERT_EQ(store.GetPersonDataAll(persons), 5);
    EXPECT_EQ(persons[2].id, 3);
    EXPECT_EQ(persons[3].id, 4);
    EXPECT_EQ(persons[3].givenName, QStringLiteral("母"));
    EXPECT_EQ(persons[3].isDecedent, 0);
    EXPECT_EQ(persons[3].attrPrintMode, 0);
    EXPECT_EQ(persons[4].id, 5);
    QVector<CoupleRelData> couples;
    ASSERT_EQ(store.GetCoupleRelDataAll(couples), 2);
    EXPECT_TRUE(couples[1] == (CoupleRelData{2, 3, 4, 1})) << "the next id of the shared sequence";
    QVector<RelationData> relations;
    ASSERT_EQ(store.GetRelationDataAll(relations), 1);
    EXPECT_TRUE(relations[0] == (RelationData{3, 5, 31, 0, 3, 0}));

    CanvasEntity* coupleLine = DgFindEntity(canvas.state().Document, QStringLiteral("VDPOLYLINE"),
                                            DgLayer::RelationLineDbl, DgXData::RelationID, 2);
    ASSERT_NE(coupleLine, nullptr);
    const std::vector<QPointF> vertices = Vertices(*coupleLine);
    ASSERT_EQ(vertices.size(), 5u);
    EXPECT_EQ(vertices[2], QPointF(86, -28));
    EXPECT_NE(DgFindEntity(canvas.state().Document, QStringLiteral("VDPOLYLINE"), DgLayer::RelationLine,
                           DgXData::RelationID, 3),
              nullptr)
        << "the child's line";
    for (int32_t id : {3, 4, 5})
        EXPECT_NE(canvas.Frame(id), nullptr) << id;
}

// A failure half-way leaves the store, the drawing and the views as before;
// so does the refusal past the most persons a diagram holds.
TEST(ImportPersonTest, FailureOrRefusalChangesNothing) {
    FamilyCanvas canvas(WritingDirection::Vertical);
    RecordingObserver observer;
    canvas.Draw(QStringLiteral("太郎"), Sex::Male, 0, 0);
    canvas.state().Observer = &observer;
    ImportSourceDouble source;
    source.area = {100, -96, 130, -40};
    source.addPerson(11, QStringLiteral("一郎"), Sex::Male, 100, -40);
    source.addPerson(12, QStringLiteral("花子"), Sex::Female, 140, -40);
    source.couples.push_back(CoupleRelData{5, 11, 12, 1});
    source.failAtLines = true;

    const StoreDump storeBefore(canvas.state().gclsPerson);
    const QStringList drawingBefore = drawingText(canvas.state().Document);
    {
        ScriptedUi ui;
        ui.answer(MsgResult::OK);
        EXPECT_FALSE(ImportPerson(canvas.state(), source, 20, -20, false));
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("ImportPerson"));
    }
    EXPECT_TRUE(StoreDump(canvas.state().gclsPerson) == storeBefore);
    EXPECT_EQ(drawingText(canvas.state().Document), drawingBefore);
    EXPECT_TRUE(observer.notices.isEmpty());
    EXPECT_EQ(canvas.state().gclsPerson.AddPersonData(PersonData()), 2) << "the id sequence is as before";
    ASSERT_TRUE(canvas.state().gclsPerson.DeletePersonData(2));

    // 8999 persons stored: two more would pass the limit.
    CPerson& store = canvas.state().gclsPerson;
    while (store.PersonNum() < CPerson::MaxPersons - 1)
        store.AddPersonData(PersonData());
    source.failAtLines = false;
    const StoreDump fullBefore(store);
    {
        ScriptedUi ui;
        ui.answer(MsgResult::OK);
        EXPECT_FALSE(ImportPerson(canvas.state(), source, 20, -20, false));
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("これ以上追加できません。"));
        EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("インポート"));
        EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
    }
    EXPECT_TRUE(StoreDump(store) == fullBefore);
    EXPECT_EQ(drawingText(canvas.state().Document), drawingBefore);
    // One fits exactly.
    source.persons.pop_back();
    source.positions.pop_back();
    source.couples.clear();
    EXPECT_TRUE(ImportPerson(canvas.state(), source, 20, -20, false));
    EXPECT_EQ(store.PersonNum(), CPerson::MaxPersons);
}
