/*
 * Runs DgLoadSetting on a fresh CanvasDocument and reads the outcome back through the document's
 * own accessors. Both tests call it twice on one document: the first leaves the document alone
 * between the calls, the second spoils settings there, so repeatability and repair are checked
 * apart. Each call is asserted, because the later expectations mean nothing if the set-up itself
 * failed.
 */
#include "drawing/modDgLoadSetting.h"

#include "platform/canvas/CanvasDocument.h"

#include <gtest/gtest.h>

namespace {

// The set-up gives the styles, layers and palette the drawing names, and a
// second run (a new diagram, the special menu) leaves one of each name with
// the same settings and the entities untouched.
TEST(DgLoadSetting, SetsUpOnceAndAgainWithoutDuplicates) {
    CanvasDocument doc;
    // One entity present before the first run lets the end of the loop show that its handle still
    // finds the same object.
    CanvasEntity* text = doc.addText(QStringLiteral("山田"), QPointF(1, 2), 2.5);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(DgLoadSetting(doc));

        struct Style {
            const char* name;
            const char* face;
            bool bold;
        } styles[] = {
            {"MSGothic", "ＭＳ ゴシック", false},   {"MSMincho", "ＭＳ 明朝", false},
            {"VMSGothic", "@ＭＳ ゴシック", false}, {"VMSMincho", "@ＭＳ 明朝", false},
            {"MSGothic_B", "ＭＳ ゴシック", true},  {"MSMincho_B", "ＭＳ 明朝", true},
            {"VMSGothic_B", "@ＭＳ ゴシック", true}, {"VMSMincho_B", "@ＭＳ 明朝", true},
        };
        // Styles are compared by index, so the table's order is checked too. The count comes
        // first: it stops the test before a missing index is read, and on run 2 a duplicate would
        // make it exceed 8.
        ASSERT_EQ(doc.textStyleCount(), 8);
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(styles[i].name);
            EXPECT_EQ(doc.textStyle(i).name, QString::fromUtf8(styles[i].name));
            EXPECT_EQ(doc.textStyle(i).fontFace, QString::fromUtf8(styles[i].face));
            EXPECT_EQ(doc.textStyle(i).isBold(), styles[i].bold);
        }

        struct Layer {
            const char* name;
            bool locked;
        } layers[] = {{"0", false},       {"BackGround", false},      {"RelationLine", false},
                      {"RelationLineDblBG", true}, {"RelationLineDbl", false}, {"AttrRect", false},
                      {"AttrText", true}, {"FreeFigure", false}};
        ASSERT_EQ(doc.layerCount(), 8);
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(layers[i].name);
            EXPECT_EQ(doc.layer(i).name, QString::fromUtf8(layers[i].name));
            EXPECT_EQ(doc.layer(i).locked, layers[i].locked);
        }

        // Four entries are replaced; the neighbours sampled below must still equal the default
        // palette.
        EXPECT_EQ(doc.palette().color(15), QColor(255, 207, 207));
        EXPECT_EQ(doc.palette().color(53), QColor(255, 255, 167));
        EXPECT_EQ(doc.palette().color(235), QColor(255, 223, 255));
        EXPECT_EQ(doc.palette().color(13), QColor(255, 167, 167));
        for (int kept : {1, 5, 7, 52, 254, 255})
            EXPECT_EQ(doc.palette().color(kept), CanvasPalette::defaultColor(kept)) << kept;

        EXPECT_EQ(doc.entityCount(), 1);
        EXPECT_EQ(doc.findByHandle(text->handle()), text);
    }
}

// A style or layer changed since the last set-up gets its settings back.
TEST(DgLoadSetting, ResetsChangedSettings) {
    CanvasDocument doc;
    ASSERT_TRUE(DgLoadSetting(doc));
    doc.findTextStyle(QStringLiteral("MSGothic"))->fontStyle = 2;
    // One layer is unlocked and another locked, so the set-up has to write the lock state in both
    // directions.
    doc.setLayerLocked(QStringLiteral("AttrText"), false);
    doc.setLayerLocked(QStringLiteral("AttrRect"), true);
    doc.palette().setColor(15, 0, 0, 0);
    ASSERT_TRUE(DgLoadSetting(doc));
    EXPECT_FALSE(doc.findTextStyle(QStringLiteral("MSGothic"))->isBold());
    EXPECT_TRUE(doc.isLayerLocked(QStringLiteral("AttrText")));
    EXPECT_FALSE(doc.isLayerLocked(QStringLiteral("AttrRect")));
    EXPECT_EQ(doc.palette().color(15), QColor(255, 207, 207));
}

} // namespace
