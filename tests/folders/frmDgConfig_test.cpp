// The options dialog: each option shown by its own control and built back by
// OK, the presets outside a control's list, the combinations the controls
// allow, Cancel and the close box, the text limit and the help page.
#include "folders/frmDgConfig.h"

#include "common/AppPaths.h"
#include "document/support/DiagramFolderFixture.h"
#include "folders/support/FormDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <functional>

namespace {

using Field = uint8_t ConfigData::*;

// Every one-byte option.
const Field AllFields[] = {
    &ConfigData::日付数字漢字変換, &ConfigData::住所数字漢字変換, &ConfigData::相続日記載,
    &ConfigData::相続分記載,       &ConfigData::相続分合計記載,   &ConfigData::配偶者配置方法,
    &ConfigData::人物枠線印刷,     &ConfigData::人物背景印刷,     &ConfigData::交差円弧表現,
    &ConfigData::住所記載,         &ConfigData::本籍記載,         &ConfigData::作成日記載,
    &ConfigData::年齢記載,         &ConfigData::年齢表記,         &ConfigData::凡例位置,
    &ConfigData::被相続人生存時表記, &ConfigData::相続種別記載,   &ConfigData::氏名サイズ,
};

// A record with every option at 0 and no texts: the shown state of each row
// below differs from it only in the row's own controls.
ConfigData zeroRecord() {
    ConfigData c;
    for (Field f : AllFields)
        c.*f = 0;
    return c;
}

// A check box or option: 1 checked, 0 not; a combo box: its index.
int stateOf(const QWidget& form, const char* name) {
    QWidget* w = form.findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentIndex();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->isChecked() ? 1 : 0;
    return -1;
}

class ConfigTest : public DiagramFolderTest {
protected:
    std::unique_ptr<frmDgConfig> open(const ConfigData& c, uint8_t dateCode = 0) {
        auto frm = std::make_unique<frmDgConfig>();
        frm->SetData(c, dateCode);
        frm->show();
        return frm;
    }
    ConfigData ok(frmDgConfig& frm, uint8_t* dateCode = nullptr) {
        click(frm, "cmdOK");
        EXPECT_TRUE(frm.IsOK());
        EXPECT_FALSE(frm.isVisible());
        ConfigData c;
        uint8_t code = 99;
        frm.GetData(c, code);
        if (dateCode)
            *dateCode = code;
        return c;
    }
};

// Each option's value is shown by its own controls (and by no other), and
// OK gives the same value back with every other option unchanged.
TEST_F(ConfigTest, EachOptionRoundTripsThroughItsControls) {
    struct Row {
        const char* what;
        Field field;
        uint8_t value;
        std::vector<std::pair<const char*, int>> shown;
    } rows[] = {
        {"相続種別記載", &ConfigData::相続種別記載, 1, {{"chkInhKind", 1}}},
        {"被相続人生存時表記", &ConfigData::被相続人生存時表記, 1, {{"cmbInheriteeExpress", 1}}},
        {"氏名サイズ", &ConfigData::氏名サイズ, 2, {{"cmbNameSize", 2}}},
        {"住所記載 living", &ConfigData::住所記載, 1, {{"chkShowAddressLive", 1}, {"chkShowAddressDead", 0}}},
        {"住所記載 dead", &ConfigData::住所記載, 2, {{"chkShowAddressLive", 0}, {"chkShowAddressDead", 1}}},
        {"住所記載 both", &ConfigData::住所記載, 3, {{"chkShowAddressLive", 1}, {"chkShowAddressDead", 1}}},
        {"本籍記載 living", &ConfigData::本籍記載, 1, {{"chkShowBaseAddressLive", 1}, {"chkShowBaseAddressDead", 0}}},
        {"本籍記載 dead", &ConfigData::本籍記載, 2, {{"chkShowBaseAddressLive", 0}, {"chkShowBaseAddressDead", 1}}},
        {"住所数字漢字変換", &ConfigData::住所数字漢字変換, 2, {{"cmbConvAddressNum", 2}}},
        {"年齢記載 living", &ConfigData::年齢記載, 1, {{"chkAgeLive", 1}, {"chkAgeDead", 0}}},
        {"年齢記載 dead", &ConfigData::年齢記載, 2, {{"chkAgeLive", 0}, {"chkAgeDead", 1}}},
        {"年齢表記", &ConfigData::年齢表記, 2, {{"cmbAgeFormat", 2}}},
        {"相続分記載", &ConfigData::相続分記載, 1, {{"chkInhRate", 1}}},
        {"相続日記載", &ConfigData::相続日記載, 1, {{"chkInhDate", 1}}},
        {"相続分合計記載", &ConfigData::相続分合計記載, 1, {{"chkInhRateTotal", 1}}},
        {"日付数字漢字変換", &ConfigData::日付数字漢字変換, 1, {{"cmbDateFormat", 1}}},
        {"作成日記載", &ConfigData::作成日記載, 1, {{"chkCreateDate", 1}}},
        {"人物枠線印刷 frames", &ConfigData::人物枠線印刷, 1, {{"chkShowRectPerson", 1}, {"chkShowRectPersonColor", 0}}},
        {"人物枠線印刷 colour", &ConfigData::人物枠線印刷, 2, {{"chkShowRectPerson", 1}, {"chkShowRectPersonColor", 1}}},
        {"人物背景印刷", &ConfigData::人物背景印刷, 1, {{"chkPaintPersonBack", 1}}},
        {"交差円弧表現", &ConfigData::交差円弧表現, 1, {{"chkExpressCrossEllipse", 1}}},
        {"凡例位置 1", &ConfigData::凡例位置, 1, {{"optLegendLB", 1}, {"optLegendNone", 0}}},
        {"凡例位置 2", &ConfigData::凡例位置, 2, {{"optLegendRB", 1}, {"optLegendNone", 0}}},
        {"凡例位置 3", &ConfigData::凡例位置, 3, {{"optLegendLT", 1}, {"optLegendNone", 0}}},
        {"配偶者配置方法", &ConfigData::配偶者配置方法, 1, {{"optFormWifeL", 1}, {"optFormWifeLR", 0}}},
    };
    // With every option at 0, each row's controls show 0 (the first item,
    // unchecked, "なし", "両側に配置").
    auto zero = open(zeroRecord());
    for (const Row& r : rows)
        for (const auto& [name, state] : r.shown)
            if (QString::fromLatin1(name) != QLatin1String("optLegendNone") &&
                QString::fromLatin1(name) != QLatin1String("optFormWifeLR")) {
                EXPECT_EQ(stateOf(*zero, name), 0) << r.what << " " << name;
            }
    EXPECT_TRUE(stateOf(*zero, "optLegendNone"));
    EXPECT_TRUE(stateOf(*zero, "optFormWifeLR"));
    const ConfigData zeroBack = ok(*zero);
    for (Field f : AllFields)
        EXPECT_EQ(zeroBack.*f, 0);

    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ConfigData c = zeroRecord();
        c.*r.field = r.value;
        auto frm = open(c);
        for (const auto& [name, state] : r.shown)
            EXPECT_EQ(stateOf(*frm, name), state) << name;
        const ConfigData back = ok(*frm);
        for (Field f : AllFields)
            EXPECT_EQ(back.*f, c.*f);
    }
}

// The texts and the date-code switch, which lives beside the record.
TEST_F(ConfigTest, TextsAndTheDateCodeSwitchRoundTrip) {
    ConfigData c = zeroRecord();
    c.帳票名 = QStringLiteral("%1　%2　相続図");
    c.奥書 = QStringLiteral("上記のとおり相違ありません。");
    for (uint8_t dateCode : {uint8_t(0), uint8_t(1), uint8_t(7)}) {
        SCOPED_TRACE(dateCode);
        auto frm = open(c, dateCode);
        EXPECT_EQ(stateOf(*frm, "chkInpDateCode"), dateCode != 0);
        EXPECT_EQ(control<QComboBox>(*frm, "cmbDocumentName")->currentText(), c.帳票名);
        uint8_t back = 99;
        const ConfigData read = ok(*frm, &back);
        EXPECT_EQ(back, dateCode != 0 ? 1 : 0);
        EXPECT_EQ(read.帳票名, c.帳票名);
        EXPECT_EQ(read.奥書, c.奥書);
    }
}

// Presets outside a control's list leave the designed state, which OK then
// stores; combinations the controls allow store what the boxes mean.
TEST_F(ConfigTest, PresetsOutsideTheListsAndFreeCombinations) {
    struct Case {
        const char* what;
        Field field;
        uint8_t preset;
        std::function<void(frmDgConfig&)> user; // what the user changes; may be empty
        uint8_t stored;
    } cases[] = {
        {"氏名サイズ 3", &ConfigData::氏名サイズ, 3, {}, 0},
        {"住所数字漢字変換 3", &ConfigData::住所数字漢字変換, 3, {}, 0},
        {"日付数字漢字変換 200", &ConfigData::日付数字漢字変換, 200, {}, 0},
        {"年齢表記 3", &ConfigData::年齢表記, 3, {}, 0},
        {"人物枠線印刷 3", &ConfigData::人物枠線印刷, 3, {}, 0},
        {"凡例位置 4", &ConfigData::凡例位置, 4, {}, 1},
        {"被相続人生存時表記 2", &ConfigData::被相続人生存時表記, 2, {}, 1},
        {"住所記載 3, living unchecked", &ConfigData::住所記載, 3,
         [](frmDgConfig& f) { control<QCheckBox>(f, "chkShowAddressLive")->setChecked(false); }, 2},
        {"colour box alone", &ConfigData::人物枠線印刷, 0,
         [](frmDgConfig& f) { control<QCheckBox>(f, "chkShowRectPersonColor")->setChecked(true); }, 0},
        {"年齢記載 5 (bits 1 and 4)", &ConfigData::年齢記載, 5, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigData preset = zeroRecord();
        preset.*c.field = c.preset;
        auto frm = open(preset);
        if (c.user)
            c.user(*frm);
        EXPECT_EQ(ok(*frm).*c.field, c.stored);
    }
    // Out-of-list presets leave the first item shown.
    ConfigData preset = zeroRecord();
    preset.氏名サイズ = 3;
    preset.被相続人生存時表記 = 2;
    auto frm = open(preset);
    EXPECT_EQ(stateOf(*frm, "cmbNameSize"), 0);
    EXPECT_EQ(stateOf(*frm, "cmbInheriteeExpress"), 1);
}

// The designed state before SetData: three boxes checked, "左下/右下" and
// "両側に配置" chosen, the first item of each list.
TEST_F(ConfigTest, DesignedStateBeforeSetData) {
    frmDgConfig frm;
    for (const char* name : {"chkInhKind", "chkInhRate", "chkExpressCrossEllipse", "optLegendLB", "optFormWifeLR"})
        EXPECT_EQ(stateOf(frm, name), 1) << name;
    for (const char* name : {"chkInhDate", "chkShowAddressLive", "chkShowRectPerson", "chkInpDateCode"})
        EXPECT_EQ(stateOf(frm, name), 0) << name;
    for (const char* name : {"cmbNameSize", "cmbConvAddressNum", "cmbAgeFormat", "cmbDateFormat", "cmbInheriteeExpress"})
        EXPECT_EQ(stateOf(frm, name), 0) << name;
}

TEST_F(ConfigTest, CancelAndTheCloseBoxAreNotOk) {
    expectCancelAndCloseBoxEndWithoutOk([this]() -> std::unique_ptr<OkForm> { return open(zeroRecord()); });
}

// The title and footer boxes stop at 80 bytes: 40 full-width characters.
TEST_F(ConfigTest, TextBoxesTakeEightyBytes) {
    auto frm = open(zeroRecord());
    for (const char* name : {"cmbDocumentName", "cmbFooter"}) {
        QLineEdit* edit = control<QComboBox>(*frm, name)->lineEdit();
        edit->clear();
        edit->insert(QString(41, QChar(0x3042)));
        EXPECT_EQ(edit->text().size(), 40) << name;
        edit->clear();
        edit->insert(QString(81, QLatin1Char('a')));
        EXPECT_EQ(edit->text().size(), 80) << name;
    }
}

// ヘルプ opens the manual at page 66.
TEST_F(ConfigTest, HelpOpensTheManualAtItsPage) {
    writeBytes(ManualFilePath(), "%PDF-1.4\n");
    m_ui.setDesktopHandler(QStringLiteral("/usr/bin/evince"));
    auto frm = open(zeroRecord());
    click(*frm, "cmdHelp");
    ASSERT_EQ(m_ui.startedPrograms().size(), 1u);
    EXPECT_EQ(m_ui.startedPrograms()[0].arguments, (QStringList{QStringLiteral("--page-index=66"), ManualFilePath()}));
    EXPECT_TRUE(frm->isVisible());

    const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        ConfigData c;
        c.帳票名 = QStringLiteral("%1　%2　　相続関係説明図");
        c.奥書 = QStringLiteral("相続および住所を証する書面は還付した。");
        c.住所記載 = 3;
        c.凡例位置 = 2;
        auto shown = open(c, 1);
        QApplication::processEvents();
        shown->grab().save(QDir(folder).filePath(QStringLiteral("frmDgConfig_preset.png")));
    }
}

} // namespace
