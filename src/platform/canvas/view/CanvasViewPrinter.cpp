#include "platform/canvas/view/CanvasViewPrinter.h"

#include "platform/canvas/CanvasPainter.h"
#include "platform/canvas/view/CanvasPdfCharacters.h"
#include "platform/core/FileDescriptor.h"
#include "platform/core/FileOps.h"
#include "platform/core/RuntimeError.h"

#include <QDataStream>
#include <QDir>
#include <QIODevice>
#include <QPageLayout>
#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Marks a settings value as ours, so that a foreign value is refused.
constexpr quint32 SettingsMagic = 0x43565031; // "CVP1"

QPageSize::PageSizeId paperId(const QString& name) {
    static const struct {
        const char* name;
        QPageSize::PageSizeId id;
    } papers[] = {
        {"A0", QPageSize::A0},    {"A1", QPageSize::A1},    {"A2", QPageSize::A2},    {"A3", QPageSize::A3},
        {"A4", QPageSize::A4},    {"A5", QPageSize::A5},    {"B0", QPageSize::JisB0}, {"B1", QPageSize::JisB1},
        {"B2", QPageSize::JisB2}, {"B3", QPageSize::JisB3}, {"B4", QPageSize::JisB4}, {"B5", QPageSize::JisB5},
    };
    for (const auto& paper : papers)
        if (name.compare(QLatin1String(paper.name), Qt::CaseInsensitive) == 0)
            return paper.id;
    for (int id = 0; id <= QPageSize::LastPageSize; ++id)
        if (QPageSize::name(QPageSize::PageSizeId(id)).compare(name, Qt::CaseInsensitive) == 0)
            return QPageSize::PageSizeId(id);
    return QPageSize::Custom;
}

// Qt's PDF writer writes only to a named file and does not tell when a
// write fails, so the file it makes cannot be trusted where it lands. While
// one of these lives, the printer writes into a file in memory instead (the
// printer's own settings, grayscale included, still apply); the bytes are
// then checked and written to the user's file by the file layer, which
// tells every failure and never leaves a half file. A kill while painting
// leaves nothing on disk.
class PdfInMemory {
public:
    explicit PdfInMemory(QPrinter& printer)
        : m_printer(printer), m_target(printer.outputFileName()), m_fd(::memfd_create("pdf", MFD_CLOEXEC)) {
        m_openError = ready() ? 0 : errno;
        // A name without the .pdf ending keeps the output format as it is.
        if (ready())
            m_printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(m_fd.get()));
    }
    ~PdfInMemory() { m_printer.setOutputFileName(m_target); }
    PdfInMemory(const PdfInMemory&) = delete;
    PdfInMemory& operator=(const PdfInMemory&) = delete;

    bool ready() const { return m_fd.get() >= 0; }
    // What the printer wrote; empty when it cannot be read.
    QByteArray bytes() const {
        struct stat st {};
        if (::fstat(m_fd.get(), &st) != 0)
            return {};
        QByteArray out(qsizetype(st.st_size), Qt::Uninitialized);
        qsizetype done = 0;
        while (done < out.size()) {
            const ssize_t n = ::pread(m_fd.get(), out.data() + done, size_t(out.size() - done), off_t(done));
            if (n <= 0)
                return {};
            done += n;
        }
        return out;
    }
    // Why the file in memory could not be made, or why it takes no more
    // bytes at its end: the writer drops a refused write without a word, and
    // the same refusal tells why it was refused. 0 when nothing refuses.
    int refusal() const {
        if (!ready())
            return m_openError;
        struct stat st {};
        if (::fstat(m_fd.get(), &st) != 0)
            return errno;
        const char probe = 0;
        if (::pwrite(m_fd.get(), &probe, 1, st.st_size) == 1)
            return ::ftruncate(m_fd.get(), st.st_size) == 0 ? 0 : errno;
        return errno;
    }

private:
    QPrinter& m_printer;
    const QString m_target;
    FileDescriptor m_fd;
    int m_openError = 0;
};

// A refusal of the file in memory in the program's words; "" when its
// cause is none a user could act on.
QString memoryCause(int err) {
    switch (err) {
    case ENOMEM:
    case ENOSPC:
        return QStringLiteral("メモリが不足しています。");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎます。");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます。");
    default:
        return QString();
    }
}

} // namespace

CanvasViewPrinter::CanvasViewPrinter() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

CanvasViewPrinter::~CanvasViewPrinter() = default;

QString CanvasViewPrinter::printerName() const {
    return m_printer->printerName();
}

void CanvasViewPrinter::setPrinterName(const QString& name) {
    m_printer->setPrinterName(name);
}

QByteArray CanvasViewPrinter::settings() const {
    QByteArray value;
    QDataStream out(&value, QIODevice::WriteOnly);
    const QPageLayout layout = m_printer->pageLayout();
    out << SettingsMagic << layout.pageSize().id() << layout.pageSize().size(QPageSize::Millimeter)
        << int(layout.orientation()) << m_printer->resolution() << int(m_printer->colorMode())
        << int(m_printer->duplex()) << m_printer->copyCount() << int(m_printer->outputFormat())
        << m_printer->outputFileName();
    return value;
}

void CanvasViewPrinter::setSettings(const QByteArray& value) {
    QDataStream in(value);
    quint32 magic = 0;
    int id = 0, orientation = 0, resolution = 0, colorMode = 0, duplex = 0, copies = 1, format = 0;
    QSizeF size;
    QString outputFile;
    in >> magic >> id >> size >> orientation >> resolution >> colorMode >> duplex >> copies >> format >> outputFile;
    if (magic != SettingsMagic || in.status() != QDataStream::Ok)
        return;
    m_printer->setOutputFormat(QPrinter::OutputFormat(format));
    if (!outputFile.isEmpty())
        m_printer->setOutputFileName(outputFile);
    m_printer->setPageSize(id == QPageSize::Custom ? QPageSize(size, QPageSize::Millimeter)
                                                   : QPageSize(QPageSize::PageSizeId(id)));
    m_printer->setPageOrientation(QPageLayout::Orientation(orientation));
    m_printer->setResolution(resolution);
    m_printer->setColorMode(QPrinter::ColorMode(colorMode));
    m_printer->setDuplex(QPrinter::DuplexMode(duplex));
    m_printer->setCopyCount(copies);
}

bool CanvasViewPrinter::selectPaper(const QString& name) {
    const QPageSize::PageSizeId id = paperId(name);
    if (id == QPageSize::Custom)
        return false;
    return m_printer->setPageSize(QPageSize(id));
}

int CanvasViewPrinter::orientation() const {
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void CanvasViewPrinter::setOrientation(int orientation) {
    m_printer->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int CanvasViewPrinter::deviceCaps(int index) const {
    const QRectF paper = m_printer->paperRect(QPrinter::DevicePixel);
    const QRectF page = m_printer->pageRect(QPrinter::DevicePixel);
    switch (index) {
    case CanvasDeviceCap::HorzRes:
        return int(std::lround(page.width()));
    case CanvasDeviceCap::VertRes:
        return int(std::lround(page.height()));
    case CanvasDeviceCap::LogPixelsX:
        return m_printer->logicalDpiX();
    case CanvasDeviceCap::LogPixelsY:
        return m_printer->logicalDpiY();
    case CanvasDeviceCap::PhysicalWidth:
        return int(std::lround(paper.width()));
    case CanvasDeviceCap::PhysicalHeight:
        return int(std::lround(paper.height()));
    case CanvasDeviceCap::PhysicalOffsetX:
        return int(std::lround(page.left() - paper.left()));
    case CanvasDeviceCap::PhysicalOffsetY:
        return int(std::lround(page.top() - paper.top()));
    default:
        return 0;
    }
}

void CanvasViewPrinter::setPrintScale(double paperMm, double drawingUnits) {
    if (paperMm > 0 && drawingUnits > 0)
        m_scale = paperMm / drawingUnits;
}

void CanvasViewPrinter::setMargins(int left, int top, int right, int bottom) {
    m_margins[0] = left;
    m_margins[1] = top;
    m_margins[2] = right;
    m_margins[3] = bottom;
}

void CanvasViewPrinter::setPrintWindow(double x1, double y1, double x2, double y2) {
    m_window = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

bool CanvasViewPrinter::print(const CanvasDocument& document) {
    return printPages(document, {m_window});
}

bool CanvasViewPrinter::printPages(const CanvasDocument& document, const std::vector<CanvasBox>& windows,
                                   const std::function<void(int printed)>& pagePrinted) {
    if (windows.empty())
        return false;
    m_printer->setDocName(m_jobName);
    if (!printsToPdf() || m_printer->outputFileName().isEmpty())
        return paintPages(document, windows, pagePrinted, nullptr);
    const QString target = m_printer->outputFileName();
    // A file the user may not have replaced is refused before a page is painted.
    FileOps::writeOutput(target, [&] { return paintPdf(document, windows, pagePrinted, target); });
    return true;
}

QByteArray CanvasViewPrinter::paintPdf(const CanvasDocument& document, const std::vector<CanvasBox>& windows,
                                       const std::function<void(int printed)>& pagePrinted, const QString& target) {
    PdfInMemory memory(*m_printer);
    // A file keeps the characters beyond the basic plane searchable.
    CanvasPdfCharacters characters;
    QByteArray pdf;
    QString painterCause;
    try {
        if (memory.ready() && paintPages(document, windows, pagePrinted, &characters))
            pdf = memory.bytes();
    } catch (const RuntimeError& e) {
        painterCause = e.description();
    }
    if (!CanvasPdfCharacters::isWhole(pdf) || !characters.complete(pdf)) {
        // The file in memory refusing more bytes is the root of a painter's
        // failure; without such a refusal, the painter's own words say why.
        QString cause = memoryCause(memory.refusal());
        if (cause.isEmpty())
            cause = painterCause;
        throw RuntimeError(
            ErrorNumber::PathFileAccessError,
            QStringLiteral("PDF ファイル %1 を作成できませんでした。%2").arg(QDir::toNativeSeparators(target), cause));
    }
    return pdf;
}

bool CanvasViewPrinter::paintPages(const CanvasDocument& document, const std::vector<CanvasBox>& windows,
                                   const std::function<void(int printed)>& pagePrinted,
                                   CanvasPdfCharacters* characters) {
    QPainter painter;
    if (!painter.begin(m_printer.get()))
        return false;
    if (characters)
        characters->prime(painter, document);
    // The painter's origin is the top-left corner of the printable area; the
    // margins keep the print inside it.
    const QSizeF printable = m_printer->pageRect(QPrinter::Millimeter).size();
    const double pxPerMm = m_printer->logicalDpiX() / 25.4;
    const QRectF inside(QPointF(m_margins[0], m_margins[1]),
                        QPointF(printable.width() - m_margins[2], printable.height() - m_margins[3]));
    for (size_t i = 0; i < windows.size(); ++i) {
        if (i > 0 && !m_printer->newPage())
            throw printFailed();
        painter.setClipRect(QRectF(inside.topLeft() * pxPerMm, inside.bottomRight() * pxPerMm));
        printCanvasRegion(painter, document, windows[i], inside.topLeft(), m_scale);
        if (pagePrinted)
            pagePrinted(int(i) + 1);
    }
    if (!painter.end())
        throw printFailed();
    return true;
}

RuntimeError CanvasViewPrinter::printFailed() const {
    return RuntimeError(ErrorNumber::PrinterError, QStringLiteral("印刷が途中で失敗しました。(%1)").arg(m_jobName));
}

bool CanvasViewPrinter::printsToPdf() const {
    return m_printer->outputFormat() == QPrinter::PdfFormat;
}

void CanvasViewPrinter::usePaperEdges() {
    m_printer->setFullPage(false);
    m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}
