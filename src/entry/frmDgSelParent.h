#pragma once
// The parent-pair picker: offers every couple of the store (whatever its
// kind) as a father and a mother, sorted by the husband's id, narrowed by
// surname. The list is built from the store on construction; the caller
// removes the pairs that hold the child (RemoveParent), may preselect the
// current pair (SetDefault), shows the dialog and reads GetJob (1 OK, 0
// Cancel or the close box, -1 Clear) and GetSelPersonID (both -1 unless OK).
// It never changes the store.
#include "entry/PickerDialog.h"

class CPerson;

class frmDgSelParent : public PickerDialog {
    Q_OBJECT
public:
    explicit frmDgSelParent(const CPerson& store, QWidget* parent = nullptr);

    void GetSelPersonID(int32_t& lngPersonID1, int32_t& lngPersonID2) const {
        lngPersonID1 = SelectedID(0);
        lngPersonID2 = SelectedID(1);
    }
    // Removes every pair with this person as husband or wife. The surname
    // list keeps its entries.
    void RemoveParent(int32_t lngPersonID);
    // Makes the pair with this husband and wife current, shown even when the
    // surname filter hid it; false (nothing changed) when there is none.
    bool SetDefault(int32_t lngID1, int32_t lngID2);

private slots:
    void cmbFilterName_Click();

private:
    void Form_Load(const CPerson& store);
};
