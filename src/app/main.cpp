#include "mainwindow/frmDiagram.h"
#include "platform/ui/widgets/DesktopUiServices.h"

#include <QApplication>

// The program opens straight into its main window; there is no command line.
// A second instance on the same data folder, or a start-up that failed after
// its error box, ends without a window.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavelune");
    QApplication::setOrganizationName("Tavelune");
    // Every box, chooser and dialog of the program is shown through these.
    DesktopUiServices desktop;
    UiServices::install(&desktop);
    frmDiagram window;
    if (!window.Form_Load())
        return 0;
    window.show();
    // Ask for the focus, so that the first activation (and its start choice)
    // also comes where no window manager hands it out.
    window.activateWindow();
    return app.exec();
}
