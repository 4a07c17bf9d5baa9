// 情報 > 相続情報... and the result window of データチェック on a started
// window, with the windows answered by script. With QUORVANE_SCREENSHOTS set
// to a folder, pictures of both windows as the main window opens them.
#include "mainwindow/frmDiagram.h"

#include "document/DiagramCommands.h"
#include "inheritance/frmDgCheckResult.h"
#include "inheritance/frmDgShowInheritance.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/grid/GridControl.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>

namespace {

class frmDiagramListsTest : public MainWindowTest {
protected:
    // 山田 太郎 (the decedent), his wife 花子 and their sons 一郎 and 二郎;
    // 太郎's estate to 花子 and 一郎, 二郎 renouncing, and 一郎's, who died
    // later, to his son 健.
    void openFamily() {
        w = started();
        newDiagram(*w, DiagramKind::Explanation);
        taro = idOf(*w, QStringLiteral("太郎"));
        hanako = addPerson(*w, QStringLiteral("花子"), Sex::Female, wifeOf(taro));
        ichiro = addPerson(*w, QStringLiteral("一郎"), Sex::Male, childOf(taro, hanako, 31));
        jiro = addPerson(*w, QStringLiteral("二郎"), Sex::Male, childOf(taro, hanako, 32));
        ken = addPerson(*w, QStringLiteral("健"), Sex::Male, childOf(ichiro, 0, 31));
        PersonData p;
        store().GetPersonData(ichiro, p);
        p.deceased = 1;
        p.birth.adDate = 19550505;
        p.death.adDate = 20210101;
        store().UpdatePersonData(p);
        store().GetPersonData(taro, p);
        p.deceased = 1;
        p.death.adDate = 20200101;
        store().UpdatePersonData(p);
        record(taro, hanako, QStringLiteral("2/4"));
        record(taro, ichiro, QStringLiteral("2/4"));
        record(ichiro, ken, QStringLiteral("1/1"));
        record(taro, jiro, QString(), InheritanceCondition::Renounced);
        m_ui.clearRecord();
    }
    void record(int32_t decedent, int32_t heir, const QString& share,
                int16_t condition = InheritanceCondition::Accepted) {
        PersonData d;
        store().GetPersonData(decedent, d);
        InheritanceData r;
        r.inheritanceDate = d.death.adDate;
        r.decedentId = decedent;
        r.heirId = heir;
        r.share = share;
        r.condition = condition;
        r.inheritanceKind = InheritanceKind::LegalHeir;
        store().SetInheritanceData(r);
    }
    CPerson& store() { return w->State().gclsPerson; }
    void run(const char* item) { w->MenuItem(QString::fromLatin1(item))->trigger(); }

    std::unique_ptr<frmDiagram> w;
    int32_t taro = 0, hanako = 0, ichiro = 0, jiro = 0, ken = 0;
};

// The list of the open diagram's records, modal over the main window,
// changing nothing; without a diagram the item is off.
TEST_F(frmDiagramListsTest, InheritanceListOfTheOpenDiagram) {
    w = started();
    EXPECT_FALSE(w->MenuItem(QStringLiteral("mnuInfo"))->isEnabled());
    w->mnuInfoInheritance_Click(); // a dialog now would fail the test
    w.reset();
    openFamily();
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuInfo"))->isEnabled());
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuInfoInheritance"))->isEnabled());
    w->State().IsModified = false;
    QStringList heirs;
    m_ui.thenDialog([&](QDialog& dialog) {
        auto* list = dynamic_cast<frmDgShowInheritance*>(&dialog);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(dialog.parentWidget(), w.get());
        const GridControl& grid = *list->vsfgPerson;
        for (int row = 1; row < grid.rows(); ++row)
            heirs << (grid.rowHidden(row)
                          ? QStringLiteral("-")
                          : grid.textMatrix(row, InhListCol::Decedent) + QStringLiteral(">") +
                                grid.textMatrix(row, InhListCol::Heir) + grid.textMatrix(row, InhListCol::Condition));
        SaveScreenshot(dialog, QStringLiteral("mainwindow_InheritanceList"));
        list->cmdCancel->click();
    });
    run("mnuInfoInheritance");
    EXPECT_EQ(heirs,
              (QStringList{QStringLiteral("山田　太郎>山田　花子○承認"), QStringLiteral("山田　太郎>山田　一郎○承認"),
                           QStringLiteral("山田　太郎>山田　二郎×放棄"), QStringLiteral("-"),
                           QStringLiteral("山田　一郎>山田　健○承認")}));
    EXPECT_FALSE(w->State().IsModified);
    EXPECT_TRUE(m_ui.boxes().empty());
}

// データチェック with findings opens the program's own result window over
// the main window with them; without findings only the message shows.
TEST_F(frmDiagramListsTest, CheckResultWindow) {
    openFamily();
    EXPECT_TRUE(w->tlbPersonButton(QStringLiteral("Check"))->isEnabled());
    m_ui.answer(MsgResult::OK);
    run("mnuPersonCheck"); // a dialog now would fail the test
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("不適切な箇所は検出されませんでした。"));

    m_ui.clearRecord();
    const int32_t lone = addPerson(*w, QStringLiteral("孤"), Sex::Male, DiagramCommands::NewRelation());
    QVector<CheckResultData> expected;
    const int16_t n =
        store().CheckData(w->State().DiagramType, w->State().OfferPersonID, expected, w->State().gclsCalendar);
    ASSERT_GT(n, 0);
    bool shown = false;
    m_ui.thenDialog([&](QDialog& dialog) {
        auto* list = dynamic_cast<frmDgCheckResult*>(&dialog);
        ASSERT_NE(list, nullptr);
        shown = true;
        EXPECT_EQ(dialog.parentWidget(), w.get());
        const GridControl& grid = *list->vsfgResult;
        ASSERT_EQ(grid.rows(), n + 1);
        for (int row = 1; row <= n; ++row) {
            EXPECT_EQ(grid.textMatrix(row, CheckResultCol::Message), expected[row - 1].message);
            EXPECT_EQ(grid.textMatrix(row, CheckResultCol::Person), expected[row - 1].personName);
        }
        EXPECT_EQ(grid.textMatrix(1, CheckResultCol::ID), QString::number(lone));
        SaveScreenshot(dialog, QStringLiteral("mainwindow_CheckResult"));
        list->cmdOK->click();
    });
    w->tlbPersonButton(QStringLiteral("Check"))->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(m_ui.boxes().empty());
}

} // namespace
