#pragma once
// Reads a separated text file line by line and splits each line into at most
// 1000 items. A file is read as UTF-8 (a byte-order mark is skipped); a file
// that is not valid UTF-8 is read as CP932, the Japanese ANSI code page of
// older files. Lines end at CR LF, CR or LF.
//
// Splitting: an item that starts with a double quote runs to the next double
// quote and comes back without its quotes, a separator inside it kept; text
// between the closing quote and the next separator is dropped; a quote that is
// never closed leaves the rest of the line, quote included, as one item. A
// doubled quote is not an escaped quote. An empty line is one empty item and a
// line ending with a separator has a last, empty item.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class CCsvRead {
public:
    static constexpr int MaxItems = 1000;

    CCsvRead() = default;
    ~CCsvRead();
    CCsvRead(const CCsvRead&) = delete;
    CCsvRead& operator=(const CCsvRead&) = delete;

    bool IsOpened() const { return m_opened; }
    // The number of items of the line read last.
    int16_t ItemNum() const { return m_itemNum; }
    // The number of lines read since the file was opened.
    int32_t RecordNum() const { return m_recordNum; }
    // True at the end of the file, and while no file has been opened.
    bool IsEof() const { return m_eof; }
    // Closes the open file; nothing happens when none is open.
    void CloseFile();
    // The item at 0..999 of the line read last; "" outside that range and for
    // items past ItemNum.
    QString ItemValue(int index) const;
    // Opens the file for reading. A missing file returns false and leaves any
    // open file open; an existing file that cannot be read throws the path/file
    // access RuntimeError. Returns true once the file is open.
    bool OpenFile(const QString& strFileName);
    // Reads and splits the next line; with blnTrim, blanks (U+0020) around
    // every item are removed. False when no file is open. Reading past the
    // last line throws the input-past-end RuntimeError, so callers test IsEof
    // first; a line of more than 1000 items throws the subscript error.
    bool ReadFile(bool blnTrim);
    QString SeparateChar() const { return m_separator; }
    // Sets the separator; the empty text is ignored.
    void SetSeparateChar(const QString& strSeparateChar);

private:
    void splitCsvLine(const QString& line);
    void storeItem(int index, const QString& item);

    bool m_opened = false;
    QString m_text;      // the decoded content of the open file
    qsizetype m_pos = 0; // where the next line starts in m_text
    std::array<QString, MaxItems> m_items;
    int16_t m_itemNum = 0;
    QString m_separator = QStringLiteral(",");
    int32_t m_recordNum = 0;
    bool m_eof = true;
};
