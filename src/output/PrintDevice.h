#pragma once
// The printer the preview prints through, as the print command uses it: the
// canvas's printer in the program, a recording double in tests. A PDF file
// chosen in the print dialog is printed as one job of all pages; a printer
// gets one job per page. What the timeline chart's print asks of its printer
// first is here too.
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/view/CanvasViewPrinter.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

// The sheet in whole millimetres, as the printer reports it.
struct PrintSheet {
    int width = 0, height = 0;
    int unprintable[4] = {0, 0, 0, 0}; // left, top, right, bottom
};

// The sheet from a printer's device measures (deviceCaps gives one of the
// CanvasDeviceCap measures): pixels / dpi / 0.0393707, halves to even.
PrintSheet MeasurePrintSheet(const std::function<int(int)>& deviceCaps);

// True when a printer driver is installed; else says to install one (titled
// "印刷") and gives false.
bool PrinterInstalled(QWidget* parent);

class PrintDevice {
public:
    virtual ~PrintDevice() = default;

    virtual QString printerName() const = 0;
    virtual void setPrinterName(const QString& name) = 0;
    virtual QByteArray settings() const = 0;
    virtual void setSettings(const QByteArray& settings) = 0;
    virtual bool selectPaper(const QString& name) = 0;
    virtual void setOrientation(int orientation) = 0;
    // The print dialog: true when confirmed.
    virtual bool askUser(QWidget* parent) = 0;
    // True when the confirmed output is a PDF file rather than a printer.
    virtual bool printsToPdf() const = 0;
    // One of the CanvasDeviceCap measures.
    virtual int deviceCaps(int index) const = 0;
    virtual void setPrintScale(double paperMm, double drawingUnits) = 0;
    virtual void setMargins(int left, int top, int right, int bottom) = 0;
    virtual void setSwitches(bool first, bool second) = 0;
    // Prints each window of the document as one page of one job named
    // jobName, telling `pagePrinted` how many pages are done after each;
    // false when the job could not be started. A job that fails once
    // started throws RuntimeError saying why (for a PDF file, naming it).
    virtual bool print(const CanvasDocument& document, const std::vector<CanvasBox>& windows, const QString& jobName,
                       const std::function<void(int printed)>& pagePrinted = {}) = 0;
};

// The canvas's printer behind the interface; the print dialog goes through
// UiServices.
class CanvasPrintDevice : public PrintDevice {
public:
    QString printerName() const override { return m_printer.printerName(); }
    void setPrinterName(const QString& name) override { m_printer.setPrinterName(name); }
    QByteArray settings() const override { return m_printer.settings(); }
    void setSettings(const QByteArray& settings) override { m_printer.setSettings(settings); }
    bool selectPaper(const QString& name) override { return m_printer.selectPaper(name); }
    void setOrientation(int orientation) override { m_printer.setOrientation(orientation); }
    bool askUser(QWidget* parent) override;
    bool printsToPdf() const override;
    int deviceCaps(int index) const override { return m_printer.deviceCaps(index); }
    void setPrintScale(double paperMm, double drawingUnits) override { m_printer.setPrintScale(paperMm, drawingUnits); }
    void setMargins(int left, int top, int right, int bottom) override { m_printer.setMargins(left, top, right, bottom); }
    void setSwitches(bool first, bool second) override {
        m_printer.switches[0] = first;
        m_printer.switches[1] = second;
    }
    bool print(const CanvasDocument& document, const std::vector<CanvasBox>& windows, const QString& jobName,
               const std::function<void(int printed)>& pagePrinted = {}) override;

    CanvasViewPrinter& printer() { return m_printer; }

private:
    CanvasViewPrinter m_printer;
};
