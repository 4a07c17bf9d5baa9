// 情報 > 人物一覧... and 年表..., and ヘルプ > バージョン情報... on a started
// window, the windows answered by script. With QUORVANE_SCREENSHOTS set to a
// folder, pictures of the three as the main window opens them.
#include "mainwindow/frmDiagram.h"

#include "document/DiagramCommands.h"
#include "folders/frmVersion.h"
#include "mainwindow/support/WindowWalk.h"
#include "output/frmDgChart.h"
#include "output/frmDgPersonList.h"
#include "platform/grid/GridControl.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {

class frmDiagramViewsTest : public MainWindowTest {
protected:
    void run(const char* item) { w->MenuItem(QString::fromLatin1(item))->trigger(); }
    std::unique_ptr<frmDiagram> w;
};

// Without a diagram the views are off and the about box is on; with one, the
// views show the open diagram's persons, modal over the main window, and
// change nothing.
TEST_F(frmDiagramViewsTest, ViewsOfTheOpenDiagram) {
    w = started();
    EXPECT_FALSE(w->MenuItem(QStringLiteral("mnuInfo"))->isEnabled());
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuHelp"))->isEnabled());
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuHelpVersion"))->isEnabled());
    w->mnuInfoPerson_Click(); // a dialog now would fail the test
    w->mnuInfoChart_Click();

    newDiagram(*w, DiagramKind::Explanation);
    const int32_t taro = idOf(*w, QStringLiteral("太郎"));
    PersonData child;
    child.surname = QStringLiteral("山田");
    child.givenName = QStringLiteral("一郎");
    child.sex = Sex::Male;
    child.birth.adDate = 19300101; // born before the decedent: sorted first, then moved below him
    DiagramCommands::NewRelation relation;
    relation.mode = RelType::Child;
    relation.relation.fatherId = taro;
    relation.relation.relationCode = 31;
    DiagramCommands::AddPerson(w->Session(), child, relation);
    w->Session().FileData.DiagramName = QStringLiteral("山田家");
    w->State().IsModified = false;
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuInfo"))->isEnabled());
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuInfoPerson"))->isEnabled());
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuInfoChart"))->isEnabled());

    QStringList names;
    m_ui.thenDialog([&](QDialog& dialog) {
        auto* list = dynamic_cast<frmDgPersonList*>(&dialog);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(dialog.parentWidget(), w.get());
        for (int row = 1; row < list->vsfgPerson->rows(); ++row)
            names << list->vsfgPerson->textMatrix(row, 0) + list->vsfgPerson->textMatrix(row, 3) +
                         list->vsfgPerson->textMatrix(row, 6);
        SaveScreenshot(dialog, QStringLiteral("mainwindow_PersonList"));
        list->cmdExit->click();
    });
    run("mnuInfoPerson");
    EXPECT_EQ(names, (QStringList{QStringLiteral("1山田　太郎"), QStringLiteral("2山田　一郎長男")}));

    int rows = 0;
    m_ui.thenDialog([&](QDialog& dialog) {
        auto* chart = dynamic_cast<frmDgChart*>(&dialog);
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(dialog.parentWidget(), w.get());
        EXPECT_EQ(chart->MapName(), QStringLiteral("山田家"));
        rows = int(-chart->Extent().height / 4);
        SaveScreenshot(dialog, QStringLiteral("mainwindow_Chart"));
        chart->cmdExit->click();
    });
    run("mnuInfoChart");
    EXPECT_EQ(rows, 2);
    EXPECT_FALSE(w->State().IsModified);

    QString version;
    m_ui.thenDialog([&](QDialog& dialog) {
        auto* box = dynamic_cast<frmVersion*>(&dialog);
        ASSERT_NE(box, nullptr);
        version = box->lblVersion->text();
        SaveScreenshot(dialog, QStringLiteral("mainwindow_Version"));
        box->cmdOK->click();
    });
    run("mnuHelpVersion");
    EXPECT_EQ(version, QStringLiteral("Version 4.0.0"));
    EXPECT_TRUE(m_ui.boxes().empty());
}

} // namespace
