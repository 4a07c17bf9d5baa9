#include "common/CStrList.h"

#include "platform/core/RuntimeError.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <limits>

namespace {
// Positions of the sort are 16-bit: 0..32767.
constexpr qsizetype kMaxSortCount = qsizetype(std::numeric_limits<int16_t>::max()) + 1;
} // namespace

bool CStrList::AddData(const QString& strData, int bytUnique) {
    if (bytUnique != 0 && m_strings.contains(strData))
        return false;
    if (m_strings.size() >= std::numeric_limits<int32_t>::max())
        throw RuntimeError::overflow();
    m_strings.append(strData);
    return true;
}

int32_t CStrList::SearchData(const QString& strData) const {
    return int32_t(m_strings.indexOf(strData));
}

void CStrList::SortAsc(int Compare) {
    if (m_strings.size() < 2)
        return;
    if (m_strings.size() > kMaxSortCount)
        throw RuntimeError::overflow();
    if (Compare == BinaryCompare) {
        QuickSort(m_strings, 0, int16_t(m_strings.size() - 1));
        return;
    }
    // Surnames sort as a Japanese user expects: kana and Latin letters by
    // collation, case, width and kana kind only breaking ties.
    QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(m_strings.begin(), m_strings.end(), [&collator](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
}

void CStrList::QuickSort(QStringList& strData, int16_t LeftPos, int16_t RightPos) {
    // Texts equal in code units are indistinguishable, so any correct sort
    // gives the one ascending result; the library's keeps n log n on runs that
    // are already in order.
    if (LeftPos < 0 || LeftPos >= RightPos)
        return;
    if (RightPos >= strData.size())
        throw RuntimeError::subscriptOutOfRange();
    std::sort(strData.begin() + LeftPos, strData.begin() + RightPos + 1);
}

void CStrList::ClearData() {
    m_strings.clear();
}

QString CStrList::GetData(int32_t lngIndex) const {
    if (lngIndex < 0)
        throw RuntimeError::subscriptOutOfRange();
    return lngIndex < m_strings.size() ? m_strings[lngIndex] : QString();
}

int32_t CStrList::GetListCnt() const {
    return int32_t(m_strings.size());
}
