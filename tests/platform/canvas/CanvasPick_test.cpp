// The pick without a widget: the tolerance follows the document's pixel
// size, the topmost entity wins, locked layers and deleted entities are
// passed over, and an entity moved or added after a pick is found where it
// now lies (the picker's index follows the document).
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasPick.h"
#include "platform/canvas/CanvasSelectionSet.h"

#include <gtest/gtest.h>

namespace {

TEST(CanvasPicker, ToleranceFollowsThePixelSize) {
    CanvasDocument doc;
    CanvasEntity* line = doc.addLine({0, 0}, {100, 0});
    CanvasPicker picker;
    struct Case {
        double pixelSize;
        double y;
        bool hit;
    } cases[] = {{0.5, 1.5, true}, {0.5, 1.51, false}, {2.0, 6.0, true}, {2.0, 6.1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        doc.setPixelSize(c.pixelSize);
        EXPECT_EQ(picker.entityAt(doc, {50, c.y}), c.hit ? line : nullptr);
    }
}

TEST(CanvasPicker, TopmostLiveUnlockedEntityFollowingTheDocument) {
    CanvasDocument doc;
    doc.setPixelSize(0.5);
    CanvasSelectionSet& selection = doc.addSelectionSet(QStringLiteral("Selection"));
    CanvasEntity* below = doc.addRect({0, 0}, 20, 20);
    below->setFillMode(1);
    CanvasEntity* above = doc.addRect({5, 5}, 10, 10);
    above->setFillMode(1);
    CanvasPicker picker;
    EXPECT_EQ(picker.pick(doc, {10, 10}), above);
    ASSERT_EQ(selection.count(), 1);
    EXPECT_EQ(selection.item(0), above);

    doc.addLayer(QStringLiteral("Locked"));
    doc.setLayerLocked(QStringLiteral("Locked"), true);
    above->setLayer(QStringLiteral("Locked"));
    EXPECT_EQ(picker.entityAt(doc, {10, 10}), below) << "a locked layer is passed over";

    below->move({0, 0}, {100, 0});
    EXPECT_EQ(picker.entityAt(doc, {10, 10}), nullptr) << "the moved rectangle is no longer there";
    EXPECT_EQ(picker.entityAt(doc, {110, 10}), below);
    below->deleteEntity();
    EXPECT_EQ(picker.entityAt(doc, {110, 10}), nullptr);
    CanvasEntity* later = doc.addCircle({110, 10}, 2);
    EXPECT_EQ(picker.pick(doc, {112, 10}), later);

    selection.clear();
    selection.add(later);
    EXPECT_EQ(picker.pick(doc, {500, 500}), nullptr);
    EXPECT_EQ(selection.count(), 1) << "a miss leaves the selection as it is";
}

} // namespace
