/*
 * Edits a list of dated extra items (heading, date, content and a print flag) in a grid with an
 * edit area below it. The grid itself is the working store: SetExData fills its rows, the buttons
 * change them, and GetExData turns them back into records. The dialog is either browsing or
 * editing one item, and m_editMode holds which: 0 browsing, 1 adding, 2 changing the current row.
 * While an item is edited the list and its buttons are disabled, and its date waits in m_editDate
 * until cmdEditOK_Click writes the row. The constructor ends in the empty browsing state, so
 * SetExData has to come after it.
 */
#include "entry/frmDgEditPersonExData.h"

#include "entry/frmInpDate.h"
#include "model/CCalendar.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/widgets/FormKit.h"
#include "platform/ui/widgets/InputLimit.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Grid columns in display order. ColFormat to ColEraYear must stay together at the front, because
// the constructor hides them as one range; they keep raw values, while the remaining four are what
// the user sees.
enum Col { ColFormat = 0, ColPrint, ColAdDate, ColEra, ColEraYear, ColHeading, ColDateText, ColContent, ColMark };

// For display only: GetExData reads the print flag from the hidden ColPrint, not from this mark.
const QString PrintedMark = QStringLiteral("○");

} // namespace

// Builds the grid, the edit area and the buttons, connects them, and finally calls Form_Load,
// which needs the grid and fraEdit to exist.
frmDgEditPersonExData::frmDgEditPersonExData(const CCalendar& calendar, bool blnInputDateCode, QWidget* parent)
    : OkForm(parent), m_calendar(calendar), m_inputDateCode(blnInputDateCode) {
    setWindowTitle(QStringLiteral("追加情報"));

    vsfgExData = FormKit::named(new GridControl(this), "vsfgExData");
    // The 9 here, the header array and the loop below must all match the number of Col values.
    vsfgExData->setCols(9);
    vsfgExData->setRows(1);
    vsfgExData->setWholeRowSelection(true);
    // Listed in Col order. The last heading repeats the second because the flag has two columns:
    // the hidden number and the visible mark.
    const char16_t* headers[] = {u"形式コード", u"記載", u"日付コード", u"日付西暦", u"日付西暦年",
                                 u"見出し",     u"日付", u"内容",       u"記載"};
    for (int c = 0; c < 9; ++c)
        vsfgExData->setTextMatrix(0, c, QString::fromUtf16(headers[c]));
    for (int c = ColFormat; c <= ColEraYear; ++c)
        vsfgExData->setColHidden(c, true);
    vsfgExData->setColWidth(ColHeading, 2100);
    vsfgExData->setColWidth(ColDateText, 2100);
    vsfgExData->setColWidth(ColContent, 4920);
    vsfgExData->setColWidth(ColMark, 480);
    vsfgExData->setColAlignment(ColMark, Qt::AlignCenter);
    // Uses the widths the table really has, so it must follow the setColWidth calls. The heading
    // width is doubled because the date column was given the same width.
    vsfgExData->setMinimumSize(vsfgExData->table()->columnWidth(ColHeading) * 2 +
                                   vsfgExData->table()->columnWidth(ColContent) +
                                   vsfgExData->table()->columnWidth(ColMark) + 24,
                               220);

    cmdAdd = FormKit::pushButton(QStringLiteral("追加"), this);
    cmdEdit = FormKit::pushButton(QStringLiteral("編集"), this);
    cmdDel = FormKit::pushButton(QStringLiteral("削除"), this);
    cmdUp = FormKit::pushButton(QStringLiteral("↑"), this);
    cmdDown = FormKit::pushButton(QStringLiteral("↓"), this);
    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this);
    cmdCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), this, "cmdCancel");

    fraEdit = new QGroupBox(QStringLiteral("追加情報"), this);
    txtHeader = FormKit::textBox(fraEdit, "txtHeader", InputLimit::ImeMode::Hiragana, 40);
    txtDate = FormKit::textBox(fraEdit, "txtDate");
    // The date can only be changed through cmdInpDate, so the text shown cannot be typed out of
    // step with m_editDate.
    txtDate->setReadOnly(true);
    cmdInpDate = FormKit::pushButton(QStringLiteral("入力..."), fraEdit);
    txtContents = FormKit::named(new QPlainTextEdit(fraEdit), "txtContents");
    txtContents->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtContents->setFixedHeight(txtContents->fontMetrics().lineSpacing() * 3 + 12);
    InputLimit::setByteLimit(txtContents, 240);
    InputLimit::setImeMode(txtContents, InputLimit::ImeMode::Hiragana);
    chkMention = new QCheckBox(QStringLiteral("図面に記載する"), fraEdit);
    cmdEditOK = FormKit::pushButton(QStringLiteral("登録"), fraEdit);
    cmdEditCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), fraEdit);

    auto* edit = new QGridLayout(fraEdit);
    edit->addWidget(new QLabel(QStringLiteral("見 出 し"), fraEdit), 0, 0);
    edit->addWidget(txtHeader, 0, 1, 1, 2);
    edit->addWidget(new QLabel(QStringLiteral("日　　付"), fraEdit), 1, 0);
    edit->addWidget(txtDate, 1, 1);
    edit->addWidget(cmdInpDate, 1, 2);
    edit->addWidget(new QLabel(QStringLiteral("内　　容"), fraEdit), 2, 0, Qt::AlignTop);
    edit->addWidget(txtContents, 2, 1, 1, 2);
    edit->addWidget(chkMention, 3, 1);
    auto* editButtons = new QVBoxLayout;
    editButtons->addWidget(cmdEditOK);
    editButtons->addWidget(cmdEditCancel);
    editButtons->addStretch();
    edit->addLayout(editButtons, 0, 3, 4, 1);
    edit->setColumnStretch(1, 1);
    // The edit area keeps its room while hidden, so that the dialog does not
    // change its size between browsing and editing.
    FormKit::keepPlaceWhenHidden(fraEdit);

    auto* listButtons = new QVBoxLayout;
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDel})
        listButtons->addWidget(b);
    listButtons->addSpacing(12);
    listButtons->addWidget(cmdUp);
    listButtons->addWidget(cmdDown);
    listButtons->addStretch();
    listButtons->addWidget(cmdOK);
    listButtons->addWidget(cmdCancel);

    auto* main = new QGridLayout(this);
    main->addWidget(vsfgExData, 0, 0);
    // Spans both rows, so the buttons run beside the grid and the edit area.
    main->addLayout(listButtons, 0, 1, 2, 1);
    main->addWidget(fraEdit, 1, 0);
    main->setRowStretch(0, 1);

    connect(cmdAdd, &QPushButton::clicked, this, &frmDgEditPersonExData::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmDgEditPersonExData::cmdEdit_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmDgEditPersonExData::cmdDel_Click);
    connect(cmdUp, &QPushButton::clicked, this, &frmDgEditPersonExData::cmdUp_Click);
    connect(cmdDown, &QPushButton::clicked, this, &frmDgEditPersonExData::cmdDown_Click);
    connect(cmdInpDate, &QPushButton::clicked, this, &frmDgEditPersonExData::cmdInpDate_Click);
    connect(cmdEditOK, &QPushButton::clicked, this, &frmDgEditPersonExData::cmdEditOK_Click);
    connect(cmdEditCancel, &QPushButton::clicked, this, &frmDgEditPersonExData::cmdEditCancel_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDgEditPersonExData::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgEditPersonExData::cmdCancel_Click);
    connect(vsfgExData, &GridControl::dblClick, this, &frmDgEditPersonExData::vsfgExData_DblClick);

    Form_Load();
}

// Leaves only the header row and puts the dialog in browsing mode with no working date. Any items
// loaded earlier are dropped.
void frmDgEditPersonExData::Form_Load() {
    vsfgExData->setRows(1);
    m_isOK = false;
    m_editMode = 0;
    m_editDate = DateData();
    fraEdit->hide();
}

void frmDgEditPersonExData::RunModal(QDialog& dialog) {
    UiServices::current().runDialog(dialog);
}

// Row 0 is the header, and cmdDel_Click sets the current row to -1, so both are refused. With
// rows() at 3, only 1 and 2 pass.
bool frmDgEditPersonExData::IsDataRow(int row) const {
    return row >= 1 && row < vsfgExData->rows();
}

// Writes one item to an existing row; the caller has to add the row first. The date is stored
// twice, as raw parts in hidden columns and as the text to show, and the two must describe the
// same date.
void frmDgEditPersonExData::SetRow(int row, uint8_t printFlag, const QString& heading, const DateData& date,
                                   const QString& dateText, const QString& content) {
    vsfgExData->setTextMatrix(row, ColPrint, QString::number(printFlag));
    vsfgExData->setTextMatrix(row, ColAdDate, QString::number(date.adDate));
    vsfgExData->setTextMatrix(row, ColEra, date.era);
    vsfgExData->setTextMatrix(row, ColEraYear, QString::number(date.eraYear));
    vsfgExData->setTextMatrix(row, ColHeading, heading);
    vsfgExData->setTextMatrix(row, ColDateText, dateText);
    vsfgExData->setTextMatrix(row, ColContent, content);
    vsfgExData->setTextMatrix(row, ColMark, printFlag != 0 ? PrintedMark : QString());
}

// Replaces all rows with the given items. The visible date text is made here from each item's
// date.
void frmDgEditPersonExData::SetExData(const std::array<PersonExtraData, MaxExtraItems>& items, int16_t intCount) {
    vsfgExData->setRows(1);
    // A negative count gives an empty list, and a count above MaxExtraItems is cut to it, so the
    // loop never reads past the array.
    const int count = std::clamp<int>(intCount, 0, MaxExtraItems);
    for (int i = 0; i < count; ++i) {
        const PersonExtraData& item = items[i];
        vsfgExData->setRows(vsfgExData->rows() + 1);
        SetRow(vsfgExData->rows() - 1, item.printFlag, item.heading, item.date,
               m_calendar.ConvDateDataStr(item.date, QStringLiteral("1")), item.content);
    }
    vsfgExData->autoSizeCol(ColContent);
}

// Reads the rows back in grid order and returns how many were written. Array elements from that
// count on keep their old contents, so the caller must use the returned count. The date text is
// not read, since the hidden columns hold the date.
int16_t frmDgEditPersonExData::GetExData(std::array<PersonExtraData, MaxExtraItems>& items) const {
    // The header row is not an item: 4 grid rows give 3 items.
    const int count = std::min(vsfgExData->rows() - 1, MaxExtraItems);
    for (int i = 0; i < count; ++i) {
        const int row = i + 1;
        PersonExtraData& item = items[i];
        // Cells are read as double, and converting a double outside the target type's range is
        // undefined in C++, so each number is clamped before its cast. A cell of 300 would give
        // 255.
        item.printFlag = uint8_t(std::clamp(vsfgExData->valueMatrix(row, ColPrint), 0.0, 255.0));
        item.heading = vsfgExData->textMatrix(row, ColHeading);
        item.date.adDate =
            ADDate(std::clamp(vsfgExData->valueMatrix(row, ColAdDate), double(INT32_MIN), double(INT32_MAX)));
        item.date.era = vsfgExData->textMatrix(row, ColEra);
        item.date.eraYear =
            int16_t(std::clamp(vsfgExData->valueMatrix(row, ColEraYear), double(INT16_MIN), double(INT16_MAX)));
        item.content = vsfgExData->textMatrix(row, ColContent);
    }
    return int16_t(count);
}

// Keeps browsing and editing apart. With the grid disabled the user cannot pick another row during
// an edit, which matters because cmdEditOK_Click writes to whatever row is current then. OK and
// Cancel are also off until the edit ends.
void frmDgEditPersonExData::SetListEnabled(bool blnEnabled) {
    vsfgExData->setEnabled(blnEnabled);
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDel, cmdUp, cmdDown, cmdOK, cmdCancel})
        b->setEnabled(blnEnabled);
}

// Opens a blank edit area. No row is created until cmdEditOK_Click, so cancelling has nothing to
// undo.
void frmDgEditPersonExData::cmdAdd_Click() {
    // The limit is enforced here alone; cmdEditOK_Click appends without checking it again.
    if (vsfgExData->rows() - 1 >= MaxExtraItems) {
        MsgBox(QStringLiteral("これ以上追加できません。"), MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("追加"),
               1, this);
        return;
    }
    SetListEnabled(false);
    chkMention->setChecked(true);
    txtHeader->clear();
    txtContents->clear();
    txtDate->clear();
    // Without this reset, the date of the item edited before would be stored with the new one
    // although the date box is blank.
    m_editDate = DateData();
    m_editMode = 1;
    fraEdit->show();
    txtHeader->setFocus();
}

// Copies the current row into the edit area, taking the date from the hidden columns. The row
// stays as it is until cmdEditOK_Click.
void frmDgEditPersonExData::cmdEdit_Click() {
    const int row = vsfgExData->row();
    if (!IsDataRow(row))
        return;
    chkMention->setChecked(vsfgExData->valueMatrix(row, ColPrint) != 0);
    m_editDate.adDate = ADDate(vsfgExData->valueMatrix(row, ColAdDate));
    m_editDate.era = vsfgExData->textMatrix(row, ColEra);
    m_editDate.eraYear = int16_t(vsfgExData->valueMatrix(row, ColEraYear));
    txtDate->setText(vsfgExData->textMatrix(row, ColDateText));
    // Content may have several lines; cmdEditOK_Click reads it back with the matching
    // textWithCrLf.
    InputLimit::setTextWithCrLf(txtContents, vsfgExData->textMatrix(row, ColContent));
    txtHeader->setText(vsfgExData->textMatrix(row, ColHeading));
    SetListEnabled(false);
    m_editMode = 2;
    fraEdit->show();
    txtHeader->setFocus();
}

void frmDgEditPersonExData::vsfgExData_DblClick() {
    cmdEdit_Click();
}

void frmDgEditPersonExData::cmdDel_Click() {
    const int row = vsfgExData->row();
    if (!IsDataRow(row))
        return;
    vsfgExData->removeRow(row);
    // Leaves no current row, so pressing the button again removes nothing until the user selects
    // another item.
    vsfgExData->setRow(-1);
}

void frmDgEditPersonExData::cmdUp_Click() {
    const int row = vsfgExData->row();
    // Row 1 is the first item and must not change places with the header.
    if (!IsDataRow(row) || row <= 1)
        return;
    vsfgExData->moveRow(row, row - 1);
    // The selection follows the item, so repeated clicks keep moving the same one.
    vsfgExData->setRow(row - 1);
}

void frmDgEditPersonExData::cmdDown_Click() {
    const int row = vsfgExData->row();
    // With 4 grid rows the last item is row 3, which cannot go further down.
    if (!IsDataRow(row) || row >= vsfgExData->rows() - 1)
        return;
    vsfgExData->moveRow(row, row + 1);
    vsfgExData->setRow(row + 1);
}

// Hands over the working date and its box together; the grid row is not touched. The lambda makes
// the date dialog run through this form's RunModal.
void frmDgEditPersonExData::cmdInpDate_Click() {
    InputDateData(
        m_calendar, m_inputDateCode, this, [this](QDialog& dialog) { RunModal(dialog); }, m_editDate, txtDate);
}

// Checks the entry, picks the row to write, stores it and returns to browsing.
void frmDgEditPersonExData::cmdEditOK_Click() {
    const QString content = InputLimit::textWithCrLf(txtContents);
    // An item needs content or a date; a heading alone is refused. An adDate of 0 counts as no
    // date. The edit area stays open with everything still entered.
    if (content.isEmpty() && m_editDate.adDate == 0) {
        MsgBox(QStringLiteral("日付または内容を入力してください。"), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("追加データ"), 1, this);
        return;
    }
    int row = -1;
    // Adding appends at the end: with 3 items rows() goes from 4 to 5 and the new row is 4.
    // Otherwise the current row is overwritten.
    if (m_editMode == 1) {
        vsfgExData->setRows(vsfgExData->rows() + 1);
        row = vsfgExData->rows() - 1;
        vsfgExData->showCell(row, ColHeading);
    } else {
        row = vsfgExData->row();
        if (!IsDataRow(row))
            return;
    }
    SetRow(row, chkMention->isChecked() ? 1 : 0, txtHeader->text(), m_editDate, txtDate->text(), content);
    vsfgExData->autoSizeCol(ColContent);
    fraEdit->hide();
    SetListEnabled(true);
    m_editMode = 0;
}

// The grid has not been changed at this point. Leftover text in the boxes does no harm, because
// both cmdAdd_Click and cmdEdit_Click set every box again.
void frmDgEditPersonExData::cmdEditCancel_Click() {
    fraEdit->hide();
    SetListEnabled(true);
    m_editMode = 0;
}

// Copies nothing out; the rows stay in the grid for GetExData.
void frmDgEditPersonExData::cmdOK_Click() {
    endWith(true);
}

// The grid is not rolled back, so GetExData would still return the changed rows. Only the false
// result tells the caller to leave them.
void frmDgEditPersonExData::cmdCancel_Click() {
    endWith(false);
}
