#pragma once
// The composed pages printed into a PDF file as the print command's printer
// writes one: the scripted print dialog picks the PDF output and the name.
#include "output/PrintDevice.h"
#include "output/PrintOut.h"
#include "output/PrintPreviewState.h"
#include "support/ScriptedUi.h"

#include <QPrinter>
#include <QString>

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
