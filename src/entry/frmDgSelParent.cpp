#include "entry/frmDgSelParent.h"

#include "common/CStrList.h"
#include "entry/frmDgSelPerson.h"
#include "model/CPerson.h"
#include "platform/grid/GridControl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Col { ColID1 = 0, ColID2, ColSex1, ColSex2, ColSurname1, ColSurname2, ColFather, ColMother, ColCount };

QPushButton* plainButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    return button;
}

} // namespace

frmDgSelParent::frmDgSelParent(const CPerson& store, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("両親選択"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    vsfgPerson = new GridControl(this);
    vsfgPerson->setObjectName(QStringLiteral("vsfgPerson"));
    vsfgPerson->setFixedRows(1);
    vsfgPerson->setCols(ColCount);
    const char* headers[ColCount] = {"ID1", "ID2", "性別1", "性別2", "姓1", "姓2", "父", "母"};
    for (int c = 0; c < ColCount; ++c)
        vsfgPerson->setTextMatrix(0, c, QString::fromUtf8(headers[c]));
    for (int c = ColID1; c < ColFather; ++c)
        vsfgPerson->setColHidden(c, true);
    vsfgPerson->setColWidth(ColFather, 3000);
    vsfgPerson->setColWidth(ColMother, 960);
    vsfgPerson->table()->horizontalHeader()->setStretchLastSection(true);
    vsfgPerson->setWholeRowSelection(true);
    vsfgPerson->setHighlightCurrent(false);
    vsfgPerson->setMinimumSize(380, 260);

    cmbFilterName = new QComboBox(this);
    cmbFilterName->setObjectName(QStringLiteral("cmbFilterName"));
    cmbFilterName->setMinimumWidth(140);
    cmdOK = plainButton(QStringLiteral("OK"), this);
    cmdClear = plainButton(QStringLiteral("クリア"), this);
    cmdCancel = plainButton(QStringLiteral("キャンセル"), this);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("姓"), this));
    filters->addWidget(cmbFilterName);
    filters->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(vsfgPerson, 1);
    layout->addLayout(buttons);

    connect(cmbFilterName, &QComboBox::currentIndexChanged, this, &frmDgSelParent::cmbFilterName_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDgSelParent::cmdOK_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmDgSelParent::cmdClear_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgSelParent::cmdCancel_Click);
    connect(vsfgPerson, &GridControl::dblClick, this, &frmDgSelParent::vsfgPerson_DblClick);
    connect(vsfgPerson, &GridControl::rowChange, this, &frmDgSelParent::vsfgPerson_RowChange);

    Form_Load(store);
}

void frmDgSelParent::Form_Load(const CPerson& store) {
    m_selID1 = -1;
    m_selID2 = -1;
    m_job = PickerJob::Cancel;
    m_refilling = false;
    vsfgPerson->setRows(1);
    vsfgPerson->setRow(-1);

    QVector<CoupleRelData> couples;
    store.GetCoupleRelDataAll(couples);
    CStrList surnames;
    // One spouse into the id, surname and name columns of its side.
    auto writeSpouse = [&](int row, int32_t id, int colID, int colSurname, int colName) {
        vsfgPerson->setTextMatrix(row, colID, QString::number(id));
        PersonData person;
        if (!store.GetPersonData(id, person))
            return;
        vsfgPerson->setTextMatrix(row, colName, PersonDisplayName(person));
        vsfgPerson->setTextMatrix(row, colSurname, person.surname);
        if (!person.surname.isEmpty())
            surnames.AddData(person.surname, 1);
    };
    for (const CoupleRelData& couple : couples) {
        const int row = vsfgPerson->rows();
        vsfgPerson->setRows(row + 1);
        writeSpouse(row, couple.husbandId, ColID1, ColSurname1, ColFather);
        writeSpouse(row, couple.wifeId, ColID2, ColSurname2, ColMother);
    }
    const int last = vsfgPerson->rows() - 1;
    if (last >= 1) {
        vsfgPerson->setCellForeColor(1, ColFather, last, ColFather, SexTextColour(Sex::Male));
        vsfgPerson->setCellForeColor(1, ColMother, last, ColMother, SexTextColour(Sex::Female));
        vsfgPerson->setCol(ColID1);
        vsfgPerson->sort(GridControl::SortNumericAscending);
    }

    m_refilling = true;
    FillSurnameList(cmbFilterName, surnames);
    m_refilling = false;
}

void frmDgSelParent::RemoveParent(int32_t lngPersonID) {
    for (int r = vsfgPerson->rows() - 1; r >= 1; --r) {
        if (vsfgPerson->valueMatrix(r, ColID1) == lngPersonID || vsfgPerson->valueMatrix(r, ColID2) == lngPersonID)
            vsfgPerson->removeRow(r);
    }
}

bool frmDgSelParent::SetDefault(int32_t lngID1, int32_t lngID2) {
    for (int r = 1; r < vsfgPerson->rows(); ++r) {
        if (vsfgPerson->valueMatrix(r, ColID1) != lngID1 || vsfgPerson->valueMatrix(r, ColID2) != lngID2)
            continue;
        vsfgPerson->setRowHidden(r, false);
        vsfgPerson->setRow(r);
        vsfgPerson->showCell(r, ColFather);
        return true;
    }
    return false;
}

void frmDgSelParent::cmbFilterName_Click() {
    if (m_refilling)
        return;
    vsfgPerson->setRedraw(0);
    const bool all = cmbFilterName->currentIndex() <= 0;
    const QString surname = cmbFilterName->currentText();
    for (int r = 1; r < vsfgPerson->rows(); ++r) {
        const bool shown = all || vsfgPerson->textMatrix(r, ColSurname1) == surname ||
                           vsfgPerson->textMatrix(r, ColSurname2) == surname;
        vsfgPerson->setRowHidden(r, !shown);
    }
    vsfgPerson->setRedraw(1);
}

void frmDgSelParent::vsfgPerson_RowChange() {
    MarkPickerCurrentRow(vsfgPerson);
}

void frmDgSelParent::cmdOK_Click() {
    const int row = vsfgPerson->row();
    if (row < 1 || row >= vsfgPerson->rows())
        return;
    m_selID1 = int32_t(vsfgPerson->valueMatrix(row, ColID1));
    m_selID2 = int32_t(vsfgPerson->valueMatrix(row, ColID2));
    m_job = PickerJob::OK;
    hide();
}

void frmDgSelParent::vsfgPerson_DblClick() {
    cmdOK_Click();
}

void frmDgSelParent::cmdClear_Click() {
    m_selID1 = -1;
    m_selID2 = -1;
    m_job = PickerJob::Clear;
    hide();
}

void frmDgSelParent::cmdCancel_Click() {
    m_selID1 = -1;
    m_selID2 = -1;
    m_job = PickerJob::Cancel;
    hide();
}

void frmDgSelParent::reject() {
    cmdCancel_Click();
}
