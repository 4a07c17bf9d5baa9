#pragma once
// The relation editor ("関係情報 編集"): all relations of one person at once:
// its couple relations, its parent relations (father, mother, the person's
// relation name toward them, the family type), its children for reading
// only, and the person's relation display text (続柄表記), which the dialog
// proposes anew after every change unless the person is the decedent.
//
// Protocol: construct; SetPersonInfo (first: the grids need the person's
// sex); SetRelationData with the person's couples, the relations whose child
// is the person, the relations in which it is a parent, and its relation
// name; exec(); IsOK; when true IsEditCoupleRel / GetCoupleRelData,
// IsEditRelation / GetRelationData and GetRelationDisp. The dialog reads the
// store (names, sex, dates, couples) and never changes it.
//
// The grids are the dialog's only copy of the relations. In the records
// handed back an id of 0 marks a relation added in the dialog, and a record
// given that is missing was deleted; the other ids, partners and parents are
// those given. A couple row given by SetRelationData keeps the record's
// husband and wife, whichever of them the person is; a row added in the
// dialog makes a man the husband and anyone else the wife.
//
// At most 5 parent and 10 couple relations; the display text takes 40 bytes.
// OK refuses, with the first failed check's message: two current spouses,
// the same partner twice, the same parents twice, more than one natural
// legitimate parent pair. No button answers Enter or Esc; the close box is
// Cancel.
#include "model/FamilyRecords.h"
#include "platform/ui/widgets/ModalForm.h"

#include <QVector>
#include <cstdint>

class CCalendar;
class CMaterial;
class CPerson;
class GridControl;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frmDgEditRelation : public OkForm {
    Q_OBJECT
public:
    // strManualFile: the manual the help button opens.
    frmDgEditRelation(const CPerson& store, const CMaterial& material, const CCalendar& calendar,
                      const QString& strManualFile, QWidget* parent = nullptr);

    // The ids of the relatives whose relations were deleted, in the order of
    // the deletions; returns their count (0 leaves lngDelRelationID as it was).
    int16_t GetDelRelation(QVector<int32_t>& lngDelRelationID) const;
    // The display text taken at OK; empty until then.
    QString GetRelationDisp() const { return m_relationDisp; }
    // A parent or a couple relation was added, edited or deleted in this run
    // (also when the edit changed nothing).
    bool IsEditRelation() const { return m_editRelation; }
    bool IsEditCoupleRel() const { return m_editCoupleRel; }

    // One record per row, in row order; returns their count (0 leaves the
    // caller's vector as it was).
    int16_t GetRelationData(QVector<RelationData>& relations) const;
    int16_t GetCoupleRelData(QVector<CoupleRelData>& couples) const;
    // Fills the three grids and the display text; clears both edited flags.
    void SetRelationData(const QVector<CoupleRelData>& couples, const QVector<RelationData>& parents,
                         const QVector<RelationData>& children, const QString& strRelation);
    // Keeps the person and fills the person block.
    void SetPersonInfo(const PersonData& person);

    // Controls, named as the design names them.
    QLabel* lblPersonName;
    QLabel* lblPersonKana;
    QLabel* lblSex;
    QLabel* lblCondition;
    QLineEdit* txtRelation;
    QFrame* fraCoupleRel;
    GridControl* vsfgCoupleRel;
    QPushButton* cmdAddCouple;
    QPushButton* cmdEditCouple;
    QPushButton* cmdDelCouple;
    QFrame* fraRelation;
    GridControl* vsfgRelation;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QFrame* fraChild;
    GridControl* vsfgChild;
    QPushButton* cmdHelp;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }

private slots:
    void cmdAdd_Click();
    void cmdAddCouple_Click();
    void cmdCancel_Click();
    void cmdDelCouple_Click();
    void cmdDelete_Click();
    void cmdEdit_Click();
    void cmdEditCouple_Click();
    void cmdHelp_Click();
    void cmdOK_Click();

private:
    void Form_Load();
    // True when a check failed (its message shown).
    bool CheckRelationData();
    QString MakeRelationDisp() const;
    // After a completed command: the proposal replaces the display text,
    // unless the person is the decedent.
    void ProposeRelationDisp();
    // The partner sex the couple input asks for: 2 for a man, 1 for a woman,
    // 0 otherwise.
    uint8_t PartnerSex() const;
    // Places, captions and runs an input dialog.
    void RunInput(QDialog& dialog, const QString& strCaption);
    // The data row 編集 works on: the chosen one, or the only one; 0 after the
    // message asking for a row, or when there is none.
    int RowToEdit(GridControl* grid);
    // The data row 削除 works on, 0 after the message asking for a row (or
    // when there is none), once the user confirmed strQuestion.
    int RowToDelete(GridControl* grid, const QString& strQuestion);
    // Removes a data row, renumbers the rows from 1 and leaves none chosen.
    static void RemoveRow(GridControl* grid, int row);
    // Writes a parent row's code, family type and relation name, or a couple
    // row's code and label.
    void SetParentRowRelation(int row, int16_t intCode, uint8_t bytFamilyType);
    void SetParentRowParents(int row, int32_t lngFatherID, int32_t lngMotherID);
    void SetCoupleRowPartner(int row, int32_t lngPartnerID);
    // The relation name of a code with the family type's suffix.
    QString RelationNameWithSuffix(int16_t intCode, int16_t intFamilyType) const;

    const CPerson& m_store;
    const CMaterial& m_material;
    const CCalendar& m_calendar;
    QString m_manualFile;
    PersonData m_person;
    bool m_editRelation = false;
    bool m_editCoupleRel = false;
    QString m_relationDisp;
    QVector<int32_t> m_delRelation;
};
