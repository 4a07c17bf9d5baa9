/*
 * Builds the settings form in code and carries a ConfigData, plus the separate flag for typing
 * dates as codes, through its controls. SetData spreads the values over check boxes, lists and
 * option buttons; cmdOK_Click gathers them into m_config and m_inputDateCode, and GetData copies
 * those two out. The caller therefore fills the form, lets the user close it with OK and only then
 * fetches the result. The lists store positions, not texts, so the order of their items is part of
 * the stored format, and SetData and cmdOK_Click must use the same codes.
 */
#include "folders/frmDgConfig.h"

#include "common/AppPaths.h"
#include "common/modQuorvane_ui.h"
#include "platform/ui/widgets/FormKit.h"
#include "platform/ui/widgets/InputLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

using FormKit::named;

namespace {

constexpr long ManualPage = 66;
// The title and footer boxes take 80 bytes of the Japanese code page.
constexpr int TextBytes = 80;

// Shared by the age and the date lists. The position of an item is the value stored, so putting a
// new item anywhere but at the end would change the meaning of settings already saved.
const QStringList NumeralItems = {QStringLiteral("数字"), QStringLiteral("漢数字 (一二三・・・)"),
                                  QStringLiteral("大字 (壱弐参・・・)")};

// A list to choose from without typing. It starts on its first item, so there is a selection,
// stored as 0, even before SetData runs.
QComboBox* pickList(QWidget* parent, const char* name, const QStringList& items) {
    auto* combo = named(new QComboBox(parent), name);
    combo->addItems(items);
    combo->setCurrentIndex(0);
    // Wide enough for the longest item in full-width characters, with room
    // for the arrow.
    int widest = 0;
    for (const QString& item : items)
        widest = std::max(widest, combo->fontMetrics().horizontalAdvance(item));
    combo->setMinimumWidth(widest + 2 * combo->fontMetrics().height() + 8);
    return combo;
}

// A box for free text in which the items are only suggestions. What counts is the text in the edit
// field, so it is read with currentText and not by index.
QComboBox* textCombo(QWidget* parent, const char* name, const QStringList& items) {
    auto* combo = named(new QComboBox(parent), name);
    combo->setEditable(true);
    // Without this, pressing Enter would add the typed text to the list of suggestions.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    InputLimit::setByteLimit(combo, TextBytes);
    InputLimit::refuseControls(combo); // a value of the settings file, one line
    // 40 full-width characters at two bytes each in the Japanese code page are the 80 bytes of
    // TextBytes, so the longest such text is visible at once.
    combo->setMinimumWidth(combo->fontMetrics().horizontalAdvance(QString(40, QChar(0x3042))));
    return combo;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, bool checked = false) {
    auto* box = named(new QCheckBox(caption, parent), name);
    box->setChecked(checked);
    return box;
}

// The layout is created without a parent; the grid it is added to takes ownership. The stretch at
// the end keeps the controls together at the left at their own widths.
QHBoxLayout* row(std::initializer_list<QWidget*> controls) {
    auto* layout = new QHBoxLayout;
    for (QWidget* control : controls)
        layout->addWidget(control);
    layout->addStretch();
    return layout;
}

// A combo's selected index as the option stores it, 0 without a selection.
uint8_t indexOf(const QComboBox* combo) {
    // Qt reports no selection as -1, which the cast alone would turn into 255.
    return static_cast<uint8_t>(combo->currentIndex() < 0 ? 0 : combo->currentIndex());
}

// Selects item intValue when the list has it; else the selection stays.
void selectIfListed(QComboBox* combo, int intValue) {
    // A stored 5 in a list of three is ignored, and a later OK then stores the item shown instead
    // of the 5.
    if (intValue < combo->count())
        combo->setCurrentIndex(intValue);
}

// Packs a pair of boxes into one value: living 1, dead 2, both 3, neither 0. SetData takes it
// apart again with & 1 and & 2.
uint8_t bits(const QCheckBox* living, const QCheckBox* dead) {
    return static_cast<uint8_t>((living->isChecked() ? 1 : 0) + (dead->isChecked() ? 2 : 0));
}

} // namespace

// Each control is created as a child of its frame first and placed in the frame's grid afterwards.
// The check marks set here are only starting values, which SetData overwrites.
frmDgConfig::frmDgConfig(QWidget* parent) : OkForm(parent) {
    setWindowTitle(QStringLiteral("環境設定"));

    auto* fraPerson = named(new QGroupBox(QStringLiteral("人物情報"), this), "Frame4");
    chkInhKind = checkBox(fraPerson, "chkInhKind", QStringLiteral("相続種別を記載する"), true);
    cmbInheriteeExpress =
        pickList(fraPerson, "cmbInheriteeExpress", {QStringLiteral("「被相続人」"), QStringLiteral("「所有者」")});
    cmbNameSize = pickList(fraPerson, "cmbNameSize", {QStringLiteral("小"), QStringLiteral("中"), QStringLiteral("大")});
    chkShowAddressLive = checkBox(fraPerson, "chkShowAddressLive", QStringLiteral("生存時"));
    chkShowAddressDead = checkBox(fraPerson, "chkShowAddressDead", QStringLiteral("死亡時"));
    chkShowBaseAddressLive = checkBox(fraPerson, "chkShowBaseAddressLive", QStringLiteral("生存時"));
    chkShowBaseAddressDead = checkBox(fraPerson, "chkShowBaseAddressDead", QStringLiteral("死亡時"));
    cmbConvAddressNum = pickList(fraPerson, "cmbConvAddressNum",
                                 {QStringLiteral("置き換えしない"), QStringLiteral("漢数字 (一二三・・・)に置換"),
                                  QStringLiteral("大字 (壱弐参・・・)に置換")});
    chkAgeLive = checkBox(fraPerson, "chkAgeLive", QStringLiteral("生存時"));
    chkAgeDead = checkBox(fraPerson, "chkAgeDead", QStringLiteral("死亡時（享年）"));
    cmbAgeFormat = pickList(fraPerson, "cmbAgeFormat", NumeralItems);
    chkInhRate = checkBox(fraPerson, "chkInhRate", QStringLiteral("相続分（相続別）を記載する"), true);
    chkInhDate = checkBox(fraPerson, "chkInhDate", QStringLiteral("相続日を記載する"));
    chkInhRateTotal = checkBox(fraPerson, "chkInhRateTotal", QStringLiteral("相続分（合計）を記載する"));
    cmbDateFormat = pickList(fraPerson, "cmbDateFormat", NumeralItems);
    chkInpDateCode = checkBox(fraPerson, "chkInpDateCode", QStringLiteral("日付をコードで入力する"));

    // The captions are plain char literals decoded as UTF-8, so they come out right only when the
    // compiler also stores them as UTF-8.
    auto label = [](QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); };
    auto* personGrid = new QGridLayout(fraPerson);
    int r = 0;
    personGrid->addWidget(chkInhKind, r++, 0, 1, 2);
    // A caption and its control share one row: the caption uses r as it is, and the control's r++
    // moves on to the next row. A new pair must keep this pattern, or two rows fall on top of each
    // other.
    personGrid->addWidget(label(fraPerson, "被相続人が生存している場合の表記"), r, 0);
    personGrid->addLayout(row({cmbInheriteeExpress}), r++, 1);
    personGrid->addWidget(label(fraPerson, "氏名文字サイズ"), r, 0);
    personGrid->addLayout(row({cmbNameSize}), r++, 1);
    personGrid->addWidget(label(fraPerson, "住所を記載する"), r, 0);
    personGrid->addLayout(row({chkShowAddressLive, chkShowAddressDead}), r++, 1);
    personGrid->addWidget(label(fraPerson, "本籍を記載する"), r, 0);
    personGrid->addLayout(row({chkShowBaseAddressLive, chkShowBaseAddressDead}), r++, 1);
    personGrid->addWidget(label(fraPerson, "住所の数字を漢数字に変換する"), r, 0);
    personGrid->addLayout(row({cmbConvAddressNum}), r++, 1);
    personGrid->addWidget(label(fraPerson, "年齢を記載する"), r, 0);
    personGrid->addLayout(row({chkAgeLive, chkAgeDead}), r++, 1);
    personGrid->addWidget(label(fraPerson, "　記載方法"), r, 0);
    personGrid->addLayout(row({cmbAgeFormat}), r++, 1);
    personGrid->addWidget(chkInhRate, r++, 0, 1, 2);
    personGrid->addWidget(chkInhDate, r++, 0, 1, 2);
    personGrid->addWidget(chkInhRateTotal, r++, 0, 1, 2);
    personGrid->addWidget(label(fraPerson, "日付の記載方法"), r, 0);
    personGrid->addLayout(row({cmbDateFormat}), r++, 1);
    personGrid->addWidget(chkInpDateCode, r++, 0, 1, 2);
    // By now r is the row below the last control. Giving that empty row the stretch lets it take
    // the spare height, so the rows above stay close together.
    personGrid->setRowStretch(r, 1);

    auto* fraPrint = named(new QGroupBox(QStringLiteral("印刷"), this), "fraPrint");
    cmbDocumentName = textCombo(fraPrint, "cmbDocumentName", {QStringLiteral("%1　%2　　相続関係説明図")});
    chkCreateDate = checkBox(fraPrint, "chkCreateDate", QStringLiteral("作成日を記載する"));
    cmbFooter = textCombo(fraPrint, "cmbFooter",
                          {QStringLiteral("相続および住所を証する書面は還付した。"),
                           QStringLiteral("右記のとおり相違ありません。"), QStringLiteral("上記のとおり相違ありません。")});
    // This box and the colour box make one stored value: 0 without a frame, 1 with this box alone,
    // 2 with both.
    chkShowRectPerson = checkBox(fraPrint, "chkShowRectPerson", QStringLiteral("人物の周りに枠線を印刷する　（"));
    chkShowRectPersonColor = checkBox(fraPrint, "chkShowRectPersonColor", QStringLiteral("カラーで印刷 ）"));
    chkPaintPersonBack = checkBox(fraPrint, "chkPaintPersonBack", QStringLiteral("人物の背景を印刷する"));
    chkExpressCrossEllipse =
        checkBox(fraPrint, "chkExpressCrossEllipse", QStringLiteral("関係線が交差する箇所は円弧で表す"), true);
    // Option buttons with the same parent exclude one another, so the legend buttons get a frame
    // of their own, apart from the pair in fraAlign.
    auto* fraLegend = named(new QGroupBox(fraPrint), "Frame3");
    optLegendNone = named(new QRadioButton(QStringLiteral("なし"), fraLegend), "optLegendNone");
    optLegendLB = named(new QRadioButton(QStringLiteral("左下/右下"), fraLegend), "optLegendLB");
    optLegendRB = named(new QRadioButton(QStringLiteral("右下/右上"), fraLegend), "optLegendRB");
    optLegendLT = named(new QRadioButton(QStringLiteral("左上/左下"), fraLegend), "optLegendLT");
    // Corresponds to the stored value 1, which is also what cmdOK_Click falls back to.
    optLegendLB->setChecked(true);
    auto* legendRow = new QHBoxLayout(fraLegend);
    legendRow->addWidget(label(fraLegend, "凡例記載位置"));
    legendRow->addWidget(label(fraLegend, "(縦書/横書)"));
    for (QRadioButton* option : {optLegendNone, optLegendLB, optLegendRB, optLegendLT})
        legendRow->addWidget(option);
    legendRow->addStretch();

    auto* printGrid = new QGridLayout(fraPrint);
    // The second grid counts its rows from 0 again.
    r = 0;
    printGrid->addWidget(label(fraPrint, "タイトル様式"), r, 0);
    printGrid->addWidget(cmbDocumentName, r++, 1);
    printGrid->addWidget(label(fraPrint, "( %1 : 「被相続人」「所有者」の文字, %2 : 被相続人氏名 )"), r++, 1);
    printGrid->addWidget(label(fraPrint, "補足欄"), r, 0);
    printGrid->addWidget(chkCreateDate, r++, 1);
    printGrid->addWidget(label(fraPrint, "奥書"), r, 0);
    printGrid->addWidget(cmbFooter, r++, 1);
    printGrid->addWidget(label(fraPrint, "人物記載方法"), r, 0);
    auto* frameRow = new QHBoxLayout;
    // The two captions read as one phrase, with the bracket opened in the first and closed in the
    // second, so the boxes stand side by side without a gap.
    frameRow->setSpacing(0);
    frameRow->addWidget(chkShowRectPerson);
    frameRow->addWidget(chkShowRectPersonColor);
    frameRow->addStretch();
    printGrid->addLayout(frameRow, r++, 1);
    printGrid->addWidget(chkPaintPersonBack, r++, 1);
    printGrid->addWidget(chkExpressCrossEllipse, r++, 1);
    printGrid->addWidget(fraLegend, r++, 0, 1, 2);

    auto* fraAlign = named(new QGroupBox(QStringLiteral("整列機能"), this), "Frame2");
    optFormWifeLR = named(new QRadioButton(QStringLiteral("両側に配置"), fraAlign), "optFormWifeLR");
    optFormWifeL = named(new QRadioButton(QStringLiteral("片側にのみ配置"), fraAlign), "optFormWifeL");
    optFormWifeLR->setChecked(true);
    auto* alignRow = new QHBoxLayout(fraAlign);
    alignRow->addWidget(label(fraAlign, "配偶者が２人以上の場合の整列"));
    alignRow->addWidget(optFormWifeLR);
    alignRow->addWidget(optFormWifeL);
    alignRow->addStretch();

    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOK");
    cmdCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), this, "cmdCancel");
    cmdHelp = FormKit::pushButton(QStringLiteral("ヘルプ"), this, "cmdHelp");

    // The print and align frames are stacked in a right-hand column beside the taller list of
    // person settings; the stretch below them keeps them at the top.
    auto* right = new QVBoxLayout;
    right->addWidget(fraPrint);
    right->addWidget(fraAlign);
    right->addStretch();
    auto* frames = new QHBoxLayout;
    frames->addWidget(fraPerson);
    frames->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttonRow({cmdOK, cmdCancel, cmdHelp}));
    // The controls are listed in the order in which the form shows them: person frame, print
    // frame, align frame, then the buttons.
    finishControls({chkInhKind, cmbInheriteeExpress, cmbNameSize, chkShowAddressLive, chkShowAddressDead,
                    chkShowBaseAddressLive, chkShowBaseAddressDead, cmbConvAddressNum, chkAgeLive, chkAgeDead,
                    cmbAgeFormat, chkInhRate, chkInhDate, chkInhRateTotal, cmbDateFormat, chkInpDateCode,
                    cmbDocumentName, chkCreateDate, cmbFooter, chkShowRectPerson, chkShowRectPersonColor,
                    chkPaintPersonBack, chkExpressCrossEllipse, optLegendNone, optLegendLB, optLegendRB, optLegendLT,
                    optFormWifeLR, optFormWifeL, cmdOK, cmdCancel, cmdHelp});

    // Only the buttons are connected, so SetData can change the other controls without setting off
    // a handler of this form.
    connect(cmdOK, &QPushButton::clicked, this, &frmDgConfig::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgConfig::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmDgConfig::cmdHelp_Click);
}

// Changes the controls only. m_config and m_inputDateCode stay as they were until OK, so GetData
// does not return these values straight after this call.
void frmDgConfig::SetData(const ConfigData& config, uint8_t bytInputDateCode) {
    chkInhKind->setChecked(config.相続種別記載 != 0);
    // Any value other than 0 shows the second item and is stored as 1 after OK.
    cmbInheriteeExpress->setCurrentIndex(config.被相続人生存時表記 == 0 ? 0 : 1);
    selectIfListed(cmbNameSize, config.氏名サイズ);
    // A stored 3 ticks both boxes, a 2 only the one for the dead.
    chkShowAddressLive->setChecked(config.住所記載 & 1);
    chkShowAddressDead->setChecked(config.住所記載 & 2);
    chkShowBaseAddressLive->setChecked(config.本籍記載 & 1);
    chkShowBaseAddressDead->setChecked(config.本籍記載 & 2);
    selectIfListed(cmbConvAddressNum, config.住所数字漢字変換);
    chkAgeLive->setChecked(config.年齢記載 & 1);
    chkAgeDead->setChecked(config.年齢記載 & 2);
    selectIfListed(cmbAgeFormat, config.年齢表記);
    chkInhRate->setChecked(config.相続分記載 != 0);
    chkInhDate->setChecked(config.相続日記載 != 0);
    chkInhRateTotal->setChecked(config.相続分合計記載 != 0);
    selectIfListed(cmbDateFormat, config.日付数字漢字変換);
    chkInpDateCode->setChecked(bytInputDateCode != 0);
    // setEditText puts in any text, whether or not it is among the suggestions.
    cmbDocumentName->setEditText(config.帳票名);
    chkCreateDate->setChecked(config.作成日記載 != 0);
    cmbFooter->setEditText(config.奥書);
    // Frames: 1 plain, 2 in colour; any other value shows none.
    chkShowRectPerson->setChecked(config.人物枠線印刷 == 1 || config.人物枠線印刷 == 2);
    chkShowRectPersonColor->setChecked(config.人物枠線印刷 == 2);
    chkPaintPersonBack->setChecked(config.人物背景印刷 != 0);
    chkExpressCrossEllipse->setChecked(config.交差円弧表現 != 0);
    // The place in this array is the stored value, 0 to 3, and must agree with the chain of tests
    // in cmdOK_Click.
    QRadioButton* const legend[] = {optLegendNone, optLegendLB, optLegendRB, optLegendLT};
    // A larger value would index past the array; it leaves the button already chosen, at first
    // optLegendLB.
    if (config.凡例位置 <= 3)
        legend[config.凡例位置]->setChecked(true);
    (config.配偶者配置方法 != 0 ? optFormWifeL : optFormWifeLR)->setChecked(true);
}

// Gives what the last OK gathered. After a cancel these are still the earlier values and not what
// the controls show, so the caller has to look at how the form ended.
void frmDgConfig::GetData(ConfigData& config, uint8_t& bytInputDateCode) const {
    config = m_config;
    bytInputDateCode = m_inputDateCode;
}

// Writes straight into m_config through the reference. Everything has to be gathered before
// endWith, since the caller reads the members and not the controls.
void frmDgConfig::cmdOK_Click() {
    ConfigData& c = m_config;
    c.相続種別記載 = chkInhKind->isChecked() ? 1 : 0;
    // The test for < 1 also covers -1, no selection, which gives 0 like the first item.
    c.被相続人生存時表記 = cmbInheriteeExpress->currentIndex() < 1 ? 0 : 1;
    c.氏名サイズ = indexOf(cmbNameSize);
    c.住所記載 = bits(chkShowAddressLive, chkShowAddressDead);
    c.本籍記載 = bits(chkShowBaseAddressLive, chkShowBaseAddressDead);
    c.住所数字漢字変換 = indexOf(cmbConvAddressNum);
    c.年齢記載 = bits(chkAgeLive, chkAgeDead);
    c.年齢表記 = indexOf(cmbAgeFormat);
    c.相続分記載 = chkInhRate->isChecked() ? 1 : 0;
    c.相続日記載 = chkInhDate->isChecked() ? 1 : 0;
    c.相続分合計記載 = chkInhRateTotal->isChecked() ? 1 : 0;
    c.日付数字漢字変換 = indexOf(cmbDateFormat);
    m_inputDateCode = chkInpDateCode->isChecked() ? 1 : 0;
    // Text can also reach this box through setEditText, so the one-line rule of textCombo is
    // applied once more before the value is kept.
    c.帳票名 = InputLimit::withoutControls(cmbDocumentName->currentText());
    c.作成日記載 = chkCreateDate->isChecked() ? 1 : 0;
    c.奥書 = InputLimit::withoutControls(cmbFooter->currentText());
    // The colour box alone prints no frame.
    c.人物枠線印刷 = !chkShowRectPerson->isChecked() ? 0 : chkShowRectPersonColor->isChecked() ? 2 : 1;
    c.人物背景印刷 = chkPaintPersonBack->isChecked() ? 1 : 0;
    c.交差円弧表現 = chkExpressCrossEllipse->isChecked() ? 1 : 0;
    // The last branch stands for optLegendLB and needs no test of its own, because one button of
    // the group is checked from the constructor on.
    if (optLegendNone->isChecked())
        c.凡例位置 = 0;
    else if (optLegendRB->isChecked())
        c.凡例位置 = 2;
    else if (optLegendLT->isChecked())
        c.凡例位置 = 3;
    else
        c.凡例位置 = 1;
    // 0 places spouses on both sides, 1 on one side only; SetData reads any value other than 0 as
    // one side.
    c.配偶者配置方法 = optFormWifeLR->isChecked() ? 0 : 1;
    endWith(true);
}

// No control is read, so the members keep their values. The controls still hold the user's
// changes, and showing the same form again calls for SetData first.
void frmDgConfig::cmdCancel_Click() {
    endWith(false);
}

// Does not call endWith, so the form stays open with its entries while the manual is shown.
void frmDgConfig::cmdHelp_Click() {
    OpenManual(ManualFilePath(), ManualPage, this);
}
