/*
 * Offers the surnames already used in the store, together with their readings, so that one can be
 * taken over. Form_Load reads the persons once and fills the grid with the distinct pairs; OK or a
 * double-click copies the current row into two members, which the getters return after the dialog
 * closes. Cancel and the close box empty these members.
 */
#include "entry/frmDgSelFNameHistory.h"

#include "entry/PickerDialog.h"
#include "model/CPerson.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/widgets/FormKit.h"

#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <utility>

frmDgSelFNameHistory::frmDgSelFNameHistory(const CPerson& store, QWidget* parent) : OkForm(parent) {
    setWindowTitle(QStringLiteral("苗字選択"));
    vsfgPerson = FormKit::named(new GridControl(this), "vsfgPerson");
    vsfgPerson->setFixedRows(1);
    vsfgPerson->setCols(2);
    vsfgPerson->setTextMatrix(0, 0, QStringLiteral("苗字"));
    vsfgPerson->setTextMatrix(0, 1, QStringLiteral("カナ"));
    vsfgPerson->setColWidth(0, 2400);
    vsfgPerson->setColWidth(1, 2100);
    vsfgPerson->setWholeRowSelection(true);
    vsfgPerson->setHighlightCurrent(false);
    vsfgPerson->setFixedSize(330, 300);
    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOK");
    cmdCancel = FormKit::pushButton(QStringLiteral("キャンセル"), this, "cmdCancel");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(vsfgPerson);
    layout->addLayout(buttonRow({cmdOK, cmdCancel}));
    finishControls({vsfgPerson, cmdOK, cmdCancel});

    connect(cmdOK, &QPushButton::clicked, this, &frmDgSelFNameHistory::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgSelFNameHistory::cmdCancel_Click);
    connect(vsfgPerson, &GridControl::dblClick, this, &frmDgSelFNameHistory::vsfgPerson_DblClick);
    connect(vsfgPerson, &GridControl::rowChange, this, &frmDgSelFNameHistory::vsfgPerson_RowChange);

    // Comes last because it writes into the grid, whose columns must exist by then.
    Form_Load(store);
}

void frmDgSelFNameHistory::Form_Load(const CPerson& store) {
    m_fName.clear();
    m_fNameKana.clear();
    vsfgPerson->setRows(1);
    vsfgPerson->setRow(-1);
    m_isOK = false;

    QVector<PersonData> persons;
    store.GetPersonDataAll(persons);
    // The set only answers whether a pair was seen. Its own order is arbitrary, so the rows go
    // into a separate vector that keeps the order of the store.
    QSet<QPair<QString, QString>> listed;
    QVector<GridRowData> rows;
    for (const PersonData& person : std::as_const(persons)) { // read only: the store's list stays shared
        if (person.surname.isEmpty())
            continue;
        // Kanji and reading are compared together, and an empty reading counts as a reading of its
        // own.
        const QPair<QString, QString> pair(person.surname, person.surnameKana);
        if (listed.contains(pair))
            continue;
        listed.insert(pair);
        rows.push_back(GridRowData{{person.surname, person.surnameKana}, QColor()});
    }
    vsfgPerson->appendRowsData(rows);
}

void frmDgSelFNameHistory::cmdOK_Click() {
    const int row = vsfgPerson->row();
    // Row 0 is the header and -1 means no current row; in both cases the dialog stays open with
    // nothing taken.
    if (row < 1 || row >= vsfgPerson->rows())
        return;
    m_fName = vsfgPerson->textMatrix(row, 0);
    m_fNameKana = vsfgPerson->textMatrix(row, 1);
    endWith(true);
}

void frmDgSelFNameHistory::cmdCancel_Click() {
    m_fName.clear();
    m_fNameKana.clear();
    endWith(false);
}

void frmDgSelFNameHistory::vsfgPerson_DblClick() {
    cmdOK_Click();
}

void frmDgSelFNameHistory::vsfgPerson_RowChange() {
    MarkCurrentRow(vsfgPerson);
}
