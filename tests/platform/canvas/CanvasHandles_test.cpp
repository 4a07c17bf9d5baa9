#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasFile.h"
#include "platform/canvas/CanvasUndoGroup.h"
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {
// Handles of a drawing against a record of every handle ever given: through
// adds, deletes, undo, abandoned groups (whose handles are given again), the
// freeing of thousands of deleted entities (whose places are handed out
// again) and clearing, a live entity is found by its handle and no other
// handle finds anything.
TEST(CanvasHandles, DocumentHandlesFollowDeletesUndoReuseAndClear) {
    CanvasDocument doc;
    std::map<QString, CanvasEntity*> live;
    std::vector<QString> gone;
    std::mt19937 random(4);
    auto add = [&] {
        CanvasEntity* e = doc.addText(QStringLiteral("x"), {0, 0}, 1);
        EXPECT_EQ(live.count(e->handle()), 0u) << "a handle was given twice";
        live[e->handle()] = e;
        return e->handle();
    };
    auto deleteSome = [&](size_t count) {
        for (size_t i = 0; i < count && !live.empty(); ++i) {
            auto it = std::next(live.begin(), random() % live.size());
            it->second->deleteEntity();
            gone.push_back(it->first);
            live.erase(it);
        }
    };
    auto expectHandles = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const auto& [handle, entity] : live)
            ASSERT_EQ(doc.findByHandle(handle), entity) << handle.toStdString();
        for (const QString& handle : gone)
            ASSERT_EQ(doc.findByHandle(handle), nullptr) << handle.toStdString();
        ASSERT_EQ(doc.entityCount(), int(live.size()));
    };

    for (int i = 0; i < 3000; ++i)
        add();
    for (int round = 0; round < 4; ++round) {
        // A renewal: delete most, add as many again, then take it back.
        const auto liveBefore = live;
        const auto goneBefore = gone.size();
        {
            CanvasUndoGroup group(doc);
            deleteSome(2500);
            for (int i = 0; i < 2500; ++i)
                add();
        }
        expectHandles("after the renewal");
        ASSERT_TRUE(doc.undoHistory().undoLast());
        for (auto& [handle, entity] : live)
            if (!liveBefore.count(handle))
                gone.push_back(handle);
        live = liveBefore;
        gone.erase(std::remove_if(gone.begin() + goneBefore, gone.end(),
                                  [&](const QString& h) { return live.count(h) != 0; }),
                   gone.end());
        expectHandles("after its undo");
        // Deleted for good: enough to be freed when the next group opens.
        deleteSome(1500);
        for (int i = 0; i < 6000; ++i) {
            add();
            deleteSome(1);
        }
        const int stored = doc.storedEntityCount();
        {
            CanvasUndoGroup group(doc);
            add();
        }
        EXPECT_LT(doc.storedEntityCount(), stored) << "nothing was freed";
        expectHandles("after freeing and reusing");
        {
            const auto liveBefore = live;
            const auto goneBefore = gone;
            CanvasUndoGroup group(doc);
            deleteSome(10);
            const QString added = add();
            doc.undoHistory().abandonUndoGroup();
            live = liveBefore;
            gone = goneBefore;
            for (const auto& [handle, entity] : live)
                ASSERT_FALSE(entity->isDeleted());
            expectHandles("after an abandoned group");
            // The group's handle was given back: the next entity gets it.
            EXPECT_EQ(add(), added);
        }
        expectHandles("after a handle given back is given again");
        while (live.size() < 3000)
            add();
    }
    doc.clear();
    for (auto& [handle, entity] : live)
        gone.push_back(handle);
    live.clear();
    for (int i = 0; i < 100; ++i)
        add();
    expectHandles("after clearing");
}

// A failed edit (an abandoned outermost group) gives back the handles it gave
// out, so that the drawing file is byte for byte the one from before the
// edit; every other way a group ends keeps them given, so that no handle
// names two entities of the user's drawing.
TEST(CanvasHandles, OnlyAnAbandonedGroupGivesItsHandlesBack) {
    using End = std::function<void(CanvasUndoHistory&)>;
    const struct {
        const char* how;
        int depth; // groups opened around the edit
        End end;
        bool givenBack;
    } cases[] = {
        {"abandoned", 1, [](CanvasUndoHistory& u) { u.abandonUndoGroup(); }, true},
        {"recorded, then undone", 1,
         [](CanvasUndoHistory& u) {
             u.endUndoGroup();
             EXPECT_TRUE(u.undoLast());
         },
         false},
        {"inner group abandoned, outer one recorded and undone", 2,
         [](CanvasUndoHistory& u) {
             u.abandonUndoGroup();
             u.endUndoGroup();
             EXPECT_TRUE(u.undoLast());
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CanvasDocument doc;
        CanvasEntity* kept = doc.addText(QStringLiteral("kept"), {0, 0}, 1);
        CanvasEntity* deleted = doc.addText(QStringLiteral("deleted"), {0, 0}, 1);
        const QByteArray before = CanvasFile::encode(doc);
        for (int i = 0; i < c.depth; ++i)
            doc.undoHistory().beginUndoGroup();
        const QString first = doc.addRect({1, 1}, 2, 2)->handle();
        doc.addLine({0, 0}, {1, 1});
        deleted->deleteEntity();
        kept->setText(QStringLiteral("changed"));
        c.end(doc.undoHistory());
        ASSERT_EQ(doc.undoHistory().undoGroupDepth(), 0);
        ASSERT_EQ(doc.findByHandle(first), nullptr) << "the edit's entity is gone";
        EXPECT_EQ(CanvasFile::encode(doc) == before, c.givenBack);
        CanvasEntity* next = doc.addCircle({0, 0}, 1);
        EXPECT_EQ(next->handle() == first, c.givenBack);
        EXPECT_EQ(doc.findByHandle(next->handle()), next);
        EXPECT_EQ(doc.findByHandle(kept->handle()), kept);
    }
}

// The entity of a failed edit, freed once many deleted entities wait, does
// not take its handle from the entity that got it afterwards.
TEST(CanvasHandles, FreeingAGivenBackEntityKeepsItsHandlesNewHolder) {
    CanvasDocument doc;
    doc.undoHistory().beginUndoGroup();
    CanvasEntity* failed = doc.addText(QStringLiteral("failed"), {0, 0}, 1);
    doc.undoHistory().abandonUndoGroup();
    CanvasEntity* holder = doc.addText(QStringLiteral("holder"), {0, 0}, 1);
    ASSERT_EQ(holder->handle(), failed->handle());
    for (int i = 0; i < 5000; ++i)
        doc.addLine({0, 0}, {1, 1})->deleteEntity();
    const int stored = doc.storedEntityCount();
    {
        CanvasUndoGroup group(doc); // frees the deleted entities
    }
    ASSERT_LT(doc.storedEntityCount(), stored) << "nothing was freed";
    EXPECT_EQ(doc.findByHandle(holder->handle()), holder);
}
} // namespace
