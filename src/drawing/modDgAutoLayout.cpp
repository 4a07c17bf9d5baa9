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
        } else {
            al.arrays.positions[i] = at.y();
            al.rows[i] = -at.x();
            al.arrays.extents[i] = RoundByUnit(alongY, state.GridUnit, 0);
            al.depths[i] = alongX;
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

// How far each placed person's frame and texts move, generation by
// generation; each row lies below the deepest box of the row before plus
// rowStep grid units. Persons not placed stay.
std::vector<QPointF> boxShifts(const DiagramState& state, const Alignment& al, double rowStep) {
    const bool vertical = state.IsVertical();
    const double unit = state.GridUnit;
    std::vector<QPointF> shifts(size_t(al.arrays.count()));
    std::vector<std::vector<int>> byGeneration(size_t(al.highestGeneration) + 1);
    for (int i = 0; i < al.arrays.count(); ++i)
        if (al.arrays.placed[size_t(i)] == 1)
            byGeneration[size_t(al.arrays.generations[size_t(i)])].push_back(i);
    double G = al.rootRow;
    for (const std::vector<int>& row : byGeneration) {
        double D = 0;
        for (int i : row) {
            const double along = al.arrays.positions[size_t(i)] - al.oldPoints[size_t(i)].x();
            const double across = al.oldPoints[size_t(i)].y() - G;
            shifts[size_t(i)] = vertical ? QPointF(along, -across) : QPointF(across, along);
            if (al.depths[size_t(i)] > D)
                D = al.depths[size_t(i)];
        }
        // Closed-up rows reckon the deepest box whole (rounded up): the
        // children's line bends one grid unit before their boxes and must
        // still pass clear of this row's boxes.
        G -= rowStep * unit + RoundByUnit(D, unit, rowStep < RowStepUnits ? 2 : 0);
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
    for (double rowStep = RowStepUnits; rowStep >= ClosestRowStepUnits; rowStep -= 1.0) {
        std::vector<QPointF> trial = boxShifts(state, al, rowStep);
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
    return false;
}

// The question of a list its paper cannot hold, about the rows as they
// first were (the shifts, and the outlines with their indexes that
// shiftedOutlines gives for them): the shifts grow by the fit's moves.
// False when the user cancelled.
bool fitAsked(const DiagramState& state, std::vector<QPointF>& shifts, const std::vector<int>& indexes,
              const std::vector<CanvasBox>& outlines, const AutoLayoutProgress& progress, ListLayoutFit& fit) {
    fit = FitListLayout(state, outlines, progress);
    if (fit.outcome == ListLayoutFit::Outcome::Cancelled)
        return false;
    addFitMoves(shifts, indexes, outlines, fit);
    return true;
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
// past the right edge of the printable area, where the shifts (the rows as
// they first were) put them, wrap their addresses to the room there, as the
// renewals wrap them, and the family is laid out anew, inside the open
// canvas edit. False when that does not fit either.
bool fitWrapped(DiagramState& state, const QVector<PersonData>& persons, Alignment& al, std::vector<QPointF>& shifts,
                ListLayoutFit& fit) {
    moveBoxes(state, al, shifts);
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
    // The trials of closed-up rows and wrapped addresses only where the
    // paper's room is large enough: a tree of 9000 persons on one sheet goes
    // straight to the question (the trials took its alignment from 170 to
    // 300 ms). A failed trial leaves al and shifts as they were.
    if (onPages && !(ListPaperCouldHold(state, outlines) &&
                     (fitClosedUp(state, al, shifts, fit) || fitWrapped(state, persons, al, shifts, fit)))) {
        // Nothing changes before the question: the trial goes back.
        edit->rollback();
        edit.reset();
        if (!fitAsked(state, shifts, indexes, outlines, progress, fit)) {
            if (progress)
                progress(AutoLayoutStage::Finished);
            return false;
        }
        edit.emplace(state.Document);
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
