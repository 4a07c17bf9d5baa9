// The 図面編集 commands through the main window: which items are on, the
// guide lines of the selected person from a pick, a grid row and the
// inheritance command, stacking and undo through the menu and the key, and
// the guide lines as shown, also on a statutory list after a paper change
// with a moved creator box and a non-printing page.
#include "mainwindow/frmDiagram.h"

#include "drawing/DgCanvasNames.h"
#include "editing/CanvasEditor.h"
#include "editing/CanvasMapCommands.h"
#include "editing/PaperSettingDialog.h"
#include "editing/modDgGuide.h"
#include "editing/support/CanvasDoubles.h"
#include "entry/frmDgEditRelation.h"
#include "folders/frmDgSelSaveType.h"
#include "inheritance/frmDgEditInheritance.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/grid/GridControl.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

class frmDiagramMapTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        w = started();
    }
    // 山田太郎 (the decedent) with his wife 花子, who accepted his estate,
    // and the view fitted to them.
    void family(int16_t kind) {
        newDiagram(*w, kind);
        taro = idOf(*w, QStringLiteral("太郎"));
        hanako = addPerson(*w, QStringLiteral("花子"), Sex::Female, wifeOf(taro));
        InheritanceData record;
        record.decedentId = taro;
        record.heirId = hanako;
        record.condition = InheritanceCondition::Accepted;
        record.share = QStringLiteral("1/1");
        w->State().gclsPerson.SetInheritanceData(record);
        if (const std::optional<CanvasBox> box = w->State().Document.entityExtents())
            w->VDStd1->fitBox(*box);
        w->VDStd1->redraw();
        QApplication::processEvents();
        m_ui.clearRecord();
    }
    CanvasEntity* frameOf(int32_t id) {
        return w->State().Document.indexes().findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                           QStringLiteral("PersonID"), id);
    }
    QPoint boxPixel(int32_t id) {
        CanvasEntity* frame = frameOf(id);
        return w->VDStd1->toPixel(frame->insertionPoint() + QPointF(frame->width() / 2, frame->height() / 2))
            .toPoint();
    }
    int rowOf(int32_t id) {
        for (int r = 1; r < w->vsfgPerson->rows(); ++r)
            if (w->vsfgPerson->textMatrix(r, 0).toInt() == id)
                return r;
        return -1;
    }
    bool on(const char* name) { return w->MenuItem(QString::fromUtf8(name))->isEnabled(); }
    // 元に戻す as the user sees it: the menu item and the toolbar key agree.
    bool undoOn() {
        const bool item = on("mnuMapUndo");
        EXPECT_EQ(w->Toolbar1Button(QStringLiteral("Undo"))->isEnabled(), item);
        return item;
    }
    void run(const char* item) { w->MenuItem(QString::fromUtf8(item))->trigger(); }
    // A canvas edit as the user makes one: 花子's box dragged aside, with
    // the whole family in view.
    void moveWife() {
        if (const std::optional<CanvasBox> box = w->State().Document.entityExtents())
            w->VDStd1->fitBox({box->minX - 30, box->minY - 30, box->maxX + 30, box->maxY + 30});
        QApplication::processEvents();
        CanvasEntity* frame = frameOf(hanako);
        ASSERT_NE(frame, nullptr);
        const QPointF from = frame->insertionPoint() + QPointF(frame->width() / 2, frame->height() / 2);
        dragThrough(*w->VDStd1, {from, from + QPointF(6, 4), from + QPointF(12, 8)});
    }

    std::unique_ptr<frmDiagram> w;
    int32_t taro = 0, hanako = 0;
};

// Open explanation diagram: stacking, the page picks, 用紙設定 and 属性更新
// are on, the creator move only in a statutory list; 元に戻す waits for a
// canvas edit.
TEST_F(frmDiagramMapTest, ItemsFollowTheirCommands) {
    family(DiagramKind::Explanation);
    for (const char* name : {"mnuMapZOrder0", "mnuMapZOrder1", "mnuMapSetHeader", "mnuMapSetFooter",
                             "mnuMapNotPrint", "mnuMapRenewAttr", "mnuMapPaper"})
        EXPECT_TRUE(on(name)) << name;
    EXPECT_FALSE(undoOn()) << "a new diagram has nothing to take back";
    EXPECT_TRUE(w->Toolbar1Button(QStringLiteral("PaperSetting"))->isEnabled());
    EXPECT_FALSE(on("mnuMapMoveCreator"));
    moveWife();
    EXPECT_TRUE(undoOn());
    m_ui.answer(MsgResult::No);
    w->MenuItem(QStringLiteral("mnuFileClose"))->trigger();
    EXPECT_FALSE(on("mnuMapUndo"));
    EXPECT_FALSE(w->Toolbar1Button(QStringLiteral("Undo"))->isEnabled());
}

// 元に戻す, menu item and toolbar key alike, is on exactly while a canvas
// edit can be taken back: a box dragged turns it on and the key takes the
// drag back; then each command that ends what can be taken back (every
// person command, the conversion, a save, an open, a close) turns it off,
// and the next drag turns it on again.
TEST_F(frmDiagramMapTest, UndoOnOnlyWhileACanvasEditCanBeTakenBack) {
    family(DiagramKind::Explanation);
    DiagramState& s = w->State();
    EXPECT_FALSE(undoOn());
    const QPointF before = frameOf(hanako)->insertionPoint();
    moveWife();
    ASSERT_NE(frameOf(hanako)->insertionPoint(), before);
    EXPECT_TRUE(undoOn());
    w->Toolbar1Button(QStringLiteral("Undo"))->trigger();
    EXPECT_EQ(frameOf(hanako)->insertionPoint(), before) << "the key took the drag back";
    EXPECT_FALSE(undoOn()) << "nothing more to take back";

    auto select = [this](int32_t id) {
        ASSERT_GE(rowOf(id), 1) << id;
        w->vsfgPerson->setRow(rowOf(id));
    };
    int32_t ichiro = 0;
    const struct Case {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"人物追加",
         [&] {
             enterPerson(m_ui, {QStringLiteral("山田"), QStringLiteral("一郎"), Sex::Male});
             skipRelation(m_ui);
             run("mnuPersonAdd");
             ichiro = idOf(*w, QStringLiteral("一郎"));
         }},
        {"人物編集",
         [&] {
             select(ichiro);
             confirmPerson(m_ui, QStringLiteral("一郎"));
             run("mnuPersonEdit");
         }},
        {"関係編集",
         [&] {
             select(hanako);
             m_ui.thenDialog([](QDialog& dialog) {
                 auto* editor = qobject_cast<frmDgEditRelation*>(&dialog);
                 ASSERT_NE(editor, nullptr);
                 editor->txtRelation->setText(QStringLiteral("後妻"));
                 editor->cmdOK->click();
             });
             run("mnuPersonRelation");
         }},
        {"相続情報入力",
         [&] {
             select(taro);
             m_ui.thenDialog([](QDialog& dialog) {
                 auto* editor = dynamic_cast<frmDgEditInheritance*>(&dialog);
                 ASSERT_NE(editor, nullptr);
                 editor->cmdOK->click();
             });
             run("mnuPersonInheritance");
         }},
        {"人物の順",
         [&] {
             select(hanako);
             w->cmdPersonOrder[0]->click();
         }},
        {"人物削除",
         [&] {
             select(ichiro);
             m_ui.answer(MsgResult::Yes);
             run("mnuPersonDelete");
         }},
        {"初めての保存",
         [&] {
             run("mnuFileSave"); // named 山田家
             ASSERT_FALSE(w->Session().DataFolder.isEmpty());
         }},
        {"上書き保存",
         [&] {
             run("mnuFileSave");
             ASSERT_FALSE(s.IsModified);
         }},
        {"開く",
         [&] {
             m_chosen = w->Session().DataFolder;
             m_ui.answer(MsgResult::No); // the drag is not saved
             run("mnuFileOpen");
             ASSERT_TRUE(w->Session().IsOpen);
         }},
        {"法定相続情報一覧図に変換",
         [&] {
             m_ui.answer(MsgResult::Yes); // convert
             m_ui.answer(MsgResult::No);  // without saving first
             run("mnuMapConvInfo");
             ASSERT_TRUE(s.IsStatutoryList());
         }},
        {"閉じる",
         [&] {
             m_ui.thenDialog([](QDialog& dialog) {
                 ASSERT_NE(qobject_cast<frmDgSelSaveType*>(&dialog), nullptr);
                 dialog.findChild<QRadioButton*>(QStringLiteral("optNoSave"))->click();
                 dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
             });
             run("mnuFileClose");
             ASSERT_FALSE(w->Session().IsOpen);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_ui.clearRecord();
        moveWife();
        ASSERT_EQ(s.CanUndo, 1);
        ASSERT_TRUE(undoOn()) << "the drag can be taken back";
        c.run();
        EXPECT_EQ(s.CanUndo, 0);
        EXPECT_FALSE(on("mnuMapUndo"));
        EXPECT_FALSE(w->Toolbar1Button(QStringLiteral("Undo"))->isEnabled());
        for (const ScriptedUi::Box& box : m_ui.boxes())
            EXPECT_NE(box.icon, MsgIcon::Critical) << box.text.toStdString();
    }
}

// A command that ends at one of its questions changed nothing: 元に戻す
// stays on, and takes back the drag made before it.
TEST_F(frmDiagramMapTest, ACommandEndedAtItsQuestionLeavesUndo) {
    family(DiagramKind::Explanation);
    const struct Case {
        const char* name;
        const char* item;
        std::vector<MsgResult> answers;
    } cases[] = {
        {"変換します。よろしいですか？ いいえ", "mnuMapConvInfo", {MsgResult::No}},
        {"一旦、保存しますか？ キャンセル", "mnuMapConvInfo", {MsgResult::Yes, MsgResult::Cancel}},
        {"横書きに変更します。いいえ", "mnuMapDirection", {MsgResult::No}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPointF before = frameOf(hanako)->insertionPoint();
        moveWife();
        ASSERT_NE(frameOf(hanako)->insertionPoint(), before);
        for (MsgResult answer : c.answers)
            m_ui.answer(answer);
        run(c.item);
        EXPECT_EQ(m_ui.boxes().size(), c.answers.size());
        EXPECT_FALSE(w->State().IsStatutoryList()) << "nothing was converted";
        EXPECT_TRUE(undoOn()) << "the drag can still be taken back";
        run("mnuMapUndo");
        EXPECT_EQ(frameOf(hanako)->insertionPoint(), before) << "undo took the drag back";
        m_ui.clearRecord();
    }
}

// A pick, a grid row chosen by the user and the inheritance command fill
// the guide lines of the selected person; a click on empty canvas and a
// right click empty them.
TEST_F(frmDiagramMapTest, GuideLinesFollowTheSelectedPerson) {
    family(DiagramKind::Explanation);
    CanvasEditState& e = w->Edit();
    CanvasEntity* wife = frameOf(hanako);
    const QPointF wifeCorner = wife->insertionPoint();

    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, boxPixel(taro));
    ASSERT_EQ(e.SelPersonID, taro);
    ASSERT_EQ(e.GuideLineCount, 1);
    EXPECT_EQ(e.GuideLines[0].Kind, 0);
    EXPECT_DOUBLE_EQ(e.GuideLines[0].x2, wifeCorner.x() + wife->width() / 2) << "vertical writing";
    EXPECT_DOUBLE_EQ(e.GuideLines[0].y2, wifeCorner.y() - 10);

    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, boxPixel(hanako));
    EXPECT_EQ(e.GuideLineCount, 0) << "花子 passed nothing on";
    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, boxPixel(taro));
    ASSERT_EQ(e.GuideLineCount, 1);
    QTest::mouseClick(w->VDStd1, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(e.GuideLineCount, 0);

    w->vsfgPerson->setRow(rowOf(hanako));
    w->vsfgPerson->setRow(rowOf(taro));
    EXPECT_EQ(e.SelPersonID, taro);
    EXPECT_EQ(e.GuideLineCount, 1);

    // 相続情報入力 on 太郎, OK as the dialog stands: the lines are rebuilt
    // from the stored records and the renewed boxes, whatever they were.
    e.GuideLineCount = 99;
    m_ui.thenDialog([](QDialog& shown) {
        auto* dialog = dynamic_cast<frmDgEditInheritance*>(&shown);
        ASSERT_NE(dialog, nullptr);
        dialog->cmdOK->click();
    });
    w->MenuItem(QStringLiteral("mnuPersonInheritance"))->trigger();
    std::vector<GuideLine> expected;
    EXPECT_EQ(e.GuideLineCount, DgGetInheritanceGuide(w->State(), w->State().Direction, taro, expected));
}

// A range selection's area box stays on screen until something ends it: a
// person chosen in the grid does, whichever row it is.
TEST_F(frmDiagramMapTest, GridRowEndsTheAreaBox) {
    family(DiagramKind::Explanation);
    CanvasEditState& e = w->Edit();
    for (const int32_t id : {hanako, taro}) {
        SCOPED_TRACE(id);
        w->vsfgPerson->setRow(rowOf(id == taro ? hanako : taro));
        e.AreaActive = true;
        w->vsfgPerson->setRow(rowOf(id));
        EXPECT_EQ(e.SelPersonID, id);
        EXPECT_FALSE(e.AreaActive);
    }
}

// 背面へ移動 through the menu on a free figure, then the toolbar's undo key:
// the order is back, nothing is selected, the diagram stays modified; a
// second undo does nothing.
TEST_F(frmDiagramMapTest, StackingAndUndoThroughTheWindow) {
    family(DiagramKind::Explanation);
    DiagramState& s = w->State();
    CanvasEntity* first = s.Document.addRect({0, 0}, 10, 10);
    first->setLayer(DgLayer::FreeFigure);
    CanvasEntity* second = s.Document.addRect({20, 0}, 10, 10);
    second->setLayer(DgLayer::FreeFigure);
    auto order = [&] {
        QStringList handles;
        for (const CanvasEntity* entity : s.Document.entities())
            if (entity->layer() == DgLayer::FreeFigure)
                handles << entity->handle();
        return handles;
    };
    const QStringList before = order();
    CanvasSelectionSet* selection = s.Document.selectionSet(QStringLiteral("Selection"));
    selection->clear();
    selection->add(second);
    s.IsModified = false;
    w->MenuItem(QStringLiteral("mnuMapZOrder1"))->trigger();
    EXPECT_EQ(order(), (QStringList{second->handle(), first->handle()}));
    EXPECT_TRUE(s.IsModified);
    EXPECT_EQ(s.CanUndo, 1);

    w->Toolbar1_ButtonClick(QStringLiteral("Undo"));
    EXPECT_EQ(order(), before);
    EXPECT_EQ(selection->count(), 0);
    EXPECT_TRUE(s.IsModified);
    EXPECT_EQ(s.CanUndo, 0);
    EXPECT_TRUE(m_ui.boxes().empty());
}

class TwoByThree : public PaperSettingDialog {
public:
    PaperDialogValues values;
    void SetData(int16_t, int16_t, const PaperDialogValues& preset) override { values = preset; }
    void Run() override {
        values.SheetsDown = 2;
        values.SheetsAcross = 3;
        values.Paper.paperWidth = 210;
        values.Paper.paperHeight = 297;
    }
    bool IsOK() const override { return true; }
    void GetData(PaperDialogValues& out) const override { out = values; }
};

// As a user sees them: the family as an explanation diagram with 太郎
// selected and his guide lines drawn; then as a statutory list made 2 x 3
// sheets, its creator box dragged on the last page, page 2 made
// non-printing and 太郎 selected again. The guide lines show in the picture
// as they are found; with QUORVANE_SCREENSHOTS each picture is kept.
TEST_F(frmDiagramMapTest, GuideLinesAndSheetsAsShown) {
    family(DiagramKind::Explanation);
    const QImage unselected = PaintedImage(*w);
    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, boxPixel(taro));
    EXPECT_GT(w->Edit().GuideLineCount, 0);
    EXPECT_NE(TakeScreenshot(*w, QStringLiteral("map_guide_lines")), unselected) << "the guide lines show";

    m_ui.answer(MsgResult::No);
    w->MenuItem(QStringLiteral("mnuFileClose"))->trigger();
    family(DiagramKind::StatutoryList);
    DiagramState& s = w->State();
    s.PaperSetting.paperWidth = 210;
    s.PaperSetting.paperHeight = 297;
    QuietWindow none;
    CanvasMapCommands commands(s, w->Editor(), none, {});
    TwoByThree dialog;
    ASSERT_TRUE(commands.mnuMapPaper_Click(dialog));
    w->VDStd1->setPageExtents(s.Pages.Extents);
    w->mnuViewAll_Click();
    QApplication::processEvents();

    w->MenuItem(QStringLiteral("mnuMapMoveCreator"))->trigger();
    const PageArea& last = s.Pages.Areas[5];
    const QPointF corner(last.x1 + s.Pages.CreatorBoxOffset.x(), last.y2 - s.Pages.CreatorBoxOffset.y());
    const QPoint from = w->VDStd1->toPixel(corner + QPointF(5, -5)).toPoint();
    const QPoint to = w->VDStd1->toPixel(corner + QPointF(-60, 80)).toPoint();
    QTest::mousePress(w->VDStd1, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(w->VDStd1, to);
    QTest::mouseRelease(w->VDStd1, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(w->Edit().Mode, CanvasModeCode::CreatorWait);
    EXPECT_NE(s.Pages.CreatorBoxOffset.x(), 0);
    QTest::mouseClick(w->VDStd1, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));

    w->MenuItem(QStringLiteral("mnuMapNotPrint"))->trigger();
    const PageArea& second = s.Pages.Areas[1];
    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier,
                      w->VDStd1->toPixel(QPointF((second.x1 + second.x2) / 2, (second.y1 + second.y2) / 2)).toPoint());
    EXPECT_EQ(s.Pages.PrintFlags[1], 1);
    QTest::mouseClick(w->VDStd1, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    const QImage sheets = PaintedImage(*w);
    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, boxPixel(taro));
    EXPECT_EQ(s.Pages.Areas.size(), 6u);
    EXPECT_GT(w->Edit().GuideLineCount, 0);
    EXPECT_NE(TakeScreenshot(*w, QStringLiteral("map_statutory_2x3")), sheets) << "the guide lines show";
}

} // namespace
