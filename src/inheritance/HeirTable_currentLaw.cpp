// The heir table's current-law heirs: the spouse, the descendants (in place
// of a predeceased child its line), else the nearest ascendants, else the
// siblings (in place of a predeceased sibling its line as deep as the law of
// the date allows).
#include "inheritance/HeirTable.h"

#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>

namespace {

namespace Kind = InheritanceKind;
namespace Condition = InheritanceCondition;

bool Protected(int heirType) {
    return heirType == Kind::SpecialBeneficiary || heirType == Kind::SpecialConnection || heirType == Kind::Bequest;
}

// The data rows of each category the determination looks at, in table order.
struct RowsOfCategory {
    std::vector<int> spouses, descendants, ascendants, siblings, others;
    explicit RowsOfCategory(const HeirTable& table) {
        for (int row = 1; row < table.Rows(); ++row) {
            switch (int(table.ValueMatrix(row, HeirCol::Category))) {
            case HeirCategory::Spouse:
                spouses.push_back(row);
                break;
            case HeirCategory::Descendant:
                descendants.push_back(row);
                break;
            case HeirCategory::Ascendant:
                ascendants.push_back(row);
                break;
            case HeirCategory::Sibling:
                siblings.push_back(row);
                break;
            default:
                others.push_back(row);
                break;
            }
        }
    }
};

} // namespace

void HeirTable::SetInheritanceNow(bool blnClearFirst) {
    DropRepeatedRows();
    try {
        if (blnClearFirst)
            for (Row& r : m_rows) {
                r.cells[HeirCol::HeirType] = QStringLiteral("0");
                r.cells[HeirCol::Condition].clear();
                r.cells[HeirCol::Share].clear();
            }
        // Before 1962 a renouncer's share goes to the other heirs, so while
        // one of them is left the renouncer still holds his place: nobody
        // new becomes an heir. Only when nobody but renouncers is left are
        // the heirs found again without them; the rows the first search
        // passed over are emptied only once it stands, so that the second
        // search finds the conditions entered on them.
        if (!blnClearFirst && RenouncedSharesGoToCoHeirs(CivilLawType::Current, m_inhDate)) {
            std::vector<int> passedOver;
            if (determineCurrentLaw(true, true, &passedOver) > 0) {
                for (const int row : passedOver)
                    emptyUnlessProtected(row);
                return;
            }
        }
        determineCurrentLaw(!blnClearFirst, false, nullptr);
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("SetInheritanceNow"), e);
    }
}

void HeirTable::emptyUnlessProtected(int row) {
    Row& r = rowForWrite(row);
    if (Protected(CellInt(r.cells[HeirCol::HeirType])))
        return;
    r.cells[HeirCol::HeirType] = QStringLiteral("0");
    r.cells[HeirCol::Condition].clear();
    r.cells[HeirCol::Share].clear();
}

// One pass of the current-law determination, step by step in the order of
// the law: the first married spouse alive, then the descendants with the
// lines of those who cannot inherit, else the nearest ascendants, else the
// siblings with their lines; whoever no step takes is passed over.
class HeirTable::CurrentLawPass {
public:
    CurrentLawPass(HeirTable& table, bool blnReset, bool blnRenouncersInherit, std::vector<int>* passedOver)
        : m_table(table), m_reset(blnReset), m_renouncersInherit(blnRenouncersInherit), m_passedOver(passedOver),
          m_rows(table), m_deepest(table.DeepestGeneration()) {}

    // The number of heirs taken who count and did not renounce, the spouse included.
    int run() {
        takeSpouse();
        const int descendants = takeDescendants();
        const int ascendants = descendants == 0 ? takeAscendants() : passOverAll(m_rows.ascendants);
        if (descendants == 0 && ascendants == 0)
            takeSiblings();
        else
            passOverAll(m_rows.siblings);
        // A person whose relation to the decedent was removed since the
        // record was set is nobody's heir now.
        passOverAll(m_rows.others);
        return m_kept;
    }

private:
    // What taking a row as heir leaves of the user's condition.
    enum class Taken { Counts, Renounced, LostRight };

    int value(int row, int col) const { return int(m_table.ValueMatrix(row, col)); }
    bool alive(int row) const { return value(row, HeirCol::Alive) != 0; }

    // A row not taken: re-set mode empties it (or lists it to be emptied)
    // unless it holds a protected type.
    void passOver(int row) {
        if (!m_reset)
            return;
        if (m_passedOver)
            m_passedOver->push_back(row);
        else
            m_table.emptyUnlessProtected(row);
    }
    // Passes over every row of a category that no step reaches; 0 heirs.
    int passOverAll(const std::vector<int>& rows) {
        for (const int row : rows)
            passOver(row);
        return 0;
    }

    // Writes the heir type. In re-set mode a condition the user entered
    // survives, also across a line's change between 法定相続人 and
    // 代襲相続人, which a change of the date across 1962 brings.
    Taken takeRow(int row, int type) {
        Row& r = m_table.rowForWrite(row);
        const int held = value(row, HeirCol::HeirType);
        r.cells[HeirCol::HeirType] = CellText(type);
        if (m_reset && (held == type || (Kind::LineType(held) && Kind::LineType(type)))) {
            switch (value(row, HeirCol::Condition)) {
            case Condition::Accepted:
            case Condition::Divided:
                return Taken::Counts;
            case Condition::Renounced:
                return Taken::Renounced;
            case Condition::Disqualified:
            case Condition::Disinherited:
                return Taken::LostRight;
            default:
                break;
            }
        }
        r.cells[HeirCol::Condition] = CellText(Condition::Accepted);
        return Taken::Counts;
    }
    Taken take(int row, int type) {
        const Taken taken = takeRow(row, type);
        if (taken == Taken::Counts)
            ++m_kept;
        return taken;
    }
    // Whether a taken row holds its place in its order: a renouncer does
    // only where his share goes to the co-heirs.
    bool holds(Taken taken) const {
        return taken == Taken::Counts || (taken == Taken::Renounced && m_renouncersInherit);
    }

    // Only the first married spouse alive inherits.
    void takeSpouse() {
        bool taken = false;
        for (const int row : m_rows.spouses) {
            if (!taken && value(row, HeirCol::CoupleCode) == 1 && alive(row)) {
                taken = true;
                take(row, Kind::LegalHeir);
            } else {
                passOver(row);
            }
        }
    }

    // The children, and the lines of those who cannot inherit. Before 1962
    // no child able to inherit makes the nearest generation with an heir
    // inherit in its own right.
    int takeDescendants() {
        int ownDegree = 0;
        if (DescendantsByNearestDegree(CivilLawType::Current, m_table.InhDate()))
            ownDegree = std::max(0, m_table.NearestDescendantDegree(m_reset, m_renouncersInherit));
        return walkLines(m_rows.descendants, m_deepest, false, ownDegree);
    }

    // Only the nearest degree among those who can inherit; a renouncer who
    // does not hold his place, like one who lost the right, sets no degree
    // and keeps his row.
    int takeAscendants() {
        int count = 0;
        const int nearest = m_table.NearestAscendantGeneration(m_reset, m_renouncersInherit);
        const int bound = nearest < 0 ? 99 : nearest;
        for (const int row : m_rows.ascendants) {
            if (!alive(row) || value(row, HeirCol::Generation) > bound)
                passOver(row);
            else if (holds(take(row, Kind::LegalHeir)))
                ++count;
        }
        return count;
    }

    // The siblings, and the lines of those who cannot inherit as deep as
    // the law of the date allows; a sibling who is also the married spouse
    // inherits as spouse only.
    void takeSiblings() { walkLines(m_rows.siblings, SiblingRepresentationDepth(m_table.InhDate()), true, 0); }

    // A line goes on below a person who died first or lost the right,
    // never below a renouncer. The rows of ownDegree inherit in their own
    // right; those above it cannot inherit (or renounced) and open no line.
    int walkLines(const std::vector<int>& rows, int depth, bool skipSpouseSibling, int ownDegree) {
        int count = 0;
        OpenLineFlags open(m_deepest);
        OwnRightOnce once(ownDegree);
        for (const int row : rows) {
            const int g = value(row, HeirCol::Generation);
            const bool parentOpen = open.ParentOpen(g);
            open.Enter(g);
            if (once.Again(g, value(row, HeirCol::PersonID))) {
                passOver(row);
                continue;
            }
            int type = Kind::None;
            if (g < ownDegree) {
                // Alive here only with a condition that keeps the row out.
                if (alive(row) && holds(take(row, Kind::LegalHeir)))
                    ++count;
                else if (!alive(row))
                    passOver(row);
                continue;
            }
            if (g <= ownDegree) {
                if (!alive(row))
                    open.Set(std::max(0, g), true);
                else if (!(skipSpouseSibling && value(row, HeirCol::Duplicate) != 0))
                    type = Kind::LegalHeir;
            } else if (g <= depth && parentOpen) {
                if (alive(row))
                    type = Kind::Representative;
                else
                    open.Set(g, true);
            }
            if (type == Kind::None) {
                passOver(row);
                continue;
            }
            const Taken taken = take(row, type);
            if (holds(taken))
                ++count;
            else if (taken == Taken::LostRight)
                open.Set(g, true);
        }
        return count;
    }

    HeirTable& m_table;
    const bool m_reset;
    const bool m_renouncersInherit;
    std::vector<int>* m_passedOver;
    const RowsOfCategory m_rows;
    const int m_deepest;
    int m_kept = 0; // heirs taken who count and did not renounce
};

int HeirTable::determineCurrentLaw(bool blnReset, bool blnRenouncersInherit, std::vector<int>* passedOver) {
    return CurrentLawPass(*this, blnReset, blnRenouncersInherit, passedOver).run();
}
