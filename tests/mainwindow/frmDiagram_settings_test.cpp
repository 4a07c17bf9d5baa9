// 用紙設定... and 環境設定... through the main window with the real dialogs:
// the sheets reach the page grid the right way round, Cancel changes
// nothing, the stored paper defaults start the next new diagram; the options
// are written to the settings file, renew the boxes only when a shown option
// changed, and a write that fails is said while the options still apply.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "common/modQuorvane_canvas.h"
#include "document/AppSettings.h"
#include "drawing/DgCanvasNames.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/core/FileOps.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

template <typename T> T* child(QDialog& dialog, const char* name) {
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void press(QDialog& dialog, const char* name) {
    child<QPushButton>(dialog, name)->click();
}

class frmDiagramSettingsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        w = started();
    }
    // The tallest text of the person's box: the name line.
    double nameHeight(int32_t id) {
        double tallest = 0;
        for (CanvasEntity* e : w->State().Document.entities())
            if (e->typeName() == QLatin1String("VDTEXT") && e->layer() == DgLayer::AttrText &&
                GetEntityExtData(*e, QStringLiteral("PersonID"), 0).toInt() == id)
                tallest = std::max(tallest, e->height());
        return tallest;
    }
    // 環境設定: the dialog changed by change, then OK.
    void config(std::function<void(QDialog&)> change) {
        m_ui.thenDialog([change](QDialog& dialog) {
            change(dialog);
            press(dialog, "cmdOK");
        });
        w->Toolbar1Button(QStringLiteral("Config"))->trigger();
    }

    std::unique_ptr<frmDiagram> w;
};

// OK with two sheets down and one across builds two pages one above the
// other (not side by side); Cancel and the close box change nothing.
TEST_F(frmDiagramSettingsTest, PaperDialogSheetsReachThePageGrid) {
    newDiagram(*w, DiagramKind::Explanation);
    DiagramState& s = w->State();
    s.IsModified = false;
    const PaperSettingData before = s.PaperSetting;
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        m_ui.thenDialog([closeBox](QDialog& dialog) {
            child<QComboBox>(dialog, "cmbPaperNumV")->setEditText(QStringLiteral("3"));
            if (closeBox)
                dialog.reject();
            else
                press(dialog, "cmdCancel");
        });
        w->Toolbar1Button(QStringLiteral("PaperSetting"))->trigger();
        EXPECT_EQ(s.Pages.SheetsDown, 1);
        EXPECT_EQ(s.Pages.Areas.size(), 1u);
        EXPECT_EQ(s.PaperSetting.topMargin, before.topMargin);
        EXPECT_FALSE(s.IsModified);
    }

    m_ui.clearRecord();
    m_ui.thenDialog([](QDialog& dialog) {
        EXPECT_EQ(child<QComboBox>(dialog, "cmbPaperNumV")->currentText(), QStringLiteral("1"));
        child<QComboBox>(dialog, "cmbPaperNumV")->setEditText(QStringLiteral("2"));
        child<QComboBox>(dialog, "cmbPaperNumH")->setEditText(QStringLiteral("1"));
        child<QLineEdit>(dialog, "txtMarginT")->setText(QStringLiteral("20"));
        press(dialog, "cmdOK");
    });
    w->MenuItem(QStringLiteral("mnuMapPaper"))->trigger();
    EXPECT_EQ(m_ui.shownDialogs(), QStringList{QStringLiteral("用紙設定")});
    EXPECT_EQ(s.Pages.SheetsDown, 2);
    EXPECT_EQ(s.Pages.SheetsAcross, 1);
    ASSERT_EQ(s.Pages.Areas.size(), 2u);
    const PageArea& top = s.Pages.Areas[0];
    const PageArea& below = s.Pages.Areas[1];
    EXPECT_DOUBLE_EQ(top.x1, below.x1) << "the second page lies under the first";
    EXPECT_LT(below.y2, top.y2);
    EXPECT_DOUBLE_EQ(top.y2 - top.y1, 297);
    EXPECT_EQ(s.PaperSetting.topMargin, 20);
    EXPECT_TRUE(s.IsModified);
}

// 規定値に設定 in the paper dialog of a horizontal diagram stores a title
// position that OK refuses; the next new diagram starts from it.
TEST_F(frmDiagramSettingsTest, StoredPaperDefaultsStartTheNextNewDiagram) {
    newDiagram(*w, DiagramKind::Explanation, WritingDirection::Horizontal);
    m_ui.clearRecord();
    m_ui.thenDialog([this](QDialog& dialog) {
        child<QLineEdit>(dialog, "txtMarginT")->setText(QStringLiteral("15"));
        child<QLineEdit>(dialog, "txtMarginR")->setText(QStringLiteral("10"));
        child<QLineEdit>(dialog, "txtHeaderPos")->setText(QStringLiteral("12"));
        child<QLineEdit>(dialog, "txtFooterPos")->setText(QStringLiteral("18"));
        m_ui.answer(MsgResult::Yes);
        press(dialog, "cmdSetDefault");
        m_ui.answer(MsgResult::OK);
        press(dialog, "cmdOK"); // refused: the title lies inside the top margin
        press(dialog, "cmdCancel");
    });
    w->MenuItem(QStringLiteral("mnuMapPaper"))->trigger();
    ASSERT_EQ(m_ui.boxes().size(), 2u);
    EXPECT_EQ(m_ui.boxes()[1].title, QStringLiteral("表題位置"));
    EXPECT_EQ(w->State().PaperSetting.titlePos, 15) << "Cancel takes nothing";

    m_ui.answer(MsgResult::No); // do not save the diagram
    newDiagram(*w, DiagramKind::Explanation);
    const PaperSettingData& p = w->State().PaperSetting;
    EXPECT_EQ(std::vector<int>({p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin, p.titlePos, p.footerPos}),
              (std::vector<int>{10, 15, 10, 10, 12, 18}));
}

// Without a diagram: OK writes the Config section (read back as the next
// start reads it), takes the options and the date-code switch into the
// window; Cancel and the close box write and change nothing.
TEST_F(frmDiagramSettingsTest, ConfigWritesTheSettingsWithoutADiagram) {
    const ConfigData before = w->State().Config;
    for (bool closeBox : {false, true}) {
        m_ui.thenDialog([closeBox](QDialog& dialog) {
            child<QComboBox>(dialog, "cmbNameSize")->setCurrentIndex(2);
            if (closeBox)
                dialog.reject();
            else
                press(dialog, "cmdCancel");
        });
        w->MenuItem(QStringLiteral("mnuFileConfig"))->trigger();
        EXPECT_EQ(w->State().Config.氏名サイズ, before.氏名サイズ);
        EXPECT_FALSE(QFile::exists(SettingsFilePath()));
    }

    config([](QDialog& dialog) {
        child<QComboBox>(dialog, "cmbNameSize")->setCurrentIndex(2);
        child<QCheckBox>(dialog, "chkInpDateCode")->setChecked(true);
        child<QComboBox>(dialog, "cmbFooter")->setEditText(QStringLiteral("上記のとおり相違ありません。"));
    });
    EXPECT_TRUE(m_ui.boxes().empty());
    EXPECT_EQ(w->State().Config.氏名サイズ, 2);
    EXPECT_EQ(w->Settings().InputDateCode, 1);
    ConfigData read;
    AppSettings settings;
    ReadAppSettings(SettingsFilePath(), read, settings);
    EXPECT_EQ(read.氏名サイズ, 2);
    EXPECT_EQ(read.奥書, QStringLiteral("上記のとおり相違ありません。"));
    EXPECT_EQ(read.交差円弧表現, before.交差円弧表現);
    EXPECT_EQ(settings.InputDateCode, 1);
}

// A shown option renews every box (the name grows with 氏名サイズ); an
// option read only by printing leaves the drawing alone; neither marks the
// diagram modified.
TEST_F(frmDiagramSettingsTest, ConfigRenewsBoxesOnlyForShownOptions) {
    newDiagram(*w, DiagramKind::Explanation);
    const int32_t taro = idOf(*w, QStringLiteral("太郎"));
    DiagramState& s = w->State();
    s.IsModified = false;
    const double small = nameHeight(taro);
    ASSERT_GT(small, 0);

    s.CanUndo = 1;
    config([](QDialog& dialog) { child<QCheckBox>(dialog, "chkExpressCrossEllipse")->toggle(); });
    EXPECT_EQ(s.Config.交差円弧表現, 0);
    EXPECT_EQ(s.CanUndo, 1) << "nothing was renewed";
    EXPECT_DOUBLE_EQ(nameHeight(taro), small);

    config([](QDialog& dialog) { child<QComboBox>(dialog, "cmbNameSize")->setCurrentIndex(2); });
    EXPECT_GT(nameHeight(taro), small);
    EXPECT_EQ(s.CanUndo, 0);
    EXPECT_FALSE(s.IsModified);
}

// A settings file that cannot be written: the error box titled "環境設定";
// the window still works with the new options and renews the boxes.
TEST_F(frmDiagramSettingsTest, ConfigSaysWhenTheFileCannotBeWritten) {
    newDiagram(*w, DiagramKind::Explanation);
    const int32_t taro = idOf(*w, QStringLiteral("太郎"));
    const double small = nameHeight(taro);
    writeBytes(SettingsFilePath(), "[Config]\n氏名サイズ=0\n");
    m_ui.clearRecord();
    m_ui.answer(MsgResult::OK);
    FileOps::resetOperationCount();
    FileOps::setFaultPlan({1, false});
    config([](QDialog& dialog) { child<QComboBox>(dialog, "cmbNameSize")->setCurrentIndex(1); });
    FileOps::setFaultPlan({});
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("環境設定"));
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(m_ui.boxes()[0].text.startsWith(QStringLiteral("75 ")));
    EXPECT_EQ(readBytes(SettingsFilePath()), QByteArray("[Config]\n氏名サイズ=0\n"));
    EXPECT_EQ(w->State().Config.氏名サイズ, 1);
    EXPECT_GT(nameHeight(taro), small);
}

} // namespace
