#pragma once
// Printing a statutory list into a PDF file in tests, as the print command's
// printer writes one: the scripted print dialog picks the PDF output and the
// name.
#include "output/PrintComposition.h"
#include "output/PrintDevice.h"
#include "output/PrintOut.h"
#include "output/PrintPreviewState.h"
#include "support/ScriptedUi.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A statutory list's texts as the print dialog takes them: title, date and
// the creator's block, composed for the diagram.
inline PrintComposition ListTexts(const DiagramState& state) {
    PrintComposition d;
    d.info.Title = QStringLiteral("被相続人　山田太郎　法定相続情報");
    d.info.Date = QStringLiteral("令和６年４月１日");
    d.info.CreatorAddr = QStringLiteral("東京都千代田区霞が関一丁目１番１号");
    d.info.CreatorName = QStringLiteral("鈴木　一郎");
    d.info.PrintCreator = 1;
    return MakeOutputComposition(state, d);
}

inline bool PrintToPdf(ScriptedUi& ui, PrintPreviewState& print, const QString& pdf) {
    ui.thenPrintDialog([pdf](QPrinter& device) {
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(pdf);
        return true;
    });
    CanvasPrintDevice printer;
    PrinterMemory memory;
    return PrintOut(print, printer, memory, nullptr);
}

// The PDF's text as pdftotext gives it with that option ("-layout", "-raw"),
// every blank removed, half- and full-width, so that a name or an address
// reads whole whatever the spacing; none when the tool does not finish.
inline std::optional<QString> PdfTextWithoutBlanks(const QString& pdf, const QString& option) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {option, pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(60000))
        return std::nullopt;
    return QString::fromUtf8(tool.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("[\\s\\x{3000}]")));
}

// One run of text on a printed page where `pdftotext -bbox` finds it: its
// page (from 1), its text without blanks and its box in points, y downwards.
struct PdfWord {
    int page = 0;
    QString text;
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Every word of the PDF with its place; none when the tool does not finish.
inline std::optional<std::vector<PdfWord>> PdfWords(const QString& pdf) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(60000))
        return std::nullopt;
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression item(
        QStringLiteral("<page |<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">"
                       "([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = 0;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QStringLiteral("<page ")) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .remove(QRegularExpression(QStringLiteral("[\\s\\x{3000}]")));
        words.push_back({page, text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble()});
    }
    return words;
}
