/*
 * Builds a modal window around one grid and a close button, then fills the grid from the records
 * it was given. The columns come from m_list and are set up and measured before SetList loads the
 * rows. The person, material and calendar objects are held by reference and must outlive the
 * window.
 */
#include "inheritance/frmDgShowInheritance.h"

#include "platform/grid/GridControl.h"
#include "platform/ui/widgets/FormKit.h"

#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

frmDgShowInheritance::frmDgShowInheritance(const CPerson& person, const CMaterial& material, const CCalendar& calendar,
                                           QWidget* parent)
    : ModalForm(parent), m_person(person), m_material(material), m_calendar(calendar) {
    setWindowTitle(QStringLiteral("相続情報"));
    setObjectName(QStringLiteral("frmDgShowInheritance"));

    vsfgPerson = FormKit::named(new GridControl(this), "vsfgPerson");
    QFont font = vsfgPerson->font();
    font.setFamily(QStringLiteral("IPAGothic"));
    vsfgPerson->setFont(font);
    SetUpListGrid(*vsfgPerson, m_list.List());
    cmdCancel = FormKit::pushButton(QStringLiteral("閉じる"), this, "cmdCancel");

    // The grid as wide as its shown columns, with room for the scroll bar.
    int width = 0;
    // Column widths are in twips, 1440 to the inch. Multiplying before dividing keeps the integer
    // result: at 96 dpi the height of 6000 becomes 400 pixels, while 96 / 1440 alone would be 0.
    for (int c = 0; c < m_list.List().Cols(); ++c)
        if (m_list.List().ColumnAt(c).shown)
            width += m_list.List().ColumnAt(c).width;
    vsfgPerson->setFixedSize(width * logicalDpiX() / 1440 + 24, 6000 * logicalDpiY() / 1440);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(vsfgPerson);
    layout->addLayout(buttonRow({cmdCancel}));

    connect(cmdCancel, &QPushButton::clicked, this, &frmDgShowInheritance::cmdCancel_Click);
    finishControls({vsfgPerson, cmdCancel});
    SetList();
}

void frmDgShowInheritance::SetList() {
    m_list.SetList(m_person, m_material, m_calendar);
    ShowListRows(*vsfgPerson, m_list.List());
}

void frmDgShowInheritance::cmdCancel_Click() {
    hide();
}
