#pragma once
// A page image as PNG bytes, written for speed: a page is mostly white
// paper, which one cheap row filter and zlib's fastest level pack about as
// tightly as the costly search over every filter that Qt's writer leaves
// libpng to make (two thirds of an export's time went to that search).
#include <QByteArray>
#include <QImage>

// The image (Format_RGB32, opaque) as an 8-bit RGB PNG without alpha, with
// the image's pixels per metre; empty when it cannot be encoded.
QByteArray EncodePagePng(const QImage& image);
