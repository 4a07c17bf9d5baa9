#pragma once
// Writes a WordDocument as a .docx package (WordprocessingML with DrawingML
// shapes) that word processors open without a template: one section with the
// page setup, and per page one paragraph that anchors the page's shapes to
// the page, each page's paragraph after the first starting a new page.
#include "platform/word/WordDocument.h"
#include "platform/word/WordPageSource.h"

#include <QByteArray>
#include <QString>

namespace DocxWriter {

// The package's main part, word/document.xml.
QByteArray documentXml(const WordDocument& document);

// The whole package as bytes (a zip archive). Throws RuntimeError when the
// archive cannot be made.
QByteArray package(const WordDocument& document);
// The same, the pages asked for one at a time while the main part is
// compressed. An exception the source throws passes to the caller.
QByteArray package(WordPageSource& source);

// Writes the package to path as a file made for the user
// (FileOps::writeOutput): the file is replaced whole or left as it was, a
// read-only one is refused before the package is made. Throws RuntimeError
// (the file layer's numbers and words, naming the file) on failure, the
// package's own failures told the same way.
void save(const WordDocument& document, const QString& path);
void save(WordPageSource& source, const QString& path);

} // namespace DocxWriter
