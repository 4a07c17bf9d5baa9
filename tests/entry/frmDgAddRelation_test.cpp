/*
 * Drives the dialog that links a new person to a stored family as partner, child or parent, and
 * checks what it hands back. Each test opens the dialog without blocking, clicks a mode, chooses
 * the other persons and a relation name, then presses OK and reads the result through the getters.
 * Pickers and message boxes come up inside those clicks, so their scripts and answers have to be
 * queued before the click that triggers them. The fixture's store supplies the persons and the
 * expected ids, while the new person stays outside it and appears as id 0 in the results.
 */
#include "entry/frmDgAddRelation.h"

#include "entry/frmDgSelParent.h"
#include "entry/frmDgSelPerson.h"
#include "entry/support/EntryDriver.h"
#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"
#include "model/support/FamilyBuilder.h"
#include "platform/grid/GridControl.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The relation step with the pickers it opens answered by the test.
class RelationStep : public frmDgAddRelation {
public:
    RelationStep(const CPerson& store, const CMaterial& material, const CCalendar& calendar)
        : frmDgAddRelation(store, material, calendar, QStringLiteral("/nowhere/ManualFree.pdf")) {}
    NestedDialogs nested;

protected:
    // Hands each nested dialog to the queued scripts instead of waiting for a user, so the click
    // that opened it returns with the picker already answered.
    void RunModal(QDialog& dialog) override { nested.run(dialog); }
};

// Ids of the persons a picker lets the user see.
std::vector<int> offered(const frmDgSelPerson& picker) {
    // Starts at row 1, unlike the relation lists below, which are read from row 0. The ids keep
    // the grid's order, so a comparison with {2, 4} also checks the sorting.
    std::vector<int> ids;
    for (int r = 1; r < picker.vsfgPerson->rows(); ++r) {
        if (!picker.vsfgPerson->rowHidden(r))
            ids.push_back(picker.vsfgPerson->textMatrix(r, 0).toInt());
    }
    return ids;
}

// The names a relation list lets the user see.
QStringList shownNames(const GridControl* list) {
    QStringList names;
    for (int r = 0; r < list->rows(); ++r) {
        if (!list->rowHidden(r))
            names << list->textMatrix(r, 2);
    }
    return names;
}

// Finds the first row with this text, hidden rows included, or -1 when there is none. clickName
// checks for -1; the other callers pass the row straight on.
int rowOf(const GridControl* list, int col, const QString& text) {
    for (int r = 0; r < list->rows(); ++r) {
        if (list->textMatrix(r, col) == text)
            return r;
    }
    return -1;
}

// 山田太郎 and 花子 married with their son 一郎 (長男); 良子 single; 次郎 single.
class frmDgAddRelationTest : public ::testing::Test {
protected:
    // The order of creation matters: the tests expect the women under ids 2 and 4 and the men
    // under 1, 3 and 5. The birth dates matter too, as the dialog questions a parent younger than
    // the new person.
    void SetUp() override {
        family.person(QStringLiteral("太郎"), Sex::Male, 19300101);
        family.person(QStringLiteral("花子"), Sex::Female, 19320202);
        family.person(QStringLiteral("一郎"), Sex::Male, 19550303);
        family.person(QStringLiteral("良子"), Sex::Female, 19400404);
        family.person(QStringLiteral("次郎"), Sex::Male, 19600505);
        for (auto [name, surname] : {std::pair{u"太郎", u"山田"}, {u"花子", u"山田"}, {u"一郎", u"山田"},
                                     {u"良子", u"佐藤"}, {u"次郎", u"鈴木"}}) {
            // The builder was given no surname, so each record is fetched, completed and written
            // back.
            PersonData p = family.get(QString::fromUtf16(name));
            p.surname = QString::fromUtf16(surname);
            store.UpdatePersonData(p);
        }
        family.couple(QStringLiteral("太郎"), QStringLiteral("花子"));
        // Code 31 is 長男, so that name counts as used for this couple; the tests below get 32 for
        // 二男, 51 for 長女 and 52 for 二女.
        family.child(QStringLiteral("一郎"), QStringLiteral("太郎"), QStringLiteral("花子"), 31);
    }
    int32_t id(const char16_t* name) const { return family.id(QString::fromUtf16(name)); }

    // Opens the dialog for a new person of this sex and birth, showing it.
    std::unique_ptr<RelationStep> open(uint8_t sex, ADDate birth = 0) {
        // A birth of 0 leaves the date out. The person is set before show(), and the events are
        // processed so that visibility and layout can be checked at once. The dialog is returned
        // still open, and stays readable after OK because the test owns it.
        auto step = std::make_unique<RelationStep>(store, material, calendar);
        PersonData p;
        p.surname = QStringLiteral("山田");
        p.givenName = QStringLiteral("新人");
        p.surnameKana = QStringLiteral("ﾔﾏﾀﾞ");
        p.givenNameKana = QStringLiteral("ｼﾝｼﾞﾝ");
        p.sex = sex;
        p.birth.adDate = birth;
        step->SetPersonInfo(p);
        step->show();
        QApplication::processEvents();
        return step;
    }
    // Scripts a person picker that takes the given person, after checking
    // what it offers.
    static void pickPerson(RelationStep& step, int32_t chosen, std::vector<int> expectOffered) {
        // Captures by value because the script runs after pickPerson has returned. A failed ASSERT
        // leaves just the script, with the picker's OK not pressed.
        step.nested.then([=](QDialog& dialog) {
            auto* picker = qobject_cast<frmDgSelPerson*>(&dialog);
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(offered(*picker), expectOffered);
            ASSERT_TRUE(picker->SetDefault(chosen));
            picker->cmdOK->click();
        });
    }
    static void pickPair(RelationStep& step, int32_t father, int32_t mother) {
        step.nested.then([=](QDialog& dialog) {
            // The pair picker selects a couple as a whole, father first; SetDefault must find that
            // couple or the script stops before OK.
            auto* picker = qobject_cast<frmDgSelParent*>(&dialog);
            ASSERT_NE(picker, nullptr);
            ASSERT_TRUE(picker->SetDefault(father, mother));
            picker->cmdOK->click();
        });
    }
    static void clickName(GridControl* list, const QString& name) {
        const int row = rowOf(list, 2, name);
        // Without this check a missing name would send row -1 to clickCell.
        ASSERT_GE(row, 0) << name.toStdString();
        clickCell(list, row, 2);
    }

    ScriptedUi ui;
    CPerson store;
    // Built on store, which therefore has to be declared before it.
    FamilyBuilder family{store};
    CMaterial material;
    CCalendar calendar;
};

// Before a mode is chosen the parent list already holds the names for the new person's own sex,
// here the daughters', while the child list is empty because its names depend on a child not yet
// chosen.
TEST_F(frmDgAddRelationTest, LoadShowsThePersonAndTheNoteOnly) {
    auto step = open(Sex::Female, 19700101);
    EXPECT_EQ(step->lblPersonName->text(), QStringLiteral("山田　新人"));
    EXPECT_EQ(step->lblPersonKana->text(), QStringLiteral("ﾔﾏﾀﾞ ｼﾝｼﾞﾝ"));
    EXPECT_EQ(step->lblSex->text(), QStringLiteral("女"));
    EXPECT_EQ(step->lblCondition->text(),
              QStringLiteral("出生：") + calendar.ConvDateDataStr(DateData{19700101, QString(), 0}, QStringLiteral("0")));
    EXPECT_TRUE(step->fraNote->isVisible());
    for (QGroupBox* frame : {step->fraCouple, step->fraParent, step->fraChild})
        EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(shownNames(step->vsfgParentRelList),
              (QStringList{QStringLiteral("子"), QStringLiteral("長女"), QStringLiteral("二女"), QStringLiteral("三女"),
                           QStringLiteral("四女"), QStringLiteral("五女"), QStringLiteral("六女"),
                           QStringLiteral("七女"), QStringLiteral("八女"), QStringLiteral("九女以降")}));
    EXPECT_TRUE(shownNames(step->vsfgChildRelList).isEmpty());
    checkLayout(*step, QStringLiteral("frmDgAddRelation_note"));
}

// The picker offers everyone of the opposite sex, married or not: a new man sees 花子 (2) as well as
// 良子 (4). The label names the new person's side of the relation, so 前夫婦 gives a woman 前妻.
TEST_F(frmDgAddRelationTest, PartnerOfTheOppositeSexWithTheKindsLabel) {
    struct Case {
        uint8_t sex;
        const char16_t* partner;
        const char16_t* shown;
        std::vector<int> offered;
        const char16_t* kind;
        const char16_t* text;
        int32_t husbandSide; // 0: the new person is the husband
    } cases[] = {
        {Sex::Male, u"良子", u"佐藤　良子", {2, 4}, u"夫婦", u"夫", 0},
        {Sex::Female, u"次郎", u"鈴木　次郎", {1, 3, 5}, u"前夫婦", u"前妻", 1},
        {Sex::Female, u"一郎", u"山田　一郎", {1, 3, 5}, u"内縁", u"内縁妻", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto step = open(c.sex);
        step->optRelCouple->click();
        EXPECT_TRUE(step->fraCouple->isVisible());
        EXPECT_FALSE(step->fraNote->isVisible());
        EXPECT_TRUE(step->optRelCouple->font().bold());
        pickPerson(*step, id(c.partner), c.offered);
        step->cmdSelCouple->click();
        EXPECT_EQ(step->lblCoupleName->text(), QString::fromUtf16(c.shown));
        // Rows count from 0 and couple codes from 1, so a kind found in row 2 must come back as
        // code 3.
        const int kindRow = rowOf(step->vsfgCoupleRelList, 1, QString::fromUtf16(c.kind));
        clickCell(step->vsfgCoupleRelList, kindRow, 1);
        EXPECT_EQ(step->txtRelName->text(), QString::fromUtf16(c.text));
        // One picture is enough for the three cases.
        if (c.husbandSide == 0)
            checkLayout(*step, QStringLiteral("frmDgAddRelation_couple"));
        step->cmdOK->click();
        EXPECT_TRUE(ui.boxes().empty());
        EXPECT_EQ(step->GetJob(), 2);
        EXPECT_EQ(step->GetRelType(), RelType::Couple);
        CoupleRelData couple;
        step->GetCoupleRelRec(couple);
        EXPECT_EQ(couple.id, 0);
        // The new person's side holds 0 and the partner's side the stored id: for the woman linked
        // to 次郎, husbandId is his id and wifeId is 0.
        EXPECT_EQ(couple.husbandId, c.husbandSide ? id(c.partner) : 0);
        EXPECT_EQ(couple.wifeId, c.husbandSide ? 0 : id(c.partner));
        EXPECT_EQ(couple.coupleRelCode, kindRow + 1);
        EXPECT_EQ(step->GetRelName(), QString::fromUtf16(c.text));
    }
}

// Born in 1960, after both parents, and given a married pair, so neither the age question nor the
// couple check raises a box. 一郎 already uses 長男 in this family, which is why that name is grey.
TEST_F(frmDgAddRelationTest, ChildOfAPairWithUsedNamesGreyAndTheFamilyType) {
    auto step = open(Sex::Male, 19600101);
    step->optRelChild->click();
    pickPair(*step, id(u"太郎"), id(u"花子"));
    step->cmdSelParents->click();
    EXPECT_EQ(step->lblParentName[0]->text(), QStringLiteral("山田　太郎"));
    EXPECT_EQ(step->lblParentName[1]->text(), QStringLiteral("山田　花子"));
    GridControl* list = step->vsfgParentRelList;
    EXPECT_EQ(list->cellForeColor(rowOf(list, 2, QStringLiteral("長男")), 2), QColor(176, 176, 176));
    EXPECT_NE(list->cellForeColor(rowOf(list, 2, QStringLiteral("二男")), 2), QColor(176, 176, 176));
    EXPECT_EQ(shownNames(list).size(), 10);
    checkLayout(*step, QStringLiteral("frmDgAddRelation_child"));

    clickName(list, QStringLiteral("長男"));
    EXPECT_EQ(step->txtRelName->text(), QStringLiteral("長男")) << "a grey name can still be chosen";
    clickName(list, QStringLiteral("二男"));
    // The family type rewrites the name already chosen: adoption appends （養子） and the direct type
    // takes it off again. The type clicked last is the one handed back.
    step->optParentTypeAdopt->click();
    EXPECT_EQ(step->txtRelName->text(), QStringLiteral("二男（養子）"));
    step->optParentTypeDirect->click();
    EXPECT_EQ(step->txtRelName->text(), QStringLiteral("二男"));
    step->optParentTypeIllegitimate->click();

    step->cmdOK->click();
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(step->GetJob(), 2);
    EXPECT_EQ(step->GetRelType(), RelType::Child);
    RelationData relation;
    step->GetRelationRec(relation);
    EXPECT_EQ(relation.id, 0);
    EXPECT_EQ(relation.childId, 0);
    EXPECT_EQ(relation.fatherId, id(u"太郎"));
    EXPECT_EQ(relation.motherId, id(u"花子"));
    // The code follows the name clicked last, 二男, and not the grey 長男 tried before it.
    EXPECT_EQ(relation.relationCode, 32);
    EXPECT_EQ(relation.familyType, FamilyType::Illegitimate);

    // Clearing the pair forgets both parents and the grey marks.
    step->nested.then([](QDialog& dialog) { qobject_cast<frmDgSelParent*>(&dialog)->cmdClear->click(); });
    // The pair is cleared after OK was accepted, so this checks the dialog's display and no longer
    // its result.
    step->cmdSelParents->click();
    EXPECT_TRUE(step->lblParentName[0]->text().isEmpty());
    EXPECT_NE(list->cellForeColor(rowOf(list, 2, QStringLiteral("長男")), 2), QColor(176, 176, 176));
}

// Walks one dialog through two refusals to an accepted link. Its person is born in 1965, later
// than both 次郎 (1960) and 良子 (1940), so no age question mixes with the boxes counted here.
TEST_F(frmDgAddRelationTest, ParentsOneByOneRefuseTheWrongSexAndAPairThatIsNoCouple) {
    auto step = open(Sex::Female, 19650101);
    step->optRelChild->click();
    // The mother's picker leaves out the father already chosen.
    pickPerson(*step, id(u"次郎"), {1, 3, 5});
    step->cmdSelParent[0]->click();
    step->nested.then([&](QDialog& dialog) {
        auto* picker = qobject_cast<frmDgSelPerson*>(&dialog);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(offered(*picker), (std::vector<int>{2, 4}));
        // The picker starts with women alone; showing all persons is what lets the test choose a
        // man as mother and reach the dialog's own sex check.
        picker->optAll->click();
        ASSERT_TRUE(picker->SetDefault(id(u"太郎")));
        picker->cmdOK->click();
    });
    ui.answer(MsgResult::OK);
    step->cmdSelParent[1]->click();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("母親は、女を指定してください。"));
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("親"));
    // The refused choice must not stay behind in the label.
    EXPECT_TRUE(step->lblParentName[1]->text().isEmpty());

    pickPerson(*step, id(u"良子"), {2, 4});
    step->cmdSelParent[1]->click();
    // The name is chosen before OK so that the missing couple is the one thing left to refuse: 次郎
    // and 良子 are each single.
    clickName(step->vsfgParentRelList, QStringLiteral("長女"));
    ui.answer(MsgResult::OK);
    step->cmdOK->click();
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].text, QStringLiteral("入力した両親は、配偶関係ではありません。"));
    EXPECT_EQ(ui.boxes()[1].title, QStringLiteral("関係情報"));
    EXPECT_EQ(step->GetJob(), 0);
    EXPECT_EQ(step->GetRelType(), RelType::None);

    // With only the mother there is no couple to check.
    step->nested.then([](QDialog& dialog) { qobject_cast<frmDgSelPerson*>(&dialog)->cmdClear->click(); });
    step->cmdSelParent[0]->click();
    // No answer is queued for this OK, as a lone mother has to pass without a message. The name
    // chosen earlier survives the refusal and the cleared father, hence code 51 below.
    step->cmdOK->click();
    EXPECT_EQ(step->GetRelType(), RelType::Child);
    RelationData relation;
    step->GetRelationRec(relation);
    EXPECT_EQ(relation.fatherId, 0);
    EXPECT_EQ(relation.motherId, id(u"良子"));
    EXPECT_EQ(relation.relationCode, 51);
}

// A parent born after the new person: Yes goes on to the next check, No
// keeps the dialog as it was.
TEST_F(frmDgAddRelationTest, ParentBornLaterIsQuestioned) {
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(int(answer));
        // A fresh script for each turn keeps the box count at 1; the fixture's ui would carry the
        // first turn's box into the second.
        ScriptedUi local;
        auto step = open(Sex::Male, 19500101);
        step->optRelChild->click();
        // 次郎, born in 1960, is ten years younger than the new person. Being the only parent, he
        // also keeps the couple check out of the way.
        pickPerson(*step, id(u"次郎"), {1, 3, 5});
        step->cmdSelParent[0]->click();
        clickName(step->vsfgParentRelList, QStringLiteral("長男"));
        local.answer(answer);
        step->cmdOK->click();
        ASSERT_EQ(local.boxes().size(), 1u);
        EXPECT_EQ(local.boxes()[0].text, QStringLiteral("(父) 鈴木　次郎 は、山田　新人 より後に生まれています。\r\n\r\n"
                                                        "よろしいですか？"));
        EXPECT_EQ(local.boxes()[0].title, QStringLiteral("関係"));
        EXPECT_EQ(local.boxes()[0].buttons, MsgButtons::YesNo);
        // Yes ends in an accepted OK with job 2, which shows that the later checks passed as well;
        // No leaves job 0.
        EXPECT_EQ(step->GetJob(), answer == MsgResult::Yes ? 2 : 0);
    }
}

// Two sexes play a part here: the child's decides which names are listed, so 花子 brings 長女 and the
// rest, and the new person's decides the proposed word, so a man becomes 父, or 養父 on adoption.
TEST_F(frmDgAddRelationTest, ParentOfAChildTakesTheChildsNamesAndProposesTheParentWord) {
    auto step = open(Sex::Male, 19200101);
    step->optRelParent->click();
    // A child may be of either sex, so all five persons are offered. 花子, born in 1932, is younger
    // than the new person of 1920, so no age question follows.
    pickPerson(*step, id(u"花子"), {1, 2, 3, 4, 5});
    step->cmdSelChild->click();
    EXPECT_EQ(step->lblChildName->text(), QStringLiteral("山田　花子"));
    EXPECT_EQ(shownNames(step->vsfgChildRelList).size(), 10);
    EXPECT_EQ(shownNames(step->vsfgChildRelList).at(1), QStringLiteral("長女"));
    clickName(step->vsfgChildRelList, QStringLiteral("二女"));
    EXPECT_EQ(step->txtRelName->text(), QStringLiteral("父"));
    step->optChildTypeAdopt->click();
    EXPECT_EQ(step->txtRelName->text(), QStringLiteral("養父"));
    checkLayout(*step, QStringLiteral("frmDgAddRelation_parent"));
    step->cmdOK->click();
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(step->GetRelType(), RelType::Parent);
    // The outputs start with values other than the expected code and id, so a getter that wrote
    // nothing would be noticed.
    int16_t code = 0;
    int32_t child = 0;
    uint8_t type = 9;
    step->GetChildRelData(code, child, type);
    EXPECT_EQ(code, 52);
    EXPECT_EQ(child, id(u"花子"));
    EXPECT_EQ(type, FamilyType::Adopted);
}

// A new person of unrecorded sex would become neither father nor mother:
// the parent mode refuses it instead of handing back a link from nobody.
TEST_F(frmDgAddRelationTest, ParentOfUnrecordedSexIsRefused) {
    // Nobody is queued to answer a picker for the couple click; the script for the child is added
    // after it.
    auto step = open(Sex::NotRecorded);
    step->optRelCouple->click();
    step->cmdSelCouple->click(); // no picker for a person of no sex
    step->optRelParent->click();
    pickPerson(*step, id(u"一郎"), {1, 2, 3, 4, 5});
    step->cmdSelChild->click();
    clickName(step->vsfgChildRelList, QStringLiteral("長男"));
    // With no sex to go by, the proposed word is the neutral 親 and not 父 or 母.
    EXPECT_EQ(step->txtRelName->text(), QStringLiteral("親"));
    ui.answer(MsgResult::OK);
    step->cmdOK->click();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("性別が指定されていません。"));
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("関係情報"));
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(step->GetJob(), 0);
    EXPECT_EQ(step->GetRelType(), RelType::None);
}

// What OK says when something is missing, mode by mode.
TEST_F(frmDgAddRelationTest, OkNamesWhatIsMissing) {
    struct Case {
        QRadioButton* frmDgAddRelation::*mode;
        bool choose; // choose the other person(s) first
        const char16_t* text;
        const char16_t* title;
    } cases[] = {
        {nullptr, false, u"他の人物からの関係を入力してください。", u"関係"},
        {&frmDgAddRelation::optRelCouple, false, u"配偶者を入力してください。", u"関係情報"},
        {&frmDgAddRelation::optRelCouple, true, u"続柄を選択してください。", u"配偶者"},
        {&frmDgAddRelation::optRelChild, false, u"親を入力してください。", u"関係情報"},
        {&frmDgAddRelation::optRelChild, true, u"続柄を選択してください。", u"関係情報"},
        {&frmDgAddRelation::optRelParent, false, u"子を入力してください。", u"関係情報"},
        {&frmDgAddRelation::optRelParent, true, u"続柄を選択してください。", u"関係情報"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        ScriptedUi local;
        auto step = open(Sex::Male);
        // The first case has no mode, so OK is pressed on the dialog as it opened.
        if (c.mode)
            (step.get()->*c.mode)->click();
        if (c.choose && c.mode == &frmDgAddRelation::optRelCouple) {
            pickPerson(*step, id(u"良子"), {2, 4});
            step->cmdSelCouple->click();
        } else if (c.choose && c.mode == &frmDgAddRelation::optRelChild) {
            // A married pair, so that the missing name is what OK complains about and not the
            // couple.
            pickPair(*step, id(u"太郎"), id(u"花子"));
            step->cmdSelParents->click();
        } else if (c.choose) {
            pickPerson(*step, id(u"一郎"), {1, 2, 3, 4, 5});
            step->cmdSelChild->click();
        }
        local.answer(MsgResult::OK);
        step->cmdOK->click();
        ASSERT_EQ(local.boxes().size(), 1u);
        EXPECT_EQ(local.boxes()[0].text, QString::fromUtf16(c.text));
        EXPECT_EQ(local.boxes()[0].title, QString::fromUtf16(c.title));
        EXPECT_EQ(step->GetJob(), 0);
        // A refused OK keeps the dialog open for the user to complete it.
        EXPECT_TRUE(step->isVisible());
    }
}

// Leaving without a relation gives job 1 for skip and 0 for both back and the close box, so a
// caller cannot tell the last two apart by the job.
TEST_F(frmDgAddRelationTest, SkipBackAndCloseBox) {
    struct Case {
        const char* what;
        int job;
    } cases[] = {{"skip", 1}, {"back", 0}, {"close", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto step = open(Sex::Male);
        // Qt dialogs close on Esc and press a default button on Enter unless told otherwise; here
        // both keys must leave the dialog open.
        QTest::keyClick(step.get(), Qt::Key_Escape);
        QTest::keyClick(step->txtRelName, Qt::Key_Return);
        EXPECT_TRUE(step->isVisible()) << "Enter and Esc press nothing";
        if (c.job == 1)
            step->cmdCancel->click();
        else if (std::string(c.what) == "back")
            step->cmdRet->click();
        else
            step->close();
        EXPECT_EQ(step->GetJob(), c.job);
        EXPECT_EQ(step->GetRelType(), RelType::None);
        EXPECT_FALSE(step->isVisible());
    }
}

} // namespace
