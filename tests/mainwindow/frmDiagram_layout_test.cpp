// With a diagram open: no menu item or toolbar key is on without a command
// to run; Map > 人物整列 and its key align the diagram. Set
// QUORVANE_SCREENSHOTS to a folder to keep pictures of a family before and
// after the alignment in both writing directions.
#include "mainwindow/frmDiagram.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPageGrid.h"
#include "drawing/modDgPerson.h"
#include "drawing/modDgRelLine.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/view/CanvasView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

class frmDiagramLayoutTest : public MainWindowTest {
protected:
    // A person stored and boxed at (x, y); returns the id.
    static int32_t addPerson(frmDiagram& w, const QString& givenName, uint8_t sex, ADDate birth, double x, double y) {
        PersonData p;
        p.surname = QStringLiteral("山田");
        p.givenName = givenName;
        p.sex = sex;
        p.birth.adDate = birth;
        p.id = w.State().gclsPerson.AddPersonData(p);
        EXPECT_TRUE(DgAddPerson(w.State(), p, x, y));
        return p.id;
    }
    static void marry(frmDiagram& w, int32_t husband, int32_t wife, int16_t code = 1) {
        CoupleRelData c;
        c.husbandId = husband;
        c.wifeId = wife;
        c.coupleRelCode = code;
        c.id = w.State().gclsPerson.AddCoupleRelData(c);
        DgAddRelLineInDirection(w.State(), c.id, husband, wife, 0, DgRelationType::Couple, CoupleLineStyle(code));
    }
    static void childOf(frmDiagram& w, int32_t child, int32_t father, int32_t mother) {
        RelationData r;
        r.childId = child;
        r.fatherId = father;
        r.motherId = mother;
        r.relationCode = 31;
        r.id = w.State().gclsPerson.AddRelationData(r);
        DgAddRelLineInDirection(w.State(), r.id, child, father, mother, DgRelationType::ParentChild, 0);
    }
    static CanvasBox frameOf(frmDiagram& w, int32_t id) {
        const CanvasEntity* frame = w.State().Document.indexes().findByExtData(
            QStringLiteral("VDRECT"), DgLayer::AttrRect, DgXData::PersonID, id);
        EXPECT_NE(frame, nullptr) << id;
        return frame ? frame->boundingBox() : CanvasBox();
    }
    // The drawing close up, when pictures are wanted.
    static void lookAt(frmDiagram& w, const QString& name) {
        const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        if (const std::optional<CanvasBox> all = w.State().Document.entityExtents())
            w.VDStd1->fitBox(*all);
        w.VDStd1->redraw();
        QApplication::processEvents();
        w.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
};

// Whether an enabled item or key would run something: an item when it has a
// handler; a key when the item it stands for has one, or, for a key that pops
// up a menu, when an item of that menu has one.
bool runsSomething(frmDiagram& w, const QAction* action) {
    const QString control = action->data().toString();
    if (control.isEmpty())
        return w.HasHandler(action->objectName());
    const QAction* target = w.MenuItem(control);
    if (target && target->menu()) {
        for (const QAction* item : target->menu()->actions())
            if (w.HasHandler(item->objectName()))
                return true;
        return false;
    }
    return w.HasHandler(control);
}

// Every menu item and key of the window, walked with a diagram of each kind
// really open: none is on without a command, judged by the handlers the
// window has connected (whatever commands exist by then); the alignment's
// item and key are on.
TEST_F(frmDiagramLayoutTest, NothingEnabledWithoutACommandOnAnOpenDiagram) {
    for (int16_t kind : {DiagramKind::Explanation, DiagramKind::StatutoryList}) {
        SCOPED_TRACE(kind);
        auto w = started();
        newDiagram(*w, kind, kind == DiagramKind::StatutoryList ? 1 : 0);
        ASSERT_TRUE(w->Session().IsOpen);
        int walked = 0;
        for (QAction* action : w->findChildren<QAction*>()) {
            if (action->isSeparator() || action->objectName().isEmpty() || action->menu())
                continue;
            ++walked;
            if (action->isEnabled()) {
                EXPECT_TRUE(runsSomething(*w, action)) << action->objectName().toStdString();
            }
        }
        EXPECT_GT(walked, 60) << "every item and key of the menus and both toolbars";
        EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuMapAutoLayout"))->isEnabled());
        EXPECT_TRUE(w->Toolbar1Button(QStringLiteral("FormPerson"))->isEnabled());
        w->State().IsModified = false; // closes without the save question
    }
}

// The key "FormPerson" runs the alignment: after the question, the child
// stands under its father, and the edit is one undo step.
TEST_F(frmDiagramLayoutTest, FormPersonKeyAligns) {
    auto w = started();
    newDiagram(*w, DiagramKind::Explanation, 0);
    ASSERT_TRUE(w->Session().IsOpen);
    const int32_t father = idOf(*w, QStringLiteral("太郎"));
    const int32_t child = addPerson(*w, QStringLiteral("一郎"), Sex::Male, 19600101, -300, -200);
    childOf(*w, child, father, 0);
    const CanvasBox before = frameOf(*w, father);
    const int steps = w->State().Document.undoHistory().undoStepCount();
    w->State().IsModified = false;

    m_ui.answer(MsgResult::Yes);
    w->Toolbar1Button(QStringLiteral("FormPerson"))->trigger();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes().back().title, QStringLiteral("人物整列"));
    const CanvasBox after = frameOf(*w, father);
    EXPECT_EQ(after.maxX, before.maxX);
    EXPECT_EQ(after.maxY, before.maxY);
    EXPECT_EQ(frameOf(*w, child).maxX, before.maxX) << "the only child starts at its father's place";
    EXPECT_LT(frameOf(*w, child).maxY, before.minY);
    EXPECT_EQ(w->State().CanUndo, 1);
    EXPECT_TRUE(w->State().IsModified);
    EXPECT_EQ(w->State().Document.undoHistory().undoStepCount(), steps + 1);
    EXPECT_EQ(w->Edit().Mode, 0);
    w->State().IsModified = false;
}

// Three generations around a man with a former and a present wife, boxes
// scattered, aligned in both directions: each generation in one row (the
// next row past the deepest box), siblings side by side, no two boxes on
// top of each other.
TEST_F(frmDiagramLayoutTest, ThreeGenerationsWithTwoWives) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(direction);
        const QString prefix = direction == 0 ? QStringLiteral("align_vertical_") : QStringLiteral("align_horizontal_");
        auto w = started();
        newDiagram(*w, DiagramKind::Explanation, direction);
        ASSERT_TRUE(w->Session().IsOpen);
        const int32_t taro = idOf(*w, QStringLiteral("太郎"));
        const int32_t fuyuko = addPerson(*w, QStringLiteral("冬子"), Sex::Female, 19280101, 40, -150);
        const int32_t hanako = addPerson(*w, QStringLiteral("花子"), Sex::Female, 19350101, -220, 20);
        marry(*w, taro, fuyuko, 2);
        marry(*w, taro, hanako);
        const int32_t jiro = addPerson(*w, QStringLiteral("二郎"), Sex::Male, 19550101, -60, -260);
        const int32_t ichiro = addPerson(*w, QStringLiteral("一郎"), Sex::Male, 19600101, -300, -120);
        const int32_t yoko = addPerson(*w, QStringLiteral("洋子"), Sex::Female, 19630101, 60, -40);
        const int32_t haruko = addPerson(*w, QStringLiteral("春子"), Sex::Female, 19620101, -150, -330);
        childOf(*w, jiro, taro, fuyuko);
        childOf(*w, ichiro, taro, hanako);
        childOf(*w, yoko, taro, hanako);
        marry(*w, ichiro, haruko);
        const int32_t ken = addPerson(*w, QStringLiteral("健"), Sex::Male, 19900101, 120, -300);
        const int32_t mai = addPerson(*w, QStringLiteral("舞"), Sex::Female, 19920101, -400, -420);
        childOf(*w, ken, ichiro, haruko);
        childOf(*w, mai, ichiro, haruko);
        lookAt(*w, prefix + QStringLiteral("before"));

        m_ui.answer(MsgResult::Yes);
        w->MenuItem(QStringLiteral("mnuMapAutoLayout"))->trigger();
        lookAt(*w, prefix + QStringLiteral("after"));

        // The row of a box: its top in vertical writing, its left edge in
        // horizontal writing.
        auto row = [&](int32_t id) { return direction == 0 ? frameOf(*w, id).maxY : frameOf(*w, id).minX; };
        const std::vector<std::vector<int32_t>> generations = {
            {taro, fuyuko, hanako}, {jiro, ichiro, yoko, haruko}, {ken, mai}};
        double previous = 0;
        for (size_t g = 0; g < generations.size(); ++g) {
            for (int32_t id : generations[g])
                EXPECT_EQ(row(id), row(generations[g][0])) << "generation " << g << ", person " << id;
            if (g > 0) {
                EXPECT_TRUE(direction == 0 ? row(generations[g][0]) < previous : row(generations[g][0]) > previous);
            }
            previous = row(generations[g][0]);
        }
        std::vector<int32_t> everyone;
        for (const auto& generation : generations)
            everyone.insert(everyone.end(), generation.begin(), generation.end());
        for (size_t i = 0; i < everyone.size(); ++i) {
            for (size_t j = i + 1; j < everyone.size(); ++j) {
                const CanvasBox a = frameOf(*w, everyone[i]);
                const CanvasBox b = frameOf(*w, everyone[j]);
                const bool overlap = a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
                EXPECT_FALSE(overlap) << everyone[i] << " and " << everyone[j];
            }
        }
        w->State().IsModified = false;
    }
}

// A statutory list at 150 % whose ten sons do not fit its page: 人物整列
// offers a smaller scale; taken, the list is laid out on it and the canvas
// shows all its pages again, as after 用紙設定.
TEST_F(frmDiagramLayoutTest, StatutoryListOnTheScaleOfferedShowsAllPages) {
    auto w = started();
    newDiagram(*w, DiagramKind::StatutoryList, 1);
    DiagramState& s = w->State();
    const int32_t taro = idOf(*w, QStringLiteral("太郎"));
    const int32_t hanako = addPerson(*w, QStringLiteral("花子"), Sex::Female, 19350101, 20, -60);
    marry(*w, taro, hanako);
    for (int k = 0; k < 10; ++k)
        childOf(*w, addPerson(*w, QStringLiteral("子%1").arg(k + 1), Sex::Male, 19600101 + k * 10000, 20, -80), taro,
                hanako);
    s.DrawScale = 1.5;
    ASSERT_TRUE(GetPaperExtents(14, 1, 1.5, s.PaperSetting.paperHeight, s.PaperSetting.paperWidth));
    DgMakePageArea(s.Pages, s.Direction, s.PaperSetting.paperWidth, s.PaperSetting.paperHeight, 1, 1);
    DgSetCreatorDefaultPos(s.Pages, s.PaperSetting, s.DrawScale);
    w->MenuItem(QStringLiteral("mnuViewZoomIn"))->trigger();
    w->MenuItem(QStringLiteral("mnuViewZoomIn"))->trigger();
    const double zoomedIn = w->VDStd1->viewHeight();

    m_ui.answer(MsgResult::Yes);
    m_ui.answerChoice(QStringLiteral("縮尺を100%にする"));
    w->MenuItem(QStringLiteral("mnuMapAutoLayout"))->trigger();
    ASSERT_EQ(m_ui.boxes().size(), 2u);
    EXPECT_TRUE(m_ui.boxes()[1].text.contains(QStringLiteral("縮尺を"))) << m_ui.boxes()[1].text.toStdString();
    EXPECT_DOUBLE_EQ(s.DrawScale, 1.0);
    const CanvasBox& pages = s.Pages.Extents;
    EXPECT_GT(w->VDStd1->viewHeight(), zoomedIn);
    EXPECT_GE(w->VDStd1->viewHeight(), pages.maxY - pages.minY) << "every page in sight";
    s.IsModified = false;
}

} // namespace
