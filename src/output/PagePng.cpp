/*
 * Encodes an opaque page image as PNG through libpng, collecting the output in a byte array that
 * the caller owns. Errors come back by longjmp and end as an empty result.
 */
#include "output/PagePng.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<QByteArray*>(png_get_io_ptr(png));
    bytes->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// Passing a null flush function instead would give libpng its stdio default, which takes the io
// pointer for a FILE*.
void noFlush(png_structp) {}

// libpng reports a failure by a jump back to the setjmp below: nothing with
// a destructor lives in this frame, the bytes are the caller's.
bool writePng(const QImage& image, QByteArray* bytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // A null info skips setjmp but shares the cleanup, since png_destroy_write_struct accepts it.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, bytes, appendBytes, noFlush);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()), png_uint_32(image.dotsPerMeterY()),
                     PNG_RESOLUTION_METER);
    // A row equal to the one above becomes zeros, which Z_RLE packs as runs.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    // A pixel of Format_RGB32 is 0xffRRGGBB in the machine's order.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        // In memory the bytes are B, G, R, ff: libpng swaps the colours and drops the fourth byte.
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, image.constScanLine(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

QByteArray EncodePagePng(const QImage& image) {
    QByteArray bytes;
    // A failed write may leave part of a file in bytes, so an empty array is returned instead.
    if (image.format() != QImage::Format_RGB32 || image.isNull() || !writePng(image, &bytes))
        return {};
    return bytes;
}
