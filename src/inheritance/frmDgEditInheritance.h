#pragma once
// The inheritance dialog "相続情報入力": the heir table of one decedent (a
// HeirTable) shown in the grid vsfgInheritance, the six kinds of
// inheritance in vsfgInhType, the inheritance date and the decedent panel.
//
// The caller's protocol: construct, SetPersonData with the decedent's id,
// LoadInheritanceData with that decedent's stored records when there are
// any, show modally, read IsOK, take GetInheritanceData and GetDecedentID
// when it is true, then destroy the dialog. The dialog reads the store and
// never writes it.
//
// The decedent may be changed inside the dialog (変更...): the table is then
// built for the new decedent with that decedent's own stored records in it,
// and GetDecedentID names the decedent the returned records belong to, so
// that the caller stores them against that decedent's records.
//
// Every change of the table goes through the HeirTable and is then shown in
// the grids (ShowTable), so that the grids never hold what the table does not.
#include "inheritance/HeirTable.h"
#include "platform/ui/widgets/ModalForm.h"

#include <QVector>

class GridControl;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frmDgEditInheritance : public OkForm {
    Q_OBJECT
public:
    frmDgEditInheritance(const CPerson& person, const CMaterial& material, const CCalendar& calendar,
                         QWidget* parent = nullptr);
    ~frmDgEditInheritance() override;

    void SetPersonData(int32_t lngBaseID);
    void LoadInheritanceData(const QVector<InheritanceData>& records, int16_t intCount);
    // The records built at OK: copies them into records and returns their
    // count; 0 (records untouched) when there are none.
    int16_t GetInheritanceData(QVector<InheritanceData>& records) const;
    // The decedent the table was built for last (after 変更..., the new one).
    int32_t GetDecedentID() const { return m_table.Decedent().id; }

    HeirTable& Table() { return m_table; }
    const HeirTable& Table() const { return m_table; }
    // Shows the table's rows, colours and hidden flags, the kind rows, the
    // date and the panel in the controls.
    void ShowTable();

    // Controls, named as the design names them.
    QLabel* lblPersonName;
    QLabel* lblPersonKana;
    QLabel* lblSex;
    QLabel* lblCondition;
    QLabel* lblCondition2;
    QPushButton* cmdChangePerson;
    GridControl* vsfgInhType;
    QLineEdit* txtInhDate;
    QPushButton* cmdInpInhDay;
    QPushButton* cmdSetDeadDate;
    QPushButton* cmdSetAuto;
    QPushButton* cmdSetAuto2;
    QPushButton* cmdCalcInhRate;
    QPushButton* cmdClear;
    QCheckBox* chkIllegitimateHalf;
    QCheckBox* chkCalcAuto;
    GridControl* vsfgInheritance;
    QLabel* lblNote;
    QCheckBox* chkShowUnknown;
    QLabel* lblNotice;
    QFrame* fraHelp;
    QPushButton* cmdHelp;
    QPushButton* cmdHelpInhRate;
    QFrame* fraConsole;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdChangePerson_Click();
    void chkShowUnknown_Click();
    // 相続設定: the heirs of the chosen kind from the family, then the shares.
    void cmdSetAuto_Click();
    // 相続再設定: the current-law heirs again, keeping the conditions entered.
    void cmdSetAuto2_Click();
    // 相続分計算: the statutory shares of the chosen kind, after a warning
    // when nothing is entered and a question when shares would be replaced.
    void cmdCalcInhRate_Click();
    // 全削除: every row's record id, heir type, condition and share, after a question.
    void cmdClear_Click();
    // 入力...: the inheritance date from the date dialog.
    void cmdInpInhDay_Click();
    // 死亡日 / 隠居日: the inheritance date from the decedent's death or retirement.
    void cmdSetDeadDate_Click();
    // The manual at the dialog's page and at the statutory shares.
    void cmdHelp_Click();
    void cmdHelpInhRate_Click();

public:
    // The manual the help buttons open; ManualFilePath() unless set.
    void SetManualFile(const QString& strFile) { m_manualFile = strFile; }

protected:
    // The close box acts as Cancel and discards the records built at OK.
    void closeBoxClicked() override;

private:
    void vsfgInhType_BeforeRowColChange(int oldRow, int oldCol, int newRow, int newCol, bool& cancel);
    void vsfgInhType_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void vsfgInheritance_BeforeEdit(int row, int col, bool& cancel);
    void vsfgInheritance_AfterEdit(int row, int col);
    void vsfgInheritance_StartEdit(int row, int col, bool& cancel);
    void vsfgInheritance_RowColChange();
    // Connects the editing handlers and commands.
    void setUpEditing();
    // The shares by the chosen kind: 2 to 5 house, 6 estate, 1 current law;
    // with no kind chosen current law when blnNoKindAsCurrent, else none.
    // True when the current law computed them.
    bool calcSharesByKind(bool blnNoKindAsCurrent);
    // The check box follows the inheritance date (IllegitimateHalfByDate).
    void resetIllegitimateHalf();
    // The checks at OK; false keeps the dialog open.
    bool CheckInputData();
    // The checks before an automatic setting; false: refused or no kind chosen.
    bool CheckInheritanceType();
    // The date button's caption and enabling for the chosen kind.
    void ShowDateButton();
    void ShowKinds();
    void ShowDateAndPanel();
    void setUpGrids();

    HeirTable m_table;
    QVector<InheritanceData> m_results;
    bool m_showingKinds = false; // the dialog itself moves the kind grid's current row
    bool m_showingTable = false; // the dialog itself refills the heir grid
    QString m_manualFile;
};
