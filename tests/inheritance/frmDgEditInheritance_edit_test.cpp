// The inheritance dialog's editing, driven through the heir grid's events and
// the dialog's buttons: edit rules, recalculation, 相続分計算, 全削除, the date
// commands, help and the current-row highlight.
#include "inheritance/frmDgEditInheritance.h"

#include "entry/frmInpDate.h"
#include "entry/support/EntryDriver.h"
#include "inheritance/support/HeirFamily.h"
#include "platform/grid/GridControl.h"
#include "support/ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr uint8_t M = Sex::Male;
constexpr uint8_t F = Sex::Female;

// 太郎 (born 1900, died 2010) with his wife 花子, his son 一郎, his son 次郎
// who died before him with a daughter 陽子, and his mother 母子; and a
// stranger 隠居 who retired as house head in 1930.
HeirFamilyData Family() {
    HeirFamilyData given;
    given.persons = {{"太郎", M, 19000101, 20100101},          {"花子", F, 19050101}, {"一郎", M, 19300101},
                     {"次郎", M, 19320101, 20000101},          {"陽子", F, 19600101}, {"母子", F, 18800101},
                     {"隠居", M, 18700101, 19450101, 19300303}};
    given.couples = {{"太郎", "花子", 1}};
    given.parents = {{"一郎", "太郎", "花子"}, {"次郎", "太郎", "花子"}, {"陽子", "次郎", ""}, {"太郎", "", "母子"}};
    given.decedent = "太郎";
    return given;
}

class frmDgEditInheritanceEditTest : public ::testing::Test {
protected:
    HeirFamily family{Family()};
    frmDgEditInheritance dialog{family.Store(), family.Material(), family.Calendar()};
    GridControl& grid = *dialog.vsfgInheritance;
    ScriptedUi ui;

    void SetUp() override { dialog.SetPersonData(family.Id("太郎")); }
    int RowOf(const QString& name) const {
        for (int row = 1; row < dialog.Table().Rows(); ++row)
            if (dialog.Table().TextMatrix(row, HeirCol::PersonID).toInt() == family.Id(name))
                return row;
        return -1;
    }
    QString Cell(const QString& name, int col) const { return dialog.Table().TextMatrix(RowOf(name), col); }
    // The grid's edit events as the cell editor raises them.
    bool MayEdit(int row, int col) {
        bool cancel = false;
        emit grid.beforeEdit(row, col, cancel);
        return !cancel;
    }
    void Edit(const QString& name, int col, const QString& text) {
        const int row = RowOf(name);
        ASSERT_TRUE(MayEdit(row, col)) << name.toStdString() << " " << col;
        grid.setTextMatrix(row, col, text);
        emit grid.afterEdit(row, col);
    }
    QString Share(const QString& name) const { return Cell(name, HeirCol::Share); }
};

// Column 19 is always editable, 20 and 21 only with an heir type, the
// build's cells never.
TEST_F(frmDgEditInheritanceEditTest, EditRules) {
    const int row = RowOf("一郎");
    struct Case {
        int col;
        bool withoutType;
        bool withType;
    } cases[] = {
        {HeirCol::HeirType, true, true},   {HeirCol::Condition, false, true},  {HeirCol::Share, false, true},
        {HeirCol::Name, false, false},     {HeirCol::DeathText, false, false}, {HeirCol::RecordID, false, false},
        {HeirCol::Category, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        dialog.Table().SetTextMatrix(row, HeirCol::HeirType, "");
        EXPECT_EQ(MayEdit(row, c.col), c.withoutType);
        dialog.Table().SetTextMatrix(row, HeirCol::HeirType, "0");
        EXPECT_EQ(MayEdit(row, c.col), c.withoutType) << "the blank entry";
        dialog.Table().SetTextMatrix(row, HeirCol::HeirType, "14");
        EXPECT_EQ(MayEdit(row, c.col), c.withType);
    }
    EXPECT_FALSE(MayEdit(0, HeirCol::HeirType)) << "the header";
}

// A new heir type accepts; the blank one empties the record id, condition
// and share; a condition other than 承認 empties the share at once.
TEST_F(frmDgEditInheritanceEditTest, EditsOfTypeAndCondition) {
    const int row = RowOf("一郎");
    dialog.Table().SetTextMatrix(row, HeirCol::RecordID, "7");
    dialog.Table().SetTextMatrix(row, HeirCol::HeirType, "11");
    dialog.Table().SetTextMatrix(row, HeirCol::Condition, "11");
    dialog.Table().SetTextMatrix(row, HeirCol::Share, "1/4");
    Edit("一郎", HeirCol::HeirType, "14");
    EXPECT_EQ(Cell("一郎", HeirCol::HeirType), "14");
    EXPECT_EQ(Cell("一郎", HeirCol::Condition), "1") << "放棄 becomes 承認";
    EXPECT_EQ(Share("一郎"), "1/4") << "the share stays";
    EXPECT_EQ(grid.textMatrix(row, HeirCol::HeirType), "特別受益者");
    Edit("一郎", HeirCol::Condition, "17");
    EXPECT_EQ(Cell("一郎", HeirCol::Condition), "17");
    EXPECT_EQ(Share("一郎"), "") << "without 相続分自動計算 too";
    Edit("一郎", HeirCol::Share, "全部");
    EXPECT_EQ(Share("一郎"), "全部");
    Edit("一郎", HeirCol::HeirType, "0");
    for (const int col : {HeirCol::RecordID, HeirCol::Condition, HeirCol::Share})
        EXPECT_EQ(Cell("一郎", col), "") << col;
    EXPECT_EQ(Cell("一郎", HeirCol::HeirType), "0");
    EXPECT_TRUE(ui.boxes().empty());
}

// With 相続分自動計算 checked, edits of the heir type and the condition
// recompute by the chosen kind; an edit of the share never does.
TEST_F(frmDgEditInheritanceEditTest, RecalculationFollowsTheKind) {
    dialog.chkCalcAuto->setChecked(true);
    struct Case {
        int kind;
        QString name;
        QString type;
        QString share;
    } cases[] = {
        {HeirKind::Current, "花子", "11", "1/1"},
        {HeirKind::HouseDeath, "一郎", "12", "1/1"},
        {HeirKind::HouseRetire, "一郎", "12", "1/1"},
        {HeirKind::Estate, "花子", "15", "1/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        dialog.Table().SetTextMatrix(RowOf("一郎"), HeirCol::Share, "typed");
        dialog.vsfgInhType->setRow(c.kind);
        ASSERT_EQ(dialog.Table().CurrentKindRow(), c.kind);
        Edit(c.name, HeirCol::HeirType, c.type);
        EXPECT_EQ(Share(c.name), c.share);
        if (c.name != "一郎") {
            EXPECT_EQ(Share("一郎"), "") << "the computation empties typed shares";
        }
        Edit(c.name, HeirCol::HeirType, "0");
    }
    // Current law: the spouse beside a child, then the child's condition.
    dialog.vsfgInhType->setRow(HeirKind::Current);
    Edit("花子", HeirCol::HeirType, "11");
    Edit("一郎", HeirCol::HeirType, "11");
    EXPECT_EQ(Share("花子"), "1/2");
    EXPECT_EQ(Share("一郎"), "1/2");
    Edit("花子", HeirCol::Share, "半分");
    EXPECT_EQ(Share("花子"), "半分");
    EXPECT_EQ(Share("一郎"), "1/2");
    Edit("一郎", HeirCol::Condition, "11");
    EXPECT_EQ(Share("花子"), "1/1");
    EXPECT_EQ(Share("一郎"), "");
    // Unchecked: nothing is recomputed.
    dialog.chkCalcAuto->setChecked(false);
    Edit("一郎", HeirCol::Condition, "1");
    EXPECT_EQ(Share("花子"), "1/1");
    EXPECT_EQ(Share("一郎"), "");
    EXPECT_TRUE(ui.boxes().empty());
}

// 相続分計算: a warning while nothing is entered, a question before typed
// shares are replaced, the notices after a current-law computation only.
TEST_F(frmDgEditInheritanceEditTest, ShareCommandMessages) {
    ui.answer(MsgResult::OK);
    dialog.cmdCalcInhRate->click();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "相続情報を入力してください。\r\n\r\n相続種類と相続状態を元に、相続分を計算します。");
    EXPECT_EQ(ui.boxes()[0].title, "相続分再計算");
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(dialog.lblNotice->isVisibleTo(&dialog));

    // A special beneficiary and a 分割 grandchild, with a typed share.
    HeirTable& table = dialog.Table();
    auto set = [&](const QString& name, const QString& type, const QString& condition, const QString& share) {
        table.SetTextMatrix(RowOf(name), HeirCol::HeirType, type);
        table.SetTextMatrix(RowOf(name), HeirCol::Condition, condition);
        table.SetTextMatrix(RowOf(name), HeirCol::Share, share);
    };
    set("花子", "11", "1", "全部");
    set("一郎", "14", "1", "");
    set("陽子", "13", "17", "");
    ui.clearRecord();
    ui.answer(MsgResult::No);
    dialog.cmdCalcInhRate->click();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "法定相続分（民法で定められた相続の割合）を計算します。\r\n\r\n"
                                  "入力されている相続分は更新されます。よろしいですか？");
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Question);
    EXPECT_EQ(Share("花子"), "全部") << "No keeps the typed share";

    ui.clearRecord();
    for (const MsgResult answer : {MsgResult::Yes, MsgResult::OK, MsgResult::OK})
        ui.answer(answer);
    dialog.cmdCalcInhRate->click();
    ASSERT_EQ(ui.boxes().size(), 3u);
    EXPECT_EQ(ui.boxes()[1].text, "特別受益者が存在します。\r\n\r\n相続分は、法定相続分で算出しています。\r\n"
                                  "実際の相続分は異なります。");
    EXPECT_EQ(ui.boxes()[2].text, "分割されています。\r\n\r\n相続分は、分割を除いて法定相続分で算出しています。\r\n"
                                  "実際の相続分は異る場合があります。");
    for (const auto& box : {ui.boxes()[1], ui.boxes()[2]}) {
        EXPECT_EQ(box.icon, MsgIcon::Information);
        EXPECT_EQ(box.title, "相続分再計算");
    }
    EXPECT_EQ(Share("花子"), "1/2");
    EXPECT_EQ(Share("一郎"), "1/2") << "次郎's line is 分割 and not counted";
    EXPECT_TRUE(dialog.lblNotice->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.lblNotice->text(), "相続分は、システムが推定で入力した内容です。\r\n"
                                        "実際の相続分は、協議・遺言等により異なる場合があるので、\r\n"
                                        "必ず確認してください。");

    // Estate succession: no notices.
    dialog.vsfgInhType->setRow(HeirKind::Estate);
    ui.clearRecord();
    ui.answer(MsgResult::Yes);
    dialog.cmdCalcInhRate->click();
    EXPECT_EQ(ui.boxes().size(), 1u);
}

// 全削除 asks first; Yes empties the inheritance cells of every row and
// leaves persons, kind and date; the share command then computes without a warning.
TEST_F(frmDgEditInheritanceEditTest, ClearAll) {
    HeirTable& table = dialog.Table();
    for (const char* name : {"花子", "一郎"}) {
        table.SetTextMatrix(RowOf(name), HeirCol::RecordID, "3");
        table.SetTextMatrix(RowOf(name), HeirCol::HeirType, "11");
        table.SetTextMatrix(RowOf(name), HeirCol::Condition, "1");
        table.SetTextMatrix(RowOf(name), HeirCol::Share, "1/2");
    }
    ui.answer(MsgResult::No);
    dialog.cmdClear->click();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "相続情報を全て削除します。\r\n\r\nよろしいですか？");
    EXPECT_EQ(ui.boxes()[0].title, "全削除");
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(Share("花子"), "1/2");

    ui.answer(MsgResult::Yes);
    dialog.cmdClear->click();
    for (int row = 1; row < table.Rows(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(table.TextMatrix(row, HeirCol::RecordID), "");
        EXPECT_EQ(table.TextMatrix(row, HeirCol::HeirType), "0");
        EXPECT_EQ(table.TextMatrix(row, HeirCol::Condition), "");
        EXPECT_EQ(table.TextMatrix(row, HeirCol::Share), "");
    }
    EXPECT_EQ(Cell("花子", HeirCol::Name), "(妻)花子");
    EXPECT_EQ(table.InhDate(), 20100101);
    ui.clearRecord();
    dialog.cmdCalcInhRate->click();
    EXPECT_TRUE(ui.boxes().empty()) << "the blank entries count as entered";
    EXPECT_TRUE(dialog.lblNotice->isVisibleTo(&dialog));
}

// 入力...: OK sets the date and re-marks, 日付クリア clears it, Cancel keeps it;
// each resets the check box from the date.
TEST_F(frmDgEditInheritanceEditTest, DateDialog) {
    struct Case {
        int job; // 1 OK, 2 clear, 0 cancel
        ADDate entered;
        ADDate date;
        bool half;
    } cases[] = {
        {1, 20130904, 20130904, true}, {1, 20130905, 20130905, false}, {0, 19990101, 20130905, false},
        {1, 19990101, 19990101, true}, {0, 20200101, 19990101, true},  {2, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entered);
        // The user's own state of the box is overwritten.
        dialog.chkIllegitimateHalf->setChecked(!c.half);
        ui.thenDialog([&](QDialog& shown) {
            auto& date = dynamic_cast<frmInpDate&>(shown);
            if (c.entered > 0)
                date.SetDefault(c.entered);
            (c.job == 1 ? date.cmdOk : c.job == 2 ? date.cmdClear : date.cmdCancel)->click();
        });
        dialog.cmdInpInhDay->click();
        EXPECT_EQ(dialog.Table().InhDate(), c.date);
        EXPECT_EQ(dialog.txtInhDate->text(),
                  c.date > 0 ? family.Calendar().ConvDateStrCode(c.date, DateStrType::Aligned) : QString());
        EXPECT_EQ(dialog.chkIllegitimateHalf->isChecked(), c.half);
        EXPECT_EQ(dialog.Table().IllegitimateHalf(), c.half);
    }
    // The marking follows the date: 次郎 is alive before his death in 2000.
    ui.thenDialog([](QDialog& shown) {
        auto& date = dynamic_cast<frmInpDate&>(shown);
        date.SetDefault(19990101);
        date.cmdOk->click();
    });
    dialog.cmdInpInhDay->click();
    EXPECT_EQ(Cell("次郎", HeirCol::Alive), "1");
}

// 死亡日 takes the death date (隠居日 the retirement date for kind 3); a
// living decedent's changes no date; the check box follows the date always.
TEST_F(frmDgEditInheritanceEditTest, DateFromTheDecedent) {
    dialog.Table().SetInhDate(20150101, "x");
    dialog.cmdSetDeadDate->click();
    EXPECT_EQ(dialog.Table().InhDate(), 20100101);
    PersonData decedent;
    family.Store().GetPersonData(family.Id("太郎"), decedent);
    EXPECT_EQ(dialog.txtInhDate->text(), family.Calendar().ConvDateDataStr(decedent.death, "1"));
    EXPECT_FALSE(dialog.txtInhDate->text().isEmpty());
    EXPECT_TRUE(dialog.chkIllegitimateHalf->isChecked());
    EXPECT_EQ(Cell("次郎", HeirCol::Alive), "0");

    // A retired house head: kind 3 takes the retirement date.
    dialog.SetPersonData(family.Id("隠居"));
    ASSERT_EQ(dialog.Table().CurrentKindRow(), HeirKind::HouseRetire);
    EXPECT_EQ(dialog.cmdSetDeadDate->text(), "隠居日");
    dialog.Table().SetInhDate(19400101, "x");
    dialog.cmdSetDeadDate->click();
    EXPECT_EQ(dialog.Table().InhDate(), 19300303);
    dialog.vsfgInhType->setRow(HeirKind::HouseOther);
    EXPECT_FALSE(dialog.cmdSetDeadDate->isEnabled());
    dialog.Table().SetInhDate(19400101, "x");
    dialog.cmdSetDeadDate_Click(); // the command itself, whatever the button
    EXPECT_EQ(dialog.Table().InhDate(), 19400101) << "kind 5 takes no date";

    // A living decedent: no date, the box still reset.
    dialog.SetPersonData(family.Id("一郎"));
    dialog.Table().SetInhDate(20200101, "x");
    dialog.chkIllegitimateHalf->setChecked(true);
    dialog.cmdSetDeadDate->click();
    EXPECT_EQ(dialog.Table().InhDate(), 20200101);
    EXPECT_FALSE(dialog.chkIllegitimateHalf->isChecked());
}

// The help buttons open the manual at pages 42 and 76; a missing manual opens nothing.
TEST_F(frmDgEditInheritanceEditTest, Help) {
    QTemporaryDir dir;
    const QString manual = dir.filePath("ManualFree.pdf");
    QFile file(manual);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ui.setDesktopHandler("/usr/bin/evince");
    dialog.SetManualFile(manual);
    dialog.cmdHelp->click();
    dialog.cmdHelpInhRate->click();
    ASSERT_EQ(ui.startedPrograms().size(), 2u);
    EXPECT_EQ(ui.startedPrograms()[0].arguments, QStringList({"--page-index=42", manual}));
    EXPECT_EQ(ui.startedPrograms()[1].arguments, QStringList({"--page-index=76", manual}));
    dialog.SetManualFile(dir.filePath("none.pdf"));
    dialog.cmdHelp->click();
    EXPECT_EQ(ui.startedPrograms().size(), 2u);
    EXPECT_TRUE(ui.openedFiles().isEmpty());
}

// The current row is highlighted from the name to the share; moving on
// gives the other rows their own colours back, and a refill keeps it.
TEST_F(frmDgEditInheritanceEditTest, CurrentRowHighlight) {
    const QColor highlight(255, 255, 128), person(255, 255, 224);
    const int first = RowOf("花子"), second = RowOf("一郎");
    grid.setRow(first);
    for (int col = HeirCol::Name; col < HeirCol::Count; ++col)
        EXPECT_EQ(grid.cellBackColor(first, col), highlight) << col;
    EXPECT_EQ(grid.cellBackColor(first, HeirCol::Group), QColor(216, 216, 216));
    grid.setRow(second);
    EXPECT_EQ(grid.cellBackColor(second, HeirCol::Share), highlight);
    EXPECT_EQ(grid.cellBackColor(first, HeirCol::Name), person);
    EXPECT_EQ(grid.cellBackColor(first, HeirCol::Share), grid.backColor()) << "the grid's own colour";
    EXPECT_EQ(dialog.Table().HighlightRow(), second);
    Edit("一郎", HeirCol::HeirType, "11");
    EXPECT_EQ(grid.row(), second);
    EXPECT_EQ(grid.cellBackColor(second, HeirCol::Name), highlight);
}

// 相続分計算 through the widgets: heir types chosen from the grid's lists,
// the button clicked, the shares of a represented line shown.
TEST_F(frmDgEditInheritanceEditTest, ShareCommandThroughTheWidgets) {
    dialog.resize(1280, 720);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto choose = [&](const QString& name, const QString& type) {
        const int row = RowOf(name);
        // The editor of the last choice goes first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        grid.setRow(row);
        grid.editCell(row, HeirCol::HeirType);
        auto* combo = grid.table()->viewport()->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(combo->findText(type));
        QTest::keyClick(combo, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    choose("花子", "法定相続人");
    choose("一郎", "法定相続人");
    choose("陽子", "代襲相続人");
    EXPECT_EQ(grid.textMatrix(RowOf("陽子"), HeirCol::Condition), "○承認");
    QTest::mouseClick(dialog.cmdCalcInhRate, Qt::LeftButton);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(grid.textMatrix(RowOf("花子"), HeirCol::Share), "1/2");
    EXPECT_EQ(grid.textMatrix(RowOf("一郎"), HeirCol::Share), "1/4");
    EXPECT_EQ(grid.textMatrix(RowOf("次郎"), HeirCol::Share), "");
    EXPECT_EQ(grid.textMatrix(RowOf("陽子"), HeirCol::Share), "1/4");
    EXPECT_TRUE(dialog.lblNotice->isVisible());
    EXPECT_EQ(grid.cellBackColor(RowOf("陽子"), HeirCol::Share), QColor(255, 255, 128)) << "the current row";
    checkLayout(dialog, "frmDgEditInheritance_shares");
}

} // namespace
