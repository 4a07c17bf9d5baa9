// The heir table's marking of presumed heirs: who was alive on the
// inheritance date, and whose name is bold under the law of the chosen kind;
// with the open-line flags, the house heir candidate and the nearest
// ascendant generation that the heir procedures share with it.
#include "inheritance/HeirTable.h"

#include "model/CCalendar.h"

#include <algorithm>

namespace {

// The birth column widened for the "(n日後)" of a child born after the date.
constexpr int WideBirthText = 2790;
// A child born this many days after the date gets the days written.
constexpr int32_t GestationDays = 280;

int RowCategory(const HeirTable::Row& r) {
    return CellInt(r.cells[HeirCol::Category]);
}

int RowGeneration(const HeirTable::Row& r) {
    return CellInt(r.cells[HeirCol::Generation]);
}

bool RowAlive(const HeirTable::Row& r) {
    return r.cells[HeirCol::Alive] == QLatin1String("1");
}

// A spouse row of couple code 1 (married) whose person was alive on the date.
bool LivingMarriedSpouse(const HeirTable::Row& r) {
    return RowCategory(r) == HeirCategory::Spouse && CellInt(r.cells[HeirCol::CoupleCode]) == 1 && RowAlive(r);
}

// An heir's condition that keeps the row from setting the nearest degree: a
// lost right, or a renunciation unless the renouncer counts as an heir.
bool KeptOutByCondition(int condition, bool blnRenouncersInherit) {
    return (condition == InheritanceCondition::Renounced && !blnRenouncersInherit) ||
           condition == InheritanceCondition::Disqualified || condition == InheritanceCondition::Disinherited;
}

} // namespace

OpenLineFlags::OpenLineFlags(int deepestGeneration) : m_open(size_t(std::max(0, deepestGeneration) + 1), false) {}

void OpenLineFlags::Enter(int g) {
    const int from = std::max(0, g);
    for (int i = from; i < m_top; ++i)
        m_open[size_t(i)] = false;
    m_top = std::min(m_top, from);
}

void OpenLineFlags::Set(int g, bool open) {
    if (g < 0)
        return;
    if (size_t(g) >= m_open.size())
        m_open.resize(size_t(g) + 1, false);
    m_open[size_t(g)] = open;
    if (open)
        m_top = std::max(m_top, g + 1);
}

int HeirTable::DeepestGeneration() const {
    if (m_deepestGeneration >= 0)
        return m_deepestGeneration;
    int deepest = 0;
    for (const Row& r : m_rows)
        deepest = std::max(deepest, CellInt(r.cells[HeirCol::Generation]));
    m_deepestGeneration = deepest;
    return deepest;
}

int HeirTable::NearestDescendantDegree(bool blnConditions, bool blnRenouncersInherit) const {
    int nearest = -1;
    for (int row = 1; row < Rows(); ++row) {
        if (ValueMatrix(row, HeirCol::Category) != HeirCategory::Descendant || ValueMatrix(row, HeirCol::Alive) == 0)
            continue;
        if (blnConditions && InheritanceKind::LineType(int(ValueMatrix(row, HeirCol::HeirType))) &&
            KeptOutByCondition(int(ValueMatrix(row, HeirCol::Condition)), blnRenouncersInherit))
            continue;
        const int g = std::max(0, int(ValueMatrix(row, HeirCol::Generation)));
        if (nearest < 0 || g < nearest)
            nearest = g;
    }
    return nearest;
}

int HeirTable::HouseCandidateRow() const {
    for (const uint8_t sex : {Sex::Male, Sex::Female}) {
        int candidate = 0;
        double born = 0;
        for (int row = 1; row < Rows(); ++row) {
            if (ValueMatrix(row, HeirCol::Category) != HeirCategory::Descendant ||
                ValueMatrix(row, HeirCol::Sex) != sex || ValueMatrix(row, HeirCol::Alive) == 0)
                continue;
            const double birth = ValueMatrix(row, HeirCol::Birth);
            if (candidate == 0 || (birth > 0 && birth < born)) {
                candidate = row;
                born = birth;
            }
        }
        if (candidate != 0)
            return candidate;
    }
    return 0;
}

int HeirTable::NearestAscendantGeneration(bool blnConditions, bool blnRenouncersInherit) const {
    int nearest = -1;
    for (int row = 1; row < Rows(); ++row) {
        if (ValueMatrix(row, HeirCol::Category) != HeirCategory::Ascendant || ValueMatrix(row, HeirCol::Alive) == 0)
            continue;
        if (blnConditions && ValueMatrix(row, HeirCol::HeirType) == InheritanceKind::LegalHeir &&
            KeptOutByCondition(int(ValueMatrix(row, HeirCol::Condition)), blnRenouncersInherit))
            continue;
        const int g = int(ValueMatrix(row, HeirCol::Generation));
        if (nearest < 0 || g < nearest)
            nearest = g;
    }
    return nearest;
}

void HeirTable::SetHeirMark(int16_t intLaw, int16_t intCause) {
    if (m_rows.empty())
        return;
    if (intLaw == CivilLawType::Current) {
        if (markAliveAndBoldLines(true) || boldAscendantHeirs())
            return;
        boldSiblingLines();
        return;
    }
    if (intLaw == CivilLawType::OldEstate) {
        if (markAliveAndBoldLines(false) || boldMarriedSpouse(true))
            return;
        boldAscendantHeirs();
        return;
    }
    for (Row& r : m_rows)
        markAliveRow(r);
    if (intCause == InheritanceCause::MarriageIntoHouse && intLaw == CivilLawType::OldHouse) {
        boldMarriedSpouse(true);
    } else if (intLaw == CivilLawType::OldHouse) {
        if (const int row = HouseCandidateRow())
            rowForWrite(row).bold[HeirCol::Name] = true;
    }
}

// A row's bold name under the descendant lines (and a married spouse's)
// depends only on its own alive cell and on the rows above it, so one pass
// writes the alive cells and those bold names together: a large table is
// walked once instead of three times.
bool HeirTable::markAliveAndBoldLines(bool blnAllMarriedSpouses) {
    OpenLineFlags open(DeepestGeneration());
    bool found = false;
    const size_t n = m_rows.size();
    const auto first = m_rows.begin();
    for (size_t k = 0; k < n; ++k) {
        Row& r = first[std::ptrdiff_t(k)];
        markAliveRow(r);
        if (blnAllMarriedSpouses && LivingMarriedSpouse(r))
            r.bold[HeirCol::Name] = true;
        else if (RowCategory(r) == HeirCategory::Descendant)
            boldDescendantRow(r, open, found);
    }
    return found;
}

// Who was alive on the date, and the colours that say why.
void HeirTable::markAliveRow(Row& r) {
    const ADDate d = m_inhDate;
    static const CellColour onDate(HeirColour::OnDate), outsideDate(HeirColour::OutsideDate),
        notAlive(HeirColour::NotAlive);
    r.bold[HeirCol::Name] = false;
    r.fore[HeirCol::BirthText] = CellColour();
    r.fore[HeirCol::DeathText] = CellColour();
    bool alive = true;
    const bool deceased = CellInt(r.cells[HeirCol::Deceased]) != 0;
    if (d > 0) {
        const ADDate birth = CellInt(r.cells[HeirCol::Birth]);
        if (birth > 0) {
            QString text = r.cells[HeirCol::BirthText];
            const int cut = text.indexOf(QLatin1Char('('));
            if (cut >= 0)
                text.truncate(cut);
            switch (CompareDate(d, birth)) {
            case 3:
                r.fore[HeirCol::BirthText] = onDate;
                break;
            case 2:
                alive = false;
                r.fore[HeirCol::BirthText] = outsideDate;
                if (CellInt(r.cells[HeirCol::Category]) == HeirCategory::Descendant) {
                    const int32_t days = m_calendar.CalcDaysDiff(d, birth);
                    if (days <= GestationDays)
                        text += QStringLiteral("(%1日後)").arg(days);
                    m_birthTextWidth = WideBirthText;
                }
                break;
            default:
                break;
            }
            r.cells[HeirCol::BirthText] = text;
        }
        if (deceased) {
            const ADDate death = CellInt(r.cells[HeirCol::Death]);
            if (death <= 0) {
                alive = false;
            } else {
                switch (CompareDate(d, death)) {
                case 3:
                    alive = false;
                    r.fore[HeirCol::DeathText] = onDate;
                    break;
                case 1:
                    alive = false;
                    r.fore[HeirCol::DeathText] = outsideDate;
                    break;
                default:
                    break;
                }
            }
        }
    } else {
        alive = !deceased;
    }
    r.cells[HeirCol::Alive] = alive ? QStringLiteral("1") : QStringLiteral("0");
    r.fore[HeirCol::Name] = alive ? SexCellColour(uint8_t(CellInt(r.cells[HeirCol::Sex]))) : notAlive;
}

// The current law's presumed heirs are every living married spouse (the
// determination takes only the first), the descendant lines, else the
// nearest ascendants, else the sibling lines as deep as the date allows:
// these last.
void HeirTable::boldSiblingLines() {
    const int depth = SiblingRepresentationDepth(m_inhDate);
    OpenLineFlags open(DeepestGeneration());
    for (Row& r : m_rows) {
        if (RowCategory(r) != HeirCategory::Sibling)
            continue;
        const int g = RowGeneration(r);
        const bool parentOpen = open.ParentOpen(g);
        open.Enter(g);
        if (g <= 0) {
            if (RowAlive(r))
                r.bold[HeirCol::Name] = CellInt(r.cells[HeirCol::Duplicate]) == 0;
            else
                open.Set(0, true);
        } else if (parentOpen) {
            if (!RowAlive(r))
                open.Set(g, true);
            else if (g <= depth)
                r.bold[HeirCol::Name] = true;
        }
    }
}

// The living married spouses (only the first with blnFirstOnly); true when there is one.
bool HeirTable::boldMarriedSpouse(bool blnFirstOnly) {
    bool found = false;
    for (Row& r : m_rows) {
        if (!LivingMarriedSpouse(r))
            continue;
        r.bold[HeirCol::Name] = true;
        found = true;
        if (blnFirstOnly)
            break;
    }
    return found;
}

// The descendant lines of the current law and of estate succession: a
// living child, or a living descendant through predeceased persons only.
// Takes the descendant rows in table order; found is set by a living heir.
void HeirTable::boldDescendantRow(Row& r, OpenLineFlags& open, bool& found) {
    const int g = RowGeneration(r);
    const bool parentOpen = open.ParentOpen(g);
    open.Enter(g);
    if (g > 0 && !parentOpen)
        return;
    if (RowAlive(r)) {
        found = true;
        r.bold[HeirCol::Name] = true;
    } else {
        open.Set(std::max(0, g), true);
    }
}

// Only the nearest degree of the living ascendants.
bool HeirTable::boldAscendantHeirs() {
    const int nearest = NearestAscendantGeneration(false);
    for (Row& r : m_rows)
        if (RowCategory(r) == HeirCategory::Ascendant && RowAlive(r) && RowGeneration(r) == nearest)
            r.bold[HeirCol::Name] = true;
    return nearest >= 0;
}
