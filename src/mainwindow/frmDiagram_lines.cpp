// The main window's line panels: 線編集 and 関係線編集 in the side column,
// their options and the 関係線 menu.
#include "mainwindow/frmDiagram.h"

#include "editing/CanvasEditor.h"
#include "editing/LineEditCommands.h"
#include "editing/widgets/LineEditPanels.h"

#include <QBoxLayout>
#include <QRadioButton>

// Must run before connectLinePanels, which reads the option buttons through LinePanels. The side
// column has to exist by then under the object name fraPerson, because the result of findChild is
// used without a test.
void frmDiagram::buildLinePanels() {
    QWidget* side = centralWidget()->findChild<QWidget*>(QStringLiteral("fraPerson"));
    LinePanels = new LineEditPanels(side);
    // addWidget is a QBoxLayout method, hence the cast; it appends, so the panels land below
    // whatever the column already holds.
    qobject_cast<QBoxLayout*>(side->layout())->addWidget(LinePanels);
}

// Needs m_editor and LinePanels in place, as both are dereferenced here.
void frmDiagram::connectLinePanels() {
    m_lineEdit = std::make_unique<LineEditCommands>(State(), *m_editor, static_cast<CanvasEditorWindow&>(*this));
    // clicked comes only from the user's own click: the panels marked from
    // code run nothing.
    auto option = [this](QRadioButton* button, const char* handler, void (LineEditCommands::*command)()) {
        // Captured by value, since option's parameters are gone when a click arrives; handler
        // stays a bare pointer, so pass only string literals. m_lineEdit is looked up at each
        // click.
        connect(button, &QRadioButton::clicked, this, [this, handler, command] {
            guarded(QString::fromLatin1(handler), [this, command] { (m_lineEdit.get()->*command)(); });
        });
    };
    option(LinePanels->optFreeLineMove, "optFreeLineMove_Click", &LineEditCommands::optFreeLineMove_Click);
    option(LinePanels->optFreeLineAddPoint, "optFreeLineAddPoint_Click", &LineEditCommands::optFreeLineAddPoint_Click);
    option(LinePanels->optFreeLineDelPoint, "optFreeLineDelPoint_Click", &LineEditCommands::optFreeLineDelPoint_Click);
    option(LinePanels->optRelLineMove, "optRelLineMove_Click", &LineEditCommands::optRelLineMove_Click);
    option(LinePanels->optRelLineAddPoint, "optRelLineAddPoint_Click", &LineEditCommands::optRelLineAddPoint_Click);
    option(LinePanels->optRelLineDelPoint, "optRelLineDelPoint_Click", &LineEditCommands::optRelLineDelPoint_Click);
}

// Usable only after connectLinePanels has created m_lineEdit.
void frmDiagram::mnuMapLineAddJoint_Click() {
    m_lineEdit->mnuMapLineAddJoint_Click();
}

void frmDiagram::mnuMapLineDelJoint_Click() {
    m_lineEdit->mnuMapLineDelJoint_Click();
}
