/*
 * Drives the person editor through its public widgets and checks what it shows, which message
 * boxes it raises and what record it hands back. The usual path is to build a PersonEditor, call
 * SetMode and SetEditPerson, change widgets, click OK, then read the result with IsOK and
 * GetEditPerson. Modal parts run inside the click that opens them, so their answers are queued
 * beforehand: message boxes through ScriptedUi, nested dialogs through the editor's `nested`
 * member. The fixture pins today's date, because the age label depends on it. Most tests start
 * from one of two records, a fully filled one or a minimal one that passes OK without a box.
 */
#include "entry/frmDgEditPerson.h"

#include "entry/frmDgEditPersonExData.h"
#include "entry/frmInpDate.h"
#include "entry/support/EntryDriver.h"
#include "model/CCalendar.h"
#include "model/CPerson.h"
#include "platform/core/Clock.h"
#include "platform/grid/GridControl.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The function-local static lives until the program ends, so the reference outlasts every editor
// that gets it. A temporary CPerson as default argument would die as soon as the constructor call
// was over.
const CPerson& emptyStore() {
    static const CPerson store;
    return store;
}

// The editor with the dialogs it opens answered by the test.
class PersonEditor : public frmDgEditPerson {
public:
    // The last three parameters have defaults, so a plain editor needs only the calendar;
    // debugMode is what makes the id label appear.
    PersonEditor(const CCalendar& calendar, bool debugMode = false, const QString& manual = QString(),
                 const CPerson& store = emptyStore())
        : frmDgEditPerson(store, calendar, false, debugMode, manual) {}
    // Tests queue their handlers here with then or thenDate before clicking the button that opens
    // a dialog; the handler then gets that dialog and works its widgets.
    NestedDialogs nested;

protected:
    // The base class calls this hook to run a nested dialog. Handing it to the queue keeps the
    // test from waiting in a modal loop that nobody would end.
    void RunModal(QDialog& dialog) override { nested.run(dialog); }
};

// Builds a date from a number written as year, month, day: 18900401 is 1 April 1890. A part that
// is not known is zero, so 19300000 is the year 1930 alone. Without era arguments the date is a
// plain Western one and is shown that way, as 2000年 1月 1日.
DateData date(ADDate adDate, const char16_t* era = u"", int16_t eraYear = 0) {
    return DateData{adDate, QString::fromUtf16(era), eraYear};
}

// A person as the store holds one: every field the editor shows or carries.
PersonData storedPerson() {
    // Several tests rely on the exact values here, among them the expected labels, the copied
    // texts and the grid rows, so a change to a field has to be carried through to them.
    PersonData p;
    p.id = 12;
    p.code = QStringLiteral("0042");
    p.surnameKana = QStringLiteral("ﾔﾏﾀﾞ");
    p.surname = QStringLiteral("山田");
    p.givenNameKana = QStringLiteral("ﾀﾛｳ");
    p.givenName = QStringLiteral("太郎");
    // Line breaks are stored as CR LF while the edit box works with LF alone, so this address also
    // tests the conversion both ways.
    p.address = QStringLiteral("東京都千代田区\r\n丸の内一丁目");
    p.postalCode = QStringLiteral("100-0005");
    p.phone = QStringLiteral("03-1234-5678");
    p.registeredAddress = QStringLiteral("東京都千代田区丸の内一丁目１番");
    p.domicile = QStringLiteral("大阪府大阪市北区");
    // Era year and Western year must agree: 明治 1 is 1868, so 明治 23 is 1890.
    p.birth = date(18900401, u"明治", 23);
    p.deceased = 1;
    p.death = date(19500105, u"昭和", 25);
    p.retired = 1;
    // A year without month and day; the editor has to show the gaps and give the zeros back
    // unchanged.
    p.retirement = date(19300000, u"昭和", 5);
    // Must stay 0 for the round trip: OK stores attribute mode 0 for a decedent, and the mode 2
    // below would be lost.
    p.isDecedent = 0;
    p.sex = Sex::Male;
    p.representative = 0;
    p.relationName = QStringLiteral("長男");
    // 2 is the mode of optShowAttrOff; 1 belongs to optShowAttrOn and 0 to optShowAttrAuto.
    p.attrPrintMode = 2;
    p.remarks = QStringLiteral("備考の一行目\r\n二行目");
    // One item with a date and one without, because the grid puts the date before the content only
    // when there is one.
    p.extra[0] = PersonExtraData{1, QStringLiteral("婚姻"), date(19150301, u"大正", 4), QStringLiteral("花子と婚姻")};
    p.extra[1] = PersonExtraData{0, QStringLiteral("転籍"), DateData(), QStringLiteral("大阪へ")};
    // Has to match the number of slots filled above; slots from this index on count as empty.
    p.extraCount = 2;
    // The share has no expectation of its own in these tests; only the comparison of the whole
    // record after OK covers it.
    p.shareNumerator = 1;
    p.shareDenominator = 3;
    return p;
}

class frmDgEditPersonTest : public ::testing::Test {
protected:
    // Ages are counted up to today, so without a pinned day the expected age would change with the
    // calendar.
    void SetUp() override { Clock::setFixedToday(QDate(2026, 12, 12)); }
    // The day is set through a static call and would otherwise carry over into the next test;
    // QDate() is a null date.
    void TearDown() override { Clock::setFixedToday(QDate()); }

    // A minimal new person that passes every check.
    static PersonData simplePerson() {
        // A name and a sex are enough: without a name OK refuses, and without a sex it asks. The
        // other fields keep their defaults, so a test changes only what it is about.
        PersonData p;
        p.surname = QStringLiteral("山田");
        p.givenName = QStringLiteral("花子");
        p.sex = Sex::Female;
        return p;
    }

    // Editors take the calendar by reference. As a fixture member it outlives the editors, which
    // are local to the test bodies.
    CCalendar m_calendar;
    // Answers and records the message boxes and started programs of a test. Tests that loop over
    // cases make their own ScriptedUi per case, so that the count of boxes starts at zero each
    // time.
    ScriptedUi m_ui;
};

// A new editor: 男 and 自動 chosen, no kind, no attribute frame, no id; the
// assistance pictures there and in service.
TEST_F(frmDgEditPersonTest, StartsEmpty) {
    PersonEditor editor(m_calendar);
    EXPECT_TRUE(editor.optSexM->isChecked());
    EXPECT_TRUE(editor.optShowAttrAuto->isChecked());
    EXPECT_FALSE(editor.optTypeInheritee->isChecked() || editor.optTypeOther->isChecked());
    // isHidden is used instead of isVisible because the editor is never shown here: isVisible
    // would be false for every child, while isHidden tells which ones were hidden on purpose.
    EXPECT_TRUE(editor.fraShowAttr->isHidden());
    EXPECT_TRUE(editor.fraDeadDay->isHidden());
    EXPECT_TRUE(editor.lblID->isHidden());
    // There is no birth date yet, so there is no age to show.
    EXPECT_TRUE(editor.lblAge->text().isEmpty());
    EXPECT_EQ(editor.lblAddressKind->text(), QStringLiteral("現 住 所"));
    EXPECT_FALSE(editor.IsOK());
    for (QToolButton* image : {editor.imgSelFName, editor.imgSearchFNameKana, editor.imgSelAddress,
                               editor.imgSelBaseAddress, editor.imgSearchPost}) {
        EXPECT_FALSE(image->isHidden());
        EXPECT_TRUE(image->isEnabled());
    }
    for (QToolButton* copy : editor.cmdClipboardCopy)
        EXPECT_EQ(copy->toolTip(), QStringLiteral("クリップボードへコピー"));

    // Same dialog in debug mode: the id label, hidden above, appears with the id of the loaded
    // person.
    PersonEditor debug(m_calendar, true);
    debug.SetEditPerson(storedPerson());
    EXPECT_FALSE(debug.lblID->isHidden());
    EXPECT_EQ(debug.lblID->text(), QStringLiteral("ID 12"));
}

// The attribute frame only for a person being edited in a statutory list.
TEST_F(frmDgEditPersonTest, AttributeFrameOnlyWhenEditingInAStatutoryList) {
    struct Case {
        // All four combinations are tried, so the frame is shown to need both values: neither 1/0
        // nor 0/1 is enough.
        int16_t mode, figureType;
        bool shown;
    } cases[] = {{0, 0, false}, {0, 1, false}, {1, 0, false}, {1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.figureType);
        PersonEditor editor(m_calendar);
        editor.SetMode(c.mode, c.figureType);
        EXPECT_EQ(!editor.fraShowAttr->isHidden(), c.shown);
    }
}

// A stored person comes back from OK exactly as it went in, the fields the
// editor does not show included.
TEST_F(frmDgEditPersonTest, StoredPersonSurvivesOkUnchanged) {
    PersonEditor editor(m_calendar);
    // The figure type 1 matters for the round trip: with 0 OK would store attribute mode 0, and
    // the 2 of this person would not come back.
    editor.SetMode(1, 1);
    const PersonData stored = storedPerson();
    editor.SetEditPerson(stored);
    EXPECT_EQ(editor.txtBirthDay->text(), QStringLiteral("明治23年 4月 1日"));
    EXPECT_EQ(editor.txtDeadDay->text(), QStringLiteral("昭和25年 1月 5日"));
    // Month and day are zero in 19300000 and leave blanks of the same width, so the text keeps its
    // columns.
    EXPECT_EQ(editor.txtRetireDay->text(), QStringLiteral("昭和 5年  月  日"));
    EXPECT_FALSE(editor.fraDeadDay->isHidden());
    EXPECT_FALSE(editor.fraRetireDay->isHidden());
    // The deceased flag changes the caption from the current address to the last one.
    EXPECT_EQ(editor.lblAddressKind->text(), QStringLiteral("最後の住所"));
    // 1950 less 1890 is 60, but 5 January comes before the birthday on 1 April, so the age at
    // death is 59.
    EXPECT_EQ(editor.lblAge->text(), QStringLiteral("（享年 59 歳）"));
    EXPECT_TRUE(editor.optTypeOther->isChecked());
    EXPECT_TRUE(editor.optShowAttrOff->isChecked());
    // An ASSERT, since the cells read next exist only if both rows are there.
    ASSERT_EQ(editor.vsfgExData->rows(), 2);
    EXPECT_EQ(editor.vsfgExData->textMatrix(0, 0), QStringLiteral("婚姻"));
    // Column 0 holds the heading; column 1 joins date and content with a blank, and the undated
    // second item shows its content alone.
    EXPECT_EQ(editor.vsfgExData->textMatrix(0, 1), QStringLiteral("大正 4年 3月 1日 花子と婚姻"));
    EXPECT_EQ(editor.vsfgExData->textMatrix(1, 1), QStringLiteral("大阪へ"));

    editor.cmdOK->click();
    EXPECT_TRUE(editor.IsOK());
    // No answer was queued and no box may come up: this person passes all of OK's checks.
    EXPECT_TRUE(m_ui.boxes().empty());
    PersonData back;
    editor.GetEditPerson(back);
    EXPECT_TRUE(back == stored);
}

// One case of OK's checks: the change to a valid person (and to the dialog),
// the answer to the box, the box expected and whether OK closes the dialog.
struct OkCheck {
    // Shown by SCOPED_TRACE, so a failure inside the loop names its case.
    const char* name;
    // Applied to a fresh simplePerson, so a case lists only what differs from a record that
    // passes.
    std::function<void(PersonData&)> person; // changes to a valid person
    // Runs after the person is loaded, for states that only a user's click can make, such as
    // unticking the death box while a date is still held. May be null.
    std::function<void(frmDgEditPerson&)> dialog;
    // Empty when no box is expected; then nothing is queued for the click.
    std::optional<MsgResult> answer;
    const char16_t* box; // nullptr: no box
    const char16_t* title;
    // Compared only when a box is expected; the rows without one still have to fill it in.
    MsgButtons buttons;
    // Counted from 1: the question about a missing sex has 2, so No is its default, while the
    // question about the old law has 1, so Yes is.
    int defaultButton;
    bool accepted;
};

// Most rows sit right at a limit. Retirement passes silently from 18980716 to 19470502, and the
// days on either side, 18980715 and 19470503, bring the question. Dates without a day behave as
// plain numbers: 19470500 lies below 19470502 and passes, but 18980700 lies below 18980716 and is
// asked about. A death or retirement date counts only while its box is ticked, and a death without
// a date sets no limit for the retirement. The row with neither name nor a valid code shows that
// the name is checked first.
const OkCheck okChecks[] = {
    {"kana names only", [](PersonData& p) { p.surname.clear(), p.givenName.clear(), p.surnameKana = "ﾔﾏﾀﾞ"; },
     nullptr, MsgResult::OK, u"氏名を入力してください。", u"人物追加", MsgButtons::OK, 1, false},
    {"given kanji name alone",
     [](PersonData& p) { p.surname.clear(); },
     nullptr,
     {},
     nullptr,
     nullptr,
     MsgButtons::OK,
     1,
     true},
    {"half-width blanks are no name", [](PersonData& p) { p.surname = "  ", p.givenName.clear(); }, nullptr,
     MsgResult::OK, u"氏名を入力してください。", u"人物追加", MsgButtons::OK, 1, false},
    {"full-width and mixed blanks are no name",
     [](PersonData& p) { p.surname = QStringLiteral("　"), p.givenName = QStringLiteral(" 　 "); }, nullptr,
     MsgResult::OK, u"氏名を入力してください。", u"人物追加", MsgButtons::OK, 1, false},
    {"a name between blanks is a name",
     [](PersonData& p) { p.surname = QStringLiteral("　山田 "), p.givenName.clear(); },
     nullptr,
     {},
     nullptr,
     nullptr,
     MsgButtons::OK,
     1,
     true},
    {"names before the code", [](PersonData& p) { p.surname.clear(), p.givenName.clear(), p.code = "x"; }, nullptr,
     MsgResult::OK, u"氏名を入力してください。", u"人物追加", MsgButtons::OK, 1, false},
    {"full-width code", [](PersonData& p) { p.code = "１２"; }, nullptr, MsgResult::OK,
     u"コードは数字で入力してください。", u"人物追加", MsgButtons::OK, 1, false},
    {"code with a blank", [](PersonData& p) { p.code = "12 3"; }, nullptr, MsgResult::OK,
     u"コードは数字で入力してください。", u"人物追加", MsgButtons::OK, 1, false},
    {"digit code", [](PersonData& p) { p.code = "0123"; }, nullptr, {}, nullptr, nullptr, MsgButtons::OK, 1, true},
    {"no sex, No", [](PersonData& p) { p.sex = Sex::NotRecorded; }, nullptr, MsgResult::No,
     u"性別が指定されていません。\r\n\r\nよろしいですか？", u"人物情報", MsgButtons::YesNo, 2, false},
    {"no sex, Yes", [](PersonData& p) { p.sex = Sex::NotRecorded; }, nullptr, MsgResult::Yes,
     u"性別が指定されていません。\r\n\r\nよろしいですか？", u"人物情報", MsgButtons::YesNo, 2, true},
    {"death before birth",
     [](PersonData& p) { p.birth = date(19500101), p.deceased = 1, p.death = date(19491231); }, nullptr,
     MsgResult::OK, u"死亡年月日は、生年月日以降で入力してください。", u"人物情報", MsgButtons::OK, 1, false},
    {"death before birth, not deceased",
     [](PersonData& p) { p.birth = date(19500101), p.deceased = 1, p.death = date(19491231); },
     [](frmDgEditPerson& d) { d.chkDead->setChecked(false); },
     {},
     nullptr,
     nullptr,
     MsgButtons::OK,
     1,
     true},
    {"retired without a date",
     [](PersonData& p) { p.retired = 1; },
     nullptr,
     {},
     nullptr,
     nullptr,
     MsgButtons::OK,
     1,
     true},
    {"retirement before birth",
     [](PersonData& p) { p.birth = date(19000101), p.retired = 1, p.retirement = date(18991231); }, nullptr,
     MsgResult::OK, u"隠居年月日は、生年月日以降で入力してください。", u"人物情報", MsgButtons::OK, 1, false},
    {"retirement after death",
     [](PersonData& p) { p.deceased = 1, p.death = date(19300101), p.retired = 1, p.retirement = date(19300102); },
     nullptr, MsgResult::OK, u"隠居年月日は、死亡年月日以前で入力してください。", u"人物情報", MsgButtons::OK, 1,
     false},
    {"retirement after an unrecorded death",
     [](PersonData& p) { p.deceased = 1, p.retired = 1, p.retirement = date(19300102); },
     nullptr,
     {},
     nullptr,
     nullptr,
     MsgButtons::OK,
     1,
     true},
    {"retirement on the last day of the old law",
     [](PersonData& p) { p.retired = 1, p.retirement = date(19470502); },
     nullptr,
     {},
     nullptr,
     nullptr,
     MsgButtons::OK,
     1,
     true},
    {"retirement the day after, No", [](PersonData& p) { p.retired = 1, p.retirement = date(19470503); }, nullptr,
     MsgResult::No,
     u"隠居による家督相続は、旧民法（明治31年7月16日～昭和22年5月2日）の制度です。\r\n\r\nよろしいですか？",
     u"人物情報", MsgButtons::YesNo, 1, false},
    {"retirement the day after, Yes", [](PersonData& p) { p.retired = 1, p.retirement = date(19470503); }, nullptr,
     MsgResult::Yes,
     u"隠居による家督相続は、旧民法（明治31年7月16日～昭和22年5月2日）の制度です。\r\n\r\nよろしいですか？",
     u"人物情報", MsgButtons::YesNo, 1, true},
    {"retirement on the first day",
     [](PersonData& p) { p.retired = 1, p.retirement = date(18980716); },
     nullptr,
     {},
     nullptr,
     nullptr,
     MsgButtons::OK,
     1,
     true},
    {"retirement the day before", [](PersonData& p) { p.retired = 1, p.retirement = date(18980715); }, nullptr,
     MsgResult::No,
     u"隠居による家督相続は、旧民法（明治31年7月16日～昭和22年5月2日）の制度です。\r\n\r\nよろしいですか？",
     u"人物情報", MsgButtons::YesNo, 1, false},
    {"May 1947 without a day",
     [](PersonData& p) { p.retired = 1, p.retirement = date(19470500); },
     nullptr,
     {},
     nullptr,
     nullptr,
     MsgButtons::OK,
     1,
     true},
    {"July 1898 without a day", [](PersonData& p) { p.retired = 1, p.retirement = date(18980700); }, nullptr,
     MsgResult::No,
     u"隠居による家督相続は、旧民法（明治31年7月16日～昭和22年5月2日）の制度です。\r\n\r\nよろしいですか？",
     u"人物情報", MsgButtons::YesNo, 1, false},
    {"retirement unticked",
     [](PersonData& p) { p.retired = 1, p.retirement = date(18000101); },
     [](frmDgEditPerson& d) { d.chkRetire->setChecked(false); },
     {},
     nullptr,
     nullptr,
     MsgButtons::OK,
     1,
     true},
};

// The checks of OK in their order; the first that fails speaks and keeps
// the dialog open.
TEST_F(frmDgEditPersonTest, OkChecksInOrder) {
    for (const OkCheck& c : okChecks) {
        SCOPED_TRACE(c.name);
        // A new recorder per case, so boxes of earlier cases cannot be mistaken for this one's.
        ScriptedUi ui;
        PersonEditor editor(m_calendar);
        PersonData person = simplePerson();
        c.person(person);
        editor.SetMode(0, 0);
        editor.SetEditPerson(person);
        if (c.dialog)
            c.dialog(editor);
        // Queued before the click, because the box is raised and answered while click() is still
        // running.
        if (c.answer)
            ui.answer(*c.answer);
        // The dialog must be visible first; otherwise the check at the end could not tell a
        // refused OK from an accepted one.
        editor.show();
        editor.cmdOK->click();
        if (c.box) {
            // Exactly one box also shows that a failed check stops the ones after it. The ASSERT
            // protects the index below.
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].text, QString::fromUtf16(c.box));
            EXPECT_EQ(ui.boxes()[0].title, QString::fromUtf16(c.title));
            EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(ui.boxes()[0].buttons, c.buttons);
            EXPECT_EQ(ui.boxes()[0].defaultButton, c.defaultButton);
        } else {
            EXPECT_TRUE(ui.boxes().empty());
        }
        EXPECT_EQ(editor.IsOK(), c.accepted);
        // An accepted OK closes the dialog; a refused one leaves it open for correction.
        EXPECT_EQ(editor.isVisible(), !c.accepted);
    }
}

// The names are taken without the half- and full-width blanks at their
// ends; blanks inside a name stay.
TEST_F(frmDgEditPersonTest, NamesLoseTheBlanksAtTheirEnds) {
    // The last row is blanks only and is stored as an empty name. OK still accepts it because the
    // other name box is filled.
    struct Case {
        const char16_t* typed;
        const char16_t* stored;
    } cases[] = {
        {u"山田", u"山田"},       {u"  山田", u"山田"},         {u"山田　", u"山田"},
        {u"　 山田 　", u"山田"}, {u"山田 太郎", u"山田 太郎"}, {u"  ", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        // Both name boxes follow the same rule, so each text is tried in either one.
        for (bool surname : {true, false}) {
            PersonEditor editor(m_calendar);
            editor.SetEditPerson(simplePerson());
            (surname ? editor.txtFNameKanji : editor.txtLNameKanji)->setText(QString::fromUtf16(c.typed));
            editor.cmdOK->click();
            ASSERT_TRUE(editor.IsOK());
            PersonData back;
            editor.GetEditPerson(back);
            EXPECT_EQ(surname ? back.surname : back.givenName, QString::fromUtf16(c.stored));
            // The name that was not typed in must come back as simplePerson had it.
            EXPECT_EQ(surname ? back.givenName : back.surname,
                      surname ? QStringLiteral("花子") : QStringLiteral("山田"));
        }
    }
}

// Tab goes the way the form is read: surname, given name, their kana, then
// down the left side and the right, passing the picture buttons by.
TEST_F(frmDgEditPersonTest, TabFollowsTheReadingOrder) {
    PersonEditor editor(m_calendar);
    // Shows the attribute frame, without which optShowAttrAuto could not be a stop in the chain.
    editor.SetMode(1, 1);
    PersonData person = storedPerson(); // dead and retired: both date rows shown
    // Decedent and mode 0 tick the first option of their groups, as Male does for the sex. Tab
    // stops at the ticked option of a group, so with other values the names in the chain would
    // differ.
    person.isDecedent = 1;
    person.attrPrintMode = 0;
    editor.SetEditPerson(person);
    // An option group is one stop (here its first option is the ticked one).
    const std::vector<const char*> chain = {
        "txtFNameKanji",  "txtLNameKanji",   "txtFNameKana",    "txtLNameKana",     "optSexM",
        "txtBirthDay",    "cmdInpBirthday",  "chkDead",         "txtDeadDay",       "cmdInpDeadDay",
        "chkRetire",      "txtRetireDay",    "cmdInpRetireDay", "optTypeInheritee", "chkRepresent",
        "txtCCode",       "optShowAttrAuto", "txtAddress",      "txtMail",          "txtTel",
        "txtBaseAddress", "txtRegAddress",   "txtNote",         "cmdEditExData",    "vsfgExData",
        "cmdOK",          "cmdCancel",       "cmdHelp",         "txtFNameKanji",
    };
    std::vector<QString> expected;
    for (const char* name : chain)
        expected.push_back(QString::fromLatin1(name));
    // The list ends with the box it began with, so it also checks that Tab wraps round. With 29
    // names there are 28 steps.
    EXPECT_EQ(tabChain(editor, editor.txtFNameKanji, int(chain.size()) - 1), expected);
}

// Addresses lose line breaks at their ends and keep at most four inside.
TEST_F(frmDgEditPersonTest, AddressLineBreaks) {
    // Breaks are counted after the ends are trimmed. Five lines have four breaks and pass, six
    // lines have five and are refused. The third row starts with eight breaks, loses one in front
    // and three behind, and passes with four. A tab at the end goes along with the break before
    // it, as the last row shows.
    struct Case {
        const char* box;
        const char16_t* text;
        bool accepted;
        // Null for refused texts, which have no stored form to compare with.
        const char16_t* stored;
    } cases[] = {
        {"txtAddress", u"一\n二\n三\n四\n五", true, u"一\r\n二\r\n三\r\n四\r\n五"},
        {"txtAddress", u"一\n二\n三\n四\n五\n六", false, nullptr},
        {"txtAddress", u"\n一\n二\n三\n四\n五\n\n\n", true, u"一\r\n二\r\n三\r\n四\r\n五"},
        {"txtRegAddress", u"一\n二\n三\n四\n五\n六", false, nullptr},
        {"txtBaseAddress", u"一\n二\n三\n四\n五\n六", false, nullptr},
        {"txtBaseAddress", u"本籍\n\t", true, u"本籍"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + QString::fromUtf16(c.text).toStdString());
        ScriptedUi ui;
        PersonEditor editor(m_calendar);
        editor.SetEditPerson(simplePerson());
        // The table names its box by object name because the editor, and so the widget, does not
        // exist until the case runs.
        auto* box = editor.findChild<QPlainTextEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        box->setPlainText(QString::fromUtf16(c.text));
        if (!c.accepted)
            ui.answer(MsgResult::OK);
        editor.cmdOK->click();
        EXPECT_EQ(editor.IsOK(), c.accepted);
        if (!c.accepted) {
            ASSERT_EQ(ui.boxes().size(), 1u);
            // All three address boxes give this same text, so the box does not say which of them
            // is too long.
            EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("住所の改行は、4 までです。"));
            EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("人物情報"));
            // The dialog was not accepted and c.stored is null, so the comparison below must not
            // be reached.
            continue;
        }
        PersonData back;
        editor.GetEditPerson(back);
        const QString stored = QString::fromUtf16(c.stored);
        // Maps the box to its field: txtBaseAddress belongs to domicile, txtRegAddress to
        // registeredAddress. QByteArray makes == compare the text and not the pointers.
        const QString& field = QByteArray(c.box) == "txtAddress"      ? back.address
                               : QByteArray(c.box) == "txtRegAddress" ? back.registeredAddress
                                                                      : back.domicile;
        EXPECT_EQ(field, stored);
    }
}

// What OK derives: no death date without the tick, no representative who
// is dead, an attribute mode only for a non-decedent of a statutory list.
TEST_F(frmDgEditPersonTest, OkDerivesFlagsAndModes) {
    {
        PersonEditor editor(m_calendar);
        PersonData p = simplePerson();
        p.deceased = 1;
        p.death = date(20000101);
        editor.SetEditPerson(p);
        // Unticking hides the date row but does not drop the date; that happens only when OK
        // builds the record.
        editor.chkDead->setChecked(false);
        EXPECT_TRUE(editor.fraDeadDay->isHidden());
        editor.chkDead->setChecked(true);
        EXPECT_EQ(editor.txtDeadDay->text(), QStringLiteral("2000年 1月 1日")) << "unticking keeps the working date";
        // The tick stays in the widget; only the stored flag is forced to 0 while the person is
        // dead.
        editor.chkRepresent->setChecked(true);
        editor.cmdOK->click();
        PersonData back;
        editor.GetEditPerson(back);
        EXPECT_EQ(back.representative, 0) << "a dead person is nobody's representative";
        // Same editor, second OK: the record is built anew from the widgets, so the representative
        // tick that was left standing now counts, and the death date is gone.
        editor.chkDead->setChecked(false);
        editor.cmdOK->click();
        editor.GetEditPerson(back);
        EXPECT_EQ(back.deceased, 0);
        EXPECT_EQ(back.death, DateData());
        EXPECT_EQ(back.representative, 1);
    }
    struct Case {
        int16_t mode, figureType;
        uint8_t decedent;
        // A pointer to member, since the table is written before there is an editor to take a
        // button from.
        QRadioButton* frmDgEditPerson::*option;
        int16_t stored;
    } cases[] = {
        {0, 1, 0, &frmDgEditPerson::optShowAttrOff, 2},  {1, 1, 0, &frmDgEditPerson::optShowAttrOn, 1},
        {1, 1, 1, &frmDgEditPerson::optShowAttrOff, 0},  {1, 0, 0, &frmDgEditPerson::optShowAttrOff, 0},
        {1, 1, 0, &frmDgEditPerson::optShowAttrAuto, 0},
    };
    // The five rows separate the conditions. Figure type 1 and a non-decedent store the option
    // chosen, even in mode 0 where the frame is hidden. A decedent, or figure type 0, gives 0
    // although optShowAttrOff was ticked.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.figureType << "/" << int(c.decedent));
        PersonEditor editor(m_calendar);
        editor.SetMode(c.mode, c.figureType);
        editor.SetEditPerson(simplePerson());
        // Comes after SetEditPerson, which sets the kind from the person and would overwrite this
        // choice.
        editor.SetInheriteeType(c.decedent);
        (editor.*c.option)->setChecked(true);
        editor.cmdOK->click();
        PersonData back;
        editor.GetEditPerson(back);
        EXPECT_EQ(back.attrPrintMode, c.stored);
        EXPECT_EQ(back.isDecedent, c.decedent);
    }
}

// The date buttons run the date dialog on the working date; OK and Clear
// change it, Cancel does not; birth and death renew the age.
TEST_F(frmDgEditPersonTest, DateButtonsAndAge) {
    PersonEditor editor(m_calendar);
    editor.SetEditPerson(simplePerson());
    // The handler is queued first and runs inside the click below. The new person has no birth
    // date, so the year box starts empty.
    editor.nested.thenDate([](frmInpDate& d) {
        EXPECT_TRUE(d.txtADYear->text().isEmpty());
        // Chooses the Western calendar, so the year is typed as 1960 and the result carries no
        // era.
        d.optAD->setChecked(true);
        d.txtADYear->setText(QStringLiteral("1960"));
        d.txtMonth->setText(QStringLiteral("12"));
        d.txtDay->setText(QStringLiteral("13"));
        d.cmdOk->click();
    });
    editor.cmdInpBirthday->click();
    EXPECT_EQ(editor.txtBirthDay->text(), QStringLiteral("1960年12月13日"));
    // 2026 less 1960 is 66, but the pinned day, 12 December, is one day short of the birthday,
    // which leaves 65.
    EXPECT_EQ(editor.lblAge->text(), QStringLiteral("（現在 65 歳）")) << "the day before the birthday in 2026";

    editor.chkDead->setChecked(true);
    // Dead with no date yet: the label already changes to the age at death but leaves the number
    // blank.
    EXPECT_EQ(editor.lblAge->text(), QStringLiteral("（享年    歳）"));
    editor.nested.thenDate([](frmInpDate& d) {
        d.vsfgCal->setRow(eraRow(d, QStringLiteral("令和")));
        d.txtYear->setText(QStringLiteral("2"));
        d.txtMonth->setText(QStringLiteral("12"));
        d.txtDay->setText(QStringLiteral("13"));
        d.cmdOk->click();
    });
    editor.cmdInpDeadDay->click();
    EXPECT_EQ(editor.txtDeadDay->text(), QStringLiteral("令和 2年12月13日"));
    // 令和 2 is 2020, and the death falls on the birthday itself, so the full 60 years count.
    EXPECT_EQ(editor.lblAge->text(), QStringLiteral("（享年 60 歳）"));

    editor.nested.thenDate([](frmInpDate& d) {
        EXPECT_EQ(d.txtADYear->text(), QStringLiteral("1960")) << "the dialog opens on the working date";
        d.cmdCancel->click();
    });
    editor.cmdInpBirthday->click();
    EXPECT_EQ(editor.txtBirthDay->text(), QStringLiteral("1960年12月13日"));
    // Clearing the birth date empties the age label as well, although the death date is still
    // there.
    editor.nested.thenDate([](frmInpDate& d) { d.cmdClear->click(); });
    editor.cmdInpBirthday->click();
    EXPECT_TRUE(editor.txtBirthDay->text().isEmpty());
    EXPECT_TRUE(editor.lblAge->text().isEmpty());

    // A text the editor would never write itself; if the retirement date renewed the age, it would
    // be overwritten.
    editor.lblAge->setText(QStringLiteral("marker"));
    editor.chkRetire->setChecked(true);
    editor.nested.thenDate([](frmInpDate& d) {
        d.vsfgCal->setRow(eraRow(d, QStringLiteral("大正")));
        // Month and day are left empty, which the date dialog accepts; 大正 10 is 1921, so the
        // stored value is 19210000.
        d.txtYear->setText(QStringLiteral("10"));
        d.cmdOk->click();
    });
    editor.cmdInpRetireDay->click();
    EXPECT_EQ(editor.txtRetireDay->text(), QStringLiteral("大正10年  月  日"));
    EXPECT_EQ(editor.lblAge->text(), QStringLiteral("marker")) << "the retirement date does not touch the age";

    editor.cmdOK->click();
    PersonData back;
    editor.GetEditPerson(back);
    // OK must store the working dates as the buttons left them: birth cleared, death and
    // retirement as entered.
    EXPECT_EQ(back.birth, DateData());
    EXPECT_EQ(back.death, date(20201213, u"令和", 2));
    EXPECT_EQ(back.retirement, date(19210000, u"大正", 10));
}

// The extra items come from their dialog after its OK, not after Cancel.
TEST_F(frmDgEditPersonTest, ExtraItemsButton) {
    PersonEditor editor(m_calendar);
    editor.SetEditPerson(storedPerson());
    editor.nested.then([](QDialog& dialog) {
        // The cast to a reference throws if some other dialog was opened, so a wrong button cannot
        // pass unnoticed.
        auto& exData = dynamic_cast<frmDgEditPersonExData&>(dialog);
        exData.cmdAdd->click();
        exData.txtContents->setPlainText(QStringLiteral("新しい項目"));
        exData.cmdEditOK->click();
        // The new item was already confirmed inside the dialog, but Cancel drops the whole list of
        // changes, so the editor keeps its two rows.
        exData.cmdCancel->click();
    });
    editor.cmdEditExData->click();
    EXPECT_EQ(editor.vsfgExData->rows(), 2);

    editor.nested.then([](QDialog& dialog) {
        auto& exData = dynamic_cast<frmDgEditPersonExData&>(dialog);
        // Three rows for two items: row 0 is not an item here, unlike in the editor's own grid,
        // where the first item is in row 0.
        EXPECT_EQ(exData.vsfgExData->rows(), 3) << "the dialog starts from the working items";
        // Row 1 is the first item, 婚姻. Once it is deleted 転籍 moves up, and the added item takes
        // the second place.
        exData.vsfgExData->setRow(1);
        exData.cmdDel->click();
        exData.cmdAdd->click();
        exData.txtContents->setPlainText(QStringLiteral("新しい項目"));
        exData.cmdEditOK->click();
        exData.cmdOK->click();
    });
    editor.cmdEditExData->click();
    ASSERT_EQ(editor.vsfgExData->rows(), 2);
    EXPECT_EQ(editor.vsfgExData->textMatrix(1, 1), QStringLiteral("新しい項目"));

    editor.cmdOK->click();
    PersonData back;
    editor.GetEditPerson(back);
    EXPECT_EQ(back.extraCount, 2);
    EXPECT_EQ(back.extra[0].heading, QStringLiteral("転籍"));
    EXPECT_EQ(back.extra[1].content, QStringLiteral("新しい項目"));
    // Three items never existed after OK, but the check guards against leftovers from the deleted
    // one.
    EXPECT_EQ(back.extra[2], PersonExtraData()) << "slots past the count are emptied";
}

// Each copy button puts the text of its field on the clipboard on one line, trimmed; the position
// of a button in cmdClipboardCopy decides its field.
TEST_F(frmDgEditPersonTest, CopyButtons) {
    PersonEditor editor(m_calendar);
    PersonData p = storedPerson();
    // Line break and tab inside the address are both dropped from the copy, not turned into
    // blanks.
    p.address = QStringLiteral("東京都\r\n千代田区\t丸の内");
    // With no surname the copied name begins with the separator, which shows which kinds of blank
    // are trimmed.
    p.surname.clear();
    editor.SetEditPerson(p);
    // Only half-width blanks are trimmed: the full-width separator stays.
    const char16_t* expected[] = {u"　太郎",
                                  u"ﾔﾏﾀﾞ ﾀﾛｳ",
                                  u"明治23年 4月 1日",
                                  u"昭和25年 1月 5日",
                                  u"昭和 5年  月  日",
                                  u"東京都千代田区丸の内",
                                  u"大阪府大阪市北区",
                                  u"東京都千代田区丸の内一丁目１番",
                                  u"0042"};
    // The order is names, kana, birth, death, retirement, address, domicile, registered address,
    // code.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // A known text before each click, so a button that copies nothing cannot pass on what the
        // one before it left.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        editor.cmdClipboardCopy[i]->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf16(expected[i]));
    }
    editor.txtCCode->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    editor.cmdClipboardCopy[8]->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before")) << "an empty text leaves the clipboard";
}

// Locking keeps the chosen sex enabled and disables the other two; the kind set from outside moves
// both the option and the weight of the registered address caption.
TEST_F(frmDgEditPersonTest, LockEditSexAndKind) {
    PersonEditor editor(m_calendar);
    PersonData p = simplePerson();
    editor.SetEditPerson(p);
    editor.LockEditSex();
    EXPECT_TRUE(editor.optSexF->isEnabled());
    EXPECT_FALSE(editor.optSexM->isEnabled());
    EXPECT_FALSE(editor.optSexU->isEnabled());
    // click() on a disabled button does nothing, just as a user's click would.
    editor.optSexM->click();
    EXPECT_TRUE(editor.optSexF->isChecked()) << "a locked sex cannot be changed";

    editor.SetInheriteeType(1);
    EXPECT_TRUE(editor.optTypeInheritee->isChecked());
    EXPECT_TRUE(editor.lblRegAddress->font().bold());
    // 7 is neither of the two kinds and is called while the decedent option is ticked; it must not
    // move the choice to the other one.
    editor.SetInheriteeType(7);
    EXPECT_TRUE(editor.optTypeInheritee->isChecked());
    editor.SetInheriteeType(0);
    EXPECT_TRUE(editor.optTypeOther->isChecked());
    EXPECT_FALSE(editor.lblRegAddress->font().bold());
}

// Cancel, Esc and the close box all leave IsOK False, also after an earlier OK.
TEST_F(frmDgEditPersonTest, Closing) {
    PersonEditor editor(m_calendar);
    editor.SetEditPerson(simplePerson());
    editor.show();
    editor.cmdOK->click();
    EXPECT_TRUE(editor.IsOK());
    for (const char* how : {"cancel", "esc", "close"}) {
        SCOPED_TRACE(how);
        // An accepted OK comes first in every round, so IsOK is true before the dialog is opened
        // again and the False below cannot be just its starting value.
        editor.show();
        editor.cmdOK->click();
        editor.show();
        if (QByteArray(how) == "cancel")
            editor.cmdCancel->click();
        else if (QByteArray(how) == "esc")
            QTest::keyClick(&editor, Qt::Key_Escape);
        else
            editor.close();
        EXPECT_FALSE(editor.IsOK());
        EXPECT_FALSE(editor.isVisible());
    }
    editor.show();
    // In a QDialog Enter in a line edit presses the default button if there is one; staying open
    // shows that there is none.
    QTest::keyClick(editor.txtFNameKanji, Qt::Key_Return);
    EXPECT_TRUE(editor.isVisible()) << "no button answers Enter";
}

TEST_F(frmDgEditPersonTest, HelpOpensTheManualAtItsPage) {
    // The directory and the manual in it are removed when the test ends.
    QTemporaryDir dir;
    const QString manual = dir.filePath(QStringLiteral("ManualFree.pdf"));
    QFile file(manual);
    // The manual has to exist on disk before the help button is pressed; a header line is enough,
    // since nothing here reads it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();
    PersonEditor editor(m_calendar, false, manual);
    // Page arguments differ between PDF viewers, so the viewer is named here to make the expected
    // argument certain.
    m_ui.setDesktopHandler(QStringLiteral("evince"));
    editor.cmdHelp->click();
    ASSERT_EQ(m_ui.startedPrograms().size(), 1u);
    EXPECT_TRUE(m_ui.startedPrograms()[0].arguments.contains(QStringLiteral("--page-index=32")));
}

// Input limits of the boxes, and kana converted to half-width on leaving.
TEST_F(frmDgEditPersonTest, InputLimitsAndKana) {
    PersonEditor editor(m_calendar);
    // What is typed is longer than the limit in every row but the last: 25 kanji are cut to 20, 45
    // to 40 and 85 to 80. The remarks box keeps all 300.
    struct Case {
        QWidget* box;
        QString typed;
        QString kept;
    } cases[] = {
        {editor.txtFNameKanji, QString(25, QChar(0x5C71)), QString(20, QChar(0x5C71))},
        {editor.txtTel, QStringLiteral("03-1234-5678-9999"), QStringLiteral("03-1234-5678-99")},
        {editor.txtMail, QStringLiteral("100-00051"), QStringLiteral("100-0005")},
        {editor.txtCCode, QStringLiteral("123456789012"), QStringLiteral("1234567890")},
        {editor.txtAddress, QString(45, QChar(0x5C71)), QString(40, QChar(0x5C71))},
        {editor.txtRegAddress, QString(85, QChar(0x5C71)), QString(80, QChar(0x5C71))},
        {editor.txtNote, QString(300, QChar(0x5C71)), QString(300, QChar(0x5C71))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        // Text is committed as an input method does it, which takes the path of typed input
        // through the box instead of setting its content directly.
        QInputMethodEvent commit;
        commit.setCommitString(c.typed);
        QApplication::sendEvent(c.box, &commit);
        auto* line = qobject_cast<QLineEdit*>(c.box);
        // The cast to QLineEdit gives null for the multi-line boxes, which are then read as
        // QPlainTextEdit.
        EXPECT_EQ(line ? line->text() : qobject_cast<QPlainTextEdit*>(c.box)->toPlainText(), c.kept);
    }

    QInputMethodEvent kana;
    kana.setCommitString(QStringLiteral("やまだ"));
    QApplication::sendEvent(editor.txtFNameKana, &kana);
    // The editor is not shown and holds no real focus, so leaving the box is played by sending the
    // event straight to it.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(editor.txtFNameKana, &out);
    // Three characters become four, because half-width kana write the voiced mark of だ as a
    // character of its own.
    EXPECT_EQ(editor.txtFNameKana->text(), QStringLiteral("ﾔﾏﾀﾞ"));
}

// 300 characters pasted into the given-name box: the first 20 stay, and the
// box says that the name was cut to its length.
TEST_F(frmDgEditPersonTest, PastedGivenNameIsCutWithANotice) {
    PersonEditor editor(m_calendar);
    editor.show();
    QString pasted;
    // Consecutive code points make 300 different characters, so the check can tell the first 20
    // from any other 20.
    for (int i = 0; i < 300; ++i)
        pasted += QChar(u'一' + i);
    QGuiApplication::clipboard()->setText(pasted);
    // The tool tip is shared by the whole application; showing another text first makes sure the
    // notice found below comes from this paste.
    QToolTip::showText(QPoint(0, 0), QStringLiteral("(quiet)"));
    editor.txtLNameKanji->paste();
    EXPECT_EQ(editor.txtLNameKanji->text(), pasted.left(20));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("全角20文字（半角40文字）までのため、超えた分を切り捨てました。"));
}

TEST_F(frmDgEditPersonTest, LooksComplete) {
    // Two states that together bring up most optional parts: here a new decedent with the bold
    // caption and no attribute frame.
    PersonEditor fresh(m_calendar);
    fresh.SetMode(0, 0);
    fresh.SetInheriteeType(1);
    checkLayout(fresh, QStringLiteral("frmDgEditPerson_new"));

    // The second state has debug mode for the id label, the attribute frame, both date rows and
    // filled extra items. Each state has its own name for checkLayout, so the two are kept apart.
    PersonEditor edited(m_calendar, true);
    edited.SetMode(1, 1);
    edited.SetEditPerson(storedPerson());
    checkLayout(edited, QStringLiteral("frmDgEditPerson_edit"));
}

} // namespace
