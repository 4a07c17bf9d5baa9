/*
 * Runs soffice, pdfinfo and pdftoppm as child processes and gathers what they leave in a work
 * folder. Each step goes through RunTool, and the first one that fails ends the chain with its
 * error text. RenderDocx takes one file from .docx to images, while ConvertDocxToPdf and
 * RenderPdfPages do the two halves separately. The tools' output files are found again by the
 * names the tools derive from their input.
 */
#include "platform/word/support/DocxRender.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

bool RunTool(const QString& program, const QStringList& arguments, int timeoutMs, QString& output, QString& error) {
    QProcess process;
    process.start(program, arguments);
    // False here covers a program that could not start as well as one that ran out of time, so an
    // empty path from SofficeProgram ends up here too. The error text is read before kill(), which
    // would replace it with that of a crash.
    if (!process.waitForFinished(timeoutMs)) {
        error = program + QStringLiteral(" did not finish: ") + process.errorString();
        process.kill();
        process.waitForFinished();
        return false;
    }
    output = QString::fromUtf8(process.readAllStandardOutput());
    // The exit code means something only after a normal exit, so both are checked.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = program + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError());
        return false;
    }
    return true;
}

QString SofficeProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

DocxRendering RenderDocx(const QString& docxFile, const QString& workFolder) {
    DocxRendering r;
    const QDir work(workFolder);
    QString ignored;
    if (!RunTool(SofficeProgram(),
             {QStringLiteral("-env:UserInstallation=file://") + work.filePath(QStringLiteral("profile")),
              QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
              QStringLiteral("--outdir"), workFolder, docxFile},
             120000, ignored, r.error))
        return r;
    // Only the last suffix is replaced: "a.b.docx" gives "a.b.pdf".
    const QString pdf = work.filePath(QFileInfo(docxFile).completeBaseName() + QStringLiteral(".pdf"));
    // An exit code of 0 is not taken as proof that soffice wrote the file.
    if (!QFile::exists(pdf)) {
        r.error = QStringLiteral("no PDF was written");
        return r;
    }
    if (!RunTool(QStringLiteral("pdfinfo"), {pdf}, 30000, r.pdfInfo, r.error))
        return r;
    const QString prefix = work.filePath(QStringLiteral("page"));
    if (!RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), pdf, prefix},
             60000, ignored, r.error))
        return r;
    // pdftoppm numbers the pages with as many digits as the last one needs.
    const QStringList pngs =
        work.entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    // Both lists grow together, so pages[i] is the image loaded from pngFiles[i].
    for (const QString& png : pngs) {
        r.pngFiles.push_back(work.filePath(png));
        r.pages.emplace_back(work.filePath(png));
    }
    return r;
}

QStringList ConvertDocxToPdf(const QStringList& docxFiles, const QString& workFolder, QString& error) {
    const QDir work(workFolder);
    QString ignored;
    QStringList arguments = {QStringLiteral("-env:UserInstallation=file://") + work.filePath(QStringLiteral("profile")),
                             QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                             QStringLiteral("--outdir"), workFolder};
    arguments += docxFiles;
    if (!RunTool(SofficeProgram(), arguments, 240000, ignored, error))
        return {};
    QStringList pdfs;
    // Base names must differ within a batch, since all PDFs land in one folder. One missing PDF
    // rejects the whole batch.
    for (const QString& docx : docxFiles) {
        const QString pdf = work.filePath(QFileInfo(docx).completeBaseName() + QStringLiteral(".pdf"));
        if (!QFile::exists(pdf)) {
            error = QStringLiteral("no PDF was written for ") + docx;
            return {};
        }
        pdfs << pdf;
    }
    return pdfs;
}

std::vector<QImage> RenderPdfPages(const QString& pdf, const QString& prefix, int dpi, QString& error) {
    QString ignored;
    std::vector<QImage> pages;
    if (!RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, prefix},
             60000, ignored, error))
        return pages;
    // The prefix is split into folder and name to find the pages: "/tmp/w/out" looks for
    // "out-*.png" in /tmp/w.
    const QFileInfo info(prefix);
    const QStringList pngs =
        info.dir().entryList({info.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name);
    for (const QString& png : pngs)
        pages.emplace_back(info.dir().filePath(png));
    return pages;
}

void KeepRenderedPages(const DocxRendering& rendering, const QString& baseName) {
    const QString keep = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (keep.isEmpty())
        return;
    QDir().mkpath(keep);
    for (size_t i = 0; i < rendering.pngFiles.size(); ++i) {
        const QString target = QDir(keep).filePath(QStringLiteral("%1-%2.png").arg(baseName).arg(i + 1));
        // QFile::copy does not overwrite, so a picture from an earlier run has to go first.
        QFile::remove(target);
        QFile::copy(rendering.pngFiles[i], target);
    }
}
