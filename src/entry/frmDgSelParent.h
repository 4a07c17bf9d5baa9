#pragma once
// The parent-pair picker: offers every couple of the store (whatever its
// kind) as a father and a mother, sorted by the husband's id, narrowed by
// surname. The list is built from the store on construction; the caller
// removes the pairs that hold the child (RemoveParent), may preselect the
// current pair (SetDefault), shows the dialog and reads GetJob (1 OK, 0
// Cancel or the close box, -1 Clear) and GetSelPersonID (both -1 unless OK).
// It never changes the store.
#include <QDialog>
#include <cstdint>

class CPerson;
class GridControl;
class QComboBox;
class QPushButton;

class frmDgSelParent : public QDialog {
    Q_OBJECT
public:
    explicit frmDgSelParent(const CPerson& store, QWidget* parent = nullptr);

    int16_t GetJob() const { return m_job; }
    void GetSelPersonID(int32_t& lngPersonID1, int32_t& lngPersonID2) const {
        lngPersonID1 = m_selID1;
        lngPersonID2 = m_selID2;
    }
    // Removes every pair with this person as husband or wife. The surname
    // list keeps its entries.
    void RemoveParent(int32_t lngPersonID);
    // Makes the pair with this husband and wife current, shown even when the
    // surname filter hid it; false (nothing changed) when there is none.
    bool SetDefault(int32_t lngID1, int32_t lngID2);

    // Controls, named as the design names them.
    GridControl* vsfgPerson;
    QComboBox* cmbFilterName;
    QPushButton* cmdOK;
    QPushButton* cmdClear;
    QPushButton* cmdCancel;

public slots:
    void reject() override;

private slots:
    void cmbFilterName_Click();
    void cmdOK_Click();
    void cmdClear_Click();
    void cmdCancel_Click();
    void vsfgPerson_DblClick();
    void vsfgPerson_RowChange();

private:
    void Form_Load(const CPerson& store);

    int32_t m_selID1 = -1;
    int32_t m_selID2 = -1;
    int16_t m_job = 0;
    bool m_refilling = false;
};
