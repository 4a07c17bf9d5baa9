/*
 * Checks how named extra data on a canvas entity is read and written, and how sex codes and name
 * sizes turn into colours and text heights. The entity tests build a CanvasDocument, put items on
 * an entity with addExtData, then call GetEntityExtData or SetEntityExtData. Results of a set are
 * read from the entity itself through findExtData and extData, so a fault in the getter cannot
 * hide one in the setter.
 */
#include "common/modQuorvane_canvas.h"
#include "platform/canvas/CanvasDocument.h"
#include "support/ScriptedUi.h"
#include <gtest/gtest.h>

// A missing item gives the default unchanged, of its own type; a present item
// gives its stored value and type.
TEST(modQuorvane_canvas, GetEntityExtDataReturnsValueOrDefault) {
    CanvasDocument doc;
    CanvasEntity* e = doc.addRect({0, 0}, 32, -2.5);
    e->addExtData("PersonID", CanvasXDataCode::Int32, 42);
    e->addExtData("HJoint1", CanvasXDataCode::Text, QStringLiteral("2A"));

    EXPECT_EQ(GetEntityExtData(*e, "PersonID", 0).toInt(), 42);
    EXPECT_EQ(GetEntityExtData(*e, "HJoint1", QString()), QVariant(QStringLiteral("2A")));
    // The type is checked as well as the value, because an invalid QVariant would also give 0 from
    // toInt and an empty text from toString.
    const QVariant zero = GetEntityExtData(*e, "DataType", 0);
    EXPECT_EQ(zero.typeId(), QMetaType::Int);
    EXPECT_EQ(zero.toInt(), 0);
    const QVariant empty = GetEntityExtData(*e, "hLineBack", QString());
    EXPECT_EQ(empty.typeId(), QMetaType::QString);
    EXPECT_TRUE(empty.toString().isEmpty());
}

// The add, remove and set rules, row by row.
TEST(modQuorvane_canvas, SetEntityExtDataRules) {
    // Empty text removes an item that exists but adds one that does not. An existing item keeps
    // its code: stored as 1071 and set with 1070 and 9, it stays 1071 and holds 9.
    struct Case {
        const char* what;
        bool hasItem;       // the entity starts with the item
        int16_t storedCode; // its code then
        QVariant stored;
        int16_t code; // the call
        QVariant value;
        bool expectItem;
        int16_t expectCode;
        QVariant expectValue;
    } cases[] = {
        {"text emptied: removed", true, 1000, QStringLiteral("1F"), 1000, QString(), false, 0, {}},
        {"empty text on a fresh entity: added", false, 0, {}, 1000, QString(), true, 1000, QString()},
        {"16-bit zero: stored, nothing removed", true, 1070, 2, 1070, 0, true, 1070, QVariant::fromValue<short>(0)},
        {"new 16-bit item", false, 0, {}, 1070, 2, true, 1070, QVariant::fromValue<short>(2)},
        {"existing code kept", true, 1071, 5, 1070, 9, true, 1071, 9},
        {"text replaced", true, 1000, QStringLiteral("1F"), 1000, QStringLiteral("2B"), true, 1000,
         QStringLiteral("2B")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CanvasDocument doc;
        CanvasEntity* e = doc.addPolyline({});
        // This second item must survive every case, so the entity ends with two items or one; a
        // duplicate or a wrong removal changes that count.
        e->addExtData("DataType", CanvasXDataCode::Int16, 101);
        if (c.hasItem)
            e->addExtData("Item", c.storedCode, c.stored);
        SetEntityExtData(*e, "Item", c.code, c.value);
        const CanvasXDataItem* item = e->findExtData("Item");
        ASSERT_EQ(item != nullptr, c.expectItem);
        EXPECT_EQ(e->extData().size(), c.expectItem ? 2u : 1u);
        if (item) {
            EXPECT_EQ(item->code, c.expectCode);
            EXPECT_EQ(item->value(), c.expectValue);
        }
    }
}

TEST(modQuorvane_canvas, SexColorAndNameHeight) {
    EXPECT_EQ(GetSexColor(1, 0), 0xC00000);
    EXPECT_EQ(GetSexColor(2, 0), 0x0000C0);
    // Codes other than 1 and 2 give back the caller's default colour.
    EXPECT_EQ(GetSexColor(0, 0x123456), 0x123456);
    EXPECT_EQ(GetSexColor(3, 7), 7);
    // The platform value is blue-green-red from the high byte down.
    EXPECT_EQ(SexTextColour(1), QColor(0, 0, 0xC0));
    EXPECT_EQ(SexTextColour(2), QColor(0xC0, 0, 0));
    EXPECT_EQ(SexTextColour(0), QColor(Qt::black));
    // 0x80 is the high byte and so the blue part, 128; green and red are both 0xFF.
    EXPECT_EQ(ColorFromBgr(0x80FFFF), QColor(255, 255, 128));
    EXPECT_EQ(GetNameTextHeight(0), 2.5);
    EXPECT_EQ(GetNameTextHeight(1), 3.75);
    EXPECT_EQ(GetNameTextHeight(2), 5.0);
    EXPECT_EQ(GetNameTextHeight(-1), 2.5);
}

