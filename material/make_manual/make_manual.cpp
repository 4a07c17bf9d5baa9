// Makes the program's manual "ManualFree.pdf" from its source text:
//   make_manual <mincho.ttf> <gothic.ttf> <source.txt> <out.pdf> [--png <folder> <page>…]
// With --png it also writes the named pages as PNG pictures
// (page-<n>.png, 150 dpi) through the same page painter, to look at them.
// Run with the offscreen platform; it needs no display.
#include "ManualLayout.h"
#include "ManualPainter.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "make_manual: %s\n", qPrintable(message));
    return 1;
}

// Loads a font file and gives its family, or "" when it cannot be used.
QString loadFont(const QString& path) {
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A build run from a root shell or over ssh has no runtime folder: Qt would warn on the build's
    // terminal and leave a folder of its own in /tmp, so the tool takes a private one (0700) for its run.
    std::unique_ptr<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/make_manual-runtime-XXXXXX"));
        if (runtime->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 4 || (args.size() > 4 && args[4] != QLatin1String("--png")) || args.size() == 5)
        return fail(QStringLiteral("usage: make_manual <mincho.ttf> <gothic.ttf> <source.txt> <out.pdf> "
                                   "[--png <folder> <page>...]"));

    Manual::Fonts fonts;
    fonts.mincho = loadFont(args[0]);
    fonts.gothic = loadFont(args[1]);
    if (fonts.mincho.isEmpty() || fonts.gothic.isEmpty())
        return fail(QStringLiteral("cannot load the fonts %1 and %2 (Debian package fonts-ipafont)")
                        .arg(args[0], args[1]));

    QFile file(args[2]);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(args[2]));
    Manual::Source source;
    std::vector<Manual::Page> pages;
    QString error;
    if (!Manual::ParseSource(QString::fromUtf8(file.readAll()), source, error) ||
        !Manual::LayoutManual(source, pages, error))
        return fail(args[2] + QStringLiteral(": ") + error);

    const QString pdfPath = args[3];
    const QString partPath = pdfPath + QStringLiteral(".part");
    {
        QPdfWriter pdf(partPath);
        pdf.setTitle(source.title + QLatin1Char(' ') + source.subtitle);
        pdf.setCreator(QStringLiteral("make_manual"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(1200);
        QPainter painter;
        if (!painter.begin(&pdf))
            return fail(QStringLiteral("cannot write %1").arg(partPath));
        const double dotsPerMm = pdf.resolution() / 25.4;
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0)
                pdf.newPage();
            Manual::PaintPage(painter, pages[i], dotsPerMm, fonts);
        }
        painter.end();
    }
    // The finished file replaces the old one only once it is complete.
    QFile::remove(pdfPath);
    if (!QFile::rename(partPath, pdfPath))
        return fail(QStringLiteral("cannot write %1").arg(pdfPath));

    if (args.size() > 5) {
        const QDir folder(args[5]);
        if (!QDir().mkpath(folder.path()))
            return fail(QStringLiteral("cannot make %1").arg(folder.path()));
        const double dotsPerMm = 150 / 25.4;
        for (const QString& arg : args.mid(6)) {
            const int number = arg.toInt();
            if (number < 1 || number > int(pages.size()))
                return fail(QStringLiteral("no page %1 (the manual has %2)").arg(arg).arg(pages.size()));
            QImage image(qRound(Manual::PageWidth * dotsPerMm), qRound(Manual::PageHeight * dotsPerMm),
                         QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            Manual::PaintPage(painter, pages[size_t(number - 1)], dotsPerMm, fonts);
            painter.end();
            if (!image.save(folder.filePath(QStringLiteral("page-%1.png").arg(number))))
                return fail(QStringLiteral("cannot write page %1 into %2").arg(number).arg(folder.path()));
        }
    }
    std::printf("make_manual: %s, %d pages\n", qPrintable(pdfPath), int(pages.size()));
    return 0;
}
