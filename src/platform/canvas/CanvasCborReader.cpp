/*
 * Walks CBOR items front to back with the current item's head always parsed ahead, so the type
 * questions and value getters look only at that cached head. Stepping, reading a string and
 * entering or leaving an array move the position and parse the next head. A stack counts the items
 * left in each open array; a zero on top hides what follows until leaveContainer pops it. The
 * error flag, once set, is never reset.
 */
#include "platform/canvas/CanvasCborReader.h"

#include <cstring>

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF,
// no cut sequence.
bool isValidUtf8(const uchar* p, qint64 n) {
    qint64 i = 0;
    while (i < n) {
        const uchar c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int follow = 0;
        // min is the smallest code point that needs this length: C0 80 decodes to 0, below 0x80,
        // and is refused as overlong.
        uint32_t min = 0, code = 0;
        if ((c & 0xE0) == 0xC0) {
            follow = 1, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            follow = 2, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            follow = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        if (n - i - 1 < follow)
            return false;
        for (int k = 1; k <= follow; ++k) {
            const uchar f = p[i + k];
            if ((f & 0xC0) != 0x80)
                return false;
            code = code << 6 | (f & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += 1 + follow;
    }
    return true;
}

bool decodeText(const uchar* p, qint64 n, QString& text) {
    if (!isValidUtf8(p, n))
        return false;
    // fromUtf8 replaces bad bytes instead of failing, hence the check before it.
    text = QString::fromUtf8(reinterpret_cast<const char*>(p), n);
    return true;
}

} // namespace

CanvasCborReader::CanvasCborReader(const QByteArray& bytes)
    : m_data(reinterpret_cast<const uchar*>(bytes.constData())), m_size(bytes.size()) {
    m_error = m_size == 0; // no item at all
    readHead();
}

bool CanvasCborReader::parseHead(qint64 at, Head& head) const {
    head = Head();
    if (at >= m_size)
        return false;
    const uchar first = m_data[at];
    head.major = first >> 5;
    head.info = first & 0x1F;
    qint64 extra = 0;
    if (head.info < 24) {
        head.argument = head.info;
    } else if (head.info <= 27) {
        // Info 24, 25, 26 and 27 mean 1, 2, 4 and 8 argument bytes.
        extra = qint64(1) << (head.info - 24);
    } else if (head.info != Indefinite || head.major == Unsigned || head.major == Negative || head.major == Tag) {
        return false; // reserved, or no indefinite form of this kind
    }
    if (m_size - at - 1 < extra)
        return false;
    // The argument is big-endian: 19 01 2C gives 1, then 1 << 8 | 0x2C = 300.
    for (qint64 k = 1; k <= extra; ++k)
        head.argument = head.argument << 8 | m_data[at + k];
    head.size = 1 + extra;
    head.valid = true;
    return true;
}

void CanvasCborReader::readHead() {
    m_head = Head();
    if (!m_left.empty() && m_left.back() == 0)
        return; // the array stepped into has no item left
    // At the top level, running out of bytes is the normal end and no error.
    if (m_pos >= m_size) {
        if (!m_left.empty())
            m_error = true; // cut inside an array
        return;
    }
    if (!parseHead(m_pos, m_head))
        m_error = true;
}

void CanvasCborReader::consumed(qint64 bytes) {
    m_pos += bytes;
    // Counted down before readHead, which looks at this count to decide whether an item follows.
    if (!m_left.empty())
        --m_left.back();
    readHead();
}

bool CanvasCborReader::enterContainer() {
    if (!isArray() || !isLengthKnown())
        return false;
    const quint64 count = m_head.argument;
    m_pos += m_head.size;
    // The array is charged to its parent on entry, before its own count is pushed, so
    // leaveContainer only pops.
    if (!m_left.empty())
        --m_left.back();
    m_left.push_back(count);
    readHead();
    return true;
}

bool CanvasCborReader::hasNext() const {
    if (m_left.empty())
        return m_pos < m_size;
    return m_left.back() > 0;
}

bool CanvasCborReader::leaveContainer() {
    if (m_left.empty() || m_left.back() != 0)
        return false;
    m_left.pop_back();
    readHead();
    return true;
}

double CanvasCborReader::toDouble() const {
    double d = 0;
    const quint64 bits = m_head.argument;
    // The argument holds the float's eight bytes as an integer, so copying its bits gives the
    // value whatever the host's byte order.
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

void CanvasCborReader::next() {
    if (!m_head.valid)
        return;
    if (m_head.major == Tag) {
        // A tag belongs to the item it tags: that item is counted, not the tag.
        m_pos += m_head.size;
        // Checked here because readHead reports the end of the bytes only inside an array.
        if (m_pos >= m_size)
            m_error = true; // a tag of nothing
        readHead();
        return;
    }
    consumed(m_head.size);
}

bool CanvasCborReader::readString(QString& text) {
    if (!isString())
        return false;
    if (m_head.info != Indefinite) {
        const quint64 n = m_head.argument;
        // Compared with the bytes left rather than added to the position, so a huge stored length
        // cannot overflow.
        if (n > quint64(m_size - m_pos - m_head.size) || !decodeText(m_data + m_pos + m_head.size, qint64(n), text)) {
            m_error = true;
            return false;
        }
        consumed(m_head.size + qint64(n));
        return true;
    }
    // Chunks, each a definite text string of whole characters, up to a break.
    text.clear();
    // An indefinite string's head is one byte, with no argument.
    qint64 at = m_pos + 1;
    for (;;) {
        if (at >= m_size) {
            m_error = true;
            return false;
        }
        if (m_data[at] == 0xFF) {
            ++at;
            break;
        }
        Head chunk;
        QString part;
        if (!parseHead(at, chunk) || chunk.major != Text || chunk.info == Indefinite ||
            chunk.argument > quint64(m_size - at - chunk.size) ||
            !decodeText(m_data + at + chunk.size, qint64(chunk.argument), part)) {
            m_error = true;
            return false;
        }
        text += part;
        at += chunk.size + qint64(chunk.argument);
    }
    // The whole string, chunks and break included, counts as one item of the array around it.
    consumed(at - m_pos);
    return true;
}
