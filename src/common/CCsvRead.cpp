/*
 * Loads a whole text file into memory and hands it out one line at a time, split into a fixed
 * array of items. OpenFile must have succeeded before ReadFile, which moves m_pos past one line
 * and replaces the items of the record before.
 */
#include "common/CCsvRead.h"

#include "platform/core/RuntimeError.h"
#include "platform/core/VbText.h"

#include <QFile>
#include <QFileInfo>

CCsvRead::~CCsvRead() {
    CloseFile();
}

void CCsvRead::CloseFile() {
    m_opened = false;
    m_text.clear();
    m_pos = 0;
}

QString CCsvRead::ItemValue(int index) const {
    if (index < 0 || index >= MaxItems)
        return QString();
    return m_items[std::size_t(index)];
}

bool CCsvRead::OpenFile(const QString& strFileName) {
    if (!QFileInfo(strFileName).isFile())
        return false;
    QFile file(strFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(ErrorNumber::PathFileAccessError, QStringLiteral("パス/ファイル アクセス エラーです。"));
    const QByteArray bytes = file.readAll();
    // The previous text is dropped only once the new file is open, so a failed open leaves the old
    // one readable.
    CloseFile();
    m_text = VbText::decodeLocalText(bytes);
    m_opened = true;
    m_recordNum = 0;
    m_eof = m_text.isEmpty();
    return true;
}

bool CCsvRead::ReadFile(bool blnTrim) {
    if (!m_opened)
        return false;
    if (m_pos >= m_text.size())
        throw RuntimeError(ErrorNumber::InputPastEndOfFile,
                           QStringLiteral("ファイルの終わりを超えて入力しようとしました。"));
    qsizetype end = m_pos;
    while (end < m_text.size() && m_text[end] != u'\r' && m_text[end] != u'\n')
        ++end;
    const QString line = m_text.mid(m_pos, end - m_pos);
    // CR LF is skipped as one line end; taken singly, it would give an empty record after each
    // line.
    if (end < m_text.size())
        end += (m_text[end] == u'\r' && end + 1 < m_text.size() && m_text[end + 1] == u'\n') ? 2 : 1;
    // The position moves on before the split, so after a line with too many items has thrown, the
    // next call reads the line that follows.
    m_pos = end;
    ++m_recordNum;
    m_eof = m_pos >= m_text.size();
    m_items.fill(QString());
    m_itemNum = 0;
    splitCsvLine(line);
    if (blnTrim) {
        for (int i = 0; i < m_itemNum; ++i)
            m_items[std::size_t(i)] = VbText::trim(m_items[std::size_t(i)]);
    }
    return true;
}

void CCsvRead::SetSeparateChar(const QString& strSeparateChar) {
    // An empty separator would match at position 0 and never shorten the rest of the line.
    if (!strSeparateChar.isEmpty())
        m_separator = strSeparateChar;
}

void CCsvRead::storeItem(int index, const QString& item) {
    if (index >= MaxItems)
        throw RuntimeError::subscriptOutOfRange();
    m_items[std::size_t(index)] = item;
}

// Cuts items off the front of s until no separator is left. With a comma, the line a,"b,c",d gives
// the three items a, b,c and d; an empty line gives one empty item.
void CCsvRead::splitCsvLine(const QString& line) {
    QString s = line;
    int n = 0;
    for (;;) {
        if (!s.startsWith(u'"')) {
            const qsizetype sep = s.indexOf(m_separator);
            if (sep < 0) {
                storeItem(n, s);
                m_itemNum = int16_t(n + 1);
                return;
            }
            storeItem(n, s.left(sep));
            s = s.mid(sep + m_separator.size());
            ++n;
            continue;
        }
        const qsizetype close = s.indexOf(u'"', 1);
        // Without a closing quote the rest of the line becomes the last item, opening quote
        // included.
        if (close < 0) {
            storeItem(n, s);
            m_itemNum = int16_t(n + 1);
            return;
        }
        storeItem(n, s.mid(1, close - 1));
        ++n;
        s = s.mid(close + 1);
        const qsizetype sep = s.indexOf(m_separator);
        if (sep < 0) {
            // n was already raised after the store, so it is the count itself here, not the last
            // index.
            m_itemNum = int16_t(n);
            return;
        }
        s = s.mid(sep + m_separator.size());
    }
}
