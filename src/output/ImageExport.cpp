#include "output/ImageExport.h"

#include "output/PagePng.h"
#include "output/PrintPageCheck.h"
#include "output/frmDgExportImage.h"
#include "platform/canvas/CanvasPainter.h"
#include "platform/core/FileOps.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/widgets/BusyPointer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QProgressDialog>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

const QString ExportTitle = QStringLiteral("画像出力");
// Page images in flight at once (each painted into its own buffer, then
// held encoded until its file is written) stay within this many bytes,
// however many processors the machine has.
const QString ProgressLabel = QStringLiteral("画像ファイルを出力しています...");
constexpr qint64 InFlightByteLimit = qint64(768) << 20;

// A page has no transparency: painted without an alpha channel, which both
// encoders take as it is (written as 24-bit colour), so no converted copy
// of the page is made.
QByteArray encode(const QImage& image, uint8_t imageType) {
    if (imageType != 0)
        return EncodePagePng(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(image))
        return {};
    return bytes;
}

// The pages of one export painted and encoded on worker threads, each with
// one page buffer it reuses, while the calling thread writes the files in
// page order. A worker starts a page only while fewer than `inFlight` pages
// wait for their file, so memory stays bounded.
class PageImageWorkers {
public:
    PageImageWorkers(const PrintPreviewState& state, std::vector<int> pages, QSize pixels, uint8_t imageType, int dpi,
                     int inFlight)
        : m_state(state), m_pages(std::move(pages)), m_pixels(pixels), m_imageType(imageType), m_dpi(dpi),
          m_inFlight(inFlight), m_encoded(m_pages.size()), m_ready(m_pages.size(), false),
          m_index(&state.document.indexes().spatialIndex()) {
        const int workers = std::min<int>(inFlight, int(m_pages.size()));
        for (int i = 0; i < workers; ++i)
            m_threads.emplace_back([this] { work(); });
    }
    ~PageImageWorkers() {
        stop();
        for (std::thread& t : m_threads)
            t.join();
    }
    PageImageWorkers(const PageImageWorkers&) = delete;
    PageImageWorkers& operator=(const PageImageWorkers&) = delete;

    // The n-th page's encoded file, waiting for it; `waiting` is called
    // every few hundredths of a second meanwhile and stops the wait (and
    // the workers) by returning false. Empty when the page could not be made.
    std::optional<QByteArray> take(size_t n, const std::function<bool()>& waiting) {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_ready[n]) {
            m_changed.wait_for(lock, std::chrono::milliseconds(40));
            if (m_ready[n])
                break;
            lock.unlock();
            const bool goOn = !waiting || waiting();
            lock.lock();
            if (!goOn) {
                m_stopped = true;
                m_changed.notify_all();
                return std::nullopt;
            }
        }
        QByteArray bytes = std::move(m_encoded[n]);
        m_taken = n + 1;
        m_changed.notify_all();
        return bytes;
    }
    void stop() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }

private:
    void work() {
        QImage image(m_pixels, QImage::Format_RGB32);
        const int perMetre = m_imageType == 0 ? BmpPixelsPerMetre(m_dpi) : PngPixelsPerMetre(m_dpi);
        image.setDotsPerMeterX(perMetre);
        image.setDotsPerMeterY(perMetre);
        for (;;) {
            size_t n = 0;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [this] {
                    return m_stopped || m_next >= m_pages.size() || m_next < m_taken + size_t(m_inFlight);
                });
                if (m_stopped || m_next >= m_pages.size())
                    return;
                n = m_next++;
            }
            QByteArray bytes;
            if (!image.isNull()) {
                const PageArea& p = m_state.pages[size_t(m_pages[n])];
                paintCanvasImage(image, m_state.document, {p.x1, p.y1, p.x2, p.y2}, m_dpi, m_index);
                bytes = encode(image, m_imageType);
            }
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_encoded[n] = std::move(bytes);
            m_ready[n] = true;
            m_changed.notify_all();
        }
    }

    const PrintPreviewState& m_state;
    const std::vector<int> m_pages;
    const QSize m_pixels;
    const uint8_t m_imageType;
    const int m_dpi;
    const int m_inFlight;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<QByteArray> m_encoded;
    std::vector<bool> m_ready;
    size_t m_next = 0;  // the next page a worker starts
    size_t m_taken = 0; // pages whose file the calling thread has taken
    bool m_stopped = false;
    CanvasPainterIndex* m_index;
    std::vector<std::thread> m_threads;
};

// Which files of a failed export are there, by name: the numbered files
// are consecutive, so the first and the last name them all.
QString writtenFilesText(const QStringList& written) {
    if (written.isEmpty())
        return QStringLiteral("出力したファイルはありません。");
    const QString first = QFileInfo(written.front()).fileName();
    if (written.size() == 1)
        return QStringLiteral("出力したファイル: %1").arg(first);
    return QStringLiteral("出力したファイル: %1 ～ %2（%3 ファイル）")
        .arg(first, QFileInfo(written.back()).fileName())
        .arg(written.size());
}

} // namespace

ImageExportMemory& ProgramImageExportMemory() {
    static ImageExportMemory memory;
    return memory;
}

QSize ExportImagePixels(const PageArea& page, double scale, int dpi) {
    const long long wmm = (long long)std::floor(std::abs(page.x2 - page.x1) * scale + 0.5);
    const long long hmm = (long long)std::floor(std::abs(page.y2 - page.y1) * scale + 0.5);
    return QSize(int(std::floor(double(dpi) * wmm / 25.399 + 0.5)), int(std::floor(double(dpi) * hmm / 25.399 + 0.5)));
}

QString ExportImageFileName(const QString& folder, const QString& base, int ordinal, int pageCount, uint8_t imageType) {
    const QString number = pageCount >= 2 ? QStringLiteral("%1").arg(ordinal, 3, 10, QLatin1Char('0')) : QString();
    return folder + base + number + (imageType == 0 ? QStringLiteral(".bmp") : QStringLiteral(".png"));
}

int32_t BmpPixelsPerMetre(int dpi) {
    return int32_t(std::nearbyint(dpi * 39.38558487593541));
}

int32_t PngPixelsPerMetre(int dpi) {
    return int32_t(std::lround(dpi / 0.0254));
}

ImageExportResult WritePageImages(const PrintPreviewState& state, const QString& folder, const QString& base,
                                  uint8_t imageType, int dpi, const ImageExportProgress& progress) {
    ImageExportResult result;
    if (state.pages.empty())
        return result;
    const QSize pixels = ExportImagePixels(state.pages[0], state.scale, dpi);
    const qint64 imageBytes = qint64(pixels.width()) * pixels.height() * 4;
    if (pixels.isEmpty() || imageBytes > ExportImageByteLimit) {
        result.failure = QStringLiteral("ページの画像が大きすぎます。解像度を下げてください。");
        return result;
    }
    const std::vector<int> pages = PagesToPrint(state);
    QStringList names;
    QStringList refused;
    for (size_t n = 0; n < pages.size(); ++n) {
        names << ExportImageFileName(folder, base, int(n) + 1, state.pageCount, imageType);
        const QString why = FileOps::whyNotReplaceable(names.back());
        if (!why.isEmpty())
            refused << why;
    }
    // As a word processor refuses a protected file: nothing is written
    // when one of the files may not be replaced.
    if (!refused.isEmpty()) {
        result.failure = refused.join(QLatin1Char('\n'));
        return result;
    }
    // A page waiting for its file holds its buffer's pixels (a BMP about as
    // many again once encoded).
    const qint64 pageBytes = imageType == 0 ? 2 * imageBytes : imageBytes;
    const int inFlight = int(std::clamp<qint64>(InFlightByteLimit / pageBytes, 1, QThread::idealThreadCount()));
    PageImageWorkers workers(state, pages, pixels, imageType, dpi, inFlight);
    bool cancelled = false;
    const auto stillWanted = [&](int written) {
        cancelled = cancelled || (progress && !progress(written, int(pages.size())));
        return !cancelled;
    };
    if (!stillWanted(0))
        return result;
    for (size_t n = 0; n < pages.size(); ++n) {
        const std::optional<QByteArray> bytes = workers.take(n, [&] { return stillWanted(int(n)); });
        if (!bytes)
            return result;
        const QString& name = names[qsizetype(n)];
        try {
            FileOps::writeOutput(name, [&] {
                if (bytes->isEmpty())
                    throw RuntimeError(
                        ErrorNumber::PathFileAccessError,
                        QStringLiteral("%1 の画像を作成できませんでした。").arg(QDir::toNativeSeparators(name)));
                return *bytes;
            });
        } catch (const RuntimeError& e) {
            result.failure = e.description();
            return result;
        }
        result.written << name;
        if (!stillWanted(int(n) + 1) && n + 1 < pages.size())
            return result;
    }
    result.whole = true;
    return result;
}

void mnuFileExportImage(PrintPreviewState& state, ImageExportMemory& memory, QWidget* parent) {
    if (PagesToPrint(state).empty()) {
        MsgBox(QStringLiteral("印刷するページを指定してください。"), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("印刷"), 1, parent);
        return;
    }
    // The pages go out as they print: what is at fault is asked about
    // first, as before printing.
    if (!ConfirmPrintPages(state, ExportTitle, QStringLiteral("出力"), parent))
        return;
    QString folder, base;
    uint8_t imageType = 0;
    int dpi = 0;
    {
        frmDgExportImage dialog(parent);
        if (parent)
            dialog.move(parent->pos() + QPoint(8, 80)); // 120 and 1200 twips
        // Until a first export is confirmed the dialog keeps its own proposal.
        dialog.SetSetting(memory.folder, state.imageBaseName, memory.imageType, memory.confirmed ? memory.resolution : 0);
        UiServices::current().runDialog(dialog);
        if (!dialog.IsOK())
            return;
        dialog.GetSetting(folder, base, imageType, dpi);
    }
    memory = {folder, imageType, dpi, true};
    state.imageBaseName = base;
    if (imageType > 1)
        return;
    ImageExportResult result;
    {
        BusyPointer busy;
        std::unique_ptr<QProgressDialog> shown;
        ImageExportProgress progress;
        if (PagesToPrint(state).size() >= 2) {
            progress = [&](int done, int total) {
                if (!shown) {
                    shown = std::make_unique<QProgressDialog>(ProgressLabel, QStringLiteral("キャンセル"), 0, total, parent);
                    shown->setWindowTitle(ExportTitle);
                    shown->setWindowModality(Qt::WindowModal);
                    shown->setMinimumDuration(0);
                }
                shown->setValue(done);
                QCoreApplication::processEvents();
                return !shown->wasCanceled();
            };
        }
        result = WritePageImages(state, folder, base, imageType, dpi, progress);
    }
    if (result.whole)
        MsgBox(QStringLiteral("画像ファイルを出力しました。"), MsgButtons::OK, MsgIcon::Information, ExportTitle, 1, parent);
    else if (!result.failure.isEmpty())
        MsgBox(QStringLiteral("画像ファイルの出力に失敗しました。\n\n") + result.failure + QStringLiteral("\n\n") +
                   writtenFilesText(result.written),
               MsgButtons::OK, MsgIcon::Exclamation, ExportTitle, 1, parent);
    // Otherwise the user stopped it: the files written so far stay, nothing to report.
}
