#pragma once
// The surname picker: every distinct pair of surname kanji and kana used in
// the diagram, in the order of first use (a surname with two readings is
// listed twice). OK (or a double-click) takes the current row; without one
// it does nothing.
//
// Protocol: construct with the store (only read); show modally; IsOK;
// GetSelFName and GetSelFNameKana. No button answers Enter or Esc; the
// close box is Cancel.
#include "platform/ui/widgets/ModalForm.h"

class CPerson;
class GridControl;
class QPushButton;

class frmDgSelFNameHistory : public OkForm {
    Q_OBJECT
public:
    explicit frmDgSelFNameHistory(const CPerson& store, QWidget* parent = nullptr);

    QString GetSelFName() const { return m_fName; }
    QString GetSelFNameKana() const { return m_fNameKana; }

    // Controls, named as the design names them.
    GridControl* vsfgPerson;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }

private slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void vsfgPerson_DblClick();
    void vsfgPerson_RowChange();

private:
    void Form_Load(const CPerson& store);

    QString m_fName;
    QString m_fNameKana;
};
