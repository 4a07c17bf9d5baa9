// The hand-over of an accepted import, built from a store and a drawing made
// here: which relations and couples go along with the checked persons, whose
// relation names are emptied, the box corners and their bounding box, the
// relation lines (couple lines turned to run husband to wife), and that the
// store and the getters' sources stay as they were.
#include "drawing/DgCanvasNames.h"
#include "folders/ImportHandOver.h"
#include "model/CPerson.h"
#include "platform/canvas/CanvasDocument.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <set>

namespace {

constexpr int16_t Int32Item = 1071;
constexpr int16_t TextItem = 1000;

// Persons 1 父, 2 母, 3 長男 (born to 1 and 2, adopted by 4), 4 養父, 5 叔父
// (mother 2 only), 6 弟 (no parent named), 7 夫 and 8 妻 of 9 (no couple
// recorded between 7 and 8). Couple 1-2 recorded.
class HandOverFamily {
public:
    HandOverFamily() {
        const char* names[] = {"父", "母", "長男", "養父", "叔父", "弟", "祖父", "祖母", "孫"};
        for (const char* name : names) {
            PersonData p;
            p.surname = QStringLiteral("佐藤");
            p.givenName = QString::fromUtf8(name);
            p.relationName = QString::fromUtf8(name);
            p.representative = 1;
            store.AddPersonData(p);
        }
        birth = relation(3, 1, 2);
        adoption = relation(3, 4, 0, FamilyType::Adopted);
        motherOnly = relation(5, 0, 2);
        noParent = relation(6, 0, 0);
        unmarried = relation(9, 7, 8);
        CoupleRelData c;
        c.husbandId = 1;
        c.wifeId = 2;
        c.coupleRelCode = 1;
        couple = store.AddCoupleRelData(c);
        for (const QString& layer : {DgLayer::RelationLine, DgLayer::RelationLineDbl, DgLayer::AttrRect})
            document.addLayer(layer);
    }
    int32_t relation(int32_t child, int32_t father, int32_t mother, int16_t type = FamilyType::Legitimate) {
        RelationData r;
        r.childId = child;
        r.fatherId = father;
        r.motherId = mother;
        r.familyType = type;
        r.relationCode = 31;
        return store.AddRelationData(r);
    }
    CanvasEntity* box(int32_t person, QPointF corner, double width = 30, double height = -15) {
        CanvasEntity* rect = document.addRect(corner, width, height);
        rect->setLayer(DgLayer::AttrRect);
        rect->addExtData(DgXData::PersonID, Int32Item, person);
        return rect;
    }
    CanvasEntity* line(int32_t id, const QString& layer, std::vector<QPointF> points, const CanvasEntity* from = nullptr,
                       const CanvasEntity* to = nullptr) {
        CanvasEntity* polyline = document.addPolyline(points);
        polyline->setLayer(layer);
        polyline->addExtData(DgXData::RelationID, Int32Item, id);
        polyline->addExtData(DgXData::HJoint1, TextItem, from ? from->handle() : QString());
        polyline->addExtData(DgXData::HJoint2, TextItem, to ? to->handle() : QString());
        return polyline;
    }
    ImportHandOver build(const std::vector<int32_t>& ids) const { return ImportHandOver::Build(store, document, ids); }

    CPerson store;
    CanvasDocument document;
    int32_t birth = 0, adoption = 0, motherOnly = 0, noParent = 0, unmarried = 0, couple = 0;
};

template <typename Record> std::set<int32_t> idsOf(const std::vector<Record>& records) {
    std::set<int32_t> ids;
    for (const Record& r : records)
        ids.insert(r.id);
    return ids;
}

std::set<int32_t> relationIds(const ImportHandOver& h) {
    std::vector<RelationData> relations;
    h.GetImportRelation(relations);
    return idsOf(relations);
}

std::set<int32_t> coupleIds(const ImportHandOver& h) {
    std::vector<CoupleRelData> couples;
    h.GetImportCoupleRel(couples);
    return idsOf(couples);
}

// The handed-over persons whose relation name was emptied.
std::set<int32_t> emptiedNames(const ImportHandOver& h) {
    std::vector<PersonData> persons;
    std::vector<ImportPersonPos> positions;
    h.GetImportPerson(persons, positions);
    std::set<int32_t> ids;
    for (const PersonData& p : persons)
        if (p.relationName.isEmpty())
            ids.insert(p.id);
    return ids;
}

struct RelationCase {
    const char* name;
    std::vector<int32_t> checked;
    std::vector<const char*> relations; // by the fixture's names
    bool couple;
    std::set<int32_t> emptied;
};

class ImportHandOverRelations : public ::testing::TestWithParam<RelationCase> {};

TEST_P(ImportHandOverRelations, TakesRelationsWhoseEveryParentComesAlong) {
    HandOverFamily f;
    const std::map<std::string, int32_t> byName = {{"birth", f.birth},           {"adoption", f.adoption},
                                                   {"motherOnly", f.motherOnly}, {"noParent", f.noParent},
                                                   {"unmarried", f.unmarried}};
    const RelationCase& c = GetParam();
    const ImportHandOver h = f.build(c.checked);
    std::set<int32_t> expected;
    for (const char* name : c.relations)
        expected.insert(byName.at(name));
    EXPECT_EQ(relationIds(h), expected);
    EXPECT_EQ(coupleIds(h), c.couple ? std::set<int32_t>{f.couple} : std::set<int32_t>{});
    EXPECT_EQ(emptiedNames(h), c.emptied);

    // A relation goes over as stored, never with a parent cleared.
    std::vector<RelationData> relations;
    h.GetImportRelation(relations);
    for (const RelationData& r : relations) {
        QVector<RelationData> ofChild;
        f.store.GetRelationDataByChild(r.childId, ofChild);
        const auto it = std::find_if(ofChild.begin(), ofChild.end(), [&](const RelationData& s) { return s.id == r.id; });
        ASSERT_NE(it, ofChild.end());
        EXPECT_EQ(r.fatherId, it->fatherId);
        EXPECT_EQ(r.motherId, it->motherId);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportHandOverRelations,
    ::testing::Values(
        RelationCase{"FatherAndChildWithoutTheRecordedMother", {1, 3}, {}, false, {1, 3}},
        RelationCase{"MotherOnlyRecorded", {2, 5}, {"motherOnly"}, false, {}},
        RelationCase{"NoParentNamedNeverGoes", {6}, {}, false, {6}},
        RelationCase{"ParentsWithoutTheChildKeepTheirCouple", {1, 2}, {}, true, {}},
        RelationCase{"ParentsWithoutTheChildOrACouple", {7, 8}, {}, false, {7, 8}},
        RelationCase{"ChildOnlyTakesNothing", {9}, {}, false, {9}},
        RelationCase{"BirthWithoutTheAdoptiveFather", {1, 2, 3}, {"birth"}, true, {}},
        RelationCase{"AdoptionWithoutTheBirthParents", {3, 4}, {"adoption"}, false, {}},
        RelationCase{"BothRelationsOfTheChild", {1, 2, 3, 4}, {"birth", "adoption"}, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImportHandOver, PositionsAreCornersAndTheAreaBoundsTrueExtents) {
    HandOverFamily f;
    f.box(1, {10, -20});           // extent 10..40, -35..-20
    f.box(2, {100, -50}, -30, 15); // a negative width: extent 70..100, -50..-35
    // Person 3 has no box.
    const ImportHandOver h = f.build({1, 2, 3});
    std::vector<PersonData> persons;
    std::vector<ImportPersonPos> positions;
    ASSERT_EQ(h.GetImportPerson(persons, positions), 3);
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(std::make_pair(positions[0].x, positions[0].y), std::make_pair(10.0, -20.0));
    EXPECT_EQ(std::make_pair(positions[1].x, positions[1].y), std::make_pair(100.0, -50.0));
    EXPECT_EQ(std::make_pair(positions[2].x, positions[2].y), std::make_pair(0.0, 0.0));
    for (const PersonData& p : persons)
        EXPECT_EQ(p.representative, 0);
    ImportArea area;
    h.GetImportArea(area);
    EXPECT_EQ(area.minX, 10);
    EXPECT_EQ(area.minY, -50);
    EXPECT_EQ(area.maxX, 100);
    EXPECT_EQ(area.maxY, -20);

    // Without any box the area is all 0.
    ImportArea none{1, 2, 3, 4};
    f.build({3}).GetImportArea(none);
    EXPECT_EQ(std::vector<double>({none.minX, none.minY, none.maxX, none.maxY}), std::vector<double>(4, 0.0));
}

struct LineCase {
    const char* name;
    const QString* layer;
    // Joint persons: 1 husband, 2 wife, 0 no joint, -1 a box without a person
    // id, -2 and -3 a second box of the husband and of the wife (not the one
    // the hand-over takes their corners from).
    int from, to;
    bool reversed;
};

class ImportHandOverCoupleLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ImportHandOverCoupleLines, RunFromHusbandToWife) {
    const LineCase& c = GetParam();
    HandOverFamily f;
    CanvasEntity* husband = f.box(1, {0, 0});
    CanvasEntity* wife = f.box(2, {60, 0});
    CanvasEntity* stray = f.document.addRect({200, 0}, 5, 5);
    stray->setLayer(DgLayer::AttrRect);
    CanvasEntity* husbandAgain = f.box(1, {0, 100});
    CanvasEntity* wifeAgain = f.box(2, {60, 100});
    auto joint = [&](int who) -> const CanvasEntity* {
        switch (who) {
        case 1:
            return husband;
        case 2:
            return wife;
        case -1:
            return stray;
        case -2:
            return husbandAgain;
        case -3:
            return wifeAgain;
        default:
            return nullptr;
        }
    };
    const std::vector<QPointF> points = {{30, -7}, {45, -7}, {45, -9}, {60, -9}};
    f.line(f.couple, *c.layer, points, joint(c.from), joint(c.to));
    std::vector<ImportLineData> lines;
    ASSERT_EQ(f.build({1, 2}).GetImportLine(lines), 1);
    EXPECT_EQ(lines[0].id, f.couple);
    EXPECT_EQ(lines[0].kind, *c.layer == DgLayer::RelationLine ? 0 : 1);
    ASSERT_EQ(lines[0].count, 4);
    ASSERT_EQ(lines[0].points.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const QPointF expected = points[size_t(c.reversed ? 3 - i : i)];
        EXPECT_EQ(QPointF(lines[0].points[size_t(i)].x, lines[0].points[size_t(i)].y), expected) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportHandOverCoupleLines,
    ::testing::Values(LineCase{"HusbandToWife", &DgLayer::RelationLine, 1, 2, false},
                      LineCase{"WifeToHusband", &DgLayer::RelationLine, 2, 1, true},
                      LineCase{"DoubleHusbandToWife", &DgLayer::RelationLineDbl, 1, 2, false},
                      LineCase{"DoubleWifeToHusband", &DgLayer::RelationLineDbl, 2, 1, true},
                      LineCase{"WifeToNothing", &DgLayer::RelationLine, 2, 0, false},
                      LineCase{"WifeToABoxWithoutPerson", &DgLayer::RelationLine, 2, -1, false},
                      LineCase{"WifeToHusbandBySecondBoxes", &DgLayer::RelationLine, -3, -2, true},
                      LineCase{"HusbandToWifeBySecondBoxes", &DgLayer::RelationLine, -2, -3, false},
                      LineCase{"WifeToTheHusbandsSecondBox", &DgLayer::RelationLine, 2, -2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImportHandOver, LinesFollowCouplesThenRelationsInTheirOwnOrder) {
    HandOverFamily f;
    CanvasEntity* father = f.box(1, {0, 0});
    CanvasEntity* mother = f.box(2, {60, 0});
    CanvasEntity* child = f.box(3, {30, -40});
    // The child line is drawn from the child up, and stays so; a double
    // line is only looked for where no single one is.
    f.line(f.birth, DgLayer::RelationLineDbl, {{45, -40}, {45, -10}}, child, father);
    f.line(f.couple, DgLayer::RelationLine, {{30, -7}, {60, -7}}, father, mother);
    // The adoption has no line; a line of a relation that does not go over
    // is never taken.
    f.line(f.motherOnly, DgLayer::RelationLine, {{0, 0}, {1, 1}});
    std::vector<ImportLineData> lines;
    ASSERT_EQ(f.build({1, 2, 3}).GetImportLine(lines), 2);
    EXPECT_EQ(lines[0].id, f.couple);
    EXPECT_EQ(lines[0].kind, 0);
    EXPECT_EQ(lines[1].id, f.birth);
    EXPECT_EQ(lines[1].kind, 1);
    ASSERT_EQ(lines[1].count, 2);
    EXPECT_EQ(lines[1].points[0].y, -40);
    EXPECT_EQ(lines[1].points[1].y, -10);
}

TEST(ImportHandOver, LeavesTheStoreAndTheCallersArraysAlone) {
    HandOverFamily f;
    QVector<PersonData> before;
    f.store.GetPersonDataAll(before);
    // Nobody checked: an empty hand-over, and the getters leave the caller's
    // arrays as they were.
    const ImportHandOver none = f.build({});
    EXPECT_TRUE(none.empty());
    std::vector<PersonData> persons(2);
    std::vector<ImportPersonPos> positions(2);
    std::vector<RelationData> relations(1);
    std::vector<ImportLineData> lines(1);
    EXPECT_EQ(none.GetImportPerson(persons, positions), 0);
    EXPECT_EQ(none.GetImportRelation(relations), 0);
    EXPECT_EQ(none.GetImportLine(lines), 0);
    EXPECT_EQ(persons.size(), 2u);
    EXPECT_EQ(positions.size(), 2u);
    EXPECT_EQ(relations.size(), 1u);
    EXPECT_EQ(lines.size(), 1u);

    // A hand-over that empties names and flags does so on its copies only,
    // and reads the same however often it is asked.
    const ImportHandOver h = f.build({1, 3, 6});
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<PersonData> got;
        std::vector<ImportPersonPos> at;
        ASSERT_EQ(h.GetImportPerson(got, at), 3) << pass;
        EXPECT_EQ(got[0].relationName, QString()) << pass;
        EXPECT_EQ(got[0].representative, 0) << pass;
    }
    // The hand-over holds the persons as they were when it was built: an
    // edit of the store after it does not reach its copies.
    PersonData edited;
    ASSERT_TRUE(f.store.GetPersonData(3, edited));
    const QString builtName = edited.givenName;
    edited.givenName = QStringLiteral("次男");
    f.store.UpdatePersonData(edited);
    std::vector<PersonData> got;
    std::vector<ImportPersonPos> at;
    ASSERT_EQ(h.GetImportPerson(got, at), 3);
    EXPECT_EQ(got[1].givenName, builtName);
    edited.givenName = builtName;
    f.store.UpdatePersonData(edited);
    QVector<PersonData> after;
    f.store.GetPersonDataAll(after);
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].relationName, before[i].relationName);
        EXPECT_EQ(after[i].representative, 1);
    }
}

} // namespace

namespace {

// The hand-over finds its persons and their relations by id over the whole
// store at once; after edits it must find what the store's own lookups find:
// a deleted person is skipped, an added one and an edited date come along,
// and a child's relations keep the store's order. Each relation goes over
// once: a person without relations of its own as a child brings none, not
// those of the person before again.
TEST(ImportHandOver, FindsWhatTheStoreFindsAfterEdits) {
    HandOverFamily f;
    ASSERT_TRUE(f.store.DeletePersonData(5));
    PersonData added;
    added.surname = QStringLiteral("佐藤");
    added.givenName = QStringLiteral("次男");
    const int32_t addedId = f.store.AddPersonData(added);
    const int32_t addedBirth = f.relation(addedId, 1, 2);
    const int32_t secondAdoption = f.relation(3, 7, 0, FamilyType::Adopted);
    PersonData edited;
    ASSERT_TRUE(f.store.GetPersonData(3, edited));
    edited.birth.adDate = 19991231;
    ASSERT_TRUE(f.store.UpdatePersonData(edited));

    const std::vector<int32_t> checked = {addedId, 3, 5, 2, 7, 1, 4, 42};
    const ImportHandOver h = f.build(checked);
    std::vector<PersonData> persons;
    std::vector<ImportPersonPos> positions;
    h.GetImportPerson(persons, positions);
    std::vector<int32_t> expectedIds, actualIds;
    for (const int32_t id : checked) {
        PersonData p;
        if (f.store.GetPersonData(id, p))
            expectedIds.push_back(id);
    }
    for (const PersonData& p : persons)
        actualIds.push_back(p.id);
    EXPECT_EQ(actualIds, expectedIds);
    for (const PersonData& p : persons) {
        SCOPED_TRACE(p.id);
        PersonData stored;
        ASSERT_TRUE(f.store.GetPersonData(p.id, stored));
        EXPECT_EQ(p.birth, stored.birth);
        EXPECT_EQ(p.givenName, stored.givenName);
    }

    std::vector<RelationData> relations;
    h.GetImportRelation(relations);
    std::vector<int32_t> relationOrder;
    for (const RelationData& r : relations)
        relationOrder.push_back(r.id);
    // Person by person in the order handed over; the child 3's own relations as stored.
    EXPECT_EQ(relationOrder, (std::vector<int32_t>{addedBirth, f.birth, f.adoption, secondAdoption}));
}

} // namespace

// The hand-over takes each person's box and each relation's line as a
// look-up of the drawing finds them: the first live one in drawing order
// (not in the order drawn), of the right kind and layer, by the first item
// of the name when it is a number; a single line before a double one.
TEST(ImportHandOver, TakesTheBoxesAndLinesALookUpFinds) {
    HandOverFamily f;
    f.document.addLayer(DgLayer::AttrText);
    f.box(1, {1, 0})->deleteEntity();
    f.box(1, {2, 0});
    f.document.sendToBack(f.box(1, {3, 0})); // drawn last, first in drawing order
    CanvasEntity* onTextLayer = f.box(2, {4, 0});
    onTextLayer->setLayer(DgLayer::AttrText);
    CanvasEntity* text = f.document.addText(QStringLiteral("母"), {5, 0}, 2.5);
    text->setLayer(DgLayer::AttrRect);
    text->addExtData(DgXData::PersonID, Int32Item, 2);
    CanvasEntity* textId = f.document.addRect({6, 0}, 30, -15);
    textId->setLayer(DgLayer::AttrRect);
    textId->addExtData(DgXData::PersonID, TextItem, QStringLiteral("2"));
    f.box(2, {7, 0});
    f.box(5, {8, 0})->addExtData(DgXData::PersonID, Int32Item, 3); // only the first item of a name counts

    f.line(f.couple, DgLayer::RelationLineDbl, {{0, 1}, {1, 1}});
    f.line(f.couple, DgLayer::RelationLine, {{0, 2}, {1, 2}})->deleteEntity();
    f.line(f.couple, DgLayer::RelationLine, {{0, 3}, {1, 3}});
    f.line(f.birth, DgLayer::RelationLineDbl, {{0, 4}, {1, 4}});
    f.document.bringToFront(f.line(f.birth, DgLayer::RelationLineDbl, {{0, 5}, {1, 5}}));

    const ImportHandOver h = f.build({1, 2, 3, 5});
    std::vector<PersonData> persons;
    std::vector<ImportPersonPos> positions;
    ASSERT_EQ(h.GetImportPerson(persons, positions), 4);
    const double expectedX[] = {3, 7, 0, 8};
    for (size_t i = 0; i < persons.size(); ++i) {
        SCOPED_TRACE(persons[i].id);
        EXPECT_EQ(positions[i].x, expectedX[i]);
        const CanvasEntity* found = FindImportBox(f.document, persons[i].id);
        EXPECT_EQ(found ? found->insertionPoint().x() : 0.0, expectedX[i]);
    }
    std::vector<ImportLineData> lines;
    ASSERT_EQ(h.GetImportLine(lines), 2);
    EXPECT_EQ(std::make_pair(lines[0].id, lines[0].points[0].y), std::make_pair(f.couple, 3.0));
    EXPECT_EQ(std::make_pair(lines[1].id, lines[1].points[0].y), std::make_pair(f.birth, 4.0));
}
