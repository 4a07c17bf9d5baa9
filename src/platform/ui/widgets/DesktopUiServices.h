#pragma once
// The desktop's message boxes, choosers, printing and file hand-over, on Qt's
// widgets. The program installs one at its start (UiServices::install).
#include "platform/ui/UiServices.h"

// The real services, on Qt's dialogs and the desktop's file associations.
class DesktopUiServices : public UiServices {
public:
    MsgResult messageBox(const MsgBoxRequest& request) override;
    int choiceBox(const ChoiceBoxRequest& request) override;
    QString saveFileName(const SaveFileRequest& request) override;
    QString existingFolder(const FolderRequest& request) override;
    bool openWithDesktop(const QString& filePath) override;
    QString desktopHandler(const QString& filePath) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool printDialog(QPrinter& printer, QWidget* parent) override;
    QStringList installedPrinters() override;
    void runDialog(QDialog& dialog) override;
};
