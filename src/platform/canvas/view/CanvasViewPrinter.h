#pragma once
// The canvas's printer: a QPrinter set up as the print command asks
// (printer, paper, orientation, scale, margins, window of the drawing, job
// name) that prints one window of a canvas document as one job. The print
// dialog is asked through UiServices::printDialog on device(), so that tests
// answer it.
#include "platform/canvas/CanvasDocument.h"
#include "platform/core/RuntimeError.h"

#include <QByteArray>
#include <QPrinter>
#include <functional>
#include <memory>
#include <vector>

class CanvasPdfCharacters;

namespace CanvasDeviceCap {
// The device measures the print command reads, by their classic indexes.
constexpr int HorzRes = 8;           // printable width, device pixels
constexpr int VertRes = 10;          // printable height, device pixels
constexpr int LogPixelsX = 88;       // pixels per inch across
constexpr int LogPixelsY = 90;       // pixels per inch down
constexpr int PhysicalWidth = 110;   // sheet width, device pixels
constexpr int PhysicalHeight = 111;  // sheet height, device pixels
constexpr int PhysicalOffsetX = 112; // unprintable left edge, device pixels
constexpr int PhysicalOffsetY = 113; // unprintable top edge, device pixels
} // namespace CanvasDeviceCap

class CanvasViewPrinter {
public:
    CanvasViewPrinter();
    ~CanvasViewPrinter();

    QPrinter& device() { return *m_printer; }

    QString printerName() const;
    void setPrinterName(const QString& name);
    // The printer's own choices (paper, orientation, resolution, colour,
    // duplex, copies, output file) as one value to hand back later.
    QByteArray settings() const;
    // Takes back a value of settings(); an empty or foreign value changes nothing.
    void setSettings(const QByteArray& settings);
    // "A0"-"A5", "B0"-"B5" (the Japanese B series) or a name Qt knows;
    // false for an unknown name, which leaves the paper as it was.
    bool selectPaper(const QString& name);
    // 1 portrait, 2 landscape.
    int orientation() const;
    void setOrientation(int orientation);
    // One of the CanvasDeviceCap measures of the printer as set up now.
    int deviceCaps(int index) const;

    // paperMm paper millimetres for drawingUnits drawing units.
    void setPrintScale(double paperMm, double drawingUnits);
    // Whole millimetres from the edges of the printable area to the printed window.
    void setMargins(int left, int top, int right, int bottom);
    // The printer's two switches, kept for the caller; the margins and scale
    // are honoured whatever they say.
    bool switches[2] = {true, false};
    // The region of the drawing one print puts on the sheet (two corners).
    void setPrintWindow(double x1, double y1, double x2, double y2);
    void setJobName(const QString& name) { m_jobName = name; }
    QString jobName() const { return m_jobName; }

    // Prints the window of the document as one job; false when the printer
    // could not start it.
    bool print(const CanvasDocument& document);
    // Prints each of the windows on a page of its own, as one job, telling
    // `pagePrinted` how many pages are done after each. False when a
    // printer's job could not be started. A job that fails once started
    // throws RuntimeError: 482 for a printer. A PDF file is made in memory,
    // checked, and only then replaces the file of that name as every output
    // does (FileOps::writeOutput): a failure leaves the earlier file as it
    // was, and says so; a file the user may not have replaced is refused
    // before any page is painted. The error is the file layer's, or 75
    // naming the file, with the cause where it is known (the memory's
    // refusal, else the painter's own words), when the writer could not make
    // it whole.
    bool printPages(const CanvasDocument& document, const std::vector<CanvasBox>& windows,
                    const std::function<void(int printed)>& pagePrinted = {});
    // True when the output is a PDF file rather than a printer.
    bool printsToPdf() const;
    // A file has no unprintable edge: the printable area becomes the whole
    // sheet, so that the given margins alone place the print.
    void usePaperEdges();

private:
    // Paints the pages through the printer; false when it cannot begin.
    // `characters`, when given, are primed for a PDF file.
    bool paintPages(const CanvasDocument& document, const std::vector<CanvasBox>& windows,
                    const std::function<void(int printed)>& pagePrinted, CanvasPdfCharacters* characters);
    // The PDF file's bytes, painted into memory and checked; throws 75.
    QByteArray paintPdf(const CanvasDocument& document, const std::vector<CanvasBox>& windows,
                        const std::function<void(int printed)>& pagePrinted, const QString& target);
    RuntimeError printFailed() const;

    std::unique_ptr<QPrinter> m_printer;
    double m_scale = 1.0;
    int m_margins[4] = {0, 0, 0, 0};
    CanvasBox m_window;
    QString m_jobName;
};
