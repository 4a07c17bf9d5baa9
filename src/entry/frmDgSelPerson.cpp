/*
 * Fills a grid with the persons the caller hands over and narrows it by sex and surname. Hidden
 * columns keep the sex code and surname of each row, so filtering works on the grid alone and only
 * hides rows. The sex filter comes first: SetFilter applies it, sets the matching option button
 * and rebuilds the surname list for that sex. Choosing a surname then combines both conditions,
 * and going back to the first entry returns to the sex filter alone.
 */
#include "entry/frmDgSelPerson.h"

#include <algorithm>

#include "common/modQuorvane_canvas.h"
#include "common/CStrList.h"
#include "model/CCalendar.h"
#include "platform/grid/GridControl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace {
enum Col { ColID = 0, ColSex = 1, ColSurname = 2, ColName = 3, ColRelation = 4, ColBirth = 5, ColCount = 6 };
} // namespace

frmDgSelPerson::frmDgSelPerson(const CCalendar& calendar, QWidget* parent)
    : PickerDialog(QStringLiteral("人物選択"), {"ID", "性別", "苗字", "氏名", "続柄", "生年月日"}, {ColID}, parent),
      m_calendar(calendar) {
    for (int c : {ColID, ColSex, ColSurname, ColRelation})
        vsfgPerson->setColHidden(c, true);
    vsfgPerson->setColWidth(ColName, 3000);
    vsfgPerson->setColWidth(ColBirth, 1080);
    vsfgPerson->setMinimumWidth(320);

    optAll = new QRadioButton(QStringLiteral("全て"), this);
    optMale = new QRadioButton(QStringLiteral("男"), this);
    optFemale = new QRadioButton(QStringLiteral("女"), this);
    optAll->setChecked(true);
    filterRow()->addSpacing(12);
    filterRow()->addWidget(optAll);
    filterRow()->addWidget(optMale);
    filterRow()->addWidget(optFemale);

    // These use clicked and not toggled, because SetFilter checks the buttons itself. A program
    // change raises no clicked signal, so SetFilter does not call itself again.
    connect(optAll, &QRadioButton::clicked, this, &frmDgSelPerson::optAll_Click);
    connect(optMale, &QRadioButton::clicked, this, &frmDgSelPerson::optMale_Click);
    connect(optFemale, &QRadioButton::clicked, this, &frmDgSelPerson::optFemale_Click);
    connect(cmbFilterName, &QComboBox::currentIndexChanged, this, &frmDgSelPerson::cmbFilterName_Click);
}

void frmDgSelPerson::AddPersonRow(const PersonData& person) {
    AddPersonRows({person});
}

void frmDgSelPerson::AddPersonRows(const QVector<PersonData>& persons, const std::vector<int32_t>& excluded) {
    QVector<GridRowData> rows;
    rows.reserve(persons.size());
    for (const PersonData& person : persons) {
        if (std::find(excluded.begin(), excluded.end(), person.id) != excluded.end())
            continue;
        GridRowData row;
        row.texts.reserve(ColCount);
        // The texts follow the order of Col. The empty text fills the relation column; without it
        // the birth date would land one column too early.
        row.texts << QString::number(person.id) << QString::number(person.sex) << person.surname
                  << PersonDisplayName(person) << QString()
                  << m_calendar.ConvDateDataStr(person.birth, QStringLiteral("1"));
        row.foreColor = SexTextColour(person.sex);
        rows.append(row);
    }
    vsfgPerson->appendRowsData(rows);
}

void frmDgSelPerson::SetFilter(uint8_t bytType) {
    const bool bySex = bytType == Sex::Male || bytType == Sex::Female;
    // Sized for the rows below the header, so entry r - 1 speaks for grid row r.
    QVector<bool> hidden(vsfgPerson->rows() - 1);
    for (int r = 1; r < vsfgPerson->rows(); ++r)
        hidden[r - 1] = bySex && vsfgPerson->valueMatrix(r, ColSex) != bytType;
    vsfgPerson->setRowsHidden(1, hidden);
    // A current row that has just been hidden is given up, so that no person out of sight stays
    // selected.
    if (vsfgPerson->row() >= 1 && vsfgPerson->rowHidden(vsfgPerson->row()))
        vsfgPerson->setRow(-1);
    (bytType == Sex::Male ? optMale : bytType == Sex::Female ? optFemale : optAll)->setChecked(true);
    // Must follow the change of the option buttons, since LoadFilterName learns the sex from them
    // through OptionSex.
    LoadFilterName();
}

uint8_t frmDgSelPerson::OptionSex() const {
    return optMale->isChecked() ? Sex::Male : optFemale->isChecked() ? Sex::Female : Sex::NotRecorded;
}

// Goes through all rows with the chosen sex, hidden or not. Looking at the visible ones alone
// would shrink the choice to the surname filtered for last.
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
    FillSurnameList(surnames);
}

void frmDgSelPerson::cmbFilterName_Click() {
    // Refilling the surname list changes its index too. Without this test SetFilter would come
    // back here in the middle of LoadFilterName.
    if (m_refilling)
        return;
    vsfgPerson->setRedraw(0);
    const uint8_t sex = OptionSex();
    // The first entry, or none, stands for all surnames. SetFilter with the current sex then shows
    // the rows again and also renews the surname list.
    if (cmbFilterName->currentIndex() <= 0) {
        SetFilter(sex);
    } else {
        const QString surname = cmbFilterName->currentText();
        QVector<bool> hidden(vsfgPerson->rows() - 1);
        for (int r = 1; r < vsfgPerson->rows(); ++r) {
            const bool sexMatches = sex == Sex::NotRecorded || vsfgPerson->valueMatrix(r, ColSex) == sex;
            // A row must pass both tests: with men and one surname chosen, a woman of that surname
            // stays hidden. The text is compared exactly.
            hidden[r - 1] = !(sexMatches && vsfgPerson->textMatrix(r, ColSurname) == surname);
        }
        vsfgPerson->setRowsHidden(1, hidden);
    }
    vsfgPerson->setRedraw(1);
}

void frmDgSelPerson::optAll_Click() {
    // 0 is neither of the two sex codes, so SetFilter takes it as everyone.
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
        if (vsfgPerson->valueMatrix(r, ColID) == lngID) {
            Preselect(r, ColName);
            return true;
        }
    }
    return false;
}
