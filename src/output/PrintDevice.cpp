#include "output/PrintDevice.h"

#include "platform/ui/UiServices.h"

bool CanvasPrintDevice::askUser(QWidget* parent) {
    if (!UiServices::current().printDialog(m_printer.device(), parent))
        return false;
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
