#include "platform/canvas/CanvasEditScope.h"
#include "platform/canvas/CanvasUndoGroup.h"
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// Everything a user could see of the drawing, in drawing order.
struct Seen {
    QString handle;
    CanvasEntityData data;
    bool operator==(const Seen& o) const {
        const CanvasEntityData& a = data;
        const CanvasEntityData& b = o.data;
        return handle == o.handle && a.layer == b.layer && a.colorIndex == b.colorIndex &&
               a.lineWeight == b.lineWeight && a.lineType == b.lineType && a.fillMode == b.fillMode &&
               a.fillColor == b.fillColor && a.points == b.points && a.width == b.width && a.height == b.height &&
               a.radius == b.radius && a.rotation == b.rotation && a.text == b.text && a.styleName == b.styleName &&
               a.xdata == b.xdata;
    }
};

std::vector<Seen> seen(const CanvasDocument& doc) {
    std::vector<Seen> out;
    for (const CanvasEntity* e : doc.entities())
        out.push_back(Seen{e->handle(), e->data()});
    return out;
}

// A small diagram: a person frame with two text lines and a relation line.
struct UndoFixture : ::testing::Test {
    CanvasDocument doc;
    CanvasEntity* frame = nullptr;
    CanvasEntity* name = nullptr;
    CanvasEntity* line = nullptr;
    void SetUp() override {
        for (const char* layer : {"RelationLine", "AttrRect", "AttrText", "FreeFigure"})
            doc.addLayer(layer);
        frame = doc.addRect({0, 0}, 32, -10);
        frame->setLayer("AttrRect");
        frame->addExtData("PersonID", CanvasXDataCode::Int32, 1);
        name = doc.addText(QStringLiteral("山田 太郎"), {1, -3}, 3.75);
        name->setLayer("AttrText");
        name->addExtData("PersonID", CanvasXDataCode::Int32, 1);
        line = doc.addPolyline({{16, 0}, {16, 10}});
        line->setLayer("RelationLine");
        line->addExtData("RelationID", CanvasXDataCode::Int32, 5);
        line->addExtData("HJointLine", CanvasXDataCode::Text, QString());
    }
};
} // namespace

// One step takes back adds, deletes, moves, property, extended-data and
// order changes made in one group, nested groups included.
TEST_F(UndoFixture, OneStepRestoresTheWholeDocument) {
    const auto before = seen(doc);
    const QString lineHandle = line->handle();
    {
        CanvasUndoGroup outer(doc);
        frame->move({0, 0}, {8, 4});
        name->setText(QStringLiteral("山田 一郎"));
        name->setColorIndex(1);
        {
            CanvasUndoGroup inner(doc); // nested: still the same step
            line->deleteEntity();
            CanvasEntity* added = doc.addCircle({1, 1}, 1);
            added->setLayer("FreeFigure");
            added->addExtData("DataType", CanvasXDataCode::Int16, 531);
            frame->setExtData("PersonID", 2);
            name->addExtData("PrintType", CanvasXDataCode::Int16, 2);
        }
        doc.bringToFront(frame);
        frame->setExtData("PersonID", 3);
        doc.sortByLayerOrder();
    }
    EXPECT_EQ(doc.undoHistory().undoStepCount(), 1);
    ASSERT_TRUE(doc.undoHistory().undoLast());
    EXPECT_EQ(seen(doc), before);
    EXPECT_EQ(doc.findByHandle(lineHandle), line);
    EXPECT_EQ(doc.indexes().findByExtData("VDRECT", "AttrRect", "PersonID", 1), frame);
    EXPECT_EQ(doc.indexes().findByExtData("VDRECT", "AttrRect", "PersonID", 3), nullptr);
    EXPECT_TRUE(doc.indexes().entitiesWithExtData("DataType", 531).empty());
    EXPECT_FALSE(doc.undoHistory().undoLast()); // nothing left
}

// A group keeps an entity's points and extended data only when it changes
// them: undoing a group that changed neither must leave both as they are
// now, also after a later group changed them and was undone in its turn.
TEST_F(UndoFixture, PartsAGroupLeftAloneSurviveItsUndo) {
    const auto before = seen(doc);
    {
        CanvasUndoGroup plainOnly(doc);
        line->setColorIndex(1);
        name->setText(QStringLiteral("山田 一郎"));
    }
    {
        CanvasUndoGroup geometry(doc);
        line->setVertex(1, {16, 20});
        line->setExtData("RelationID", 6);
        name->move({0, 0}, {2, 2});
    }
    ASSERT_TRUE(doc.undoHistory().undoLast());
    EXPECT_EQ(line->vertex(1), QPointF(16, 10));
    EXPECT_EQ(line->colorIndex(), 1) << "the later group's undo must leave the earlier change";
    EXPECT_EQ(name->text(), QStringLiteral("山田 一郎"));
    ASSERT_TRUE(doc.undoHistory().undoLast());
    EXPECT_EQ(seen(doc), before) << "a part the group never kept was overwritten by its undo";
    EXPECT_EQ(doc.indexes().findByExtData("VDPOLYLINE", "RelationLine", "RelationID", 5), line);
}

// An edit of many entities keeps their former states in lists that span
// many chunks and are reused by the next group: every polyline's points,
// items and plain values must come back exactly, through an undo and an
// abandoned group alike, with lists of differing lengths so that ranges
// straddle the chunks' ends.
TEST_F(UndoFixture, LargeEditsComeBackWholeFromReusedRoom) {
    std::vector<CanvasEntity*> lines;
    for (int i = 0; i < 700; ++i) {
        std::vector<QPointF> points;
        for (int p = 0; p < 2 + i % 9; ++p)
            points.emplace_back(i, p);
        CanvasEntity* e = doc.addPolyline(points);
        e->setLayer("RelationLine");
        for (int x = 0; x < 1 + i % 3; ++x)
            e->addExtData(QStringLiteral("Item%1").arg(x), CanvasXDataCode::Int32, i * 10 + x);
        lines.push_back(e);
    }
    const auto before = seen(doc);
    auto editAll = [&](int round) {
        for (CanvasEntity* e : lines) {
            std::vector<QPointF> points(e->vertices().size() + round % 2, QPointF(round, -1));
            e->setVertices(points);
            e->setExtData("Item0", round);
            e->addExtData("Extra", CanvasXDataCode::Text, QStringLiteral("x"));
            e->setColorIndex(int16_t(1 + round));
            e->setLayer("FreeFigure");
        }
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        {
            CanvasUndoGroup group(doc);
            editAll(round);
        }
        ASSERT_TRUE(doc.undoHistory().undoLast());
        ASSERT_EQ(seen(doc), before) << "undo";
        {
            CanvasUndoGroup group(doc);
            editAll(round + 1);
            doc.undoHistory().abandonUndoGroup();
        }
        ASSERT_EQ(seen(doc), before) << "abandoned group";
    }
}

// A delete keeps only the deleted flag; whatever the group writes to the
// entity before or after the delete must still come back with the undo,
// whether the step is undone later or the group is abandoned.
TEST_F(UndoFixture, DeletedEntitiesComeBackWithEverythingTheGroupChanged) {
    struct Case {
        const char* what;
        std::function<void(UndoFixture&)> edit;
    };
    const std::vector<Case> cases = {
        {"delete only", [](UndoFixture& f) { f.name->deleteEntity(); }},
        {"restyle, move and rename, then delete",
         [](UndoFixture& f) {
             f.name->setColorIndex(3);
             f.name->setLayer("FreeFigure");
             f.name->move({0, 0}, {5, 5});
             f.name->setExtData("PersonID", 9);
             f.name->deleteEntity();
         }},
        {"delete, then write through the pointer held",
         [](UndoFixture& f) {
             f.line->deleteEntity();
             f.line->setVertex(1, {30, 30});
             f.line->setLineWeight(50);
             f.line->setExtData("RelationID", 8);
         }},
        {"delete, bring to front, delete another",
         [](UndoFixture& f) {
             f.frame->deleteEntity();
             f.doc.bringToFront(f.name);
             f.line->deleteEntity();
             f.doc.sortByLayerOrder();
         }},
    };
    for (const Case& c : cases) {
        for (const bool abandon : {false, true}) {
            const auto before = seen(doc);
            doc.undoHistory().beginUndoGroup();
            c.edit(*this);
            if (abandon) {
                doc.undoHistory().abandonUndoGroup();
            } else {
                doc.undoHistory().endUndoGroup();
                ASSERT_TRUE(doc.undoHistory().undoLast()) << c.what;
            }
            EXPECT_EQ(seen(doc), before) << c.what << (abandon ? " (abandoned)" : " (undone)");
            EXPECT_EQ(doc.indexes().findByExtData("VDRECT", "AttrRect", "PersonID", 1), frame) << c.what;
            EXPECT_EQ(doc.indexes().findByExtData("VDTEXT", "AttrText", "PersonID", 1), name) << c.what;
            EXPECT_EQ(doc.indexes().findByExtData("VDPOLYLINE", "RelationLine", "RelationID", 5), line) << c.what;
            EXPECT_EQ(doc.entityCount(), 3) << c.what;
        }
    }
}

// A setter given the value the entity holds changes nothing: no revision
// (views keep their pictures), nothing kept for undo. A value that differs
// however little is a change: a near-equal comparison would lose it.
TEST_F(UndoFixture, OnlyRealChangesCount) {
    const uint64_t start = doc.revision();
    {
        CanvasUndoGroup same(doc);
        name->setText(name->text());
        name->setInsertionPoint(name->insertionPoint());
        name->setHeight(name->height());
        frame->setColorIndex(frame->colorIndex());
        frame->setExtData("PersonID", 1);
        line->setVertex(1, line->vertex(1));
        frame->move({3, 3}, {3, 3});
    }
    EXPECT_EQ(doc.revision(), start) << "a write of the held value counted as a change";

    const QPointF nudged = name->insertionPoint() + QPointF(1e-9, 0);
    {
        CanvasUndoGroup tiny(doc);
        name->setInsertionPoint(nudged);
    }
    EXPECT_NE(doc.revision(), start);
    EXPECT_EQ(name->insertionPoint().x(), nudged.x()) << "a tiny move was taken for no move";
    ASSERT_TRUE(doc.undoHistory().undoLast());
    EXPECT_EQ(name->insertionPoint().x(), 1.0);
}

// An entity added in the undone group keeps its handle to itself: the next
// new entity gets another one, and the old handle names nothing.
TEST_F(UndoFixture, UndoneAddsDoNotGiveTheirHandlesBack) {
    QString addedHandle;
    {
        CanvasUndoGroup group(doc);
        addedHandle = doc.addLine({0, 0}, {1, 1})->handle();
    }
    doc.undoHistory().undo("");
    EXPECT_EQ(doc.findByHandle(addedHandle), nullptr);
    EXPECT_NE(doc.addLine({0, 0}, {1, 1})->handle(), addedHandle);
}

// Only the last step is undone; a group that changed nothing is a step too,
// so an undo after it does not reach back to an older edit.
TEST_F(UndoFixture, UndoTakesBackTheLastStepOnly) {
    doc.undoHistory().undo("BEGIN");
    frame->setColorIndex(1);
    doc.undoHistory().undo("END");
    doc.undoHistory().undo("BEGIN");
    frame->setColorIndex(3);
    doc.undoHistory().undo("END");
    doc.undoHistory().undo("");
    EXPECT_EQ(frame->colorIndex(), 1);
    doc.undoHistory().undo("BEGIN");
    doc.undoHistory().undo("END");
    doc.undoHistory().undo("");
    EXPECT_EQ(frame->colorIndex(), 1);
    EXPECT_THROW(doc.undoHistory().undo("ROLLBACK"), RuntimeError);
}

// The guard closes the group when the edit throws half-way; the undo then
// takes back the half-done edit.
TEST_F(UndoFixture, GuardClosesTheGroupOnAnException) {
    const auto before = seen(doc);
    try {
        CanvasUndoGroup group(doc);
        frame->setWidth(50);
        name->setExtData("PersonID", QStringLiteral("not a number")); // throws
        FAIL() << "expected a type mismatch";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::TypeMismatch);
    }
    EXPECT_EQ(doc.undoHistory().undoGroupDepth(), 0);
    EXPECT_EQ(doc.undoHistory().undoStepCount(), 1);
    EXPECT_TRUE(doc.undoHistory().undoLast());
    EXPECT_EQ(seen(doc), before);
}

// An edit scope left without commit puts the drawing back, adds and deletes
// included, and leaves the undo history as it was; a nested scope leaves the
// decision to the outermost one; a committed scope is one undo step.
TEST_F(UndoFixture, EditScopeLandsWholeOrNotAtAll) {
    const int firstColour = frame->colorIndex();
    doc.undoHistory().undo("BEGIN");
    frame->setColorIndex(2);
    doc.undoHistory().undo("END");
    const auto before = seen(doc);
    const QString lineHandle = line->handle();
    try {
        CanvasEditScope edit(doc);
        frame->move({0, 0}, {8, 4});
        doc.bringToFront(frame); // the order comes back too
        line->deleteEntity();
        {
            CanvasEditScope inner(doc);
            doc.addCircle({1, 1}, 1);
            throw std::runtime_error("failed mid-way");
        }
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(doc.undoHistory().undoGroupDepth(), 0);
    EXPECT_EQ(seen(doc), before);
    EXPECT_EQ(doc.findByHandle(lineHandle), line);
    ASSERT_EQ(doc.undoHistory().undoStepCount(), 1);

    {
        CanvasEditScope failed(doc);
        frame->setWidth(50);
        failed.rollback();
        frame->setColorIndex(5); // after the rollback: outside any group
    }
    EXPECT_EQ(frame->width(), 32);
    EXPECT_EQ(doc.undoHistory().undoStepCount(), 1);

    {
        CanvasEditScope edit(doc);
        frame->setWidth(40);
        edit.commit();
    }
    EXPECT_EQ(doc.undoHistory().undoStepCount(), 2);
    EXPECT_EQ(frame->width(), 40);
    ASSERT_TRUE(doc.undoHistory().undoLast());
    EXPECT_EQ(frame->width(), 32);
    EXPECT_EQ(frame->colorIndex(), 5); // set outside every step: stays

    {
        CanvasEditScope edit(doc);
        frame->setWidth(44);
        edit.commitWithoutUndo(); // lands, but no step to take it back
    }
    EXPECT_EQ(frame->width(), 44);
    ASSERT_EQ(doc.undoHistory().undoStepCount(), 1);
    ASSERT_TRUE(doc.undoHistory().undoLast()); // the step from before the failed scopes
    EXPECT_EQ(frame->colorIndex(), firstColour);
}

// The change probe stops an edit before each of its changes in turn; the
// edit scope then puts the drawing back without asking the probe again (an
// undo is no change), so that the failure reaches the caller and nothing of
// the edit stays, whichever change failed.
TEST_F(UndoFixture, ProbeStopsEachChangeAndTheRollbackNeverAsksIt) {
    const auto before = seen(doc);
    auto edit = [&] {
        CanvasEditScope scope(doc);
        frame->move({0, 0}, {8, 4});
        name->setExtData("PersonID", 7);
        doc.addCircle({1, 1}, 1)->addExtData("PersonID", CanvasXDataCode::Int32, 7);
        line->deleteEntity();
        doc.bringToFront(frame);
        scope.commit();
    };
    struct Failure {};
    int changes = 0;
    for (int failAt = 1;; ++failAt) {
        SCOPED_TRACE(failAt);
        int calls = 0;
        doc.undoHistory().setChangeProbe([&] {
            if (++calls == failAt)
                throw Failure{};
        });
        try {
            edit();
        } catch (const Failure&) {
            EXPECT_EQ(calls, failAt) << "the rollback asked the probe";
            EXPECT_EQ(seen(doc), before);
            EXPECT_EQ(doc.undoHistory().undoStepCount(), 0);
            EXPECT_EQ(doc.indexes().entitiesWithExtData("PersonID", 7), std::vector<CanvasEntity*>{});
            continue;
        }
        changes = calls;
        break;
    }
    doc.undoHistory().setChangeProbe({});
    EXPECT_EQ(changes, 6); // move, item, add, its item, delete, restack
    EXPECT_EQ(doc.undoHistory().undoStepCount(), 1);
    ASSERT_TRUE(doc.undoHistory().undoLast());
    EXPECT_EQ(seen(doc), before);
}

// No undo while a group is open; an END without BEGIN is harmless.
TEST_F(UndoFixture, UnbalancedCallsAreHarmless) {
    doc.undoHistory().endUndoGroup();
    EXPECT_EQ(doc.undoHistory().undoGroupDepth(), 0);
    doc.undoHistory().beginUndoGroup();
    frame->setColorIndex(2);
    EXPECT_FALSE(doc.undoHistory().undoLast());
    doc.undoHistory().endUndoGroup();
    EXPECT_TRUE(doc.undoHistory().undoLast());
    EXPECT_EQ(frame->colorIndex(), 7);
}

// Entities brought back by an undo are back in selection-free state, and
// entities removed by it leave the selection set.
TEST_F(UndoFixture, UndoneAddsLeaveSelectionSets) {
    CanvasSelectionSet& sel = doc.addSelectionSet("Selection");
    CanvasEntity* added = nullptr;
    {
        CanvasUndoGroup group(doc);
        added = doc.addLine({0, 0}, {1, 1});
    }
    sel.add(added);
    sel.add(frame);
    doc.undoHistory().undoLast();
    EXPECT_EQ(sel.items(), (std::vector<CanvasEntity*>{frame}));
    EXPECT_TRUE(added->isDeleted());
}

// A step that only restacked (the stacking-order command) puts the order back.
TEST_F(UndoFixture, RestackOnlyStepRestoresTheOrder) {
    CanvasEntity* figure = doc.addCircle({0, 0}, 1);
    figure->setLayer("FreeFigure");
    const auto before = seen(doc);
    {
        CanvasUndoGroup group(doc);
        doc.sendToBack(figure);
        doc.bringToFront(line);
        doc.sortByLayerOrder();
    }
    EXPECT_NE(seen(doc), before);
    doc.undoHistory().undoLast();
    EXPECT_EQ(seen(doc), before);
}

// A restack of a drawing already in layer order changes nothing (views keep
// their pictures); one after an addition re-keys what lies above its place
// only, and its undo, bring to front and send to back still order rightly.
TEST_F(UndoFixture, RestackMovesOnlyWhatIsOutOfPlace) {
    auto order = [this] {
        std::vector<CanvasEntity*> out;
        for (CanvasEntity* e : doc.entities())
            out.push_back(e);
        return out;
    };
    doc.sortByLayerOrder();
    ASSERT_EQ(order(), (std::vector<CanvasEntity*>{line, frame, name}));
    const uint64_t sorted = doc.revision();
    {
        CanvasUndoGroup again(doc);
        doc.sortByLayerOrder();
    }
    EXPECT_EQ(doc.revision(), sorted) << "a restack that moved nothing counted as a change";

    CanvasEntity* second = doc.addRect({40, 0}, 32, -10);
    second->setLayer("AttrRect");
    CanvasEntity* figure = doc.addCircle({0, 0}, 1);
    figure->setLayer("FreeFigure");
    const auto added = order();
    {
        CanvasUndoGroup restack(doc);
        doc.sortByLayerOrder();
    }
    EXPECT_EQ(order(), (std::vector<CanvasEntity*>{line, frame, second, name, figure}));
    ASSERT_TRUE(doc.undoHistory().undoLast());
    EXPECT_EQ(order(), added) << "the restack's undo left entities out of their former order";

    doc.sortByLayerOrder();
    doc.sendToBack(figure);
    doc.bringToFront(line);
    EXPECT_EQ(order(), (std::vector<CanvasEntity*>{figure, frame, second, name, line}));
    doc.sortByLayerOrder();
    EXPECT_EQ(order(), (std::vector<CanvasEntity*>{line, frame, second, name, figure}));
}

// Entities made after thousands were freed start as new ones do: nothing of
// a freed entity (its layer, colours, text, style, points, extended data,
// hops) shows in them, and they take part in indexes and undo like any other.
TEST(CanvasUndoFreed, EntitiesMadeAfterAFreeStartAsNew) {
    CanvasDocument doc;
    doc.addLayer("AttrText");
    for (int i = 0; i < 10; ++i)
        doc.addRect({0, 0}, 1, 1); // the live ones, as many as the freed ones kept for reuse
    for (int i = 0; i < 5000; ++i) {
        CanvasEntity* e = i % 2 ? doc.addText("氏名", {1, 2}, 3) : doc.addLine({0, 0}, {5, 5});
        e->setLayer("AttrText");
        e->setColorIndex(3);
        e->setLineWeight(50);
        e->setLineType(CanvasLineType::Dashed);
        e->setFillMode(1);
        e->setFillColor(9);
        if (e->kind() == CanvasEntityKind::Text) {
            e->setStyleName("VMSMincho");
            e->setRotation(1.5);
        } else {
            auto hops = std::make_shared<CanvasLineHops>();
            hops->centres = {{2, 2}};
            e->setHops(hops);
        }
        e->addExtData("PersonID", CanvasXDataCode::Int32, 7);
        e->addExtData("PrintType", CanvasXDataCode::Int16, 1);
        e->deleteEntity();
    }
    ASSERT_EQ(doc.indexes().findByExtData("VDTEXT", "AttrText", "PersonID", 7), nullptr);
    const int stored = doc.storedEntityCount();
    CanvasDocument fresh;
    std::vector<std::pair<CanvasEntity*, CanvasEntity*>> made;
    {
        CanvasUndoGroup group(doc); // frees the deleted ones
        ASSERT_LT(doc.storedEntityCount(), stored);
        auto both = [&](auto add) { made.emplace_back(add(doc), add(fresh)); };
        both([](CanvasDocument& d) { return d.addLine({1, 1}, {2, 2}); });
        both([](CanvasDocument& d) { return d.addText("x", {0, 0}, 2); });
        both([](CanvasDocument& d) { return d.addRect({0, 0}, 4, -4); });
        both([](CanvasDocument& d) { return d.addCircle({3, 3}, 1); });
        both([](CanvasDocument& d) { return d.addPolyline({{0, 0}, {1, 0}, {1, 1}}); });
    }
    for (const auto& [reused, brandNew] : made) {
        SCOPED_TRACE(brandNew->typeName().toStdString());
        const CanvasEntityData& a = reused->data();
        const CanvasEntityData& b = brandNew->data();
        EXPECT_EQ(reused->document(), &doc);
        EXPECT_EQ(doc.findByHandle(reused->handle()), reused);
        EXPECT_EQ(a.layer, b.layer);
        EXPECT_EQ(a.colorIndex, b.colorIndex);
        EXPECT_EQ(a.lineWeight, b.lineWeight);
        EXPECT_EQ(a.lineType, b.lineType);
        EXPECT_EQ(a.fillMode, b.fillMode);
        EXPECT_EQ(a.fillColor, b.fillColor);
        EXPECT_EQ(a.points, b.points);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.radius, b.radius);
        EXPECT_EQ(a.rotation, b.rotation);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.styleName, b.styleName);
        EXPECT_TRUE(a.xdata.empty());
        EXPECT_EQ(reused->hops(), nullptr);
        EXPECT_FALSE(reused->isDeleted());
    }
    ASSERT_TRUE(doc.undoHistory().undoLast());
    for (const auto& [reused, brandNew] : made)
        EXPECT_TRUE(reused->isDeleted()) << "the undo of the group that made it did not take it back";
    EXPECT_EQ(doc.entityCount(), 10);
}

// Deleted entities pile up through repeated renewals; they are freed when an
// outermost group opens, except those a kept undo step can bring back, and
// never while a walk is running. Handles stay unused afterwards.
TEST_F(UndoFixture, DeletedEntitiesAreFreedWhenNothingCanBringThemBack) {
    const auto before = seen(doc);
    std::vector<QString> gone;
    for (int i = 0; i < 5000; ++i) {
        CanvasEntity* e = doc.addText("x", {0, 0}, 1);
        gone.push_back(e->handle());
        e->deleteEntity();
    }
    {
        CanvasUndoGroup group(doc);
        name->deleteEntity(); // a kept step can bring this one back
    }
    const int stored = doc.storedEntityCount();
    {
        const CanvasWalk walk = doc.entities();
        CanvasUndoGroup group(doc); // a walk is running: nothing is freed
        EXPECT_EQ(doc.storedEntityCount(), stored);
    }
    doc.undoHistory().undoLast(); // the empty step of the walk's group
    {
        CanvasUndoGroup group(doc);
        EXPECT_EQ(doc.storedEntityCount(), 3);
    }
    doc.undoHistory().undoLast();
    ASSERT_TRUE(doc.undoHistory().undoLast());
    EXPECT_FALSE(name->isDeleted());
    EXPECT_EQ(seen(doc), before) << "freeing the deleted entities upset the drawing order of the rest";
    EXPECT_EQ(doc.findByHandle(name->handle()), name);
    EXPECT_EQ(doc.indexes().findByExtData("VDTEXT", "AttrText", "PersonID", 1), name);
    for (int i = 0; i < 100; ++i) {
        const QString h = doc.addLine({0, 0}, {1, 1})->handle();
        EXPECT_EQ(std::find(gone.begin(), gone.end(), h), gone.end());
    }
    EXPECT_EQ(doc.findByHandle(gone.front()), nullptr);
}

// Every way of writing the entities' order keys and deleted flags leaves a
// walk that meets the live entities once each, in the order of their keys:
// a long list, keys below zero (send to back) and far above (repeated
// restacks), places freed and reused, a load and a clear.
TEST_F(UndoFixture, WalkFollowsEveryWriteOfKeysAndFlags) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Slots.vdf");
    std::vector<CanvasEntity*> many;
    auto addMany = [&] {
        for (int i = 0; i < 600; ++i) {
            CanvasEntity* e = doc.addText("x", {double(i), 0}, 1);
            e->setLayer(i % 3 ? "AttrText" : "RelationLine");
            many.push_back(e);
        }
    };
    auto deleteHalf = [&] {
        for (size_t i = 0; i < many.size(); i += 2)
            many[i]->deleteEntity();
    };
    auto restackInGroup = [&] {
        CanvasUndoGroup group(doc);
        doc.sendToBack(many[7]);
        doc.bringToFront(frame);
        doc.sortByLayerOrder();
        doc.sendToBack(many[11]);
    };
    auto pileUpDeleted = [&] {
        for (int i = 0; i < 5000; ++i)
            doc.addLine({0, 0}, {1, 1})->deleteEntity();
        many.clear();
    };
    const struct {
        const char* write;
        std::function<void()> run;
    } cases[] = {
        {"adds", [&] { addMany(); }},
        {"copy of an entity", [&] { doc.addCopy(*frame); }},
        {"bring to front, send to back",
         [&] {
             for (int i = 0; i < 5000; ++i) // a long list to sort by key
                 doc.addLine({0, 0}, {1, 1})->setLayer(i % 2 ? "FreeFigure" : "RelationLine");
             for (int i = 0; i < 3000; ++i) // keys far apart, some below zero
                 doc.bringToFront(many[i % 5 * 100]);
             doc.bringToFront(name);
             doc.sendToBack(line);
             doc.sendToBack(many[3]);
         }},
        {"restack by layer", [&] { doc.sortByLayerOrder(); }},
        {"deletes", [&] { deleteHalf(); }},
        {"restacks in a group", [&] { restackInGroup(); }},
        {"undo of the restacks", [&] { ASSERT_TRUE(doc.undoHistory().undoLast()); }},
        {"deletes and adds in a group",
         [&] {
             CanvasUndoGroup group(doc);
             deleteHalf();
             addMany();
             doc.sortByLayerOrder();
         }},
        {"undo of the deletes and adds", [&] { ASSERT_TRUE(doc.undoHistory().undoLast()); }},
        {"abandoned group",
         [&] {
             CanvasEditScope edit(doc);
             name->deleteEntity();
             doc.sendToBack(frame);
             addMany();
         }},
        {"places freed and reused",
         [&] {
             pileUpDeleted();
             CanvasUndoGroup group(doc); // frees the deleted ones
             addMany();
             doc.sortByLayerOrder();
         }},
        {"undo of the reused places", [&] { ASSERT_TRUE(doc.undoHistory().undoLast()); }},
        {"save and open",
         [&] {
             ASSERT_TRUE(doc.saveAs(path));
             doc.open(path);
             many.clear(); // the entities of before are gone with the load
             addMany();
             doc.sortByLayerOrder();
         }},
        {"clear",
         [&] {
             doc.clear();
             many.clear();
             addMany();
             deleteHalf();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.write);
        c.run();
        std::vector<int64_t> keys;
        for (const CanvasEntity* e : doc.entities())
            keys.push_back(e->data().order);
        EXPECT_EQ(static_cast<int>(keys.size()), doc.entityCount());
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << "the walk left the order of the keys";
        EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    }
}
