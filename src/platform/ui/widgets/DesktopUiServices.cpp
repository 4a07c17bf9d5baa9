#include "platform/ui/widgets/DesktopUiServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <utility>
#include <vector>

namespace {

QMessageBox::Icon toQtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSpec {
    MsgResult result;
    const char* caption;
    QMessageBox::ButtonRole role;
};

std::vector<ButtonSpec> buttonsOf(MsgButtons buttons) {
    const ButtonSpec ok{MsgResult::OK, "OK", QMessageBox::AcceptRole};
    const ButtonSpec cancel{MsgResult::Cancel, "キャンセル", QMessageBox::RejectRole};
    const ButtonSpec yes{MsgResult::Yes, "はい(&Y)", QMessageBox::YesRole};
    const ButtonSpec no{MsgResult::No, "いいえ(&N)", QMessageBox::NoRole};
    switch (buttons) {
    case MsgButtons::OKCancel:
        return {ok, cancel};
    case MsgButtons::YesNo:
        return {yes, no};
    case MsgButtons::YesNoCancel:
        return {yes, no, cancel};
    case MsgButtons::OK:
        break;
    }
    return {ok};
}

// The Exec line of a desktop entry, reduced to its program.
QString programOfDesktopEntry(const QString& entryId) {
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entryId);
    if (path.isEmpty())
        return QString();
    QSettings entry(path, QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    const QString exec = entry.value(QStringLiteral("Exec")).toString();
    const QStringList words = QProcess::splitCommand(exec);
    return words.isEmpty() ? QString() : words.first();
}

} // namespace

namespace {

// Shows a box with the buttons in order and returns the index of the one
// clicked; Esc and the close box give the last.
int runBox(const QString& title, const QString& text, MsgIcon icon, QWidget* parent,
           const std::vector<std::pair<QString, QMessageBox::ButtonRole>>& specs, int defaultButton) {
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    box.setText(text);
    box.setIcon(toQtIcon(icon));
    std::vector<QPushButton*> buttons;
    for (const auto& spec : specs)
        buttons.push_back(box.addButton(spec.first, spec.second));
    const int defaultIndex = (defaultButton >= 1 && defaultButton <= int(specs.size())) ? defaultButton - 1 : 0;
    box.setDefaultButton(buttons[size_t(defaultIndex)]);
    box.setEscapeButton(buttons.back());
    box.exec();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return int(i);
    return int(buttons.size()) - 1;
}

} // namespace

MsgResult DesktopUiServices::messageBox(const MsgBoxRequest& request) {
    // Esc and the close box answer Cancel where there is one, else the last button.
    const std::vector<ButtonSpec> specs = buttonsOf(request.buttons);
    std::vector<std::pair<QString, QMessageBox::ButtonRole>> buttons;
    for (const ButtonSpec& spec : specs)
        buttons.emplace_back(QString::fromUtf8(spec.caption), spec.role);
    return specs[size_t(runBox(request.title, request.text, request.icon, request.parent, buttons,
                               request.defaultButton))]
        .result;
}

int DesktopUiServices::choiceBox(const ChoiceBoxRequest& request) {
    if (request.buttons.isEmpty())
        return -1;
    std::vector<std::pair<QString, QMessageBox::ButtonRole>> buttons;
    for (const QString& caption : request.buttons)
        buttons.emplace_back(caption, QMessageBox::ActionRole);
    buttons.back().second = QMessageBox::RejectRole;
    return runBox(request.title, request.text, request.icon, request.parent, buttons, request.defaultButton);
}

QString DesktopUiServices::saveFileName(const SaveFileRequest& request) {
    QFileDialog dialog(request.parent ? request.parent : QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.nameFilters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString DesktopUiServices::existingFolder(const FolderRequest& request) {
    const QString folder = QFileDialog::getExistingDirectory(
        request.parent ? request.parent : QApplication::activeWindow(), request.title, request.startFolder);
    return folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

bool DesktopUiServices::openWithDesktop(const QString& filePath) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}

QString DesktopUiServices::desktopHandler(const QString& filePath) {
    const QString mime = QMimeDatabase().mimeTypeForFile(filePath).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mime});
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return QString();
    const QString entryId = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    return entryId.isEmpty() ? QString() : programOfDesktopEntry(entryId);
}

bool DesktopUiServices::startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

bool DesktopUiServices::printDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent ? parent : QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

QStringList DesktopUiServices::installedPrinters() {
    // The print dialog always offers writing a PDF file, so a desktop without
    // a printer still prints: that output counts as one printer.
    QStringList names = QPrinterInfo::availablePrinterNames();
    names << QStringLiteral("PDF");
    return names;
}

void DesktopUiServices::runDialog(QDialog& dialog) {
    dialog.exec();
}
