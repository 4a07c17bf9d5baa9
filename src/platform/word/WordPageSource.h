#pragma once
// A document handed to the writer a part of a page at a time, so that a
// large document's shapes never have to be held whole, not even a page's:
// the writer asks for each page's parts in order, page after page, and is
// done with a part before it asks for the next.
#include "platform/word/WordDocument.h"

#include <cstddef>
#include <vector>

class WordPageSource {
public:
    virtual ~WordPageSource() = default;
    virtual WordPageSetup pageSetup() const = 0;
    virtual size_t pageCount() const = 0;
    // The shapes of page index (0 first) a part at a time, in the page's
    // order: part 0 starts the page afresh, each further part (1, 2, ...
    // asked for in turn) follows the one before, and an empty part ends the
    // page. The part stays valid until the next call.
    virtual const std::vector<WordShape>& pagePart(size_t index, size_t part) = 0;
};

// A document already held whole, handed out page by page, each page whole as
// its part 0.
class HeldWordPages : public WordPageSource {
public:
    explicit HeldWordPages(const WordDocument& document) : m_document(document) {}
    WordPageSetup pageSetup() const override { return m_document.pageSetup; }
    size_t pageCount() const override { return m_document.pages.size(); }
    const std::vector<WordShape>& pagePart(size_t index, size_t part) override {
        static const std::vector<WordShape> none;
        return part == 0 ? m_document.pages[index].shapes : none;
    }

private:
    const WordDocument& m_document;
};
