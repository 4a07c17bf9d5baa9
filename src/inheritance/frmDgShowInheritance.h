#pragma once
// The window "相続情報": every inheritance record of the open diagram,
// grouped by decedent, read-only (an InheritanceList shown in vsfgPerson).
//
// The caller's protocol: construct (which fills the list from the store),
// show modally, destroy. The window reads the store and the code tables and
// changes nothing; clicks and moves in the grid do nothing.
#include "inheritance/InheritanceList.h"
#include "platform/ui/widgets/ModalForm.h"

class GridControl;
class QPushButton;

class frmDgShowInheritance : public ModalForm {
    Q_OBJECT
public:
    frmDgShowInheritance(const CPerson& person, const CMaterial& material, const CCalendar& calendar,
                         QWidget* parent = nullptr);

    const InheritanceList& List() const { return m_list; }

    GridControl* vsfgPerson;
    QPushButton* cmdCancel;

private slots:
    void cmdCancel_Click();

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }

private:
    // Fills the list from the store and shows it.
    void SetList();

    const CPerson& m_person;
    const CMaterial& m_material;
    const CCalendar& m_calendar;
    InheritanceList m_list;
};
