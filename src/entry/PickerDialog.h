#pragma once
// What the person picker and the parent-pair picker share: a list of
// persons or pairs under a surname filter, the pickers' own mark of the
// current row, and the buttons OK, Clear and Cancel. OK (or a double-click in
// the list) takes the ids of the current data row, if there is one, and
// hides the dialog; Clear and Cancel hide it with every id -1. GetJob tells
// how it closed: 1 OK, 0 Cancel (also the close box and the start value),
// -1 Clear. Esc presses nothing.
//
// Also the small pieces the pickers and the relation step share: a person's
// displayed name and the sex colour.
#include "model/FamilyRecords.h"
#include "platform/ui/widgets/ModalForm.h"

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <QStringList>
#include <QVector>

class CStrList;
class GridControl;
class QComboBox;
class QHBoxLayout;
class QPushButton;

// The pickers' mark of the current row: every data row of the list back to
// the list's background, then the current data row, if any, light yellow.
void MarkCurrentRow(GridControl* grid);

namespace PickerJob {
constexpr int16_t Clear = -1;
constexpr int16_t Cancel = 0;
constexpr int16_t OK = 1;
} // namespace PickerJob

class PickerDialog : public JobForm<int16_t> {
    Q_OBJECT
public:
    // Controls, named as the design names them.
    GridControl* vsfgPerson;
    QComboBox* cmbFilterName;
    QPushButton* cmdOK;
    QPushButton* cmdClear;
    QPushButton* cmdCancel;

protected:
    // headers: the list's columns with their header texts; idCols: the
    // columns whose numbers OK takes (one or two).
    PickerDialog(const QString& caption, const QStringList& headers, const QVector<int>& idCols, QWidget* parent);

    // The chosen id at a position of idCols; -1 unless OK took a row.
    int32_t SelectedID(int index) const { return m_selected[index]; }
    // The row after the surname list, for a picker's further filters.
    QHBoxLayout* filterRow() const { return m_filterRow; }
    // Makes a data row current, shown even when a filter hid it, and scrolls to it.
    void Preselect(int row, int col);
    // Refills the surname list: "(全て)" selected first, then the surnames
    // sorted with the text comparison; the list's own handler stays quiet.
    void FillSurnameList(CStrList& surnames);
    // True while the surname list is refilled; its handler then does nothing.
    bool m_refilling = false;
    void closeBoxClicked() override { cmdCancel_Click(); }

private slots:
    void cmdOK_Click();
    void cmdClear_Click();
    void cmdCancel_Click();
    void vsfgPerson_DblClick();
    void vsfgPerson_RowChange();

private:
    void CloseWith(int16_t job);

    std::array<int, 2> m_idCols{{-1, -1}};
    std::array<int32_t, 2> m_selected{{-1, -1}};
    QHBoxLayout* m_filterRow;
};
