#include "folders/frmDgSaveName.h"
#include "common/AppPaths.h"
#include "folders/frmDgSelData.h"
#include "folders/frmDgSelNewOpen.h"
#include "folders/frmDgSelSaveType.h"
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
    DesktopUiServices desktop;
    UiServices::install(&desktop);
    frmDiagram window;
    window.SetStartChooser([](QWidget* owner) {
        frmDgSelNewOpen chooser(owner);
        chooser.exec();
        return chooser.GetJob();
    });
    window.SetSaveNameAsker([&window](const QString& presetName, const QString& presetKana,
                                      const std::function<bool(const QString&)>& accept, QString& name,
                                      QString& kana) {
        frmDgSaveName dialog(&window);
        dialog.SetDefault(presetName, presetKana);
        for (;;) {
            dialog.exec();
            if (!dialog.IsOK())
                return false;
            if (accept(dialog.SaveName())) {
                name = dialog.SaveName();
                kana = dialog.SaveKana();
                return true;
            }
        }
    });
    window.SetSaveTypeAsker([&window](bool offerNoSave) {
        frmDgSelSaveType dialog(&window);
        if (!offerNoSave)
            dialog.hideNoSave();
        dialog.exec();
        return dialog.GetJob();
    });
    window.SetDataChooser([&window](QWidget* owner, const QString& lastDataFolder) {
        frmDgSelData chooser(owner);
        chooser.SetData(GroupFolder(), window.IsOpen ? window.DataFolder : QString());
        chooser.SetDefault(lastDataFolder);
        chooser.exec();
        // A rename happens inside the chooser, whether or not it ends with OK.
        if (chooser.IsOpenRenamed())
            window.ApplyOpenDiagramRename(chooser.OpenName(), chooser.OpenKana());
        return chooser.IsOK() ? chooser.SelDataFolder() : QString();
    });
    if (!window.Form_Load())
        return 0;
    window.show();
    // Ask for the focus, so that the first activation (and its start choice)
    // also comes where no window manager hands it out.
    window.activateWindow();
    return app.exec();
}
