#pragma once
// A list of texts with a unique add, a search and an ascending sort, used to
// collect the surnames of a filter combo. Lookups compare exactly (binary):
// half-width and full-width forms and upper and lower case differ.
#include <QString>
#include <QStringList>
#include <cstdint>

class CStrList {
public:
    // Compare modes of SortAsc.
    static constexpr int BinaryCompare = 0; // UTF-16 code-unit order
    static constexpr int TextCompare = 1;   // the Japanese collation, ignoring case and width

    CStrList() = default;

    // Appends the text and returns true. With bytUnique != 0 a text already held
    // (exact comparison) is not added again and false is returned.
    bool AddData(const QString& strData, int bytUnique);
    // The 0-based index of the first text equal to strData; -1 when none is.
    int32_t SearchData(const QString& strData) const;
    // Sorts the list ascending with the given mode, whatever its length. Texts
    // that the text mode finds equal (such as "a" and "A") are put in
    // code-unit order, so that the result never depends on the input order.
    // More than 32768 texts throw overflow.
    void SortAsc(int Compare);
    // Sorts strData[LeftPos..RightPos] ascending by code units in place; an
    // empty range does nothing, a RightPos past the array throws the subscript
    // error.
    static void QuickSort(QStringList& strData, int16_t LeftPos, int16_t RightPos);
    // Empties the list.
    void ClearData();
    // The text at a 0-based index; "" for an index not below the count. A
    // negative index throws the subscript error.
    QString GetData(int32_t lngIndex) const;
    int32_t GetListCnt() const;

private:
    QStringList m_strings;
};
