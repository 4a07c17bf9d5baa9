#include "folders/frmDgPaperSetting.h"

#include "common/AppPaths.h"
#include "common/widgets/modQuorvane_combo.h"
#include "document/AppSettings.h"
#include "model/CMaterial.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbText.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/widgets/FormKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

using FormKit::named;

namespace {

constexpr int16_t PaperA4 = 14;
constexpr int16_t Portrait = 1;
constexpr int16_t Landscape = 2;
constexpr int16_t Vertical = 0;

// Input limits in bytes of the Japanese code page.
constexpr int LengthBytes = 2;
constexpr int SheetsBytes = 2;
constexpr int ScaleBytes = 3;
constexpr int CreatorHeightBytes = 2;

const QString MarginTitle = QStringLiteral("余白");
const QString MarginNotNumeric = QStringLiteral("余白は数字で入力してください。");

// What a number box must hold and what each refusal says. Without emptyText
// an empty box reads as emptyValue, which must then pass the range too;
// without rangeText any number passes.
struct NumberRule {
    QString title;
    QString emptyText;
    int32_t emptyValue;
    QString notNumericText;
    QString rangeText;
    int32_t min;
    int32_t max;
};

// The number in the box as a whole number (a half to the even neighbour),
// or nothing after the refusal's message.
std::optional<int16_t> readNumber(QWidget* owner, const QString& text, const NumberRule& rule) {
    auto refuse = [&](const QString& message) {
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation, rule.title, 1, owner);
        return std::nullopt;
    };
    double value = rule.emptyValue;
    if (text.isEmpty()) {
        if (!rule.emptyText.isEmpty())
            return refuse(rule.emptyText);
    } else if (!VbText::isNumeric(text)) {
        return refuse(rule.notNumericText);
    } else {
        // Compared before narrowing, so that "9e9" is out of range rather
        // than an overflow.
        value = std::nearbyint(VbText::toDouble(text));
    }
    if (!rule.rangeText.isEmpty() && (value < rule.min || value > rule.max))
        return refuse(rule.rangeText);
    return CheckedInt16(static_cast<int64_t>(value));
}

NumberRule sheetsRule(const QString& strWhich) {
    return {QStringLiteral("用紙枚数"),
            QStringLiteral("用紙%1枚数を入力してください。").arg(strWhich),
            0,
            QStringLiteral("用紙%1枚数は数字で入力してください。").arg(strWhich),
            QStringLiteral("用紙%1枚数は1～3の範囲で入力してください。").arg(strWhich),
            1,
            3};
}

NumberRule marginRule(int32_t lngMin, int32_t lngMax) {
    return {MarginTitle,
            QString(),
            0,
            MarginNotNumeric,
            QStringLiteral("余白は%1～%2の範囲で入力してください。").arg(lngMin).arg(lngMax),
            lngMin,
            lngMax};
}

QLineEdit* numberBox(QWidget* parent, const char* name, const QString& text) {
    QLineEdit* box = FormKit::textBox(parent, name, InputLimit::ImeMode::Off, LengthBytes);
    FormKit::fitWidthTo(box, QStringLiteral("0000"));
    box->setText(text);
    return box;
}

QComboBox* numberCombo(QWidget* parent, const char* name, int bytes, const QStringList& items) {
    auto* combo = named(new QComboBox(parent), name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    InputLimit::setByteLimit(combo, bytes);
    InputLimit::setImeMode(combo, InputLimit::ImeMode::Off);
    FormKit::fitWidthTo(combo, QStringLiteral("000000"));
    return combo;
}

const QString TitleName = QStringLiteral("表題位置");
const QString FooterName = QStringLiteral("奥書位置");
const QString FooterLeftText = QStringLiteral("奥書位置は、左の余白以上の値で入力してください。");

// Puts a value that passed its check into its field; false after a refusal.
bool take(const std::optional<int16_t>& value, int16_t& field) {
    if (!value)
        return false;
    field = *value;
    return true;
}

QLabel* unit(QWidget* parent, const QString& text = QStringLiteral("mm")) {
    return new QLabel(text, parent);
}

// A row of controls pushed to the left.
QHBoxLayout* row(std::initializer_list<QWidget*> controls) {
    auto* layout = new QHBoxLayout;
    for (QWidget* control : controls)
        layout->addWidget(control);
    layout->addStretch();
    return layout;
}

} // namespace

frmDgPaperSetting::frmDgPaperSetting(const CMaterial& material, QWidget* parent)
    : OkForm(parent), m_material(material) {
    setWindowTitle(QStringLiteral("用紙設定"));

    fraPaper = named(new QGroupBox(QStringLiteral("様式"), this), "fraPaper");
    cmbPaperSize = named(new QComboBox(fraPaper), "cmbPaperSize");
    FormKit::fitWidthTo(cmbPaperSize, QStringLiteral("MMMMMM"));
    optPaperOrP = named(new QRadioButton(QStringLiteral("縦"), fraPaper), "optPaperOrP");
    optPaperOrL = named(new QRadioButton(QStringLiteral("横"), fraPaper), "optPaperOrL");
    const QString ten = QStringLiteral("10");
    txtMarginT = numberBox(fraPaper, "txtMarginT", ten);
    txtMarginB = numberBox(fraPaper, "txtMarginB", ten);
    txtMarginL = numberBox(fraPaper, "txtMarginL", ten);
    txtMarginR = numberBox(fraPaper, "txtMarginR", ten);
    lblHeader = named(new QLabel(QStringLiteral("表題位置"), fraPaper), "lblHeader");
    lblHeaderPos = named(new QLabel(QStringLiteral("用紙右から"), fraPaper), "lblHeaderPos");
    txtHeaderPos = numberBox(fraPaper, "txtHeaderPos", QStringLiteral("20"));
    lblFooter = named(new QLabel(QStringLiteral("奥書位置"), fraPaper), "lblFooter");
    lblFooterPos = named(new QLabel(QStringLiteral("用紙左から"), fraPaper), "lblFooterPos");
    txtFooterPos = numberBox(fraPaper, "txtFooterPos", QStringLiteral("20"));
    lblMarginP = named(new QLabel(QStringLiteral("認証文貼付欄"), fraPaper), "lblMarginP");
    txtMarginP = numberBox(fraPaper, "txtMarginP", QStringLiteral("50"));
    lblMarginPUnit = named(unit(fraPaper), "lblMarginPUnit");
    lblCreatorSize = named(new QLabel(QStringLiteral("作成者欄サイズ"), fraPaper), "lblCreatorSize");
    lblCreatorSizeH = named(new QLabel(QStringLiteral("縦"), fraPaper), "lblCreatorSizeH");
    cmbCreatorSizeH = numberCombo(fraPaper, "cmbCreatorSizeH", CreatorHeightBytes, {});
    lblCreatorSizeUnit = named(unit(fraPaper), "lblCreatorSizeUnit");

    auto* paperGrid = new QGridLayout(fraPaper);
    paperGrid->addWidget(new QLabel(QStringLiteral("用紙"), fraPaper), 0, 0);
    paperGrid->addLayout(row({cmbPaperSize, optPaperOrP, optPaperOrL}), 0, 1, 1, 3);
    paperGrid->addWidget(new QLabel(QStringLiteral("余白"), fraPaper), 1, 0);
    paperGrid->addLayout(row({new QLabel(QStringLiteral("上"), fraPaper), txtMarginT, unit(fraPaper),
                              new QLabel(QStringLiteral("下"), fraPaper), txtMarginB, unit(fraPaper)}),
                         1, 1, 1, 3);
    paperGrid->addLayout(row({new QLabel(QStringLiteral("左"), fraPaper), txtMarginL, unit(fraPaper),
                              new QLabel(QStringLiteral("右"), fraPaper), txtMarginR, unit(fraPaper)}),
                         2, 1, 1, 3);
    paperGrid->addWidget(lblHeader, 3, 0);
    paperGrid->addWidget(lblHeaderPos, 3, 1);
    paperGrid->addLayout(row({txtHeaderPos, unit(fraPaper)}), 3, 2);
    paperGrid->addWidget(lblFooter, 4, 0);
    paperGrid->addWidget(lblFooterPos, 4, 1);
    paperGrid->addLayout(row({txtFooterPos, unit(fraPaper)}), 4, 2);
    paperGrid->addWidget(lblMarginP, 5, 0);
    paperGrid->addLayout(row({txtMarginP, lblMarginPUnit}), 5, 2);
    paperGrid->addWidget(lblCreatorSize, 6, 0);
    paperGrid->addWidget(lblCreatorSizeH, 6, 1, Qt::AlignRight);
    paperGrid->addLayout(row({cmbCreatorSizeH, lblCreatorSizeUnit}), 6, 2);
    paperGrid->setColumnStretch(3, 1);

    auto* fraSheets = named(new QGroupBox(QStringLiteral("用紙枚数"), this), "Frame2");
    cmbPaperNumV = numberCombo(fraSheets, "cmbPaperNumV", SheetsBytes, {});
    cmbPaperNumH = numberCombo(fraSheets, "cmbPaperNumH", SheetsBytes, {});
    auto* sheetsLayout = new QVBoxLayout(fraSheets);
    sheetsLayout->addLayout(row({new QLabel(QStringLiteral("縦"), fraSheets), cmbPaperNumV,
                                 new QLabel(QStringLiteral("枚"), fraSheets)}));
    sheetsLayout->addLayout(row({new QLabel(QStringLiteral("横"), fraSheets), cmbPaperNumH,
                                 new QLabel(QStringLiteral("枚"), fraSheets)}));

    auto* fraScale = named(new QGroupBox(QStringLiteral("縮尺"), this), "Frame3");
    cmbScale = numberCombo(fraScale, "cmbScale", ScaleBytes,
                           {QStringLiteral("150"), QStringLiteral("138"), QStringLiteral("125"), QStringLiteral("113"),
                            QStringLiteral("100"), QStringLiteral("90"), QStringLiteral("80"), QStringLiteral("70"),
                            QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("40"), QStringLiteral("30"),
                            QStringLiteral("20")});
    cmbScale->setEditText(QStringLiteral("100"));
    auto* scaleLayout = new QVBoxLayout(fraScale);
    scaleLayout->addLayout(row({cmbScale, new QLabel(QStringLiteral("%"), fraScale)}));
    scaleLayout->addStretch();

    fraLegend = named(new QGroupBox(QStringLiteral("凡例記載位置"), this), "fraLegend");
    optLegendNone = named(new QRadioButton(QStringLiteral("なし"), fraLegend), "optLegendNone");
    optLegendLB = named(new QRadioButton(QStringLiteral("左下"), fraLegend), "optLegendLB");
    optLegendRB = named(new QRadioButton(QStringLiteral("右下"), fraLegend), "optLegendRB");
    optLegendLT = named(new QRadioButton(QStringLiteral("左上"), fraLegend), "optLegendLT");
    auto* legendLayout = new QVBoxLayout(fraLegend);
    for (QRadioButton* option : {optLegendNone, optLegendLB, optLegendRB, optLegendLT})
        legendLayout->addWidget(option);

    cmdReset = FormKit::pushButton(QStringLiteral("リセット"), this, "cmdReset");
    cmdSetDefault = FormKit::pushButton(QStringLiteral("規定値に設定"), this, "cmdSetDefault");
    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOK");
    cmdCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), this, "cmdCancel");

    auto* side = new QVBoxLayout;
    side->addWidget(fraSheets);
    side->addWidget(fraScale);
    side->addWidget(fraLegend);
    side->addStretch();
    auto* frames = new QHBoxLayout;
    frames->addWidget(fraPaper, 1);
    frames->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdReset);
    buttons->addWidget(cmdSetDefault);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttons);

    // The statutory list's rows keep their room while hidden, so that the
    // frame looks alike for both kinds.
    for (QWidget* control : std::initializer_list<QWidget*>{lblMarginP, txtMarginP, lblMarginPUnit, lblCreatorSize,
                                                            lblCreatorSizeH, cmbCreatorSizeH, lblCreatorSizeUnit}) {
        FormKit::keepPlaceWhenHidden(control);
        control->setVisible(false);
    }
    finishControls({cmbPaperSize, optPaperOrP, optPaperOrL, txtMarginT, txtMarginB, txtMarginL, txtMarginR, txtHeaderPos,
                    txtFooterPos, txtMarginP, cmbCreatorSizeH, cmbPaperNumV, cmbPaperNumH, cmbScale, optLegendNone,
                    optLegendLB, optLegendRB, optLegendLT, cmdReset, cmdSetDefault, cmdOK, cmdCancel});

    connect(cmdOK, &QPushButton::clicked, this, &frmDgPaperSetting::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgPaperSetting::cmdCancel_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmDgPaperSetting::cmdReset_Click);
    connect(cmdSetDefault, &QPushButton::clicked, this, &frmDgPaperSetting::cmdSetDefault_Click);

    Form_Load(material);
}

void frmDgPaperSetting::Form_Load(const CMaterial& material) {
    std::vector<PaperSizeMaster> papers;
    material.GetPaperSizeMaster(papers);
    for (const PaperSizeMaster& paper : papers)
        cmbPaperSize->addItem(paper.name, int(paper.code));
    SearchComboItemData(cmbPaperSize, PaperA4, -1);
    const QStringList sheets = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    for (QComboBox* combo : {cmbPaperNumV, cmbPaperNumH}) {
        combo->addItems(sheets);
        combo->setEditText(QStringLiteral("1"));
    }
    cmbCreatorSizeH->addItems({QStringLiteral("22"), QStringLiteral("25"), QStringLiteral("30"), QStringLiteral("40"),
                               QStringLiteral("50")});
    cmbCreatorSizeH->setEditText(QStringLiteral("22"));
}

void frmDgPaperSetting::SetData(int16_t intFigureType, int16_t intDirection, const PaperSettingData& paper,
                                int16_t intPaperNumH, int16_t intPaperNumV, double dblScale) {
    m_figureType = intFigureType;
    m_direction = intDirection;
    const bool vertical = intDirection == Vertical;
    lblHeaderPos->setText(vertical ? QStringLiteral("用紙右から") : QStringLiteral("用紙上から"));
    lblFooterPos->setText(vertical ? QStringLiteral("用紙左から") : QStringLiteral("用紙下から"));
    optLegendLB->setText(vertical ? QStringLiteral("左下") : QStringLiteral("右下"));
    optLegendRB->setText(vertical ? QStringLiteral("右下") : QStringLiteral("右上"));
    optLegendLT->setText(vertical ? QStringLiteral("左上") : QStringLiteral("左下"));

    showPaper(paper);
    cmbPaperNumV->setEditText(QString::number(intPaperNumV));
    cmbPaperNumH->setEditText(QString::number(intPaperNumH));
    cmbScale->setEditText(QString::number(static_cast<int64_t>(std::floor(dblScale * 100 + 0.1))));
    QRadioButton* const legend[] = {optLegendNone, optLegendLB, optLegendRB, optLegendLT};
    if (paper.legendPos <= 3)
        legend[paper.legendPos]->setChecked(true);

    if (isStatutoryList()) {
        for (QWidget* control : std::initializer_list<QWidget*>{cmbPaperSize, optPaperOrP, optPaperOrL})
            control->setEnabled(false);
        fraLegend->setVisible(false);
        lblHeader->setText(QStringLiteral("タイトル位置"));
        lblFooter->setText(QStringLiteral("作成者欄位置"));
        txtMarginP->setText(QString::number(paper.certifyWidth));
        cmbCreatorSizeH->setEditText(QString::number(paper.creatorHeight));
        for (QWidget* control : std::initializer_list<QWidget*>{lblMarginP, txtMarginP, lblMarginPUnit, lblCreatorSize,
                                                                lblCreatorSizeH, cmbCreatorSizeH, lblCreatorSizeUnit})
            control->setVisible(true);
    }
}

void frmDgPaperSetting::showPaper(const PaperSettingData& paper) {
    SearchComboItemData(cmbPaperSize, paper.paperCode, -1);
    (paper.orientation == Portrait ? optPaperOrP : optPaperOrL)->setChecked(true);
    txtMarginL->setText(QString::number(paper.leftMargin));
    txtMarginT->setText(QString::number(paper.topMargin));
    txtMarginR->setText(QString::number(paper.rightMargin));
    txtMarginB->setText(QString::number(paper.bottomMargin));
    txtHeaderPos->setText(QString::number(paper.titlePos));
    txtFooterPos->setText(QString::number(paper.footerPos));
}

void frmDgPaperSetting::GetData(PaperSettingData& paper, int16_t& intPaperNumV, int16_t& intPaperNumH,
                                double& dblScale) const {
    paper = m_paper;
    intPaperNumV = m_paperNumV;
    intPaperNumH = m_paperNumH;
    dblScale = m_scale;
}

void frmDgPaperSetting::warn(const QString& strText, const QString& strTitle) {
    MsgBox(strText, MsgButtons::OK, MsgIcon::Exclamation, strTitle, 1, this);
}

std::optional<int16_t> frmDgPaperSetting::checkPaper() {
    if (cmbPaperSize->currentIndex() < 0) {
        warn(QStringLiteral("用紙サイズを選択してください。"), QStringLiteral("用紙サイズ"));
        return std::nullopt;
    }
    return static_cast<int16_t>(cmbPaperSize->currentData().toInt());
}

std::optional<int16_t> frmDgPaperSetting::checkMargin(const QLineEdit* box) {
    return readNumber(this, box->text(), marginRule(0, 50));
}

std::optional<int16_t> frmDgPaperSetting::checkCertifyWidth() {
    return readNumber(this, txtMarginP->text(), marginRule(50, 80));
}

std::optional<int16_t> frmDgPaperSetting::checkCreatorHeight() {
    const NumberRule rule = {QStringLiteral("作成者欄サイズ"),
                             QStringLiteral("作成者欄サイズを入力してください。"),
                             0,
                             QStringLiteral("作成者欄サイズは数字で入力してください。"),
                             QStringLiteral("作成者欄サイズは15～50の範囲で入力してください。"),
                             15,
                             50};
    return readNumber(this, cmbCreatorSizeH->currentText(), rule);
}

std::optional<int16_t> frmDgPaperSetting::checkPosition(const QLineEdit* box, int16_t emptyValue,
                                                         const QString& strName) {
    const NumberRule rule = {strName, QString(), emptyValue, strName + QStringLiteral("は数字で入力してください。"),
                             QString(), 0, 0};
    return readNumber(this, box->text(), rule);
}

bool frmDgPaperSetting::takePaper(PaperSettingData& paper) {
    const std::optional<int16_t> code = checkPaper();
    if (!code)
        return false;
    paper.paperCode = *code;
    paper.orientation = optPaperOrP->isChecked() ? Portrait : Landscape;
    return true;
}

bool frmDgPaperSetting::takeMargins(PaperSettingData& paper, bool blnCertifyAfterBottom) {
    return take(checkMargin(txtMarginT), paper.topMargin) && take(checkMargin(txtMarginB), paper.bottomMargin) &&
           (!blnCertifyAfterBottom || take(checkCertifyWidth(), paper.certifyWidth)) &&
           take(checkMargin(txtMarginL), paper.leftMargin) && take(checkMargin(txtMarginR), paper.rightMargin);
}

bool frmDgPaperSetting::takePosition(const QLineEdit* box, int16_t emptyValue, const QString& strName,
                                     std::optional<int16_t> lowest, const QString& strLowestText, int16_t& field) {
    const std::optional<int16_t> value = checkPosition(box, emptyValue, strName);
    if (!value)
        return false;
    if (lowest && *value < *lowest) {
        warn(strLowestText, strName);
        return false;
    }
    field = *value;
    return true;
}

void frmDgPaperSetting::cmdOK_Click() {
    try {
        PaperSettingData& paper = m_paper;
        if (!takePaper(paper))
            return;
        int16_t longSide = 0, shortSide = 0;
        m_material.GetPaperSizeByCode(paper.paperCode, longSide, shortSide);
        paper.paperHeight = paper.orientation == Portrait ? longSide : shortSide;
        paper.paperWidth = paper.orientation == Portrait ? shortSide : longSide;
        if (!take(readNumber(this, cmbPaperNumV->currentText(), sheetsRule(QStringLiteral("縦"))), m_paperNumV) ||
            !take(readNumber(this, cmbPaperNumH->currentText(), sheetsRule(QStringLiteral("横"))), m_paperNumH) ||
            !takeMargins(paper, isStatutoryList()))
            return;

        // The title against the margin it lies beside: the right one in
        // vertical writing, the top one in a horizontal explanation diagram;
        // a statutory list places its title itself.
        const bool vertical = m_direction == Vertical;
        std::optional<int16_t> titleLimit;
        QString titleText;
        if (vertical) {
            titleLimit = paper.rightMargin;
            titleText = QStringLiteral("表題位置は、右の余白より大きい値で入力してください。");
        } else if (!isStatutoryList()) {
            titleLimit = paper.topMargin;
            titleText = QStringLiteral("表題位置は、上の余白より大きい値で入力してください。");
        }
        if (!takePosition(txtHeaderPos, paper.rightMargin, TitleName, titleLimit, titleText, paper.titlePos) ||
            !takePosition(txtFooterPos, paper.leftMargin, FooterName, vertical ? paper.leftMargin : paper.bottomMargin,
                          vertical ? FooterLeftText : QStringLiteral("奥書位置は、下の余白以上の値で入力してください。"),
                          paper.footerPos))
            return;

        const NumberRule scaleRule = {QStringLiteral("縮尺"),
                                      QStringLiteral("縮尺を入力してください。"),
                                      0,
                                      QStringLiteral("縮尺は数字で入力してください。"),
                                      QStringLiteral("縮尺は、10～200の範囲で入力してください。"),
                                      10,
                                      200};
        int16_t percent = 100;
        if (!take(readNumber(this, cmbScale->currentText(), scaleRule), percent))
            return;
        m_scale = percent / 100.0;

        if (isStatutoryList())
            paper.legendPos = 0;
        else if (optLegendRB->isChecked())
            paper.legendPos = 2;
        else if (optLegendLT->isChecked())
            paper.legendPos = 3;
        else if (optLegendNone->isChecked())
            paper.legendPos = 0;
        else
            paper.legendPos = 1; // the lower corner also when no option is set

        if (isStatutoryList() && !take(checkCreatorHeight(), paper.creatorHeight))
            return;
        endWith(true);
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("cmdOK_Click"), e, ErrorBoxSeparator::OneBlank, this);
    }
}

void frmDgPaperSetting::cmdCancel_Click() {
    endWith(false);
}

void frmDgPaperSetting::cmdReset_Click() {
    if (MsgBox(QStringLiteral("初期値に戻します。よろしいですか？"), MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("リセット"), 1, this) != MsgResult::Yes)
        return;
    PaperSettingData preset;
    SetDefaultPaperSetting(m_figureType, preset);
    preset.orientation = Portrait;
    showPaper(preset);
    if (isStatutoryList()) {
        txtMarginP->setText(QString::number(preset.certifyWidth));
        cmbCreatorSizeH->setEditText(QString::number(preset.creatorHeight));
    }
}

void frmDgPaperSetting::cmdSetDefault_Click() {
    const QString procedure = QStringLiteral("規定値に設定");
    try {
        if (MsgBox(QStringLiteral("規定値に設定します。よろしいですか？"), MsgButtons::YesNo, MsgIcon::Question,
                   procedure, 1, this) != MsgResult::Yes)
            return;
        // Looser than OK: the title is held against the right margin in
        // either direction, and sheets, scale and legend are not looked at.
        PaperSettingData paper;
        if (!takePaper(paper) || !takeMargins(paper, false) ||
            !takePosition(txtHeaderPos, paper.rightMargin, TitleName, paper.rightMargin,
                          QStringLiteral("表題位置は、右の余白以上の値で入力してください。"), paper.titlePos) ||
            !takePosition(txtFooterPos, paper.leftMargin, FooterName, paper.leftMargin, FooterLeftText,
                          paper.footerPos))
            return;
        if (isStatutoryList() &&
            (!take(checkCertifyWidth(), paper.certifyWidth) || !take(checkCreatorHeight(), paper.creatorHeight)))
            return;
        // The whole section at once, so that new diagrams never start from
        // half the old defaults and half the new.
        if (!WritePaperDefaultKeys(SettingsFilePath(), m_figureType, paper))
            throw RuntimeError(ErrorNumber::PathFileAccessError, QStringLiteral("パス/ファイル アクセス エラーです。"));
    } catch (const RuntimeError& e) {
        ShowErrorBox(procedure, e, ErrorBoxSeparator::OneBlank, this);
    }
}
