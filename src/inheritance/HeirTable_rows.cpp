// HeirTable: the row count and the current-row highlight, as the grid keeps them.
#include "inheritance/HeirTable.h"

#include <algorithm>

void HeirTable::SetRows(int intRows) {
    // Row 0 stays even when zero or fewer rows are asked for; the loops over heirs start at row 1.
    const int wanted = std::max(1, intRows);
    // Dropped the cached depth, because DeepestGeneration returns any value of zero or more
    // without looking at the rows again.
    m_deepestGeneration = -1;
    while (Rows() > wanted)
        m_rows.pop_back();
    while (Rows() < wanted)
        appendRow();
}

bool HeirTable::SetHighlightRow(int intRow) {
    if (intRow == m_highlightRow)
        return false;
    for (Row& r : m_rows) {
        for (int c = HeirCol::Name; c <= HeirCol::DeathText; ++c)
            r.back[size_t(c)] = HeirColour::Person;
        for (int c = HeirCol::HeirType; c <= HeirCol::Share; ++c)
            r.back[size_t(c)] = QColor();
    }
    // A row out of range, such as 0, only clears the old highlight.
    if (intRow >= 1 && intRow < Rows())
        for (int c = HeirCol::Name; c < HeirCol::Count; ++c)
            rowForWrite(intRow).back[size_t(c)] = HeirColour::Highlight;
    m_highlightRow = intRow;
    return true;
}
