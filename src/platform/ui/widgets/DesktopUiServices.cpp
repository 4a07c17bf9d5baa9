#include "platform/ui/widgets/DesktopUiServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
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

// The style's picture of a box's icon.
QStyle::StandardPixmap standardPixmapOf(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical:
        return QStyle::SP_MessageBoxCritical;
    case MsgIcon::Exclamation:
        return QStyle::SP_MessageBoxWarning;
    case MsgIcon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case MsgIcon::Information:
    case MsgIcon::None:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// The room a box may take: the free area of the screen it opens on, less
// the window frame (its title bar above, its borders around).
QRect roomForBox(QWidget* parent) {
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    return free.adjusted(8, 40, -8, -8);
}

// Whether a text of that many lines would make a classic box taller than
// half the screen's free room.
bool tallerThanRoomAllows(const QString& text, QWidget* parent) {
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    return lines * QFontMetrics(QApplication::font()).lineSpacing() > roomForBox(parent).height() / 2;
}

// Sizes a list box's list as tall as its lines, as far as the room leaves
// beside the text and the buttons, and as wide as its widest line within the
// room; then places the box over its owner's middle, wholly inside the room.
void fitIntoRoom(QDialog& box, QPlainTextEdit& lines, QWidget* owner) {
    const QRect room = roomForBox(owner);
    const QFontMetrics metrics(lines.font());
    const QStringList all = lines.toPlainText().split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : all)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int frame = 2 * lines.frameWidth() + 2 * int(lines.document()->documentMargin()) + 4;
    const int scrollBar = lines.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &lines);
    lines.setMinimumWidth(std::min(widest + frame + scrollBar, room.width() * 4 / 5));
    const int fewest = metrics.lineSpacing() * 3 + frame;
    const int wanted = int(all.size()) * metrics.lineSpacing() + frame;
    lines.setFixedHeight(fewest);
    const int others = box.sizeHint().height() - lines.height();
    // Three quarters of the room at most: the box stays a box, not a second window.
    lines.setFixedHeight(std::max(fewest, std::min(wanted, room.height() * 3 / 4 - others)));
    box.adjustSize();
    const QPoint middle = owner ? owner->frameGeometry().center() : room.center();
    const QSize size = box.size();
    box.move(
        std::clamp(middle.x() - size.width() / 2, room.left(), std::max(room.left(), room.right() + 1 - size.width())),
        std::clamp(middle.y() - size.height() / 2, room.top(),
                   std::max(room.top(), room.bottom() + 1 - size.height())));
}

// A box whose list of lines scrolls: the text above, the list below it and
// the buttons at the foot, never taller than the screen's free room, so that
// however long the list, the buttons stay on the screen. The buttons,
// default and Esc behave as in runBox.
int runListBox(const QString& title, const QString& text, const QString& list, MsgIcon icon, QWidget* parent,
               const std::vector<std::pair<QString, QMessageBox::ButtonRole>>& specs, int defaultButton) {
    QWidget* owner = parent ? parent : QApplication::activeWindow();
    QDialog box(owner);
    box.setObjectName(QStringLiteral("listBox"));
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    auto* layout = new QVBoxLayout(&box);
    auto* top = new QHBoxLayout;
    if (icon != MsgIcon::None) {
        auto* picture = new QLabel(&box);
        const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        picture->setPixmap(box.style()->standardIcon(standardPixmapOf(icon), nullptr, &box).pixmap(side, side));
        top->addWidget(picture, 0, Qt::AlignTop);
    }
    auto* label = new QLabel(text, &box);
    label->setObjectName(QStringLiteral("text"));
    label->setTextFormat(Qt::PlainText);
    label->setVisible(!text.isEmpty());
    top->addWidget(label, 1);
    layout->addLayout(top);
    auto* lines = new QPlainTextEdit(&box);
    lines->setObjectName(QStringLiteral("list"));
    lines->setReadOnly(true);
    lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    QString plain = list;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines->setPlainText(plain);
    layout->addWidget(lines, 1);
    auto* buttonBox = new QDialogButtonBox(&box);
    std::vector<QPushButton*> buttons;
    int chosen = int(specs.size()) - 1; // Esc and the close box
    for (size_t i = 0; i < specs.size(); ++i) {
        QPushButton* button =
            buttonBox->addButton(specs[i].first, static_cast<QDialogButtonBox::ButtonRole>(specs[i].second));
        QObject::connect(button, &QPushButton::clicked, &box, [&box, &chosen, i] {
            chosen = int(i);
            box.accept();
        });
        buttons.push_back(button);
    }
    layout->addWidget(buttonBox);
    const int defaultIndex = (defaultButton >= 1 && defaultButton <= int(specs.size())) ? defaultButton - 1 : 0;
    buttons[size_t(defaultIndex)]->setDefault(true);
    buttons[size_t(defaultIndex)]->setFocus();

    fitIntoRoom(box, *lines, owner);
    box.exec();
    return chosen;
}

} // namespace

MsgResult DesktopUiServices::messageBox(const MsgBoxRequest& request) {
    // Esc and the close box answer Cancel where there is one, else the last button.
    const std::vector<ButtonSpec> specs = buttonsOf(request.buttons);
    std::vector<std::pair<QString, QMessageBox::ButtonRole>> buttons;
    for (const ButtonSpec& spec : specs)
        buttons.emplace_back(QString::fromUtf8(spec.caption), spec.role);
    int chosen = 0;
    if (!request.list.isEmpty())
        chosen = runListBox(request.title, request.text, request.list, request.icon, request.parent, buttons,
                            request.defaultButton);
    else if (tallerThanRoomAllows(request.text, request.parent))
        // A text too long for the screen scrolls as a list would.
        chosen = runListBox(request.title, QString(), request.text, request.icon, request.parent, buttons,
                            request.defaultButton);
    else
        chosen = runBox(request.title, request.text, request.icon, request.parent, buttons, request.defaultButton);
    return specs[size_t(chosen)].result;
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
