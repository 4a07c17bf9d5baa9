#pragma once
// The person picker: the caller offers persons one by one (AddPersonRow, in
// the order they are to appear), may narrow the list by sex (SetFilter) and
// preselect a person (SetDefault); the user may further narrow it by surname.
// After the dialog closes GetJob tells how (1 OK, 0 Cancel or the close box,
// -1 Clear) and GetSelPersonID gives the chosen id (-1 unless OK). The picker
// only proposes: callers check the chosen person again themselves. It never
// touches the person store.
//
// Also the small pieces the pickers and the relation step share: a person's
// displayed name, the sex colour and the marking of a list's current row.
#include "model/FamilyRecords.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <cstdint>

class CCalendar;
class CStrList;
class GridControl;
class QComboBox;
class QPushButton;
class QRadioButton;

// Kanji surname, "　" and kanji given name, blanks trimmed at both ends.
QString PersonDisplayName(const PersonData& person);
// Blue for men, red for women, black otherwise.
QColor SexTextColour(uint8_t bytSex);
// The pickers' own mark of the current row: every data row back to the
// list's background, then the current data row light yellow.
void MarkPickerCurrentRow(GridControl* grid);
// Refills a surname list: "(全て)" selected first, then the surnames sorted
// with the text comparison.
void FillSurnameList(QComboBox* combo, CStrList& surnames);
// The empty-handed close of a picker: Cancel, Clear and the close box.
namespace PickerJob {
constexpr int16_t Clear = -1;
constexpr int16_t Cancel = 0;
constexpr int16_t OK = 1;
} // namespace PickerJob

class frmDgSelPerson : public QDialog {
    Q_OBJECT
public:
    explicit frmDgSelPerson(const CCalendar& calendar, QWidget* parent = nullptr);

    int16_t GetJob() const { return m_job; }
    int32_t GetSelPersonID() const { return m_selPersonID; }
    // Makes the person with this id current, shown even when a filter hid it;
    // false (nothing changed) when the list does not hold it.
    bool SetDefault(int32_t lngID);
    // 1 men, 2 women, anything else everyone; also rebuilds the surname list.
    void SetFilter(uint8_t bytType);
    // Appends one person at the bottom; filters already applied are not
    // applied to the new row.
    void AddPersonRow(const PersonData& person);

    // Controls, named as the design names them.
    GridControl* vsfgPerson;
    QComboBox* cmbFilterName;
    QRadioButton* optAll;
    QRadioButton* optMale;
    QRadioButton* optFemale;
    QPushButton* cmdOK;
    QPushButton* cmdClear;
    QPushButton* cmdCancel;

public slots:
    void reject() override;

private slots:
    void optAll_Click();
    void optMale_Click();
    void optFemale_Click();
    void cmbFilterName_Click();
    void cmdOK_Click();
    void cmdClear_Click();
    void cmdCancel_Click();
    void vsfgPerson_DblClick();
    void vsfgPerson_RowChange();

private:
    void Form_Load();
    void LoadFilterName();
    uint8_t OptionSex() const;

    const CCalendar& m_calendar;
    int32_t m_selPersonID = -1;
    int16_t m_job = PickerJob::Cancel;
    bool m_refilling = false;
};
