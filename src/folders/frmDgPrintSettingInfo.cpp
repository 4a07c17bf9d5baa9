/*
 * Builds and runs the modal form for the heritage list's print settings, moving one
 * PrintSettingInfoData record into widgets and back out. The caller's defaults go in first, then
 * the record, whose flags decide whether the title and date show the default or the user's text.
 * OK gathers the widgets into m_data, checks the address and closes; Cancel closes without
 * gathering anything. Ticking a change box, by mouse or from code, runs the handler that switches
 * its entry between the two texts, so the order of calls in SetDefault and SetData matters.
 */
#include "folders/frmDgPrintSettingInfo.h"

#include "common/modQuorvane_text.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/widgets/FormKit.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Creates the widgets before laying them out, then connects the signals, and lastly runs the two
// tick handlers by hand. The connections come late on purpose for a maintainer to keep: the
// handlers use the tick boxes and entries, which have to exist by then.
frmDgPrintSettingInfo::frmDgPrintSettingInfo(QWidget* parent) : OkForm(parent) {
    using FormKit::named;
    using InputLimit::ImeMode;
    setWindowTitle(QStringLiteral("印刷設定（法定相続情報一覧図）"));

    Frame2 = named(new QGroupBox(QStringLiteral("表題"), this), "Frame2");
    Label2 = named(new QLabel(QStringLiteral("タイトル："), Frame2), "Label2");
    txtTitle = FormKit::textBox(Frame2, "txtTitle", ImeMode::Hiragana);
    // Room for 26 full-width characters, measured in the entry's own font. It is a minimum: the
    // stretch factor of 1 in the row below lets the entry take any extra width.
    txtTitle->setMinimumWidth(txtTitle->fontMetrics().horizontalAdvance(QString(26, QChar(0x3042))));
    chkChangeTitle = named(new QCheckBox(QStringLiteral("変更する"), Frame2), "chkChangeTitle");
    auto* titleRow = new QHBoxLayout(Frame2);
    titleRow->addWidget(Label2);
    titleRow->addWidget(txtTitle, 1);
    titleRow->addWidget(chkChangeTitle);

    Frame1 = named(new QGroupBox(QStringLiteral("作成者欄"), this), "Frame1");
    Label1 = named(new QLabel(QStringLiteral("作成日："), Frame1), "Label1");
    txtDate = FormKit::textBox(Frame1, "txtDate", ImeMode::Hiragana, 40);
    chkChangeDate = named(new QCheckBox(QStringLiteral("変更する"), Frame1), "chkChangeDate");
    Label6 = named(new QLabel(QStringLiteral("作成者："), Frame1), "Label6");
    optAddress = named(new QRadioButton(QStringLiteral("住所")), "optAddress");
    optOffice = named(new QRadioButton(QStringLiteral("事務所")), "optOffice");
    // The two radio buttons are made without a parent and handed to a frame of their own. Qt makes
    // radio buttons exclusive among siblings, so this pair must not share a parent with the
    // vertical position pair further down, or choosing one would clear the other.
    fraAddressType = named(FormKit::rowFrame(Frame1, {optAddress, optOffice}), "fraAddressType");
    txtAddress = named(new QPlainTextEdit(Frame1), "txtAddress");
    InputLimit::setByteLimit(txtAddress, 80);
    InputLimit::setImeMode(txtAddress, ImeMode::Hiragana);
    // Tall enough for three text lines, plus 12 pixels for the border and margins.
    txtAddress->setFixedHeight(txtAddress->fontMetrics().lineSpacing() * 3 + 12);
    Label4 = named(new QLabel(QStringLiteral("氏名"), Frame1), "Label4");
    txtName = FormKit::textBox(Frame1, "txtName", ImeMode::Hiragana, 80);
    Label7 = named(new QLabel(QStringLiteral("申出人："), Frame1), "Label7");
    Label5 = named(new QLabel(QStringLiteral("氏名 （図面に記載が無い場合）"), Frame1), "Label5");
    txtOffer = FormKit::textBox(Frame1, "txtOffer", ImeMode::Hiragana, 80);
    chkPrintCreator = named(new QCheckBox(QStringLiteral("作成者欄を印刷する"), Frame1), "chkPrintCreator");
    Label3 = named(new QLabel(QStringLiteral("記載位置 (縦方向)："), Frame1), "Label3");
    optVAlignCenter = named(new QRadioButton(QStringLiteral("中央")), "optVAlignCenter");
    optVAlignTop = named(new QRadioButton(QStringLiteral("上寄せ")), "optVAlignTop");
    fraPos = named(FormKit::rowFrame(Frame1, {optVAlignCenter, optVAlignTop}), "fraPos");

    // Column 0 holds the captions, column 1 the entries and column 2 the tick box of the date.
    // Entries without a tick box span columns 1 and 2, so their right edges line up with it.
    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtDate, 0, 1);
    grid->addWidget(chkChangeDate, 0, 2);
    grid->addWidget(Label6, 1, 0);
    grid->addWidget(fraAddressType, 1, 1, 1, 2);
    grid->addWidget(txtAddress, 2, 1, 1, 2);
    grid->addWidget(Label4, 3, 0, Qt::AlignRight);
    grid->addWidget(txtName, 3, 1, 1, 2);
    grid->addWidget(Label7, 4, 0);
    grid->addWidget(Label5, 4, 1, 1, 2);
    grid->addWidget(txtOffer, 5, 1, 1, 2);
    grid->addWidget(chkPrintCreator, 6, 0, 1, 3);
    grid->addWidget(Label3, 7, 0);
    grid->addWidget(fraPos, 7, 1, 1, 2);

    // Kept in the diagram's settings: one line each, the address's line
    // breaks written as backslashes.
    for (QLineEdit* box : {txtTitle, txtDate, txtName, txtOffer})
        InputLimit::refuseControls(box);
    InputLimit::refuseControls(txtAddress);

    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOK");
    cmdCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), this, "cmdCancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addWidget(Frame1);
    layout->addLayout(buttonRow({cmdOK, cmdCancel}));
    finishControls({txtTitle, chkChangeTitle, txtDate, chkChangeDate, optAddress, optOffice, txtAddress, txtName,
                    txtOffer, chkPrintCreator, optVAlignCenter, optVAlignTop, cmdOK, cmdCancel});

    // toggled, unlike clicked, is also emitted when setChecked changes the state, so SetData gets
    // the same switch of the entry as a user's click does.
    connect(chkChangeTitle, &QCheckBox::toggled, this, &frmDgPrintSettingInfo::chkChangeTitle_Click);
    connect(chkChangeDate, &QCheckBox::toggled, this, &frmDgPrintSettingInfo::chkChangeDate_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDgPrintSettingInfo::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgPrintSettingInfo::cmdCancel_Click);

    // Until SetDefault, the entries show the blank forms, locked.
    chkChangeTitle_Click();
    // Called directly because a new tick box is already unticked and no toggled signal would
    // announce that state.
    chkChangeDate_Click();
}

// Must run before SetData, because it writes both entries whatever the tick boxes say and would
// replace a user's text already loaded. The stored copies are what the tick handlers hand on
// later, so setting the entries alone would not be enough.
void frmDgPrintSettingInfo::SetDefault(const QString& strTitle, const QString& strDate) {
    m_defaultTitle = strTitle;
    m_defaultDate = strDate;
    txtTitle->setText(strTitle);
    txtDate->setText(strDate);
}

// Expects a freshly built dialog on which SetDefault has run. A change flag of 0 leaves the tick
// and the entry untouched, so the default stays in view; it does not untick a box ticked earlier.
// Until OK is pressed, GetData returns the copy taken here.
void frmDgPrintSettingInfo::SetData(const PrintSettingInfoData& data, bool blnOfferEditable) {
    m_data = data;
    if (data.TitleEdited != 0) {
        // Ticking comes before the text: the change of state runs chkChangeTitle_Click at once,
        // and the record's title then goes into the entry after that handler has finished with it.
        chkChangeTitle->setChecked(true);
        txtTitle->setText(data.Title);
    }
    if (data.DateEdited != 0) {
        // Same order as for the title, with chkChangeDate_Click running inside this call.
        chkChangeDate->setChecked(true);
        txtDate->setText(data.Date);
    }
    (data.CreatorAddrType != 0 ? optOffice : optAddress)->setChecked(true);
    txtAddress->setPlainText(data.CreatorAddr);
    txtName->setText(data.CreatorName);
    if (blnOfferEditable) {
        txtOffer->setText(data.OfferPersonName);
    } else {
        // A stored applicant name is not shown here and does not survive OK: cmdOK_Click takes the
        // disabled state as the sign to return an empty name.
        txtOffer->clear();
        txtOffer->setEnabled(false);
        FormKit::setLocked(txtOffer, true);
    }
    chkPrintCreator->setChecked(data.PrintCreator != 0);
    (data.CreatorVAlign != 0 ? optVAlignTop : optVAlignCenter)->setChecked(true);
}

// Serves both directions of the tick, since the helper reads the box's state itself. The default
// is passed at the time of the click, so a later SetDefault is respected.
void frmDgPrintSettingInfo::chkChangeTitle_Click() {
    FormKit::showDefaultOrOwn(chkChangeTitle, txtTitle, m_defaultTitle);
}

void frmDgPrintSettingInfo::chkChangeDate_Click() {
    FormKit::showDefaultOrOwn(chkChangeDate, txtDate, m_defaultDate);
}

// Fills m_data from the widgets first and checks the address last. After a refusal m_data
// therefore already holds the refused entries, which is why a caller may use GetData only once
// IsOK is true.
void frmDgPrintSettingInfo::cmdOK_Click() {
    using InputLimit::withoutControls;
    m_data.Title = withoutControls(txtTitle->text());
    m_data.TitleEdited = chkChangeTitle->isChecked() ? 1 : 0;
    m_data.Date = withoutControls(txtDate->text());
    m_data.DateEdited = chkChangeDate->isChecked() ? 1 : 0;
    // Line breaks inside the address are kept, those at its ends are dropped: an address typed as
    // two lines followed by an empty one is stored as two lines.
    m_data.CreatorAddr = TrimCrLfTab(withoutControls(txtAddress->toPlainText(), true));
    m_data.CreatorName = withoutControls(txtName->text());
    m_data.OfferPersonName = txtOffer->isEnabled() ? withoutControls(txtOffer->text()) : QString();
    // The numbers are brought back to 0 or 1. A record with 5 here selects the office option,
    // since SetData tests for non-zero, and leaves as 1. CreatorVAlign below behaves the same way.
    m_data.CreatorAddrType = optAddress->isChecked() ? 0 : 1;
    m_data.PrintCreator = chkPrintCreator->isChecked() ? 1 : 0;
    m_data.CreatorVAlign = optVAlignCenter->isChecked() ? 0 : 1;
    // The address is saved with "\" standing for its line breaks.
    if (m_data.CreatorAddr.contains(u'\\')) {
        // A typed backslash could not be told from a line break once saved, so "A\B" is refused
        // rather than changed.
        MsgBox(QStringLiteral("住所に \\ は使用できません。"), MsgButtons::OK, MsgIcon::Exclamation, windowTitle(), 1,
               this);
        // Leaving without endWith keeps the dialog open with the entries as typed, ready for
        // correction.
        return;
    }
    endWith(true);
}

// Also reached through the close box. m_data is left as it is, so the result flag alone tells the
// caller to ignore it.
void frmDgPrintSettingInfo::cmdCancel_Click() {
    endWith(false);
}
