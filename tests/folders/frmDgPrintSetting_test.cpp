// The two print settings dialogs: defaults and the user's own texts, the
// "変更する" boxes, the legend corner by writing direction, the statutory
// list's creator block with its applicant and address rules, the input
// limits and the help button. With QUORVANE_SCREENSHOTS set, a picture of each.
#include "folders/frmDgPrintSetting.h"
#include "folders/frmDgPrintSettingInfo.h"

#include "common/AppPaths.h"
#include "folders/support/FormDriver.h"
#include "support/Screenshot.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

const QString DefaultTitle = QStringLiteral("被相続人　山田　太郎　相続関係説明図");
const QString DefaultNote = QStringLiteral("作成年月日　令和７年３月１日");
const QString DefaultFooter = QStringLiteral("上記のとおり相違ありません。");

// A locked entry shows a text the user cannot change.
bool locked(const QLineEdit* box) {
    return box->isReadOnly();
}

void commit(QWidget* box, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

class frmDgPrintSettingTest : public ::testing::Test {
protected:
    ScriptedUi ui;
};

// Flags 0: every entry shows its default, locked, and OK returns the
// defaults with the flags 0, whatever texts the record held.
TEST_F(frmDgPrintSettingTest, UnchangedEntriesReturnTheDefaults) {
    frmDgPrintSetting frm;
    frm.SetDefault(DefaultTitle, DefaultNote, DefaultFooter);
    PrintSettingData stored;
    stored.Title = QStringLiteral("古い表題");
    stored.Note = QStringLiteral("古い補足");
    stored.LegendPos = 1;
    frm.SetData(stored, true, 0);
    for (QLineEdit* box : {frm.txtTitle, frm.txtNote, frm.txtFooter})
        EXPECT_TRUE(locked(box)) << box->objectName().toStdString();
    EXPECT_EQ(frm.txtTitle->text(), DefaultTitle);
    SaveScreenshot(frm, QStringLiteral("frmDgPrintSetting"));

    frm.cmdOK->click();
    ASSERT_TRUE(frm.IsOK());
    EXPECT_TRUE(frm.isHidden());
    PrintSettingData got;
    frm.GetData(got);
    EXPECT_EQ(got.Title, DefaultTitle);
    EXPECT_EQ(got.Note, DefaultNote);
    EXPECT_EQ(got.Footer, DefaultFooter);
    EXPECT_EQ(got.TitleEdited + got.NoteEdited + got.FooterEdited, 0);
    EXPECT_EQ(got.LegendPos, 1);
}

// A set flag opens its entry with the record's text; unticking after an
// edit puts the default back and locks it again, and ticking reopens it.
TEST_F(frmDgPrintSettingTest, ChangeBoxesOpenAndRestoreTheirEntries) {
    frmDgPrintSetting frm;
    frm.SetDefault(DefaultTitle, DefaultNote, DefaultFooter);
    PrintSettingData stored;
    stored.TitleEdited = 1;
    stored.Title = QStringLiteral("私の表題");
    stored.FooterEdited = 1;
    stored.Footer = QStringLiteral("私の奥書");
    frm.SetData(stored, true, 0);
    EXPECT_TRUE(frm.chkChangeTitle->isChecked());
    EXPECT_FALSE(locked(frm.txtTitle));
    EXPECT_EQ(frm.txtTitle->text(), QStringLiteral("私の表題"));
    EXPECT_TRUE(locked(frm.txtNote));
    EXPECT_EQ(frm.txtNote->text(), DefaultNote);

    type(frm, "txtFooter", QStringLiteral("書き直した奥書"));
    frm.chkChangeFooter->click();
    EXPECT_TRUE(locked(frm.txtFooter));
    EXPECT_EQ(frm.txtFooter->text(), DefaultFooter);
    frm.chkChangeNote->click();
    EXPECT_FALSE(locked(frm.txtNote));
    type(frm, "txtNote", QStringLiteral("補足です"));

    frm.cmdOK->click();
    PrintSettingData got;
    frm.GetData(got);
    EXPECT_EQ(got.TitleEdited, 1);
    EXPECT_EQ(got.Title, QStringLiteral("私の表題"));
    EXPECT_EQ(got.NoteEdited, 1);
    EXPECT_EQ(got.Note, QStringLiteral("補足です"));
    EXPECT_EQ(got.FooterEdited, 0);
    EXPECT_EQ(got.Footer, DefaultFooter);
}

// The corner options are named for the writing direction; the record's
// corner is selected and comes back from OK, also while the frame is hidden
// or when the value names no corner.
TEST_F(frmDgPrintSettingTest, LegendCornerByDirection) {
    struct Case {
        int16_t direction;
        uint8_t corner;
        bool shown;
        const char* selected; // nullptr: none
        const char* caption;
    } cases[] = {
        {0, 2, true, "optLegendRB", "右下"},  {1, 2, true, "optLegendRB", "右上"},
        {0, 1, true, "optLegendLB", "左下"},  {1, 1, true, "optLegendLB", "右下"},
        {0, 3, true, "optLegendLT", "左上"},  {5, 3, true, "optLegendLT", "左下"},
        {1, 0, true, "optLegendNone", "なし"}, {0, 3, false, "optLegendLT", "左上"},
        {1, 7, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << "/" << int(c.corner) << (c.shown ? "" : " hidden"));
        frmDgPrintSetting frm;
        PrintSettingData stored;
        stored.LegendPos = c.corner;
        frm.SetData(stored, c.shown, c.direction);
        EXPECT_EQ(frm.fraLegend->isHidden(), !c.shown);
        for (const char* name : {"optLegendLB", "optLegendRB", "optLegendLT", "optLegendNone"}) {
            auto* option = control<QRadioButton>(frm, name);
            const bool wanted = c.selected && QLatin1String(name) == QLatin1String(c.selected);
            EXPECT_EQ(option->isChecked(), wanted) << name;
            if (wanted) {
                EXPECT_EQ(option->text(), QString::fromUtf8(c.caption));
            }
        }
        frm.cmdOK->click();
        PrintSettingData got;
        frm.GetData(got);
        EXPECT_EQ(got.LegendPos, c.corner);
    }

    // A corner chosen by the user is returned.
    frmDgPrintSetting frm;
    frm.SetData(PrintSettingData(), true, 1);
    frm.optLegendLT->click();
    frm.cmdOK->click();
    PrintSettingData got;
    frm.GetData(got);
    EXPECT_EQ(got.LegendPos, 3);
}

TEST_F(frmDgPrintSettingTest, CancelAndCloseBoxGiveFalse) {
    for (bool closeBox : {false, true}) {
        frmDgPrintSetting frm;
        frm.SetData(PrintSettingData(), true, 0);
        frm.show();
        if (closeBox)
            frm.close();
        else
            frm.cmdCancel->click();
        EXPECT_FALSE(frm.IsOK());
        EXPECT_TRUE(frm.isHidden());
    }
}

// Input stops at 100, 80 and 80 bytes (a full-width character counts 2).
TEST_F(frmDgPrintSettingTest, InputLimits) {
    frmDgPrintSetting frm;
    PrintSettingData stored;
    stored.TitleEdited = stored.NoteEdited = stored.FooterEdited = 1;
    frm.SetData(stored, true, 0);
    const struct {
        QLineEdit* box;
        int chars;
    } cases[] = {{frm.txtTitle, 50}, {frm.txtNote, 40}, {frm.txtFooter, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        commit(c.box, QString(c.chars + 5, QChar(0x5C71)));
        EXPECT_EQ(c.box->text(), QString(c.chars, QChar(0x5C71)));
    }
}

TEST_F(frmDgPrintSettingTest, HelpOpensTheManualAtTheChapterOnPrinting) {
    QTemporaryDir dir;
    SetMaterialFolder(dir.filePath(QStringLiteral("Material")));
    QDir().mkpath(QFileInfo(ManualFilePath()).path());
    QFile pdf(ManualFilePath());
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    ui.setDesktopHandler(QStringLiteral("/usr/bin/evince"));
    frmDgPrintSetting frm;
    frm.cmdHelp->click();
    ASSERT_EQ(ui.startedPrograms().size(), 1u);
    EXPECT_EQ(ui.startedPrograms()[0].arguments, (QStringList{"--page-index=60", ManualFilePath()}));
    EXPECT_FALSE(frm.IsOK());
    SetMaterialFolder(QString());
}

class frmDgPrintSettingInfoTest : public ::testing::Test {
protected:
    ScriptedUi ui;

    static PrintSettingInfoData filled() {
        PrintSettingInfoData d;
        d.CreatorAddrType = 1;
        d.CreatorAddr = QStringLiteral("東京都千代田区\n一番町１");
        d.CreatorName = QStringLiteral("司法書士　鈴木　一郎");
        d.OfferPersonName = QStringLiteral("山田　花子");
        d.PrintCreator = 1;
        d.CreatorVAlign = 1;
        return d;
    }
};

// Before SetDefault the entries show the blank forms, locked; SetDefault
// replaces them.
TEST_F(frmDgPrintSettingInfoTest, BlankFormsUntilTheCallerGivesDefaults) {
    frmDgPrintSettingInfo frm;
    EXPECT_EQ(frm.txtTitle->text(), QStringLiteral("被相続人　　　　　　　　　　法定相続情報"));
    EXPECT_EQ(frm.txtDate->text(), QStringLiteral("令和　　年　　月　　日"));
    EXPECT_TRUE(locked(frm.txtTitle));
    EXPECT_TRUE(locked(frm.txtDate));

    frm.SetDefault(QStringLiteral("被相続人　山田　太郎　　法定相続情報"), QStringLiteral("令和７年３月１日"));
    frm.SetData(PrintSettingInfoData(), true);
    EXPECT_TRUE(frm.optAddress->isChecked());
    EXPECT_TRUE(frm.optVAlignCenter->isChecked());
    frm.chkChangeDate->click();
    type(frm, "txtDate", QStringLiteral("令和７年４月１日"));
    frm.chkChangeDate->click(); // unticked: the default again
    frm.cmdOK->click();
    ASSERT_TRUE(frm.IsOK());
    PrintSettingInfoData got;
    frm.GetData(got);
    EXPECT_EQ(got.Title, QStringLiteral("被相続人　山田　太郎　　法定相続情報"));
    EXPECT_EQ(got.Date, QStringLiteral("令和７年３月１日"));
    EXPECT_EQ(got.TitleEdited + got.DateEdited, 0);
    EXPECT_EQ(got.CreatorAddrType, 0);
    EXPECT_EQ(got.PrintCreator, 0);
    EXPECT_EQ(got.CreatorVAlign, 0);
}

// The record comes back as shown; an applicant of the drawing leaves the
// applicant box empty and disabled, and OK then returns no applicant name.
TEST_F(frmDgPrintSettingInfoTest, RecordRoundTripAndApplicant) {
    for (bool editable : {true, false}) {
        SCOPED_TRACE(editable);
        frmDgPrintSettingInfo frm;
        frm.SetDefault(QStringLiteral("表題"), QStringLiteral("日付"));
        PrintSettingInfoData stored = filled();
        stored.TitleEdited = 1;
        stored.Title = QStringLiteral("私の表題");
        frm.SetData(stored, editable);
        EXPECT_TRUE(frm.optOffice->isChecked());
        EXPECT_TRUE(frm.optVAlignTop->isChecked());
        EXPECT_TRUE(frm.chkPrintCreator->isChecked());
        EXPECT_FALSE(locked(frm.txtTitle));
        EXPECT_EQ(frm.txtOffer->isEnabled(), editable);
        EXPECT_EQ(frm.txtOffer->text(), editable ? stored.OfferPersonName : QString());
        if (editable)
            SaveScreenshot(frm, QStringLiteral("frmDgPrintSettingInfo"));
        frm.cmdOK->click();
        PrintSettingInfoData got;
        frm.GetData(got);
        EXPECT_EQ(got.Title, QStringLiteral("私の表題"));
        EXPECT_EQ(got.TitleEdited, 1);
        EXPECT_EQ(got.Date, QStringLiteral("日付"));
        EXPECT_EQ(got.CreatorAddrType, 1);
        EXPECT_EQ(got.CreatorAddr, stored.CreatorAddr);
        EXPECT_EQ(got.CreatorName, stored.CreatorName);
        EXPECT_EQ(got.OfferPersonName, editable ? stored.OfferPersonName : QString());
        EXPECT_EQ(got.PrintCreator, 1);
        EXPECT_EQ(got.CreatorVAlign, 1);
    }
}

// Line breaks and tabs go from the address's ends only.
TEST_F(frmDgPrintSettingInfoTest, AddressTrimmedAtItsEnds) {
    frmDgPrintSettingInfo frm;
    frm.SetData(PrintSettingInfoData(), true);
    frm.txtAddress->setPlainText(QStringLiteral("\t東京都千代田区\n一番町１\n\n"));
    frm.cmdOK->click();
    PrintSettingInfoData got;
    frm.GetData(got);
    EXPECT_EQ(got.CreatorAddr, QStringLiteral("東京都千代田区\n一番町１"));
}

// A "\" in the address is refused and the dialog stays open; Cancel then
// still gives False.
TEST_F(frmDgPrintSettingInfoTest, BackslashInTheAddressIsRefused) {
    frmDgPrintSettingInfo frm;
    frm.SetData(PrintSettingInfoData(), true);
    frm.show();
    frm.txtAddress->setPlainText(QStringLiteral("東京都\\千代田区"));
    ui.answer(MsgResult::OK);
    frm.cmdOK->click();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("住所に \\ は使用できません。"));
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("印刷設定（法定相続情報一覧図）"));
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(frm.IsOK());
    EXPECT_TRUE(frm.isVisible());
    frm.cmdCancel->click();
    EXPECT_FALSE(frm.IsOK());
    EXPECT_TRUE(frm.isHidden());
}

// Input stops at 40, 80, 80 and 80 bytes; the title takes any length.
TEST_F(frmDgPrintSettingInfoTest, InputLimits) {
    frmDgPrintSettingInfo frm;
    PrintSettingInfoData stored;
    stored.TitleEdited = stored.DateEdited = 1;
    frm.SetData(stored, true);
    const struct {
        QWidget* box;
        int chars;
    } cases[] = {{frm.txtTitle, 200}, {frm.txtDate, 20}, {frm.txtAddress, 40}, {frm.txtName, 40}, {frm.txtOffer, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        commit(c.box, QString(c.chars + 5, QChar(0x5C71)));
        auto* line = qobject_cast<QLineEdit*>(c.box);
        const QString text = line ? line->text() : qobject_cast<QPlainTextEdit*>(c.box)->toPlainText();
        EXPECT_EQ(text, QString(c.chars + (c.box == frm.txtTitle ? 5 : 0), QChar(0x5C71)));
    }
}

} // namespace
