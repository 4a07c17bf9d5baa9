#pragma once
// 画像として出力... of the print preview: every page left to print written as
// a BMP or PNG file at a chosen resolution, one file per page. The folder,
// format and resolution are remembered for the program run; the base name
// is the preview's.
#include "output/PrintPreviewState.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QWidget;

struct ImageExportMemory {
    QString folder; // ends with "/" once set
    uint8_t imageType = 0; // 0 BMP, 1 PNG
    int resolution = 0;    // dots per inch; 0 until the first confirmed export
    bool confirmed = false;
};

// The memory of the program run, shared by every preview window.
ImageExportMemory& ProgramImageExportMemory();

// A page image's size: the page in whole paper millimetres at the scale,
// then pixels at the resolution (25.399 mm to the inch, as stored files
// were always sized).
QSize ExportImagePixels(const PageArea& page, double scale, int dpi);
// folder + base + "001"… (only for a diagram of two pages or more) + ".bmp"/".png".
QString ExportImageFileName(const QString& folder, const QString& base, int ordinal, int pageCount, uint8_t imageType);
// The BMP's pixels per metre for a resolution, halves to even.
int32_t BmpPixelsPerMetre(int dpi);
// The PNG's pixels per metre (its pHYs chunk): the resolution by the
// metre's 39.37 inches, rounded (300 dpi → 11811).
int32_t PngPixelsPerMetre(int dpi);
// Page images above this many bytes of pixels (4 bytes a pixel) are not
// made: A4 works up to about 2300 dpi, A3 up to about 1650 dpi.
constexpr qint64 ExportImageByteLimit = qint64(1) << 31;

// Told, on the calling thread, how many of the files are written (also
// while it waits for the next one); returning false cancels the export.
using ImageExportProgress = std::function<bool(int written, int total)>;

// What an export did.
struct ImageExportResult {
    bool whole = false;  // every file was written
    QStringList written; // the files written, in page order
    QString failure;     // why it stopped, in the program's words; empty when whole or cancelled
};

// Writes the pages with flag 0, painted and encoded on the machine's
// processors, each file written whole (never half) in page order, each
// recording the resolution. Stops at the first page that cannot be made or
// written, or when cancelled (the files written before stay). Writes
// nothing when a page image would pass the limit or when one of the names
// cannot take a new file (a read-only file, a folder): those are named in
// the failure. Shows no message.
ImageExportResult WritePageImages(const PrintPreviewState& state, const QString& folder, const QString& base,
                                  uint8_t imageType, int dpi, const ImageExportProgress& progress = {});

// The whole command: the check of the pages as before printing
// (ConfirmPrintPages), the dialog (through UiServices::runDialog), the files
// under the busy pointer (with a progress dialog that can cancel for two
// pages or more), and the closing message (none after a cancel); a failure
// says why and which files were written.
void mnuFileExportImage(PrintPreviewState& state, ImageExportMemory& memory, QWidget* parent);
