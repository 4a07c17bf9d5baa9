#include "output/WordPrintPages.h"

#include "platform/canvas/CanvasEntity.h"

namespace {

bool meets(const CanvasBox& a, const CanvasBox& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

} // namespace

WordPrintPages::WordPrintPages(const PrintPreviewState& print) : m_print(print), m_setup(WordPageSetupOf(print)) {
    for (size_t i = 0; i < print.pages.size() && i < print.flags.size(); ++i) {
        if (print.flags[i] != 0)
            continue;
        const PageArea& page = print.pages[i];
        m_pages.push_back({PageCorner(page), PrintedWindow(print, page), {}});
    }
    // Each entity's box is taken once and held against every page's window.
    for (const CanvasEntity* e : print.document.entities()) {
        const CanvasBox box = e->boundingBox();
        const bool path = e->kind() == CanvasEntityKind::Line || e->kind() == CanvasEntityKind::Polyline;
        for (PrintedPage& p : m_pages) {
            if (meets(box, p.window)) {
                p.entities.push_back(e);
                (path ? p.paths : p.others)++;
            }
        }
    }
}

const WordPage& WordPrintPages::page(size_t index) {
    const PrintedPage& p = m_pages.at(index);
    RecycleWordShapes(m_work, m_page);
    // Boxes and texts are a shape each; the many pieces of relation lines
    // share few paths.
    m_page.shapes.reserve(p.others + p.paths / 16 + 16);
    for (const CanvasEntity* e : p.entities)
        AddWordEntityShapes(m_print, *e, p.corner, p.window, m_work, m_page);
    return m_page;
}

WordDocument MakeWordDocumentFromPrint(const PrintPreviewState& print) {
    WordPrintPages pages(print);
    WordDocument document;
    document.pageSetup = pages.pageSetup();
    for (size_t i = 0; i < pages.pageCount(); ++i)
        document.pages.push_back(pages.page(i));
    return document;
}
