// Automatic person alignment: the recursive family layout and the command
// that applies it to the drawing.
#include "drawing/modDgAutoLayout.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgAutoLayoutPages.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgGeometry.h"
#include "drawing/modDgCoveredBoxes.h"
#include "drawing/modDgListPages.h"
#include "drawing/modDgPageFit.h"
#include "drawing/modDgRelLine.h"
#include "drawing/modDgSettle.h"
#include "platform/canvas/CanvasEditScope.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <limits>
#include <cmath>
#include <new>
#include <optional>

namespace {

const QString CommandTitle = QStringLiteral("人物整列");

// Each generation's row lies this many grid units beyond the deepest box of
// the row before; a statutory list that its paper cannot hold so closes up,
// step by step, before a smaller scale or more sheets are asked about.
constexpr double RowStepUnits = 3.0;
constexpr double ClosestRowStepUnits = 1.0;
// The climb to the root gives up after this many steps (a loop of parent
// records would never end).
constexpr int MaxClimbSteps = 1001;
constexpr int OutOfMemory = 7;
constexpr int InvalidCall = 5;

QPair<int32_t, int32_t> parentPair(int32_t a, int32_t b) {
    return a <= b ? qMakePair(a, b) : qMakePair(b, a);
}

const std::vector<int> NoIndexes;

} // namespace

void AutoLayoutArrays::resize(int n) {
    personIds.assign(size_t(n), 0);
    positions.assign(size_t(n), 0.0);
    extents.assign(size_t(n), 0.0);
    generations.assign(size_t(n), 0);
    placed.assign(size_t(n), 0);
}

int64_t RoundHalfEven(double dblValue) {
    // 2^63 is exact in a double; anything at or beyond it does not fit.
    constexpr double Limit = 9223372036854775808.0;
    if (!(dblValue >= -Limit && dblValue < Limit))
        throw RuntimeError::overflow();
    const double below = std::floor(dblValue);
    const double rest = dblValue - below;
    double result = below;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0))
        result = below + 1.0;
    if (result >= Limit)
        throw RuntimeError::overflow();
    return static_cast<int64_t>(result);
}

FamilyLayout::FamilyLayout(const DiagramState& state, AutoLayoutArrays& arrays)
    : m_arrays(arrays), m_gap(2.0 * state.GridUnit), m_firstSpouseAcross(state.Config.配偶者配置方法 == 0),
      m_marks(size_t(arrays.count()), 0) {
    const CPerson& store = state.gclsPerson;
    QVector<RelationData> parents;
    QVector<CoupleRelData> couples;
    for (int i = 0; i < arrays.count(); ++i) {
        const int32_t id = arrays.personIds[size_t(i)];
        if (store.GetRelationDataByChild(id, parents) > 0)
            m_children[parentPair(parents.front().fatherId, parents.front().motherId)].push_back(i);
        if (store.GetCoupleRelDataByPerson(id, couples) > 0) {
            const CoupleRelData& first = couples.front();
            if (first.husbandId == id)
                m_spouses[first.wifeId].push_back(i);
            if (first.wifeId == id && first.husbandId != first.wifeId)
                m_spouses[first.husbandId].push_back(i);
        }
    }
}

const std::vector<int>& FamilyLayout::childrenOf(int32_t lngPersonID, int32_t lngPartnerID) const {
    const auto it = m_children.constFind(parentPair(lngPersonID, lngPartnerID));
    return it == m_children.constEnd() ? NoIndexes : it.value();
}

const std::vector<int>& FamilyLayout::spousesOf(int32_t lngPersonID) const {
    const auto it = m_spouses.constFind(lngPersonID);
    return it == m_spouses.constEnd() ? NoIndexes : it.value();
}

std::vector<int> FamilyLayout::unplaced(const std::vector<int>& candidates) const {
    std::vector<int> out;
    for (int i : candidates)
        if (m_arrays.placed[size_t(i)] == 0)
            out.push_back(i);
    return out;
}

std::vector<int> FamilyLayout::unmarked(const std::vector<int>& candidates) const {
    std::vector<int> out;
    for (int i : candidates)
        if (!marked(i))
            out.push_back(i);
    return out;
}

double FamilyLayout::DgAutoLayout(double dblStart, double dblExtent, int16_t intGeneration, int32_t lngPersonID,
                                  int32_t lngPartnerID) {
    return layout(dblStart, dblExtent, intGeneration, lngPersonID, lngPartnerID);
}

double FamilyLayout::DgAutoLayoutWidth(double dblStart, double dblExtent, int32_t lngPersonID, int32_t lngPartnerID,
                                       bool blnSpouse) {
    return width(dblStart, dblExtent, lngPersonID, lngPartnerID, blnSpouse);
}

// a: start, b: own extent, g: generation, d: person, k: partner; C is the
// cursor running down the sibling axis.
double FamilyLayout::layout(double a, double b, int16_t g, int32_t d, int32_t k) {
    try {
        AutoLayoutArrays& w = m_arrays;
        const double gap = m_gap;

        // The list is fixed before any child is laid out; a child placed
        // meanwhile in an earlier sibling's branch is placed again in its turn.
        const std::vector<int> children = unplaced(childrenOf(d, k));
        double C;
        if (!children.empty()) {
            C = a;
            const int16_t next = CheckedInt16(int64_t(g) + 1);
            for (int c : children) {
                w.generations[size_t(c)] = next;
                w.positions[size_t(c)] = C;
                w.placed[size_t(c)] = 1;
                const double r = layout(C, w.extents[size_t(c)], next, w.personIds[size_t(c)], 0);
                C = r > 0 ? C - r : C - w.extents[size_t(c)] - gap;
            }
        } else {
            C = a - b - gap;
        }

        const std::vector<int> spouses = unplaced(spousesOf(d));
        size_t next = 0;
        if (m_firstSpouseAcross && spouses.size() >= 2) {
            const int s0 = spouses.front();
            const double e0 = w.extents[size_t(s0)];
            const int32_t id0 = w.personIds[size_t(s0)];
            freshMarks();
            const double w1 = width(0, e0, id0, 0, false);
            int64_t L = RoundHalfEven(w1 > e0 ? w1 : e0);
            const double w2 = width(0, e0, id0, d, false);
            if (w2 > 0)
                L = RoundHalfEven(double(L) + w2);
            if (gap + e0 >= double(L))
                L = RoundHalfEven(gap + e0);
            else if (children.empty())
                L = RoundHalfEven(double(L) - gap);
            for (int j = 0; j < w.count(); ++j)
                if (w.positions[size_t(j)] > a && w.generations[size_t(j)] >= g)
                    w.positions[size_t(j)] += double(L);
            double P0 = a + double(L);
            w.generations[size_t(s0)] = g;
            w.positions[size_t(s0)] = P0;
            w.placed[size_t(s0)] = 1;
            const double r = layout(P0, e0, g, id0, 0);
            P0 = r > 0 ? P0 - r : P0 - e0;
            layout(P0, e0, g, id0, d);
            next = 1;
        }

        bool F = children.empty();
        for (; next < spouses.size(); ++next) {
            const int s = spouses[next];
            const double e = w.extents[size_t(s)];
            const int32_t id = w.personIds[size_t(s)];
            double P = C;
            const double Q = F ? C + gap : C;
            const double r1 = layout(Q, e, g, id, d);
            if (r1 > 0) {
                P = Q - 2 * gap;
                C = Q - r1;
            }
            const double r2 = layout(C, e, g, id, 0);
            if (r2 > 0) {
                if (C < P)
                    P = C;
                C = C - r2;
            }
            // Only now: the spouse's own branches may not take it as a candidate.
            w.generations[size_t(s)] = g;
            w.positions[size_t(s)] = P;
            w.placed[size_t(s)] = 1;
            P = P - e - gap;
            F = P < C;
            if (F)
                C = P;
        }
        return !children.empty() || !spouses.empty() ? std::fabs(a - C) : 0.0;
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgAutoLayout"), e);
        return 0;
    }
}

double FamilyLayout::width(double a, double b, int32_t d, int32_t k, bool blnSpouse) {
    try {
        const AutoLayoutArrays& w = m_arrays;
        const double gap = m_gap;

        const std::vector<int> children = unmarked(childrenOf(d, k));
        double C;
        if (!children.empty()) {
            C = a;
            for (int c : children) {
                mark(c);
                const double r = width(C, w.extents[size_t(c)], w.personIds[size_t(c)], 0, true);
                C = r > 0 ? C - r : C - w.extents[size_t(c)] - gap;
            }
        } else {
            C = a - b - gap;
        }

        const std::vector<int> spouses = blnSpouse ? unmarked(spousesOf(d)) : std::vector<int>();
        // Children that take less room than the person's own box and gap
        // leave the first spouse a gap away, as no children would.
        bool F = children.empty() || a - b - gap < C;
        for (int s : spouses) {
            const double e = w.extents[size_t(s)];
            const int32_t id = w.personIds[size_t(s)];
            double P = C;
            const double Q = F ? C + gap : C;
            mark(s);
            const double r2 = width(C, e, id, 0, true);
            if (r2 > 0)
                C = C - r2;
            const double r1 = width(Q, e, id, d, true);
            if (r1 > 0) {
                P = Q - 2 * gap;
                C = Q - r1;
            }
            P = P - e - gap;
            F = P < C;
            if (F)
                C = P;
        }
        return !children.empty() || !spouses.empty() ? std::fabs(a - C) : 0.0;
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgAutoLayoutWidth"), e);
        return 0;
    }
}

namespace {

// The rank a child's relation text names: 長男 and 長女 1, 二男 2 … 十男 10,
// 十一女 11 …; 0 for any other text (子, 孫, a text of the user's own).
int ChildRank(const QString& relationName) {
    static const QString Digits = QStringLiteral("一二三四五六七八九");
    const int end = relationName.indexOf(QRegularExpression(QStringLiteral("[男女]")));
    if (end < 1)
        return 0;
    const QString number = relationName.left(end);
    if (number == QStringLiteral("長"))
        return 1;
    int tens = 0, ones = 0;
    for (const QChar c : number) {
        if (c == u'十' && tens == 0) {
            tens = ones > 0 ? ones : 1;
            ones = 0;
        } else if (Digits.contains(c) && ones == 0) {
            ones = int(Digits.indexOf(c)) + 1;
        } else {
            return 0;
        }
    }
    return tens * 10 + ones;
}

} // namespace

// An exchange sort on an index array, comparing the birth dates as signed
// integers. It is not stable, and the order it leaves equal dates in decides
// positions, so it stays exactly this loop. Persons without a date then go
// to the end: a child whose birth is unknown is not taken for the eldest.
std::vector<int> AutoLayoutBirthOrder(const QVector<PersonData>& persons) {
    const int n = persons.size();
    std::vector<int> order(static_cast<size_t>(n));
    std::vector<int32_t> births(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        order[size_t(i)] = i;
        births[size_t(i)] = persons[i].birth.adDate;
    }
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (births[size_t(i)] > births[size_t(j)]) {
                std::swap(births[size_t(i)], births[size_t(j)]);
                std::swap(order[size_t(i)], order[size_t(j)]);
            }
        }
    }
    // The undated follow the dated ones, by the rank their relation names
    // (unranked last), then in store order.
    const auto undatedFirst =
        std::stable_partition(order.begin(), order.end(), [&](int k) { return persons[k].birth.adDate == 0; });
    std::vector<int> undated(order.begin(), undatedFirst);
    const auto key = [&](int k) {
        const int rank = ChildRank(persons[k].relationName);
        return std::make_pair(rank > 0 ? rank : INT_MAX, k);
    };
    std::sort(undated.begin(), undated.end(), [&](int a, int b) { return key(a) < key(b); });
    order.erase(order.begin(), undatedFirst);
    order.insert(order.end(), undated.begin(), undated.end());
    return order;
}

namespace {

// What the alignment reads of the drawing and computes, before it edits.
struct Alignment {
    std::vector<int> order; // index -> store position
    AutoLayoutArrays arrays;
    std::vector<double> rows;       // generation-axis coordinate of each frame
    std::vector<QPointF> oldPoints; // (position, row) as read
    std::vector<double> depths;     // extent along the generation axis, unsnapped
    std::vector<double> lengths;    // extent along the sibling axis, unsnapped
    QHash<int32_t, int> firstIndex; // person id -> first index with it
    int16_t highestGeneration = 0;
    double rootRow = 0;
};

// The frames' places on the two axes (see the header's axis rule).
void readFrames(const DiagramState& state, Alignment& al) {
    const bool vertical = state.IsVertical();
    for (CanvasEntity* e : state.Document.entities()) {
        if (e->kind() != CanvasEntityKind::Rect || e->layer() != DgLayer::AttrRect)
            continue;
        const int32_t id = GetEntityExtData(*e, DgXData::PersonID, 0).toInt();
        const auto it = al.firstIndex.constFind(id);
        if (it == al.firstIndex.constEnd())
            continue;
        const size_t i = size_t(it.value());
        const QPointF at = e->insertionPoint();
        const double alongX = std::fabs(e->width());
        const double alongY = std::fabs(e->height());
        if (vertical) {
            al.arrays.positions[i] = at.x();
            al.rows[i] = at.y();
            al.arrays.extents[i] = RoundByUnit(alongX, state.GridUnit, 0);
            al.depths[i] = alongY;
            al.lengths[i] = alongX;
        } else {
            al.arrays.positions[i] = at.y();
            al.rows[i] = -at.x();
            al.arrays.extents[i] = RoundByUnit(alongY, state.GridUnit, 0);
            al.depths[i] = alongX;
            al.lengths[i] = alongY;
        }
    }
    for (size_t i = 0; i < al.rows.size(); ++i)
        al.oldPoints[i] = QPointF(al.arrays.positions[i], al.rows[i]);
}

// The root: from the decedent (or the first person in birth order) up
// through each first parent record, the father before the mother, as long
// as the parent is a person of the store.
int32_t climbToRoot(const CPerson& store, const Alignment& al, const QVector<PersonData>& persons) {
    int start = 0;
    for (int i = 0; i < int(al.order.size()); ++i) {
        if (persons[al.order[size_t(i)]].isDecedent) {
            start = i;
            break;
        }
    }
    int32_t id = al.arrays.personIds[size_t(start)];
    QVector<RelationData> parents;
    for (int step = 0; step < MaxClimbSteps; ++step) {
        if (store.GetRelationDataByChild(id, parents) <= 0)
            break;
        const RelationData& first = parents.front();
        const int32_t parent = first.fatherId >= 1 ? first.fatherId : first.motherId >= 1 ? first.motherId : 0;
        // A parent id that names nobody would start the layout from nowhere.
        if (parent < 1 || !al.firstIndex.contains(parent))
            break;
        id = parent;
    }
    return id;
}

// Where the generations' rows start: the root's row, then each row below
// the deepest box of the row before plus rowStep grid units.
enum class Rows {
    ByGeneration, // every person of a generation on its generation's row
    ByBranch,     // a branch's row only below the boxes across from it (see branchRows)
};

// A stretch of the sibling axis: a box placed at position p covers p down
// to p minus its length.
struct Stretch {
    double lo = 0;
    double hi = 0;
};

// The rows of a statutory list whose generations' rows would run past the
// paper while its branches need not: each person's row lies rowStep grid
// units below the deepest box, of an earlier generation, that lies across
// from it or from its parents on the sibling axis (so that the line from
// the parents passes clear of every box), never below its generation's row.
// Siblings of one parent pair and the spouses of one generation share the
// lowest row of any of them, so that their lines stay straight. A person
// whom nothing lies across keeps the generation's row.
std::vector<double> branchRows(const DiagramState& state, const Alignment& al, double rowStep,
                               const std::vector<std::vector<int>>& byGeneration,
                               const std::vector<double>& generationRows, int roundMode) {
    const double unit = state.GridUnit;
    std::vector<double> rows(size_t(al.arrays.count()), 0.0);
    const auto stretchOf = [&](int i) {
        const double p = al.arrays.positions[size_t(i)];
        return Stretch{p - al.lengths[size_t(i)], p};
    };
    // Each earlier generation by the start of its stretches, with the
    // longest, so that the boxes across from a stretch are found by search.
    struct Placed {
        std::vector<std::pair<double, int>> byStart;
        double longest = 0;
    };
    std::vector<Placed> earlier;
    QVector<RelationData> parents;
    QVector<CoupleRelData> couples;
    for (size_t g = 0; g < byGeneration.size(); ++g) {
        const std::vector<int>& row = byGeneration[g];
        for (int i : row) {
            double at = generationRows[g];
            if (g > 0) {
                Stretch s = stretchOf(i);
                if (state.gclsPerson.GetRelationDataByChild(al.arrays.personIds[size_t(i)], parents) > 0) {
                    for (int32_t parent : {parents.front().fatherId, parents.front().motherId}) {
                        const auto it = al.firstIndex.constFind(parent);
                        if (parent <= 0 || it == al.firstIndex.constEnd())
                            continue;
                        const int k = it.value();
                        if (al.arrays.placed[size_t(k)] != 1 || size_t(al.arrays.generations[size_t(k)]) >= g)
                            continue;
                        const Stretch ps = stretchOf(k);
                        s = {std::min(s.lo, ps.lo), std::max(s.hi, ps.hi)};
                    }
                }
                double lowest = std::numeric_limits<double>::infinity();
                for (const Placed& p : earlier) {
                    auto it = std::lower_bound(p.byStart.begin(), p.byStart.end(),
                                               std::make_pair(s.lo - p.longest, INT_MIN));
                    for (; it != p.byStart.end() && it->first < s.hi; ++it) {
                        const int j = it->second;
                        if (stretchOf(j).hi <= s.lo)
                            continue;
                        lowest = std::min(lowest, rows[size_t(j)] - RoundByUnit(al.depths[size_t(j)], unit, roundMode) -
                                                      rowStep * unit);
                    }
                }
                if (std::isfinite(lowest))
                    at = std::max(lowest, generationRows[g]);
            }
            rows[size_t(i)] = at;
        }
        // Siblings and spouses share their lowest row; a chain of spouses
        // takes a pass a link.
        QHash<QPair<int32_t, int32_t>, double> siblings;
        std::vector<std::pair<int, int>> spouses;
        for (int i : row) {
            const int32_t id = al.arrays.personIds[size_t(i)];
            if (state.gclsPerson.GetRelationDataByChild(id, parents) > 0) {
                const auto key = parentPair(parents.front().fatherId, parents.front().motherId);
                const auto it = siblings.find(key);
                if (it == siblings.end())
                    siblings.insert(key, rows[size_t(i)]);
                else
                    it.value() = std::min(it.value(), rows[size_t(i)]);
            }
            state.gclsPerson.GetCoupleRelDataByPerson(id, couples);
            for (const CoupleRelData& c : couples) {
                const auto it = al.firstIndex.constFind(c.husbandId == id ? c.wifeId : c.husbandId);
                if (it != al.firstIndex.constEnd() && it.value() != i && al.arrays.placed[size_t(it.value())] == 1 &&
                    size_t(al.arrays.generations[size_t(it.value())]) == g)
                    spouses.emplace_back(i, it.value());
            }
        }
        for (int i : row)
            if (state.gclsPerson.GetRelationDataByChild(al.arrays.personIds[size_t(i)], parents) > 0)
                rows[size_t(i)] = siblings.value(parentPair(parents.front().fatherId, parents.front().motherId));
        for (size_t pass = 0; pass <= spouses.size(); ++pass) {
            bool changed = false;
            for (const auto& [a, b] : spouses) {
                const double m = std::min(rows[size_t(a)], rows[size_t(b)]);
                changed = changed || rows[size_t(a)] != m || rows[size_t(b)] != m;
                rows[size_t(a)] = rows[size_t(b)] = m;
            }
            if (!changed)
                break;
        }
        Placed p;
        for (int i : row) {
            p.byStart.emplace_back(stretchOf(i).lo, i);
            p.longest = std::max(p.longest, al.lengths[size_t(i)]);
        }
        std::sort(p.byStart.begin(), p.byStart.end());
        earlier.push_back(std::move(p));
    }
    return rows;
}

// How far each placed person's frame and texts move: along the sibling axis
// to the layout's position, across it to the person's row (see Rows).
// Persons not placed stay.
std::vector<QPointF> boxShifts(const DiagramState& state, const Alignment& al, double rowStep,
                               Rows mode = Rows::ByGeneration) {
    const bool vertical = state.IsVertical();
    const double unit = state.GridUnit;
    std::vector<QPointF> shifts(size_t(al.arrays.count()));
    std::vector<std::vector<int>> byGeneration(size_t(al.highestGeneration) + 1);
    for (int i = 0; i < al.arrays.count(); ++i)
        if (al.arrays.placed[size_t(i)] == 1)
            byGeneration[size_t(al.arrays.generations[size_t(i)])].push_back(i);
    // Closed-up rows reckon the deepest box whole (rounded up): the
    // children's line bends one grid unit before their boxes and must
    // still pass clear of this row's boxes.
    const int roundMode = rowStep < RowStepUnits ? 2 : 0;
    std::vector<double> generationRows;
    double G = al.rootRow;
    for (const std::vector<int>& row : byGeneration) {
        generationRows.push_back(G);
        double D = 0;
        for (int i : row)
            D = std::max(D, al.depths[size_t(i)]);
        G -= rowStep * unit + RoundByUnit(D, unit, roundMode);
    }
    std::vector<double> rows;
    if (mode == Rows::ByBranch)
        rows = branchRows(state, al, rowStep, byGeneration, generationRows, roundMode);
    for (size_t g = 0; g < byGeneration.size(); ++g) {
        for (int i : byGeneration[g]) {
            const double row = mode == Rows::ByBranch ? rows[size_t(i)] : generationRows[g];
            const double along = al.arrays.positions[size_t(i)] - al.oldPoints[size_t(i)].x();
            const double across = al.oldPoints[size_t(i)].y() - row;
            shifts[size_t(i)] = vertical ? QPointF(along, -across) : QPointF(across, along);
        }
    }
    return shifts;
}

void moveBoxes(DiagramState& state, const Alignment& al, const std::vector<QPointF>& shifts) {
    for (int i = 0; i < al.arrays.count(); ++i) {
        if (al.arrays.placed[size_t(i)] != 1)
            continue;
        const QPointF shift = shifts[size_t(i)];
        for (CanvasEntity* e :
             state.Document.indexes().entitiesWithExtData(DgXData::PersonID, al.arrays.personIds[size_t(i)])) {
            const bool frame = e->kind() == CanvasEntityKind::Rect && e->layer() == DgLayer::AttrRect;
            const bool text = e->kind() == CanvasEntityKind::Text && e->layer() == DgLayer::AttrText;
            if (!frame && !text)
                continue;
            e->setInsertionPoint(e->insertionPoint() + shift);
            e->update();
        }
    }
}

// The outlines of the placed persons' boxes as the shifts put them, with
// the index of each.
void shiftedOutlines(const DiagramState& state, const Alignment& al, const std::vector<QPointF>& shifts,
                     std::vector<int>& indexes, std::vector<CanvasBox>& outlines) {
    for (const PersonOutline& p : PersonOutlines(state.Document)) {
        const auto it = al.firstIndex.constFind(p.personId);
        if (it == al.firstIndex.constEnd() || al.arrays.placed[size_t(it.value())] != 1)
            continue;
        const QPointF d = shifts[size_t(it.value())];
        const CanvasBox& b = p.outline;
        indexes.push_back(it.value());
        outlines.push_back({b.minX + d.x(), b.minY + d.y(), b.maxX + d.x(), b.maxY + d.y()});
    }
}

// The shifts grown by the fit's moves of the outlines (with the index of
// each, as shiftedOutlines gives them).
void addFitMoves(std::vector<QPointF>& shifts, const std::vector<int>& indexes,
                 const std::vector<CanvasBox>& outlines, const ListLayoutFit& fit) {
    for (size_t k = 0; k < indexes.size(); ++k)
        shifts[size_t(indexes[k])] +=
            QPointF(fit.boxes[k].minX - outlines[k].minX, fit.boxes[k].maxY - outlines[k].maxY);
}

// A statutory list's boxes fitted onto its own paper without a question:
// the rows close up, step by step, while the paper cannot hold them; the
// shifts are the rows' grown by the fit's moves. False when no step fits.
bool fitClosedUp(const DiagramState& state, const Alignment& al, std::vector<QPointF>& shifts, ListLayoutFit& fit) {
    // The generations' rows as they are where they fit; else each branch's
    // rows moved up beside the boxes across from it, before any address is
    // wrapped to make room.
    for (Rows mode : {Rows::ByGeneration, Rows::ByBranch}) {
        for (double rowStep = RowStepUnits; rowStep >= ClosestRowStepUnits; rowStep -= 1.0) {
            std::vector<QPointF> trial = boxShifts(state, al, rowStep, mode);
            std::vector<int> indexes;
            std::vector<CanvasBox> outlines;
            shiftedOutlines(state, al, trial, indexes, outlines);
            if (std::optional<ListLayoutFit> fits = FitListLayoutOnItsPaper(state, outlines)) {
                fit = *fits;
                addFitMoves(trial, indexes, outlines, fit);
                shifts = std::move(trial);
                return true;
            }
        }
    }
    return false;
}

// Puts the paper back unless kept: a failed alignment leaves the diagram
// as it was.
class PaperKeeper {
public:
    explicit PaperKeeper(DiagramState& state)
        : m_state(state), m_pages(state.Pages), m_paper(state.PaperSetting), m_scale(state.DrawScale) {}
    ~PaperKeeper() {
        if (m_kept)
            return;
        m_state.Pages = m_pages;
        m_state.PaperSetting = m_paper;
        m_state.DrawScale = m_scale;
    }
    PaperKeeper(const PaperKeeper&) = delete;
    PaperKeeper& operator=(const PaperKeeper&) = delete;
    void keep() { m_kept = true; }

private:
    DiagramState& m_state;
    PageGrid m_pages;
    PaperSettingData m_paper;
    double m_scale;
    bool m_kept = false;
};

// Deletes every relation line and draws each again from the store: couple
// lines first, then the parent-child lines of records with a parent.
void redrawRelationLines(DiagramState& state) {
    for (CanvasEntity* e : state.Document.entities()) {
        const QString& layer = e->layer();
        if (layer == DgLayer::RelationLine || layer == DgLayer::RelationLineDbl || layer == DgLayer::RelationLineDblBG)
            e->deleteEntity();
    }
    QVector<CoupleRelData> couples;
    state.gclsPerson.GetCoupleRelDataAll(couples);
    for (const CoupleRelData& c : couples)
        DgAddRelLineInDirection(state, c.id, c.husbandId, c.wifeId, 0, DgRelationType::Couple,
                                CoupleLineStyle(c.coupleRelCode));
    QVector<RelationData> relations;
    state.gclsPerson.GetRelationDataAll(relations);
    for (const RelationData& r : relations)
        if (r.fatherId > 0 || r.motherId > 0)
            DgAddRelLineInDirection(state, r.id, r.childId, r.fatherId, r.motherId, DgRelationType::ParentChild,
                                    ChildLineStyle(r.familyType));
}

// The alignment's arrays for the drawing as it stands, and the family laid
// out from the root; the root's id, 0 when none could be chosen.
int32_t layOut(const DiagramState& state, const QVector<PersonData>& persons, Alignment& al) {
    const int n = persons.size();
    al.order = AutoLayoutBirthOrder(persons);
    al.arrays.resize(n);
    al.rows.assign(size_t(n), 0.0);
    al.oldPoints.assign(size_t(n), QPointF());
    al.depths.assign(size_t(n), 0.0);
    al.lengths.assign(size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
        const int32_t id = persons[al.order[size_t(i)]].id;
        al.arrays.personIds[size_t(i)] = id;
        if (!al.firstIndex.contains(id))
            al.firstIndex.insert(id, i);
    }
    readFrames(state, al);

    const int32_t rootId = climbToRoot(state.gclsPerson, al, persons);
    if (rootId <= 0)
        return 0;
    const int root = al.firstIndex.value(rootId);
    al.arrays.placed[size_t(root)] = 1;
    al.rootRow = al.rows[size_t(root)];

    FamilyLayout layout(state, al.arrays);
    layout.DgAutoLayout(al.arrays.positions[size_t(root)], al.arrays.extents[size_t(root)], 0, rootId, 0);
    for (int16_t g : al.arrays.generations)
        al.highestGeneration = std::max(al.highestGeneration, g);
    return rootId;
}

// A list its paper cannot hold as the boxes are: the boxes that would run
// past the right edge of the printable area, where each branch's rows at
// their full distance put them (the most room a row can leave them), wrap
// their addresses to the room there, as the renewals wrap them, and the
// family is laid out anew, inside the open canvas edit. False when that
// does not fit either.
bool fitWrapped(DiagramState& state, const QVector<PersonData>& persons, Alignment& al, std::vector<QPointF>& shifts,
                ListLayoutFit& fit) {
    moveBoxes(state, al, boxShifts(state, al, RowStepUnits, Rows::ByBranch));
    if (DgWrapBoxesPastRightEdge(state) == 0)
        return false;
    Alignment wrapped;
    std::vector<QPointF> wrappedShifts;
    if (layOut(state, persons, wrapped) <= 0 || !fitClosedUp(state, wrapped, wrappedShifts, fit))
        return false;
    al = std::move(wrapped);
    shifts = std::move(wrappedShifts);
    return true;
}

// A list laid out on the state's paper without a question: the rows as
// they are, closed up or moved up by branch, else with addresses wrapped
// (see fitClosedUp and fitWrapped); outlines are the boxes where the shifts
// put them. The trials only where the paper's room is large enough: a tree
// of 9000 persons on one sheet goes straight to the question (the trials
// took its alignment from 170 to 300 ms). A failed trial leaves al and
// shifts as they were; the wrapping one leaves its renewed boxes in the
// open canvas edit.
bool fitWithoutAsking(DiagramState& state, const QVector<PersonData>& persons, Alignment& al,
                      std::vector<QPointF>& shifts, const std::vector<CanvasBox>& outlines, ListLayoutFit& fit) {
    if (!ListPaperCouldHold(state, outlines))
        return false;
    // Addresses wrapped to the room of a box's old place take their usual
    // width again first: the trials wrap only what its new place needs.
    if (DgUnwrapListBoxes(state) == 0)
        return fitClosedUp(state, al, shifts, fit) || fitWrapped(state, persons, al, shifts, fit);
    Alignment unwrapped;
    if (layOut(state, persons, unwrapped) <= 0)
        return false;
    std::vector<QPointF> unwrappedShifts = boxShifts(state, unwrapped, RowStepUnits);
    if (!fitClosedUp(state, unwrapped, unwrappedShifts, fit) &&
        !fitWrapped(state, persons, unwrapped, unwrappedShifts, fit))
        return false;
    al = std::move(unwrapped);
    shifts = std::move(unwrappedShifts);
    return true;
}

// The sheets to offer where the list's own paper cannot hold it: the fewest
// more sheets down at its own scale on which the same trials lay it out
// with a person on every sheet, tried in a canvas edit that goes back; the
// state is left as it was. Tried before any smaller scale is reckoned.
std::optional<ListLayoutFit> sheetsAtItsScale(DiagramState& state, const QVector<PersonData>& persons,
                                              const Alignment& al, const std::vector<QPointF>& shifts,
                                              const std::vector<CanvasBox>& outlines) {
    const PageGrid pages = state.Pages;
    const PaperSettingData paper = state.PaperSetting;
    const double scale = state.DrawScale;
    for (auto down = int16_t(pages.SheetsDown + 1); down <= MostListSheetsDown; ++down) {
        const ListLayoutFit sheets = ListPaperWithSheetsDown(state, down);
        ApplyListPaper(state, sheets);
        Alignment trialAlignment = al;
        std::vector<QPointF> trialShifts = shifts;
        ListLayoutFit trialFit;
        bool fits = false;
        {
            CanvasEditScope trial(state.Document);
            fits = fitWithoutAsking(state, persons, trialAlignment, trialShifts, outlines, trialFit) &&
                   EveryListPageHoldsABox(state, trialFit.boxes);
            trial.rollback();
        }
        state.Pages = pages;
        state.PaperSetting = paper;
        state.DrawScale = scale;
        if (fits)
            return sheets;
    }
    return std::nullopt;
}

// The question of a list its paper cannot hold, with the sheets its trials
// fit at its scale, if any. A scale or sheets taken become the diagram's
// paper, and the tree is laid out on it as the trials lay a list out on its
// own paper (inside the reopened canvas edit), else (and with the paper
// kept) the shifts grow by the fit's moves of the rows as they first were.
// False when the user cancelled.
bool fitAsked(DiagramState& state, const QVector<PersonData>& persons, Alignment& al, std::vector<QPointF>& shifts,
              const std::vector<int>& indexes, const std::vector<CanvasBox>& outlines,
              const AutoLayoutProgress& progress, std::optional<CanvasEditScope>& edit, ListLayoutFit& fit) {
    const std::optional<ListLayoutFit> sheets = sheetsAtItsScale(state, persons, al, shifts, outlines);
    fit = FitListLayout(state, outlines, progress, sheets);
    if (fit.outcome == ListLayoutFit::Outcome::Cancelled)
        return false;
    edit.emplace(state.Document);
    if (fit.paperChanged) {
        // The paper taken is laid out as the list's own paper would be, the
        // addresses given the room it has, wherever those trials fit it.
        ApplyListPaper(state, fit);
        Alignment trialAlignment = al;
        std::vector<QPointF> trialShifts = shifts;
        ListLayoutFit trialFit;
        if (fitWithoutAsking(state, persons, trialAlignment, trialShifts, outlines, trialFit)) {
            al = std::move(trialAlignment);
            shifts = std::move(trialShifts);
            fit = trialFit;
            return true;
        }
        if (fit.callersSheets)
            throw RuntimeError(InvalidCall, QStringLiteral("用紙に人物を配置できません。"));
        edit->rollback();
        edit.emplace(state.Document);
    }
    addFitMoves(shifts, indexes, outlines, fit);
    return true;
}

// The work after the question; false when no root could be chosen (its
// warning shown) or the user cancelled. Throws on a run-time error, the
// canvas edit taken back.
bool align(DiagramState& state, const QVector<PersonData>& persons, const AutoLayoutProgress& progress) {
    Alignment al;
    if (layOut(state, persons, al) <= 0) {
        if (progress)
            progress(AutoLayoutStage::Finished);
        MsgBox(QStringLiteral("整列の基準となる人物を特定できません。"), MsgButtons::OK, MsgIcon::Exclamation,
               CommandTitle);
        return false;
    }

    std::vector<QPointF> shifts = boxShifts(state, al, RowStepUnits);
    const bool onPages = state.IsStatutoryList() && !state.IsVertical();
    ListLayoutFit fit;
    PaperKeeper paper(state);
    std::optional<CanvasEditScope> edit(std::in_place, state.Document);
    std::vector<int> indexes;
    std::vector<CanvasBox> outlines;
    if (onPages)
        shiftedOutlines(state, al, shifts, indexes, outlines);
    if (onPages && !fitWithoutAsking(state, persons, al, shifts, outlines, fit)) {
        // Nothing changes before the question: the trial goes back.
        edit->rollback();
        edit.reset();
        if (!fitAsked(state, persons, al, shifts, indexes, outlines, progress, edit, fit)) {
            if (progress)
                progress(AutoLayoutStage::Finished);
            return false;
        }
    }

    if (fit.paperChanged)
        ApplyListPaper(state, fit);
    moveBoxes(state, al, shifts);
    if (progress)
        progress(AutoLayoutStage::BoxesMoved);
    redrawRelationLines(state);
    if (onPages)
        DgSettleBoxes(state, PersonBoxExtents(state), DgSettleScope::WholeList);
    DgSortLayerOrder(state.Document);
    edit->commit();
    paper.keep();
    return true;
}

} // namespace

void mnuMapAutoLayout_Click(DiagramState& state, const AutoLayoutProgress& progress) {
    QVector<PersonData> persons;
    if (state.gclsPerson.GetPersonDataAll(persons) <= 0) {
        MsgBox(QStringLiteral("人物が存在しません。"), MsgButtons::OK, MsgIcon::Exclamation, CommandTitle);
        return;
    }
    if (MsgBox(QStringLiteral("人物の位置を整列します。よろしいですか？"), MsgButtons::YesNo, MsgIcon::Question,
               CommandTitle) != MsgResult::Yes)
        return;
    DgClearMode(state);
    if (progress)
        progress(AutoLayoutStage::Started);

    bool done = false;
    try {
        done = align(state, persons, progress);
    } catch (const RuntimeError& e) {
        if (progress)
            progress(AutoLayoutStage::Finished);
        ShowErrorBox(CommandTitle, e);
        return;
    } catch (const std::bad_alloc&) {
        if (progress)
            progress(AutoLayoutStage::Finished);
        ShowErrorBox(CommandTitle, RuntimeError(OutOfMemory, QStringLiteral("メモリが不足しています。")));
        return;
    }
    if (!done)
        return;
    state.CanUndo = 1;
    if (progress)
        progress(AutoLayoutStage::Finished);
    if (state.Observer)
        state.Observer->redrawNeeded();
    state.IsModified = true;
}
