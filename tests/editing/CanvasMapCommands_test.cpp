// The 図面編集 commands over a diagram session: the page picks armed and
// completed through the canvas events, the paper command over a scripted
// paper dialog, the creator-box move with its clamping, snapping and the
// flush edge kept through save and reopen, and the undo level dropped by
// every data, page, renew and file command.
#include "document/DiagramCommands.h"
#include "document/DiagramCommands_inheritance.h"
#include "document/DiagramCommands_person.h"
#include "document/DiagramSession.h"
#include "document/support/DiagramFolderFixture.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgMarginInfo.h"
#include "drawing/modDgPageGrid.h"
#include "drawing/modDgRenew.h"
#include "editing/CanvasEditor.h"
#include "editing/DgPreview.h"
#include "editing/CanvasMapCommands.h"
#include "editing/PaperSettingDialog.h"
#include "editing/modDgCreator.h"
#include "editing/modDgUndo.h"
#include "editing/support/CanvasDoubles.h"

#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasFile.h"
#include "platform/canvas/CanvasSelectionSet.h"

#include <cmath>
#include <functional>

namespace {

using DiagramCommands::NewRelation;

class RecordingWindow : public QuietWindow {
public:
    QStringList calls;
    void setNavigation(const QString& text) override { calls << QStringLiteral("nav ") + text; }
    void setPointer(const QString& key) override { calls << QStringLiteral("pointer ") + key; }
    void canvasModeCleared() override { calls << QStringLiteral("mode cleared"); }
};

// The page picks and the creator drag completed by the real procedures, as
// the main window completes them.
class PageCompletions : public UnexpectedCompletions {
public:
    explicit PageCompletions(DiagramState& state, RecordingWindow& window) : m_state(state), m_window(window) {}
    bool DgAppointPage(double x, double y, int16_t kind) override {
        return ::DgAppointPage(m_state.Pages, m_state.DiagramType, x, y, kind);
    }
    bool DgMoveCreator(double dx, double dy, bool snap) override { return ::DgMoveCreator(m_state, dx, dy, snap); }
    void DgDragPreview(double x, double y) override { ::DgDragPreview(m_state, x, y, m_window.snap); }

private:
    DiagramState& m_state;
    RecordingWindow& m_window;
};

// The paper dialog's double: records the preset, answers OK with the values
// given (or Cancel).
class ScriptedPaperDialog : public PaperSettingDialog {
public:
    bool ok = true;
    PaperDialogValues answer;
    int16_t presetType = -1;
    int16_t presetDirection = -1;
    PaperDialogValues preset;
    int runs = 0;

    void SetData(int16_t type, int16_t direction, const PaperDialogValues& values) override {
        presetType = type;
        presetDirection = direction;
        preset = values;
    }
    void Run() override { ++runs; }
    bool IsOK() const override { return ok; }
    void GetData(PaperDialogValues& values) const override { values = answer; }
};

PaperSettingData a4Portrait() {
    PaperSettingData paper;
    SetDefaultPaperSetting(DiagramKind::StatutoryList, paper);
    paper.paperCode = 14;
    paper.orientation = 1;
    paper.paperWidth = 210;
    paper.paperHeight = 297;
    return paper;
}

SaveNameAsker nameAs(const QString& given) {
    return [given](const QString&, const QString&, const std::function<bool(const QString&)>& accept, QString& name,
                   QString& kana) {
        name = given;
        kana = QStringLiteral("ﾔﾏﾀﾞｹ");
        return accept(name);
    };
}

class MapCommandsTest : public DiagramFolderTest {
public:
    DiagramSession session;
    DiagramState& state = session.State();
    RecordingWindow window;
    PageCompletions completions{state, window};
    CanvasEditor editor{state, window, completions};
    int stylePanelsHidden = 0;
    CanvasMapCommands commands{state, editor, window, [this] { ++stylePanelsHidden; }};

    void SetUp() override {
        DiagramFolderTest::SetUp();
        state.Document.setPixelSize(1.0);
    }
    void TearDown() override {
        session.Clear();
        DiagramFolderTest::TearDown();
    }
    void newDiagram(int16_t kind) {
        NewDiagramChoice choice;
        choice.FigureType = kind;
        choice.Direction = WritingDirection::Horizontal;
        choice.PaperCode = 14;
        choice.PaperOrientation = 1;
        ASSERT_TRUE(session.New(choice));
        state.Document.addSelectionSet(QStringLiteral("Selection"));
    }
    // The paper command with the diagram's own values but these sheet counts.
    bool paper(int16_t down, int16_t across, bool ok = true, double scale = 1.0) {
        ScriptedPaperDialog dialog;
        dialog.ok = ok;
        dialog.answer.Paper = a4Portrait();
        dialog.answer.SheetsDown = down;
        dialog.answer.SheetsAcross = across;
        dialog.answer.DrawScale = scale;
        return commands.mnuMapPaper_Click(dialog);
    }
    QPointF centreOf(int16_t page) const {
        const PageArea& a = state.Pages.Areas[size_t(page - 1)];
        return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
    }
    // The pages (numbers) holding a "以下余白" note, one entry per note.
    std::vector<int> notePages() const {
        std::vector<int> pages;
        for (const CanvasEntity* e : state.Document.entities())
            if (e->kind() == CanvasEntityKind::Text && e->text() == QStringLiteral("以下余白"))
                pages.push_back(DgFindPage(state.Pages, e->insertionPoint().x(), e->insertionPoint().y()));
        return pages;
    }
    void click(double x, double y) {
        editor.VDStd1_MouseDown(CanvasEditor::LeftButton, 0, x, y);
        editor.VDStd1_MouseUp(CanvasEditor::LeftButton, 0, x, y);
    }
};

// ---------------------------------------------------------------- page picks

struct PickCase {
    const char* name;
    void (CanvasMapCommands::*handler)();
    int16_t mode;
    const char* prompt;
    const char* title;
};
const PickCase PickCases[] = {
    {"title", &CanvasMapCommands::mnuMapSetHeader_Click, CanvasModeCode::PickTitlePage,
     "【表題ページ指定】\r\n表題を記載したいページを指示してください。", "表題ページ指定"},
    {"last", &CanvasMapCommands::mnuMapSetFooter_Click, CanvasModeCode::PickLastPage,
     "【奥書ページ指定】\r\n奥書を記載したいページを指示してください。", "奥書ページ指定"},
    {"not printed", &CanvasMapCommands::mnuMapNotPrint_Click, CanvasModeCode::PickNotPrint,
     "【非印刷ページ指定】\r\n印刷しないページを指示してください。", "非印刷ページ指定"},
};

// One sheet: the warning titled by the command, nothing armed, the undo
// level kept.
TEST_F(MapCommandsTest, PagePicksRefuseASingleSheet) {
    newDiagram(DiagramKind::Explanation);
    for (const PickCase& c : PickCases) {
        SCOPED_TRACE(c.name);
        m_ui.clearRecord();
        m_ui.answer(MsgResult::OK);
        state.CanUndo = 1;
        (commands.*c.handler)();
        ASSERT_EQ(m_ui.boxes().size(), 1u);
        EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("用紙が２枚以上の場合に指定できます。"));
        EXPECT_EQ(m_ui.boxes()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(state.EditState.Mode, CanvasModeCode::Select);
        EXPECT_EQ(state.CanUndo, 1);
    }
}

// One sheet down and three across: each command ends the running one, drops
// the undo level, prompts, shows the "Appoint" pointer and arms its mode; a
// click on page 2 makes it the title or the last page (the pick ends) or
// toggles its printing (the pick stays armed for more pages).
TEST_F(MapCommandsTest, PagePicksThroughTheCanvasEvents) {
    newDiagram(DiagramKind::Explanation);
    ASSERT_TRUE(paper(1, 3));
    ASSERT_TRUE(m_ui.boxes().empty());
    for (const PickCase& c : PickCases) {
        SCOPED_TRACE(c.name);
        window.calls.clear();
        state.CanUndo = 1;
        state.IsModified = false;
        state.EditState.Mode = CanvasModeCode::AddLine;
        state.Pages.TitlePageNo = 1;
        state.Pages.FooterPageNo = 3;
        (commands.*c.handler)();
        EXPECT_EQ(window.calls, (QStringList{"mode cleared", QStringLiteral("nav ") + QString::fromUtf8(c.prompt),
                                             "pointer Appoint"}));
        EXPECT_EQ(state.EditState.Mode, c.mode);
        EXPECT_EQ(state.CanUndo, 0);

        const QPointF at = centreOf(2);
        click(at.x(), at.y());
        EXPECT_TRUE(state.IsModified);
        if (c.mode == CanvasModeCode::PickNotPrint) {
            EXPECT_EQ(state.EditState.Mode, CanvasModeCode::PickNotPrint) << "stays armed";
            EXPECT_EQ(state.Pages.PrintFlags, (std::vector<PagePrintFlag>{0, 1, 0}));
            click(at.x(), at.y());
            EXPECT_EQ(state.Pages.PrintFlags, (std::vector<PagePrintFlag>{0, 0, 0}));
        } else {
            EXPECT_EQ(state.EditState.Mode, CanvasModeCode::Select);
            EXPECT_EQ(c.mode == CanvasModeCode::PickTitlePage ? state.Pages.TitlePageNo : state.Pages.FooterPageNo, 2);
        }
    }
    EXPECT_TRUE(m_ui.boxes().empty());
}

// ---------------------------------------------------------------- paper

// A statutory list from 2 x 2 to 2 x 3 sheets: its one closing note, on the
// last page while no box is drawn, follows to the new last page 6; every
// page printed again, the creator box back at its default place. The dialog
// was preset with the diagram's values.
TEST_F(MapCommandsTest, PaperGrowsAStatutoryList) {
    newDiagram(DiagramKind::StatutoryList);
    ASSERT_TRUE(paper(2, 2));
    EXPECT_EQ(notePages(), (std::vector<int>{4}));
    state.Pages.PrintFlags = {0, 1, 1, 0};
    state.Pages.CreatorBoxOffset = QPointF(5, 5);
    state.IsModified = false;
    state.CanUndo = 1;

    ScriptedPaperDialog dialog;
    dialog.answer.Paper = a4Portrait();
    dialog.answer.SheetsDown = 2;
    dialog.answer.SheetsAcross = 3;
    dialog.answer.DrawScale = 1.0;
    ASSERT_TRUE(commands.mnuMapPaper_Click(dialog));
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_EQ(dialog.presetType, DiagramKind::StatutoryList);
    EXPECT_EQ(dialog.presetDirection, WritingDirection::Horizontal);
    EXPECT_EQ(dialog.preset.SheetsDown, 2);
    EXPECT_EQ(dialog.preset.SheetsAcross, 2);

    EXPECT_EQ(notePages(), (std::vector<int>{6}));
    EXPECT_EQ(state.Pages.FooterPageNo, 6);
    EXPECT_EQ(state.Pages.PrintFlags, (std::vector<PagePrintFlag>(6, 0)));
    const QPointF moved = state.Pages.CreatorBoxOffset;
    DgSetCreatorDefaultPos(state.Pages, state.PaperSetting, state.DrawScale);
    EXPECT_EQ(moved, state.Pages.CreatorBoxOffset);
    EXPECT_TRUE(state.IsModified);
    EXPECT_EQ(state.CanUndo, 0);
}

// Counts unchanged: the last page and the flags stay, no note is added.
// Scale 50 %: A4 portrait becomes a page of 420 x 594 units. Cancel changes
// nothing. Shrinking below the title page puts the title on page 1.
TEST_F(MapCommandsTest, PaperKeepsScalesCancelsAndFallsBack) {
    newDiagram(DiagramKind::StatutoryList);
    ASSERT_TRUE(paper(3, 3));
    state.Pages.FooterPageNo = 5;
    state.Pages.TitlePageNo = 9;
    state.Pages.PrintFlags[1] = 1;
    const std::vector<PagePrintFlag> flags = state.Pages.PrintFlags;
    const size_t notes = notePages().size();

    ASSERT_TRUE(paper(3, 3, true, 0.5));
    EXPECT_EQ(state.PaperSetting.paperWidth, 420);
    EXPECT_EQ(state.PaperSetting.paperHeight, 594);
    EXPECT_EQ(state.DrawScale, 0.5);
    EXPECT_EQ(state.Pages.FooterPageNo, 5);
    EXPECT_EQ(state.Pages.PrintFlags, flags);
    EXPECT_EQ(notePages().size(), notes);

    const PageGrid before = state.Pages;
    const PaperSettingData paperBefore = state.PaperSetting;
    state.IsModified = false;
    state.CanUndo = 1;
    EXPECT_FALSE(paper(1, 1, false));
    EXPECT_EQ(state.Pages.Areas.size(), before.Areas.size());
    EXPECT_EQ(state.Pages.TitlePageNo, 9);
    EXPECT_EQ(state.PaperSetting.paperWidth, paperBefore.paperWidth);
    EXPECT_EQ(state.DrawScale, 0.5);
    EXPECT_FALSE(state.IsModified);
    EXPECT_EQ(state.CanUndo, 1);

    ASSERT_TRUE(paper(1, 2));
    EXPECT_EQ(state.Pages.TitlePageNo, 1);
    EXPECT_EQ(state.Pages.FooterPageNo, 2);
}

// ---------------------------------------------------------------- creator box

// The box dragged beyond each edge of the last page of 2 x 2 sheets
// (scale 1 and 0.5), and with snapping: the corner lands on the grid first,
// the clamp may then move it off. The flush left and top edges keep a tiny
// positive offset.
TEST_F(MapCommandsTest, CreatorBoxIsClampedIntoTheLastPage) {
    newDiagram(DiagramKind::StatutoryList);
    const int16_t height = state.PaperSetting.creatorHeight;
    ASSERT_GT(height, 0);
    struct Case {
        const char* name;
        double scale;
        double dx, dy; // from the corner at page offset (50, 50)
        bool snap;
        double offsetX, offsetY;
    };
    const double width1 = 210, height1 = 297;   // page at scale 1
    const double width2 = 420, height2 = 594;   // page at scale 0.5
    const Case cases[] = {
        {"left", 1, -500, 0, false, CreatorFlushOffset, 50},
        {"top", 1, 0, 500, false, 50, CreatorFlushOffset},
        {"right", 1, 500, 0, false, width1 - 108, 50},
        {"bottom", 1, 0, -900, false, 50, height1 - height},
        {"right at half scale", 0.5, 900, 0, false, width2 - 216, 50},
        {"bottom at half scale", 0.5, 0, -900, false, 50, height2 - 2.0 * height},
        {"inside", 1, 10.5, -3.25, false, 60.5, 53.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(paper(2, 2, true, c.scale));
        const PageArea& last = state.Pages.Areas[3];
        ASSERT_EQ(state.Pages.FooterPageNo, 4);
        state.EditState.JointPoints = {{last.x1 + 50, last.y2 - 50}};
        state.EditState.JointPointCount = 1;
        state.CanUndo = 1;
        ASSERT_TRUE(DgMoveCreator(state, c.dx, c.dy, c.snap));
        EXPECT_DOUBLE_EQ(state.Pages.CreatorBoxOffset.x(), c.offsetX);
        EXPECT_DOUBLE_EQ(state.Pages.CreatorBoxOffset.y(), c.offsetY);
        EXPECT_EQ(state.CanUndo, 0);
    }

    // Snapping: the corner (x1 + 50 + 5.5, y2 - 50 - 1) rounds to the grid of
    // 4, then the left clamp moves a corner pulled past the edge back onto it.
    ASSERT_TRUE(paper(2, 2));
    const PageArea& last = state.Pages.Areas[3];
    const double px = last.x1 + 50, py = last.y2 - 50;
    state.EditState.JointPoints = {{px, py}};
    ASSERT_TRUE(DgMoveCreator(state, 5.5, -1, true));
    const double sx = std::round((px + 5.5) / 4) * 4, sy = std::round((py - 1) / 4) * 4;
    EXPECT_DOUBLE_EQ(state.Pages.CreatorBoxOffset.x(), sx - last.x1);
    EXPECT_DOUBLE_EQ(state.Pages.CreatorBoxOffset.y(), last.y2 - sy);
    ASSERT_TRUE(DgMoveCreator(state, -52.5, 0, true));
    EXPECT_DOUBLE_EQ(state.Pages.CreatorBoxOffset.x(), CreatorFlushOffset);

    // A zero move, also after snapping, changes nothing.
    const QPointF kept = state.Pages.CreatorBoxOffset;
    state.EditState.JointPoints = {{400, 400}}; // on the grid
    EXPECT_FALSE(DgMoveCreator(state, 0, 0, false));
    EXPECT_FALSE(DgMoveCreator(state, 1, -1, true));
    EXPECT_EQ(state.Pages.CreatorBoxOffset, kept);
}

// The command arms mode 611; a press inside the box shows its outline, the
// release moves it and waits for the next drag. A box dragged flush to the
// left and top edges is still there after save and reopen (an offset of 0
// would be read back as "never placed" and replaced by the default place).
TEST_F(MapCommandsTest, CreatorBoxFlushToTheEdgeSurvivesSaveAndReopen) {
    newDiagram(DiagramKind::StatutoryList);
    PersonData decedent;
    decedent.surname = QStringLiteral("山田");
    decedent.givenName = QStringLiteral("太郎");
    decedent.isDecedent = 1;
    decedent.deceased = 1;
    DiagramCommands::AddPerson(session, decedent, NewRelation());

    state.CanUndo = 1;
    commands.mnuMapMoveCreator_Click();
    EXPECT_EQ(state.EditState.Mode, CanvasModeCode::CreatorWait);
    EXPECT_EQ(state.CanUndo, 0);
    EXPECT_TRUE(window.calls.contains(QStringLiteral(
        "nav 【作成者欄移動】\r\n作成者欄の記載位置を移動できます。\r\n枠内でマウスボタンを押さえて移動してください。")));

    const PageArea& page = state.Pages.Areas[0];
    const QPointF corner(page.x1 + state.Pages.CreatorBoxOffset.x(), page.y2 - state.Pages.CreatorBoxOffset.y());
    editor.VDStd1_MouseDown(CanvasEditor::LeftButton, 0, corner.x() + 1, corner.y() - 1);
    EXPECT_EQ(state.EditState.Mode, CanvasModeCode::CreatorDrag);
    EXPECT_EQ(state.EditState.RubberBandCount, 5) << "the outline shows at the press";
    editor.VDStd1_MouseUp(CanvasEditor::LeftButton, 0, corner.x() - 1000, corner.y() + 1000);
    EXPECT_EQ(state.EditState.Mode, CanvasModeCode::CreatorWait);
    EXPECT_EQ(state.EditState.RubberBandCount, 0);
    EXPECT_TRUE(state.IsModified);
    const QPointF flush = state.Pages.CreatorBoxOffset;
    EXPECT_EQ(flush, QPointF(CreatorFlushOffset, CreatorFlushOffset));

    ASSERT_TRUE(session.Save(SaveMode::Save, nameAs(QStringLiteral("山田家"))));
    const QString folder = session.DataFolder;
    session.Clear();
    ASSERT_TRUE(session.Open(folder));
    EXPECT_NEAR(state.Pages.CreatorBoxOffset.x(), CreatorFlushOffset, 1e-9);
    EXPECT_NEAR(state.Pages.CreatorBoxOffset.y(), CreatorFlushOffset, 1e-9);
}

// ---------------------------------------------------------------- undo level

// After a canvas edit (a stacking change) each data, page, renew and file
// command leaves nothing to undo: the drawing the command made stays.
TEST_F(MapCommandsTest, DataPageRenewAndFileCommandsDropTheUndoLevel) {
    struct Case {
        const char* name;
        std::function<void(MapCommandsTest&, int32_t decedent)> command;
    };
    auto heir = [](const char* given) {
        PersonData p;
        p.surname = QStringLiteral("山田");
        p.givenName = QString::fromUtf8(given);
        p.sex = Sex::Male;
        return p;
    };
    const Case cases[] = {
        {"人物追加", [&](MapCommandsTest& t, int32_t) { DiagramCommands::AddPerson(t.session, heir("一郎"), NewRelation()); }},
        {"人物編集",
         [](MapCommandsTest& t, int32_t id) {
             PersonData old;
             t.state.gclsPerson.GetPersonData(id, old);
             PersonData changed = old;
             changed.givenName = QStringLiteral("次郎");
             DiagramCommands::UpdatePerson(t.session, changed, old);
         }},
        {"人物削除", [](MapCommandsTest& t, int32_t id) { DiagramCommands::DeletePerson(t.session, id); }},
        {"相続情報入力",
         [](MapCommandsTest& t, int32_t id) { DiagramCommands::StoreInheritanceData(t.session, id, {}, 0, false); }},
        {"属性更新", [](MapCommandsTest& t, int32_t) { mnuMapRenewAttr_Click(t.state); }},
        {"用紙設定", [](MapCommandsTest& t, int32_t) { ASSERT_TRUE(t.paper(1, 2)); }},
        {"表題ページ 指定", [](MapCommandsTest& t, int32_t) { t.commands.mnuMapSetHeader_Click(); }},
        {"最終ページ 指定", [](MapCommandsTest& t, int32_t) { t.commands.mnuMapSetFooter_Click(); }},
        {"非印刷ページ 指定", [](MapCommandsTest& t, int32_t) { t.commands.mnuMapNotPrint_Click(); }},
        {"作成者欄 移動", [](MapCommandsTest& t, int32_t) { t.commands.mnuMapMoveCreator_Click(); }},
        {"保存", [](MapCommandsTest& t, int32_t) { ASSERT_TRUE(t.session.Save(SaveMode::Save, nameAs(QStringLiteral("山田家")))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.Clear();
        newDiagram(DiagramKind::StatutoryList);
        ASSERT_TRUE(paper(1, 2)); // two sheets, so that the page picks arm
        PersonData decedent = heir("太郎");
        decedent.isDecedent = 1;
        decedent.deceased = 1;
        const int32_t id = DiagramCommands::AddPerson(session, decedent, NewRelation());

        CanvasEntity* figure = state.Document.addRect({0, 0}, 10, 10);
        figure->setLayer(DgLayer::FreeFigure);
        CanvasEntity* other = state.Document.addRect({20, 0}, 10, 10);
        other->setLayer(DgLayer::FreeFigure);
        CanvasSelectionSet* selection = state.Document.selectionSet(QStringLiteral("Selection"));
        selection->clear();
        selection->add(figure);
        ASSERT_TRUE(mnuMapZOrder_Click(state, ZOrder::Back));
        ASSERT_EQ(state.CanUndo, 1);

        c.command(*this, id);
        EXPECT_EQ(state.CanUndo, 0);
        const QByteArray after = CanvasFile::encode(state.Document);
        EXPECT_FALSE(mnuMapUndo_Click(state, {}));
        EXPECT_EQ(CanvasFile::encode(state.Document), after);
    }
}

} // namespace
