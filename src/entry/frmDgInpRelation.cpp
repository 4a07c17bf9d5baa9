/*
 * Edits one parent-child relation as three working values: a relation code, a father and mother
 * pair in m_parentIDs, and a family type. SetData loads them into the controls. The pickers write
 * m_parentIDs at once and then refresh the labels and the used-name marks, whereas the code and
 * the family type are read from the controls at OK. Index 0 is the father and 1 the mother in the
 * id, label and button arrays alike. Choosing parents one by one can leave a pair that is no
 * couple; OK tests for that, not the pickers.
 */
#include "entry/frmDgInpRelation.h"

#include "common/modQuorvane_canvas.h"
#include "entry/PickerDialog.h"
#include "entry/RelationInputKit.h"
#include "entry/frmDgSelParent.h"
#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/widgets/FormKit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace RelationInputKit;

namespace {

const QString TitleRelation = QStringLiteral("関係情報");
const QString TitleParent = QStringLiteral("親");

void warn(const QString& text, const QString& title) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, title);
}

} // namespace

frmDgInpRelation::frmDgInpRelation(const CPerson& store, const CMaterial& material, const CCalendar& calendar,
                                   QWidget* parent)
    : OkForm(parent), m_store(store), m_material(material), m_calendar(calendar) {
    setWindowTitle(QStringLiteral("親との関係"));

    fraRelation = new QGroupBox(QStringLiteral("親との関係"), this);
    vsfgRelationList = relationList(fraRelation, "vsfgRelationList", {300, 300, 900});
    showOnlyNameColumn(vsfgRelationList, RelColName);
    auto* relation = new QGridLayout(fraRelation);
    relation->addWidget(new QLabel(QStringLiteral("続柄"), fraRelation), 0, 0, Qt::AlignTop);
    relation->addWidget(vsfgRelationList, 0, 1);
    // familyTypeBox sets the three radio button pointers, so it has to run before the object names
    // are given below.
    relation->addWidget(familyTypeBox(fraRelation, optFamilyTypeDirect, optFamilyTypeAdopt, optIllegitimate), 0, 2);
    optFamilyTypeDirect->setObjectName(QStringLiteral("optFamilyTypeDirect"));
    optFamilyTypeAdopt->setObjectName(QStringLiteral("optFamilyTypeAdopt"));
    optIllegitimate->setObjectName(QStringLiteral("optIllegitimate"));
    relation->setColumnStretch(3, 1);

    fraRelPerson = new QGroupBox(QStringLiteral("関係人物"), this);
    auto* persons = new QGridLayout(fraRelPerson);
    const char* captions[2] = {"父親", "母親"};
    const char* personNames[2] = {"lblRelPerson0", "lblRelPerson1"};
    const char* infoNames[2] = {"lblRelPersonInfo0", "lblRelPersonInfo1"};
    const char* buttonNames[2] = {"cmdSelRelPerson0", "cmdSelRelPerson1"};
    // Parent i takes the layout rows 2i and 2i + 1: the father 0 and 1, the mother 2 and 3. The
    // couple button added after the loop spans those four rows.
    for (int i = 0; i < 2; ++i) {
        lblRelPerson[i] = nameLabel(fraRelPerson, personNames[i]);
        lblRelPersonInfo[i] = FormKit::named(new QLabel(fraRelPerson), infoNames[i]);
        // Room for the two lines of a deceased parent, so that the form keeps its size.
        lblRelPersonInfo[i]->setMinimumHeight(lblRelPersonInfo[i]->fontMetrics().lineSpacing() * 2);
        lblRelPersonInfo[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        cmdSelRelPerson[i] = FormKit::pushButton(QStringLiteral("選択..."), fraRelPerson, buttonNames[i]);
        persons->addWidget(new QLabel(QString::fromUtf8(captions[i]), fraRelPerson), 2 * i, 0);
        persons->addWidget(lblRelPerson[i], 2 * i, 1);
        persons->addWidget(cmdSelRelPerson[i], 2 * i, 2);
        persons->addWidget(lblRelPersonInfo[i], 2 * i + 1, 1, 1, 2);
        // i is captured by value because the loop variable is gone when a click arrives, and the
        // signal does not tell which of the two buttons sent it.
        connect(cmdSelRelPerson[i], &QPushButton::clicked, this, [this, i] { cmdSelRelPerson_Click(i); });
    }
    cmdSelParent = FormKit::pushButton(QStringLiteral("両親選択..."), fraRelPerson, "cmdSelParent");
    persons->addWidget(cmdSelParent, 0, 3, 4, 1, Qt::AlignVCenter);
    persons->setColumnStretch(1, 1);

    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOK");
    cmdCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), this, "cmdCancel");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraRelation);
    layout->addWidget(fraRelPerson);
    layout->addLayout(buttonRow({cmdOK, cmdCancel}));

    connect(cmdSelParent, &QPushButton::clicked, this, &frmDgInpRelation::cmdSelParent_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDgInpRelation::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgInpRelation::cmdCancel_Click);
    finishControls({vsfgRelationList, optFamilyTypeDirect, optFamilyTypeAdopt, optIllegitimate, cmdSelRelPerson[0],
                    cmdSelRelPerson[1], cmdSelParent, cmdOK, cmdCancel});

    Form_Load();
}

// Starts from a state without code or parents and fills the list, which SetData later searches.
// The name colours are set once here, since the sex belonging to a slot does not change with the
// person shown.
void frmDgInpRelation::Form_Load() {
    m_isOK = false;
    m_code = 0;
    m_childID = 0;
    m_parentIDs = {0, 0};
    m_familyType = 0;
    FillChildNameList(vsfgRelationList, m_material);
    FormKit::setTextColour(lblRelPerson[0], SexTextColour(Sex::Male));
    FormKit::setTextColour(lblRelPerson[1], SexTextColour(Sex::Female));
}

// The parents change as soon as a picker returns, so before an accepted OK this can mix newly
// picked parents with the family type SetData was given.
void frmDgInpRelation::GetData(int16_t& intCode, std::array<int32_t, 2>& lngRelPersonID, uint8_t& bytFamilyType) const {
    intCode = m_code;
    lngRelPersonID = m_parentIDs;
    bytFamilyType = m_familyType;
}

void frmDgInpRelation::SetData(int16_t intCode, int32_t lngBasePersonID, const std::array<int32_t, 2>& lngRelPersonID,
                               uint8_t bytFamilyType, uint8_t bytRelPersonSex) {
    m_code = intCode;
    m_childID = lngBasePersonID;
    m_parentIDs = lngRelPersonID;
    m_familyType = bytFamilyType;

    // -1 stands for no row. It remains for a new relation and for a code the list lacks, and OK
    // then asks for a name.
    int current = -1;
    if (intCode > 0) {
        for (int r = 0; r < vsfgRelationList->rows() && current < 0; ++r)
            if (vsfgRelationList->valueMatrix(r, RelColCode) == intCode)
                current = r;
    }
    vsfgRelationList->setRow(current);
    for (int i = 0; i < 2; ++i)
        ShowParent(i);
    selectFamilyType(bytFamilyType, optFamilyTypeDirect, optFamilyTypeAdopt, optIllegitimate);
    // The names of the other sex hide; a stored name among them stays current.
    QVector<bool> hidden;
    // One flag per row, counted from row 0. For a child of sex 2, a row of sex 1 gives true and
    // hides, while a row of sex 2 gives false and stays.
    for (int r = 0; r < vsfgRelationList->rows(); ++r)
        hidden.push_back(int(vsfgRelationList->valueMatrix(r, RelColSex)) != bytRelPersonSex);
    vsfgRelationList->setRowsHidden(0, hidden);
    // Has to follow the assignment of m_parentIDs, because the marks are worked out from that
    // pair.
    MarkUsedRelation();
}

// A failed lookup blanks the labels but leaves m_parentIDs alone, so the id still counts as a
// parent at OK.
void frmDgInpRelation::ShowParent(int Index) {
    PersonData parent;
    if (m_parentIDs[Index] > 0 && m_store.GetPersonData(m_parentIDs[Index], parent)) {
        lblRelPerson[Index]->setText(PersonDisplayName(parent));
        lblRelPersonInfo[Index]->setText(MakePersonInfo(m_calendar, parent));
    } else {
        lblRelPerson[Index]->clear();
        lblRelPersonInfo[Index]->clear();
    }
}

void frmDgInpRelation::MarkUsedRelation() {
    // The namespace is spelled out because this member hides the free function of the same name;
    // an unqualified call would find the member instead.
    RelationInputKit::MarkUsedRelation(vsfgRelationList, m_store, m_parentIDs[0], m_parentIDs[1]);
}

void frmDgInpRelation::cmdSelParent_Click() {
    frmDgSelParent picker(m_store);
    // The child is removed and the present pair set as default before the picker runs; its ids and
    // job are read after it has closed.
    picker.RemoveParent(m_childID);
    picker.SetDefault(m_parentIDs[0], m_parentIDs[1]);
    UiServices::current().runDialog(picker);
    int32_t father = -1, mother = -1;
    picker.GetSelPersonID(father, mother);
    const int16_t job = picker.GetJob();
    if (job == PickerJob::OK) {
        const int32_t chosen[2] = {father, mother};
        for (int i = 0; i < 2; ++i) {
            PersonData found;
            // An id that is not found skips its slot and keeps the earlier parent. If father 12 is
            // found and the mother is not, the pair becomes 12 with the old mother, and OK still
            // tests whether they are a couple.
            if (!m_store.GetPersonData(chosen[i], found))
                continue;
            m_parentIDs[i] = found.id;
            ShowParent(i);
        }
        MarkUsedRelation();
    } else if (job == PickerJob::Clear) {
        // Both slots are emptied together, and the marks are renewed so that they no longer
        // reflect the former pair.
        m_parentIDs = {0, 0};
        ShowParent(0);
        ShowParent(1);
        MarkUsedRelation();
    }
}

void frmDgInpRelation::cmdSelRelPerson_Click(int Index) {
    const uint8_t sex = Index == 0 ? Sex::Male : Sex::Female;
    int32_t id = -1;
    // Besides the child, the person in the other slot is left out: for Index 0 that is
    // m_parentIDs[1], so that nobody is offered as both father and mother.
    const int16_t job =
        PickPerson(*this, cmdSelRelPerson[Index], m_store, m_calendar, {m_childID, m_parentIDs[1 - Index]}, sex,
                   m_parentIDs[Index], id, [](QDialog& picker) { UiServices::current().runDialog(picker); });
    if (job == PickerJob::OK) {
        PersonData chosen;
        if (!m_store.GetPersonData(id, chosen))
            return;
        // A person of the wrong sex is refused before the slot is written, so the earlier parent
        // and the labels stay as they were.
        if (chosen.sex != sex) {
            warn(Index == 0 ? QStringLiteral("父親は、男を指定してください。")
                            : QStringLiteral("母親は、女を指定してください。"),
                 TitleParent);
            return;
        }
        m_parentIDs[Index] = chosen.id;
    } else if (job == PickerJob::Clear) {
        m_parentIDs[Index] = 0;
    } else {
        // With any other job the slot is unchanged, so the refresh below, shared by choosing and
        // clearing, is not needed.
        return;
    }
    ShowParent(Index);
    MarkUsedRelation();
}

// The checks run in the order name, at least one parent, couple, and the first failure keeps the
// form open. The current row counts even when it is hidden, which is how a stored name of the
// other sex survives an edit.
void frmDgInpRelation::cmdOK_Click() {
    const int row = vsfgRelationList->row();
    if (row < 0) {
        warn(QStringLiteral("続柄を選択してください。"), TitleRelation);
        return;
    }
    m_code = int16_t(vsfgRelationList->valueMatrix(row, RelColCode));
    const int32_t father = m_parentIDs[0];
    const int32_t mother = m_parentIDs[1];
    if (father == 0 && mother == 0) {
        warn(QStringLiteral("親を選択してください。"), TitleRelation);
        return;
    }
    // A single parent skips this test: father 12 with mother 0 passes, while 12 with 15 needs
    // IsCouple(12, 15). It applies to an edit too, so a stored pair that is not a couple in the
    // store is refused even if only the name was changed.
    if (father != 0 && mother != 0 && !m_store.IsCouple(father, mother)) {
        warn(QStringLiteral("選択した両親は、配偶関係ではありません。"), TitleRelation);
        return;
    }
    // Taken after the last check, so a refused OK leaves m_familyType as SetData gave it.
    m_familyType = familyType(optFamilyTypeAdopt, optIllegitimate);
    endWith(true);
}

// Parents picked before Cancel remain in m_parentIDs; the caller keeps its own values by ignoring
// GetData when IsOK is false.
void frmDgInpRelation::cmdCancel_Click() {
    endWith(false);
}
