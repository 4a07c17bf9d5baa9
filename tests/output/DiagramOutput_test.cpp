// The steps every output runs: the dialog's answer settled into the diagram
// and the texts to print, and the composed pages checked before the back end
// gets them.
#include "output/DiagramOutput.h"

#include "drawing/support/ListFamily.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

const QString Dash = QStringLiteral("山田家－系図");
const QString VerticalDash = QStringLiteral("山田家‐系図");

} // namespace

// The print keeps only what the user changed, the Word export the answer
// whole; both print the texts as vertical writing shows them, and an edited
// title modifies the diagram while the shown defaults do not.
TEST(DiagramOutput, SettlesTheAnswerAsEachOutputKeepsIt) {
    const struct {
        const char* name;
        bool keepShown;
        uint8_t titleEdited;
        QString storedTitle; // what the diagram keeps after the answer
        bool modified;
    } cases[] = {
        {"print, defaults as shown", false, 0, QString(), false},
        {"print, own title", false, 1, Dash, true},
        {"word, defaults as shown", true, 0, Dash, false},
        {"word, own title", true, 1, Dash, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DiagramSession session;
        DiagramState& state = session.State();
        state.Direction = WritingDirection::Vertical;
        PrintSettingData working;
        working.TitleEdited = c.titleEdited;
        working.Title = Dash;
        working.Note = QStringLiteral("作成年月日");
        PrintComposition texts;
        SettleExplanationTexts(session, working, c.keepShown, texts);
        EXPECT_EQ(session.FileData.PrintSetting.Title, c.storedTitle);
        EXPECT_EQ(session.FileData.PrintSetting.TitleEdited, c.titleEdited);
        EXPECT_EQ(state.IsModified, c.modified);
        EXPECT_EQ(texts.title, VerticalDash);
        EXPECT_EQ(texts.note, QStringLiteral("作成年月日"));
    }
}

TEST(DiagramOutput, SettlesAStatutoryListsAnswerWithTheMissingHeirs) {
    DiagramSession session;
    PrintSettingInfoData working;
    working.Title = QStringLiteral("被相続人　山田太郎　法定相続情報");
    working.CreatorName = QStringLiteral("鈴木　一郎");
    PrintComposition texts;
    SettleListTexts(session, working, {QStringLiteral("山田　一郎")}, texts);
    EXPECT_EQ(session.State().PrintSettingInfo.CreatorName, working.CreatorName);
    EXPECT_TRUE(session.State().IsModified) << "another creator";
    EXPECT_EQ(texts.info.Title, working.Title);
    EXPECT_EQ(texts.unrecordedHeirs, QStringList{QStringLiteral("山田　一郎")});
}

// Ten children entered one under the other run off the page: the back end
// gets the pages only when the user goes on, and then the pages composed
// with the page set the output took.
TEST(DiagramOutput, HandsOnlyCheckedPagesToTheBackEnd) {
    ListFamily f(1);
    f.TenChildren();
    PrintComposition texts;
    texts.info.Title = QStringLiteral("被相続人　山田太郎　法定相続情報");
    const PrintComposition c = MakeOutputComposition(f.state(), texts);
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::Yes ? "yes" : "no");
        ScriptedUi ui;
        ui.answer(answer);
        int pagesSet = 0;
        std::vector<size_t> handed; // the person boxes of each call of the back end
        OutputSteps steps;
        steps.setPages = [&](PrintPreviewState& print, const PrintPageData& pages) {
            ++pagesSet;
            return SetPrintPage(print, pages);
        };
        steps.title = QStringLiteral("出力");
        steps.verb = QStringLiteral("出力");
        steps.surface = [&](PrintPreviewState& print) {
            handed.push_back(print.personBoxes.size());
            return true;
        };
        PrintPreviewState print;
        EXPECT_EQ(RunDiagramOutput(f.state(), QString(), c, print, steps), answer == MsgResult::Yes);
        EXPECT_EQ(pagesSet, 1);
        ASSERT_EQ(ui.boxes().size(), 1u) << "the check asks";
        EXPECT_EQ(handed, answer == MsgResult::Yes ? std::vector<size_t>{f.names.size()} : std::vector<size_t>{});
    }
}
