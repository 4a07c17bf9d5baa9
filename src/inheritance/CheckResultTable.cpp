/*
 * Turns the check's findings into list rows, and works out where the grid and the button stand
 * when the window is resized.
 */
#include "inheritance/CheckResultTable.h"

#include <algorithm>

// The entries must stand in the order of the CheckResultCol indices, because SetCheckResult fills
// the cells by index.
CheckResultTable::CheckResultTable()
    : m_list({
          {QString(), 600, true, false},
          {QStringLiteral("種別"), 1200, true, false},
          {QStringLiteral("ID"), 1080, false, false},
          {QStringLiteral("対象人物"), 2400, true, false},
          {QStringLiteral("内容"), 4200, true, false},
          {QStringLiteral("詳細"), 1080, true, false},
      }) {}

void CheckResultTable::SetCheckResult(int16_t intCount, const QVector<CheckResultData>& results) {
    m_list.Clear();
    const int count = std::min<int>(intCount, int(results.size()));
    // A negative intCount makes count negative; the loop then does nothing, and Reserve gets 0
    // instead.
    m_list.Reserve(std::max(0, count));
    for (int k = 0; k < count; ++k) {
        const CheckResultData& finding = results[k];
        const int row = m_list.AppendRow();
        ListRows::Row& r = m_list.RowAt(row);
        r.cells[CheckResultCol::No] = QString::number(row);
        r.cells[CheckResultCol::Category] = finding.category;
        r.cells[CheckResultCol::ID] = QString::number(finding.personId);
        r.cells[CheckResultCol::Person] = finding.personName;
        r.cells[CheckResultCol::Message] = finding.message;
        r.cells[CheckResultCol::Hint] = finding.hint;
        // The hint alone decides: it is the text that runs long.
        r.height =
            finding.hint.length() > CheckResultRow::LongHint ? CheckResultRow::TallHeight : CheckResultRow::Height;
    }
}

// The formulas agree with the start values: an inner width of 10260 gives a grid of 10260 - 120 -
// 120 = 10020, a height of 5760 gives 5760 - 120 - 840 = 4800. The 840 holds the button's 420, 240
// below it and 180 above.
void CheckResultLayout::Resize(int innerWidth, int innerHeight) {
    if (innerWidth > 3000) {
        gridWidth = innerWidth - gridLeft - 120;
        buttonLeft = innerWidth - buttonWidth - 240;
    }
    if (innerHeight > 3000) {
        gridHeight = innerHeight - gridTop - 840;
        buttonTop = innerHeight - buttonHeight - 240;
    }
}
