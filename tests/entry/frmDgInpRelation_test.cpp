// The parent relation input: the names offered by the child's sex, a stored
// name of the other sex kept, grey names used by full siblings only, the
// parents chosen as a pair or one by one, and what OK accepts.
#include "entry/frmDgInpRelation.h"

#include "entry/support/EntryDriver.h"
#include "entry/support/RelationFamily.h"
#include "platform/grid/GridControl.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string>

namespace {

constexpr int NameCol = 2;

const QStringList SonNames = {"子", "長男", "二男", "三男", "四男", "五男", "六男", "七男", "八男", "九男以降"};
const QStringList DaughterNames = {"子", "長女", "二女", "三女", "四女", "五女", "六女", "七女", "八女", "九女以降"};

class frmDgInpRelationTest : public RelationFamilyTest {
protected:
    std::unique_ptr<frmDgInpRelation> open(int16_t code, int32_t child, std::array<int32_t, 2> parents,
                                           uint8_t familyType, uint8_t childSex) {
        auto dialog = std::make_unique<frmDgInpRelation>(store, material, calendar);
        dialog->SetData(code, child, parents, familyType, childSex);
        dialog->show();
        QApplication::processEvents();
        return dialog;
    }
    // The shown names in grey.
    static QStringList greyNames(const frmDgInpRelation& dialog) {
        QStringList grey;
        const GridControl* list = dialog.vsfgRelationList;
        for (int r = 0; r < list->rows(); ++r) {
            if (!list->rowHidden(r) && list->cellForeColor(r, NameCol) == UsedGrey)
                grey << list->textMatrix(r, NameCol);
        }
        return grey;
    }
    static void chooseName(frmDgInpRelation& dialog, const QString& name) {
        const int row = rowWithText(dialog.vsfgRelationList, NameCol, name);
        ASSERT_GE(row, 0) << name.toStdString();
        clickCell(dialog.vsfgRelationList, row, NameCol);
    }
    struct Result {
        int16_t code = -1;
        std::array<int32_t, 2> parents{{-1, -1}};
        uint8_t familyType = 9;
    };
    static Result result(const frmDgInpRelation& dialog) {
        Result r;
        dialog.GetData(r.code, r.parents, r.familyType);
        return r;
    }
    // Presses OK expecting the warning text (empty: accepted without a box).
    void pressOK(frmDgInpRelation& dialog, const QString& expectedWarning) {
        ui.clearRecord();
        if (!expectedWarning.isEmpty())
            ui.answer(MsgResult::OK);
        dialog.cmdOK->click();
        if (expectedWarning.isEmpty()) {
            EXPECT_TRUE(ui.boxes().empty());
            EXPECT_TRUE(dialog.IsOK());
            EXPECT_FALSE(dialog.isVisible());
            return;
        }
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, expectedWarning);
        EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("関係情報"));
        EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
        EXPECT_FALSE(dialog.IsOK());
        EXPECT_TRUE(dialog.isVisible());
    }
};

// A son is offered the ten sons' names, a daughter the ten daughters'; a
// child of unrecorded sex none at all, so OK asks for a name.
TEST_F(frmDgInpRelationTest, NamesOfTheChildsSexOnly) {
    struct Case {
        uint8_t sex;
        QStringList names;
        int16_t secondCode;
    } cases[] = {{Sex::Male, SonNames, 31}, {Sex::Female, DaughterNames, 51}, {Sex::NotRecorded, {}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.sex));
        auto dialog = open(0, id(u"夏美"), {id(u"太郎"), id(u"花子")}, 0, c.sex);
        EXPECT_EQ(shownTexts(dialog->vsfgRelationList, NameCol), c.names);
        EXPECT_EQ(dialog->vsfgRelationList->row(), -1) << "a new relation has no name chosen";
        if (c.sex == Sex::NotRecorded) {
            pressOK(*dialog, QStringLiteral("続柄を選択してください。"));
            continue;
        }
        chooseName(*dialog, c.names[1]);
        pressOK(*dialog, QString());
        EXPECT_EQ(result(*dialog).code, c.secondCode);
    }
}

// The child's sex changed since its relation was stored: the stored name
// stays current though hidden and comes back, unless another is chosen.
TEST_F(frmDgInpRelationTest, StoredNameOfTheOtherSexStaysCurrent) {
    for (bool chooseAnother : {false, true}) {
        SCOPED_TRACE(chooseAnother);
        auto dialog = open(51, id(u"一郎"), {id(u"太郎"), id(u"花子")}, FamilyType::Adopted, Sex::Male);
        GridControl* list = dialog->vsfgRelationList;
        ASSERT_GE(list->row(), 0);
        EXPECT_EQ(list->textMatrix(list->row(), NameCol), QStringLiteral("長女"));
        EXPECT_TRUE(list->rowHidden(list->row()));
        EXPECT_TRUE(dialog->optFamilyTypeAdopt->isChecked());
        if (chooseAnother)
            chooseName(*dialog, QStringLiteral("二男"));
        pressOK(*dialog, QString());
        const Result r = result(*dialog);
        EXPECT_EQ(r.code, chooseAnother ? 32 : 51);
        EXPECT_EQ(r.parents, (std::array<int32_t, 2>{id(u"太郎"), id(u"花子")}));
        EXPECT_EQ(r.familyType, FamilyType::Adopted);
    }
}

// Grey marks the names given to children of exactly this father and mother:
// a half-sibling (same father, another mother) greys nothing; the marks
// follow the parents chosen; a grey name is still accepted.
TEST_F(frmDgInpRelationTest, NamesOfFullSiblingsGrey) {
    struct Case {
        const char16_t* father;
        const char16_t* mother;
        QStringList grey;
    } cases[] = {
        {u"太郎", u"花子", {"長男"}},
        {u"太郎", u"春子", {"二男"}},
        {u"太郎", u"", {}},
        {u"次郎", u"良子", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.mother).toStdString());
        auto dialog = open(0, id(u"夏美"), {id(c.father), id(c.mother)}, 0, Sex::Male);
        EXPECT_EQ(greyNames(*dialog), c.grey);
    }
    auto dialog = open(0, id(u"夏美"), {0, 0}, 0, Sex::Male);
    EXPECT_TRUE(greyNames(*dialog).isEmpty());
    pickPair(id(u"太郎"), id(u"花子"));
    dialog->cmdSelParent->click();
    EXPECT_EQ(greyNames(*dialog), QStringList{"長男"});
    pickPair(id(u"太郎"), id(u"春子"));
    dialog->cmdSelParent->click();
    EXPECT_EQ(greyNames(*dialog), QStringList{"二男"}) << "the marks of the former pair go";
    chooseName(*dialog, QStringLiteral("二男"));
    pressOK(*dialog, QString());
    EXPECT_EQ(result(*dialog).code, 32);
}

// One parent alone is enough; two must be a couple of any kind.
TEST_F(frmDgInpRelationTest, OkTakesOneParentOrACoupleOfAnyKind) {
    struct Case {
        const char16_t* father;
        const char16_t* mother;
        const char16_t* warning; // nullptr: accepted
    } cases[] = {
        {u"太郎", u"", nullptr},
        {u"", u"良子", nullptr},
        {u"", u"", u"親を選択してください。"},
        {u"次郎", u"花子", u"選択した両親は、配偶関係ではありません。"},
        {u"次郎", u"良子", nullptr}, // 内縁
        {u"太郎", u"春子", nullptr}, // 前夫婦
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.father).toStdString() + "/" + QString::fromUtf16(c.mother).toStdString());
        auto dialog = open(0, id(u"夏美"), {0, 0}, 0, Sex::Female);
        // Chosen one by one, as a user would.
        if (id(c.father) != 0) {
            pickPerson(id(c.father));
            dialog->cmdSelRelPerson[0]->click();
        }
        if (id(c.mother) != 0) {
            pickPerson(id(c.mother));
            dialog->cmdSelRelPerson[1]->click();
        }
        chooseName(*dialog, QStringLiteral("長女"));
        dialog->optIllegitimate->click();
        pressOK(*dialog, c.warning ? QString::fromUtf16(c.warning) : QString());
        if (!c.warning) {
            const Result r = result(*dialog);
            EXPECT_EQ(r.code, 51);
            EXPECT_EQ(r.parents, (std::array<int32_t, 2>{id(c.father), id(c.mother)}));
            EXPECT_EQ(r.familyType, FamilyType::Illegitimate);
        }
    }
}

// The father's picker offers men but the child and the mother set; a woman
// chosen after switching to 全て is refused and the father stays. The same
// the other way round for the mother.
TEST_F(frmDgInpRelationTest, SingleParentPickersRefuseTheWrongSex) {
    auto dialog = open(0, id(u"三郎"), {0, id(u"花子")}, 0, Sex::Male);
    pickPerson(id(u"次郎"), {id(u"太郎"), id(u"一郎"), id(u"次郎")});
    dialog->cmdSelRelPerson[0]->click();
    EXPECT_EQ(dialog->lblRelPerson[0]->text(), name(u"次郎"));

    struct Case {
        int index;
        const char16_t* chosen;
        const char16_t* text;
        const char16_t* kept;
    } cases[] = {
        {0, u"良子", u"父親は、男を指定してください。", u"次郎"},
        {1, u"一郎", u"母親は、女を指定してください。", u"花子"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ui.clearRecord();
        pickPerson(id(c.chosen), {}, true);
        ui.answer(MsgResult::OK);
        dialog->cmdSelRelPerson[c.index]->click();
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, QString::fromUtf16(c.text));
        EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("親"));
        EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(dialog->lblRelPerson[c.index]->text(), name(c.kept));
    }
    chooseName(*dialog, QStringLiteral("長男"));
    pressOK(*dialog, QStringLiteral("選択した両親は、配偶関係ではありません。"));
}

// Clear in a single picker empties that parent only; Clear in the pair
// picker empties both; Cancel changes nothing.
TEST_F(frmDgInpRelationTest, ClearEmptiesOneParentOrBoth) {
    auto dialog = open(0, id(u"夏美"), {id(u"太郎"), id(u"花子")}, 0, Sex::Male);
    clearPicker();
    dialog->cmdSelRelPerson[1]->click();
    EXPECT_EQ(dialog->lblRelPerson[0]->text(), name(u"太郎"));
    EXPECT_TRUE(dialog->lblRelPerson[1]->text().isEmpty());
    EXPECT_TRUE(dialog->lblRelPersonInfo[1]->text().isEmpty());
    EXPECT_TRUE(greyNames(*dialog).isEmpty()) << "no child has 太郎 alone as parent";

    pickPair(id(u"次郎"), id(u"良子"));
    dialog->cmdSelParent->click();
    cancelPicker();
    dialog->cmdSelParent->click();
    EXPECT_EQ(dialog->lblRelPerson[0]->text(), name(u"次郎"));
    EXPECT_EQ(dialog->lblRelPerson[1]->text(), name(u"良子"));

    clearPicker();
    dialog->cmdSelParent->click();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(dialog->lblRelPerson[i]->text().isEmpty());
        EXPECT_TRUE(dialog->lblRelPersonInfo[i]->text().isEmpty());
    }
    chooseName(*dialog, QStringLiteral("長男"));
    pressOK(*dialog, QStringLiteral("親を選択してください。"));
}

// The date labels: a parent without a birth date reads " -- "; a deceased
// one has a second line, " -- " without a death date.
TEST_F(frmDgInpRelationTest, DateLabelsWithDashesForMissingDates) {
    auto dialog = open(0, id(u"夏美"), {id(u"太郎"), id(u"良子")}, 0, Sex::Male);
    const QString born1930 = calendar.ConvDateDataStr(family.get(QStringLiteral("太郎")).birth, QStringLiteral("0"));
    EXPECT_EQ(dialog->lblRelPersonInfo[0]->text(),
              QStringLiteral("出生：") + born1930 + QStringLiteral("\r\n死亡： -- "));
    pickPerson(id(u"次郎"));
    dialog->cmdSelRelPerson[0]->click();
    EXPECT_EQ(dialog->lblRelPersonInfo[0]->text(), QStringLiteral("出生： -- "));
    EXPECT_EQ(dialog->lblRelPerson[0]->palette().color(QPalette::WindowText), QColor(0, 0, 192));
    EXPECT_EQ(dialog->lblRelPerson[1]->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    checkLayout(*dialog, QStringLiteral("frmDgInpRelation"));
}

// Cancel, Esc and the close box leave IsOK false; Enter presses nothing.
TEST_F(frmDgInpRelationTest, CancelAndCloseBox) {
    for (const std::string how : {"cancel", "Esc", "close box"}) {
        SCOPED_TRACE(how);
        auto dialog = open(31, id(u"一郎"), {id(u"太郎"), id(u"花子")}, 0, Sex::Male);
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        if (how == "close box")
            dialog->close();
        else if (how == "Esc")
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            dialog->cmdCancel->click();
        EXPECT_FALSE(dialog->IsOK());
        EXPECT_FALSE(dialog->isVisible());
    }
}

} // namespace
