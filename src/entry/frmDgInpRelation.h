#pragma once
// The parent relation input: one parent-child relation of a person, entered
// or changed: the child's relation name toward its parents (its relation
// code), its father and its mother, chosen together as a recorded couple or
// one by one, and the family type.
//
// Protocol: construct; set the caption ("親子関係 追加" or "親子関係 編集") and
// the position; SetData; exec(); IsOK; when true GetData. For an edit the
// caller disables cmdSelParent and both cmdSelRelPerson buttons, so that only
// the name and the family type change. The dialog reads the store and the
// code tables and never changes them.
//
// OK accepts one parent alone; two parents must be a couple of any kind. The
// names offered are those of the child's sex (none for a child whose sex is
// not recorded); a stored code of the other sex stays current, hidden, and
// comes back unless the user chooses another. Grey names are those already
// given to a child of the same father and mother; they only inform. No button
// answers Enter or Esc; the close box is Cancel.
#include "model/FamilyRecords.h"
#include "platform/ui/widgets/ModalForm.h"

#include <array>
#include <cstdint>

class CCalendar;
class CMaterial;
class CPerson;
class GridControl;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmDgInpRelation : public OkForm {
    Q_OBJECT
public:
    frmDgInpRelation(const CPerson& store, const CMaterial& material, const CCalendar& calendar,
                     QWidget* parent = nullptr);

    // The relation code, the father (element 0) and the mother (element 1),
    // 0 for none, and the family type, as OK took them.
    void GetData(int16_t& intCode, std::array<int32_t, 2>& lngRelPersonID, uint8_t& bytFamilyType) const;
    // intCode 0 for a new relation; lngBasePersonID the child; lngRelPersonID
    // the father and the mother (0 for none); bytRelPersonSex the child's sex,
    // which decides the names offered.
    void SetData(int16_t intCode, int32_t lngBasePersonID, const std::array<int32_t, 2>& lngRelPersonID,
                 uint8_t bytFamilyType, uint8_t bytRelPersonSex);

    // Controls, named as the design names them.
    QGroupBox* fraRelation;
    GridControl* vsfgRelationList;
    QRadioButton* optFamilyTypeDirect;
    QRadioButton* optFamilyTypeAdopt;
    QRadioButton* optIllegitimate;
    QGroupBox* fraRelPerson;
    QPushButton* cmdSelParent;
    std::array<QPushButton*, 2> cmdSelRelPerson;
    std::array<QLabel*, 2> lblRelPerson;
    std::array<QLabel*, 2> lblRelPersonInfo;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }

private slots:
    void cmdSelParent_Click();
    void cmdSelRelPerson_Click(int Index);
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void Form_Load();
    // Shows the parent at that index in its two labels (empty when the id is
    // not in the store).
    void ShowParent(int Index);
    void MarkUsedRelation();

    const CPerson& m_store;
    const CMaterial& m_material;
    const CCalendar& m_calendar;
    int16_t m_code = 0;
    int32_t m_childID = 0;
    std::array<int32_t, 2> m_parentIDs{{0, 0}};
    uint8_t m_familyType = 0;
};
