#pragma once
// The date dialog: one date entered as a Japanese era year or a western year,
// with month and day, each part optional, by typing, by clicking digits on the
// pickers, or, when the date-code setting is on, as a seven-character code
// ("S640107": era letter or digit, era year, month, day).
//
// Protocol: construct, preset with SetDateData or SetDefault, exec(), read
// GetJob (1 OK, 2 Clear, 0 Cancel or closed); after OK the result has
// adDate > 0 and GetDateData/GetDate hand it back. The dialog only hides;
// the caller destroys it. It reads the calendar and stores nothing.
//
// OK refuses a day the month cannot have (CCalendar::LastDayOfMonth) and
// leaves the dialog open; a date without its month or day is taken.
//
// Enter runs OK; Esc does nothing (the dialog has no cancel key); closing it
// with the window's close box is Cancel.
#include "model/FamilyRecords.h"
#include "platform/ui/widgets/ModalForm.h"

#include <array>
#include <cstdint>
#include <functional>

class CCalendar;
class GridControl;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmInpDate : public JobForm<int16_t> {
    Q_OBJECT
public:
    // blnInputDateCode: the date-code setting as it is now; off hides the code box.
    frmInpDate(const CCalendar& calendar, bool blnInputDateCode, QWidget* parent = nullptr);

    ADDate GetDate() const { return m_result.adDate; }
    // Presets the boxes from a date value: the era that holds it with its
    // era year, the western year, month and day. The entry mode stays.
    void SetDefault(ADDate lngDate);

    void GetDateData(DateData& date) const { date = m_result; }
    // Presets the boxes from a stored date: its era and era year as typed,
    // its western year, month and day. A date stored with a western year
    // (no era) opens in western entry, so that OK without a change gives it back.
    void SetDateData(const DateData& date);

    // Controls, named as the design names them.
    QRadioButton* optJYear;
    QRadioButton* optAD;
    QFrame* fraJYear;
    GridControl* vsfgCal; // era list: name, start year, month, day, same-day flag
    QLineEdit* txtYear;
    GridControl* vsfgYear;
    QFrame* fraAD;
    QLineEdit* txtADYear;
    GridControl* vsfgAdYear;
    QLineEdit* txtMonth;
    GridControl* vsfgMonth;
    QLineEdit* txtDay;
    GridControl* vsfgDay;
    QLabel* lblCodeTitle;
    QLineEdit* txtDateCode;
    std::array<QLabel*, 2> lblCode;
    QPushButton* cmdOk;
    QPushButton* cmdClear;
    QPushButton* cmdCancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeBoxClicked() override { cmdCancel_Click(); }

private slots:
    void optJYear_Click();
    void optAD_Click();
    void txtDateCode_Change();
    void vsfgCal_RowChange();
    void vsfgYear_MouseDown(int button, int shift, int x, int y);
    void vsfgAdYear_MouseDown(int button, int shift, int x, int y);
    void vsfgMonth_MouseDown(int button, int shift, int x, int y);
    void vsfgDay_MouseDown(int button, int shift, int x, int y);
    void cmdOk_Click();
    void cmdClear_Click();
    void cmdCancel_Click();
    // Greys the day digits that give no day of the entered year and month.
    void RenewDayPicker();

private:
    void Form_Load(bool blnInputDateCode);
    void Form_Activate();
    // Validates the boxes and builds the date; False leaves the dialog open.
    bool CheckInputDate(DateData& date);
    // The year question of a date outside the chosen era; True to go on.
    bool ConfirmEraRange(int row, ADDate value);
    int FindEraRow(const QString& strEra) const;
    void SelectEraRow(int row);
    void MarkPickerCell(GridControl* grid, int row, int col);
    // The year, month and day as the boxes hold them now; 0 where a box is
    // empty or holds no such number.
    int32_t EnteredYear() const;
    int32_t EnteredMonth() const;
    int32_t EnteredDay() const;
    // Whether a click on that day picker cell gives a day the month can have
    // (a tens digit: one that begins such a day).
    bool DayCellOffered(int row, int col) const;

    const CCalendar& m_calendar;
    DateData m_result;
    bool m_firstActivation = true;
};

// The round a stored date goes through in the dialogs that edit one: the
// date dialog, owned by owner, opens on date and is shown by run (exec()
// unless a test answers in the user's place). OK replaces date and writes its
// text (the calendar's aligned style) into box; Clear empties both; Cancel
// leaves both as they were.
void InputDateData(const CCalendar& calendar, bool blnInputDateCode, QWidget* owner,
                   const std::function<void(QDialog&)>& run, DateData& date, QLineEdit* box);
