#pragma once
// The couple relation input: one couple relation of a person, entered or
// changed: the kind (夫婦, 前夫婦, 内縁, 愛人) and the partner.
//
// Protocol: construct; set the caption ("配偶関係 追加" or "配偶関係 編集") and
// the position; SetData; exec(); IsOK; when true GetData. For an edit the
// caller disables cmdSelRelPerson, so that only the kind changes. The dialog
// reads the store and the code tables and never changes them.
//
// The partner must have the partner sex SetData names (1 men, 2 women); with
// 0 (the person's own sex is not recorded) only a person whose sex is not
// recorded is taken, any other refused without a message. The base person is
// never offered. lblRelName shows what the partner is to the person: the
// male-partner label of the kind for partner sex 1, the female-partner label
// otherwise. No button answers Enter or Esc; the close box is Cancel.
#include "model/FamilyRecords.h"
#include "platform/ui/widgets/ModalForm.h"

#include <cstdint>

class CCalendar;
class CMaterial;
class CPerson;
class GridControl;
class QGroupBox;
class QLabel;
class QPushButton;

class frmDgInpCoupleRel : public OkForm {
    Q_OBJECT
public:
    frmDgInpCoupleRel(const CPerson& store, const CMaterial& material, const CCalendar& calendar,
                      QWidget* parent = nullptr);

    // intCode 0 or less for a new relation (夫婦 preselected);
    // lngBasePersonID the person never offered as partner (0: everyone);
    // lngRelPersonID the partner (0 for none); bytRelPersonSex the partner's
    // required sex.
    void SetData(int16_t intCode, int32_t lngBasePersonID, int32_t lngRelPersonID, uint8_t bytRelPersonSex);
    // The couple code and the partner as OK took them.
    void GetData(int16_t& intCode, int32_t& lngRelPersonID) const {
        intCode = m_code;
        lngRelPersonID = m_partnerID;
    }

    // Controls, named as the design names them.
    QGroupBox* fraRelation;
    GridControl* vsfgRelationList;
    QLabel* lblRelName;
    QGroupBox* fraRelPerson;
    QLabel* lblRelPerson;
    QLabel* lblRelPersonInfo;
    QPushButton* cmdSelRelPerson;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }

private slots:
    void vsfgRelationList_RowChange();
    void cmdSelRelPerson_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void Form_Load();
    // The partner's name (in its sex colour) and dates; empty when the id is
    // not in the store.
    void ShowPartner();

    const CPerson& m_store;
    const CMaterial& m_material;
    const CCalendar& m_calendar;
    int16_t m_code = 0;
    int32_t m_basePersonID = 0;
    int32_t m_partnerID = 0;
    uint8_t m_partnerSex = 0;
};
