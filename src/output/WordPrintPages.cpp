#include "output/WordPrintPages.h"

#include "platform/canvas/CanvasEntity.h"

namespace {

// What a part holds: a few hundred shapes, and points of paths for a few
// long ones (strokes of one pen share a path of up to 4000 points). A part's
// XML is then some hundred kilobytes, and its room is used again for the
// next part while it is still in the processor's cache.
constexpr size_t PartShapes = 256;
constexpr size_t PartPoints = 8192;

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
        for (PrintedPage& p : m_pages)
            if (box.intersects(p.window))
                p.entities.push_back(e);
    }
    m_making.shapes.reserve(PartShapes + 16);
    m_part.shapes.reserve(PartShapes + 16);
}

const std::vector<WordShape>& WordPrintPages::pagePart(size_t index, size_t part) {
    const PrintedPage& p = m_pages.at(index);
    RecycleWordShapes(m_work, m_part);
    if (part == 0) {
        RecycleWordShapes(m_work, m_making);
        m_work.drawnHops.forget(); // a page starts with nothing drawn
        m_work.boxFrame = {};
        m_work.rectangleRun.clear();
        m_nextEntity = 0;
    }
    // One entity may add several shapes (the pieces of a line cut by the
    // window, a hopped line's arcs), so a part may hold a little more.
    m_work.pointsMade = 0;
    while (m_nextEntity < p.entities.size() && m_making.shapes.size() <= PartShapes && m_work.pointsMade <= PartPoints)
        AddWordEntityShapes(m_print, *p.entities[m_nextEntity++], p.corner, p.window, m_work, m_making);
    // The shapes handed out can be joined no more.
    m_work.rectangleRun.clear();
    if (m_nextEntity >= p.entities.size()) {
        std::swap(m_part.shapes, m_making.shapes);
        return m_part.shapes;
    }
    // The last shape stays behind: the next entity's strokes may still join
    // its path.
    WordShape last = std::move(m_making.shapes.back());
    m_making.shapes.pop_back();
    std::swap(m_part.shapes, m_making.shapes);
    m_making.shapes.push_back(std::move(last));
    return m_part.shapes;
}

const WordPage& WordPrintPages::page(size_t index) {
    m_whole.shapes.clear();
    for (size_t part = 0;; ++part) {
        const std::vector<WordShape>& shapes = pagePart(index, part);
        if (shapes.empty())
            return m_whole;
        m_whole.shapes.insert(m_whole.shapes.end(), shapes.begin(), shapes.end());
    }
}

WordDocument MakeWordDocumentFromPrint(const PrintPreviewState& print) {
    WordPrintPages pages(print);
    WordDocument document;
    document.pageSetup = pages.pageSetup();
    for (size_t i = 0; i < pages.pageCount(); ++i)
        document.pages.push_back(pages.page(i));
    return document;
}
