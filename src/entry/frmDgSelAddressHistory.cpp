/*
 * Lets the user take an address or a domicile already recorded for some person. The list is read
 * from the store once, on construction, and holds these texts twice: a flattened form to look at
 * and the stored form to hand out. Switching the option rebuilds nothing; it swaps the visible
 * column and hides the rows without text in it. OK reads the stored form from the current row
 * according to the checked option, and the getters return what it left in the members.
 */
#include "entry/frmDgSelAddressHistory.h"

#include "common/modQuorvane_text.h"
#include "entry/PickerDialog.h"
#include "model/CPerson.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/widgets/FormKit.h"

#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <utility>

namespace {

// Columns 0 and 1 are the display forms, 3 to 5 are hidden and carry the values cmdOK_Click
// returns. The numbers must match both the column table in the constructor and the order of the
// texts in Form_Load.
constexpr int ColAddressShown = 0, ColDomicileShown = 1, ColName = 2, ColMail = 3, ColAddress = 4, ColDomicile = 5;
constexpr int RowHeight = 480;

// The window's design, in twips: the list below the options, the buttons
// under its right end.
constexpr int Margin = 120;
constexpr int ListTop = 480;
constexpr int ListWidth = 9000;
constexpr int ListHeight = 4200;
constexpr int ButtonWidth = 1200;
constexpr int BelowList = 600; // from the list's bottom to the window's
constexpr int ButtonGap = 120; // under the buttons
// Smaller windows keep their layout.
constexpr int ResizeFrom = 3000;

} // namespace

frmDgSelAddressHistory::frmDgSelAddressHistory(const CPerson& store, QWidget* parent) : OkForm(parent) {
    setWindowTitle(QStringLiteral("住所選択"));
    optAddress = FormKit::named(new QRadioButton(QStringLiteral("現住所"), this), "optAddress");
    optBaseAddress = FormKit::named(new QRadioButton(QStringLiteral("本籍"), this), "optBaseAddress");
    // Checked before the signals are connected, so no view is applied yet and the rows with only a
    // domicile stay visible at first.
    optAddress->setChecked(true);
    vsfgPerson = FormKit::named(new GridControl(this), "vsfgPerson");
    vsfgPerson->setFixedRows(1);
    vsfgPerson->setCols(6);
    const struct {
        const char16_t* header;
        bool hidden;
        int width;
    } columns[] = {{u"現住所", false, 6600}, {u"本籍地", true, 6600}, {u"氏名", false, 2100},
                   {u"郵便番号", true, 1080}, {u"現住所", true, 1080}, {u"本籍", true, 1080}};
    for (int col = 0; col < 6; ++col) {
        vsfgPerson->setTextMatrix(0, col, QString::fromUtf16(columns[col].header));
        vsfgPerson->setColWidth(col, columns[col].width);
        vsfgPerson->setColHidden(col, columns[col].hidden);
    }
    vsfgPerson->setWholeRowSelection(true);
    vsfgPerson->setHighlightCurrent(false);
    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOK");
    cmdCancel = FormKit::pushButton(QStringLiteral("キャンセル"), this, "cmdCancel");

    // Placed by hand, as Form_Resize moves them.
    optAddress->move(Pixels(Margin), Pixels(Margin));
    optAddress->resize(optAddress->sizeHint());
    optBaseAddress->move(Pixels(Margin + 1320), Pixels(Margin));
    optBaseAddress->resize(optBaseAddress->sizeHint());
    vsfgPerson->setGeometry(Pixels(Margin), Pixels(ListTop), Pixels(ListWidth), Pixels(ListHeight));
    const int buttonHeight = cmdOK->sizeHint().height();
    // This is the same sum Form_Resize uses. At 96 dpi the window is 352 pixels high and the
    // buttons end at 344, so the first resize does not shift them.
    const int buttonTop = Pixels(ListTop + ListHeight + BelowList - ButtonGap) - buttonHeight;
    cmdCancel->setGeometry(Pixels(Margin + ListWidth - ButtonWidth), buttonTop, Pixels(ButtonWidth), buttonHeight);
    // OK starts at 120 + 9000 - 2 * 1200 - 120 = 6600 twips and ends at 7800; Cancel starts at
    // 7920, which leaves a gap of one Margin between them.
    cmdOK->setGeometry(Pixels(Margin + ListWidth - 2 * ButtonWidth - Margin), buttonTop, Pixels(ButtonWidth),
                       buttonHeight);
    resize(Pixels(Margin + ListWidth + Margin), Pixels(ListTop + ListHeight + BelowList));
    finishControls({optAddress, optBaseAddress, vsfgPerson, cmdOK, cmdCancel});

    connect(cmdOK, &QPushButton::clicked, this, &frmDgSelAddressHistory::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgSelAddressHistory::cmdCancel_Click);
    // A switch toggles both radio buttons, one off and one on. Acting on the "on" side alone
    // applies the view once.
    connect(optAddress, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optAddress_Click();
    });
    connect(optBaseAddress, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optBaseAddress_Click();
    });
    connect(vsfgPerson, &GridControl::dblClick, this, &frmDgSelAddressHistory::vsfgPerson_DblClick);
    connect(vsfgPerson, &GridControl::rowChange, this, &frmDgSelAddressHistory::vsfgPerson_RowChange);

    Form_Load(store);
}

// A twip is 1/1440 inch, so at 96 dpi 120 twips give 8 pixels and 480 give 32. The vertical
// resolution serves for widths as well.
int frmDgSelAddressHistory::Pixels(int twips) const {
    return int(std::lround(twips * logicalDpiY() / 1440.0));
}

// Rebuilds the list below the header row and forgets any earlier result. Row -1 means that nothing
// is current.
void frmDgSelAddressHistory::Form_Load(const CPerson& store) {
    m_address.clear();
    m_mail.clear();
    vsfgPerson->setRows(1);
    vsfgPerson->setRow(-1);
    m_isOK = false;

    QVector<PersonData> persons;
    store.GetPersonDataAll(persons);
    QVector<GridRowData> rows;
    for (const PersonData& person : std::as_const(persons)) { // read only: the store's list stays shared
        if (person.address.isEmpty() && person.domicile.isEmpty())
            continue;
        // The order of these texts is the column order. Line breaks and tabs are taken out of the
        // first two only; the last two keep the text as stored, so a choice returns it unchanged.
        rows.push_back(GridRowData{{RemoveCrLfTab(person.address), RemoveCrLfTab(person.domicile),
                                    PersonDisplayName(person), person.postalCode, person.address, person.domicile},
                                   QColor()});
    }
    const int first = vsfgPerson->rows();
    vsfgPerson->appendRowsData(rows);
    for (int row = first; row < vsfgPerson->rows(); ++row)
        vsfgPerson->setRowHeight(row, RowHeight);
}

// The column given is both the one to show and the one tested for text, so it must be
// ColAddressShown or ColDomicileShown. With ColDomicileShown, a person who has only an address
// disappears from the list.
void frmDgSelAddressHistory::ShowView(int col) {
    vsfgPerson->setColHidden(ColAddressShown, col != ColAddressShown);
    vsfgPerson->setColHidden(ColDomicileShown, col != ColDomicileShown);
    QVector<bool> hidden;
    // Entry 0 of the flags belongs to grid row 1, because the header row takes no part. With no
    // persons listed there is nothing to pass on.
    for (int row = 1; row < vsfgPerson->rows(); ++row)
        hidden.push_back(vsfgPerson->textMatrix(row, col).isEmpty());
    if (!hidden.isEmpty())
        vsfgPerson->setRowsHidden(1, hidden);
}

void frmDgSelAddressHistory::optAddress_Click() {
    ShowView(ColAddressShown);
}

void frmDgSelAddressHistory::optBaseAddress_Click() {
    ShowView(ColDomicileShown);
}

void frmDgSelAddressHistory::resizeEvent(QResizeEvent* event) {
    OkForm::resizeEvent(event);
    Form_Resize();
}

void frmDgSelAddressHistory::Form_Resize() {
    // Height and width are tested apart, so a window that is wide but low still has its list
    // widened. The limit of 3000 twips is 200 pixels at 96 dpi; below it the last sizes stay.
    if (height() > Pixels(ResizeFrom)) {
        vsfgPerson->resize(vsfgPerson->width(), height() - vsfgPerson->y() - Pixels(BelowList));
        cmdOK->move(cmdOK->x(), height() - cmdOK->height() - Pixels(ButtonGap));
        cmdCancel->move(cmdCancel->x(), cmdOK->y());
    }
    if (width() > Pixels(ResizeFrom))
        vsfgPerson->resize(width() - vsfgPerson->x() - Pixels(Margin), vsfgPerson->height());
}

void frmDgSelAddressHistory::cmdOK_Click() {
    const int row = vsfgPerson->row();
    // Turns away row -1 (nothing current) and row 0 (the header). Double-clicks come through here
    // too and meet the same test.
    if (row < 1 || row >= vsfgPerson->rows())
        return;
    if (optAddress->isChecked()) {
        m_address = vsfgPerson->textMatrix(row, ColAddress);
        m_mail = vsfgPerson->textMatrix(row, ColMail);
    } else {
        m_address = vsfgPerson->textMatrix(row, ColDomicile);
        // A domicile goes out without a postal code; the one in the row belongs to the person's
        // address.
        m_mail.clear();
    }
    endWith(true);
}

// Also runs for the close box. Emptying both members makes the getters return empty strings after
// a cancelled choice.
void frmDgSelAddressHistory::cmdCancel_Click() {
    m_address.clear();
    m_mail.clear();
    endWith(false);
}

void frmDgSelAddressHistory::vsfgPerson_DblClick() {
    cmdOK_Click();
}

void frmDgSelAddressHistory::vsfgPerson_RowChange() {
    MarkCurrentRow(vsfgPerson);
}
