/*
 * Runs a small modal form with a list of couple kinds and a partner chosen through a person
 * picker, keeping the working answer in m_code and m_partnerID. SetData seeds those members and
 * the list row, the picker slot replaces the partner, and OK takes the code from the current row
 * before the form ends. m_partnerSex steers which label column a row shows, what the picker is
 * asked for and which choice is taken. It is 0 until SetData runs, so SetData has to come before
 * exec.
 */
#include "entry/frmDgInpCoupleRel.h"

#include "common/modQuorvane_canvas.h"
#include "entry/PickerDialog.h"
#include "entry/RelationInputKit.h"
#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/widgets/FormKit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace RelationInputKit;

namespace {

const QString TitleCouple = QStringLiteral("配偶者");

void warn(const QString& text) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, TitleCouple);
}

} // namespace

frmDgInpCoupleRel::frmDgInpCoupleRel(const CPerson& store, const CMaterial& material, const CCalendar& calendar,
                                     QWidget* parent)
    : OkForm(parent), m_store(store), m_material(material), m_calendar(calendar) {
    setWindowTitle(QStringLiteral("配偶関係"));

    fraRelation = new QGroupBox(QStringLiteral("関係"), this);
    // The rows also carry the code and the two partner labels; SetData, the row change slot and OK
    // read them from columns beside the one shown.
    vsfgRelationList = relationList(fraRelation, "vsfgRelationList", {300, 900, 900, 900});
    showOnlyNameColumn(vsfgRelationList, CoupleColName);
    lblRelName = FormKit::named(new QLabel(fraRelation), "lblRelName");
    // Reserves the width of five full-width characters, so that a change to a shorter label does
    // not make the column narrower.
    lblRelName->setMinimumWidth(lblRelName->fontMetrics().horizontalAdvance(QString(5, QChar(0x4E00))));
    auto* relation = new QGridLayout(fraRelation);
    relation->addWidget(vsfgRelationList, 0, 0, 2, 1);
    relation->addWidget(new QLabel(QStringLiteral("続柄"), fraRelation), 0, 1, Qt::AlignTop);
    relation->addWidget(lblRelName, 0, 2, Qt::AlignTop);
    relation->setColumnStretch(3, 1);

    fraRelPerson = new QGroupBox(QStringLiteral("関係人物"), this);
    lblRelPerson = nameLabel(fraRelPerson, "lblRelPerson");
    lblRelPersonInfo = FormKit::named(new QLabel(fraRelPerson), "lblRelPersonInfo");
    lblRelPersonInfo->setMinimumHeight(lblRelPersonInfo->fontMetrics().lineSpacing() * 2);
    lblRelPersonInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdSelRelPerson = FormKit::pushButton(QStringLiteral("選択..."), fraRelPerson, "cmdSelRelPerson");
    auto* person = new QGridLayout(fraRelPerson);
    person->addWidget(lblRelPerson, 0, 0);
    person->addWidget(cmdSelRelPerson, 0, 1);
    person->addWidget(lblRelPersonInfo, 1, 0, 1, 2);
    person->setColumnStretch(0, 1);

    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOK");
    cmdCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), this, "cmdCancel");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraRelation);
    layout->addWidget(fraRelPerson);
    layout->addLayout(buttonRow({cmdOK, cmdCancel}));

    // The slots are connected before Form_Load fills the list, so a row change during filling
    // would already reach the label slot, which puts up with having no current row.
    connect(vsfgRelationList, &GridControl::rowChange, this, &frmDgInpCoupleRel::vsfgRelationList_RowChange);
    connect(cmdSelRelPerson, &QPushButton::clicked, this, &frmDgInpCoupleRel::cmdSelRelPerson_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDgInpCoupleRel::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgInpCoupleRel::cmdCancel_Click);
    finishControls({vsfgRelationList, cmdSelRelPerson, cmdOK, cmdCancel});

    Form_Load();
}

void frmDgInpCoupleRel::Form_Load() {
    m_isOK = false;
    m_code = 0;
    m_basePersonID = 0;
    m_partnerID = 0;
    m_partnerSex = 0;
    lblRelName->setText(QStringLiteral("配偶者"));
    FillCoupleKindList(vsfgRelationList, m_material);
    // The few kinds show all at once, without a scroll bar.
    QTableView* table = vsfgRelationList->table();
    // The frame counts twice, for top and bottom, with 2 pixels added. A frame of 1 and four rows
    // of 20 give 2 + 2 + 80 = 84.
    int height = 2 * table->frameWidth() + 2;
    for (int r = 0; r < vsfgRelationList->rows(); ++r)
        height += table->rowHeight(r);
    vsfgRelationList->setMinimumHeight(0);
    vsfgRelationList->setFixedHeight(height);
}

// A code below 1 takes the first row. Otherwise the first row with that code becomes current, and
// a code the list lacks leaves the row where it was. m_code keeps the given value until OK reads
// the row.
void frmDgInpCoupleRel::SetData(int16_t intCode, int32_t lngBasePersonID, int32_t lngRelPersonID,
                                uint8_t bytRelPersonSex) {
    m_code = intCode;
    m_basePersonID = lngBasePersonID;
    m_partnerID = lngRelPersonID;
    m_partnerSex = bytRelPersonSex;
    if (intCode < 1) {
        if (vsfgRelationList->rows() > 0)
            vsfgRelationList->setRow(0);
    } else {
        for (int r = 0; r < vsfgRelationList->rows(); ++r) {
            if (vsfgRelationList->valueMatrix(r, CoupleColCode) == intCode) {
                vsfgRelationList->setRow(r);
                break;
            }
        }
    }
    // The label follows the partner sex given now, also when the row stayed.
    vsfgRelationList_RowChange();
    if (m_partnerID > 0)
        ShowPartner();
}

// An id that is not found blanks both labels but stays in m_partnerID, so blank labels do not
// prove that no partner is set.
void frmDgInpCoupleRel::ShowPartner() {
    PersonData partner;
    if (m_partnerID > 0 && m_store.GetPersonData(m_partnerID, partner)) {
        lblRelPerson->setText(PersonDisplayName(partner));
        FormKit::setTextColour(lblRelPerson, SexTextColour(partner.sex));
        lblRelPersonInfo->setText(MakePersonInfo(m_calendar, partner));
    } else {
        lblRelPerson->clear();
        lblRelPersonInfo->clear();
    }
}

void frmDgInpCoupleRel::vsfgRelationList_RowChange() {
    const int row = vsfgRelationList->row();
    if (row < 0)
        return;
    lblRelName->setText(
        vsfgRelationList->textMatrix(row, m_partnerSex == Sex::Male ? CoupleColHusband : CoupleColWife));
}

void frmDgInpCoupleRel::cmdSelRelPerson_Click() {
    int32_t id = -1;
    const int16_t job = PickPerson(*this, cmdSelRelPerson, m_store, m_calendar, {m_basePersonID}, m_partnerSex,
                                   m_partnerID, id, [](QDialog& picker) { UiServices::current().runDialog(picker); });
    if (job == PickerJob::OK) {
        PersonData chosen;
        if (!m_store.GetPersonData(id, chosen))
            return;
        // The sex is tested here although the picker was given it too. A mismatch returns before
        // m_partnerID is written: with required sex 2 and a man chosen, the message appears and
        // the earlier partner stays.
        if (chosen.sex != m_partnerSex) {
            if (m_partnerSex == Sex::Male)
                warn(QStringLiteral("配偶者は、男を指定してください。"));
            else if (m_partnerSex == Sex::Female)
                warn(QStringLiteral("配偶者は、女を指定してください。"));
            return;
        }
        m_partnerID = chosen.id;
        ShowPartner();
    } else if (job == PickerJob::Clear) {
        // Clearing is accepted at this point; OK then refuses until a partner is chosen.
        m_partnerID = 0;
        ShowPartner();
    }
}

// The row is checked first, then the partner, and either failure leaves the form open. m_code is
// already replaced when the partner check fails, which does no harm as long as GetData is read
// only after an accepted OK.
void frmDgInpCoupleRel::cmdOK_Click() {
    const int row = vsfgRelationList->row();
    if (row < 0) {
        warn(QStringLiteral("続柄を選択してください。"));
        return;
    }
    m_code = int16_t(vsfgRelationList->valueMatrix(row, CoupleColCode));
    if (m_partnerID <= 0) {
        warn(QStringLiteral("配偶者を選択してください。"));
        return;
    }
    endWith(true);
}

// Nothing is rolled back: a partner picked before Cancel stays in m_partnerID, so the caller has
// to look at IsOK before using GetData.
void frmDgInpCoupleRel::cmdCancel_Click() {
    endWith(false);
}
