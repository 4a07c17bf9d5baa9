#pragma once
// The relation step after a new person is entered: how the new person links
// to the family already in the diagram, as the partner of one person (mode
// 配偶者), the child of a father and/or a mother (子) or the parent of a child
// (親). The other persons are chosen with the pickers.
//
// Protocol: construct; SetPersonInfo with the new person (id 0 while it is
// not stored); exec(); GetJob: 0 back to the person editor (also the close
// box), 1 skip, 2 OK. For OK read GetRelType and by it GetCoupleRelRec (1),
// GetRelationRec (2) or GetChildRelData (3), then GetRelName. The records
// lack the new person's id: the caller fills the side that is 0 once the
// person is stored. The dialog reads the store and the code tables and never
// changes them.
//
// No button answers Enter or Esc.
#include "model/FamilyRecords.h"
#include "platform/ui/widgets/ModalForm.h"

#include <array>
#include <cstdint>

class CCalendar;
class CMaterial;
class CPerson;
class GridControl;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// How the relation step ended.
namespace RelationStepJob {
constexpr uint8_t Back = 0; // back to the person editor (also the close box)
constexpr uint8_t Skip = 1; // the person without a link
constexpr uint8_t OK = 2;   // the link chosen
} // namespace RelationStepJob

class frmDgAddRelation : public JobForm<uint8_t> {
    Q_OBJECT
public:
    // strManualFile: the manual the help button opens.
    frmDgAddRelation(const CPerson& store, const CMaterial& material, const CCalendar& calendar,
                     const QString& strManualFile, QWidget* parent = nullptr);

    QString GetRelName() const;
    int16_t GetRelType() const { return m_relType; }
    void GetChildRelData(int16_t& intChildRelation, int32_t& lngChildID, uint8_t& bytFamilyType) const {
        intChildRelation = m_childRelation;
        lngChildID = m_childID;
        bytFamilyType = m_childFamilyType;
    }

    void SetPersonInfo(const PersonData& person);
    void GetRelationRec(RelationData& relation) const { relation = m_relation; }
    void GetCoupleRelRec(CoupleRelData& couple) const { couple = m_couple; }

    // Controls, named as the design names them.
    QFrame* fraPerson;
    QLabel* lblPersonName;
    QLabel* lblPersonKana;
    QLabel* lblSex;
    QLabel* lblCondition;
    QFrame* fraRelation;
    QRadioButton* optRelCouple;
    QRadioButton* optRelChild;
    QRadioButton* optRelParent;
    QLineEdit* txtRelName;
    QGroupBox* fraCouple;
    QLabel* lblCoupleName;
    QPushButton* cmdSelCouple;
    GridControl* vsfgCoupleRelList;
    QGroupBox* fraParent;
    std::array<QLabel*, 2> lblParentRelName;
    std::array<QLabel*, 2> lblParentName;
    std::array<QPushButton*, 2> cmdSelParent;
    QPushButton* cmdSelParents;
    GridControl* vsfgParentRelList;
    QRadioButton* optParentTypeDirect;
    QRadioButton* optParentTypeAdopt;
    QRadioButton* optParentTypeIllegitimate;
    QGroupBox* fraChild;
    QLabel* lblChildName;
    QPushButton* cmdSelChild;
    GridControl* vsfgChildRelList;
    QRadioButton* optChildTypeDirect;
    QRadioButton* optChildTypeAdopt;
    QRadioButton* optChildTypeIllegitimate;
    QFrame* fraNote;
    QLabel* lblNote;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdRet;
    QPushButton* cmdHelp;

protected:
    // The close box goes back to the person editor, as 戻る does.
    void closeBoxClicked() override { cmdRet_Click(); }
    // Shows a picker this dialog opens modally. Tests override it to answer
    // in the user's place.
    virtual void RunModal(QDialog& dialog);

private slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdRet_Click();
    void cmdHelp_Click();
    void cmdSelCouple_Click();
    void cmdSelParent_Click(int Index);
    void cmdSelParents_Click();
    void cmdSelChild_Click();
    void optRelCouple_Click();
    void optRelChild_Click();
    void optRelParent_Click();
    void vsfgCoupleRelList_RowChange();
    void vsfgParentRelList_RowChange();
    void vsfgChildRelList_Click();

private:
    void Form_Load();
    void ShowMode(QGroupBox* frame, QRadioButton* option);
    // Offers every stored person except those ids to a person picker placed
    // beside button; returns the picker's job and the chosen id.
    int16_t PickPerson(QPushButton* button, std::initializer_list<int32_t> excluded, uint8_t bytFilter,
                       int32_t lngDefault, int32_t& lngID);
    bool CheckCouple();
    bool CheckChild();
    bool CheckParent();
    // Asks whether to go on when a parent was born after the child.
    bool ConfirmBirthOrder(const QString& strPrefix, const PersonData& other, const QString& strWhen);

    const CPerson& m_store;
    const CMaterial& m_material;
    const CCalendar& m_calendar;
    QString m_manualFile;
    PersonData m_person;
    PersonData m_partner;
    std::array<PersonData, 2> m_parents;
    PersonData m_child;
    RelationData m_relation;
    CoupleRelData m_couple;
    int32_t m_childID = 0;
    int16_t m_childRelation = 0;
    uint8_t m_childFamilyType = 0;
    int16_t m_relType = RelType::None;
};
