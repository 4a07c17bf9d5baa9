// The inheritance dialog driven as its caller and its user drive it.
#include "inheritance/frmDgEditInheritance.h"

#include "entry/frmDgSelPerson.h"
#include "entry/support/EntryDriver.h"
#include "inheritance/support/HeirFamily.h"
#include "platform/grid/GridControl.h"
#include "support/ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using R = HeirFamily::Record;
constexpr uint8_t M = Sex::Male;
constexpr uint8_t F = Sex::Female;

// Every group: two spouses, children with a grandchild, both parents with
// a grandparent, siblings with a nephew and a niece, and two other persons.
HeirFamilyData Family() {
    HeirFamilyData given;
    given.persons = {{"太郎", M, 19300405, 20150101},
                    {"花子", F, 19330707},
                    {"幸子", F, 19320101},
                    {"一郎", M, 19550505},
                    {"次郎", M, 19580808, 20100303},
                    {"陽子", F, 19850101},
                    {"健", M, 19870101},
                    {"父吉", M, 19000101, 19700101},
                    {"母子", F, 19050101, 19800101},
                    {"祖父蔵", M, 18700101, 19400101},
                    {"姉代", F, 19280101, 20000101},
                    {"弟三", M, 19350101},
                    {"甥男", M, 19520101},
                    {"姪子", F, 19600101},
                    {"他人", M, 19400101},
                    {"某", F}};
    given.couples = {{"太郎", "花子", 1}, {"太郎", "幸子", 2}};
    given.parents = {{"一郎", "太郎", "幸子"}, {"次郎", "太郎", "花子"},
                    {"陽子", "次郎", ""},     {"健", "次郎", "", FamilyType::Adopted},
                    {"太郎", "父吉", "母子"}, {"父吉", "祖父蔵", ""},
                    {"姉代", "父吉", "母子"}, {"弟三", "父吉", "母子"},
                    {"甥男", "", "姉代"},     {"姪子", "弟三", ""}};
    given.decedent = "太郎";
    return given;
}

class frmDgEditInheritanceTest : public ::testing::Test {
protected:
    HeirFamily family{Family()};
    frmDgEditInheritance dialog{family.Store(), family.Material(), family.Calendar()};

    // The caller's protocol up to the show.
    void Open(const QString& decedent) {
        dialog.SetPersonData(family.Id(decedent));
        const QVector<InheritanceData> stored = family.RecordsOf(decedent);
        if (!stored.isEmpty())
            dialog.LoadInheritanceData(stored, int16_t(stored.size()));
    }
    int RowOf(const QString& name) const {
        const HeirTable& table = dialog.Table();
        for (int row = 1; row < table.Rows(); ++row)
            if (table.TextMatrix(row, HeirCol::PersonID).toInt() == family.Id(name))
                return row;
        return -1;
    }
};

// The grid shows exactly the table: texts, colours, hidden rows, merged groups.
TEST_F(frmDgEditInheritanceTest, GridShowsTheTable) {
    Open("太郎");
    const HeirTable& table = dialog.Table();
    GridControl& grid = *dialog.vsfgInheritance;
    ASSERT_EQ(grid.rows(), table.Rows());
    ASSERT_GT(table.Rows(), 10);
    for (int row = 1; row < table.Rows(); ++row) {
        SCOPED_TRACE(row);
        for (int col = 0; col < HeirCol::Count; ++col)
            if (col != HeirCol::HeirType && col != HeirCol::Condition) {
                EXPECT_EQ(grid.textMatrix(row, col), table.TextMatrix(row, col)) << col;
            }
        EXPECT_EQ(grid.rowHidden(row), table.RowHidden(row));
        EXPECT_EQ(grid.cellForeColor(row, HeirCol::Name), table.RowAt(row).fore[HeirCol::Name]);
        EXPECT_EQ(grid.cellBackColor(row, HeirCol::Group), QColor(216, 216, 216));
    }
    for (int col = 0; col < HeirCol::Count; ++col)
        EXPECT_EQ(grid.colHidden(col), col < HeirCol::FirstShown) << col;
    int first = 0, last = 0;
    grid.mergedRange(RowOf("一郎"), HeirCol::Group, first, last);
    EXPECT_EQ(first, RowOf("一郎"));
    EXPECT_EQ(last, RowOf("健"));
    EXPECT_EQ(dialog.lblPersonName->text(), "　太郎"); // no surname: the full-width space stays
    EXPECT_EQ(dialog.txtInhDate->text(), "2015年 1月 1日");
    EXPECT_FALSE(dialog.chkIllegitimateHalf->isChecked()); // died after 20130904
    EXPECT_EQ(dialog.vsfgInhType->row(), HeirKind::Current);
    EXPECT_EQ(dialog.vsfgInhType->textMatrix(HeirKind::HouseMarriage, 0), "0"); // a man born before 1947
    // The choice lists: the heir types without codes 1 and 2, the conditions marked ○ or ×.
    EXPECT_EQ(grid.colComboList(HeirCol::HeirType).left(4), "#0; ");
    EXPECT_FALSE(grid.colComboList(HeirCol::HeirType).contains("|#1;"));
    EXPECT_TRUE(grid.colComboList(HeirCol::Condition).startsWith("#1;○"));
    EXPECT_TRUE(grid.colComboList(HeirCol::Condition).endsWith("|"));
}

// OK hands back the stored records unchanged; Cancel and the close box hand
// back none.
TEST_F(frmDgEditInheritanceTest, OkCancelAndCloseBox) {
    family.StoreRecord({"太郎", "花子", HeirCategory::Spouse, 11, 1, "1/2", "", 2, 1, 20150101});
    family.StoreRecord({"太郎", "陽子", HeirCategory::Descendant, 13, 1, "1/4", "次郎", 2, 1, 20150101});
    const QVector<InheritanceData> stored = family.RecordsOf("太郎");
    Open("太郎");
    dialog.cmdOK->click();
    EXPECT_TRUE(dialog.IsOK());
    QVector<InheritanceData> back;
    EXPECT_EQ(dialog.GetInheritanceData(back), 2);
    EXPECT_EQ(back, stored);

    frmDgEditInheritance cancelled{family.Store(), family.Material(), family.Calendar()};
    cancelled.SetPersonData(family.Id("太郎"));
    cancelled.LoadInheritanceData(stored, 2);
    cancelled.cmdCancel->click();
    EXPECT_FALSE(cancelled.IsOK());

    frmDgEditInheritance closed{family.Store(), family.Material(), family.Calendar()};
    closed.SetPersonData(family.Id("太郎"));
    closed.LoadInheritanceData(stored, 2);
    closed.show();
    closed.close(); // the window's close box
    EXPECT_FALSE(closed.IsOK());
    QVector<InheritanceData> none;
    EXPECT_EQ(closed.GetInheritanceData(none), 0);
    EXPECT_TRUE(none.isEmpty());
}

// OK asks before returning two accepted house heirs; No keeps the dialog open.
TEST_F(frmDgEditInheritanceTest, OkAsksAboutTwoHouseHeirs) {
    ScriptedUi ui;
    Open("太郎");
    dialog.Table().SetTextMatrix(RowOf("一郎"), HeirCol::HeirType, "12");
    dialog.Table().SetTextMatrix(RowOf("一郎"), HeirCol::Condition, "1");
    dialog.Table().SetTextMatrix(RowOf("次郎"), HeirCol::HeirType, "12");
    dialog.Table().SetTextMatrix(RowOf("次郎"), HeirCol::Condition, "1");
    ui.answer(MsgResult::No);
    dialog.cmdOK_Click();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "複数人に家督相続されています。よろしいですか？");
    EXPECT_EQ(ui.boxes()[0].title, "相続情報編集");
    EXPECT_FALSE(dialog.IsOK());
    ui.answer(MsgResult::Yes);
    dialog.cmdOK_Click();
    EXPECT_TRUE(dialog.IsOK());
    QVector<InheritanceData> back;
    EXPECT_EQ(dialog.GetInheritanceData(back), 2);
}

// その他の人物を表示 shows the other persons, and hides again only those without an heir type.
TEST_F(frmDgEditInheritanceTest, ShowUnknownThroughTheCheckBox) {
    family.StoreRecord({"太郎", "他人", HeirCategory::Other, 22, 1, "1/10"});
    Open("太郎");
    GridControl& grid = *dialog.vsfgInheritance;
    EXPECT_FALSE(grid.rowHidden(RowOf("他人")));
    EXPECT_TRUE(grid.rowHidden(RowOf("某")));
    dialog.chkShowUnknown->click();
    EXPECT_FALSE(grid.rowHidden(RowOf("某")));
    dialog.chkShowUnknown->click();
    EXPECT_TRUE(grid.rowHidden(RowOf("某")));
    EXPECT_FALSE(grid.rowHidden(RowOf("他人")));
}

// A kind out of choice cannot be chosen in the kind grid; a choosable one can.
TEST_F(frmDgEditInheritanceTest, KindGridRefusesKindsOutOfChoice) {
    Open("太郎");
    dialog.vsfgInhType->setRow(HeirKind::HouseMarriage);
    EXPECT_EQ(dialog.vsfgInhType->row(), HeirKind::Current);
    EXPECT_EQ(dialog.Table().CurrentKindRow(), HeirKind::Current);
    dialog.vsfgInhType->setRow(HeirKind::Estate);
    EXPECT_EQ(dialog.Table().CurrentKindRow(), HeirKind::Estate);
    int16_t law = 0, cause = 0;
    dialog.Table().GetLawType(law, cause);
    EXPECT_EQ(law, CivilLawType::OldEstate);
}

// The user picks an heir type from the choice list; the table takes it and OK returns it.
TEST_F(frmDgEditInheritanceTest, HeirTypeChosenFromTheList) {
    Open("太郎");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    GridControl& grid = *dialog.vsfgInheritance;
    const int row = RowOf("花子");
    grid.setRow(row);
    grid.setCol(HeirCol::HeirType);
    grid.editCell(row, HeirCol::HeirType);
    auto* combo = grid.table()->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText("法定相続人"));
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.Table().TextMatrix(row, HeirCol::HeirType), "11");
    EXPECT_EQ(grid.textMatrix(row, HeirCol::HeirType), "法定相続人");
    // A build cell is not edited.
    grid.editCell(row, HeirCol::Name);
    EXPECT_EQ(grid.table()->viewport()->findChild<QLineEdit*>(), nullptr);
    dialog.cmdOK->click();
    QVector<InheritanceData> back;
    ASSERT_EQ(dialog.GetInheritanceData(back), 1);
    EXPECT_EQ(back[0].heirId, family.Id("花子"));
    EXPECT_EQ(back[0].inheritanceKind, 11);
    EXPECT_EQ(back[0].id, 0);
}

// 変更...: the picker lists every person; the table is rebuilt for the chosen
// decedent with that decedent's own records, and the dialog names it.
TEST_F(frmDgEditInheritanceTest, ChangeOfDecedentLoadsTheNewDecedentsRecords) {
    family.StoreRecord({"太郎", "花子", HeirCategory::Spouse, 11, 1, "1/2"});
    const int32_t own =
        family.StoreRecord({"次郎", "陽子", HeirCategory::Descendant, 11, 1, "1/1", "", 2, 1, 20100303});
    Open("太郎");
    ScriptedUi ui;
    int listed = 0;
    ui.thenDialog([&](QDialog& shown) {
        auto& picker = dynamic_cast<frmDgSelPerson&>(shown);
        listed = picker.vsfgPerson->rows() - 1;
        picker.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
        for (int r = 1; r < picker.vsfgPerson->rows(); ++r)
            if (picker.vsfgPerson->valueMatrix(r, 0) == family.Id("次郎"))
                clickCell(picker.vsfgPerson, r, 3);
        QTest::mouseClick(picker.cmdOK, Qt::LeftButton);
    });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.cmdChangePerson, Qt::LeftButton);
    EXPECT_EQ(listed, family.Store().PersonNum());
    EXPECT_EQ(dialog.GetDecedentID(), family.Id("次郎"));
    EXPECT_EQ(dialog.lblPersonName->text(), "　次郎");
    EXPECT_EQ(dialog.Table().InhDate(), 20100303);
    const int row = RowOf("陽子");
    EXPECT_EQ(dialog.Table().TextMatrix(row, HeirCol::RecordID), QString::number(own));
    dialog.cmdOK->click();
    QVector<InheritanceData> back;
    ASSERT_EQ(dialog.GetInheritanceData(back), 1);
    EXPECT_EQ(back[0].id, own);
    EXPECT_EQ(back[0].decedentId, family.Id("次郎"));

    // A cancelled picker changes nothing.
    frmDgEditInheritance second{family.Store(), family.Material(), family.Calendar()};
    second.SetPersonData(family.Id("太郎"));
    ui.thenDialog([](QDialog& shown) { dynamic_cast<frmDgSelPerson&>(shown).cmdCancel->click(); });
    second.cmdChangePerson->click();
    EXPECT_EQ(second.GetDecedentID(), family.Id("太郎"));
}

// The dialog as a person sees it, with every group and a nephew and a niece.
TEST_F(frmDgEditInheritanceTest, Picture) {
    family.StoreRecord({"太郎", "花子", HeirCategory::Spouse, 11, 1, "1/2", "", 2, 1, 20150101});
    family.StoreRecord({"太郎", "一郎", HeirCategory::Descendant, 11, 1, "1/4", "", 2, 1, 20150101});
    family.StoreRecord({"太郎", "陽子", HeirCategory::Descendant, 13, 11, "", "次郎", 2, 1, 20150101});
    Open("太郎");
    dialog.resize(1280, 960);
    checkLayout(dialog, "frmDgEditInheritance");
    EXPECT_FALSE(dialog.vsfgInheritance->rowHidden(RowOf("甥男")));
}

} // namespace
