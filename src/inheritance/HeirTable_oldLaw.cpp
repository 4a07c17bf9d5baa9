// HeirTable: the heirs under the old civil law: house succession on the
// head's death or retirement and by 入夫婚姻, and estate succession.
#include "inheritance/HeirTable.h"

#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>

namespace {

namespace Kind = InheritanceKind;

// Every row loses its heir type, condition and share, 特別受益者 and the like included.
void EmptyAll(HeirTable& table) {
    for (int row = 1; row < table.Rows(); ++row) {
        table.SetTextMatrix(row, HeirCol::HeirType, QStringLiteral("0"));
        table.SetTextMatrix(row, HeirCol::Condition, QString());
        table.SetTextMatrix(row, HeirCol::Share, QString());
    }
}

void Take(HeirTable& table, int row, int type) {
    table.SetTextMatrix(row, HeirCol::HeirType, CellText(type));
    table.SetTextMatrix(row, HeirCol::Condition, CellText(InheritanceCondition::Accepted));
}

bool Alive(const HeirTable& table, int row) {
    return table.ValueMatrix(row, HeirCol::Alive) != 0;
}

// The first living spouse of a marriage (couple code 1); 0 when none.
int MarriedSpouseRow(const HeirTable& table) {
    for (int row = 1; row < table.Rows(); ++row)
        if (table.ValueMatrix(row, HeirCol::Category) == HeirCategory::Spouse &&
            table.ValueMatrix(row, HeirCol::CoupleCode) == 1 && Alive(table, row))
            return row;
    return 0;
}

} // namespace

// The table lacks house membership, legitimacy and the other facts the law
// weighs: the eldest living son of any generation, else the eldest living
// daughter, is a proposal the user confirms.
void HeirTable::SetInheritanceHouse() {
    DropRepeatedRows();
    try {
        EmptyAll(*this);
        if (const int row = HouseCandidateRow())
            Take(*this, row, Kind::HouseHeir);
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("SetInheritanceHouse"), e);
    }
}

void HeirTable::SetInheritanceMarriage() {
    DropRepeatedRows();
    try {
        EmptyAll(*this);
        if (const int row = MarriedSpouseRow(*this))
            Take(*this, row, Kind::HouseHeir);
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("SetInheritanceMarriage"), e);
    }
}

void HeirTable::SetInheritanceLegacy() {
    DropRepeatedRows();
    try {
        EmptyAll(*this);
        // Descendants: the nearest degree with a living descendant inherits
        // in its own right (the children, else the grandchildren and so on);
        // in place of one of that degree who died first, that person's own
        // line, generation by generation. Each row closes the lines of its
        // generation and below, so that a line left open in an earlier
        // branch never reaches below a passed-over row.
        bool found = false;
        const int ownDegree = std::max(0, NearestDescendantDegree(false));
        OpenLineFlags open(DeepestGeneration());
        OwnRightOnce once(ownDegree);
        for (int row = 1; row < Rows(); ++row) {
            if (ValueMatrix(row, HeirCol::Category) != HeirCategory::Descendant)
                continue;
            const int g = int(ValueMatrix(row, HeirCol::Generation));
            const bool parentOpen = open.ParentOpen(g);
            open.Enter(g);
            if (once.Again(g, int32_t(ValueMatrix(row, HeirCol::PersonID))))
                continue;
            if (g < ownDegree || (g > ownDegree && !parentOpen))
                continue;
            if (Alive(*this, row)) {
                Take(*this, row, g <= ownDegree ? Kind::EstateHeir : Kind::Representative);
                found = true;
            } else {
                open.Set(std::max(0, g), true);
            }
        }
        if (found)
            return;
        if (const int row = MarriedSpouseRow(*this)) {
            Take(*this, row, Kind::EstateHeir);
            return;
        }
        // The nearest degree of the living ascendants, parents before grandparents.
        const int nearest = NearestAscendantGeneration(false);
        if (nearest < 0)
            return;
        for (int row = 1; row < Rows(); ++row)
            if (ValueMatrix(row, HeirCol::Category) == HeirCategory::Ascendant && Alive(*this, row) &&
                int(ValueMatrix(row, HeirCol::Generation)) == nearest)
                Take(*this, row, Kind::EstateHeir);
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("SetInheritanceLegacy"), e);
    }
}
