#include "platform/ui/MsgBox.h"

#include "platform/core/RuntimeError.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// A trapped error shows "number description" with the separator the
// procedure uses, the critical icon and the procedure's name as title.
TEST(ShowErrorBox, NumberSeparatorDescriptionCriticalTitled) {
    ScriptedUi ui;
    ui.answer(MsgResult::OK);
    ui.answer(MsgResult::OK);
    ShowErrorBox(QStringLiteral("SaveToDB"), RuntimeError(53, QStringLiteral("ファイルが見つかりません。")));
    ShowErrorBox(QStringLiteral("GetDataList"), RuntimeError::overflow(), ErrorBoxSeparator::TwoBlanks);
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("53 ファイルが見つかりません。"));
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("SaveToDB"));
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OK);
    EXPECT_EQ(ui.boxes()[1].text, QStringLiteral("6  オーバーフローしました。"));
    EXPECT_EQ(ui.boxes()[1].title, QStringLiteral("GetDataList"));
}

// The double answers in order, records every box, and a nested double hands
// the services back to the one it replaced.
TEST(ScriptedUi, AnswersInOrderAndRestoresPrevious) {
    ScriptedUi outer;
    {
        ScriptedUi inner;
        inner.answer(MsgResult::No);
        inner.answer(MsgResult::Cancel);
        EXPECT_EQ(&UiServices::current(), &inner);
        EXPECT_EQ(MsgBox("削除しますか？", MsgButtons::YesNo, MsgIcon::Question, "削除", 2), MsgResult::No);
        EXPECT_EQ(MsgBox("保存しますか？", MsgButtons::YesNoCancel, MsgIcon::Exclamation, "終了"), MsgResult::Cancel);
        ASSERT_EQ(inner.boxes().size(), 2u);
        EXPECT_EQ(inner.boxes()[0].defaultButton, 2);
        EXPECT_EQ(inner.boxes()[0].title, QStringLiteral("削除"));
        EXPECT_EQ(inner.boxes()[1].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(inner.boxes()[1].answer, MsgResult::Cancel);
    }
    EXPECT_EQ(&UiServices::current(), &outer);
    EXPECT_TRUE(outer.boxes().empty());
}

// The double fails the test where a box or chooser nobody expected appears,
// where a scripted answer is not a button of the box, and where a scripted
// answer is never used.
TEST(ScriptedUi, FailsOnUnscriptedBoxesAndLeftoverAnswers) {
    {
        ScriptedUi ui;
        MsgResult result = MsgResult::OK;
        EXPECT_NONFATAL_FAILURE(result = MsgBox("保存しますか？", MsgButtons::YesNoCancel, MsgIcon::Question, "終了"),
                                "unexpected message box");
        EXPECT_EQ(result, MsgResult::Cancel) << "an unscripted box must not answer Yes";
        ui.answer(MsgResult::OK);
        EXPECT_NONFATAL_FAILURE(result = MsgBox("削除しますか？", MsgButtons::YesNo, MsgIcon::Question, "削除"),
                                "not a button of the box");
        EXPECT_EQ(result, MsgResult::No);
        QString path = QStringLiteral("x");
        SaveFileRequest save;
        EXPECT_NONFATAL_FAILURE(path = ui.saveFileName(save), "unexpected save-file chooser");
        EXPECT_TRUE(path.isEmpty());
        FolderRequest folder;
        EXPECT_NONFATAL_FAILURE(path = ui.existingFolder(folder), "unexpected folder chooser");
        EXPECT_TRUE(path.isEmpty());
    }
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.answer(MsgResult::Yes);
        },
        "never used");
}
