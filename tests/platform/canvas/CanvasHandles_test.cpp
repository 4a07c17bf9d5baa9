#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasUndoGroup.h"
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {
// Handles of a drawing against a record of every handle ever given: through
// adds, deletes, undo, abandoned groups, the freeing of thousands of deleted
// entities (whose places are handed out again) and clearing, a live entity
// is found by its handle and no other handle finds anything.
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
            gone.push_back(added); // taken back with its group
        }
        expectHandles("after an abandoned group");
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
} // namespace
