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

// The statutory types of a descendant's or a sibling's line.
bool LineType(int heirType) {
    return heirType == Kind::LegalHeir || heirType == Kind::Representative;
}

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

int HeirTable::determineCurrentLaw(bool blnReset, bool blnRenouncersInherit, std::vector<int>* passedOver) {
    const bool reset = blnReset;
    int kept = 0; // heirs taken who count and did not renounce
    auto value = [this](int row, int col) { return int(ValueMatrix(row, col)); };
    auto alive = [&](int row) { return value(row, HeirCol::Alive) != 0; };
    // A row not taken: re-set mode empties it (or lists it to be emptied)
    // unless it holds a protected type.
    auto passOver = [&](int row) {
        if (!reset)
            return;
        if (passedOver)
            passedOver->push_back(row);
        else
            emptyUnlessProtected(row);
    };
    // What taking a row as heir of the type leaves of the user's condition.
    // A line's condition survives its change between 法定相続人 and
    // 代襲相続人, which a change of the date across 1962 brings.
    enum class Taken { Counts, Renounced, LostRight };
    auto takeRow = [&](int row, int type) {
        Row& r = rowForWrite(row);
        const int held = value(row, HeirCol::HeirType);
        if (reset && (held == type || (LineType(held) && LineType(type)))) {
            r.cells[HeirCol::HeirType] = CellText(type);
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
                r.cells[HeirCol::Condition] = CellText(Condition::Accepted);
                return Taken::Counts;
            }
        }
        r.cells[HeirCol::HeirType] = CellText(type);
        r.cells[HeirCol::Condition] = CellText(Condition::Accepted);
        return Taken::Counts;
    };
    auto take = [&](int row, int type) {
        const Taken taken = takeRow(row, type);
        if (taken == Taken::Counts)
            ++kept;
        return taken;
    };
    // Whether a taken row holds its place in its order: a renouncer does
    // only where his share goes to the co-heirs.
    auto holds = [&](Taken taken) {
        return taken == Taken::Counts || (taken == Taken::Renounced && blnRenouncersInherit);
    };

    const RowsOfCategory rows(*this);
    const std::vector<int>& spouses = rows.spouses;
    const std::vector<int>& descendants = rows.descendants;
    const std::vector<int>& ascendants = rows.ascendants;
    const std::vector<int>& siblings = rows.siblings;
    const int deepest = DeepestGeneration();

    // Only the first married spouse alive inherits.
    bool spouseTaken = false;
    for (const int row : spouses) {
        if (!spouseTaken && value(row, HeirCol::CoupleCode) == 1 && alive(row)) {
            spouseTaken = true;
            take(row, Kind::LegalHeir);
        } else {
            passOver(row);
        }
    }

    // A line goes on below a person who died first or lost the right,
    // never below a renouncer. The rows of ownDegree inherit in their own
    // right; those above it cannot inherit (or renounced) and open no line.
    auto walkLines = [&](const std::vector<int>& rows, int depth, bool skipSpouseSibling, int ownDegree) {
        int count = 0;
        OpenLineFlags open(deepest);
        for (const int row : rows) {
            const int g = value(row, HeirCol::Generation);
            const bool parentOpen = open.ParentOpen(g);
            open.Enter(g);
            int type = 0;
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
            if (type == 0) {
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
    };

    // Before 1962 no child able to inherit makes the nearest generation
    // with an heir inherit in its own right.
    int ownDegree = 0;
    if (DescendantsByNearestDegree(CivilLawType::Current, m_inhDate))
        ownDegree = std::max(0, NearestDescendantDegree(reset, blnRenouncersInherit));
    const int d = walkLines(descendants, deepest, false, ownDegree);

    int a = 0;
    if (d == 0) {
        // Only the nearest degree among those who can inherit; a renouncer
        // who does not hold his place, like one who lost the right, sets
        // no degree and keeps his row.
        const int nearest = NearestAscendantGeneration(reset, blnRenouncersInherit);
        const int bound = nearest < 0 ? 99 : nearest;
        for (const int row : ascendants) {
            if (!alive(row) || value(row, HeirCol::Generation) > bound) {
                passOver(row);
                continue;
            }
            if (holds(take(row, Kind::LegalHeir)))
                ++a;
        }
    } else {
        for (const int row : ascendants)
            passOver(row);
    }

    if (d == 0 && a == 0) {
        walkLines(siblings, SiblingRepresentationDepth(m_inhDate), true, 0);
    } else {
        for (const int row : siblings)
            passOver(row);
    }
    // A person whose relation to the decedent was removed since the record
    // was set is nobody's heir now.
    for (const int row : rows.others)
        passOver(row);
    return kept;
}
