#pragma once
// A strict forward reader of the CBOR items a drawing file is made of:
// unsigned and negative integers, 64-bit floats, booleans, text strings
// (definite, or indefinite in definite chunks), arrays of known length and
// tags. It reads straight from the file's bytes, with none of the general
// reader's bookkeeping, because a large drawing is hundreds of thousands of
// items and opening a diagram waits for them.
//
// Contract: the same questions as QCborStreamReader's (is the current item
// an array, an integer …) and the same answers for these items; anything
// else, a cut item or invalid UTF-8 reads as no item of the asked kind or
// as an error, never past the end of the bytes. The bytes must outlive the
// reader.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

class CanvasCborReader {
public:
    explicit CanvasCborReader(const QByteArray& bytes);

    bool isArray() const { return m_head.valid && m_head.major == Array; }
    bool isLengthKnown() const { return m_head.info != Indefinite; }
    // The current array's length (isArray and isLengthKnown).
    quint64 length() const { return m_head.argument; }
    // Steps into the current array; false when it is none of known length.
    bool enterContainer();
    // Whether the array stepped into has items left (at the top: bytes left).
    bool hasNext() const;
    // Steps out of the array stepped into, once it has no items left.
    bool leaveContainer();

    bool isUnsignedInteger() const { return m_head.valid && m_head.major == Unsigned; }
    quint64 toUnsignedInteger() const { return m_head.argument; }
    bool isNegativeInteger() const { return m_head.valid && m_head.major == Negative; }
    // The magnitude of the negative integer, as QCborNegativeInteger counts
    // it: the value is -magnitude, and 0 stands for 2^64.
    quint64 toNegativeMagnitude() const { return m_head.argument + 1; }
    bool isDouble() const { return m_head.valid && m_head.major == Simple && m_head.info == DoubleInfo; }
    double toDouble() const;
    bool isBool() const {
        return m_head.valid && m_head.major == Simple && (m_head.info == FalseInfo || m_head.info == TrueInfo);
    }
    bool toBool() const { return m_head.info == TrueInfo; }
    bool isTag() const { return m_head.valid && m_head.major == Tag; }
    quint64 toTag() const { return m_head.argument; }
    bool isString() const { return m_head.valid && m_head.major == Text; }
    // Reads the current text string whole; false (and an error) when it is
    // cut, badly chunked or not valid UTF-8.
    bool readString(QString& text);
    // Moves past the current integer, float, boolean or tag (to the tagged item).
    void next();

    // Offset of the current item in the bytes.
    qint64 currentOffset() const { return m_pos; }
    // Whether the bytes were found malformed or cut.
    bool hasError() const { return m_error; }

private:
    enum Major : uint8_t { Unsigned = 0, Negative = 1, Bytes = 2, Text = 3, Array = 4, Map = 5, Tag = 6, Simple = 7 };
    static constexpr uint8_t FalseInfo = 20, TrueInfo = 21, DoubleInfo = 27, Indefinite = 31;
    struct Head {
        bool valid = false;
        uint8_t major = 0;
        uint8_t info = 0;
        quint64 argument = 0;
        qint64 size = 0; // bytes of the head (with a float's eight bytes)
    };
    // Reads the head of the item at m_pos, if the current array has one left.
    void readHead();
    bool parseHead(qint64 at, Head& head) const;
    // The current item is consumed: one item less in the array around it.
    void consumed(qint64 bytes);

    const uchar* m_data;
    qint64 m_size;
    qint64 m_pos = 0;
    Head m_head;
    bool m_error = false;
    std::vector<quint64> m_left; // items left in each array stepped into
};
