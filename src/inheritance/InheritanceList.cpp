/*
 * Builds the inheritance list in two passes. The first appends one row per record in store order
 * and notes a sort key for it; the second sorts record indexes rather than rows, turns them into a
 * layout of row numbers with gaps between decedents, and has the ListRows move its rows into that
 * layout. Record k, its key and its first-pass row k + 1 must stay in step for this to work.
 */
#include "inheritance/InheritanceList.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/modDgPersonText.h"
#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <QHash>
#include <algorithm>
#include <numeric>

namespace {

// A date without a positive adDate has no day to convert, so it gets a fixed text and the calendar
// is not asked.
QString DateText(const DateData& date, const CCalendar& calendar) {
    if (date.adDate < 1)
        return QStringLiteral("不明");
    return calendar.ConvDateDataStr(date, QStringLiteral("1"));
}

// The sort keys of one row, read as the grid reads its cells as numbers
// (an empty cell counts 0).
struct SortKey {
    // The defaults matter: a record whose decedent isn't found keeps type 0 and birth 0, and so
    // sorts to the front.
    int type = 0;
    int32_t birth = 0;
    int firstRecord = 0; // store position of the decedent's first record
};

} // namespace

// The entries stand in the order of the InhListCol constants, which index them; each gives header,
// width in twips, shown, merged. The three hidden columns still carry values in each row.
InheritanceList::InheritanceList()
    : m_list({
          {QStringLiteral("Type"), 600, false, false},
          {QStringLiteral("ID"), 300, false, false},
          {QStringLiteral("生年月日"), 1080, false, false},
          {QStringLiteral("被相続人"), 2100, true, true},
          {QStringLiteral("生年月日"), 1800, true, true},
          {QStringLiteral("没年月日"), 1800, true, true},
          {QStringLiteral("相続人"), 2100, true, false},
          {QStringLiteral("相続種類"), 1200, true, false},
          {QStringLiteral("相続状態"), 1200, true, false},
          {QStringLiteral("相続分"), 1080, true, false},
      }) {}

void InheritanceList::SetList(const CPerson& store, const CMaterial& material, const CCalendar& calendar) {
    // Cleared before the store is read, so that a store without records leaves only the header
    // row.
    m_list.Clear();
    try {
        QVector<InheritanceData> records;
        const int16_t n = store.GetInheritanceDataByInheriteeID(0, records);
        if (n <= 0)
            return;
        m_list.Reserve(2 * n);
        std::vector<SortKey> keys;
        keys.reserve(size_t(n));
        QHash<int32_t, int> firstRecord;
        firstRecord.reserve(n);
        const QString accepted = QStringLiteral("○");
        const QString other = QStringLiteral("×");
        for (int k = 0; k < n; ++k) {
            const InheritanceData& record = records[k];
            const int row = m_list.AppendRow();
            ListRows::Row& r = m_list.RowAt(row);
            SortKey key;
            // Remembers where each decedent was first met: records of decedents 7, 9, 7 get
            // firstRecord 0, 1, 0.
            auto first = firstRecord.constFind(record.decedentId);
            if (first == firstRecord.cend())
                first = firstRecord.insert(record.decedentId, k);
            key.firstRecord = first.value();
            r.cells[InhListCol::ID] = QString::number(record.decedentId);
            PersonData decedent;
            if (store.GetPersonData(record.decedentId, decedent)) {
                key.type = decedent.isDecedent ? 0 : 1;
                key.birth = decedent.birth.adDate;
                r.cells[InhListCol::Type] = QString::number(key.type);
                r.cells[InhListCol::Decedent] = GetPersonKanjiName(decedent);
                r.cells[InhListCol::BirthKey] = QString::number(decedent.birth.adDate);
                r.cells[InhListCol::Birth] = DateText(decedent.birth, calendar);
                // A decedent not marked deceased has an empty death cell, while a deceased one
                // with an unknown date shows 不明.
                if (decedent.deceased)
                    r.cells[InhListCol::Death] = DateText(decedent.death, calendar);
                const QColor colour = SexTextColour(decedent.sex);
                for (int c = InhListCol::Decedent; c <= InhListCol::Death; ++c)
                    r.fore[c] = colour;
            }
            PersonData heir;
            if (store.GetPersonData(record.heirId, heir)) {
                r.cells[InhListCol::Heir] = GetPersonKanjiName(heir);
                r.fore[InhListCol::Heir] = SexTextColour(heir.sex);
            }
            r.cells[InhListCol::Kind] = material.GetInheritanceNameByCode(record.inheritanceKind);
            r.cells[InhListCol::Condition] = (record.condition == InheritanceCondition::Accepted ? accepted : other) +
                                             material.GetInhConditionNameByCode(record.condition);
            r.cells[InhListCol::Share] = record.share;
            // One key is pushed for every record, found decedent or not, so that keys[k] belongs
            // to records[k].
            keys.push_back(key);
        }

        // By flag, then birth date; decedents equal in both stay apart in the
        // order of their first records, and each decedent's records keep
        // their store order (the sort is stable).
        std::vector<int> order(keys.size());
        std::iota(order.begin(), order.end(), 0);
        // The last comparison separates two decedents of equal flag and birth date; without it
        // their records could interleave and split into several groups.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const SortKey& x = keys[size_t(a)];
            const SortKey& y = keys[size_t(b)];
            if (x.type != y.type)
                return x.type < y.type;
            if (x.birth != y.birth)
                return x.birth < y.birth;
            return x.firstRecord < y.firstRecord;
        });
        // The groups: a hidden empty row before each new decedent, every
        // second group shaded.
        std::vector<int> rows;
        rows.reserve(order.size() * 2);
        std::vector<bool> shaded;
        shaded.reserve(order.size() * 2);
        int group = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            const int k = order[i];
            // Sorting has brought a decedent's records together, so a changed id marks a new
            // group. Ids are compared, not keys, and i > 0 keeps a gap from opening the list.
            if (i > 0 && records[k].decedentId != records[order[i - 1]].decedentId) {
                rows.push_back(0);
                shaded.push_back(false);
                ++group;
            }
            // Record k was appended as row k + 1, which leaves 0 free to mean a gap. Decedents 7,
            // 9, 7 with equal flag and birth date sort to order 0, 2, 1 and give rows 1, 3, 0, 2,
            // with only the last shaded.
            rows.push_back(k + 1);
            shaded.push_back(group % 2 == 1);
        }
        m_list.Reorder(rows);
        // Hidden flags and shading are set after the reordering, since the gap rows don't exist
        // before it.
        for (size_t i = 0; i < rows.size(); ++i) {
            ListRows::Row& r = m_list.RowAt(int(i) + 1);
            r.hidden = rows[i] == 0;
            if (shaded[i])
                r.back = InhListShade;
        }
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("SetList"), e);
    }
}
