// The heirs follow the family on a started window: a statutory list whose
// heirs were set with 相続設定 (one son renouncing) gets a child added with
// 人物追加. The change offers 相続再設定 naming the persons concerned;
// declined, データチェック and the check before printing name the new child;
// a later change asks again, and accepted, 相続再設定 stores the right shares
// with the renunciation kept; the printed list then names every heir.
// 人物編集 and 関係編集 that leave the records stale offer it the same way.
#include "mainwindow/frmDiagram.h"

#include "entry/frmDgEditPerson.h"
#include "entry/frmDgEditRelation.h"
#include "inheritance/HeirRecordCheck.h"
#include "inheritance/frmDgEditInheritance.h"
#include "mainwindow/support/PrintSettingsFixture.h"
#include "mainwindow/support/RecordingCheckList.h"
#include "mainwindow/support/WindowWalk.h"
#include "output/PrintComposition.h"
#include "output/WordDocumentBuilder.h"
#include "output/support/PrintToPdf.h"
#include "platform/grid/GridControl.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

namespace {

class frmDiagramHeirsTest : public PrintSettingsTest {
protected:
    CPerson& store() { return w->State().gclsPerson; }
    QString name(int32_t id) {
        PersonData p;
        return store().GetPersonData(id, p) ? p.givenName : QString::number(id);
    }
    // "name|kind|condition|share" of 太郎's stored records, in store order.
    QStringList records() {
        QVector<InheritanceData> stored;
        store().GetInheritanceDataByDecedentIDExact(taro, stored);
        QStringList out;
        for (const InheritanceData& r : stored)
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(name(r.heirId))
                       .arg(r.inheritanceKind)
                       .arg(r.condition)
                       .arg(r.share);
        std::sort(out.begin(), out.end());
        return out;
    }
    // 相続情報入力 on 太郎: 相続設定, 一郎 renounces (放棄 in the grid), 相続再設定, OK.
    void setHeirs() {
        w->Edit().SelPersonID = taro;
        m_ui.thenDialog([this](QDialog& shown) {
            auto& dialog = dynamic_cast<frmDgEditInheritance&>(shown);
            dialog.cmdSetAuto->click();
            GridControl& grid = *dialog.vsfgInheritance;
            for (int row = 1; row < dialog.Table().Rows(); ++row) {
                if (dialog.Table().ValueMatrix(row, HeirCol::PersonID) != ichiro)
                    continue;
                bool cancel = false;
                emit grid.beforeEdit(row, HeirCol::Condition, cancel);
                grid.setTextMatrix(row, HeirCol::Condition, QStringLiteral("11"));
                emit grid.afterEdit(row, HeirCol::Condition);
            }
            dialog.cmdSetAuto2->click();
            dialog.cmdOK->click();
        });
        m_ui.answer(MsgResult::Yes); // 相続再設定 asks before it runs
        w->MenuItem(QStringLiteral("mnuPersonInheritance"))->trigger();
    }
    // A new statutory list: 太郎 (died 2020), his wife 花子 and their sons
    // 一郎 and 二郎, the heirs set with 一郎 renouncing.
    void startSetFamily() {
        w = started();
        newDiagram(*w, DiagramKind::StatutoryList);
        taro = idOf(*w, QStringLiteral("太郎"));
        setDecedent([](PersonData& p) {
            p.deceased = 1;
            p.death.adDate = 20200101;
        });
        hanako = addPerson(*w, QStringLiteral("花子"), Sex::Female, wifeOf(taro));
        ichiro = addPerson(*w, QStringLiteral("一郎"), Sex::Male, childOf(taro, hanako, 31));
        jiro = addPerson(*w, QStringLiteral("二郎"), Sex::Male, childOf(taro, hanako, 32));
        m_ui.clearRecord();
        setHeirs();
    }
    // The 相続再設定 offer was shown and answered Yes: it named 太郎 and
    // the given lines, not the renouncer 一郎, and the records are those
    // given, agreeing with the family.
    void expectOfferAccepted(const QStringList& named, const QStringList& stored) {
        const ScriptedUi::Box* offer = boxTitled(QStringLiteral("相続再設定"));
        ASSERT_NE(offer, nullptr) << "the change asks nothing";
        EXPECT_EQ(offer->buttons, MsgButtons::YesNo);
        EXPECT_TRUE(offer->list.contains(QStringLiteral("被相続人 山田　太郎"))) << offer->list.toStdString();
        for (const QString& line : named)
            EXPECT_TRUE(offer->list.contains(line)) << offer->list.toStdString();
        EXPECT_FALSE(offer->list.contains(QStringLiteral("山田　一郎"))) << "his renunciation is his own";
        EXPECT_EQ(records(), stored);
        DiagramState& state = w->State();
        EXPECT_TRUE(HeirRecordCheck(state.gclsPerson, state.gclsMaterial, state.gclsCalendar).CompareAll().empty());
    }
    // The last box shown with that title.
    const ScriptedUi::Box* boxTitled(const QString& title) const {
        const ScriptedUi::Box* found = nullptr;
        for (const ScriptedUi::Box& b : m_ui.boxes())
            if (b.title == title)
                found = &b;
        return found;
    }

    int32_t taro = 0, hanako = 0, ichiro = 0, jiro = 0;
};

TEST_F(frmDiagramHeirsTest, AChildAddedAfterTheSettingIsNamedUntilTheHeirsAreSetAgain) {
    startSetFamily();
    ASSERT_EQ(records(), QStringList({"一郎|11|11|", "二郎|11|1|1/2", "花子|11|1|1/2"}));

    // 人物追加: 三郎, third son of 太郎 and 花子; the offer declined.
    m_ui.clearRecord();
    enterPerson(m_ui, {QStringLiteral("山田"), QStringLiteral("三郎"), Sex::Male});
    relateAsChild(m_ui, taro, hanako, QStringLiteral("三男"));
    m_ui.answer(MsgResult::No);
    w->MenuItem(QStringLiteral("mnuPersonAdd"))->trigger();
    const ScriptedUi::Box* offer = boxTitled(QStringLiteral("相続再設定"));
    ASSERT_NE(offer, nullptr) << "the change asks nothing";
    EXPECT_EQ(offer->buttons, MsgButtons::YesNo);
    EXPECT_TRUE(offer->list.contains(QStringLiteral("被相続人 山田　太郎"))) << offer->list.toStdString();
    EXPECT_TRUE(offer->list.contains(QStringLiteral("山田　三郎：相続人ですが、相続情報に入っていません")));
    EXPECT_TRUE(offer->list.contains(QStringLiteral("山田　二郎：相続情報の相続分が家族関係と合っていません")));
    EXPECT_FALSE(offer->list.contains(QStringLiteral("山田　一郎"))) << "his renunciation is his own";
    EXPECT_EQ(records(), QStringList({"一郎|11|11|", "二郎|11|1|1/2", "花子|11|1|1/2"})) << "declined";

    // データチェック names him (and the brother whose share he halves).
    QVector<CheckResultData> rows;
    w->SetCheckResultListMaker([&](QWidget*) { return std::make_unique<RecordingCheckList>(rows); });
    m_ui.clearRecord();
    w->mnuPersonCheck_Click();
    QStringList heirRows;
    for (const CheckResultData& r : rows)
        if (r.category == QStringLiteral("相続情報") && r.message.contains(QStringLiteral("被相続人 山田　太郎")))
            heirRows << r.personName + "：" + r.message;
    EXPECT_EQ(heirRows, QStringList({"山田　二郎：相続情報の相続分が家族関係と合っていません（被相続人 山田　太郎）",
                                     "山田　三郎：相続人ですが、相続情報に入っていません（被相続人 山田　太郎）"}));

    // The check before printing names him; No prints nothing.
    m_ui.setInstalledPrinters({QStringLiteral("PDF")});
    m_ui.clearRecord();
    m_ui.answer(MsgResult::OK); // no applicant yet: go on
    infoSettings();
    m_ui.answer(MsgResult::No);
    w->MenuItem(QStringLiteral("mnuPrintDiagram"))->trigger();
    const ScriptedUi::Box* check = boxTitled(QStringLiteral("印刷"));
    ASSERT_NE(check, nullptr) << "printing asked nothing";
    EXPECT_TRUE(check->text.contains(QStringLiteral("相続情報に入っていない")) &&
                check->text.contains(QStringLiteral("山田　三郎")))
        << check->text.toStdString();

    // Another child, 四郎: a new finding, asked again; accepted, 相続再設定
    // sets the shares of the family as it now stands, 一郎's renunciation kept.
    m_ui.clearRecord();
    enterPerson(m_ui, {QStringLiteral("山田"), QStringLiteral("四郎"), Sex::Male});
    relateAsChild(m_ui, taro, hanako, QStringLiteral("四男"));
    m_ui.answer(MsgResult::Yes);
    w->MenuItem(QStringLiteral("mnuPersonAdd"))->trigger();
    const int32_t shiro = idOf(*w, QStringLiteral("四郎"));
    ASSERT_NE(boxTitled(QStringLiteral("相続再設定")), nullptr) << "the second child asks nothing";
    EXPECT_EQ(records(),
              QStringList({"一郎|11|11|", "三郎|11|1|1/6", "二郎|11|1|1/6", "四郎|11|1|1/6", "花子|11|1|1/2"}));

    // 人物削除 of 四郎: the brothers' shares are asked about and set right.
    m_ui.clearRecord();
    w->Edit().SelPersonID = shiro;
    m_ui.answer(MsgResult::Yes); // the delete question
    m_ui.answer(MsgResult::Yes);
    w->MenuItem(QStringLiteral("mnuPersonDelete"))->trigger();
    const ScriptedUi::Box* again = boxTitled(QStringLiteral("相続再設定"));
    ASSERT_NE(again, nullptr) << "the deletion asks nothing";
    EXPECT_TRUE(again->list.contains(QStringLiteral("山田　三郎：相続情報の相続分が家族関係と合っていません")))
        << again->list.toStdString();
    EXPECT_EQ(records(), QStringList({"一郎|11|11|", "三郎|11|1|1/4", "二郎|11|1|1/4", "花子|11|1|1/2"}));

    // The family and the records agree: nothing left to report.
    DiagramState& state = w->State();
    EXPECT_TRUE(HeirRecordCheck(state.gclsPerson, state.gclsMaterial, state.gclsCalendar).CompareAll().empty());

    // The list as printed to a PDF names the son added after the first
    // setting as it names his brother and the widow.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not found: install poppler-utils";
    PrintPreviewState print;
    ASSERT_TRUE(ComposeWordPrint(state, MakeOutputComposition(state, PrintComposition()), print));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    m_ui.clearRecord();
    ASSERT_TRUE(PrintToPdf(m_ui, print, pdf));
    const QString kept = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (!kept.isEmpty())
        QFile::copy(pdf, QDir(kept).filePath(QStringLiteral("mainwindow_HeirsFollowTheFamily.pdf")));
    const std::optional<QString> text = PdfTextWithoutBlanks(pdf, QStringLiteral("-layout"));
    ASSERT_TRUE(text);
    const QString& flat = *text;
    for (const char* heir : {"三郎", "二郎", "花子"}) {
        SCOPED_TRACE(heir);
        EXPECT_TRUE(flat.contains(QStringLiteral("山田") + QString::fromUtf8(heir))) << flat.toStdString();
    }
}

// 人物編集 of 二郎: OK with nothing changed asks nothing; his death dated
// before his father's leaves him no heir and 花子 the whole, which the
// offer names as it does after 人物追加; accepted, 相続再設定 stores the
// records of the family as it now stands.
TEST_F(frmDiagramHeirsTest, APersonEditAfterTheSettingOffersTheReset) {
    startSetFamily();
    w->Edit().SelPersonID = jiro;
    m_ui.clearRecord();
    confirmPerson(m_ui, QStringLiteral("二郎"));
    w->MenuItem(QStringLiteral("mnuPersonEdit"))->trigger();
    const ScriptedUi::Box* unchanged = boxTitled(QStringLiteral("相続再設定"));
    EXPECT_EQ(unchanged, nullptr) << "asked: " << unchanged->list.toStdString();

    m_ui.clearRecord();
    m_ui.thenDialog([](QDialog& dialog) {
        auto* editor = qobject_cast<frmDgEditPerson*>(&dialog);
        ASSERT_NE(editor, nullptr) << "shown: " << dialog.windowTitle().toStdString();
        editor->chkDead->setChecked(true);
        editor->cmdInpDeadDay->click();
        editor->cmdOK->click();
    });
    enterYear(m_ui, 2010);
    m_ui.answer(MsgResult::Yes);
    w->MenuItem(QStringLiteral("mnuPersonEdit"))->trigger();
    expectOfferAccepted({QStringLiteral("山田　二郎：相続人ではありませんが、相続情報では相続人です"),
                         QStringLiteral("山田　花子：相続情報の相続分が家族関係と合っていません")},
                        {"一郎|11|11|", "花子|11|1|1/1"});
}

// 関係編集 of 二郎: his record as child of 太郎 and 花子 deleted leaves him
// no heir and 花子 the whole; the offer names both, and accepted sets the
// records right.
TEST_F(frmDiagramHeirsTest, ARelationEditAfterTheSettingOffersTheReset) {
    startSetFamily();
    w->Edit().SelPersonID = jiro;
    m_ui.clearRecord();
    m_ui.thenDialog([](QDialog& dialog) {
        auto* editor = qobject_cast<frmDgEditRelation*>(&dialog);
        ASSERT_NE(editor, nullptr) << "shown: " << dialog.windowTitle().toStdString();
        editor->vsfgRelation->setRow(1);
        editor->cmdDelete->click();
        editor->cmdOK->click();
    });
    m_ui.answer(MsgResult::Yes); // the delete question
    m_ui.answer(MsgResult::Yes);
    w->MenuItem(QStringLiteral("mnuPersonRelation"))->trigger();
    expectOfferAccepted({QStringLiteral("山田　二郎：相続人ではありませんが、相続情報では相続人です"),
                         QStringLiteral("山田　花子：相続情報の相続分が家族関係と合っていません")},
                        {"一郎|11|11|", "花子|11|1|1/1"});
}

} // namespace
