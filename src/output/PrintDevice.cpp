/*
 * Turns a printer's device measures into a sheet in millimetres, checks that a printer is
 * installed, and passes the print dialog and the job on to the canvas's printer. askUser belongs
 * before print, since it settles the output and, for a PDF, the edges used.
 */
#include "output/PrintDevice.h"

#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"

#include <cmath>
#include <cstdint>

namespace {

// A resolution of 0 or less gives 0 instead of a division by it. 4960 pixels at 600 dpi make
// 209.97, so 210.
int deviceMillimetres(int pixels, int dpi) {
    if (dpi <= 0)
        return 0;
    return int(std::nearbyint(pixels / double(dpi) / 0.0393707));
}

} // namespace

PrintSheet MeasurePrintSheet(const std::function<int(int)>& deviceCaps) {
    using namespace CanvasDeviceCap;
    const int dpiX = int16_t(deviceCaps(LogPixelsX));
    const int dpiY = int16_t(deviceCaps(LogPixelsY));
    PrintSheet s;
    s.width = deviceMillimetres(deviceCaps(PhysicalWidth), dpiX);
    s.height = deviceMillimetres(deviceCaps(PhysicalHeight), dpiY);
    s.unprintable[0] = deviceMillimetres(deviceCaps(PhysicalOffsetX), dpiX);
    s.unprintable[1] = deviceMillimetres(deviceCaps(PhysicalOffsetY), dpiY);
    // Right and bottom are what remains of the rounded values: width 210, left 4 and a printable
    // width of 202 leave 4.
    s.unprintable[2] = s.width - s.unprintable[0] - deviceMillimetres(deviceCaps(HorzRes), dpiX);
    s.unprintable[3] = s.height - s.unprintable[1] - deviceMillimetres(deviceCaps(VertRes), dpiY);
    return s;
}

bool PrinterInstalled(QWidget* parent) {
    if (!UiServices::current().installedPrinters().isEmpty())
        return true;
    MsgBox(QStringLiteral("プリンタドライバーをインストールしてください。"), MsgButtons::OK, MsgIcon::Exclamation,
           QStringLiteral("印刷"), 1, parent);
    return false;
}

bool CanvasPrintDevice::askUser(QWidget* parent) {
    if (!UiServices::current().printDialog(m_printer.device(), parent))
        return false;
    // Asked only after the dialog, where the output is chosen.
    if (m_printer.printsToPdf())
        m_printer.usePaperEdges();
    return true;
}

bool CanvasPrintDevice::printsToPdf() const {
    return m_printer.printsToPdf();
}

bool CanvasPrintDevice::print(const CanvasDocument& document, const std::vector<CanvasBox>& windows,
                              const QString& jobName, const std::function<void(int printed)>& pagePrinted) {
    m_printer.setJobName(jobName);
    return m_printer.printPages(document, windows, pagePrinted);
}
