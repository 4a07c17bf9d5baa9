/*
 * Builds the lists, labels and option boxes the relation dialogs are made of, fills the lists from
 * the code tables, and turns dates and persons into display text. The helpers keep no state
 * between calls: widgets, stores and records come in as arguments. A list has to be filled before
 * its names can be greyed, because the mark finds a name by the code held in its row. The person
 * picker is shown by a function the caller passes in, so the caller decides how a modal dialog
 * runs.
 */
#include "entry/RelationInputKit.h"

#include "entry/frmDgSelPerson.h"
#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"
#include "platform/core/VbText.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/widgets/FormKit.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <vector>

namespace RelationInputKit {

// The number of widths sets the number of columns: {300, 900, 900} gives three. Pass one width for
// each column of RelCol or CoupleCol, or the fill functions would write to columns that do not
// exist.
GridControl* relationList(QWidget* parent, const char* name, std::initializer_list<int> widths) {
    auto* grid = FormKit::named(new GridControl(parent), name);
    // Without fixed rows, row 0 is the first data row, which the loops over these lists count on.
    grid->setFixedRows(0);
    grid->setCols(int(widths.size()));
    int c = 0;
    for (int width : widths)
        grid->setColWidth(c++, width);
    grid->setWholeRowSelection(true);
    grid->setHighlightCurrent(true);
    grid->setMinimumHeight(150);
    // The outer width is that of eight full-width characters in the grid's own font, whatever the
    // column widths add up to.
    grid->setFixedWidth(grid->fontMetrics().horizontalAdvance(QString(8, QChar(0x4E00))));
    return grid;
}

// The hidden columns keep their texts, so the code and the sex of a row can still be read with
// valueMatrix.
void showOnlyNameColumn(GridControl* list, int nameCol) {
    for (int c = 0; c < list->cols(); ++c)
        list->setColHidden(c, c != nameCol);
    list->table()->horizontalHeader()->setSectionResizeMode(nameCol, QHeaderView::Stretch);
}

QLabel* nameLabel(QWidget* parent, const char* name) {
    auto* label = FormKit::named(new QLabel(parent), name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QString(12, QChar(0x4E00))));
    return label;
}

void FillChildNameList(GridControl* list, const CMaterial& material) {
    std::vector<RelationMaster> names;
    material.GetRelationMaster(names);
    // Dropping the old rows first lets the list be filled again without doubling its names.
    list->setRows(0);
    for (const RelationMaster& name : names) {
        if (name.kind != RelationKind::Child)
            continue;
        // Names of other kinds are skipped, so a row number is not the position in the table:
        // child, other, child become rows 0 and 1. The row is therefore taken from the list's own
        // length.
        const int row = list->rows();
        list->setRows(row + 1);
        list->setTextMatrix(row, RelColCode, QString::number(name.code));
        list->setTextMatrix(row, RelColSex, QString::number(name.sex));
        list->setTextMatrix(row, RelColName, name.name);
    }
    // Code that reads the choice takes a row below 0 as "nothing chosen", so the user has to pick
    // a name.
    list->setRow(-1);
}

void FillCoupleKindList(GridControl* list, const CMaterial& material) {
    std::vector<CoupleRelMaster> kinds;
    material.GetCoupleRelMaster(kinds);
    list->setRows(0);
    for (const CoupleRelMaster& kind : kinds) {
        const int row = list->rows();
        list->setRows(row + 1);
        list->setTextMatrix(row, CoupleColCode, QString::number(kind.code));
        list->setTextMatrix(row, CoupleColName, kind.name);
        list->setTextMatrix(row, CoupleColHusband, kind.husbandLabel);
        list->setTextMatrix(row, CoupleColWife, kind.wifeLabel);
    }
    list->setRow(-1);
}

void MarkUsedRelation(GridControl* list, const CPerson& store, int32_t lngFatherID, int32_t lngMotherID) {
    if (list->rows() == 0)
        return;
    // The reset comes before the test for two zero ids, so that clearing both parents also removes
    // the marks of the earlier pair.
    list->setCellForeColor(0, RelColName, list->rows() - 1, RelColName, list->foreColor());
    if (lngFatherID == 0 && lngMotherID == 0)
        return;
    // Every relation with these parents names one of them as a parent, so
    // the relations of that parent are all there is to look at.
    QVector<RelationData> relations;
    // The father is asked for first, the mother only when there is no father. With father 0 and
    // mother 7 the relations of 7 are read, and the loop keeps those whose father is 0 and whose
    // mother is 7.
    const int16_t count = store.GetRelationDataByParent(lngFatherID != 0 ? lngFatherID : lngMotherID, relations);
    for (int i = 0; i < count; ++i) {
        const RelationData& relation = relations[i];
        if (relation.fatherId != lngFatherID || relation.motherId != lngMotherID)
            continue;
        for (int r = 0; r < list->rows(); ++r) {
            if (list->valueMatrix(r, RelColCode) == relation.relationCode) {
                list->setCellForeColor(r, RelColName, r, RelColName, QColor(176, 176, 176));
                break;
            }
        }
    }
}

// The three options share the box as parent, so Qt lets only one of them be checked, and two such
// boxes in one dialog do not disturb each other.
QGroupBox* familyTypeBox(QWidget* parent, QRadioButton*& direct, QRadioButton*& adopt, QRadioButton*& illegitimate) {
    auto* box = new QGroupBox(QStringLiteral("家系"), parent);
    direct = new QRadioButton(QStringLiteral("実子（嫡出子）"), box);
    adopt = new QRadioButton(QStringLiteral("養子"), box);
    illegitimate = new QRadioButton(QStringLiteral("実子（非嫡出子）"), box);
    direct->setChecked(true);
    auto* column = new QVBoxLayout(box);
    column->addWidget(direct);
    column->addWidget(adopt);
    column->addWidget(illegitimate);
    column->addStretch();
    return box;
}

uint8_t familyType(const QRadioButton* adopt, const QRadioButton* illegitimate) {
    return uint8_t(adopt->isChecked()          ? FamilyType::Adopted
                   : illegitimate->isChecked() ? FamilyType::Illegitimate
                                               : FamilyType::Legitimate);
}

// setChecked does not emit clicked, so handlers connected to that signal do not run here.
void selectFamilyType(int16_t intFamilyType, QRadioButton* direct, QRadioButton* adopt, QRadioButton* illegitimate) {
    switch (intFamilyType) {
    case FamilyType::Adopted:
        adopt->setChecked(true);
        break;
    case FamilyType::Illegitimate:
        illegitimate->setChecked(true);
        break;
    default:
        direct->setChecked(true);
        break;
    }
}

QString PlainDateText(const CCalendar& calendar, const DateData& date) {
    return date.adDate > 0 ? calendar.ConvDateDataStr(date, QStringLiteral("0")) : QStringLiteral(" -- ");
}

QString PersonConditionLine(const CCalendar& calendar, const PersonData& person, bool blnRetirement) {
    QString condition = QStringLiteral("出生：") + PlainDateText(calendar, person.birth);
    if (person.deceased)
        condition += QStringLiteral("  死亡：") + PlainDateText(calendar, person.death);
    if (blnRetirement && person.retired)
        condition += QStringLiteral("  隠居：") + PlainDateText(calendar, person.retirement);
    return VbText::trim(condition);
}

QString MakePersonInfo(const CCalendar& calendar, const PersonData& person) {
    QString text = QStringLiteral("出生：") + PlainDateText(calendar, person.birth);
    if (person.deceased)
        text += QStringLiteral("\r\n死亡：") + PlainDateText(calendar, person.death);
    return text;
}

// The function passed as run must return only after the picker has closed, since the chosen id and
// the job are read right after it.
int16_t PickPerson(QDialog& form, QWidget* button, const CPerson& store, const CCalendar& calendar,
                   std::initializer_list<int32_t> excluded, uint8_t bytFilter, int32_t lngDefault, int32_t& lngID,
                   const std::function<void(QDialog&)>& run) {
    frmDgSelPerson picker(calendar);
    // The store's list is shared, not copied: the excluded persons are
    // passed over while the rows are made.
    QVector<PersonData> persons;
    store.GetPersonDataAll(persons);
    picker.AddPersonRows(persons, std::vector<int32_t>(excluded));
    if (bytFilter != 0)
        picker.SetFilter(bytFilter);
    if (lngDefault > 0)
        picker.SetDefault(lngDefault);
    // The size has to be settled before the height is used for centring.
    picker.adjustSize();
    const QRect frame = form.geometry();
    // With the form at left 50, top 100 and height 600, a button 300 from its left edge and a
    // picker 400 high, the picker goes to x 350 and y 100 + 200 / 2 = 200.
    picker.move(frame.left() + button->mapTo(&form, QPoint(0, 0)).x(),
                frame.top() + (frame.height() - picker.height()) / 2);
    run(picker);
    lngID = picker.GetSelPersonID();
    return picker.GetJob();
}

} // namespace RelationInputKit
