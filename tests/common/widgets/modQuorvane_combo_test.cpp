/*
 * Checks that a combo box selects the entry carrying the wanted data, falls back to a default
 * index, and reports an impossible default in a message box.
 */
#include "common/widgets/modQuorvane_combo.h"
#include "support/ScriptedUi.h"

#include <QComboBox>
#include <gtest/gtest.h>

TEST(modQuorvane_combo, SearchComboItemData) {
    QComboBox combo;
    combo.addItem("実線", 0);
    combo.addItem("破線", 1);
    combo.addItem("点線", 2);
    combo.addItem("破線（別）", 1);

    SearchComboItemData(&combo, 1, 0);
    EXPECT_EQ(combo.currentIndex(), 1); // the first entry carrying it
    SearchComboItemData(&combo, 7, 2);
    EXPECT_EQ(combo.currentIndex(), 2);
    // -1 is a valid default and clears the selection.
    SearchComboItemData(&combo, 7, -1);
    EXPECT_EQ(combo.currentIndex(), -1);

    // A default outside the list: the error box, selection kept.
    combo.setCurrentIndex(2);
    ScriptedUi ui;
    // The answer has to be queued before the call that opens the box.
    ui.answer(MsgResult::OK);
    SearchComboItemData(&combo, 7, 9);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "SearchComboItemData");
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(ui.boxes()[0].text.startsWith("380  "));
    EXPECT_EQ(combo.currentIndex(), 2);
}
