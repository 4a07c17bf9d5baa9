/*
 * Runs a dialog in which one grid row is picked and its id columns become the result. The caller
 * fills the grid and surname list and may preselect a row. OK or a double click copies the ids of
 * the current row into m_selected and ends the dialog; Clear and Cancel set both to -1 first and
 * differ only in the job code. Row changes repaint the highlight through MarkCurrentRow.
 */
#include "entry/PickerDialog.h"

#include "common/CStrList.h"
#include "common/modQuorvane_canvas.h"
#include "platform/core/VbText.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/widgets/FormKit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QColor CurrentRowColour(255, 255, 128);
} // namespace


PickerDialog::PickerDialog(const QString& caption, const QStringList& headers, const QVector<int>& idCols,
                           QWidget* parent)
    : JobForm(PickerJob::Cancel, parent) {
    setWindowTitle(caption);
    // Surplus id columns are ignored; slots without one keep their initial value.
    for (int i = 0; i < idCols.size() && i < int(m_idCols.size()); ++i)
        m_idCols[size_t(i)] = idCols[i];

    vsfgPerson = FormKit::named(new GridControl(this), "vsfgPerson");
    vsfgPerson->setFixedRows(1);
    vsfgPerson->setCols(int(headers.size()));
    int col = 0;
    for (const QString& header : headers)
        vsfgPerson->setTextMatrix(0, col++, header);
    vsfgPerson->table()->horizontalHeader()->setStretchLastSection(true);
    vsfgPerson->setWholeRowSelection(true);
    // The built-in highlight is off because MarkCurrentRow colours the row itself.
    vsfgPerson->setHighlightCurrent(false);
    vsfgPerson->setMinimumHeight(260);
    // Starts without a current row, so OK does nothing until one is picked. The row handler is
    // connected further down and does not see this call.
    vsfgPerson->setRow(-1);

    cmbFilterName = FormKit::named(new QComboBox(this), "cmbFilterName");
    cmbFilterName->setMinimumWidth(140);
    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this);
    cmdClear = FormKit::pushButton(QStringLiteral("クリア"), this);
    cmdCancel = FormKit::pushButton(QStringLiteral("キャンセル"), this, "cmdCancel");

    m_filterRow = new QHBoxLayout;
    m_filterRow->addWidget(new QLabel(QStringLiteral("姓"), this));
    m_filterRow->addWidget(cmbFilterName);
    auto* filters = new QHBoxLayout;
    filters->addLayout(m_filterRow);
    filters->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(vsfgPerson, 1);
    layout->addLayout(buttonRow({cmdOK, cmdClear, cmdCancel}));

    connect(cmdOK, &QPushButton::clicked, this, &PickerDialog::cmdOK_Click);
    connect(cmdClear, &QPushButton::clicked, this, &PickerDialog::cmdClear_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &PickerDialog::cmdCancel_Click);
    connect(vsfgPerson, &GridControl::dblClick, this, &PickerDialog::vsfgPerson_DblClick);
    connect(vsfgPerson, &GridControl::rowChange, this, &PickerDialog::vsfgPerson_RowChange);
}

void PickerDialog::Preselect(int row, int col) {
    // Shown first, since the row may have been hidden.
    vsfgPerson->setRowHidden(row, false);
    vsfgPerson->setRow(row);
    vsfgPerson->showCell(row, col);
}

void PickerDialog::FillSurnameList(CStrList& surnames) {
    // Clearing and filling the combo emit index changes; the flag marks them as not coming from
    // the user.
    m_refilling = true;
    cmbFilterName->clear();
    cmbFilterName->addItem(QStringLiteral("(全て)"));
    cmbFilterName->setCurrentIndex(0);
    // Sorts the caller's list in place. The "(全て)" entry is already added and so keeps index 0.
    surnames.SortAsc(CStrList::TextCompare);
    for (int32_t i = 0; i < surnames.GetListCnt(); ++i)
        cmbFilterName->addItem(surnames.GetData(i));
    m_refilling = false;
}

void MarkCurrentRow(GridControl* grid) {
    // Row 0 is the header: with 4 rows, rows 1 to 3 are painted; with the header alone there is
    // nothing to do.
    const int last = grid->rows() - 1;
    if (last < 1)
        return;
    // Resets every data row first, so the previously current row need not be remembered.
    grid->setCellBackColor(1, 0, last, grid->cols() - 1, grid->backColor());
    if (grid->row() >= 1)
        grid->setCellBackColor(grid->row(), 0, grid->row(), grid->cols() - 1, CurrentRowColour);
}

// The pickers mark the current row themselves.
void PickerDialog::vsfgPerson_RowChange() {
    MarkCurrentRow(vsfgPerson);
}

void PickerDialog::cmdOK_Click() {
    const int row = vsfgPerson->row();
    // The header, no row (-1) or a row past the end leaves the dialog open.
    if (row < 1 || row >= vsfgPerson->rows())
        return;
    for (size_t i = 0; i < m_idCols.size(); ++i) {
        // A negative column means that this id is not used, and its slot is left alone.
        if (m_idCols[i] >= 0)
            m_selected[i] = int32_t(vsfgPerson->valueMatrix(row, m_idCols[i]));
    }
    endWith(PickerJob::OK);
}

void PickerDialog::vsfgPerson_DblClick() {
    cmdOK_Click();
}

void PickerDialog::CloseWith(int16_t job) {
    // Drops any earlier ids before the dialog ends, so neither path reports a person.
    m_selected = {-1, -1};
    endWith(job);
}

void PickerDialog::cmdClear_Click() {
    CloseWith(PickerJob::Clear);
}

void PickerDialog::cmdCancel_Click() {
    CloseWith(PickerJob::Cancel);
}
