// Person > 人物編集, 人物削除, 申出人に指定, 申出人解除 and データチェック on a
// started window: every refusal and question, what each command removes or
// renews in the store, the drawing and the grid, and how the data check
// reports its findings, a clean diagram and a failure.
#include "mainwindow/frmDiagram.h"

#include "common/modQuorvane_canvas.h"
#include "document/DiagramCommands.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgBoxesWithoutPerson.h"
#include "drawing/modDgLoadSetting.h"
#include "drawing/modDgPerson.h"
#include "drawing/modDgRenew.h"
#include "entry/frmDgEditPerson.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/grid/GridControl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The check-result list as a test sees it: what it was given, whether the
// hourglass was already gone when it showed.
struct ListRecord {
    int shown = 0;
    int16_t count = -1;
    QVector<CheckResultData> rows;
    bool hourglassWhileShown = false;
};

class RecordingCheckList : public CheckResultList {
public:
    explicit RecordingCheckList(ListRecord& record) : m_record(record) {}
    void SetCheckResult(int16_t intCount, const QVector<CheckResultData>& results) override {
        m_record.count = intCount;
        m_record.rows = results;
    }
    void Show() override {
        ++m_record.shown;
        m_record.hourglassWhileShown = QApplication::overrideCursor() != nullptr;
    }

private:
    ListRecord& m_record;
};

// With QUORVANE_SCREENSHOTS set, a close-up picture of the family.
void lookAt(frmDiagram& window, const QString& name) {
    const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    if (const std::optional<CanvasBox> family = window.State().Document.entityExtents())
        window.VDStd1->fitBox(*family);
    window.VDStd1->redraw();
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

class frmDiagramEditTest : public MainWindowTest {
protected:
    // 山田 太郎 (the decedent, died 2020), his wife 花子 and their sons 一郎
    // and 二郎, with the decedent's estate shared among the three.
    void openFamily(int16_t kind) {
        w.reset(); // one window at a time holds the data folder
        w = started();
        newDiagram(*w, kind);
        taro = idOf(*w, QStringLiteral("太郎"));
        hanako = addPerson(*w, QStringLiteral("花子"), Sex::Female, wifeOf(taro));
        ichiro = addPerson(*w, QStringLiteral("一郎"), Sex::Male, childOf(taro, hanako, 31));
        jiro = addPerson(*w, QStringLiteral("二郎"), Sex::Male, childOf(taro, hanako, 32));
        record(taro, hanako, QStringLiteral("1/2"));
        record(taro, ichiro, QStringLiteral("1/4"));
        record(taro, jiro, QStringLiteral("1/4"));
        mnuMapRenewAttr_Click(w->State());
        w->State().IsModified = false;
        w->State().CanUndo = 1;
        m_ui.clearRecord();
    }
    int32_t record(int32_t decedent, int32_t heir, const QString& share,
                   int16_t condition = InheritanceCondition::Accepted) {
        InheritanceData r;
        r.decedentId = decedent;
        r.heirId = heir;
        r.share = share;
        r.condition = condition;
        store().SetInheritanceData(r);
        return r.id;
    }
    CPerson& store() { return w->State().gclsPerson; }
    PersonData stored(int32_t id) {
        PersonData p;
        EXPECT_TRUE(store().GetPersonData(id, p)) << "person " << id << " is gone";
        return p;
    }
    // Selects the person by moving to its grid row, as the user does.
    void select(int32_t id) {
        int row = -1;
        for (int r = 1; r < w->vsfgPerson->rows(); ++r)
            if (w->vsfgPerson->textMatrix(r, 0).toInt() == id)
                row = r;
        ASSERT_GE(row, 1) << "no row for " << id;
        w->vsfgPerson->setRow(row);
        ASSERT_EQ(w->Edit().SelPersonID, id);
    }
    void run(const char* item) { w->MenuItem(QString::fromLatin1(item))->trigger(); }
    // The texts of a person's box, joined.
    QString boxText(int32_t id) {
        QStringList texts;
        for (CanvasEntity* e : w->State().Document.indexes().entitiesWithExtData(DgXData::PersonID, id))
            if (e->typeName() == QLatin1String("VDTEXT"))
                texts << e->text();
        return texts.join(u'|');
    }
    CanvasEntity* frameOf(int32_t id) {
        return w->State().Document.indexes().findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                           DgXData::PersonID, id);
    }
    bool hasLine(int32_t relationID) {
        return !w->State().Document.indexes().entitiesWithExtData(DgXData::RelationID, relationID).empty();
    }
    QStringList boxTexts() const {
        QStringList texts;
        for (const ScriptedUi::Box& b : m_ui.boxes())
            texts << b.text;
        return texts;
    }
    // The next person editor: change applies the user's edits, then OK.
    void editWith(std::function<void(frmDgEditPerson&)> change) {
        m_ui.thenDialog([change](QDialog& dialog) {
            auto* editor = qobject_cast<frmDgEditPerson*>(&dialog);
            ASSERT_NE(editor, nullptr) << "shown: " << dialog.windowTitle().toStdString();
            change(*editor);
            editor->cmdOK->click();
        });
    }
    void expectBox(size_t index, const QString& text, const QString& title, MsgIcon icon) {
        ASSERT_GT(m_ui.boxes().size(), index);
        EXPECT_EQ(m_ui.boxes()[index].text, text);
        EXPECT_EQ(m_ui.boxes()[index].title, title);
        EXPECT_EQ(m_ui.boxes()[index].icon, icon);
    }

    std::unique_ptr<frmDiagram> w;
    int32_t taro = 0, hanako = 0, ichiro = 0, jiro = 0;
};

} // namespace

// ---------------------------------------------------------------- 人物編集

// No selection is refused; a second decedent is refused and the editor comes
// back; the same name and the same code are asked, No returning to the
// editor with what was typed; the person's own name and code never count.
TEST_F(frmDiagramEditTest, EditRefusalsAndQuestions) {
    openFamily(DiagramKind::Explanation);
    w->Edit().SelPersonID = 0;
    m_ui.answer(MsgResult::OK);
    run("mnuPersonEdit");
    expectBox(0, QStringLiteral("編集したい人物を選択してください。"), QStringLiteral("人物編集"),
              MsgIcon::Exclamation);
    EXPECT_TRUE(m_ui.shownDialogs().isEmpty());

    // Unchanged: the own name is no duplicate.
    select(ichiro);
    m_ui.clearRecord();
    editWith([](frmDgEditPerson&) {});
    run("mnuPersonEdit");
    EXPECT_TRUE(m_ui.boxes().empty());
    EXPECT_TRUE(w->State().IsModified);

    // A second decedent: refused, the editor again, then その他関係者.
    m_ui.clearRecord();
    editWith([](frmDgEditPerson& e) { e.optTypeInheritee->click(); });
    m_ui.answer(MsgResult::OK);
    confirmPerson(m_ui, QStringLiteral("一郎"), true);
    run("mnuPersonEdit");
    expectBox(0, QStringLiteral("被相続人は、既に存在します。　人物種類を確認してください。"),
              QStringLiteral("人物編集"), MsgIcon::Exclamation);
    EXPECT_EQ(stored(ichiro).isDecedent, 0);

    // The name of 二郎: No goes back to the editor, still showing the typed name.
    m_ui.clearRecord();
    store().UpdatePersonData([&] {
        PersonData p = stored(jiro);
        p.code = QStringLiteral("123");
        return p;
    }());
    editWith([](frmDgEditPerson& e) { e.txtLNameKanji->setText(QStringLiteral("二郎")); });
    m_ui.answer(MsgResult::No);
    QString shownAgain;
    m_ui.thenDialog([&](QDialog& dialog) {
        auto& editor = static_cast<frmDgEditPerson&>(dialog);
        shownAgain = editor.txtLNameKanji->text();
        editor.cmdCancel->click();
    });
    run("mnuPersonEdit");
    expectBox(0, QStringLiteral("山田　二郎\r\n\r\nは、既に存在します。更新してよろしいですか？"),
              QStringLiteral("人物編集"), MsgIcon::Question);
    EXPECT_EQ(shownAgain, QStringLiteral("二郎"));
    EXPECT_EQ(stored(ichiro).givenName, QStringLiteral("一郎")) << "cancelled: nothing stored";

    // Yes to the name, then the code of 二郎: No, then Yes.
    m_ui.clearRecord();
    editWith([](frmDgEditPerson& e) {
        e.txtLNameKanji->setText(QStringLiteral("二郎"));
        e.txtCCode->setText(QStringLiteral("123"));
    });
    m_ui.answer(MsgResult::Yes);
    m_ui.answer(MsgResult::No);
    editWith([](frmDgEditPerson&) {});
    m_ui.answer(MsgResult::Yes);
    m_ui.answer(MsgResult::Yes);
    run("mnuPersonEdit");
    ASSERT_EQ(m_ui.boxes().size(), 4u);
    expectBox(1, QStringLiteral("個人コード 123 は、既に存在します。更新してよろしいですか？"),
              QStringLiteral("人物編集"), MsgIcon::Question);
    EXPECT_EQ(stored(ichiro).givenName, QStringLiteral("二郎"));
    EXPECT_EQ(stored(ichiro).code, QStringLiteral("123"));
    const int row = w->vsfgPerson->row();
    EXPECT_EQ(w->vsfgPerson->textMatrix(row, 1), QStringLiteral("山田　二郎")) << "the grid row is rewritten";
    EXPECT_TRUE(boxText(ichiro).contains(QStringLiteral("二郎")));
}

// The sex of a person with any relation is locked; a person without one may
// change it. The running canvas command is not ended.
TEST_F(frmDiagramEditTest, SexLockedWhileRelated) {
    openFamily(DiagramKind::Explanation);
    const int32_t loner = addPerson(*w, QStringLiteral("孤"), Sex::Male, DiagramCommands::NewRelation());
    for (const auto& [id, locked] : {std::pair{hanako, true}, std::pair{loner, false}}) {
        SCOPED_TRACE(id);
        select(id);
        w->Edit().Mode = 11;
        bool femaleEnabled = false, maleEnabled = false;
        m_ui.thenDialog([&](QDialog& dialog) {
            auto& e = static_cast<frmDgEditPerson&>(dialog);
            femaleEnabled = e.optSexF->isEnabled();
            maleEnabled = e.optSexM->isEnabled();
            e.cmdCancel->click();
        });
        run("mnuPersonEdit");
        EXPECT_EQ(maleEnabled && femaleEnabled, !locked);
        EXPECT_EQ(w->Edit().Mode, 11);
    }
}

// Editing the decedent into その他関係者 deletes every inheritance record
// without a question, renews every box and clears the guide lines; making a
// person the decedent then names every relation anew.
TEST_F(frmDiagramEditTest, DecedentFlagOffAndOn) {
    openFamily(DiagramKind::StatutoryList);
    ASSERT_EQ(frameOf(ichiro)->fillColor(), PersonBoxColor::FillHeirLiving);
    ASSERT_EQ(stored(ichiro).shareDenominator, 4);
    w->State().EditState.GuideLineCount = 3;
    select(taro);
    editWith([](frmDgEditPerson& e) { e.optTypeOther->click(); });
    run("mnuPersonEdit");
    EXPECT_TRUE(m_ui.boxes().empty());
    QVector<InheritanceData> records;
    EXPECT_EQ(store().GetInheritanceDataByInheriteeID(0, records), 0);
    EXPECT_EQ(frameOf(ichiro)->fillColor(), PersonBoxColor::FillLiving) << "heirs' boxes renewed";
    EXPECT_EQ(frameOf(taro)->fillColor(), PersonBoxColor::FillDeceased);
    EXPECT_EQ(stored(ichiro).shareDenominator, 0) << "no share total left without records";
    EXPECT_EQ(w->State().EditState.GuideLineCount, 0);

    select(ichiro);
    editWith([](frmDgEditPerson& e) { e.optTypeInheritee->click(); });
    run("mnuPersonEdit");
    EXPECT_TRUE(m_ui.boxes().empty());
    EXPECT_EQ(stored(taro).relationName, QStringLiteral("父"));
    EXPECT_EQ(stored(hanako).relationName, QStringLiteral("母"));
    EXPECT_EQ(w->vsfgPerson->textMatrix(1, 2), QStringLiteral("父")) << "every grid row renewed";
    EXPECT_EQ(frameOf(ichiro)->fillColor(), PersonBoxColor::FillDecedent);
}

// Renaming a decedent whose records exist renews the heirs' boxes, which
// name the giver of their shares.
TEST_F(frmDiagramEditTest, RenamedDecedentRenewsHeirs) {
    openFamily(DiagramKind::Explanation);
    ASSERT_EQ(w->State().Config.相続分記載, 1);
    ASSERT_TRUE(boxText(ichiro).contains(QStringLiteral("太郎"))) << boxText(ichiro).toStdString();
    lookAt(*w, QStringLiteral("rename_decedent_before"));
    select(taro);
    editWith([](frmDgEditPerson& e) { e.txtLNameKanji->setText(QStringLiteral("太一")); });
    run("mnuPersonEdit");
    lookAt(*w, QStringLiteral("rename_decedent_after"));
    for (int32_t heir : {hanako, ichiro, jiro}) {
        EXPECT_TRUE(boxText(heir).contains(QStringLiteral("太一"))) << boxText(heir).toStdString();
        EXPECT_FALSE(boxText(heir).contains(QStringLiteral("太郎")));
    }
    EXPECT_TRUE(w->State().IsModified);
    EXPECT_EQ(w->State().CanUndo, 0);
}

// ---------------------------------------------------------------- 人物削除

TEST_F(frmDiagramEditTest, DeleteRefusals) {
    openFamily(DiagramKind::Explanation);
    struct Case {
        int32_t selected;
        MsgResult answer;
        const char* text;
    } cases[] = {
        {0, MsgResult::OK, "削除したい人物を選択してください。"},
        {taro, MsgResult::OK, "被相続人は削除できません。"},
        {jiro, MsgResult::No, "指定した人物を削除します。よろしいですか？\r\n\r\n山田　二郎"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_ui.clearRecord();
        w->Edit().SelPersonID = c.selected;
        m_ui.answer(c.answer);
        run("mnuPersonDelete");
        expectBox(0, QString::fromUtf8(c.text), QStringLiteral("人物削除"), MsgIcon::Exclamation);
        EXPECT_EQ(store().PersonNum(), 4);
        EXPECT_FALSE(w->State().IsModified);
    }
    EXPECT_EQ(m_ui.boxes().back().buttons, MsgButtons::YesNo);
}

// Deleting the mother of two children: her box, the couple line, both
// children's parent records and lines (the father's link too), her heir
// record; the grid one row shorter with no current row; nobody selected.
TEST_F(frmDiagramEditTest, DeleteParentOfTwoChildren) {
    openFamily(DiagramKind::Explanation);
    QVector<CoupleRelData> couples;
    store().GetCoupleRelDataByPerson(hanako, couples);
    QVector<RelationData> links;
    store().GetRelationDataByParent(hanako, links);
    ASSERT_EQ(links.size(), 2);
    ASSERT_TRUE(hasLine(couples[0].id) && hasLine(links[0].id) && hasLine(links[1].id));

    lookAt(*w, QStringLiteral("delete_parent_before"));
    select(hanako);
    m_ui.answer(MsgResult::Yes);
    run("mnuPersonDelete");
    lookAt(*w, QStringLiteral("delete_parent_after"));
    ASSERT_EQ(m_ui.boxes().size(), 1u) << "no inheritance question: nobody is left without a giver";

    PersonData gone;
    EXPECT_FALSE(store().GetPersonData(hanako, gone));
    EXPECT_EQ(frameOf(hanako), nullptr);
    EXPECT_TRUE(boxText(hanako).isEmpty());
    EXPECT_FALSE(hasLine(couples[0].id));
    for (const RelationData& link : links)
        EXPECT_FALSE(hasLine(link.id));
    QVector<RelationData> left;
    EXPECT_EQ(store().GetRelationDataByParent(taro, left), 0) << "the children lost their whole parent record";
    EXPECT_FALSE(store().CheckExistInheritanceData(hanako, 0));
    QVector<InheritanceData> kept;
    EXPECT_EQ(store().GetInheritanceDataByInheriteeID(taro, kept), 2);

    EXPECT_EQ(w->vsfgPerson->rows(), 4);
    EXPECT_EQ(w->vsfgPerson->row(), -1);
    for (int r = 1; r < 4; ++r)
        EXPECT_NE(w->vsfgPerson->textMatrix(r, 0).toInt(), hanako);
    EXPECT_EQ(w->Edit().SelPersonID, 0);
    EXPECT_EQ(w->State().Document.selectionSet(SelectionSetName)->count(), 0) << "no other box picked";
    EXPECT_TRUE(w->State().IsModified);
    EXPECT_EQ(w->State().CanUndo, 0);
}

// Deleting a person who passed an inheritance on: the chain below goes with
// it, and a giver who received nothing elsewhere is asked about.
TEST_F(frmDiagramEditTest, DeletePersonWithRecordsOfItsOwn) {
    openFamily(DiagramKind::Explanation);
    const int32_t saburo = addPerson(*w, QStringLiteral("三郎"), Sex::Male, childOf(ichiro, 0, 31));
    const int32_t shiro = addPerson(*w, QStringLiteral("四郎"), Sex::Male, childOf(saburo, 0, 31));
    const int32_t goro = addPerson(*w, QStringLiteral("五郎"), Sex::Male, childOf(jiro, 0, 31));
    record(ichiro, saburo, QStringLiteral("1/1"));
    record(saburo, shiro, QStringLiteral("1/1"));
    // 二郎 gave up his share but passed something on: a giver without an estate.
    InheritanceData jiroRecord;
    QVector<InheritanceData> own;
    store().GetInheritanceDataBySuccessorID(jiro, own);
    jiroRecord = own[0];
    jiroRecord.condition = InheritanceCondition::Renounced;
    store().SetInheritanceData(jiroRecord);
    record(jiro, goro, QStringLiteral("1/1"));
    m_ui.clearRecord();

    select(ichiro);
    m_ui.answer(MsgResult::Yes);
    m_ui.answer(MsgResult::No);
    run("mnuPersonDelete");
    EXPECT_EQ(boxTexts(),
              (QStringList{
                  QStringLiteral("指定した人物を削除します。よろしいですか？\r\n\r\n山田　一郎"),
                  QStringLiteral("山田二郎 は、相続を受けていません。\r\n\r\n山田二郎 からの相続を削除しますか？")}));
    EXPECT_FALSE(store().CheckExistInheritanceData(ichiro, 0));
    EXPECT_FALSE(store().CheckExistInheritanceData(saburo, 0)) << "the chain below the deleted giver went";
    EXPECT_FALSE(store().CheckExistInheritanceData(shiro, 0));
    EXPECT_TRUE(store().CheckExistInheritanceData(jiro, 1)) << "answered No";
    EXPECT_EQ(frameOf(saburo)->fillColor(), PersonBoxColor::FillLiving) << "the heir below is no heir any more";
}

// ---------------------------------------------------------------- 申出人

// Only a statutory list offers the applicant items; the refusals; the mark
// moves from the old applicant's box to the new one and the typed name goes.
TEST_F(frmDiagramEditTest, ApplicantMarkMoves) {
    openFamily(DiagramKind::Explanation);
    EXPECT_FALSE(w->MenuItem(QStringLiteral("mnuPersonOffer"))->isEnabled());
    EXPECT_FALSE(w->MenuItem(QStringLiteral("mnuPersonOfferRemove"))->isEnabled());
    openFamily(DiagramKind::StatutoryList);
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuPersonOffer"))->isEnabled());

    PersonData dead = stored(jiro);
    dead.deceased = 1;
    store().UpdatePersonData(dead);
    PersonData livingDecedent = stored(taro);
    livingDecedent.deceased = 0;
    store().UpdatePersonData(livingDecedent);
    struct Case {
        int32_t selected;
        const char* text;
    } refusals[] = {
        {0, "申出人に指定したい人物を選択したください。"},
        {jiro, "指定した人物は、死亡しています。"},
        {taro, "指定した人物は、被相続人です。"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.text);
        m_ui.clearRecord();
        w->Edit().SelPersonID = c.selected;
        m_ui.answer(MsgResult::OK);
        run("mnuPersonOffer");
        expectBox(0, QString::fromUtf8(c.text), QStringLiteral("申出人指定"), MsgIcon::Exclamation);
        EXPECT_EQ(w->State().OfferPersonID, 0);
        EXPECT_FALSE(w->State().IsModified);
    }

    const QString mark = QStringLiteral("(申出人)");
    w->Session().State().PrintSettingInfo.OfferPersonName = QStringLiteral("山田 一郎");
    select(ichiro);
    run("mnuPersonOffer");
    EXPECT_EQ(w->State().OfferPersonID, ichiro);
    EXPECT_TRUE(w->Session().State().PrintSettingInfo.OfferPersonName.isEmpty());
    EXPECT_TRUE(boxText(ichiro).contains(mark));
    EXPECT_TRUE(w->State().IsModified);

    select(hanako);
    run("mnuPersonOffer");
    EXPECT_EQ(w->State().OfferPersonID, hanako);
    EXPECT_TRUE(boxText(hanako).contains(mark));
    EXPECT_FALSE(boxText(ichiro).contains(mark)) << "the old applicant's mark is gone";

    run("mnuPersonOfferRemove");
    EXPECT_EQ(w->State().OfferPersonID, 0);
    EXPECT_FALSE(boxText(hanako).contains(mark));

    // Without an applicant the diagram is still marked modified.
    w->State().IsModified = false;
    w->State().CanUndo = 1;
    run("mnuPersonOfferRemove");
    EXPECT_TRUE(w->State().IsModified);
    EXPECT_EQ(w->State().CanUndo, 0);
}

// Making the applicant deceased, or deleting it, clears the applicant.
TEST_F(frmDiagramEditTest, ApplicantClearedByEditAndDelete) {
    openFamily(DiagramKind::StatutoryList);
    select(ichiro);
    run("mnuPersonOffer");
    editWith([](frmDgEditPerson& e) { e.chkDead->setChecked(true); });
    run("mnuPersonEdit");
    EXPECT_EQ(w->State().OfferPersonID, 0);
    EXPECT_FALSE(boxText(ichiro).contains(QStringLiteral("(申出人)")));

    select(jiro);
    run("mnuPersonOffer");
    ASSERT_EQ(w->State().OfferPersonID, jiro);
    m_ui.answer(MsgResult::Yes);
    run("mnuPersonDelete");
    EXPECT_EQ(w->State().OfferPersonID, 0);
}

// ---------------------------------------------------------------- データチェック

// The check's menu item and key, the editing and deleting keys work.
TEST_F(frmDiagramEditTest, CommandStates) {
    openFamily(DiagramKind::Explanation);
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuPersonCheck"))->isEnabled());
    EXPECT_TRUE(w->tlbPersonButton(QStringLiteral("Check"))->isEnabled());
    EXPECT_TRUE(w->tlbPersonButton(QStringLiteral("Edit"))->isEnabled());
    EXPECT_TRUE(w->tlbPersonButton(QStringLiteral("Del"))->isEnabled());

    // The grid's double-click edits the current row's person.
    select(jiro);
    bool edited = false;
    m_ui.thenDialog([&](QDialog& dialog) {
        auto& editor = static_cast<frmDgEditPerson&>(dialog);
        edited = editor.txtLNameKanji->text() == QStringLiteral("二郎");
        editor.cmdCancel->click();
    });
    emit w->vsfgPerson->dblClick();
    EXPECT_TRUE(edited);
}

// Findings go to the list (after the hourglass is gone); a clean diagram
// says so; a check that failed shows its own box and nothing else.
TEST_F(frmDiagramEditTest, CheckReportsFindingsNothingOrFailure) {
    openFamily(DiagramKind::Explanation);
    ListRecord list;
    w->SetCheckResultListMaker([&](QWidget*) { return std::make_unique<RecordingCheckList>(list); });

    m_ui.answer(MsgResult::OK);
    w->mnuPersonCheck_Click();
    EXPECT_EQ(list.shown, 0);
    expectBox(0, QStringLiteral("不適切な箇所は検出されませんでした。"), QStringLiteral("データチェック"),
              MsgIcon::Information);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    m_ui.clearRecord();
    addPerson(*w, QStringLiteral("孤"), Sex::Male, DiagramCommands::NewRelation());
    w->mnuPersonCheck_Click();
    EXPECT_TRUE(m_ui.boxes().empty());
    ASSERT_EQ(list.shown, 1);
    EXPECT_EQ(list.count, 1);
    ASSERT_EQ(list.rows.size(), 1);
    EXPECT_EQ(list.rows[0].message, QStringLiteral("家族関係が入力されていません"));
    EXPECT_EQ(list.rows[0].personName, QStringLiteral("山田　孤"));
    EXPECT_FALSE(list.hourglassWhileShown);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // More findings than a count can hold: the check fails part-way.
    for (int i = 0; i < 16384; ++i) {
        InheritanceData r;
        r.decedentId = taro;
        r.heirId = ichiro;
        r.inheritanceDate = 19470501; // before the current law, and not the death date
        store().SetInheritanceData(r);
    }
    m_ui.clearRecord();
    m_ui.answer(MsgResult::OK);
    w->mnuPersonCheck_Click();
    ASSERT_EQ(m_ui.boxes().size(), 1u) << "no \"nothing found\" after the error box";
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("CheckData"));
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(list.shown, 1) << "no list of a failed check";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A box whose person the database does not hold (a drawing and a database
// that do not belong together) is listed by the check, which then offers to
// remove it: refused, the box stays; accepted, the box and its texts go in
// one step that undo takes back, and the next check finds nothing.
TEST_F(frmDiagramEditTest, CheckListsBoxesWithoutPersonAndOffersToRemoveThem) {
    openFamily(DiagramKind::Explanation);
    ListRecord list;
    w->SetCheckResultListMaker([&](QWidget*) { return std::make_unique<RecordingCheckList>(list); });
    PersonData stray;
    stray.id = 777;
    stray.surname = QStringLiteral("幽");
    stray.givenName = QStringLiteral("霊");
    ASSERT_TRUE(DgAddPerson(w->State(), stray, 300, -300));
    const auto strayEntities = [this] {
        return w->State().Document.indexes().entitiesWithExtData(DgXData::PersonID, 777).size();
    };
    const size_t drawn = strayEntities();
    ASSERT_GE(drawn, 2u) << "a frame and its texts";
    w->State().IsModified = false;

    m_ui.answer(MsgResult::No);
    w->mnuPersonCheck_Click();
    ASSERT_EQ(list.shown, 1);
    ASSERT_EQ(list.rows.size(), 1);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.rows[0].category, QStringLiteral("家族関係"));
    EXPECT_EQ(list.rows[0].message, QStringLiteral("人物データのない人物枠が図面にあります（人物ID 777）"));
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    expectBox(0, QStringLiteral("人物データのない人物枠が1個あります。図面から削除しますか？"),
              QStringLiteral("データチェック"), MsgIcon::Question);
    EXPECT_EQ(strayEntities(), drawn);
    EXPECT_FALSE(w->State().IsModified);

    m_ui.clearRecord();
    m_ui.answer(MsgResult::Yes);
    w->mnuPersonCheck_Click();
    EXPECT_EQ(list.shown, 2);
    EXPECT_EQ(strayEntities(), 0u);
    EXPECT_TRUE(w->State().IsModified);
    EXPECT_EQ(w->State().CanUndo, 1);
    ASSERT_TRUE(w->State().Document.undoHistory().undoLast());
    EXPECT_EQ(strayEntities(), drawn) << "one undo step brings the box back";
    DgDeleteBoxesWithoutPerson(w->State(), {777});

    m_ui.clearRecord();
    m_ui.answer(MsgResult::OK);
    w->mnuPersonCheck_Click();
    expectBox(0, QStringLiteral("不適切な箇所は検出されませんでした。"), QStringLiteral("データチェック"),
              MsgIcon::Information);
}

// A run-time error ends at the handler with its name as the box title.
TEST_F(frmDiagramEditTest, ErrorEndsAtTheHandler) {
    openFamily(DiagramKind::Explanation);
    addPerson(*w, QStringLiteral("孤"), Sex::Male, DiagramCommands::NewRelation());
    w->SetCheckResultListMaker({});
    m_ui.answer(MsgResult::OK);
    w->mnuPersonCheck_Click(); // findings, but no list to show them in
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("mnuPersonCheck_Click"));
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
