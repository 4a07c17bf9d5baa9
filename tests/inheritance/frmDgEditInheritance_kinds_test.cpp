// The inheritance dialog's automatic setting: the questions and refusals of
// 相続設定, 相続再設定 and OK, answered by script, and 相続設定 through the
// dialog's widgets.
#include "inheritance/frmDgEditInheritance.h"

#include "entry/support/EntryDriver.h"
#include "inheritance/support/HeirFamily.h"
#include "platform/grid/GridControl.h"
#include "support/ScriptedUi.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr uint8_t M = Sex::Male;
constexpr uint8_t F = Sex::Female;

// Box texts are kept as title|text, the form Boxes() builds, so one comparison checks both. The
// two law questions meet at 昭和22年5月3日, 1947-05-03: the cases below use 19470502 and 19470503 to
// test each side of that day.
const QString NewLaw = "相続情報編集|新民法は、相続日が 昭和22年5月3日以降です。よろしいですか？";
const QString OldLaw = "相続情報編集|旧民法は、相続日が 昭和22年5月2日以前です。よろしいですか？";
const QString NotDeath = "相続情報編集|相続年月日は、被相続人の死亡日ではありませんがよろしいですか？";
const QString NotRetirement = "相続情報編集|相続年月日は、被相続人の隠居日ではありませんがよろしいですか？";
const QString Update =
    "相続自動設定|家族関係から、相続情報を判定します。\r\n\r\n入力されている相続情報は更新されます。よろしいですか？";
const QString Keep = "相続再設定|家族関係から、相続情報を判定します。\r\n\r\n"
                     "入力されている相続状態（放棄等）は維持されます。よろしいですか？";
const QString TwoSpouses = "相続情報|配偶者の夫婦関係が2名以上存在します。\r\n\r\n"
                           "既に離婚している配偶者は、関係を「前夫婦」にしてください。\r\n"
                           "婚姻していない場合は、「内縁」または「愛人」にしてください。";
const QString NoDate = "相続情報入力|相続年月日を入力してください。";
const QString Other = "相続情報入力|その他の場合、自動で設定できません。";
const QString OnlyCurrent = "相続再設定|再設定は、現民法のみ可能です。";
const QString Hint = "相続情報入力|旧民法で女性が戸主の場合、入夫婚姻による家督相続の可能性が\r\nあります。\r\n"
                     "戸籍を確認してください。";
// This is the text of the label lblNotice, not of a message box, so it has no title part.
const QString Notice = "相続内容は、システムが推測して入力した内容です。\r\n"
                       "実際の相続内容は、協議・遺言等により異なる場合があるので、\r\n必ず確認してください。";

// A person born in 1920 who retired in 1930 and died in 2000, flagged as
// the decedent, a spouse, a child and a second spouse for the warning.
HeirFamilyData Family(ADDate birth = 19200101, uint8_t sex = M, ADDate death = 20000101) {
    // D gets a retirement date as well as a death date, so both the death and the retirement
    // questions have a date to compare with.
    HeirFamilyData given;
    given.persons = {{"D", sex, birth, death, 19300101}, {"H", M, 19180101}, {"C", M, 19500101}, {"H2", M}};
    // The first name of a couple is the husband's place. A female D therefore goes second, behind
    // H, and a male D goes first.
    given.couples = {sex == F ? HeirFamilyData::Couple{"H", "D", 1} : HeirFamilyData::Couple{"D", "H", 1}};
    // C is the child of H and D in that fixed order, whatever sex D is given.
    given.parents = {{"C", "H", "D"}};
    given.decedent = "D";
    return given;
}

// Flattens the recorded boxes, in the order shown, into title|text strings. Icons are not part of
// the comparison; a test that cares about one reads ui.boxes() itself.
QStringList Boxes(const ScriptedUi& ui) {
    QStringList boxes;
    for (const ScriptedUi::Box& box : ui.boxes())
        boxes << box.title + "|" + box.text;
    return boxes;
}

class AutoSettingTest : public ::testing::Test {
protected:
    // Builds a new family and a new dialog on it, so no edit of an earlier case carries over.
    // Tests that store a record first repeat these steps by hand, because the record has to go in
    // between the family and SetPersonData.
    void Open(const HeirFamilyData& given, const QString& decedent = "D") {
        family = std::make_unique<HeirFamily>(given);
        dialog = std::make_unique<frmDgEditInheritance>(family->Store(), family->Material(), family->Calendar());
        dialog->SetPersonData(family->Id(decedent));
    }
    // Selects the kind first and sets the date second, because selecting a kind can bring its own
    // date. The ASSERT leaves only this helper: after a failed selection the calling test still
    // runs on.
    void SetKindAndDate(int kind, ADDate date) {
        HeirTable& table = dialog->Table();
        ASSERT_TRUE(table.SelectKindRow(kind));
        // KindDate is negative and leaves the date that came with the kind. Zero passes this check
        // and sets an empty date.
        if (date >= 0) {
            table.SetInhDate(date, QString());
            // The date was written straight into the table, so the marking of the rows is renewed
            // here: GetLawType fills law and cause, and SetHeirMark applies them.
            int16_t law = 0, cause = 0;
            table.GetLawType(law, cause);
            table.SetHeirMark(law, cause);
        }
    }
    // The first row of the person in the dialog's table.
    int RowOf(const QString& name) const {
        // Row 0 is the header, so the search starts at 1. A person without a row gives -1.
        const HeirTable& table = dialog->Table();
        for (int row = 1; row < table.Rows(); ++row)
            if (table.TextMatrix(row, HeirCol::PersonID).toInt() == family->Id(name))
                return row;
        return -1;
    }
    QString HeirType(const QString& name) const { return dialog->Table().TextMatrix(RowOf(name), HeirCol::HeirType); }

    std::unique_ptr<HeirFamily> family;
    // Declared after family and so destroyed before it when the fixture goes away; the dialog is
    // built on the family's store, material and calendar.
    std::unique_ptr<frmDgEditInheritance> dialog;
};

// Means "keep the date the kind brings". It has to differ from 0, which stands for no date at all.
constexpr ADDate KindDate = -1;

// 相続設定's questions in order; No to any of them stops before the table
// changes, the spouse warning stops nothing.
TEST_F(AutoSettingTest, QuestionsOfTheAutomaticSetting) {
    struct Case {
        const char* what;
        int kind;
        ADDate date;
        bool heirTypeEntered;
        bool secondHusband;
        // Queued in order before the command runs, one for each box in the next field.
        std::vector<MsgResult> answers;
        // The exact boxes in order. With 19470502 under the current law, NewLaw comes first and
        // NotDeath follows only after Yes, as that day is not D's death 20000101 either. On
        // 19470503 the law question falls away and NotDeath comes alone.
        QStringList boxes;
        bool set; // the husband became an heir
    } cases[] = {
        {"nothing to ask", HeirKind::Current, KindDate, false, false, {}, {}, true},
        {"heir types entered: No", HeirKind::Current, KindDate, true, false, {MsgResult::No}, {Update}, false},
        {"heir types entered: Yes", HeirKind::Current, KindDate, true, false, {MsgResult::Yes}, {Update}, true},
        {"current law before it: No", HeirKind::Current, 19470502, false, false, {MsgResult::No}, {NewLaw}, false},
        {"current law before it: Yes, then not the death date",
         HeirKind::Current,
         19470502,
         false,
         false,
         {MsgResult::Yes, MsgResult::Yes},
         {NewLaw, NotDeath},
         true},
        {"current law on its first day: not the death date, No",
         HeirKind::Current,
         19470503,
         false,
         false,
         {MsgResult::No},
         {NotDeath},
         false},
        {"old law after the current law began",
         HeirKind::HouseDeath,
         19470503,
         false,
         false,
         {MsgResult::No},
         {OldLaw},
         false},
        {"old law on its last day",
         HeirKind::HouseRetire,
         19470502,
         false,
         false,
         {MsgResult::No},
         {NotRetirement},
         false},
        {"two married husbands alive: warned, set",
         HeirKind::Current,
         KindDate,
         false,
         true,
         {MsgResult::OK},
         {TwoSpouses},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeirFamilyData given = Family();
        if (c.secondHusband)
            given.couples.push_back({"D", "H2", 1});
        Open(given);
        SetKindAndDate(c.kind, c.date);
        // A single heir type anywhere in the table is enough to bring up the Update question; here
        // it sits on the child, not on the husband whose result is checked.
        if (c.heirTypeEntered)
            dialog->Table().SetTextMatrix(RowOf("C"), HeirCol::HeirType, "14");
        // Created after the setup, so it records just the boxes of the command under test.
        ScriptedUi ui;
        for (const MsgResult answer : c.answers)
            ui.answer(answer);
        dialog->cmdSetAuto_Click();
        EXPECT_EQ(Boxes(ui), c.boxes);
        // H's row starts blank, so "11" shows that the setting ran to its end and "" that a No
        // stopped it before the table changed.
        EXPECT_EQ(HeirType("H"), c.set ? "11" : "") << Boxes(ui).join("\n").toStdString();
        // The dialog is never shown here, so isVisible() would be false in every case. isVisibleTo
        // asks whether the label would appear if its dialog did.
        EXPECT_EQ(dialog->lblNotice->isVisibleTo(dialog.get()), c.set);
    }
}

// The kinds that need a date, and その他, refuse; 相続再設定 refuses every
// kind but the current law before it asks anything.
TEST_F(AutoSettingTest, RefusalsByKind) {
    struct Case {
        int kind;
        // 0 takes away the retirement date that D would supply. 入夫婚姻 and その他 bring no date of
        // their own, so KindDate already leaves them without one.
        ADDate date;
        // A member pointer lets one loop run both commands.
        void (frmDgEditInheritance::*command)();
        QStringList boxes;
    } cases[] = {
        {HeirKind::HouseRetire, 0, &frmDgEditInheritance::cmdSetAuto_Click, {NoDate}},
        {HeirKind::HouseMarriage, KindDate, &frmDgEditInheritance::cmdSetAuto_Click, {NoDate}},
        {HeirKind::HouseOther, KindDate, &frmDgEditInheritance::cmdSetAuto_Click, {NoDate}},
        {HeirKind::HouseOther, 19300101, &frmDgEditInheritance::cmdSetAuto_Click, {Other}},
        {HeirKind::HouseDeath, KindDate, &frmDgEditInheritance::cmdSetAuto2_Click, {OnlyCurrent}},
        {HeirKind::Estate, KindDate, &frmDgEditInheritance::cmdSetAuto2_Click, {OnlyCurrent}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // D is a woman here because 入夫婚姻 cannot be chosen for a man, and SetKindAndDate asserts
        // that the kind was selected.
        Open(Family(19200101, F));
        SetKindAndDate(c.kind, c.date == KindDate ? KindDate : c.date);
        if (c.kind == HeirKind::HouseRetire)
            dialog->Table().SetInhDate(0, QString());
        const bool reset = c.command == &frmDgEditInheritance::cmdSetAuto2_Click;
        if (reset)
            dialog->Table().SetTextMatrix(RowOf("C"), HeirCol::HeirType, "14"); // would make it ask
        ScriptedUi ui;
        for (int i = 0; i < c.boxes.size(); ++i)
            ui.answer(MsgResult::OK);
        (dialog.get()->*c.command)();
        EXPECT_EQ(Boxes(ui), c.boxes);
        EXPECT_FALSE(dialog->lblNotice->isVisibleTo(dialog.get()));
        // A refusal must leave the table as it was: the typed "14" survives, and an empty type
        // stays empty.
        EXPECT_EQ(HeirType("C"), reset ? "14" : "");
    }
}

// 相続再設定 asks before keeping the conditions entered (No stops), keeps
// them and leaves the notice as it was.
TEST_F(AutoSettingTest, ResetAsksAndKeepsConditions) {
    Open(Family());
    SetKindAndDate(HeirKind::Current, KindDate);
    ScriptedUi ui;
    // No answer is queued, since an empty table and the kind's own date raise no question. The
    // heir types it fills in are what 相続再設定 then works on.
    dialog->cmdSetAuto_Click();
    EXPECT_EQ(HeirType("C"), "11");
    // Hidden by hand, because 相続設定 has just shown it; otherwise the last check could not tell
    // whether 相続再設定 leaves it alone.
    dialog->lblNotice->setVisible(false);
    dialog->Table().SetTextMatrix(RowOf("C"), HeirCol::Condition, "11"); // 放棄
    ui.answer(MsgResult::No);
    dialog->cmdSetAuto2_Click();
    ui.answer(MsgResult::Yes);
    dialog->cmdSetAuto2_Click();
    // The record runs over all three commands: nothing from 相続設定, then one Keep for the No and one
    // for the Yes.
    EXPECT_EQ(Boxes(ui), (QStringList{Keep, Keep}));
    EXPECT_EQ(dialog->Table().TextMatrix(RowOf("C"), HeirCol::Condition), "11");
    // The table holds the code 11, while the grid shows its label; both are checked so that
    // neither falls behind the other.
    EXPECT_EQ(dialog->vsfgInheritance->textMatrix(RowOf("C"), HeirCol::Condition), "×放棄");
    EXPECT_FALSE(dialog->lblNotice->isVisibleTo(dialog.get()));
}

// The 入夫婚姻 hint after a 相続設定: only for a woman born before
// 1932-05-03 who is the flagged decedent or a house heir who accepted, and
// never under 入夫婚姻 itself.
TEST_F(AutoSettingTest, HintOfMarriageIntoHerHouse) {
    struct Case {
        const char* what;
        uint8_t sex;
        // The limit is tested on both sides: 19320502 still gives the hint, 19320503 does not. An
        // unknown birth date is 0, which is smaller than the limit as a number, so it needs its
        // own exclusion and its own case.
        ADDate birth;
        bool flagged;
        int houseHeirCondition; // of a stored record naming her house heir; 0 none
        int kind;
        bool hint;
    } cases[] = {
        {"flagged woman, current law", F, 19320502, true, 0, HeirKind::Current, true},
        {"flagged woman, house succession", F, 19200101, true, 0, HeirKind::HouseDeath, true},
        {"flagged woman, estate", F, 19200101, true, 0, HeirKind::Estate, true},
        {"flagged woman, 入夫婚姻", F, 19200101, true, 0, HeirKind::HouseMarriage, false},
        {"born on the last day", F, 19320503, true, 0, HeirKind::Current, false},
        {"no birth date", F, 0, true, 0, HeirKind::Current, false},
        {"a man", M, 19200101, true, 0, HeirKind::Current, false},
        {"house heir who accepted", F, 19200101, false, 1, HeirKind::Current, true},
        {"house heir who renounced", F, 19200101, false, 11, HeirKind::Current, false},
        {"neither flagged nor house heir", F, 19200101, false, 0, HeirKind::Current, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These kinds take their date from the death, which must lie before 19470503. With the
        // death in 2000 the old-law question would come up ahead of the hint, so D dies in 1940
        // instead.
        const bool oldLaw = c.kind == HeirKind::HouseDeath || c.kind == HeirKind::Estate;
        HeirFamilyData given = Family(c.birth, c.sex, oldLaw ? 19400101 : 20000101);
        // G is D's father, whose death on 19300101 is also the date of the record that can name D
        // his house heir.
        given.persons.push_back({"G", M, 18800101, 19300101});
        given.parents.push_back({"D", "G", ""});
        // With no flagged decedent, the hint can depend on nothing but the stored record.
        if (!c.flagged)
            given.decedent = "";
        family = std::make_unique<HeirFamily>(given);
        // The record goes in before SetPersonData reads the family. The cast is needed because a
        // braced initialiser does not accept narrowing an int variable to int16_t.
        if (c.houseHeirCondition != 0)
            family->StoreRecord({"G", "D", HeirCategory::Descendant, 12, int16_t(c.houseHeirCondition), "", "",
                                 CivilLawType::OldHouse, InheritanceCause::Death, 19300101});
        dialog = std::make_unique<frmDgEditInheritance>(family->Store(), family->Material(), family->Calendar());
        dialog->SetPersonData(family->Id("D"));
        // 入夫婚姻 has no date of its own; without 19400101 the command would refuse with NoDate and
        // the missing hint would prove nothing.
        SetKindAndDate(c.kind, c.kind == HeirKind::HouseMarriage ? 19400101 : KindDate);
        ScriptedUi ui;
        if (c.hint)
            ui.answer(MsgResult::OK);
        dialog->cmdSetAuto_Click();
        EXPECT_EQ(Boxes(ui), c.hint ? QStringList{Hint} : QStringList{});
        if (c.hint) {
            EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Information);
        }
        // Checked in every case, with or without the hint, to show that the setting was completed
        // and not stopped on the way.
        EXPECT_EQ(dialog->lblNotice->text(), Notice);
    }
}

// OK's checks: a date that is not the death date is asked about, No keeps
// the dialog open; without any heir type nothing is asked.
TEST_F(AutoSettingTest, OkAsksAboutTheDate) {
    Open(Family());
    ASSERT_TRUE(dialog->Table().SelectKindRow(HeirKind::Current));
    // Set after the kind, whose selection could otherwise replace it. 19990101 differs from D's
    // death on 20000101, which is what the question is about.
    dialog->Table().SetInhDate(19990101, QString());
    ScriptedUi ui;
    dialog->cmdOK_Click(); // no heir type: no question
    EXPECT_TRUE(dialog->IsOK());
    dialog->Table().SetTextMatrix(RowOf("C"), HeirCol::HeirType, "11");
    ui.answer(MsgResult::No);
    // The first dialog has already been accepted and IsOK() would stay true, so the No is tested
    // on a new one.
    Open(Family());
    ASSERT_TRUE(dialog->Table().SelectKindRow(HeirKind::Current));
    dialog->Table().SetInhDate(19990101, QString());
    dialog->Table().SetTextMatrix(RowOf("C"), HeirCol::HeirType, "11");
    dialog->cmdOK_Click();
    EXPECT_FALSE(dialog->IsOK());
    // The same dialog goes on after the No: its date and heir type are still there, so OK asks
    // again, and Yes accepts.
    ui.answer(MsgResult::Yes);
    dialog->cmdOK_Click();
    EXPECT_TRUE(dialog->IsOK());
    // OK words its question slightly differently from 相続設定, so NotDeath cannot be used here.
    const QString question = "相続情報編集|相続年月日は、被相続人の死亡日ではありません。よろしいですか？";
    EXPECT_EQ(Boxes(ui), (QStringList{question, question}));
}

// A family of every group as the user meets it: the kind row clicked, 相続設定
// pressed, its question answered; bold heirs, grey persons not alive, the
// dates that decide it coloured.
TEST_F(AutoSettingTest, AutomaticSettingThroughTheWidgets) {
    HeirFamilyData given;
    // Dates are set around the death on 20150101: 次郎 died before it, 母子 on that very day, and 健 is
    // born five months after it.
    given.persons = {{"太郎", M, 19300405, 20150101},
                     {"花子", F, 19330707},
                     {"幸子", F, 19320101},
                     {"一郎", M, 19550505},
                     {"次郎", M, 19580808, 20100303},
                     {"陽子", F, 19850101},
                     {"健", M, 20150601},
                     {"父吉", M, 19000101, 19700101},
                     {"母子", F, 19050101, 20150101},
                     {"姉代", F, 19280101, 20000101},
                     {"甥男", M, 19520101},
                     {"他人", M, 19400101}};
    // Only the couple of kind 1 makes an heir: 花子 gets a type and 幸子, with kind 2, stays blank.
    // That also keeps the two-spouses warning away.
    given.couples = {{"太郎", "花子", 1}, {"太郎", "幸子", 2}};
    given.parents = {{"一郎", "太郎", "幸子"}, {"次郎", "太郎", "花子"}, {"陽子", "次郎", ""}, {"健", "次郎", ""},
                     {"太郎", "父吉", "母子"}, {"姉代", "父吉", "母子"}, {"甥男", "", "姉代"}};
    given.decedent = "太郎";
    family = std::make_unique<HeirFamily>(given);
    // The stored heir type of 他人 is what makes 相続設定 ask Update. After Yes it is blank again, as
    // the rows below expect.
    family->StoreRecord({"太郎", "他人", HeirCategory::Other, 22, 1, "", "", 2, 1, 20150101});
    dialog = std::make_unique<frmDgEditInheritance>(family->Store(), family->Material(), family->Calendar());
    dialog->SetPersonData(family->Id("太郎"));
    const QVector<InheritanceData> stored = family->RecordsOf("太郎");
    dialog->LoadInheritanceData(stored, int16_t(stored.size()));
    dialog->resize(1280, 900);
    dialog->show();
    // The clicks below are real mouse events, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    ScriptedUi ui;
    clickCell(dialog->vsfgInhType, HeirKind::Estate, 2);
    EXPECT_EQ(dialog->Table().CurrentKindRow(), HeirKind::Estate);
    // The click must change nothing, so the kind chosen just before is still current.
    clickCell(dialog->vsfgInhType, HeirKind::HouseMarriage, 2); // out of choice for a man
    EXPECT_EQ(dialog->Table().CurrentKindRow(), HeirKind::Estate);
    clickCell(dialog->vsfgInhType, HeirKind::Current, 2);
    ASSERT_EQ(dialog->Table().CurrentKindRow(), HeirKind::Current);
    EXPECT_EQ(dialog->cmdSetDeadDate->text(), "死亡日");
    ASSERT_TRUE(dialog->cmdSetAuto->isEnabled());
    ui.answer(MsgResult::Yes); // the stored heir type is updated
    QTest::mouseClick(dialog->cmdSetAuto, Qt::LeftButton);
    EXPECT_EQ(Boxes(ui), QStringList{Update});
    GridControl& grid = *dialog->vsfgInheritance;
    // A blank heir type is shown in the grid as a single space, not as empty text.
    struct Expect {
        const char* name;
        const char* type;
        bool bold;
        bool grey;
    } rows[] = {
        {"花子", "法定相続人", true, false}, {"幸子", " ", false, false},         {"一郎", "法定相続人", true, false},
        {"次郎", " ", false, true},          {"陽子", "代襲相続人", true, false}, {"健", " ", false, true},
        {"母子", " ", false, true},          {"姉代", " ", false, true},          {"他人", " ", false, false},
    };
    for (const Expect& e : rows) {
        SCOPED_TRACE(e.name);
        const int row = RowOf(e.name);
        EXPECT_EQ(grid.textMatrix(row, HeirCol::HeirType), e.type);
        EXPECT_EQ(grid.cellFontBold(row, HeirCol::Name), e.bold);
        // Compares two truth values, so a row expected not to be grey fails as well if it is.
        EXPECT_EQ(grid.cellForeColor(row, HeirCol::Name) == HeirColour::NotAlive, e.grey);
    }
    EXPECT_EQ(grid.cellForeColor(RowOf("健"), HeirCol::BirthText), HeirColour::OutsideDate);
    // From 20150101 to 20150601 is 31 + 28 + 31 + 30 + 31 = 151 days.
    EXPECT_TRUE(grid.textMatrix(RowOf("健"), HeirCol::BirthText).endsWith("(151日後)"));
    // A death on the inheritance date itself has its own colour, and 母子 still counts as not alive.
    EXPECT_EQ(grid.cellForeColor(RowOf("母子"), HeirCol::DeathText), HeirColour::OnDate);
    EXPECT_EQ(grid.colWidth(HeirCol::BirthText), 2790);
    EXPECT_EQ(dialog->lblNotice->text(), Notice);
    EXPECT_TRUE(dialog->lblNotice->isVisible());
    dialog->chkShowUnknown->click();
    checkLayout(*dialog, "frmDgEditInheritance_auto");
}

} // namespace
