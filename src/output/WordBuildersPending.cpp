// Stand-ins for the Word export's page builders until the real ones are in:
// they add nothing to a page, so an export holds the relation lines only.
#include "output/WordExport.h"

double GetWordLineWeight(int16_t) {
    return 0.5;
}

void ExportWordPersonBox(const WordExportContext&, const WordExportPage&, const CanvasEntity&, WordPage&) {}

void ExportWordFreeFigure(const WordExportContext&, const WordExportPage&, const CanvasEntity&, WordPage&) {}

void ExportWordDecoration(const WordExportContext&, const WordExportPage&, int, WordPage&) {}

void ExportWordDecorationInfo(const WordExportContext&, const WordExportPage&, int, WordPage&) {}

void ExportWordLegend(const WordExportContext&, const WordExportPage&, WordPage&) {}
