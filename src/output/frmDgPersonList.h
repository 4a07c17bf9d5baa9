#pragma once
// The window "人物一覧": every person of the open diagram as one row of a
// 17-column table, read-only; any rectangular range of it copies to the
// clipboard as tab-separated text.
//
// The caller's protocol: construct (which fills the table from the store and
// today's date of Clock), show modally, destroy.
#include "platform/ui/widgets/ModalForm.h"

class CCalendar;
class CMaterial;
class CPerson;
class GridControl;
class QLabel;
class QPushButton;

class frmDgPersonList : public ModalForm {
    Q_OBJECT
public:
    frmDgPersonList(const CPerson& person, const CMaterial& material, const CCalendar& calendar,
                    QWidget* parent = nullptr);

    GridControl* vsfgPerson;
    QPushButton* cmdCopy;
    QPushButton* cmdExit;
    QLabel* lblNote;

    // The text a copy of that range puts on the clipboard: cells joined by
    // TAB, rows by CR LF, no final line end.
    QString RangeText(int intRow1, int intCol1, int intRow2, int intCol2) const;

public slots:
    void cmdCopy_Click();
    void cmdExit_Click();

protected:
    void closeBoxClicked() override { cmdExit_Click(); }

private:
    bool DgShowPersonList();
    void vsfgPerson_KeyDown(int keyCode, int shift);
    void vsfgPerson_RowColChange();

    const CPerson& m_person;
    const CMaterial& m_material;
    const CCalendar& m_calendar;
};
