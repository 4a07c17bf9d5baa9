#pragma once
// A written .docx as a word processor lays it out: LibreOffice converts it
// to PDF (with a profile of its own in the work folder), pdfinfo describes
// the PDF and pdftoppm renders its pages at 72 dpi, so that a pixel is a
// point of the page. Tests skip when LibreOffice is not installed.
#include <QImage>
#include <QString>
#include <vector>

struct DocxRendering {
    QString error;          // empty when every step worked
    QString pdfInfo;        // pdfinfo's report ("Pages: 2" …)
    std::vector<QImage> pages;
    std::vector<QString> pngFiles; // the rendered pages, in the work folder
};

// The soffice program, or "" when it is not installed.
QString SofficeProgram();

// Runs a program to its end within the time; its standard output, or false
// with an error text.
bool RunTool(const QString& program, const QStringList& arguments, int timeoutMs, QString& output, QString& error);

// Converts the .docx files to PDF in one LibreOffice run (a profile of its
// own in workFolder); the PDFs, in the files' order, or empty with an error.
QStringList ConvertDocxToPdf(const QStringList& docxFiles, const QString& workFolder, QString& error);

// Renders a PDF's pages as PNG images at the resolution, named prefix-N.png.
std::vector<QImage> RenderPdfPages(const QString& pdf, const QString& prefix, int dpi, QString& error);

// Converts docxFile (a file of workFolder) and renders its pages there.
DocxRendering RenderDocx(const QString& docxFile, const QString& workFolder);

// With QUORVANE_SCREENSHOTS set, copies each rendered page there as
// baseName-N.png (N from 1) for a person to look at.
void KeepRenderedPages(const DocxRendering& rendering, const QString& baseName);
