// The help menu (the manual at each item's chapter, with or without an open
// diagram) and the special menu of debug mode (relation chain, canvas
// re-set-up, inheritance listing, loop check) through the main window.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "mainwindow/support/WindowWalk.h"
#include "model/support/FamilyBuilder.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasEntity.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QToolBar>

namespace {

namespace Kind = InheritanceKind;
namespace Condition = InheritanceCondition;

const struct {
    const char* item;
    long page;
} HelpItems[] = {
    {"mnuHelpIndex", 0},
    {"mnuHelpDiagram", 13},
    {"mnuHelpDiagramScreen", 14},
    {"mnuHelpDiagramOperation", 17},
};

class frmDiagramHelpTest : public MainWindowTest {
protected:
    void putManual() {
        QFile pdf(ManualFilePath());
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n");
    }
    void debugMode() {
        QFile ini(SettingsFilePath());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Config]\nDebugMode=1\n");
    }
    // Runs each help item and checks what it asked of the desktop.
    void checkHelpItems(frmDiagram& w, const QString& viewer) {
        m_ui.setDesktopHandler(viewer);
        for (const auto& h : HelpItems) {
            SCOPED_TRACE(h.item);
            m_ui.clearRecord();
            QAction* item = w.MenuItem(QString::fromUtf8(h.item));
            ASSERT_TRUE(item->isEnabled());
            item->trigger();
            EXPECT_TRUE(m_ui.boxes().empty());
            if (h.page == 0 || !viewer.endsWith(QLatin1String("evince"))) {
                // The start of the manual, or any page through a plain open.
                EXPECT_EQ(m_ui.openedFiles(), QStringList{ManualFilePath()});
                EXPECT_TRUE(m_ui.startedPrograms().empty());
            } else {
                EXPECT_TRUE(m_ui.openedFiles().isEmpty());
                ASSERT_EQ(m_ui.startedPrograms().size(), 1u);
                EXPECT_EQ(m_ui.startedPrograms()[0].program, viewer);
                EXPECT_EQ(m_ui.startedPrograms()[0].arguments,
                          (QStringList{QStringLiteral("--page-index=%1").arg(h.page), ManualFilePath()}));
            }
        }
    }
    // The only box shown by running the item, answered with OK.
    ScriptedUi::Box boxOf(frmDiagram& w, const char* item) {
        m_ui.clearRecord();
        m_ui.answer(MsgResult::OK);
        w.MenuItem(QString::fromUtf8(item))->trigger();
        EXPECT_EQ(m_ui.boxes().size(), 1u);
        return m_ui.boxes().empty() ? ScriptedUi::Box{} : m_ui.boxes().back();
    }
    static void lookAt(QMenu* menu, const QPoint& at, const QString& name) {
        const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        menu->popup(at);
        QApplication::processEvents();
        QScreen* screen = QApplication::primaryScreen();
        QPixmap shot = screen->grabWindow(0);
        if (shot.isNull())
            shot = menu->grab();
        shot.save(QDir(folder).filePath(name + QStringLiteral(".png")));
        menu->close();
    }
};

// Each item asks for the manual at its page: the start plainly, a chapter
// through a viewer that takes a page, both before and after a diagram is open.
TEST_F(frmDiagramHelpTest, ItemsOpenTheManualAtTheirChapters) {
    putManual();
    auto w = started();
    checkHelpItems(*w, QStringLiteral("/usr/bin/evince"));
    checkHelpItems(*w, QStringLiteral("/usr/bin/firefox"));
    newDiagram(*w, DiagramKind::Explanation);
    w->State().IsModified = false;
    checkHelpItems(*w, QStringLiteral("/usr/bin/evince"));
    EXPECT_FALSE(w->State().IsModified);
}

// With no program for PDF files each item says so and where the manual is.
TEST_F(frmDiagramHelpTest, NoPdfViewerIsSaid) {
    putManual();
    auto w = started();
    m_ui.setDesktopHandler(QString());
    for (const auto& h : HelpItems) {
        SCOPED_TRACE(h.item);
        const ScriptedUi::Box box = boxOf(*w, h.item);
        EXPECT_EQ(box.text, QStringLiteral("PDFファイルを表示するプログラムが見つかりません。\n"
                                           "マニュアルは次の場所にあります。\n") +
                                QDir::toNativeSeparators(QFileInfo(ManualFilePath()).absoluteFilePath()));
        EXPECT_TRUE(m_ui.openedFiles().isEmpty());
    }
}

// Without the manual nothing is opened or started and nothing is said.
TEST_F(frmDiagramHelpTest, MissingManualDoesNothing) {
    auto w = started();
    ASSERT_FALSE(QFile::exists(ManualFilePath()));
    m_ui.setDesktopHandler(QStringLiteral("/usr/bin/evince"));
    for (const auto& h : HelpItems)
        w->MenuItem(QString::fromUtf8(h.item))->trigger();
    EXPECT_TRUE(m_ui.boxes().empty());
    EXPECT_TRUE(m_ui.openedFiles().isEmpty());
    EXPECT_TRUE(m_ui.startedPrograms().empty());
}

// The toolbar key "Help" works without a diagram and pops up the help menu
// itself, whose items run the same commands.
TEST_F(frmDiagramHelpTest, HelpKeyPopsTheHelpMenu) {
    auto w = started();
    QAction* key = w->Toolbar1Button(QStringLiteral("Help"));
    ASSERT_TRUE(key->isEnabled());
    w->Toolbar1_ButtonClick(QStringLiteral("Help"));
    QApplication::processEvents();
    EXPECT_TRUE(w->mnuHelp->isVisible());
    EXPECT_EQ(w->mnuHelp, w->MenuItem(QStringLiteral("mnuHelp"))->menu());
    w->mnuHelp->close();
    lookAt(w->mnuHelp, w->mapToGlobal(QPoint(600, 60)), QStringLiteral("help-menu"));
}

// The special menu shows only in debug mode; its commands need no diagram.
TEST_F(frmDiagramHelpTest, SpecialMenuOnlyInDebugMode) {
    {
        auto w = started();
        EXPECT_FALSE(w->MenuItem(QStringLiteral("mnuSp"))->isVisible());
    }
    debugMode();
    auto w = started();
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuSp"))->isVisible());
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuSp"))->isEnabled());
    for (const char* item : {"mnuSpCheckRelation", "mnuSpLoadSetting", "mnuSpInheritance", "mnuSpCheckLoop"})
        EXPECT_TRUE(w->MenuItem(QString::fromUtf8(item))->isEnabled()) << item;
    lookAt(w->MenuItem(QStringLiteral("mnuSp"))->menu(), w->mapToGlobal(QPoint(500, 60)),
           QStringLiteral("special-menu"));
}

// 続柄確認: a warning without a selected person; otherwise the chain of the
// selected person, one code and its name a line; empty for the decedent.
TEST_F(frmDiagramHelpTest, RelationChainOfTheSelectedPerson) {
    debugMode();
    auto w = started();
    w->Edit().SelPersonID = 0;
    ScriptedUi::Box box = boxOf(*w, "mnuSpCheckRelation");
    EXPECT_EQ(box.text, QStringLiteral("人物を選択してください。"));
    EXPECT_EQ(box.title, QStringLiteral("続柄確認"));
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);

    FamilyBuilder f(w->State().gclsPerson);
    f.person(QStringLiteral("父"), Sex::Male, 19000101);
    f.decedent(QStringLiteral("太郎"), Sex::Male, 19300101);
    f.child(QStringLiteral("太郎"), QStringLiteral("父"), QString(), 31);
    f.person(QStringLiteral("次郎"), Sex::Male, 19280101);
    f.child(QStringLiteral("次郎"), QStringLiteral("父"), QString(), 32);
    f.person(QStringLiteral("甥"), Sex::Male, 19550101);
    f.child(QStringLiteral("甥"), QStringLiteral("次郎"), QString(), 31);
    f.person(QStringLiteral("長女"), Sex::Female, 19550101);
    f.child(QStringLiteral("長女"), QStringLiteral("太郎"), QString(), 51);
    f.person(QStringLiteral("孫"), Sex::Male, 19800101);
    f.child(QStringLiteral("孫"), QStringLiteral("長女"), QString(), 32);
    const struct {
        const char* person;
        const char* text;
    } cases[] = {
        {"孫", "51 長女\r\n32 二男\r\n"},
        {"甥", "81 兄\r\n31 長男\r\n"}, // 次郎 is older than the decedent
        {"太郎", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.person);
        w->Edit().SelPersonID = f.id(QString::fromUtf8(c.person));
        box = boxOf(*w, "mnuSpCheckRelation");
        EXPECT_EQ(box.text, QString::fromUtf8(c.text));
        EXPECT_EQ(box.title, QStringLiteral("続柄確認"));
        EXPECT_EQ(box.icon, MsgIcon::Information);
        EXPECT_EQ(box.buttons, MsgButtons::OK);
    }
}

// ループチェック: an empty store and a loop-free family have no loop; a
// person who is their own grandparent has.
TEST_F(frmDiagramHelpTest, LoopCheckSaysWhetherRelationsLoop) {
    debugMode();
    auto w = started();
    ScriptedUi::Box box = boxOf(*w, "mnuSpCheckLoop");
    EXPECT_EQ(box.text, QStringLiteral("ループしていません。"));
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(box.title, QStringLiteral("ループチェック"));

    FamilyBuilder f(w->State().gclsPerson);
    f.decedent(QStringLiteral("A"), Sex::Male);
    f.person(QStringLiteral("B"), Sex::Male);
    f.person(QStringLiteral("C"), Sex::Male);
    f.child(QStringLiteral("B"), QStringLiteral("A"), QString(), 31);
    f.child(QStringLiteral("C"), QStringLiteral("B"), QString(), 31);
    box = boxOf(*w, "mnuSpCheckLoop");
    EXPECT_EQ(box.text, QStringLiteral("ループしていません。"));
    EXPECT_EQ(box.icon, MsgIcon::Information);

    f.child(QStringLiteral("A"), QStringLiteral("C"), QString(), 31);
    box = boxOf(*w, "mnuSpCheckLoop");
    EXPECT_EQ(box.text, QStringLiteral("ループしています。"));
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.title, QStringLiteral("ループチェック"));
}

// 図面再設定, run twice on an open diagram, leaves one text style and one
// layer of each name with the same palette, the drawing as it was, and the
// diagram unmodified.
TEST_F(frmDiagramHelpTest, ReSetUpTwiceKeepsOneOfEach) {
    debugMode();
    auto w = started();
    newDiagram(*w, DiagramKind::Explanation);
    w->State().IsModified = false;
    CanvasDocument& doc = w->State().Document;
    const int layers = doc.layerCount();
    const int styles = doc.textStyleCount();
    auto countEntities = [&doc] {
        int n = 0;
        for (CanvasEntity* e : doc.entities())
            n += e != nullptr;
        return n;
    };
    const int entities = countEntities();
    ASSERT_GT(entities, 0);
    std::vector<QColor> palette;
    for (int i = 0; i < 256; ++i)
        palette.push_back(doc.palette().color(i));
    auto layerNames = [&doc] {
        QStringList names;
        for (int i = 0; i < doc.layerCount(); ++i)
            names << doc.layer(i).name;
        return names;
    };
    const QStringList layersBefore = layerNames();
    ASSERT_TRUE(layersBefore.contains(QStringLiteral("FreeFigure")));
    w->MenuItem(QStringLiteral("mnuSpLoadSetting"))->trigger();
    w->MenuItem(QStringLiteral("mnuSpLoadSetting"))->trigger();
    EXPECT_EQ(doc.layerCount(), layers);
    EXPECT_EQ(layerNames(), layersBefore);
    EXPECT_EQ(QSet<QString>(layersBefore.begin(), layersBefore.end()).size(), layers);
    EXPECT_EQ(doc.textStyleCount(), styles);
    QSet<QString> names;
    for (int i = 0; i < doc.textStyleCount(); ++i)
        names.insert(doc.textStyle(i).name);
    EXPECT_EQ(names.size(), styles);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(doc.palette().color(i), palette[size_t(i)]) << i;
    EXPECT_EQ(countEntities(), entities);
    EXPECT_FALSE(w->State().IsModified);
    EXPECT_TRUE(m_ui.boxes().empty());
}

// 相続情報確認 lists the records of both decedents in one information box.
TEST_F(frmDiagramHelpTest, InheritanceListingInOneBox) {
    debugMode();
    auto w = started();
    FamilyBuilder f(w->State().gclsPerson);
    f.decedent(QStringLiteral("太郎"), Sex::Male);
    f.person(QStringLiteral("花子"), Sex::Female);
    f.person(QStringLiteral("一郎"), Sex::Male);
    f.inherit(QStringLiteral("太郎"), QStringLiteral("花子"), QStringLiteral("1/2"), Condition::Accepted,
              Kind::LegalHeir);
    f.inherit(QStringLiteral("花子"), QStringLiteral("一郎"), QStringLiteral("1/1"), Condition::Renounced,
              Kind::LegalHeir);
    for (const char* name : {"太郎", "花子", "一郎"}) {
        PersonData p = f.get(QString::fromUtf8(name));
        p.surname = QStringLiteral("山田");
        w->State().gclsPerson.UpdatePersonData(p);
    }
    const ScriptedUi::Box box = boxOf(*w, "mnuSpInheritance");
    EXPECT_EQ(box.text, QStringLiteral("1 山田　太郎 → 山田　花子 法定相続人 承認 1/2\r\n"
                                       "2 山田　花子 → 山田　一郎 法定相続人 放棄 1/1\r\n"));
    EXPECT_EQ(box.title, QStringLiteral("相続情報確認"));
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(box.buttons, MsgButtons::OK);
}

} // namespace
