#include "mainwindow/frmDiagram.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/widgets/DesktopUiServices.h"
#include "platform/ui/widgets/QtTranslation.h"

#include <QApplication>

// The program opens straight into its main window; there is no command line.
// A second instance on the same data folder, or a start-up that failed after
// its error box, ends without a window.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavelune");
    QApplication::setOrganizationName("Tavelune");
    // Qt's own dialogs (file, folder and print choosers) in Japanese too;
    // without the translation they stay in English and the program runs on.
    InstallQtTranslation(app);
    // Every box, chooser and dialog of the program is shown through these.
    DesktopUiServices desktop;
    UiServices::install(&desktop);
    frmDiagram window;
    if (!window.Form_Load())
        return window.StartupFailed() ? 1 : 0;
    window.show();
    // Ask for the focus, so that the first activation (and its start choice)
    // also comes where no window manager hands it out.
    window.activateWindow();
    try {
        return app.exec();
    } catch (const std::exception& e) {
        // Every handler catches at its own boundary; this is the last word
        // for anything that still got through, instead of a silent abort.
        ShowErrorBox(QStringLiteral("main"), RuntimeError(51, QString::fromLocal8Bit(e.what())));
        return 1;
    }
}
