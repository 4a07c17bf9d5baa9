#pragma once
// The extra items dialog: up to 20 dated items of one person (heading, date,
// content and whether the item is printed in the person's box), added,
// edited, deleted and put in order.
//
// Protocol: construct, SetExData with the person's items, exec(), and when
// IsOK take them back with GetExData. The dialog stores nothing; Cancel or
// the close box leaves the caller's items as they were. Enter and Esc do
// nothing here: no button is named for them.
#include "model/FamilyRecords.h"
#include "platform/ui/widgets/ModalForm.h"

#include <array>
#include <cstdint>

class CCalendar;
class GridControl;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmDgEditPersonExData : public OkForm {
    Q_OBJECT
public:
    // blnInputDateCode: the date-code setting, passed on to the date dialog.
    frmDgEditPersonExData(const CCalendar& calendar, bool blnInputDateCode, QWidget* parent = nullptr);

    // Fills the list with items 0 .. intCount - 1 (at most 20).
    void SetExData(const std::array<PersonExtraData, MaxExtraItems>& items, int16_t intCount);
    // Writes the listed items into items 0 .. n - 1 in list order and returns
    // n; the elements after them are left as they were.
    int16_t GetExData(std::array<PersonExtraData, MaxExtraItems>& items) const;

    // Controls, named as the design names them. The list's columns 0-4 are
    // hidden and hold each item's data: 1 print flag, 2 adDate, 3 era, 4 era
    // year; 5-8 show heading, date text, content and "○" for printed.
    GridControl* vsfgExData;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDel;
    QPushButton* cmdUp;
    QPushButton* cmdDown;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QGroupBox* fraEdit;
    QLineEdit* txtHeader;
    QLineEdit* txtDate;
    QPushButton* cmdInpDate;
    QPlainTextEdit* txtContents;
    QCheckBox* chkMention;
    QPushButton* cmdEditOK;
    QPushButton* cmdEditCancel;

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }
    // Shows a dialog this one opens (the date dialog) modally. Tests
    // override it to answer in the user's place.
    virtual void RunModal(QDialog& dialog);

private slots:
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void cmdInpDate_Click();
    void cmdEditOK_Click();
    void cmdEditCancel_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void vsfgExData_DblClick();

private:
    void Form_Load();
    void SetListEnabled(bool blnEnabled);
    // Writes the item's columns into a data row of the list.
    void SetRow(int row, uint8_t printFlag, const QString& heading, const DateData& date, const QString& dateText,
                const QString& content);
    bool IsDataRow(int row) const;

    const CCalendar& m_calendar;
    bool m_inputDateCode;
    int16_t m_editMode = 0; // 0 browsing, 1 a new item, 2 editing the current row
    DateData m_editDate;
};
