#pragma once
// The person picker: the caller offers persons one by one (AddPersonRow, in
// the order they are to appear), may narrow the list by sex (SetFilter) and
// preselect a person (SetDefault); the user may further narrow it by surname.
// After the dialog closes GetJob tells how (1 OK, 0 Cancel or the close box,
// -1 Clear) and GetSelPersonID gives the chosen id (-1 unless OK). The picker
// only proposes: callers check the chosen person again themselves. It never
// touches the person store.
#include "entry/PickerDialog.h"

#include <vector>

class CCalendar;
class QRadioButton;

class frmDgSelPerson : public PickerDialog {
    Q_OBJECT
public:
    explicit frmDgSelPerson(const CCalendar& calendar, QWidget* parent = nullptr);

    int32_t GetSelPersonID() const { return SelectedID(0); }
    // Makes the person with this id current, shown even when a filter hid it;
    // false (nothing changed) when the list does not hold it.
    bool SetDefault(int32_t lngID);
    // 1 men, 2 women, anything else everyone; also rebuilds the surname list.
    void SetFilter(uint8_t bytType);
    // Appends one person at the bottom; filters already applied are not
    // applied to the new row.
    void AddPersonRow(const PersonData& person);
    // Appends the persons at the bottom in one go, as AddPersonRow would one
    // by one, passing over those whose id is in excluded.
    void AddPersonRows(const QVector<PersonData>& persons, const std::vector<int32_t>& excluded = {});

    // Controls, named as the design names them (the list, the surname list
    // and the buttons are the picker's).
    QRadioButton* optAll;
    QRadioButton* optMale;
    QRadioButton* optFemale;

private slots:
    void optAll_Click();
    void optMale_Click();
    void optFemale_Click();
    void cmbFilterName_Click();

private:
    void LoadFilterName();
    uint8_t OptionSex() const;

    const CCalendar& m_calendar;
};
