#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasPainterIndex.h"
#include "platform/canvas/CanvasUndoGroup.h"
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

const QStringList Layers = {"RelationLine", "RelationLineDbl"};
const QStringList Texts = {"1A", "1B", "2C", ""};

// What a walk in drawing order finds: the entities whose first item of the
// name equals the value, a text only a text and a number only a number.
std::vector<CanvasEntity*> walkFor(const CanvasDocument& doc, const QString& name, const QVariant& value) {
    std::vector<CanvasEntity*> found;
    for (CanvasEntity* e : doc.entities()) {
        const CanvasXDataItem* item = e->findExtData(name);
        if (item && item->equals(value))
            found.push_back(e);
    }
    return found;
}

CanvasEntity* walkFirst(const CanvasDocument& doc, const QString& type, const QString& layer, const QString& name,
                        const QString& text) {
    for (CanvasEntity* e : walkFor(doc, name, text))
        if (e->typeName() == type && e->layer() == layer)
            return e;
    return nullptr;
}

// Every look-up of every text value agrees with the walk.
void expectIndexAgreesWithWalk(const CanvasDocument& doc) {
    for (const QString& name : {QStringLiteral("HJoint1"), QStringLiteral("HJointLine")}) {
        for (const QString& text : Texts) {
            SCOPED_TRACE(qPrintable(name + " = '" + text + "'"));
            ASSERT_EQ(doc.indexes().entitiesWithExtData(name, text), walkFor(doc, name, text));
            for (const QString& layer : Layers)
                for (const QString& type : {QStringLiteral("VDPOLYLINE"), QStringLiteral("VDLINE")})
                    ASSERT_EQ(doc.indexes().findByExtData(type, layer, name, QVariant(text)),
                              walkFirst(doc, type, layer, name, text));
        }
    }
}

// One round of random edits as commands make them: a lone edit, a few in an
// undo group, an undo, or a few in a group that is given up.
void EditRound(CanvasDocument& doc, const std::function<int(int)>& pick, const std::function<void()>& edit) {
    const int kind = pick(4);
    if (kind == 0) {
        edit();
    } else if (kind == 1) {
        CanvasUndoGroup group(doc);
        for (int i = pick(5); i >= 0; --i)
            edit();
    } else if (kind == 2) {
        doc.undoHistory().undoLast();
    } else {
        doc.undoHistory().beginUndoGroup();
        for (int i = pick(5); i >= 0; --i)
            edit();
        doc.undoHistory().abandonUndoGroup();
    }
}

// Rounds of random edits, each followed by the check, up to the first fatal
// failure (the round is named in every failure).
void checkThroughEditRounds(CanvasDocument& doc, int rounds, const std::function<int(int)>& pick,
                            const std::function<void()>& edit, const std::function<void()>& check) {
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        EditRound(doc, pick, edit);
        check();
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace

// The text index gives what a walk gives, through a long run of random
// edits: adds, deletes, value changes, items added and removed (a second item
// of a name, an integer item of a text name), restacks, undo steps, abandoned
// groups and the freeing of deleted entities; with the names indexed on
// their first look-up, and kept indexed from the start while entities come.
TEST(CanvasIndex, TextIndexAgreesWithAWalkThroughEdits) {
    for (bool keptFromStart : {false, true}) {
        SCOPED_TRACE(keptFromStart ? "kept from the start" : "built on first look-up");
        CanvasDocument doc;
        if (keptFromStart)
            doc.indexes().keepIndexed({QStringLiteral("HJoint1"), QStringLiteral("HJointLine")});
        for (const QString& layer : Layers)
            doc.addLayer(layer);
        std::mt19937 random(21);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::vector<CanvasEntity*> all;
        auto add = [&] {
            CanvasEntity* e = pick(4) == 0 ? doc.addLine({0, 0}, {1, 1}) : doc.addPolyline({{0, 0}, {0, 1}});
            e->setLayer(Layers[pick(2)]);
            e->addExtData("DataType", CanvasXDataCode::Int16, 101);
            if (pick(6) == 0)
                e->addExtData("HJoint1", CanvasXDataCode::Int32, 7); // a number never matches a text
            e->addExtData("HJoint1", CanvasXDataCode::Text, Texts[pick(4)]);
            if (pick(2) == 0)
                e->addExtData("HJointLine", CanvasXDataCode::Text, Texts[pick(4)]);
            all.push_back(e);
        };
        auto anyEntity = [&] { return all[pick(static_cast<int>(all.size()))]; };
        auto edit = [&] {
            CanvasEntity* e = anyEntity();
            switch (pick(9)) {
            case 0:
                add();
                break;
            case 1:
                e->deleteEntity();
                break;
            case 2:
            case 3:
                if (e->findExtData("HJoint1") && e->findExtData("HJoint1")->isText())
                    e->setExtData("HJoint1", Texts[pick(4)]);
                break;
            case 4:
                e->removeExtData(pick(2) ? "HJoint1" : "HJointLine");
                break;
            case 5:
                e->addExtData(pick(2) ? "HJoint1" : "HJointLine", CanvasXDataCode::Text, Texts[pick(4)]);
                break;
            case 6:
                pick(2) ? doc.bringToFront(e) : doc.sendToBack(e);
                break;
            case 7:
                e->setLayer(Layers[pick(2)]);
                break;
            default:
                doc.sortByLayerOrder();
                break;
            }
        };

        for (int i = 0; i < 40; ++i)
            add();
        expectIndexAgreesWithWalk(doc); // the first look-up builds the index, unless kept from the start
        ASSERT_NO_FATAL_FAILURE(checkThroughEditRounds(doc, 300, pick, edit, [&] { expectIndexAgreesWithWalk(doc); }));

        // Thousands of deleted entities are freed when the next group opens.
        for (int i = 0; i < 5000; ++i) {
            add();
            all.back()->deleteEntity();
        }
        const int stored = doc.storedEntityCount();
        {
            CanvasUndoGroup group(doc); // freed entities of `all` are not touched again
            add();
        }
        EXPECT_LT(doc.storedEntityCount(), stored);
        expectIndexAgreesWithWalk(doc);
        ASSERT_TRUE(doc.undoHistory().undoLast());
        expectIndexAgreesWithWalk(doc);
    }
}

// The integer index gives what a walk gives, through random edits and the
// freeing and reuse of deleted entities' places. An entity is filed under one
// to four integer names, sometimes also under a text or with a second item
// of a name, so that taking it out of the index and filing it again meet
// every way it was filed: a deleted entity whose items were edited, or
// whose name was first looked up while it was deleted, must not come back
// under its old keys, and a place left filed after its entity was deleted
// would answer for the entity that takes the place next.
TEST(CanvasIndex, IntegerIndexAgreesWithAWalkThroughEditsAndReuse) {
    const QStringList names = {"PersonID", "RelationID", "DataType", "PrintType"};
    int checkedNames = 3; // the last name is first looked up halfway
    constexpr int Values = 6;
    CanvasDocument doc;
    doc.indexes().keepIndexed({names[0], names[1], names[2], QStringLiteral("HJoint1")});
    doc.addLayer("AttrText");
    std::mt19937 random(60);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto expectAgrees = [&] {
        for (const QString& name : names.mid(0, checkedNames))
            for (int32_t value = 0; value < Values; ++value) {
                SCOPED_TRACE(qPrintable(name + " = " + QString::number(value)));
                const std::vector<CanvasEntity*> walked = walkFor(doc, name, value);
                ASSERT_EQ(doc.indexes().entitiesWithExtData(name, value), walked);
                ASSERT_EQ(doc.indexes().findByExtData("VDTEXT", "AttrText", name, value),
                          walked.empty() ? nullptr : walked.front());
            }
    };
    std::vector<CanvasEntity*> live;
    auto add = [&] {
        CanvasEntity* e = doc.addText("x", {0, 0}, 2.5);
        e->setLayer("AttrText");
        for (int n = pick(4); n < 4; ++n)
            e->addExtData(names[n], CanvasXDataCode::Int32, pick(Values));
        if (pick(4) == 0)
            e->addExtData(names[pick(4)], CanvasXDataCode::Int32, pick(Values)); // a second item of a name
        if (pick(5) == 0)
            e->addExtData("HJoint1", CanvasXDataCode::Text, QStringLiteral("1A"));
        live.push_back(e);
    };
    auto edit = [&] {
        CanvasEntity* e = live[pick(static_cast<int>(live.size()))];
        switch (pick(6)) {
        case 0:
            add();
            break;
        case 1:
            e->deleteEntity();
            break;
        case 2:
            if (const QString& name = names[pick(4)]; e->findExtData(name))
                e->setExtData(name, pick(Values));
            break;
        case 3:
            e->removeExtData(names[pick(4)]);
            break;
        case 4:
            e->addExtData(names[pick(4)], CanvasXDataCode::Int32, pick(Values));
            break;
        default:
            doc.sortByLayerOrder();
            break;
        }
    };
    for (int i = 0; i < 40; ++i)
        add();
    ASSERT_NO_FATAL_FAILURE(expectAgrees());
    ASSERT_NO_FATAL_FAILURE(checkThroughEditRounds(doc, 300, pick, edit, expectAgrees));
    checkedNames = 4;
    ASSERT_NO_FATAL_FAILURE(checkThroughEditRounds(doc, 300, pick, edit, expectAgrees));

    // Deleted entities are freed when the next group opens, and the adds in
    // it take their places.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 5000; ++i) {
            add();
            live.back()->deleteEntity();
        }
        live.clear(); // the deleted ones are freed and must not be touched again
        const int stored = doc.storedEntityCount();
        {
            CanvasUndoGroup group(doc);
            for (int i = 0; i < 200; ++i)
                add();
        }
        EXPECT_LT(doc.storedEntityCount(), stored);
        ASSERT_NO_FATAL_FAILURE(expectAgrees());
        ASSERT_TRUE(doc.undoHistory().undoLast());
        ASSERT_NO_FATAL_FAILURE(expectAgrees());
        live.clear();
        for (CanvasEntity* e : doc.entities())
            live.push_back(e);
        for (int i = 0; i < 40; ++i)
            add();
        ASSERT_NO_FATAL_FAILURE(checkThroughEditRounds(doc, 50, pick, edit, expectAgrees));
    }
}

// An entity deleted in an undo group and brought back by its undo is found
// by the items it has then, whatever happened to them while it was deleted
// (edits outside an undo group are not undone) or to the names indexed.
TEST(CanvasIndex, UndoneDeleteIsFoundByTheItemsItHasNow) {
    const struct {
        const char* meanwhile;
        std::function<void(CanvasDocument&, CanvasEntity*)> run;
        int32_t personId, printType; // what the entity is found by afterwards (-1: nothing)
    } cases[] = {
        {"nothing", [](CanvasDocument&, CanvasEntity*) {}, 7, -1},
        {"an item added",
         [](CanvasDocument&, CanvasEntity* e) { e->addExtData("PrintType", CanvasXDataCode::Int16, 2); }, 7, 2},
        {"a value changed", [](CanvasDocument&, CanvasEntity* e) { e->setExtData("PersonID", 8); }, 8, -1},
        {"an item removed", [](CanvasDocument&, CanvasEntity* e) { e->removeExtData("PersonID"); }, -1, -1},
        {"a name first looked up",
         [](CanvasDocument& doc, CanvasEntity*) { doc.indexes().entitiesWithExtData("DataType", 202); }, 7, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        CanvasDocument doc;
        doc.indexes().keepIndexed({QStringLiteral("PersonID"), QStringLiteral("PrintType")});
        CanvasEntity* e = doc.addText("x", {0, 0}, 2.5);
        e->addExtData("PersonID", CanvasXDataCode::Int32, 7);
        e->addExtData("DataType", CanvasXDataCode::Int16, 202);
        {
            CanvasUndoGroup group(doc);
            e->deleteEntity();
        }
        c.run(doc, e);
        ASSERT_TRUE(doc.undoHistory().undoLast());
        ASSERT_FALSE(e->isDeleted());
        auto foundBy = [&](const QString& name, int32_t value) {
            return doc.indexes().entitiesWithExtData(name, value) == std::vector<CanvasEntity*>{e};
        };
        for (int32_t value : {7, 8})
            EXPECT_EQ(foundBy("PersonID", value), value == c.personId) << "PersonID " << value;
        EXPECT_EQ(foundBy("PrintType", 2), c.printType == 2);
        EXPECT_TRUE(foundBy("DataType", 202));
    }
}

// Loading a drawing and clearing one replace the indexed contents: look-ups
// answer from the new contents, not from the index of the old ones.
TEST(CanvasIndex, TextIndexFollowsOpenAndClear) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("a.vdf");
    CanvasDocument doc;
    doc.addLayer("RelationLine");
    CanvasEntity* saved = doc.addPolyline({{0, 0}, {0, 1}});
    saved->setLayer("RelationLine");
    saved->addExtData("HJointLine", CanvasXDataCode::Text, QStringLiteral("1A"));
    ASSERT_TRUE(doc.saveAs(path));

    saved->setExtData("HJointLine", QStringLiteral("1B"));
    ASSERT_EQ(doc.indexes().entitiesWithExtData("HJointLine", QStringLiteral("1B")).size(), 1u);
    doc.open(path);
    EXPECT_TRUE(doc.indexes().entitiesWithExtData("HJointLine", QStringLiteral("1B")).empty());
    const std::vector<CanvasEntity*> loaded = doc.indexes().entitiesWithExtData("HJointLine", QStringLiteral("1A"));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_NE(loaded.front(), saved);
    EXPECT_EQ(doc.indexes().findByExtData("VDPOLYLINE", "RelationLine", "HJointLine", QVariant(QStringLiteral("1A"))),
              loaded.front());
    expectIndexAgreesWithWalk(doc);

    doc.clear();
    EXPECT_TRUE(doc.indexes().entitiesWithExtData("HJointLine", QStringLiteral("1A")).empty());
}

// Names kept indexed stay indexed through an open and a clear: the opened
// entities are found, and so are those added after a clear.
TEST(CanvasIndex, KeptNamesFollowOpenAndClear) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("a.vdf");
    CanvasDocument source;
    CanvasEntity* line = source.addPolyline({{0, 0}, {0, 1}});
    line->addExtData("RelationID", CanvasXDataCode::Int32, 12);
    line->addExtData("HJoint1", CanvasXDataCode::Text, QStringLiteral("1A"));
    ASSERT_TRUE(source.saveAs(path));

    CanvasDocument doc;
    doc.indexes().keepIndexed({QStringLiteral("RelationID"), QStringLiteral("HJoint1")});
    doc.open(path);
    ASSERT_EQ(doc.indexes().entitiesWithExtData("RelationID", 12).size(), 1u);
    EXPECT_EQ(doc.indexes().entitiesWithExtData("HJoint1", QStringLiteral("1A")),
              doc.indexes().entitiesWithExtData("RelationID", 12));
    expectIndexAgreesWithWalk(doc);

    doc.clear();
    EXPECT_TRUE(doc.indexes().entitiesWithExtData("RelationID", 12).empty());
    CanvasEntity* added = doc.addLine({0, 0}, {1, 1});
    added->addExtData("RelationID", CanvasXDataCode::Int32, 12);
    EXPECT_EQ(doc.indexes().entitiesWithExtData("RelationID", 12), std::vector<CanvasEntity*>{added});
}

namespace {
std::vector<CanvasEntity*> walkInBox(const CanvasDocument& doc, const QString& layer, const CanvasBox& box) {
    std::vector<CanvasEntity*> found;
    for (CanvasEntity* e : doc.entities())
        if (e->layer() == layer && e->boundingBox().intersects(box))
            found.push_back(e);
    return found;
}
} // namespace

// The layer grids give what a walk gives, for boxes small and large, bands
// unbounded along one axis and edges that only touch, through moves, reshapes,
// layer changes, deletes, restacks, undo steps and abandoned groups; entities
// too large for the cells and ones far outside the rest included.
TEST(CanvasIndex, BoxLookUpAgreesWithAWalkThroughEdits) {
    CanvasDocument doc;
    for (const QString& layer : Layers)
        doc.addLayer(layer);
    std::mt19937 random(112);
    auto coord = [&] { return double(int(random() % 2001) - 1000) / 2; }; // on half units, so edges meet
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<CanvasEntity*> all;
    auto add = [&] {
        CanvasEntity* e;
        switch (pick(4)) {
        case 0:
            e = doc.addRect({coord(), coord()}, coord() / 10, coord() / 10);
            break;
        case 1:
            e = doc.addPolyline({{coord(), coord()}, {coord(), coord()}, {coord(), coord()}}); // often large
            break;
        case 2:
            e = doc.addText("xy", {coord(), coord()}, 3);
            break;
        default:
            e = doc.addRect({coord() * 1e6, coord()}, 1, 1); // far out
            break;
        }
        e->setLayer(Layers[pick(2)]);
        all.push_back(e);
    };
    constexpr double inf = std::numeric_limits<double>::infinity();
    auto expectAgrees = [&] {
        for (int q = 0; q < 12; ++q) {
            const double a = coord(), b = coord(), c = coord(), d = coord();
            CanvasBox box{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
            if (q % 4 == 1)
                box.minX = -inf, box.maxX = inf;
            if (q % 4 == 2)
                box.minY = -inf, box.maxY = inf;
            const QString& layer = Layers[q % 2];
            ASSERT_EQ(doc.indexes().entitiesInBox(layer, box), walkInBox(doc, layer, box))
                << box.minX << " " << box.minY << " " << box.maxX << " " << box.maxY;
        }
        // Every entity is met by a box of just its own corner.
        for (CanvasEntity* e : doc.entities()) {
            const CanvasBox own = e->boundingBox();
            const CanvasBox corner{own.maxX, own.maxY, own.maxX, own.maxY};
            const auto met = doc.indexes().entitiesInBox(e->layer(), corner);
            ASSERT_NE(std::find(met.begin(), met.end(), e), met.end());
        }
    };
    auto edit = [&] {
        CanvasEntity* e = all[pick(static_cast<int>(all.size()))];
        switch (pick(7)) {
        case 0:
            add();
            break;
        case 1:
            e->deleteEntity();
            break;
        case 2:
            e->move({0, 0}, {coord() / 4, coord() / 4});
            break;
        case 3:
            e->setLayer(Layers[pick(2)]);
            break;
        case 4:
            if (e->kind() == CanvasEntityKind::Polyline)
                e->setVertex(pick(e->vertexCount()), {coord(), coord()});
            else if (e->kind() == CanvasEntityKind::Rect)
                e->setWidth(coord());
            else
                e->setText("a much longer text than before");
            break;
        case 5:
            doc.bringToFront(e);
            break;
        default:
            doc.sortByLayerOrder();
            break;
        }
    };

    for (int i = 0; i < 60; ++i)
        add();
    expectAgrees(); // the first look-ups build the grids
    checkThroughEditRounds(doc, 200, pick, edit, expectAgrees);
}

// The painter's index, kept from one paint to the next, answers what a walk
// of the live entities answers, in drawing order, for the whole drawing (the
// "view all" repaint, which takes its entities without looking at them) and
// for parts of it, through deletes, undone deletes and adds, abandoned
// groups and restacks: a deleted entity painted or an undone one missing
// would show at once on the canvas.
TEST(CanvasPainterIndex, HoldsTheLiveEntitiesThroughDeletesAndUndo) {
    CanvasDocument doc;
    std::mt19937 random(60);
    auto coord = [&] { return double(int(random() % 2001) - 1000) / 4; };
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<CanvasEntity*> all;
    auto add = [&] {
        CanvasEntity* e = pick(2) == 0 ? doc.addRect({coord(), coord()}, coord() / 10, coord() / 10)
                                       : doc.addPolyline({{coord(), coord()}, {coord(), coord()}});
        e->setLineWeight(static_cast<int16_t>(pick(3) * 40));
        all.push_back(e);
    };
    auto edit = [&] {
        CanvasEntity* e = all[pick(static_cast<int>(all.size()))];
        switch (pick(4)) {
        case 0:
            add();
            break;
        case 1:
        case 2:
            e->deleteEntity();
            break;
        default:
            doc.bringToFront(e);
            break;
        }
    };
    constexpr double Margin = 0.5;
    auto walk = [&](const CanvasBox& box) {
        std::vector<const CanvasEntity*> found;
        for (const CanvasEntity* e : doc.entities()) {
            const double grow = Margin + e->lineWeight() / 100.0;
            const CanvasBox b = e->boundingBox();
            if (CanvasBox{b.minX - grow, b.minY - grow, b.maxX + grow, b.maxY + grow}.intersects(box))
                found.push_back(e);
        }
        return found;
    };
    CanvasPainterIndex index;
    std::vector<const CanvasEntity*> found;
    for (int i = 0; i < 80; ++i)
        add();
    checkThroughEditRounds(doc, 150, pick, edit, [&] {
        index.update(doc);
        const CanvasBox whole{-1e4, -1e4, 1e4, 1e4};
        index.query(whole, Margin, found);
        ASSERT_EQ(found, walk(whole)) << "the whole drawing";
        ASSERT_EQ(found.size(), static_cast<size_t>(doc.entityCount()));
        const double a = coord(), b = coord(), c = coord(), d = coord();
        const CanvasBox part{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
        index.query(part, Margin, found);
        ASSERT_EQ(found, walk(part)) << "a part";
    });
}

// A drawing read from a file names its items from the file's own texts, not
// the program's: the index files them under the right names through edits,
// and again after another file of other names (and other name texts) is read.
TEST(CanvasIndex, ItemNamesReadFromAFileAreIndexedByTheirText) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int file = 0; file < 2; ++file) {
        CanvasDocument source;
        for (int i = 0; i < 6; ++i) {
            CanvasEntity* e = source.addRect({0, 0}, 1, 1);
            // Names of one length, and the indexed name not always first.
            if (file == 1)
                e->addExtData("PrintType", CanvasXDataCode::Int16, i);
            e->addExtData("DataType", CanvasXDataCode::Int16, 201 + i % 2);
            e->addExtData("PersonID", CanvasXDataCode::Int32, i % 3);
        }
        ASSERT_TRUE(source.saveAs(dir.filePath(QString::number(file))));
    }
    CanvasDocument doc;
    doc.indexes().keepIndexed({QStringLiteral("PersonID")});
    for (int file = 0; file < 2; ++file) {
        SCOPED_TRACE(file);
        doc.open(dir.filePath(QString::number(file)));
        auto expectAgrees = [&] {
            for (int32_t value = 0; value < 4; ++value) {
                ASSERT_EQ(doc.indexes().entitiesWithExtData("PersonID", value), walkFor(doc, "PersonID", value));
                ASSERT_EQ(doc.indexes().entitiesWithExtData("DataType", 201 + value % 2),
                          walkFor(doc, "DataType", 201 + value % 2));
            }
        };
        ASSERT_NO_FATAL_FAILURE(expectAgrees());
        std::vector<CanvasEntity*> loaded = walkFor(doc, "PersonID", 1);
        ASSERT_EQ(loaded.size(), 2u);
        {
            CanvasUndoGroup group(doc);
            loaded[0]->setExtData("PersonID", 3);
            loaded[1]->removeExtData("DataType");
            loaded[1]->removeExtData("PersonID");
            loaded[1]->addExtData("PersonID", CanvasXDataCode::Int32, 2);
        }
        ASSERT_NO_FATAL_FAILURE(expectAgrees());
        EXPECT_EQ(doc.indexes().entitiesWithExtData("PersonID", 3), std::vector<CanvasEntity*>{loaded[0]});
        ASSERT_TRUE(doc.undoHistory().undoLast());
        ASSERT_NO_FATAL_FAILURE(expectAgrees());
        EXPECT_EQ(doc.indexes().entitiesWithExtData("PersonID", 1), loaded);
    }
}

// Find by extended data: the index gives what a walk in drawing order finds
// first and last, and follows value changes, removals, deletes and restacks.
TEST(CanvasDocumentIndexes, FindByExtDataFollowsTheDocument) {
    CanvasDocument doc;
    doc.addLayer("AttrRect");
    auto frame = [&](int32_t personId, int16_t code) {
        CanvasEntity* e = doc.addRect({0, 0}, 32, -2.5);
        e->setLayer("AttrRect");
        e->addExtData("DataType", CanvasXDataCode::Int16, 201);
        e->addExtData("PersonID", code, personId);
        return e;
    };
    CanvasEntity* a = frame(17, CanvasXDataCode::Int16); // a 16-bit id is found by the 32-bit argument
    CanvasEntity* b = frame(17, CanvasXDataCode::Int32);
    CanvasEntity* other = frame(18, CanvasXDataCode::Int32);
    CanvasEntity* noItem = doc.addRect({0, 0}, 1, 1);
    noItem->setLayer("AttrRect");

    EXPECT_EQ(doc.indexes().findByExtData("VDRECT", "AttrRect", "PersonID", 17), a);
    EXPECT_EQ(doc.indexes().findLastByExtData("VDRECT", "AttrRect", "PersonID", 17), b);
    EXPECT_EQ(doc.indexes().findByExtData("VDRECT", "AttrText", "PersonID", 17), nullptr);
    EXPECT_EQ(doc.indexes().findByExtData("VDTEXT", "AttrRect", "PersonID", 17), nullptr);
    EXPECT_EQ(doc.indexes().findByExtData("VDRECT", "AttrRect", "PersonID", 0), nullptr); // no item is not 0
    EXPECT_EQ(doc.indexes().findByExtData("VDRECT", "AttrRect", "PersonID", QVariant(QStringLiteral("17"))), nullptr);
    EXPECT_EQ(doc.indexes().findByExtData("VDRECT", "AttrRect", "PersonID", QVariant(qint64(18))), other);
    // Any argument that is the whole number finds it; none wraps into 32 bits.
    const struct {
        QVariant value;
        CanvasEntity* found;
    } arguments[] = {
        {QVariant(18.0), other},
        {QVariant(quint64(18)), other},
        {QVariant(17.5), nullptr},
        {QVariant((qint64(1) << 32) | 18), nullptr},
        {QVariant(std::numeric_limits<quint64>::max()), nullptr},
    };
    for (const auto& c : arguments) {
        SCOPED_TRACE(qPrintable(c.value.toString()));
        EXPECT_EQ(doc.indexes().findByExtData("VDRECT", "AttrRect", "PersonID", c.value), c.found);
    }

    doc.bringToFront(a);
    EXPECT_EQ(doc.indexes().findByExtData("VDRECT", "AttrRect", "PersonID", 17), b);
    b->setExtData("PersonID", 18);
    EXPECT_EQ(doc.indexes().findByExtData("VDRECT", "AttrRect", "PersonID", 17), a);
    EXPECT_EQ(doc.indexes().entitiesWithExtData("PersonID", 18), (std::vector<CanvasEntity*>{b, other}));
    a->deleteEntity();
    EXPECT_EQ(doc.indexes().findByExtData("VDRECT", "AttrRect", "PersonID", 17), nullptr);
    other->removeExtData("PersonID");
    EXPECT_EQ(doc.indexes().entitiesWithExtData("PersonID", 18), (std::vector<CanvasEntity*>{b}));

    // A text value is compared with text items only.
    CanvasEntity* t = doc.addText("x", {0, 0}, 1);
    t->setLayer("AttrRect");
    t->addExtData("PersonID", CanvasXDataCode::Text, QStringLiteral("17"));
    EXPECT_EQ(doc.indexes().findByExtData("VDTEXT", "AttrRect", "PersonID", QVariant(QStringLiteral("17"))), t);
    EXPECT_EQ(doc.indexes().findByExtData("VDTEXT", "AttrRect", "PersonID", 17), nullptr);
}

// Only the first item of a name counts, as for a walk that finds by name.
TEST(CanvasDocumentIndexes, FindByExtDataSeesOnlyTheFirstItemOfAName) {
    CanvasDocument doc;
    CanvasEntity* e = doc.addLine({0, 0}, {1, 1});
    e->addExtData("PersonID", CanvasXDataCode::Int32, 1);
    e->addExtData("PersonID", CanvasXDataCode::Int32, 2);
    EXPECT_EQ(doc.indexes().findByExtData("VDLINE", "0", "PersonID", 1), e);
    EXPECT_EQ(doc.indexes().findByExtData("VDLINE", "0", "PersonID", 2), nullptr);
    e->removeExtData("PersonID");
    EXPECT_EQ(doc.indexes().findByExtData("VDLINE", "0", "PersonID", 2), e);
    // Items appended once the name is indexed: a later one of the name is
    // never found, the first one of a new entity at once.
    e->addExtData("PersonID", CanvasXDataCode::Int32, 3);
    EXPECT_EQ(doc.indexes().findByExtData("VDLINE", "0", "PersonID", 3), nullptr);
    EXPECT_EQ(doc.indexes().findByExtData("VDLINE", "0", "PersonID", 2), e);
    CanvasEntity* other = doc.addLine({0, 0}, {2, 2});
    other->addExtData("DataType", CanvasXDataCode::Int16, 202);
    other->addExtData("PersonID", CanvasXDataCode::Int32, 3);
    other->addExtData("PersonID", CanvasXDataCode::Int32, 2);
    EXPECT_EQ(doc.indexes().findByExtData("VDLINE", "0", "PersonID", 3), other);
    EXPECT_EQ(doc.indexes().entitiesWithExtData("PersonID", 2), std::vector<CanvasEntity*>{e});
}

// --- indexes kept from the change notices ---

namespace {
// A small drawing of every kind, each carrying items of indexed names.
struct NoticeFixture {
    CanvasDocument doc;
    CanvasEntity* frame = nullptr;
    CanvasEntity* name = nullptr;
    CanvasEntity* line = nullptr;
    CanvasEntity* joint = nullptr;
    CanvasEntity* circle = nullptr;
    NoticeFixture() {
        for (const char* layer : {"RelationLine", "AttrRect", "AttrText"})
            doc.addLayer(layer);
        frame = doc.addRect({0, 0}, 32, -10);
        frame->setLayer("AttrRect");
        frame->addExtData("PersonID", CanvasXDataCode::Int32, 1);
        name = doc.addText(QStringLiteral("山田 太郎"), {1, -3}, 3.75);
        name->setLayer("AttrText");
        name->addExtData("PersonID", CanvasXDataCode::Int32, 1);
        line = doc.addLine({16, 0}, {16, 100});
        line->setLayer("RelationLine");
        line->addExtData("RelationID", CanvasXDataCode::Int32, 5);
        line->addExtData("HJoint1", CanvasXDataCode::Text, QStringLiteral("A"));
        joint = doc.addPolyline({{16, 100}, {80, 100}});
        joint->setLayer("RelationLine");
        joint->addExtData("HJoint1", CanvasXDataCode::Text, QStringLiteral("B"));
        circle = doc.addCircle({200, 200}, 2);
        circle->addExtData("PersonID", CanvasXDataCode::Int32, 2);
    }
};

// Everything the indexes answer about the fixture's names, layers and places.
struct Answers {
    std::vector<std::vector<CanvasEntity*>> lists;
    std::vector<CanvasEntity*> found;
    std::vector<const CanvasEntity*> painted;
    bool operator==(const Answers& o) const { return lists == o.lists && found == o.found && painted == o.painted; }
};

Answers answersOf(CanvasDocumentIndexes& indexes) {
    Answers a;
    for (const int32_t id : {1, 2, 3, 5}) {
        for (const char* name : {"PersonID", "RelationID"})
            a.lists.push_back(indexes.entitiesWithExtData(name, id));
        for (const char* type : {"VDRECT", "VDTEXT", "VDCIRCLE"})
            for (const char* layer : {"0", "AttrRect", "AttrText"}) {
                a.found.push_back(indexes.findByExtData(type, layer, "PersonID", id));
                a.found.push_back(indexes.findLastByExtData(type, layer, "PersonID", id));
            }
    }
    for (const char* text : {"A", "B", "C"})
        a.lists.push_back(indexes.entitiesWithExtData("HJoint1", QString::fromLatin1(text)));
    const double inf = std::numeric_limits<double>::infinity();
    // Cells away from the vertical line on either side: only a wide hop's arc
    // reaches them;
    // right of the frame and name: only a wider one of them.
    for (const CanvasBox& box : {CanvasBox{-1, -1, 1, 1}, CanvasBox{10, 50, 20, 60}, CanvasBox{150, 150, 250, 250},
                                 CanvasBox{70, 30, 130, 80}, CanvasBox{-100, 30, -20, 80}, CanvasBox{40, -2, 45, -1},
                                 CanvasBox{-inf, -inf, inf, inf}}) {
        for (const char* layer : {"0", "RelationLine", "AttrRect", "AttrText"})
            a.lists.push_back(indexes.entitiesInBox(layer, box));
        std::vector<const CanvasEntity*> painted;
        indexes.spatialIndex().query(box, 0, painted);
        a.painted.insert(a.painted.end(), painted.begin(), painted.end());
        a.painted.push_back(nullptr); // between boxes
    }
    return a;
}
} // namespace

// The document's indexes, built before a change and kept from its change
// notice, answer after every kind of change what indexes built afresh over
// the changed drawing answer.
TEST(CanvasDocumentIndexes, EveryKindOfChangeKeepsThemEqualToRebuiltOnes) {
    const QTemporaryDir dir;
    const QString path = dir.filePath("notice.vdf");
    // A change that is taken back again leaves the answers as they were.
    struct Case {
        const char* change;
        std::function<void(NoticeFixture&)> run;
        bool takenBack = false;
    };
    const Case cases[] = {
        {"move",
         [](NoticeFixture& f) {
             f.frame->move({0, 0}, {150, 160});
         }},
        {"plain value", [](NoticeFixture& f) { f.frame->setWidth(300); }},
        {"layer", [](NoticeFixture& f) { f.name->setLayer("AttrRect"); }},
        {"text", [](NoticeFixture& f) { f.name->setText(QStringLiteral("山田 太郎左衛門の長い名前")); }},
        {"vertex",
         [](NoticeFixture& f) {
             f.joint->appendVertex({80, 55});
         }},
        {"vertices",
         [](NoticeFixture& f) {
             f.joint->setVertices({{0, 0}, {10, 55}});
         }},
        {"point",
         [](NoticeFixture& f) {
             f.line->setEndPoint({210, 210});
         }},
        {"hops",
         [](NoticeFixture& f) {
             auto hops = std::make_shared<CanvasLineHops>();
             hops->halfWidth = 100;
             hops->rise = 5;
             hops->centres = {{16, 55}};
             f.line->setHops(hops);
         }},
        {"item added", [](NoticeFixture& f) { f.joint->addExtData("PersonID", CanvasXDataCode::Int32, 3); }},
        {"item set", [](NoticeFixture& f) { f.frame->setExtData("PersonID", 2); }},
        {"text item set", [](NoticeFixture& f) { f.line->setExtData("HJoint1", QStringLiteral("C")); }},
        {"item removed", [](NoticeFixture& f) { f.name->removeExtData("PersonID"); }},
        {"deleted", [](NoticeFixture& f) { f.circle->deleteEntity(); }},
        {"added",
         [](NoticeFixture& f) {
             CanvasEntity* e = f.doc.addCopy(*f.frame);
             e->move({0, 0}, {-5, 55});
             e->addExtData("PersonID", CanvasXDataCode::Int32, 1);
         }},
        {"restacked",
         [](NoticeFixture& f) {
             f.doc.bringToFront(f.frame);
             f.doc.sendToBack(f.circle);
             f.doc.sortByLayerOrder();
         }},
        {"undone",
         [](NoticeFixture& f) {
             f.doc.undoHistory().beginUndoGroup();
             f.frame->move({0, 0}, {150, 160});
             f.frame->setExtData("PersonID", 3);
             f.circle->deleteEntity();
             f.doc.addRect({10, 50}, 1, 1)->addExtData("PersonID", CanvasXDataCode::Int32, 1);
             f.doc.undoHistory().endUndoGroup();
             f.doc.undoHistory().undoLast();
         },
         true},
        {"abandoned",
         [](NoticeFixture& f) {
             f.doc.undoHistory().beginUndoGroup();
             f.line->setExtData("HJoint1", QStringLiteral("B"));
             f.name->setLayer("AttrRect");
             f.doc.undoHistory().abandonUndoGroup();
         },
         true},
        {"cleared",
         [](NoticeFixture& f) {
             f.doc.clear();
             f.doc.addCircle({0, 0}, 1)->addExtData("PersonID", CanvasXDataCode::Int32, 1);
         }},
        {"opened",
         [&path](NoticeFixture& f) {
             f.frame->setExtData("PersonID", 3);
             ASSERT_TRUE(f.doc.saveAs(path));
             f.frame->setExtData("PersonID", 5);
             f.doc.open(path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        NoticeFixture f;
        const Answers before = answersOf(f.doc.indexes()); // builds them, so that the change meets them
        c.run(f);
        CanvasDocumentIndexes rebuilt(f.doc);
        const Answers after = answersOf(f.doc.indexes());
        EXPECT_EQ(after, answersOf(rebuilt));
        EXPECT_EQ(after == before, c.takenBack) << "a change should move some answer, its undo none";
    }
}
