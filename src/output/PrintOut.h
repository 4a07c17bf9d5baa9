#pragma once
// Printing the preview's pages (印刷 of the preview window): every page left
// to print goes to the printer chosen in the print dialog at the diagram's
// scale, one job per page, or into one PDF file of all pages when a file was
// chosen. The printer and its settings are remembered for the program run.
#include "output/PrintDevice.h"
#include "output/PrintPreviewState.h"

class QWidget;

struct PrinterMemory {
    bool remembered = false;
    QString name; // empty for a PDF file
    QByteArray settings;
};

// The memory of the program run, shared by every preview window.
PrinterMemory& ProgramPrinterMemory();

// The weight a line of the print drawing takes on paper: the heavy frame
// weight 80 prints as 60, every other as it stands.
int16_t PaperLineWeight(int16_t weight);

// Prints the pages with flag 0 through printer; true when they were sent.
// Refusals (no printer, no page) show their boxes; a cancelled dialog or a
// refused fit question gives false silently; a failure shows the error box
// "PrintOut". The print drawing comes out as it went in.
bool PrintOut(PrintPreviewState& state, PrintDevice& printer, PrinterMemory& memory, QWidget* parent);
