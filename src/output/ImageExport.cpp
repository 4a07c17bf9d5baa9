#include "output/ImageExport.h"

#include "output/frmDgExportImage.h"
#include "platform/canvas/CanvasPainter.h"
#include "platform/core/FileOps.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/widgets/BusyPointer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>
#include <QWidget>
#include <cmath>

namespace {

const QString ExportTitle = QStringLiteral("画像出力");
// Qt maps a PNG's quality to the inverse of zlib's level: 80 is level 1,
// the fastest that still packs a mostly white page tightly.
constexpr int PngQuality = 80;

// A page has no transparency: written without an alpha channel.
QByteArray encode(const QImage& image, uint8_t imageType) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, imageType == 0 ? "bmp" : "png");
    if (imageType != 0)
        writer.setQuality(PngQuality);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
        return {};
    return bytes;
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

bool WritePageImages(const PrintPreviewState& state, const QString& folder, const QString& base, uint8_t imageType,
                     int dpi) {
    if (state.pages.empty())
        return false;
    const QSize pixels = ExportImagePixels(state.pages[0], state.scale, dpi);
    if (pixels.isEmpty() || qint64(pixels.width()) * pixels.height() * 4 > ExportImageByteLimit)
        return false;
    int ordinal = 0;
    for (int i = 0; i < state.pageCount; ++i) {
        if (state.flags[i] != 0)
            continue;
        const PageArea& p = state.pages[i];
        QImage image = renderCanvasImage(state.document, {p.x1, p.y1, p.x2, p.y2}, pixels, dpi);
        if (image.isNull())
            return false;
        if (imageType == 0) {
            image.setDotsPerMeterX(BmpPixelsPerMetre(dpi));
            image.setDotsPerMeterY(BmpPixelsPerMetre(dpi));
        }
        const QByteArray bytes = encode(image, imageType);
        if (bytes.isEmpty())
            return false;
        try {
            FileOps::writeAtomically(ExportImageFileName(folder, base, ++ordinal, state.pageCount, imageType), bytes);
        } catch (const RuntimeError&) {
            return false;
        }
    }
    return true;
}

void mnuFileExportImage(PrintPreviewState& state, ImageExportMemory& memory, QWidget* parent) {
    if (!AnyPageToPrint(state)) {
        MsgBox(QStringLiteral("印刷するページを指定してください。"), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("印刷"), 1, parent);
        return;
    }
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
    bool written = false;
    {
        BusyPointer busy;
        QCoreApplication::processEvents();
        written = WritePageImages(state, folder, base, imageType, dpi);
    }
    if (written)
        MsgBox(QStringLiteral("画像ファイルを出力しました。"), MsgButtons::OK, MsgIcon::Information, ExportTitle, 1, parent);
    else
        MsgBox(QStringLiteral("画像ファイルの出力に失敗しました。"), MsgButtons::OK, MsgIcon::Exclamation, ExportTitle, 1,
               parent);
}
