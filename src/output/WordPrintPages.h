#pragma once
// The Word export's pages made from the composed print drawing one page at a
// time, for the writer to stream: only the page being written is held, so a
// large family's document is never in memory whole. Each page is what
// WordPageShapes.h makes of it: every entity meeting the page's printed
// window, in drawing order.
#include "output/PrintPreviewState.h"
#include "output/WordPageShapes.h"
#include "platform/word/WordPageSource.h"

#include <vector>

class WordPrintPages : public WordPageSource {
public:
    // The print must outlive this object and stay unchanged while pages are
    // made from it.
    explicit WordPrintPages(const PrintPreviewState& print);

    WordPageSetup pageSetup() const override { return m_setup; }
    // The pages left to print (flag 0), in the print's order.
    size_t pageCount() const override { return m_pages.size(); }
    // A few hundred shapes at a time: the shapes of a large family's densest
    // page would take tens of megabytes held at once.
    const std::vector<WordShape>& pagePart(size_t index, size_t part) override;

private:
    struct PrintedPage {
        QPointF corner;
        CanvasBox window;
        std::vector<const CanvasEntity*> entities; // those meeting the window, in drawing order
    };
    const PrintPreviewState& m_print;
    WordPageSetup m_setup;
    std::vector<PrintedPage> m_pages;
    WordShapeWork m_work;
    size_t m_nextEntity = 0; // of the page being made, the first not yet made into shapes
    WordPage m_making;       // shapes made and not yet handed out
    WordPage m_part;         // the part last handed out, its room kept for the next
};
// The same pages held at once, for a caller that wants the document as data:
// one page per page left to print (flag 0).
WordDocument MakeWordDocumentFromPrint(const PrintPreviewState& print);
