#pragma once
// Automatic person alignment (人物整列): the recursive family layout that
// gives every person reached from a root a place along the sibling axis and a
// generation, and the command that moves the person boxes there and redraws
// every relation line.
//
// The sibling axis is the canvas x axis in vertical writing and the y axis in
// horizontal writing. Positions on it decrease as the layout proceeds: the
// first child of a couple takes the couple's start and each further sibling
// lies lower; a box at position p covers p down to p minus its extent. All
// lengths are drawing units; the sibling gap is twice the grid unit.
#include "drawing/DiagramState.h"

#include <QHash>
#include <QPair>
#include <cstdint>
#include <functional>
#include <vector>

// The layout's working arrays, parallel and indexed 0 to n - 1 in the
// alignment's person order (persons by birth date). The caller fills them;
// every level of the layout shares them.
struct AutoLayoutArrays {
    std::vector<int32_t> personIds;
    // In: the box's coordinate on the sibling axis. Out: the assigned one of
    // every placed person (persons beyond a pushed first spouse move too).
    std::vector<double> positions;
    // The box's extent along the sibling axis, snapped to the grid; 0 for a
    // person without a box.
    std::vector<double> extents;
    // 0 for the root and for persons never reached; one more per child step,
    // equal for spouses.
    std::vector<int16_t> generations;
    // 1 once the person has its position (the caller flags the root).
    std::vector<uint8_t> placed;

    // n persons, positions and extents 0, nobody placed.
    void resize(int n);
    int count() const { return static_cast<int>(personIds.size()); }
};

// The recursive layout over one set of arrays. The family links it follows
// are gathered once from the store when it is made: a person counts as a
// child only of the parent pair of their first parent record, and as a spouse
// only of the partner of their first couple record (a child with natural and
// adoptive parents is laid out under the pair recorded first). Candidates are
// taken in ascending index order.
//
// Neither procedure touches the canvas. Each traps run-time errors: it shows
// the error box titled with its own name and returns 0, leaving in the arrays
// what it had written.
class FamilyLayout {
public:
    // Reads the store's parent and couple records for the arrays' persons;
    // the arrays must stay alive and keep their length while the layout runs.
    FamilyLayout(const DiagramState& state, AutoLayoutArrays& arrays);

    // Lays out the children of the pair (person, partner) from dblStart
    // downwards, each with its own branch, then the person's spouses with
    // theirs, and returns the stretch of sibling axis they take (0 when the
    // person has neither). The person's own position, generation and flag
    // are the caller's. Partner 0 takes the children recorded with the
    // person as their only parent.
    //
    // With the option 配偶者配置方法 0 and two or more spouses, the first
    // spouse goes to the far side: at dblStart plus the room its branches
    // need (at least its extent and one gap), and every person of this
    // generation or later lying beyond dblStart is pushed out as far. The
    // room is rounded to a whole number, halves to the even one.
    double DgAutoLayout(double dblStart, double dblExtent, int16_t intGeneration, int32_t lngPersonID,
                        int32_t lngPartnerID);

    // Measures the stretch DgAutoLayout would give the same branch without
    // placing anybody; every person counted is marked instead (see marked()).
    // Spouses are counted only with blnSpouse; there is no first-spouse rule.
    double DgAutoLayoutWidth(double dblStart, double dblExtent, int32_t lngPersonID, int32_t lngPartnerID,
                             bool blnSpouse);

    // The marks of DgAutoLayoutWidth: freshMarks() clears them all.
    void freshMarks() { ++m_markRound; }
    bool marked(int index) const { return m_marks[size_t(index)] == m_markRound; }

private:
    const std::vector<int>& childrenOf(int32_t lngPersonID, int32_t lngPartnerID) const;
    const std::vector<int>& spousesOf(int32_t lngPersonID) const;
    std::vector<int> unplaced(const std::vector<int>& candidates) const;
    std::vector<int> unmarked(const std::vector<int>& candidates) const;
    double layout(double a, double b, int16_t g, int32_t d, int32_t k);
    double width(double a, double b, int32_t d, int32_t k, bool blnSpouse);
    void mark(int index) { m_marks[size_t(index)] = m_markRound; }

    AutoLayoutArrays& m_arrays;
    double m_gap;
    bool m_firstSpouseAcross;
    // Indexes by the sorted parent pair of their first parent record.
    QHash<QPair<int32_t, int32_t>, std::vector<int>> m_children;
    // Indexes by the partner their first couple record names.
    QHash<int32_t, std::vector<int>> m_spouses;
    std::vector<uint32_t> m_marks;
    uint32_t m_markRound = 1;
};

// The nearest whole number, halves to the even one (2.5 gives 2, -3.5 gives
// -4); beyond the 64-bit range (or not a number) an overflow error.
int64_t RoundHalfEven(double dblValue);

// The alignment's person order: indexes into persons sorted by birth date
// with an exchange sort, which keeps no order among equal dates (and that
// order decides the order of children and spouses); persons without a birth
// date come last, by the rank their relation text names (長男 and 長女 1,
// 二男 2 … 十男 10; any other text after every rank) and then in store order.
std::vector<int> AutoLayoutBirthOrder(const QVector<PersonData>& persons);

// What the alignment tells its caller while it works.
enum class AutoLayoutStage {
    Started,    // the question was answered Yes: the work begins (busy pointer on)
    BoxesMoved, // inside the canvas edit: every box stands in its new place, the lines are not redrawn yet
    Finished,   // the work is over, done or failed, before any box it shows (busy pointer off)
    Asking,     // a further question is about to be shown (busy pointer off until Started again)
};
using AutoLayoutProgress = std::function<void(AutoLayoutStage)>;

// The alignment command (人物整列): asks first; arranges every person box
// reachable from the decedent's topmost ancestor as a family tree (in
// vertical writing generations go down and siblings towards smaller x; in
// horizontal writing generations go right and siblings down), the root
// keeping its row; persons not reached keep their boxes; every relation line
// is deleted and drawn again from the store. One canvas edit: one undo step,
// CanUndo 1, the observer asked to redraw, IsModified set. The store is not
// changed.
//
// A statutory list (horizontal writing) is laid out onto its printed pages:
// every box reached is moved, with the boxes beyond it, until it lies whole
// inside a page's printable area, clear of the title band and of the creator
// block with the closing note's line (see FitBoxesToRooms); a tree that does
// not fit from the root's place is tried from the first page's top-left
// corner. While the list's own paper, at its scale and on its sheets, cannot
// hold the tree, the boxes whose addresses were wrapped to the room of their
// old place take their full rows again, and the generations' rows close up a grid unit at a time, to
// one unit beyond the row before's deepest box rounded up to the grid (the
// children's line, which bends one unit before their boxes, stays clear); then each branch's row moves up
// beside the boxes of earlier generations across from it (siblings and spouses sharing one row), and only then are
// the addresses of boxes still past the page's right edge wrapped to the room there. Where it still cannot fit, a
// question says so (about the rows as they first were), with a button for each way out: the largest scale of the
// paper dialog's list that fits; the fewest more sheets down on which the same trials lay the tree out at the present
// scale with a person on every sheet (else the fewest that hold the rows as they first were with a person on every
// sheet, at the present scale or else at the largest smaller scale whose box text stays readable, 5 pt); keeping
// paper and scale; cancel. A scale that takes the box text below 5 pt is said to,
// and the sheets are then the default. Keeping lays out what fits and puts the boxes that do not past the sheets, never
// in a band, for the check before printing to name; where no scale or sheets would fit, a Yes/No question offers only
// that. Cancel changes nothing. The closing note is then put once just below the lowest box (DgPlaceMarginInfo), in the
// same canvas edit.
//
// The climb to the root follows each person's first parent record (father
// before mother) and stops at the last person the store holds. A run-time
// error (an exception from progress included) leaves the drawing exactly as
// it was, with the undo history and CanUndo unchanged, and shows the error
// box titled "人物整列".
void mnuMapAutoLayout_Click(DiagramState& state, const AutoLayoutProgress& progress = {});
