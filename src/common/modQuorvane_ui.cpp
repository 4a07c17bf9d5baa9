#include "common/modQuorvane_ui.h"

#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Viewers that take the page to open on their command line, by program name;
// in their argument lists %1 stands for the page and %2 for the file.
struct PageViewer {
    const char* program;
    const char* arguments;
};

const PageViewer kPageViewers[] = {
    {"evince", "--page-index=%1 %2"}, {"atril", "--page-index=%1 %2"}, {"xreader", "--page-index=%1 %2"},
    {"okular", "--page %1 %2"},       {"zathura", "--page=%1 %2"},     {"acroread", "/a page=%1 %2"},
};

const PageViewer* pageViewerFor(const QString& program) {
    const QString name = QFileInfo(program).fileName().toLower();
    for (const PageViewer& viewer : kPageViewers)
        if (name == QLatin1String(viewer.program))
            return &viewer;
    return nullptr;
}

QStringList viewerArguments(const PageViewer& viewer, long page, const QString& file) {
    QStringList arguments = QString::fromLatin1(viewer.arguments).split(QLatin1Char(' '));
    for (QString& argument : arguments) {
        if (argument == QLatin1String("%2"))
            argument = file;
        else if (argument.contains(QLatin1String("%1")))
            argument = argument.arg(page);
    }
    return arguments;
}

bool isSeparator(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The desktop could not open the file: where it is, so that the user can
// open it another way.
void sayNoProgram(const QString& file, const QString& kind, const QString& what, const QString& title,
                  QWidget* owner) {
    MsgBox(QStringLiteral("%1を表示するプログラムが見つかりません。\n%2は次の場所にあります。\n%3")
               .arg(kind, what, QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath())),
           MsgButtons::OK, MsgIcon::Exclamation, title, 1, owner);
}

// Opens the file with the desktop, program being what the desktop registers
// for its kind (already asked: asking starts a process); says so when there
// is none or the opening fails.
void openWithHandler(const QString& file, const QString& program, const QString& kind, const QString& what,
                     const QString& title, QWidget* owner) {
    // The desktop's own opener succeeds even when nothing can show the
    // file, so the registered program decides whether there is one.
    if (program.isEmpty() || !UiServices::current().openWithDesktop(file))
        sayNoProgram(file, kind, what, title, owner);
}

const QString ManualKind = QStringLiteral("PDFファイル");
const QString ManualWhat = QStringLiteral("マニュアル");
const QString ManualTitle = QStringLiteral("ヘルプ");

} // namespace

void OpenManual(const QString& strPdfFile, long lngPage, QWidget* owner) {
    if (!QFileInfo(strPdfFile).isFile())
        return;
    UiServices& ui = UiServices::current();
    const QString program = ui.desktopHandler(strPdfFile);
    const PageViewer* viewer = lngPage > 0 && !program.isEmpty() ? pageViewerFor(program) : nullptr;
    if (!viewer)
        openWithHandler(strPdfFile, program, ManualKind, ManualWhat, ManualTitle, owner);
    else if (!ui.startProgram(program, viewerArguments(*viewer, lngPage, strPdfFile)))
        sayNoProgram(strPdfFile, ManualKind, ManualWhat, ManualTitle, owner);
}

void OpenWithDesktop(const QString& strFile, const QString& strKind, const QString& strWhat, const QString& strTitle,
                     QWidget* owner) {
    openWithHandler(strFile, UiServices::current().desktopHandler(strFile), strKind, strWhat, strTitle, owner);
}

QString ShowSaveFileDialog(QWidget* owner, const QString& strFilter, const QString& strDefExt,
                           const QString& strInitDir, const QString& strDefFileName) {
    SaveFileRequest request;
    request.parent = owner;
    const QStringList parts = strFilter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        request.nameFilters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    request.defaultSuffix = strDefExt;
    request.folder = strInitDir;
    // A root ("/", "C:\") keeps its separator; any other folder loses a trailing one.
    const bool isRoot = strInitDir.size() == 1 || (strInitDir.size() == 3 && strInitDir[1] == QLatin1Char(':'));
    if (!isRoot && !strInitDir.isEmpty() && isSeparator(strInitDir.back()))
        request.folder.chop(1);
    request.fileName = strDefFileName;
    return UiServices::current().saveFileName(request);
}

QString SelectFolder(QWidget* owner, const QString& strTitle, int, const QString& strStartFolder) {
    FolderRequest request;
    request.parent = owner;
    request.title = strTitle;
    request.startFolder = strStartFolder;
    QString folder = UiServices::current().existingFolder(request);
    if (folder.isEmpty())
        return QString();
    if (!isSeparator(folder.back()))
        folder += QLatin1Char('/');
    return folder;
}
