#include "entry/frmDgSelPerson.h"

#include "common/CStrList.h"
#include "common/modQuorvane_canvas.h"
#include "model/CCalendar.h"
#include "platform/core/VbText.h"
#include "platform/grid/GridControl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QColor CurrentRowColour(255, 255, 128);
const QString AllSurnames = QStringLiteral("(全て)");

enum Col { ColID = 0, ColSex = 1, ColSurname = 2, ColName = 3, ColRelation = 4, ColBirth = 5, ColCount = 6 };

QPushButton* plainButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    return button;
}

} // namespace

QString PersonDisplayName(const PersonData& person) {
    return VbText::trim(person.surname + QStringLiteral("　") + person.givenName);
}

QColor SexTextColour(uint8_t bytSex) {
    const int32_t bgr = GetSexColor(bytSex, 0);
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void MarkPickerCurrentRow(GridControl* grid) {
    const int first = grid->fixedRows();
    const int last = grid->rows() - 1;
    if (last < first)
        return;
    grid->setCellBackColor(first, 0, last, grid->cols() - 1, grid->backColor());
    if (grid->row() >= first)
        grid->setCellBackColor(grid->row(), 0, grid->row(), grid->cols() - 1, CurrentRowColour);
}

void FillSurnameList(QComboBox* combo, CStrList& surnames) {
    combo->clear();
    combo->addItem(AllSurnames);
    combo->setCurrentIndex(0);
    surnames.SortAsc(CStrList::TextCompare);
    for (int32_t i = 0; i < surnames.GetListCnt(); ++i)
        combo->addItem(surnames.GetData(i));
}

frmDgSelPerson::frmDgSelPerson(const CCalendar& calendar, QWidget* parent) : QDialog(parent), m_calendar(calendar) {
    setWindowTitle(QStringLiteral("人物選択"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    vsfgPerson = new GridControl(this);
    vsfgPerson->setObjectName(QStringLiteral("vsfgPerson"));
    vsfgPerson->setFixedRows(1);
    vsfgPerson->setCols(ColCount);
    const char* headers[ColCount] = {"ID", "性別", "苗字", "氏名", "続柄", "生年月日"};
    for (int c = 0; c < ColCount; ++c)
        vsfgPerson->setTextMatrix(0, c, QString::fromUtf8(headers[c]));
    for (int c : {ColID, ColSex, ColSurname, ColRelation})
        vsfgPerson->setColHidden(c, true);
    vsfgPerson->setColWidth(ColName, 3000);
    vsfgPerson->setColWidth(ColBirth, 1080);
    vsfgPerson->table()->horizontalHeader()->setStretchLastSection(true);
    vsfgPerson->setWholeRowSelection(true);
    vsfgPerson->setHighlightCurrent(false);
    vsfgPerson->setMinimumSize(320, 260);

    cmbFilterName = new QComboBox(this);
    cmbFilterName->setObjectName(QStringLiteral("cmbFilterName"));
    cmbFilterName->setMinimumWidth(140);
    optAll = new QRadioButton(QStringLiteral("全て"), this);
    optMale = new QRadioButton(QStringLiteral("男"), this);
    optFemale = new QRadioButton(QStringLiteral("女"), this);
    cmdOK = plainButton(QStringLiteral("OK"), this);
    cmdClear = plainButton(QStringLiteral("クリア"), this);
    cmdCancel = plainButton(QStringLiteral("キャンセル"), this);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("姓"), this));
    filters->addWidget(cmbFilterName);
    filters->addSpacing(12);
    filters->addWidget(optAll);
    filters->addWidget(optMale);
    filters->addWidget(optFemale);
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

    connect(optAll, &QRadioButton::clicked, this, &frmDgSelPerson::optAll_Click);
    connect(optMale, &QRadioButton::clicked, this, &frmDgSelPerson::optMale_Click);
    connect(optFemale, &QRadioButton::clicked, this, &frmDgSelPerson::optFemale_Click);
    connect(cmbFilterName, &QComboBox::currentIndexChanged, this, &frmDgSelPerson::cmbFilterName_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDgSelPerson::cmdOK_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmDgSelPerson::cmdClear_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgSelPerson::cmdCancel_Click);
    connect(vsfgPerson, &GridControl::dblClick, this, &frmDgSelPerson::vsfgPerson_DblClick);
    connect(vsfgPerson, &GridControl::rowChange, this, &frmDgSelPerson::vsfgPerson_RowChange);

    Form_Load();
}

void frmDgSelPerson::Form_Load() {
    m_selPersonID = -1;
    m_job = PickerJob::Cancel;
    m_refilling = false;
    vsfgPerson->setRows(1);
    vsfgPerson->setRow(-1);
    optAll->setChecked(true);
}

void frmDgSelPerson::AddPersonRow(const PersonData& person) {
    const int row = vsfgPerson->rows();
    vsfgPerson->setRows(row + 1);
    vsfgPerson->setTextMatrix(row, ColID, QString::number(person.id));
    vsfgPerson->setTextMatrix(row, ColSex, QString::number(person.sex));
    vsfgPerson->setTextMatrix(row, ColSurname, person.surname);
    vsfgPerson->setTextMatrix(row, ColName, PersonDisplayName(person));
    vsfgPerson->setTextMatrix(row, ColBirth, m_calendar.ConvDateDataStr(person.birth, QStringLiteral("1")));
    vsfgPerson->setCellForeColor(row, 0, row, ColCount - 1, SexTextColour(person.sex));
}

void frmDgSelPerson::SetFilter(uint8_t bytType) {
    const bool bySex = bytType == Sex::Male || bytType == Sex::Female;
    for (int r = 1; r < vsfgPerson->rows(); ++r)
        vsfgPerson->setRowHidden(r, bySex && vsfgPerson->valueMatrix(r, ColSex) != bytType);
    if (vsfgPerson->row() >= 1 && vsfgPerson->rowHidden(vsfgPerson->row()))
        vsfgPerson->setRow(-1);
    (bytType == Sex::Male ? optMale : bytType == Sex::Female ? optFemale : optAll)->setChecked(true);
    m_refilling = true;
    LoadFilterName();
    m_refilling = false;
}

uint8_t frmDgSelPerson::OptionSex() const {
    return optMale->isChecked() ? Sex::Male : optFemale->isChecked() ? Sex::Female : Sex::NotRecorded;
}

void frmDgSelPerson::LoadFilterName() {
    const uint8_t sex = OptionSex();
    CStrList surnames;
    for (int r = 1; r < vsfgPerson->rows(); ++r) {
        if (sex != Sex::NotRecorded && vsfgPerson->valueMatrix(r, ColSex) != sex)
            continue;
        const QString surname = vsfgPerson->textMatrix(r, ColSurname);
        if (!surname.isEmpty())
            surnames.AddData(surname, 1);
    }
    FillSurnameList(cmbFilterName, surnames);
}

void frmDgSelPerson::cmbFilterName_Click() {
    if (m_refilling)
        return;
    vsfgPerson->setRedraw(0);
    const uint8_t sex = OptionSex();
    if (cmbFilterName->currentIndex() <= 0) {
        SetFilter(sex);
    } else {
        const QString surname = cmbFilterName->currentText();
        for (int r = 1; r < vsfgPerson->rows(); ++r) {
            const bool sexMatches = sex == Sex::NotRecorded || vsfgPerson->valueMatrix(r, ColSex) == sex;
            vsfgPerson->setRowHidden(r, !(sexMatches && vsfgPerson->textMatrix(r, ColSurname) == surname));
        }
    }
    vsfgPerson->setRedraw(1);
}

void frmDgSelPerson::optAll_Click() {
    SetFilter(0);
}

void frmDgSelPerson::optMale_Click() {
    SetFilter(Sex::Male);
}

void frmDgSelPerson::optFemale_Click() {
    SetFilter(Sex::Female);
}

bool frmDgSelPerson::SetDefault(int32_t lngID) {
    for (int r = 1; r < vsfgPerson->rows(); ++r) {
        if (vsfgPerson->textMatrix(r, ColID).toLongLong() != lngID)
            continue;
        vsfgPerson->setRowHidden(r, false);
        vsfgPerson->setRow(r);
        vsfgPerson->showCell(r, ColName);
        return true;
    }
    return false;
}

void frmDgSelPerson::vsfgPerson_RowChange() {
    MarkPickerCurrentRow(vsfgPerson);
}

void frmDgSelPerson::cmdOK_Click() {
    const int row = vsfgPerson->row();
    if (row < 1 || row >= vsfgPerson->rows())
        return;
    m_selPersonID = int32_t(vsfgPerson->valueMatrix(row, ColID));
    m_job = PickerJob::OK;
    hide();
}

void frmDgSelPerson::vsfgPerson_DblClick() {
    cmdOK_Click();
}

void frmDgSelPerson::cmdClear_Click() {
    m_selPersonID = -1;
    m_job = PickerJob::Clear;
    hide();
}

void frmDgSelPerson::cmdCancel_Click() {
    m_selPersonID = -1;
    m_job = PickerJob::Cancel;
    hide();
}

void frmDgSelPerson::reject() {
    cmdCancel_Click();
}
