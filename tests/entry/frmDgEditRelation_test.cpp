// The relation editor: the grids filled from the records, the add, edit and
// delete commands with their limits and row rules, the proposed display
// text, the four checks of OK, and the records handed back (a couple stored
// the other way round keeps its partner).
#include "entry/frmDgEditRelation.h"

#include "entry/frmDgInpCoupleRel.h"
#include "entry/frmDgInpRelation.h"
#include "entry/frmDgSelPerson.h"
#include "entry/support/EntryDriver.h"
#include "entry/support/RelationFamily.h"
#include "platform/grid/GridControl.h"

#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

namespace {

// Shown columns of the three grids.
constexpr int CoupleColPartner = 4;
// Column 0 holds the row number, and column 5, which GridsShowTheRecords reads by its bare number,
// the partner's birth date.
constexpr int CoupleColLabel = 6;
constexpr int ParentColFather = 6;
constexpr int ParentColMother = 7;
// The name with its family-type suffix, such as 長男（養子）. The proposed display text can differ from
// this cell: an illegitimate 長女 reads 長女（非嫡出） here and plain 長女 there.
constexpr int ParentColName = 8;
constexpr int ChildColName = 2;
constexpr int ChildColRelation = 4;

// Compared in full with the text of the box, so its line breaks (\r\n) and punctuation have to
// match the dialog's character for character.
const QString CurrentSpousesText =
    QStringLiteral("配偶者の夫婦関係は、一組のみ登録してください。\r\n\r\n"
                   "既に離婚している場合は、関係を「前夫婦」（前夫・前妻）に指定してください。\r\n"
                   "配偶者の死亡後に再婚した場合は、配偶者の死亡および死亡日を設定してください。");

// Takes the husband before the wife, whichever of them the dialog is opened for. Id 0 stands for a
// row added in the dialog. Of the codes used below, 1 shows as 妻, 2 as 前妻 or 前夫 and 3 as 内縁妻.
CoupleRelData couple(int32_t id, int32_t husband, int32_t wife, int16_t code) {
    CoupleRelData c;
    c.id = id;
    c.husbandId = husband;
    c.wifeId = wife;
    c.coupleRelCode = code;
    return c;
}

// A father or mother of 0 means that side is not recorded. Among the relation codes used below, 31
// shows as 長男, 51 as 長女 and 52 as 二女.
RelationData parentRecord(int32_t id, int32_t child, int32_t father, int32_t mother, int16_t code,
                          int16_t familyType = FamilyType::Legitimate) {
    RelationData r;
    r.id = id;
    r.childId = child;
    r.fatherId = father;
    r.motherId = mother;
    r.relationCode = code;
    r.familyType = familyType;
    return r;
}

// Every nested dialog and message box is prepared before the click that opens it: a handler or an
// answer is registered with ui, then the button is clicked, and the handler runs while that click
// is still being processed. Registering after the click would be too late.
class frmDgEditRelationTest : public RelationFamilyTest {
protected:
    // The editor for a stored person, filled as the relation command fills it.
    std::unique_ptr<frmDgEditRelation> open(int32_t personID) {
        // Reads everything back from the store, so a test that changes a person must call
        // UpdatePersonData before opening. A failed lookup is recorded by EXPECT_TRUE, but the
        // dialog still opens, with a default person.
        PersonData person;
        EXPECT_TRUE(store.GetPersonData(personID, person));
        QVector<CoupleRelData> couples;
        QVector<RelationData> parents, children;
        store.GetCoupleRelDataByPerson(personID, couples);
        store.GetRelationDataByChild(personID, parents);
        store.GetRelationDataByParent(personID, children);
        return open(person, couples, parents, children, person.relationName);
    }
    std::unique_ptr<frmDgEditRelation> open(const PersonData& person, const QVector<CoupleRelData>& couples,
                                            const QVector<RelationData>& parents,
                                            const QVector<RelationData>& children = {},
                                            const QString& text = QString()) {
        // The manual path is a dummy. The help test needs a real file and builds its own dialog
        // for it.
        auto dialog = std::make_unique<frmDgEditRelation>(store, material, calendar, QStringLiteral("/nowhere.pdf"));
        dialog->SetPersonInfo(person);
        dialog->SetRelationData(couples, parents, children, text);
        // show() instead of exec() returns control to the test, which then drives the visible
        // dialog itself. Events are processed once so that showing has taken effect before the
        // first click.
        dialog->show();
        QApplication::processEvents();
        return dialog;
    }
    // Returns a copy. Changing it leaves the store alone unless it is passed to UpdatePersonData,
    // which lets a test open the dialog with a decedent or a death date that was never stored.
    PersonData person(const char16_t* givenName) const { return family.get(QString::fromUtf16(givenName)); }
    // A death of -1 leaves the person living, 0 records a death without a date, and anything above
    // is a date written as digits, so 20050505 is 5 May 2005.
    int32_t addPerson(const QString& givenName, uint8_t sex, ADDate death = -1) {
        const int32_t newID = family.person(givenName, sex, 19500101);
        // The test is >= 0 and not > 0, because 0 must still set the deceased flag.
        if (death >= 0) {
            PersonData p = family.get(givenName);
            p.deceased = 1;
            p.death.adDate = death;
            store.UpdatePersonData(p);
        }
        return newID;
    }

    // The next dialog is the parent input: chooses the pair and the name
    // and the family type (when given) and presses OK.
    void enterParents(int32_t father, int32_t mother, const QString& relationName, int16_t familyType = -1) {
        // Captures by value: the handler runs on a later click, when the parameters of this method
        // no longer exist. The ASSERT lines inside leave the handler, not the test that registered
        // it.
        ui.thenDialog([=](QDialog& dialog) {
            auto* input = qobject_cast<frmDgInpRelation*>(&dialog);
            ASSERT_NE(input, nullptr) << "expected the parent relation input";
            EXPECT_EQ(input->windowTitle(), QStringLiteral("親子関係 追加"));
            // Prepares the pair picker that the next click opens from within this input.
            pickPair(father, mother);
            input->cmdSelParent->click();
            input->show();
            QApplication::processEvents();
            // Finds the row by its text in column 2. The check that follows stops the handler
            // before a name that was not found could be used as a row number.
            const int row = rowWithText(input->vsfgRelationList, 2, relationName);
            ASSERT_GE(row, 0);
            input->vsfgRelationList->setRow(row);
            // Legitimate, like the default -1, clicks no button, so those cases rely on the family
            // type the input opens with.
            if (familyType == FamilyType::Adopted)
                input->optFamilyTypeAdopt->click();
            else if (familyType == FamilyType::Illegitimate)
                input->optIllegitimate->click();
            input->cmdOK->click();
            EXPECT_TRUE(input->IsOK());
        });
    }
    // The next dialog is the couple input: picks the partner (when not 0),
    // chooses the kind and presses OK.
    void enterCouple(int32_t partner, const QString& kind, const QString& caption = QStringLiteral("配偶関係 追加")) {
        // A partner of 0 skips the picker. Edits need that, since the person button is disabled
        // there; they also pass their own caption, because the default one is for adding.
        ui.thenDialog([=](QDialog& dialog) {
            auto* input = qobject_cast<frmDgInpCoupleRel*>(&dialog);
            ASSERT_NE(input, nullptr) << "expected the couple relation input";
            EXPECT_EQ(input->windowTitle(), caption);
            if (partner != 0) {
                pickPerson(partner);
                input->cmdSelRelPerson->click();
            }
            input->vsfgRelationList->setRow(rowWithText(input->vsfgRelationList, 1, kind));
            input->cmdOK->click();
            EXPECT_TRUE(input->IsOK());
        });
    }
    // Presses OK expecting the warning (empty: accepted).
    void pressOK(frmDgEditRelation& dialog, const QString& expectedWarning) {
        // Drops what earlier steps recorded, so the box counted below can only come from this
        // click.
        ui.clearRecord();
        // The answer is queued before the click and only when a warning is due. An unused answer
        // would otherwise be left over for a later box.
        if (!expectedWarning.isEmpty())
            ui.answer(MsgResult::OK);
        dialog.cmdOK->click();
        if (expectedWarning.isEmpty()) {
            // Indexing the first box is fine here although the list is normally empty: the
            // streamed message is evaluated only when the expectation fails, and then there is a
            // box.
            EXPECT_TRUE(ui.boxes().empty()) << ui.boxes()[0].text.toStdString();
            EXPECT_TRUE(dialog.IsOK());
            return;
        }
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, expectedWarning);
        EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("関係情報"));
        EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
        // A refused OK must leave the dialog open and not accepted.
        // UnrecordedSexKeepsEachRecordsSides relies on this when it corrects the rows and presses
        // OK again in the same dialog.
        EXPECT_FALSE(dialog.IsOK());
        EXPECT_TRUE(dialog.isVisible());
    }
    // Answers the next box and checks its text and title.
    void expectBox(const QString& text, const QString& title, MsgResult answer = MsgResult::OK) {
        // Reads the last recorded box, so it belongs after the click. The reply must have been
        // queued with ui.answer before the click; the answer parameter is merely compared with
        // what was recorded.
        ASSERT_FALSE(ui.boxes().empty());
        EXPECT_EQ(ui.boxes().back().text, text);
        EXPECT_EQ(ui.boxes().back().title, title);
        EXPECT_EQ(ui.boxes().back().answer, answer);
    }
    // Starts at row 1 because row 0 is the heading. A grid without records has rows() equal to 1
    // and gives an empty list.
    static QStringList rowNumbers(const GridControl* grid) {
        QStringList numbers;
        for (int r = 1; r < grid->rows(); ++r)
            numbers << grid->textMatrix(r, 0);
        return numbers;
    }
};

// The grids from the records: partners with their side's labels, parents
// with the relation name and its family-type suffix, children for reading.
TEST_F(frmDgEditRelationTest, GridsShowTheRecords) {
    family.couple(QStringLiteral("一郎"), QStringLiteral("良子"), 2);
    family.child(QStringLiteral("夏美"), QStringLiteral("一郎"), QStringLiteral(""), 51, FamilyType::Illegitimate);
    // A second, adoptive pair for 一郎. The pair 太郎 and 花子 is in the family already, so the parent
    // grid below has two records and the heading, three rows in all.
    family.child(QStringLiteral("一郎"), QStringLiteral("次郎"), QStringLiteral("良子"), 31, FamilyType::Adopted);
    PersonData ichiro = person(u"一郎");
    ichiro.surnameKana = QStringLiteral("ﾔﾏﾀﾞ");
    ichiro.givenNameKana = QStringLiteral("ｲﾁﾛｳ");
    ichiro.relationName = QStringLiteral("長男");
    // Has to come before open, which reads the person from the store again and passes the stored
    // relationName on as the display text.
    store.UpdatePersonData(ichiro);
    auto dialog = open(id(u"一郎"));
    EXPECT_EQ(dialog->lblPersonName->text(), name(u"一郎"));
    EXPECT_EQ(dialog->lblPersonKana->text(), QStringLiteral("ﾔﾏﾀﾞ ｲﾁﾛｳ"));
    EXPECT_EQ(dialog->lblSex->text(), QStringLiteral("男"));
    EXPECT_EQ(dialog->lblCondition->text(),
              QStringLiteral("出生：") + calendar.ConvDateDataStr(ichiro.birth, QStringLiteral("0")));
    EXPECT_EQ(dialog->txtRelation->text(), QStringLiteral("長男"));

    GridControl* couples = dialog->vsfgCoupleRel;
    ASSERT_EQ(couples->rows(), 2);
    EXPECT_EQ(couples->textMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(couples->textMatrix(1, CoupleColPartner), name(u"良子"));
    // Dark red for a woman; the father's cell further down is checked for the dark blue used for a
    // man.
    EXPECT_EQ(couples->cellForeColor(1, CoupleColPartner), QColor(192, 0, 0));
    EXPECT_EQ(couples->textMatrix(1, 5), calendar.ConvDateDataStr(person(u"良子").birth, QStringLiteral("1")));
    EXPECT_EQ(couples->textMatrix(1, CoupleColLabel), QStringLiteral("前妻"));

    GridControl* parents = dialog->vsfgRelation;
    ASSERT_EQ(parents->rows(), 3);
    EXPECT_EQ(shownTexts(parents, ParentColFather), (QStringList{name(u"太郎"), name(u"次郎")}));
    EXPECT_EQ(shownTexts(parents, ParentColMother), (QStringList{name(u"花子"), name(u"良子")}));
    EXPECT_EQ(shownTexts(parents, ParentColName), (QStringList{"長男", "長男（養子）"}));
    EXPECT_EQ(parents->cellForeColor(1, ParentColFather), QColor(0, 0, 192));

    GridControl* children = dialog->vsfgChild;
    ASSERT_EQ(children->rows(), 2);
    EXPECT_EQ(children->textMatrix(1, ChildColName), name(u"夏美"));
    EXPECT_EQ(children->textMatrix(1, ChildColRelation), QStringLiteral("長女（非嫡出）"));
    // Row -1 means that no row is chosen. The edit and delete commands depend on this state, so
    // filling a grid must not leave a row selected.
    for (GridControl* grid : {couples, parents, children})
        EXPECT_EQ(grid->row(), -1);
    EXPECT_FALSE(dialog->IsEditCoupleRel());
    EXPECT_FALSE(dialog->IsEditRelation());
    checkLayout(*dialog, QStringLiteral("frmDgEditRelation"));
}

// Five parent and ten couple relations can be held; one more is refused
// without opening the input. Below the limit the input opens, and its Cancel
// changes no row, no flag and no text.
TEST_F(frmDgEditRelationTest, AddStopsAtFiveParentsAndTenCouples) {
    // Each limit is tested from both sides: 5 and 10 rows are refused, 4 and 9 still open the
    // input.
    struct Case {
        bool parentGrid;
        int rows;
        bool refused;
    } cases[] = {{true, 5, true}, {true, 4, false}, {false, 10, true}, {false, 9, false}};
    const int32_t taro = id(u"太郎");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + (c.parentGrid ? " parents" : " couples"));
        QVector<CoupleRelData> couples;
        QVector<RelationData> parents;
        for (int i = 0; i < c.rows; ++i) {
            // These rows have 0 for both parents, and the couple rows 0 for the wife. They count
            // towards the limit all the same, as it goes by rows and not by recorded persons.
            if (c.parentGrid)
                parents.push_back(parentRecord(100 + i, taro, 0, 0, 31, FamilyType::Adopted));
            else
                couples.push_back(couple(100 + i, taro, 0, 2));
        }
        // The typed text serves as a marker: had a refused or cancelled command made a proposal,
        // 手入力 would be gone at the end of the case.
        auto dialog = open(person(u"太郎"), couples, parents, {}, QStringLiteral("手入力"));
        ui.clearRecord();
        // A refusal shows a message box, which needs an answer; below the limit an input dialog
        // opens, which needs closing. Each run prepares exactly one of the two.
        if (c.refused)
            ui.answer(MsgResult::OK);
        else
            cancelPicker(); // the input dialog, closed
        (c.parentGrid ? dialog->cmdAdd : dialog->cmdAddCouple)->click();
        if (c.refused) {
            expectBox(QStringLiteral("これ以上追加できません。"), QStringLiteral("追加"));
            EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
            EXPECT_TRUE(ui.shownDialogs().isEmpty());
        } else {
            EXPECT_TRUE(ui.boxes().empty());
        }
        // The heading adds one, so five parent records still give six rows.
        EXPECT_EQ((c.parentGrid ? dialog->vsfgRelation : dialog->vsfgCoupleRel)->rows(), c.rows + 1);
        EXPECT_FALSE(dialog->IsEditRelation());
        EXPECT_FALSE(dialog->IsEditCoupleRel());
        EXPECT_EQ(dialog->txtRelation->text(), QStringLiteral("手入力"));
    }
}

// 編集 takes a single row by itself; with several it asks for one. 削除
// never takes a row by itself. The edit input opens preset from the row with
// its person buttons disabled, and OK sets the flag even without a change.
TEST_F(frmDgEditRelationTest, EditTakesTheOnlyRowDeleteNever) {
    auto dialog = open(id(u"一郎")); // one parent row, no couple
    // The grid holds a single parent row but none is chosen, so the command asks for a selection
    // instead of assuming that row.
    ui.answer(MsgResult::OK);
    dialog->cmdDelete->click();
    expectBox(QStringLiteral("削除したい関係を選択してください。"), QStringLiteral("削除"));
    EXPECT_EQ(dialog->vsfgRelation->rows(), 2);

    dialog->txtRelation->setText(QStringLiteral("手入力"));
    ui.thenDialog([&](QDialog& d) {
        auto* input = qobject_cast<frmDgInpRelation*>(&d);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->windowTitle(), QStringLiteral("親子関係 編集"));
        EXPECT_FALSE(input->cmdSelParent->isEnabled());
        EXPECT_FALSE(input->cmdSelRelPerson[0]->isEnabled());
        EXPECT_FALSE(input->cmdSelRelPerson[1]->isEnabled());
        EXPECT_EQ(input->lblRelPerson[0]->text(), name(u"太郎"));
        EXPECT_EQ(input->lblRelPerson[1]->text(), name(u"花子"));
        input->cmdOK->click(); // 長男 as it was
    });
    dialog->cmdEdit->click();
    EXPECT_TRUE(dialog->IsEditRelation()) << "set even when nothing changed";
    EXPECT_FALSE(dialog->IsEditCoupleRel());
    EXPECT_EQ(dialog->txtRelation->text(), QStringLiteral("長男")) << "the typed text gives way to the proposal";

    // The couples are 花子 in row 1 and 春子 in row 2. With two rows and none chosen, the edit command
    // cannot decide by itself.
    auto taro = open(id(u"太郎")); // two couple rows
    ui.clearRecord();
    ui.answer(MsgResult::OK);
    taro->cmdEditCouple->click();
    expectBox(QStringLiteral("編集したい関係を選択してください。"), QStringLiteral("編集"));
    EXPECT_TRUE(ui.shownDialogs().isEmpty());
    clickCell(taro->vsfgCoupleRel, 2, CoupleColPartner);
    ui.thenDialog([&](QDialog& d) {
        auto* input = qobject_cast<frmDgInpCoupleRel*>(&d);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->windowTitle(), QStringLiteral("配偶関係 編集"));
        EXPECT_FALSE(input->cmdSelRelPerson->isEnabled());
        EXPECT_EQ(input->lblRelPerson->text(), name(u"春子"));
        EXPECT_EQ(input->lblRelName->text(), QStringLiteral("前妻"));
        input->vsfgRelationList->setRow(2); // 内縁
        input->cmdOK->click();
    });
    taro->cmdEditCouple->click();
    EXPECT_EQ(taro->vsfgCoupleRel->textMatrix(2, CoupleColLabel), QStringLiteral("内縁妻"));
    EXPECT_EQ(taro->vsfgCoupleRel->textMatrix(2, CoupleColPartner), name(u"春子"));
    EXPECT_TRUE(taro->IsEditCoupleRel());
    EXPECT_FALSE(taro->IsEditRelation());
    // Row 2 was edited, yet the proposal comes from row 1. 太郎 has no parent rows, so it is his own
    // side of the couple with 花子: 夫, where the grid shows the partner's side.
    EXPECT_EQ(taro->txtRelation->text(), QStringLiteral("夫")) << "the first couple row's own label";
}

// A deletion asks first; No changes nothing. Yes removes the row, numbers
// the rest 1..n, leaves no row chosen and collects the relatives.
TEST_F(frmDgEditRelationTest, DeletionRenumbersAndLeavesNoRowChosen) {
    const int32_t me = id(u"夏美");
    auto dialog = open(person(u"夏美"), {couple(20, me, id(u"秋"), 1), couple(21, me, id(u"次郎"), 2)},
                       {parentRecord(10, me, id(u"太郎"), id(u"花子"), 51), parentRecord(11, me, id(u"次郎"), 0, 52, 1),
                        parentRecord(12, me, 0, id(u"良子"), 53, 1)});
    clickCell(dialog->vsfgRelation, 2, ParentColFather);
    ui.answer(MsgResult::No);
    dialog->cmdDelete->click();
    expectBox(QStringLiteral("親子関係を削除します。よろしいですか？"), QStringLiteral("削除"), MsgResult::No);
    EXPECT_EQ(ui.boxes().back().buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui.boxes().back().icon, MsgIcon::Question);
    EXPECT_EQ(dialog->vsfgRelation->rows(), 4);
    EXPECT_FALSE(dialog->IsEditRelation());

    // No new click on the grid is needed: answering No left row 2 chosen, so this second attempt
    // deletes that same row.
    ui.answer(MsgResult::Yes);
    dialog->cmdDelete->click();
    EXPECT_EQ(rowNumbers(dialog->vsfgRelation), (QStringList{"1", "2"}));
    // Row 2 was the record with 次郎 as father and no mother. The mothers 花子 and 良子 that remain show
    // that the chosen row went, not the first or the last.
    EXPECT_EQ(shownTexts(dialog->vsfgRelation, ParentColMother), (QStringList{name(u"花子"), name(u"良子")}));
    EXPECT_EQ(dialog->vsfgRelation->row(), -1);
    EXPECT_TRUE(dialog->IsEditRelation());
    EXPECT_FALSE(dialog->IsEditCoupleRel());
    // Pressing delete again without choosing a row must not take the row that moved up into the
    // gap; it asks for a selection.
    ui.answer(MsgResult::OK);
    dialog->cmdDelete->click();
    expectBox(QStringLiteral("削除したい関係を選択してください。"), QStringLiteral("削除"));

    clickCell(dialog->vsfgCoupleRel, 1, CoupleColPartner);
    ui.answer(MsgResult::Yes);
    dialog->cmdDelCouple->click();
    expectBox(QStringLiteral("配偶関係を削除します。よろしいですか？"), QStringLiteral("削除"), MsgResult::Yes);
    EXPECT_EQ(rowNumbers(dialog->vsfgCoupleRel), QStringList{"1"});
    EXPECT_TRUE(dialog->IsEditCoupleRel());

    QVector<int32_t> removed;
    EXPECT_EQ(dialog->GetDelRelation(removed), 2);
    // 次郎 comes from the deleted parent row and 秋 from the deleted couple row. The missing mother,
    // 0, adds no entry. 次郎 is listed even though he is still the partner in the couple row that
    // stays.
    EXPECT_EQ(removed, (QVector<int32_t>{id(u"次郎"), id(u"秋")}));
}

// The proposal after each command: the first parent row's name, with
// "（養子）" for an adoption only; without parents the first couple row's
// own label; with no rows the empty text. A decedent's text stays.
TEST_F(frmDgEditRelationTest, ProposalFollowsTheFirstRow) {
    struct Case {
        int16_t familyType;
        const char* proposal;
        const char* shown;
    } cases[] = {{FamilyType::Legitimate, "長女", "長女"},
                 {FamilyType::Adopted, "長女（養子）", "長女（養子）"},
                 {FamilyType::Illegitimate, "長女", "長女（非嫡出）"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.familyType);
        // Opens with a couple row and a typed text. The added parent row must win over both: the
        // proposal becomes the parent relation's name, not 内縁妻 and not 手入力.
        auto dialog =
            open(person(u"良子"), {couple(30, id(u"次郎"), id(u"良子"), 3)}, {}, {}, QStringLiteral("手入力"));
        enterParents(id(u"太郎"), id(u"花子"), QStringLiteral("長女"), c.familyType);
        dialog->cmdAdd->click();
        EXPECT_EQ(dialog->txtRelation->text(), QString::fromUtf8(c.proposal));
        EXPECT_EQ(dialog->vsfgRelation->textMatrix(1, ParentColName), QString::fromUtf8(c.shown));
        EXPECT_TRUE(dialog->IsEditRelation());
        EXPECT_FALSE(dialog->IsEditCoupleRel());
    }

    // Deleting rows one by one from the top.
    auto dialog = open(person(u"良子"), {couple(30, id(u"次郎"), id(u"良子"), 3)},
                       {parentRecord(10, id(u"良子"), id(u"太郎"), id(u"花子"), 51),
                        parentRecord(11, id(u"良子"), id(u"次郎"), 0, 52, FamilyType::Adopted)});
    // The text after each of three deletions. Removing the 長女 row leaves the adoptive 二女; removing
    // that leaves the couple with code 3, in which 良子 is the wife, so 内縁妻; removing the couple
    // leaves nothing to propose.
    const QStringList expected = {"二女（養子）", "内縁妻", ""};
    for (const QString& proposal : expected) {
        SCOPED_TRACE(proposal.toStdString());
        // More than one row means that a parent record is left below the heading. Once they are
        // used up, the loop turns to the couple grid.
        GridControl* grid = dialog->vsfgRelation->rows() > 1 ? dialog->vsfgRelation : dialog->vsfgCoupleRel;
        clickCell(grid, 1, grid == dialog->vsfgRelation ? ParentColFather : CoupleColPartner);
        ui.answer(MsgResult::Yes);
        (grid == dialog->vsfgRelation ? dialog->cmdDelete : dialog->cmdDelCouple)->click();
        EXPECT_EQ(dialog->txtRelation->text(), proposal);
    }

    PersonData decedent = person(u"太郎");
    // Set on the copy passed to open; the stored 太郎 stays as he was. For anyone else, adding and
    // then deleting a couple row would replace the text.
    decedent.isDecedent = 1;
    auto kept = open(decedent, {couple(40, decedent.id, id(u"花子"), 1)}, {}, {}, QStringLiteral("被相続人"));
    enterCouple(id(u"良子"), QStringLiteral("愛人"));
    kept->cmdAddCouple->click();
    clickCell(kept->vsfgCoupleRel, 1, CoupleColPartner);
    ui.answer(MsgResult::Yes);
    kept->cmdDelCouple->click();
    EXPECT_EQ(kept->txtRelation->text(), QStringLiteral("被相続人")) << "a decedent's text is never replaced";
    EXPECT_TRUE(kept->IsEditCoupleRel());
}

// The four checks of OK in order, only the first failure shown.
TEST_F(frmDgEditRelationTest, OkChecksInOrder) {
    // Six wives who differ only in their death, used to find where a spouse stops counting as
    // current.
    const int32_t wifeAlive = addPerson(QStringLiteral("妻1"), Sex::Female);
    const int32_t wifeAlive2 = addPerson(QStringLiteral("妻2"), Sex::Female);
    const int32_t died2005 = addPerson(QStringLiteral("妻3"), Sex::Female, 20050505);
    const int32_t died1990 = addPerson(QStringLiteral("妻4"), Sex::Female, 19900303);
    const int32_t died2000 = addPerson(QStringLiteral("妻5"), Sex::Female, 20000101);
    const int32_t diedUndated = addPerson(QStringLiteral("妻6"), Sex::Female, 0);
    const int32_t a = id(u"次郎");
    const int32_t b = id(u"良子");
    // With his death on 20000101, a wife who died in 2005 outlived him and counts, one who died in
    // 1990 does not, and one who died the same day does. So 2005 with 1990 makes one current
    // spouse and passes, while 2005 with 20000101 makes two and is refused. A wife dead without a
    // date is not counted.
    struct Case {
        const char* what;
        ADDate ownDeath; // -1: living
        std::vector<std::pair<int32_t, int16_t>> partners;
        // Type 1 and type 2 for the same single father still clash, so the duplicate check looks
        // at the parents and not at the family type. A pair and its father alone are different
        // parents and pass. Two rows of type 0 with different parents get past that check and fail
        // the last one.
        std::vector<std::array<int32_t, 3>> parents; // father, mother, family type
        QString warning;
    } cases[] = {
        {"two living wives", -1, {{wifeAlive, 1}, {wifeAlive2, 1}}, {}, CurrentSpousesText},
        {"one of them former", -1, {{wifeAlive, 1}, {wifeAlive2, 2}}, {}, QString()},
        {"a dead and a living wife", -1, {{died2005, 1}, {wifeAlive, 1}}, {}, QString()},
        {"wives dead after and before him", 20000101, {{died2005, 1}, {died1990, 1}}, {}, QString()},
        {"a wife dead on his death day", 20000101, {{died2005, 1}, {died2000, 1}}, {}, CurrentSpousesText},
        {"a wife dead without a date", 20000101, {{died2005, 1}, {diedUndated, 1}}, {}, QString()},
        {"a partner twice",
         -1,
         {{wifeAlive, 2}, {wifeAlive, 3}},
         {},
         QStringLiteral("配偶関係が、重複して登録されています。")},
        {"both checks fail", -1, {{wifeAlive, 1}, {wifeAlive, 1}}, {}, CurrentSpousesText},
        {"the same single father twice",
         -1,
         {},
         {{{a, 0, 1}}, {{a, 0, 2}}},
         QStringLiteral("親子関係が、重複して登録されています。")},
        {"a pair and the father alone", -1, {}, {{{a, b, 0}}, {{a, 0, 1}}}, QString()},
        {"two natural legitimate pairs",
         -1,
         {},
         {{{a, b, 0}}, {{a, 0, 0}}},
         QStringLiteral("直系の親は、一組のみ登録してください。。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PersonData me = person(u"一郎");
        if (c.ownDeath >= 0) {
            me.deceased = 1;
            me.death.adDate = c.ownDeath;
        }
        QVector<CoupleRelData> couples;
        // The person is the husband in each row. The growing list size gives the records different
        // ids, 100, 101 and so on.
        for (const auto& [partner, code] : c.partners)
            couples.push_back(couple(100 + couples.size(), me.id, partner, code));
        QVector<RelationData> parents;
        for (const auto& p : c.parents)
            parents.push_back(parentRecord(200 + parents.size(), me.id, p[0], p[1], 31, int16_t(p[2])));
        auto dialog = open(me, couples, parents, {}, QStringLiteral("長男"));
        pressOK(*dialog, c.warning);
        // The display text is available only after an accepted OK; a refused one leaves it empty
        // although 長男 stands in the box.
        if (c.warning.isEmpty())
            EXPECT_EQ(dialog->GetRelationDisp(), QStringLiteral("長男"));
        else
            EXPECT_TRUE(dialog->GetRelationDisp().isEmpty());
    }
}

// Handed back: given ids kept, new rows with id 0, deleted rows missing,
// every parent record with the person as child. Nothing to hand back leaves
// the caller's list alone.
TEST_F(frmDgEditRelationTest, HandBackIdsAndRecords) {
    auto dialog = open(id(u"太郎"));
    clickCell(dialog->vsfgCoupleRel, 1, CoupleColPartner);
    ui.answer(MsgResult::Yes);
    dialog->cmdDelCouple->click(); // 花子
    enterCouple(id(u"良子"), QStringLiteral("内縁"));
    dialog->cmdAddCouple->click();
    enterParents(id(u"次郎"), id(u"良子"), QStringLiteral("長男"), FamilyType::Adopted);
    dialog->cmdAdd->click();
    EXPECT_EQ(dialog->vsfgCoupleRel->textMatrix(2, CoupleColLabel), QStringLiteral("内縁妻"));
    pressOK(*dialog, QString());
    // The couple was added first, but once a parent row exists its name is proposed, here with the
    // adoption suffix.
    EXPECT_EQ(dialog->GetRelationDisp(), QStringLiteral("長男（養子）"));

    QVector<CoupleRelData> couples;
    ASSERT_EQ(dialog->GetCoupleRelData(couples), 2);
    // The store still holds both of 太郎's couples, since deleting in the dialog changes only its
    // own rows. 春子's record is therefore the second one stored but the first handed back.
    QVector<CoupleRelData> stored;
    store.GetCoupleRelDataByPerson(id(u"太郎"), stored);
    EXPECT_EQ(couples[0], stored[1]) << "春子's record as given";
    // The new couple has id 0, 太郎 on the husband's side and code 3 for the chosen 内縁.
    EXPECT_EQ(couples[1], couple(0, id(u"太郎"), id(u"良子"), 3));
    QVector<RelationData> parents;
    ASSERT_EQ(dialog->GetRelationData(parents), 1);
    EXPECT_EQ(parents[0], parentRecord(0, id(u"太郎"), id(u"次郎"), id(u"良子"), 31, FamilyType::Adopted));

    auto empty = open(id(u"秋"));
    // Made-up entries, here and in the list of removed persons below, show that a return value of
    // 0 goes with a list neither cleared nor filled.
    QVector<RelationData> untouched{parentRecord(7, 7, 7, 7, 7)};
    EXPECT_EQ(empty->GetRelationData(untouched), 0);
    EXPECT_EQ(untouched.size(), 1);
    QVector<int32_t> removed{5};
    EXPECT_EQ(empty->GetDelRelation(removed), 0);
    EXPECT_EQ(removed, QVector<int32_t>{5});
}

// A person of unrecorded sex: a couple stored with it as the husband shows
// the wife as partner with a wife's label and goes back unchanged after an
// edit; one stored the usual way shows the husband. A couple added in the
// dialog never offers the person itself, shows an empty label, proposes
// nothing and makes the person the wife.
TEST_F(frmDgEditRelationTest, UnrecordedSexKeepsEachRecordsSides) {
    const int32_t me = id(u"夏美");
    const int32_t aki = id(u"秋");
    const int32_t jiro = id(u"次郎");
    // The same person stands on the husband's side in one record and on the wife's in the other,
    // so the dialog cannot derive the side from the sex and has to keep it per record.
    const CoupleRelData asHusband = couple(50, me, aki, 1);
    const CoupleRelData asWife = couple(51, jiro, me, 2);
    auto dialog = open(person(u"夏美"), {asHusband, asWife}, {});
    GridControl* grid = dialog->vsfgCoupleRel;
    EXPECT_EQ(shownTexts(grid, CoupleColPartner), (QStringList{name(u"秋"), name(u"次郎")}));
    EXPECT_EQ(shownTexts(grid, CoupleColLabel), (QStringList{"妻", "前夫"}));

    clickCell(grid, 1, CoupleColPartner);
    // Chooses the kind the row already has. Any difference in the record handed back at the end
    // would then come from the edit swapping or losing a side.
    enterCouple(0, QStringLiteral("夫婦"), QStringLiteral("配偶関係 編集"));
    dialog->cmdEditCouple->click();
    ui.thenDialog([&](QDialog& d) {
        auto* input = qobject_cast<frmDgInpCoupleRel*>(&d);
        ASSERT_NE(input, nullptr);
        std::vector<int32_t> everyoneElse;
        // Person ids run from 1 to PersonNum. 秋 stays in the expected list although she is already
        // a partner, so the picker leaves out the person alone and a repeated partner is caught at
        // OK.
        for (int32_t i = 1; i <= store.PersonNum(); ++i)
            if (i != me)
                everyoneElse.push_back(i);
        pickPerson(aki, everyoneElse);
        input->cmdSelRelPerson->click();
        input->vsfgRelationList->setRow(2);
        input->cmdOK->click();
    });
    dialog->cmdAddCouple->click();
    EXPECT_EQ(grid->textMatrix(3, CoupleColPartner), name(u"秋"));
    EXPECT_TRUE(grid->textMatrix(3, CoupleColLabel).isEmpty());
    EXPECT_TRUE(dialog->txtRelation->text().isEmpty());
    // Row 1 has 秋 as the wife and row 3 has her as the husband, yet they count as duplicates: the
    // check compares partners, not sides. The spouse check before it passes, as only row 1 has
    // code 1.
    pressOK(*dialog, QStringLiteral("配偶関係が、重複して登録されています。"));
    clickCell(grid, 3, CoupleColPartner);
    ui.answer(MsgResult::Yes);
    dialog->cmdDelCouple->click();
    // With the third row deleted, the same dialog accepts OK; the earlier refusal leaves nothing
    // behind.
    pressOK(*dialog, QString());
    QVector<CoupleRelData> couples;
    ASSERT_EQ(dialog->GetCoupleRelData(couples), 2);
    EXPECT_EQ(couples[0], asHusband) << "the partner survives OK";
    EXPECT_EQ(couples[1], asWife);
}

// The display text takes at most 40 bytes; help opens the manual's page.
TEST_F(frmDgEditRelationTest, DisplayTextLimitAndHelp) {
    auto dialog = open(id(u"一郎"));
    QInputMethodEvent commit;
    // Each of the 25 kanji counts as two bytes, 50 in all. The limit of 40 therefore keeps 20
    // characters and cuts the rest. The text arrives as an input method commit, the way Japanese
    // is typed.
    commit.setCommitString(QString(25, QChar(0x5C71)));
    // The box opens with the stored text, which would use up part of the 40 bytes.
    dialog->txtRelation->clear();
    QApplication::sendEvent(dialog->txtRelation, &commit);
    EXPECT_EQ(dialog->txtRelation->text(), QString(20, QChar(0x5C71)));

    QTemporaryDir dir;
    const QString manual = dir.filePath(QStringLiteral("ManualFree.pdf"));
    QFile file(manual);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    // Closing writes the content out, so the manual is complete on disk before help is asked to
    // open it.
    file.close();
    // Neither filled nor shown: the help button works without a person or records, needing just
    // the manual's path.
    frmDgEditRelation withManual(store, material, calendar, manual);
    ui.setDesktopHandler(QStringLiteral("evince"));
    withManual.cmdHelp->click();
    ASSERT_EQ(ui.startedPrograms().size(), 1u);
    EXPECT_TRUE(ui.startedPrograms()[0].arguments.contains(QStringLiteral("--page-index=38")));
}

// Cancel, Esc and the close box leave IsOK false and take no display text;
// Enter presses nothing.
TEST_F(frmDgEditRelationTest, CancelAndCloseBox) {
    // The loop variable is a std::string so that the comparisons below go by text; with const
    // char* they would compare pointers.
    for (const std::string how : {"cancel", "Esc", "close box"}) {
        SCOPED_TRACE(how);
        auto dialog = open(id(u"一郎"));
        // Enter is pressed first in each run. If it triggered a default button, the dialog would
        // already be closed or accepted before the way of leaving under test is tried.
        QTest::keyClick(dialog->txtRelation, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        if (how == "close box")
            dialog->close();
        else if (how == "Esc")
            QTest::keyClick(dialog->txtRelation, Qt::Key_Escape);
        else
            dialog->cmdCancel->click();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->IsOK());
        EXPECT_TRUE(dialog->GetRelationDisp().isEmpty());
    }
}

} // namespace
