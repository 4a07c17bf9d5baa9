/*
 * Shows the couples of the store as pairs of father and mother and lets the user pick one pair by
 * its two ids. Each row carries hidden ids and surnames beside the two visible names: the ids
 * serve sorting, removal, preselection and the result, the surnames serve the filter. Form_Load
 * fills the grid and the surname list once; later calls only remove, hide or select rows.
 */
#include "entry/frmDgSelParent.h"

#include "common/modQuorvane_canvas.h"
#include "common/CStrList.h"
#include "model/CPerson.h"
#include "platform/grid/GridControl.h"

#include <QComboBox>

namespace {

// The visible columns must stay last, since the constructor hides everything before ColFather. The
// two id columns are also named to PickerDialog there, husband first, and GetSelPersonID reads
// them back in that order.
enum Col { ColID1 = 0, ColID2, ColSex1, ColSex2, ColSurname1, ColSurname2, ColFather, ColMother, ColCount };

} // namespace

frmDgSelParent::frmDgSelParent(const CPerson& store, QWidget* parent)
    : PickerDialog(QStringLiteral("両親選択"), {"ID1", "ID2", "性別1", "性別2", "姓1", "姓2", "父", "母"},
                   {ColID1, ColID2}, parent) {
    for (int c = ColID1; c < ColFather; ++c)
        vsfgPerson->setColHidden(c, true);
    vsfgPerson->setColWidth(ColFather, 3000);
    vsfgPerson->setColWidth(ColMother, 960);
    vsfgPerson->setMinimumWidth(380);
    connect(cmbFilterName, &QComboBox::currentIndexChanged, this, &frmDgSelParent::cmbFilterName_Click);
    Form_Load(store);
}

void frmDgSelParent::Form_Load(const CPerson& store) {
    QVector<CoupleRelData> couples;
    store.GetCoupleRelDataAll(couples);
    CStrList surnames;
    // One spouse into the id, surname and name columns of its side.
    auto writeSpouse = [&](QStringList& texts, int32_t id, int colID, int colSurname, int colName) {
        // The id is written before the person is looked up. A spouse the store cannot deliver thus
        // leaves a blank name, but the pair can still be found and removed by id.
        texts[colID] = QString::number(id);
        PersonData person;
        if (!store.GetPersonData(id, person))
            return;
        texts[colName] = PersonDisplayName(person);
        texts[colSurname] = person.surname;
        if (!person.surname.isEmpty())
            surnames.AddData(person.surname, 1);
    };
    QVector<GridRowData> rows;
    rows.reserve(couples.size());
    for (const CoupleRelData& couple : couples) {
        GridRowData row;
        // writeSpouse assigns by column index, so the list must already hold an entry for every
        // column.
        for (int c = 0; c < ColCount; ++c)
            row.texts.append(QString());
        writeSpouse(row.texts, couple.husbandId, ColID1, ColSurname1, ColFather);
        writeSpouse(row.texts, couple.wifeId, ColID2, ColSurname2, ColMother);
        rows.append(row);
    }
    vsfgPerson->appendRowsData(rows);
    const int last = vsfgPerson->rows() - 1;
    if (last >= 1) {
        vsfgPerson->setCellForeColor(1, ColFather, last, ColFather, SexTextColour(Sex::Male));
        vsfgPerson->setCellForeColor(1, ColMother, last, ColMother, SexTextColour(Sex::Female));
        // The sort goes by the current column. It compares numbers, as text order would put id 10
        // before id 9.
        vsfgPerson->setCol(ColID1);
        vsfgPerson->sort(GridControl::SortNumericAscending);
    }

    FillSurnameList(surnames);
}

void frmDgSelParent::RemoveParent(int32_t lngPersonID) {
    // Runs from the bottom up, so that removing a row does not shift the rows still to be tested.
    for (int r = vsfgPerson->rows() - 1; r >= 1; --r) {
        if (vsfgPerson->valueMatrix(r, ColID1) == lngPersonID || vsfgPerson->valueMatrix(r, ColID2) == lngPersonID)
            vsfgPerson->removeRow(r);
    }
}

bool frmDgSelParent::SetDefault(int32_t lngID1, int32_t lngID2) {
    for (int r = 1; r < vsfgPerson->rows(); ++r) {
        // Both ids must match on their own side: husband 5 with wife 8 is not found when asked for
        // as 8 and 5.
        if (vsfgPerson->valueMatrix(r, ColID1) != lngID1 || vsfgPerson->valueMatrix(r, ColID2) != lngID2)
            continue;
        Preselect(r, ColFather);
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
    QVector<bool> hidden(vsfgPerson->rows() - 1);
    for (int r = 1; r < vsfgPerson->rows(); ++r) {
        // One matching spouse is enough, so a couple with two recorded surnames appears under
        // either of them. Index 0, or no selection, shows all pairs.
        const bool shown = all || vsfgPerson->textMatrix(r, ColSurname1) == surname ||
                           vsfgPerson->textMatrix(r, ColSurname2) == surname;
        hidden[r - 1] = !shown;
    }
    vsfgPerson->setRowsHidden(1, hidden);
    vsfgPerson->setRedraw(1);
}
