#include "output/PrintOut.h"

#include "output/PrintPageCheck.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/widgets/BusyPointer.h"

#include <QProgressDialog>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

const QString PrintTitle = QStringLiteral("印刷");

// Halves to even, as every measure of the print is rounded.
int roundEven(double value) {
    return int(std::nearbyint(value));
}

// The heavy frame weight prints thinner on paper; the drawing gets exactly
// its own weights back, also after a failure (a 60 of its own stays 60).
class PrintWeights {
public:
    explicit PrintWeights(CanvasDocument& document) {
        for (CanvasEntity* e : document.entities())
            if (PaperLineWeight(e->lineWeight()) != e->lineWeight()) {
                e->setLineWeight(PaperLineWeight(e->lineWeight()));
                m_changed.push_back(e);
            }
    }
    ~PrintWeights() {
        for (CanvasEntity* e : m_changed)
            e->setLineWeight(80);
    }
    PrintWeights(const PrintWeights&) = delete;
    PrintWeights& operator=(const PrintWeights&) = delete;

private:
    std::vector<CanvasEntity*> m_changed;
};

// Margins in the order left, top, right, bottom.
using Margins = std::array<int, 4>;

// The margins of the printed window: the diagram's, the statutory title kept
// inside, a millimetre less on the right and bottom, never inside the
// unprintable edges.
Margins windowMargins(const PrintPreviewState& state, const PrintSheet& sheet) {
    // Paper margins are whole millimetres.
    const PageMargins& paper = state.margins;
    Margins m = {int(paper.left), int(PrintedTopMargin(state)), int(paper.right), int(paper.bottom)};
    for (int side : {2, 3})
        if (m[side] >= 1)
            m[side] -= 1;
    for (int side = 0; side < 4; ++side)
        m[side] = std::max(m[side], sheet.unprintable[side]);
    return m;
}

// The printer's margins: the window's, centred on a larger sheet, measured
// from the printable area.
Margins printerMargins(const Margins& window, const PrintSheet& sheet, int pageWidth, int pageHeight) {
    Margins m = window;
    if (sheet.width > pageWidth) {
        const double d = (sheet.width - pageWidth) / 2.0;
        m[0] = roundEven(m[0] + d);
        m[2] = roundEven(m[2] + d);
    }
    if (sheet.height > pageHeight) {
        const double d = (sheet.height - pageHeight) / 2.0;
        m[1] = roundEven(m[1] + d);
        m[3] = roundEven(m[3] + d);
    }
    for (int side = 0; side < 4; ++side)
        m[side] -= sheet.unprintable[side];
    return m;
}

bool printPages(PrintPreviewState& state, PrintDevice& printer, QWidget* parent) {
    const PrintSheet sheet = MeasurePrintSheet([&](int cap) { return printer.deviceCaps(cap); });
    const PageArea& first = state.pages.at(0);
    const double w = std::abs(first.x2 - first.x1);
    const double h = std::abs(first.y2 - first.y1);
    if (w <= 0 || h <= 0 || sheet.width < 1 || sheet.height < 1)
        return false;
    int pw = roundEven(w * state.scale);
    int ph = roundEven(h * state.scale);
    const bool tooWide = sheet.width < pw - 1;
    const bool tooHigh = sheet.height < ph - 1;
    if (tooWide || tooHigh) {
        if (MsgBox(QStringLiteral("用紙に収まりませんが、よろしいですか？"), MsgButtons::YesNo, MsgIcon::Question,
                   PrintTitle, 1, parent) == MsgResult::No)
            return false;
        // Only the centring changes; what lies off the sheet is cut off.
        if (tooWide)
            pw = sheet.width;
        if (tooHigh)
            ph = sheet.height;
    }
    printer.setPrintScale(state.scale, 1);
    BusyPointer busy;
    const Margins window = windowMargins(state, sheet);
    const Margins onPrinter = printerMargins(window, sheet, pw, ph);
    printer.setMargins(onPrinter[0], onPrinter[1], onPrinter[2], onPrinter[3]);
    printer.setSwitches(true, false);
    PrintWeights weights(state.document);

    const QString base = state.title.isEmpty() ? QStringLiteral("相続関係説明図") : state.title;
    std::vector<CanvasBox> windows;
    for (int i : PagesToPrint(state)) {
        const PageArea& p = state.pages[i];
        // What lies beyond the page's printed window, where the relation
        // lines end, is cut off for every kind of entity: the millimetre
        // the printer's margins give on the right and at the bottom showed
        // a strip of the boxes there. The window's top-left corner, which
        // places the print, stays.
        CanvasBox w{p.x1 + window[0] / state.scale, p.y1 + window[3] / state.scale, p.x2 - window[2] / state.scale,
                    p.y2 - window[1] / state.scale};
        const CanvasBox printed = PrintedWindow(state, p);
        w.maxX = std::min(w.maxX, printed.maxX);
        w.minY = std::max(w.minY, printed.minY);
        windows.push_back(w);
    }
    // Pages go out one by one: two or more show how far the print is. The
    // dialog offers no cancel; a stop halfway would leave no half PDF all
    // the same, since the file is painted in memory and written in place
    // whole or not at all.
    std::unique_ptr<QProgressDialog> progress;
    if (windows.size() >= 2) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("印刷しています..."), QString(), 0,
                                                     int(windows.size()), parent);
        progress->setWindowTitle(PrintTitle);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        progress->setValue(0);
    }
    int printed = 0;
    const auto pagePrinted = [&](int pagesInJob) {
        if (progress)
            progress->setValue(printed + pagesInJob);
    };
    auto sent = [&](const std::vector<CanvasBox>& pages, const QString& name) {
        if (!printer.print(state.document, pages, name, pagePrinted))
            throw RuntimeError(ErrorNumber::PrinterError, QStringLiteral("印刷を開始できませんでした。(%1)").arg(name));
        printed += int(pages.size());
    };
    if (printer.printsToPdf()) {
        // A file takes every page in one job; page jobs would overwrite it.
        sent(windows, base);
    } else {
        for (size_t n = 0; n < windows.size(); ++n)
            sent({windows[n]}, state.pageCount < 2 ? base : base + QStringLiteral(" #%1").arg(n + 1));
    }
    return true;
}

} // namespace

int16_t PaperLineWeight(int16_t weight) {
    return weight == 80 ? 60 : weight;
}

PrinterMemory& ProgramPrinterMemory() {
    static PrinterMemory memory;
    return memory;
}

bool PrintOut(PrintPreviewState& state, PrintDevice& printer, PrinterMemory& memory, QWidget* parent) {
    if (!PrinterInstalled(parent))
        return false;
    if (PagesToPrint(state).empty()) {
        MsgBox(QStringLiteral("印刷するページを指定してください。"), MsgButtons::OK, MsgIcon::Exclamation, PrintTitle,
               1, parent);
        return false;
    }
    if (!ConfirmPrintPages(state, PrintTitle, PrintTitle, parent))
        return false;
    try {
        if (memory.remembered) {
            printer.setPrinterName(memory.name);
            printer.setSettings(memory.settings);
        }
        if (!state.paperName.isEmpty())
            printer.selectPaper(state.paperName);
        if (state.orientation > 0)
            printer.setOrientation(state.orientation);
        if (!printer.askUser(parent))
            return false;
        if (!printPages(state, printer, parent))
            return false;
        memory = {true, printer.printsToPdf() ? QString() : printer.printerName(), printer.settings()};
        return true;
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("PrintOut"), e, ErrorBoxSeparator::OneBlank, parent);
        return false;
    }
}
