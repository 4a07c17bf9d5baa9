#pragma once
// The findings of the data check as the check-result window lists them, one
// row per finding, and the window's layout as its size changes. Plain data:
// the window shows the rows in its grid and places its controls where the
// layout says.
#include "inheritance/ListRows.h"
#include "model/FamilyRecords.h"

#include <QVector>
#include <cstdint>

namespace CheckResultCol {
constexpr int No = 0;       // the row number, 1 for the first finding
constexpr int Category = 1; // "家族関係" or "相続情報"
constexpr int ID = 2;       // hidden: the person id
constexpr int Person = 3;
constexpr int Message = 4;
constexpr int Hint = 5;
constexpr int Count = 6;
} // namespace CheckResultCol

// Row heights in twips: a hint of more than LongHint characters gets the taller row.
namespace CheckResultRow {
constexpr int Height = 480;
constexpr int TallHeight = 660;
constexpr int LongHint = 50;
} // namespace CheckResultRow

class CheckResultTable {
public:
    CheckResultTable();

    // The first intCount findings of results, in their order (a count beyond
    // the findings given stops at their end; 0 or less leaves the header alone).
    void SetCheckResult(int16_t intCount, const QVector<CheckResultData>& results);

    const ListRows& List() const { return m_list; }

private:
    ListRows m_list;
};

// Where the grid and the close button stand in the window's inner area, in
// twips. Resize follows a new inner size: in a direction where it exceeds
// 3000 the grid stretches to it and the button keeps to its far corner;
// where it is 3000 or less nothing moves in that direction.
struct CheckResultLayout {
    int gridLeft = 120;
    int gridTop = 120;
    int gridWidth = 10020;
    int gridHeight = 4800;
    int buttonLeft = 8820;
    int buttonTop = 5100;
    int buttonWidth = 1200;
    int buttonHeight = 420;

    // The inner size the start values are laid out for.
    static constexpr int StartWidth = 10260;
    static constexpr int StartHeight = 5760;

    void Resize(int innerWidth, int innerHeight);
};
