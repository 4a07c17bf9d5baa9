#pragma once
// A document handed to the writer one page at a time, so that a large
// document's shapes never have to be held whole: the writer asks for each
// page once, in order, and is done with it before it asks for the next.
#include "platform/word/WordDocument.h"

#include <cstddef>

class WordPageSource {
public:
    virtual ~WordPageSource() = default;
    virtual WordPageSetup pageSetup() const = 0;
    virtual size_t pageCount() const = 0;
    // The shapes of page index (0 first); the page stays valid until the
    // next call.
    virtual const WordPage& page(size_t index) = 0;
};

// A document already held whole, handed out page by page.
class HeldWordPages : public WordPageSource {
public:
    explicit HeldWordPages(const WordDocument& document) : m_document(document) {}
    WordPageSetup pageSetup() const override { return m_document.pageSetup; }
    size_t pageCount() const override { return m_document.pages.size(); }
    const WordPage& page(size_t index) override { return m_document.pages[index]; }

private:
    const WordDocument& m_document;
};
