#include "folders/frmDgPrintSetting.h"

#include "common/AppPaths.h"
#include "common/modQuorvane_ui.h"
#include "platform/ui/widgets/FormKit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

namespace {

constexpr long ManualPrintPage = 60;

} // namespace

frmDgPrintSetting::frmDgPrintSetting(QWidget* parent) : OkForm(parent) {
    using FormKit::named;
    using InputLimit::ImeMode;
    setWindowTitle(QStringLiteral("印刷設定"));

    Frame1 = named(new QGroupBox(QStringLiteral("表題"), this), "Frame1");
    Label2 = named(new QLabel(QStringLiteral("タイトル"), Frame1), "Label2");
    txtTitle = FormKit::textBox(Frame1, "txtTitle", ImeMode::Hiragana, 100);
    chkChangeTitle = named(new QCheckBox(QStringLiteral("変更する"), Frame1), "chkChangeTitle");
    Label1 = named(new QLabel(QStringLiteral("補足"), Frame1), "Label1");
    txtNote = FormKit::textBox(Frame1, "txtNote", ImeMode::Hiragana, 80);
    chkChangeNote = named(new QCheckBox(QStringLiteral("変更する"), Frame1), "chkChangeNote");
    Label3 = named(new QLabel(QStringLiteral("奥書"), Frame1), "Label3");
    txtFooter = FormKit::textBox(Frame1, "txtFooter", ImeMode::Hiragana, 80);
    chkChangeFooter = named(new QCheckBox(QStringLiteral("変更する"), Frame1), "chkChangeFooter");
    Label4 = named(new QLabel(QStringLiteral("※変更しない場合は、環境設定の内容が自動で入力されます。"), Frame1),
                   "Label4");
    for (QLineEdit* box : {txtTitle, txtNote, txtFooter}) {
        InputLimit::refuseControls(box); // kept in the diagram's settings, one line each
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(30, QChar(0x3042))));
        FormKit::setLocked(box, true);
    }
    auto* rows = new QGridLayout(Frame1);
    int row = 0;
    for (auto [label, box, change] : {std::tuple{Label2, txtTitle, chkChangeTitle}, std::tuple{Label1, txtNote, chkChangeNote},
                                      std::tuple{Label3, txtFooter, chkChangeFooter}}) {
        rows->addWidget(label, row, 0);
        rows->addWidget(box, row, 1);
        rows->addWidget(change, row, 2);
        ++row;
    }
    rows->addWidget(Label4, row, 0, 1, 3);

    fraLegend = named(new QGroupBox(QStringLiteral("凡例記載位置"), this), "fraLegend");
    optLegendLB = named(new QRadioButton(fraLegend), "optLegendLB");
    optLegendRB = named(new QRadioButton(fraLegend), "optLegendRB");
    optLegendLT = named(new QRadioButton(fraLegend), "optLegendLT");
    optLegendNone = named(new QRadioButton(QStringLiteral("なし"), fraLegend), "optLegendNone");
    auto* legendRow = new QHBoxLayout(fraLegend);
    for (QRadioButton* option : {optLegendLB, optLegendRB, optLegendLT, optLegendNone})
        legendRow->addWidget(option);
    legendRow->addStretch();

    cmdHelp = FormKit::pushButton(QStringLiteral("ヘルプ"), this, "cmdHelp");
    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOK");
    cmdCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), this, "cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addLayout(buttonRow({cmdOK, cmdCancel}), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(fraLegend);
    layout->addLayout(buttons);
    finishControls({txtTitle, chkChangeTitle, txtNote, chkChangeNote, txtFooter, chkChangeFooter, optLegendLB,
                    optLegendRB, optLegendLT, optLegendNone, cmdOK, cmdCancel, cmdHelp});

    // A tick set by SetData opens its entry just as a click does.
    connect(chkChangeTitle, &QCheckBox::toggled, this, &frmDgPrintSetting::chkChangeTitle_Click);
    connect(chkChangeNote, &QCheckBox::toggled, this, &frmDgPrintSetting::chkChangeNote_Click);
    connect(chkChangeFooter, &QCheckBox::toggled, this, &frmDgPrintSetting::chkChangeFooter_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDgPrintSetting::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgPrintSetting::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmDgPrintSetting::cmdHelp_Click);
}

void frmDgPrintSetting::SetDefault(const QString& strTitle, const QString& strNote, const QString& strFooter) {
    m_defaultTitle = strTitle;
    m_defaultNote = strNote;
    m_defaultFooter = strFooter;
    txtTitle->setText(strTitle);
    txtNote->setText(strNote);
    txtFooter->setText(strFooter);
}

void frmDgPrintSetting::SetData(const PrintSettingData& data, bool blnLegendShown, int16_t intDirection) {
    m_data = data;
    const struct {
        uint8_t flag;
        QCheckBox* change;
        QLineEdit* box;
        const QString& text;
    } entries[] = {{data.TitleEdited, chkChangeTitle, txtTitle, data.Title},
                   {data.NoteEdited, chkChangeNote, txtNote, data.Note},
                   {data.FooterEdited, chkChangeFooter, txtFooter, data.Footer}};
    for (const auto& entry : entries) {
        if (entry.flag == 0)
            continue;
        entry.change->setChecked(true);
        entry.box->setText(entry.text);
    }
    const bool vertical = intDirection == 0;
    optLegendLB->setText(vertical ? QStringLiteral("左下") : QStringLiteral("右下"));
    optLegendRB->setText(vertical ? QStringLiteral("右下") : QStringLiteral("右上"));
    optLegendLT->setText(vertical ? QStringLiteral("左上") : QStringLiteral("左下"));
    QRadioButton* const byCorner[] = {optLegendNone, optLegendLB, optLegendRB, optLegendLT};
    if (data.LegendPos < 4)
        byCorner[data.LegendPos]->setChecked(true);
    if (!blnLegendShown)
        fraLegend->hide();
}

void frmDgPrintSetting::chkChangeTitle_Click() {
    FormKit::showDefaultOrOwn(chkChangeTitle, txtTitle, m_defaultTitle);
}

void frmDgPrintSetting::chkChangeNote_Click() {
    FormKit::showDefaultOrOwn(chkChangeNote, txtNote, m_defaultNote);
}

void frmDgPrintSetting::chkChangeFooter_Click() {
    FormKit::showDefaultOrOwn(chkChangeFooter, txtFooter, m_defaultFooter);
}

void frmDgPrintSetting::cmdOK_Click() {
    m_data.Title = InputLimit::withoutControls(txtTitle->text());
    m_data.TitleEdited = chkChangeTitle->isChecked() ? 1 : 0;
    m_data.Note = InputLimit::withoutControls(txtNote->text());
    m_data.NoteEdited = chkChangeNote->isChecked() ? 1 : 0;
    m_data.Footer = InputLimit::withoutControls(txtFooter->text());
    m_data.FooterEdited = chkChangeFooter->isChecked() ? 1 : 0;
    if (optLegendLB->isChecked())
        m_data.LegendPos = 1;
    else if (optLegendRB->isChecked())
        m_data.LegendPos = 2;
    else if (optLegendLT->isChecked())
        m_data.LegendPos = 3;
    else if (optLegendNone->isChecked())
        m_data.LegendPos = 0;
    endWith(true);
}

void frmDgPrintSetting::cmdCancel_Click() {
    endWith(false);
}

void frmDgPrintSetting::cmdHelp_Click() {
    OpenManual(ManualFilePath(), ManualPrintPage, this);
}
