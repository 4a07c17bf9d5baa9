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
