#pragma once
// What the relation dialogs share: the relation-name and couple-kind lists,
// the grey mark of names already given to siblings, the 家系 options, a
// person's date texts and the person picker placed beside the button that
// opened it. The relation step after adding a person, the parent relation
// input and the couple relation input are built from these, so that the three
// offer, mark and place alike.
#include "model/FamilyRecords.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

class CCalendar;
class CMaterial;
class CPerson;
class GridControl;
class QDialog;
class QGroupBox;
class QLabel;
class QRadioButton;
class QString;
class QWidget;

namespace RelationInputKit {

// Columns of a relation-name list: the code, the sex the name belongs to (1
// son, 2 daughter) and the name.
enum RelCol { RelColCode = 0, RelColSex = 1, RelColName = 2 };
// Columns of a couple-kind list: the code, the kind's name and the labels of
// a male and of a female partner.
enum CoupleCol { CoupleColCode = 0, CoupleColName = 1, CoupleColHusband = 2, CoupleColWife = 3 };

// A list without header, chosen by whole rows and marking its current row
// itself, with these column widths in twips.
GridControl* relationList(QWidget* parent, const char* name, std::initializer_list<int> widths);
// Shows only the name column of a list, stretched across it.
void showOnlyNameColumn(GridControl* list, int nameCol);

// A name label in a sunken box, wide enough for a long name.
QLabel* nameLabel(QWidget* parent, const char* name);

// Fills the list with one row per child-kind relation name of the code
// table, in table order (code, sex, name); no row is current.
void FillChildNameList(GridControl* list, const CMaterial& material);
// Fills the list with one row per couple kind, in table order; no row is current.
void FillCoupleKindList(GridControl* list, const CMaterial& material);

// Gives every name of the list its normal colour, then greys (RGB 176, 176,
// 176) the first name of each code a stored relation with exactly this
// father and this mother uses (0 matches only 0). Both ids 0 grey nothing.
// The grey only informs: a grey name can still be chosen.
void MarkUsedRelation(GridControl* list, const CPerson& store, int32_t lngFatherID, int32_t lngMotherID);

// The 家系 box with its three options, 実子（嫡出子） selected.
QGroupBox* familyTypeBox(QWidget* parent, QRadioButton*& direct, QRadioButton*& adopt, QRadioButton*& illegitimate);
// The family type of the options: 養子, else 実子（非嫡出子）, else 実子（嫡出子）
// (also when none is selected).
uint8_t familyType(const QRadioButton* adopt, const QRadioButton* illegitimate);
// Selects the option of a family type; an unknown type selects 実子（嫡出子）.
void selectFamilyType(int16_t intFamilyType, QRadioButton* direct, QRadioButton* adopt, QRadioButton* illegitimate);

// A date in the calendar's plain form, or " -- " when there is none.
QString PlainDateText(const CCalendar& calendar, const DateData& date);
// The one-line condition of a person block: "出生：" and the birth date, then
// for a deceased person "  死亡：" and the death date and, with
// blnRetirement, for a retired person "  隠居：" and the retirement date;
// trimmed at both ends. A missing date reads " -- ".
QString PersonConditionLine(const CCalendar& calendar, const PersonData& person, bool blnRetirement);
// "出生：" and the birth date; for a deceased person a line break (CR LF),
// "死亡：" and the death date. A missing date reads " -- ".
QString MakePersonInfo(const CCalendar& calendar, const PersonData& person);

// Offers every stored person except the excluded ids in a person picker
// narrowed to bytFilter (1 men, 2 women, 0 everyone) with lngDefault current
// when above 0. The picker's left edge lines up with the button's, and its
// middle with the form's; run shows it modally. Returns the picker's job and
// sets lngID to the chosen id (-1 unless OK).
int16_t PickPerson(QDialog& form, QWidget* button, const CPerson& store, const CCalendar& calendar,
                   std::initializer_list<int32_t> excluded, uint8_t bytFilter, int32_t lngDefault, int32_t& lngID,
                   const std::function<void(QDialog&)>& run);

} // namespace RelationInputKit
