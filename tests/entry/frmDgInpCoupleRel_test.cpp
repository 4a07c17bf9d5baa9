// The couple relation input: the partner's label by partner sex and kind,
// the partner's sex refusals (silent for a person of unrecorded sex), the
// person never offered as its own partner, and what OK takes.
#include "entry/frmDgInpCoupleRel.h"

#include "entry/support/EntryDriver.h"
#include "entry/support/RelationFamily.h"
#include "platform/grid/GridControl.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

namespace {

constexpr int NameCol = 1;

class frmDgInpCoupleRelTest : public RelationFamilyTest {
protected:
    std::unique_ptr<frmDgInpCoupleRel> open(int16_t code, int32_t base, int32_t partner, uint8_t partnerSex) {
        auto dialog = std::make_unique<frmDgInpCoupleRel>(store, material, calendar);
        dialog->SetData(code, base, partner, partnerSex);
        dialog->show();
        QApplication::processEvents();
        return dialog;
    }
    static void chooseKind(frmDgInpCoupleRel& dialog, const QString& kind) {
        const int row = rowWithText(dialog.vsfgRelationList, NameCol, kind);
        ASSERT_GE(row, 0) << kind.toStdString();
        clickCell(dialog.vsfgRelationList, row, NameCol);
    }
    static std::pair<int16_t, int32_t> result(const frmDgInpCoupleRel& dialog) {
        int16_t code = -1;
        int32_t partner = -1;
        dialog.GetData(code, partner);
        return {code, partner};
    }
};

// 夫婦 comes preselected; the label follows the kind chosen, with the male
// partner's words for partner sex 1 and the female partner's otherwise.
TEST_F(frmDgInpCoupleRelTest, LabelFollowsPartnerSexAndKind) {
    struct Case {
        uint8_t partnerSex;
        QStringList labels; // for 夫婦, 前夫婦, 内縁, 愛人
    } cases[] = {
        {Sex::Male, {"夫", "前夫", "内縁夫", "愛人"}},
        {Sex::Female, {"妻", "前妻", "内縁妻", "愛人"}},
        {Sex::NotRecorded, {"妻", "前妻", "内縁妻", "愛人"}},
    };
    const QStringList kinds = {"夫婦", "前夫婦", "内縁", "愛人"};
    {
        frmDgInpCoupleRel fresh(store, material, calendar);
        EXPECT_EQ(fresh.lblRelName->text(), QStringLiteral("配偶者")) << "before any row is current";
        EXPECT_EQ(shownTexts(fresh.vsfgRelationList, NameCol), kinds);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.partnerSex));
        auto dialog = open(0, id(u"夏美"), 0, c.partnerSex);
        EXPECT_EQ(dialog->vsfgRelationList->row(), 0);
        EXPECT_EQ(dialog->lblRelName->text(), c.labels[0]);
        for (int k = 3; k >= 0; --k) {
            chooseKind(*dialog, kinds[k]);
            EXPECT_EQ(dialog->lblRelName->text(), c.labels[k]) << kinds[k].toStdString();
        }
    }
}

// The partner must have the partner sex: a man where a husband is asked for,
// a woman for a wife, each refused with its text after switching the picker
// to 全て. For a person of unrecorded sex the picker offers everyone but the
// person itself, and only a person of unrecorded sex is taken; any other is
// passed over without a word.
TEST_F(frmDgInpCoupleRelTest, PartnerOfTheWrongSexIsRefused) {
    struct Case {
        uint8_t partnerSex;
        const char16_t* base;
        const char16_t* refused;
        const char16_t* text; // nullptr: refused silently
        const char16_t* taken;
    } cases[] = {
        {Sex::Male, u"良子", u"花子", u"配偶者は、男を指定してください。", u"次郎"},
        {Sex::Female, u"次郎", u"一郎", u"配偶者は、女を指定してください。", u"良子"},
        {Sex::NotRecorded, u"夏美", u"一郎", nullptr, u"秋"},
        {Sex::NotRecorded, u"夏美", u"花子", nullptr, u"秋"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.refused).toStdString());
        ui.clearRecord();
        auto dialog = open(0, id(c.base), 0, c.partnerSex);
        pickPerson(id(c.refused), {}, true);
        if (c.text)
            ui.answer(MsgResult::OK);
        dialog->cmdSelRelPerson->click();
        if (c.text) {
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].text, QString::fromUtf16(c.text));
            EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("配偶者"));
            EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
        } else {
            EXPECT_TRUE(ui.boxes().empty());
        }
        EXPECT_TRUE(dialog->lblRelPerson->text().isEmpty());
        pickPerson(id(c.taken));
        dialog->cmdSelRelPerson->click();
        EXPECT_EQ(dialog->lblRelPerson->text(), name(c.taken));
        dialog->cmdOK->click();
        EXPECT_TRUE(dialog->IsOK());
        EXPECT_EQ(result(*dialog), std::make_pair(int16_t(1), id(c.taken)));
    }
}

// The base person is never offered; with partner sex 0 everyone else is.
TEST_F(frmDgInpCoupleRelTest, PersonIsNeverOfferedAsItsOwnPartner) {
    auto dialog = open(0, id(u"夏美"), 0, Sex::NotRecorded);
    std::vector<int32_t> everyoneElse;
    for (int32_t i = 1; i <= store.PersonNum(); ++i)
        if (i != id(u"夏美"))
            everyoneElse.push_back(i);
    pickPerson(id(u"秋"), everyoneElse);
    dialog->cmdSelRelPerson->click();
    auto woman = open(0, id(u"良子"), id(u"次郎"), Sex::Male);
    pickPerson(id(u"次郎"), {id(u"太郎"), id(u"一郎"), id(u"三郎"), id(u"次郎")});
    woman->cmdSelRelPerson->click();
}

// Clear removes the partner and OK asks for one; Cancel in the picker keeps
// the partner.
TEST_F(frmDgInpCoupleRelTest, ClearRemovesThePartner) {
    auto dialog = open(0, id(u"良子"), id(u"次郎"), Sex::Male);
    cancelPicker();
    dialog->cmdSelRelPerson->click();
    EXPECT_EQ(dialog->lblRelPerson->text(), name(u"次郎"));
    clearPicker();
    dialog->cmdSelRelPerson->click();
    EXPECT_TRUE(dialog->lblRelPerson->text().isEmpty());
    EXPECT_TRUE(dialog->lblRelPersonInfo->text().isEmpty());
    ui.answer(MsgResult::OK);
    dialog->cmdOK->click();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("配偶者を選択してください。"));
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("配偶者"));
    EXPECT_FALSE(dialog->IsOK());
    EXPECT_TRUE(dialog->isVisible());
}

// An edit (the partner button disabled, as the relation editor does) changes
// the kind only and hands back the stored partner, also one the store does
// not hold. The partner's labels: name in its sex colour, two date lines for
// a deceased partner.
TEST_F(frmDgInpCoupleRelTest, EditKeepsThePartner) {
    auto dialog = open(2, id(u"春子"), id(u"太郎"), Sex::Male);
    dialog->cmdSelRelPerson->setEnabled(false);
    EXPECT_EQ(dialog->lblRelName->text(), QStringLiteral("前夫"));
    EXPECT_EQ(dialog->lblRelPerson->text(), name(u"太郎"));
    EXPECT_EQ(dialog->lblRelPerson->palette().color(QPalette::WindowText), QColor(0, 0, 192));
    EXPECT_EQ(dialog->lblRelPersonInfo->text(),
              QStringLiteral("出生：") +
                  calendar.ConvDateDataStr(family.get(QStringLiteral("太郎")).birth, QStringLiteral("0")) +
                  QStringLiteral("\r\n死亡： -- "));
    checkLayout(*dialog, QStringLiteral("frmDgInpCoupleRel"));
    chooseKind(*dialog, QStringLiteral("夫婦"));
    dialog->cmdOK->click();
    EXPECT_EQ(result(*dialog), std::make_pair(int16_t(1), id(u"太郎")));

    auto missing = open(3, id(u"良子"), 999, Sex::Male);
    EXPECT_TRUE(missing->lblRelPerson->text().isEmpty());
    missing->cmdOK->click();
    EXPECT_TRUE(missing->IsOK());
    EXPECT_EQ(result(*missing), std::make_pair(int16_t(3), int32_t(999)));
}

// Cancel, Esc and the close box leave IsOK false; Enter presses nothing.
TEST_F(frmDgInpCoupleRelTest, CancelAndCloseBox) {
    for (const std::string how : {"cancel", "Esc", "close box"}) {
        SCOPED_TRACE(how);
        auto dialog = open(1, id(u"良子"), id(u"次郎"), Sex::Male);
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        if (how == "close box")
            dialog->close();
        else if (how == "Esc")
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            dialog->cmdCancel->click();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->IsOK());
    }
}

} // namespace
