#pragma once
// The text rows of a person box, for either diagram kind. The producers read
// the person, the store, the code tables, the calendar and the options of the
// diagram state; they draw nothing. The person box, its renewal and the
// word-processor export turn the rows into texts.
//
// Row types (PersonAttrDrawData::intType):
//   0 heading and text: strHed in the heading column, strAttr in the text
//     column, ordinary height (2.5)
//   1 name row of the explanation diagram: strAttr in the text column at the
//     name height; strHed (the relationship caption) in the heading column
//   2 name row of the statutory list: strAttr from the heading column on, at
//     the name height
//   3 full-width row: strAttr from the heading column on, ordinary height
// Print types (intPrintType, written on the row texts of horizontal writing):
//   0 printed where drawn, 1 on the canvas only, 2 and 3 printed at a
//   recomputed position.
//
// Widths are counted in code-page bytes (full-width 2, half-width 1). Dates,
// ages and shares are written in full-width form. Run-time errors pass to
// the caller.
#include "common/CPersonAttrDrawList.h"
#include "drawing/DiagramState.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace PersonRowType {
constexpr int16_t Attr = 0;
constexpr int16_t Name = 1;
constexpr int16_t InfoName = 2;
constexpr int16_t Wide = 3;
} // namespace PersonRowType

namespace PersonRowPrint {
constexpr int16_t Printed = 0;
constexpr int16_t CanvasOnly = 1;
constexpr int16_t Caption = 2;
constexpr int16_t Represented = 3;
} // namespace PersonRowPrint

// The rows of an explanation diagram's box, first row first. strHeading gets
// the person's inheritance kinds ("相続人（承認・放棄）"), empty when the
// person is heir of no record. rows is replaced; returns the row count.
int16_t MakePersonAttrList(const DiagramState& state, const PersonData& person, QString& strHeading,
                           std::vector<PersonAttrDrawData>& rows);

// The rows of a statutory information list's box (no heading; always
// horizontal writing, so no hyphen is replaced; dates in digits). The
// addresses and the decedent's domicile wrap at intPlaceWidth bytes. rows
// is replaced; returns the row count.
constexpr int16_t PlaceRowWidth = 40;
int16_t MakePersonAttrListInfo(const DiagramState& state, const PersonData& person,
                               std::vector<PersonAttrDrawData>& rows, int16_t intPlaceWidth = PlaceRowWidth);

// The caption of one inheritance record by kind and condition: "" for kind 0,
// the kind's name for kinds 1 and 2, its printed name when accepted
// (condition 1), "死亡（…）" for condition 14, else "分割（kind・condition）".
QString GetInheritanceCaption(const CMaterial& material, int16_t intKind, int16_t intCondition);

// ---- shared by the two producers

// The kanji surname, "　" and the given name, trimmed of half-width blanks.
QString GetPersonKanjiName(const PersonData& person);
// The name as a box shows it: "？" when the person has neither kanji name.
QString GetPersonBoxName(const PersonData& person);
// Appends the text wrapped at intLimit bytes: the first line with strHed,
// every further line with an empty heading, all of one type and print type.
void AddWrappedRows(CPersonAttrDrawList& list, const QString& strHed, const QString& strText, int16_t intLimit,
                    int16_t intType, int16_t intPrintType);
