#pragma once
// The address picker: one row for each person of the diagram with an
// address or a domicile, in store order, nothing merged. The option 現住所
// shows the addresses (and takes an address with its postal code), 本籍 the
// domiciles (and takes a domicile without a code); until an option is
// clicked every row shows, so a person with only a domicile shows an empty
// address. OK (or a double-click) takes the current row; without one it does
// nothing.
//
// Protocol: construct with the store (only read); optionally select
// optBaseAddress (as the user's click would); show modally; IsOK;
// GetSelAddress and GetSelMail. No button answers Enter or Esc; the close
// box is Cancel. The window may be resized; the list follows it.
#include "platform/ui/widgets/ModalForm.h"

class CPerson;
class GridControl;
class QPushButton;
class QRadioButton;

class frmDgSelAddressHistory : public OkForm {
    Q_OBJECT
public:
    explicit frmDgSelAddressHistory(const CPerson& store, QWidget* parent = nullptr);

    QString GetSelAddress() const { return m_address; }
    QString GetSelMail() const { return m_mail; }

    // Controls, named as the design names them.
    QRadioButton* optAddress;
    QRadioButton* optBaseAddress;
    GridControl* vsfgPerson;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void optAddress_Click();
    void optBaseAddress_Click();
    void vsfgPerson_DblClick();
    void vsfgPerson_RowChange();

private:
    void Form_Load(const CPerson& store);
    void Form_Resize();
    // Shows the column of one view and the rows that have text in it.
    void ShowView(int col);
    int Pixels(int twips) const;

    QString m_address;
    QString m_mail;
};
