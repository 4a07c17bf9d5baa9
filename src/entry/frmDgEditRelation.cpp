/*
 * Lets the user edit one person's couple and parent relations and the relation text, and lists the
 * children for reading. The grids are the working copy: SetRelationData fills them, the add, edit
 * and delete commands change them through small input dialogs, and GetRelationData and
 * GetCoupleRelData rebuild records from their hidden columns. SetPersonInfo has to come before
 * SetRelationData, because the person's id decides which side of a couple record is the partner.
 * The store is only read here; the caller takes the results after OK, which first has to pass
 * CheckRelationData. Changes also set an edit flag per list, and deletions collect the ids of the
 * other persons involved.
 */
#include "entry/frmDgEditRelation.h"

#include "common/modQuorvane_canvas.h"
#include "common/modQuorvane_ui.h"
#include "entry/PickerDialog.h"
#include "entry/RelationInputKit.h"
#include "entry/frmDgInpCoupleRel.h"
#include "entry/frmDgInpRelation.h"
#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"
#include "model/CurrentSpouseRule.h"
#include "platform/core/VbText.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/widgets/FormKit.h"
#include "platform/ui/widgets/InputLimit.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <array>
#include <list>

namespace {

const QString TitleRelation = QStringLiteral("関係情報");
constexpr long ManualPage = 38;
// This limit and the next one are tested only when the user adds a row; SetRelationData lists as
// many records as it is handed.
constexpr int MaxParentRows = 5;
constexpr int MaxCoupleRows = 10;
// A limit in bytes, not characters: at two bytes for a full-width character, 40 bytes are the 20
// characters the text box is made wide enough for.
constexpr int RelationDispBytes = 40;
// Where the input dialogs open: this far (in twips) below the editor's top.
constexpr int InputTopTwips = 2700;

// Couple grid columns. The last one, hidden, keeps which side of its record
// the person stands on, so that a record handed in goes back with the same
// husband and wife whatever the person's sex.
enum CoupleCol {
    // The values are grid column indexes, so their order has to match the column list given to
    // section() in the constructor. Column 0 is the row number in all three lists, which RemoveRow
    // relies on.
    CoupleColNo = 0,
    CoupleColID = 1,
    CoupleColCode = 2,
    // The partner's person id. Handing back, deleting and the duplicate check work from this cell,
    // not from the name shown.
    CoupleColPartnerID = 3,
    CoupleColPartner = 4,
    CoupleColBirth = 5,
    CoupleColLabel = 6,
    CoupleColSide = 7,
};
// The person's side of a couple record.
constexpr int SideHusband = 1;
// GetCoupleRelData tests for SideHusband alone, so any other value in the side cell is handed back
// as the wife's side.
constexpr int SideWife = 2;

// Same rule as for the couple columns: the order follows the column list in the constructor. The
// code, family type and parent ids are the data handed back; the two names and the relation name
// are only shown.
enum ParentCol {
    ParentColNo = 0,
    ParentColID = 1,
    ParentColCode = 2,
    ParentColFamilyType = 3,
    ParentColFatherID = 4,
    ParentColMotherID = 5,
    ParentColFather = 6,
    ParentColMother = 7,
    ParentColName = 8,
};

// Unlike the ID column of the other two lists, ChildColID holds the child's person id and not the
// id of the relation record.
enum ChildCol { ChildColNo = 0, ChildColID = 1, ChildColName = 2, ChildColBirth = 3, ChildColRelation = 4 };

// One grid column as the constructor describes it. Widths are in twips, 1440 to the inch, so they
// follow the screen's resolution; a column that is not shown still holds data.
struct Column {
    const char* header;
    int twips;
    bool shown;
};

// The fixed-pitch face the lists and the person's texts are written in.
QFont listFont(const QFont& base) {
    // Works on a copy of the widget's own font, so the size and weight stay and only the family
    // changes.
    QFont font(base);
    font.setFamily(QStringLiteral("IPAGothic"));
    return font;
}

// Builds a list with nothing but its header row. The columns are numbered in the order given,
// hidden ones included, and only the shown ones count towards the width.
GridControl* relationGrid(QWidget* parent, const char* name, std::initializer_list<Column> columns, int rowsShown) {
    auto* grid = FormKit::named(new GridControl(parent), name);
    grid->setFont(listFont(grid->font()));
    // Row 0 is the header, so an empty list has rows() == 1 and data starts at row 1. dataRows and
    // the loops over the lists depend on this.
    grid->setFixedRows(1);
    grid->setRows(1);
    grid->setCols(int(columns.size()));
    int c = 0;
    int width = 0;
    for (const Column& column : columns) {
        grid->setTextMatrix(0, c, QString::fromUtf8(column.header));
        grid->setColWidth(c, column.twips);
        grid->setColHidden(c, !column.shown);
        if (column.shown)
            width += column.twips;
        ++c;
    }
    grid->setColAlignment(0, Qt::AlignCenter);
    grid->setWholeRowSelection(true);
    grid->setHighlightCurrent(true);
    // Twips to pixels, plus 24 pixels to spare. The couple list shows 300 + 2400 + 2100 + 1080 =
    // 5880 twips, which at 96 dpi is 392 pixels, so its minimum width is 416.
    grid->setMinimumWidth(width * grid->logicalDpiX() / 1440 + 24);
    // Allows one and a half text lines for each row and counts the header as one more row. With 3
    // rows shown and a line spacing of 16 pixels this gives 16 * 4 * 3 / 2 + 8 = 104.
    grid->setFixedHeight(grid->fontMetrics().lineSpacing() * (rowsShown + 1) * 3 / 2 + 8);
    return grid;
}

// Widens a column to the sample text where the list's face needs more room
// than the column's width, so that the longest relation name shows whole.
void fitColumnTo(GridControl* grid, int col, const QString& sample) {
    // Pixels to twips, with 16 pixels of room around the text. A sample 144 pixels wide at 96 dpi
    // needs (144 + 16) * 1440 / 96 = 2400 twips. The grid must already have its list font, or the
    // measure is wrong.
    const int needed = (grid->fontMetrics().horizontalAdvance(sample) + 16) * 1440 / grid->logicalDpiX();
    const int width = grid->colWidth(col);
    if (needed > width) {
        grid->setColWidth(col, needed);
        // relationGrid summed the old column widths, so the minimum width has to grow by the same
        // amount. Going from 1080 to 2400 twips at 96 dpi adds 88 pixels.
        grid->setMinimumWidth(grid->minimumWidth() + (needed - width) * grid->logicalDpiX() / 1440);
    }
}

// A section: its caption above the grid, and the buttons (if any) in a
// column at its right.
QFrame* section(QWidget* parent, const char* name, const QString& caption, GridControl*& grid, const char* gridName,
                std::initializer_list<Column> columns, int rowsShown, std::initializer_list<QPushButton*> buttons) {
    auto* frame = FormKit::named(new QFrame(parent), name);
    frame->setFrameShape(QFrame::NoFrame);
    // Sets the caller's pointer through the reference. This is where vsfgCoupleRel, vsfgRelation
    // and vsfgChild get their grids, so nothing may use them before their section is built.
    grid = relationGrid(frame, gridName, columns, rowsShown);
    auto* layout = new QGridLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, frame), 0, 0);
    layout->addWidget(grid, 1, 0);
    auto* column = new QVBoxLayout;
    for (QPushButton* button : buttons) {
        // The buttons were created as children of the dialog. A Qt layout manages children of the
        // widget it is installed on, so they move to the frame.
        button->setParent(frame);
        column->addWidget(button);
    }
    // Keeps the buttons at the top of the column. Without buttons the column has no width of its
    // own, which is why the constructor adds a spacer to the child section.
    column->addStretch();
    layout->addLayout(column, 1, 1);
    layout->setColumnStretch(0, 1);
    return frame;
}

// The number of rows below the header, which is also the index of the last data row.
int dataRows(const GridControl* grid) {
    return grid->rows() - 1;
}

// Ids, codes and family types are kept in the cells as text; this reads them back as numbers.
// Callers narrow the result further where the record's field is smaller.
int32_t cellNumber(const GridControl* grid, int row, int col) {
    return int32_t(grid->valueMatrix(row, col));
}

void warn(const QString& text, const QString& title) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, title);
}

} // namespace

frmDgEditRelation::frmDgEditRelation(const CPerson& store, const CMaterial& material, const CCalendar& calendar,
                                     const QString& strManualFile, QWidget* parent)
    : OkForm(parent), m_store(store), m_material(material), m_calendar(calendar), m_manualFile(strManualFile) {
    setWindowTitle(QStringLiteral("関係情報 編集"));

    // The person.
    auto* person = new QFrame(this);
    person->setFrameShape(QFrame::NoFrame);
    lblPersonName = RelationInputKit::nameLabel(person, "lblPersonName");
    lblPersonKana = RelationInputKit::nameLabel(person, "lblPersonKana");
    lblSex = FormKit::named(new QLabel(person), "lblSex");
    lblCondition = FormKit::named(new QLabel(person), "lblCondition");
    for (QLabel* label : {lblPersonName, lblPersonKana, lblSex, lblCondition})
        label->setFont(listFont(label->font()));
    // Reserves room for two characters, so the label keeps its place in the row even when the sex
    // is not recorded and its text is empty.
    lblSex->setMinimumWidth(lblSex->fontMetrics().horizontalAdvance(QStringLiteral("男男")));
    auto* personLayout = new QGridLayout(person);
    personLayout->setContentsMargins(0, 0, 0, 0);
    personLayout->addWidget(new QLabel(QStringLiteral("人物情報"), person), 0, 0);
    personLayout->addWidget(lblPersonKana, 0, 1);
    personLayout->addWidget(lblPersonName, 1, 1);
    personLayout->addWidget(lblSex, 1, 2);
    personLayout->addWidget(lblCondition, 2, 1, 1, 3);
    personLayout->setColumnStretch(3, 1);

    // The display text.
    txtRelation = FormKit::textBox(this, "txtRelation", InputLimit::ImeMode::Hiragana);
    txtRelation->setFont(listFont(txtRelation->font()));
    // The sample is 20 full-width characters, the longest such text that RelationDispBytes allows
    // at two bytes each.
    FormKit::fitWidthTo(txtRelation, QString(20, QChar(0x4E00)));
    auto* relationRow = new QHBoxLayout;
    relationRow->addWidget(new QLabel(QStringLiteral("続柄表記"), this));
    relationRow->addWidget(txtRelation);
    relationRow->addStretch();

    // The buttons have to exist before section() is called, since it takes them in its button list
    // and lays them out.
    cmdAddCouple = FormKit::pushButton(QStringLiteral("追加"), this, "cmdAddCouple");
    cmdEditCouple = FormKit::pushButton(QStringLiteral("編集"), this, "cmdEditCouple");
    cmdDelCouple = FormKit::pushButton(QStringLiteral("削除"), this, "cmdDelCouple");
    // The entries stand in the order of CoupleCol. Adding or moving a column means changing both,
    // or the hidden ids are read from the wrong cells. The same holds for the two lists below.
    fraCoupleRel = section(this, "fraCoupleRel", QStringLiteral("配偶者"), vsfgCoupleRel, "vsfgCoupleRel",
                           {{"", 300, true},
                            {"ID", 600, false},
                            {"ｺｰﾄﾞ", 600, false},
                            {"配偶者ID", 600, false},
                            {"配偶者", 2400, true},
                            {"生年月日", 2100, true},
                            {"関係", 1080, true},
                            {"夫妻", 300, false}},
                           3, {cmdAddCouple, cmdEditCouple, cmdDelCouple});
    cmdAdd = FormKit::pushButton(QStringLiteral("追加"), this, "cmdAdd");
    cmdEdit = FormKit::pushButton(QStringLiteral("編集"), this, "cmdEdit");
    cmdDelete = FormKit::pushButton(QStringLiteral("削除"), this, "cmdDelete");
    fraRelation = section(this, "fraRelation", QStringLiteral("親"), vsfgRelation, "vsfgRelation",
                          {{"", 300, true},
                           {"ID", 300, false},
                           {"ｺｰﾄﾞ", 300, false},
                           {"家系", 300, false},
                           {"父親ID", 600, false},
                           {"母親ID", 600, false},
                           {"父親", 2250, true},
                           {"母親", 2250, true},
                           {"親との続柄", 1080, true}},
                          3, {cmdAdd, cmdEdit, cmdDelete});
    // No buttons: the children are shown for reference, and none of the commands changes this
    // list.
    fraChild = section(
        this, "fraChild", QStringLiteral("子"), vsfgChild, "vsfgChild",
        {{"", 300, true}, {"ID", 600, false}, {"子", 2400, true}, {"生年月日", 2100, true}, {"続柄", 1080, true}}, 4,
        {});
    fitColumnTo(vsfgCoupleRel, CoupleColLabel, QStringLiteral("内縁夫"));
    fitColumnTo(vsfgRelation, ParentColName, QStringLiteral("九男以降（非嫡出）"));
    fitColumnTo(vsfgChild, ChildColRelation, QStringLiteral("九男以降（非嫡出）"));
    // The child section lines its grid up with the two above, which have buttons beside them.
    fraChild->layout()->addItem(new QSpacerItem(cmdAdd->sizeHint().width(), 0));

    cmdHelp = FormKit::pushButton(QStringLiteral("ヘルプ"), this, "cmdHelp");
    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOK");
    cmdCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), this, "cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(person);
    layout->addLayout(relationRow);
    layout->addWidget(fraCoupleRel);
    layout->addWidget(fraRelation);
    layout->addWidget(fraChild);
    layout->addLayout(buttons);

    connect(cmdAdd, &QPushButton::clicked, this, &frmDgEditRelation::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmDgEditRelation::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDgEditRelation::cmdDelete_Click);
    connect(cmdAddCouple, &QPushButton::clicked, this, &frmDgEditRelation::cmdAddCouple_Click);
    connect(cmdEditCouple, &QPushButton::clicked, this, &frmDgEditRelation::cmdEditCouple_Click);
    connect(cmdDelCouple, &QPushButton::clicked, this, &frmDgEditRelation::cmdDelCouple_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmDgEditRelation::cmdHelp_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDgEditRelation::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgEditRelation::cmdCancel_Click);
    finishControls({txtRelation, vsfgCoupleRel, cmdAddCouple, cmdEditCouple, cmdDelCouple, vsfgRelation, cmdAdd,
                    cmdEdit, cmdDelete, vsfgChild, cmdHelp, cmdOK, cmdCancel});

    // Has to come last, because it works on the text box and grids created above.
    Form_Load();
}

// Puts the dialog into its empty state: lists without data, no edits noted, no deletions and no
// person. The list of deleted ids is emptied here only; SetRelationData resets the edit flags but
// not that list.
void frmDgEditRelation::Form_Load() {
    InputLimit::setByteLimit(txtRelation, RelationDispBytes);
    vsfgRelation->setRows(1);
    vsfgCoupleRel->setRows(1);
    m_isOK = false;
    m_editRelation = false;
    m_editCoupleRel = false;
    m_delRelation.clear();
    m_person = PersonData();
}

// ---------------------------------------------------------------- Filling

void frmDgEditRelation::SetPersonInfo(const PersonData& person) {
    // The whole record is kept because later steps need it: the id for sides and child ids, the
    // sex for partner and label choices, and isDecedent for whether a relation text is proposed.
    m_person = person;
    lblPersonName->setText(PersonDisplayName(person));
    // The trim removes the joining space when the surname or the given name has no kana.
    lblPersonKana->setText(VbText::trim(person.surnameKana + QLatin1Char(' ') + person.givenNameKana));
    lblSex->setText(person.sex == Sex::Male     ? QStringLiteral("男")
                    : person.sex == Sex::Female ? QStringLiteral("女")
                                                : QString());
    FormKit::setTextColour(lblSex, SexTextColour(person.sex));
    lblCondition->setText(RelationInputKit::PersonConditionLine(m_calendar, person, true));
}

// The name as the lists show it. The suffix depends on the family type alone; a type other than
// adopted or illegitimate leaves the plain name. MakeRelationDisp builds its text separately and
// adds only the suffix for adoption.
QString frmDgEditRelation::RelationNameWithSuffix(int16_t intCode, int16_t intFamilyType) const {
    QString name = m_material.GetRelationNameByCode(intCode);
    if (intFamilyType == FamilyType::Adopted)
        name += QStringLiteral("（養子）");
    else if (intFamilyType == FamilyType::Illegitimate)
        name += QStringLiteral("（非嫡出）");
    return name;
}

void frmDgEditRelation::SetCoupleRowPartner(int row, int32_t lngPartnerID) {
    // The id is written before the lookup, so a partner the store does not hold still goes back to
    // the caller with its id. Only the name, colour and birth date are then not filled in.
    vsfgCoupleRel->setTextMatrix(row, CoupleColPartnerID, QString::number(lngPartnerID));
    PersonData partner;
    if (m_store.GetPersonData(lngPartnerID, partner)) {
        vsfgCoupleRel->setTextMatrix(row, CoupleColPartner, PersonDisplayName(partner));
        vsfgCoupleRel->setCellForeColor(row, CoupleColPartner, row, CoupleColPartner, SexTextColour(partner.sex));
        vsfgCoupleRel->setTextMatrix(row, CoupleColBirth,
                                     m_calendar.ConvDateDataStr(partner.birth, QStringLiteral("1")));
    }
}

// Writes code, family type and shown name together. The first two are what GetRelationData hands
// back, so changing one cell alone would make the list show something other than what is returned.
void frmDgEditRelation::SetParentRowRelation(int row, int16_t intCode, uint8_t bytFamilyType) {
    vsfgRelation->setTextMatrix(row, ParentColCode, QString::number(intCode));
    vsfgRelation->setTextMatrix(row, ParentColFamilyType, QString::number(bytFamilyType));
    vsfgRelation->setTextMatrix(row, ParentColName, RelationNameWithSuffix(intCode, bytFamilyType));
}

// Does the same for father and mother through one loop, index 0 being the father and 1 the mother.
// An id the store does not find, such as that of a parent not given, is still written, but no name
// or colour is set.
void frmDgEditRelation::SetParentRowParents(int row, int32_t lngFatherID, int32_t lngMotherID) {
    const std::array<std::pair<int, int>, 2> cols{
        {{ParentColFatherID, ParentColFather}, {ParentColMotherID, ParentColMother}}};
    const int32_t ids[2] = {lngFatherID, lngMotherID};
    for (int i = 0; i < 2; ++i) {
        vsfgRelation->setTextMatrix(row, cols[i].first, QString::number(ids[i]));
        PersonData parent;
        if (m_store.GetPersonData(ids[i], parent)) {
            vsfgRelation->setTextMatrix(row, cols[i].second, PersonDisplayName(parent));
            vsfgRelation->setCellForeColor(row, cols[i].second, row, cols[i].second, SexTextColour(parent.sex));
        }
    }
}

void frmDgEditRelation::SetRelationData(const QVector<CoupleRelData>& couples, const QVector<RelationData>& parents,
                                        const QVector<RelationData>& children, const QString& strRelation) {
    // Filling the lists is not an edit, so both flags start out false and are set only by the
    // commands.
    m_editRelation = false;
    m_editCoupleRel = false;

    // Cutting back to the header row drops what an earlier call listed.
    vsfgCoupleRel->setRows(1);
    for (const CoupleRelData& couple : couples) {
        const int row = vsfgCoupleRel->rows();
        vsfgCoupleRel->setRows(row + 1);
        // The partner is the record's other person, and the label is the one
        // of that side: a person of any sex may stand on either side.
        const int side = couple.husbandId == m_person.id ? SideHusband : SideWife;
        // The old row count is the index of the new row and also its number, since the header
        // takes index 0.
        vsfgCoupleRel->setTextMatrix(row, CoupleColNo, QString::number(row));
        vsfgCoupleRel->setTextMatrix(row, CoupleColID, QString::number(couple.id));
        vsfgCoupleRel->setTextMatrix(row, CoupleColCode, QString::number(couple.coupleRelCode));
        vsfgCoupleRel->setTextMatrix(row, CoupleColSide, QString::number(side));
        // For person 7 and a record with husband 7 and wife 9, the side is SideHusband, the
        // partner is 9 and the label below is asked for Sex::Female. With husband 9 and wife 7,
        // the partner is again 9, but the label is the male one.
        SetCoupleRowPartner(row, side == SideHusband ? couple.wifeId : couple.husbandId);
        vsfgCoupleRel->setTextMatrix(
            row, CoupleColLabel,
            m_material.GetCoupleRelSexName(couple.coupleRelCode, side == SideHusband ? Sex::Female : Sex::Male));
    }

    vsfgRelation->setRows(1);
    for (const RelationData& relation : parents) {
        const int row = vsfgRelation->rows();
        vsfgRelation->setRows(row + 1);
        vsfgRelation->setTextMatrix(row, ParentColNo, QString::number(row));
        vsfgRelation->setTextMatrix(row, ParentColID, QString::number(relation.id));
        SetParentRowRelation(row, relation.relationCode, uint8_t(relation.familyType));
        SetParentRowParents(row, relation.fatherId, relation.motherId);
    }

    vsfgChild->setRows(1);
    for (const RelationData& relation : children) {
        const int row = vsfgChild->rows();
        vsfgChild->setRows(row + 1);
        vsfgChild->setTextMatrix(row, ChildColNo, QString::number(row));
        vsfgChild->setTextMatrix(row, ChildColID, QString::number(relation.childId));
        PersonData child;
        if (m_store.GetPersonData(relation.childId, child)) {
            vsfgChild->setTextMatrix(row, ChildColName, PersonDisplayName(child));
            vsfgChild->setCellForeColor(row, ChildColName, row, ChildColName, SexTextColour(child.sex));
            vsfgChild->setTextMatrix(row, ChildColBirth, m_calendar.ConvDateDataStr(child.birth, QStringLiteral("1")));
        }
        // Stands outside the lookup, so the relation is shown even when the store does not hold
        // the child.
        vsfgChild->setTextMatrix(row, ChildColRelation,
                                 RelationNameWithSuffix(relation.relationCode, relation.familyType));
    }
    // Leaves no row current, so RowToEdit and RowToDelete do not act on a row the user has not
    // picked.
    for (GridControl* grid : {vsfgCoupleRel, vsfgRelation, vsfgChild})
        grid->setRow(-1);

    // The caller's text is shown unchanged. A text made from the lists replaces it only after the
    // user adds, edits or deletes a relation.
    txtRelation->setText(strRelation);
}

// ---------------------------------------------------------------- Handing back

int16_t frmDgEditRelation::GetRelationData(QVector<RelationData>& relations) const {
    // With an empty list the function returns 0 and does not touch the caller's vector, so the
    // caller has to go by the count and not by the vector's size. GetCoupleRelData and
    // GetDelRelation do the same.
    const int n = dataRows(vsfgRelation);
    if (n == 0)
        return 0;
    relations.resize(n);
    for (int i = 0; i < n; ++i) {
        const int row = i + 1;
        RelationData& relation = relations[i];
        relation.id = cellNumber(vsfgRelation, row, ParentColID);
        // The list holds the person's own parents, so the person is the child in each record.
        relation.childId = m_person.id;
        relation.relationCode = int16_t(cellNumber(vsfgRelation, row, ParentColCode));
        relation.familyType = int16_t(cellNumber(vsfgRelation, row, ParentColFamilyType));
        relation.fatherId = cellNumber(vsfgRelation, row, ParentColFatherID);
        relation.motherId = cellNumber(vsfgRelation, row, ParentColMotherID);
    }
    return int16_t(n);
}

int16_t frmDgEditRelation::GetCoupleRelData(QVector<CoupleRelData>& couples) const {
    const int n = dataRows(vsfgCoupleRel);
    if (n == 0)
        return 0;
    couples.resize(n);
    for (int i = 0; i < n; ++i) {
        const int row = i + 1;
        CoupleRelData& couple = couples[i];
        couple.id = cellNumber(vsfgCoupleRel, row, CoupleColID);
        couple.coupleRelCode = int16_t(cellNumber(vsfgCoupleRel, row, CoupleColCode));
        const int32_t partner = cellNumber(vsfgCoupleRel, row, CoupleColPartnerID);
        // Restores the sides as they came in. For person 7 with partner 9, SideHusband gives
        // husband 7 and wife 9; SideWife gives husband 9 and wife 7.
        if (cellNumber(vsfgCoupleRel, row, CoupleColSide) == SideHusband) {
            couple.husbandId = m_person.id;
            couple.wifeId = partner;
        } else {
            couple.husbandId = partner;
            couple.wifeId = m_person.id;
        }
    }
    return int16_t(n);
}

int16_t frmDgEditRelation::GetDelRelation(QVector<int32_t>& lngDelRelationID) const {
    // The ids handed out are those of the persons at the other end of deleted relations, not of
    // the relation records. A person may be listed more than once, as nothing removes duplicates.
    if (m_delRelation.isEmpty())
        return 0;
    lngDelRelationID = m_delRelation;
    return int16_t(m_delRelation.size());
}

// ---------------------------------------------------------------- Commands

uint8_t frmDgEditRelation::PartnerSex() const {
    // The opposite of the recorded sex. For a person of unrecorded sex the partner's is unrecorded
    // too.
    return m_person.sex == Sex::Male ? Sex::Female : m_person.sex == Sex::Female ? Sex::Male : Sex::NotRecorded;
}

void frmDgEditRelation::RunInput(QDialog& dialog, const QString& strCaption) {
    dialog.setWindowTitle(strCaption);
    // The size has to be settled before the move, because centring uses the dialog's width. For an
    // editor 800 pixels wide at x = 100 and a dialog of 500, the left edge is 100 + 150 = 250; at
    // 96 dpi the top is 180 pixels below the editor's.
    dialog.adjustSize();
    const QRect frame = geometry();
    dialog.move(frame.left() + (frame.width() - dialog.width()) / 2,
                frame.top() + InputTopTwips * logicalDpiY() / 1440);
    // Callers do not get a result from here; they ask the input dialog's IsOK afterwards.
    UiServices::current().runDialog(dialog);
}

// Called after each change to the parent or couple list. It overwrites whatever is in the box,
// including text the user typed, but leaves the box alone when the person's isDecedent is set.
void frmDgEditRelation::ProposeRelationDisp() {
    if (m_person.isDecedent == 0)
        txtRelation->setText(MakeRelationDisp());
}

// The first parent row decides the text; the first couple row counts only when there are no
// parents, and with neither the text is empty. Later rows have no effect, so deleting row 1 can
// change the proposal.
QString frmDgEditRelation::MakeRelationDisp() const {
    if (dataRows(vsfgRelation) > 0) {
        QString text = m_material.GetRelationNameByCode(int16_t(cellNumber(vsfgRelation, 1, ParentColCode)));
        if (cellNumber(vsfgRelation, 1, ParentColFamilyType) == FamilyType::Adopted)
            text += QStringLiteral("（養子）");
        return text;
    }
    // Uses the person's own sex, not PartnerSex as the list's label does for an added row: the
    // text says what this person is in the couple, not what the partner is.
    if (dataRows(vsfgCoupleRel) > 0)
        return m_material.GetCoupleRelSexName(int16_t(cellNumber(vsfgCoupleRel, 1, CoupleColCode)), m_person.sex);
    return QString();
}

// Returns the row to work on, or 0 for none, which callers test with row < 1. An empty list gives
// 0 without a message.
int frmDgEditRelation::RowToEdit(GridControl* grid) {
    const int rows = dataRows(grid);
    if (rows == 0)
        return 0;
    if (grid->row() >= 1)
        return grid->row();
    // With a single row there is nothing to choose between, so it is taken and made current to
    // show which one is being edited.
    if (rows == 1) {
        grid->setRow(1);
        return 1;
    }
    warn(QStringLiteral("編集したい関係を選択してください。"), QStringLiteral("編集"));
    return 0;
}

// Stricter than RowToEdit: even a single row has to be selected first, and the user then has to
// confirm. Anything but Yes gives 0.
int frmDgEditRelation::RowToDelete(GridControl* grid, const QString& strQuestion) {
    if (dataRows(grid) == 0)
        return 0;
    if (grid->row() < 1) {
        warn(QStringLiteral("削除したい関係を選択してください。"), QStringLiteral("削除"));
        return 0;
    }
    if (MsgBox(strQuestion, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("削除")) != MsgResult::Yes)
        return 0;
    return grid->row();
}

void frmDgEditRelation::RemoveRow(GridControl* grid, int row) {
    grid->setRow(-1);
    // Rows below the removed one move up, so column 0 is numbered anew: after removing row 2 of 3,
    // the former row 3 becomes 2. Rows have to stay without gaps because the hand-back functions
    // read them by position.
    grid->removeRow(row);
    for (int r = 1; r < grid->rows(); ++r)
        grid->setTextMatrix(r, 0, QString::number(r));
    // No row stays current, so the next deletion needs a new choice and cannot fall on the row
    // that moved up.
    grid->setRow(-1);
}

void frmDgEditRelation::cmdAdd_Click() {
    if (dataRows(vsfgRelation) >= MaxParentRows) {
        warn(QStringLiteral("これ以上追加できません。"), QStringLiteral("追加"));
        return;
    }
    frmDgInpRelation input(m_store, m_material, m_calendar);
    input.SetData(0, m_person.id, {0, 0}, 0, m_person.sex);
    RunInput(input, QStringLiteral("親子関係 追加"));
    if (!input.IsOK())
        return;
    int16_t code = 0;
    std::array<int32_t, 2> parents{{0, 0}};
    uint8_t familyType = 0;
    input.GetData(code, parents, familyType);
    // The new row gets no record id, since ParentColID is not written here. Rows listed by
    // SetRelationData carry theirs.
    const int row = vsfgRelation->rows();
    vsfgRelation->setRows(row + 1);
    vsfgRelation->setTextMatrix(row, ParentColNo, QString::number(row));
    SetParentRowRelation(row, code, familyType);
    // Index 0 is the father and 1 the mother, the same order in which cmdEdit_Click passes them to
    // the input dialog.
    SetParentRowParents(row, parents[0], parents[1]);
    ProposeRelationDisp();
    m_editRelation = true;
}

void frmDgEditRelation::cmdEdit_Click() {
    const int row = RowToEdit(vsfgRelation);
    if (row < 1)
        return;
    frmDgInpRelation input(m_store, m_material, m_calendar);
    input.SetData(int16_t(cellNumber(vsfgRelation, row, ParentColCode)), m_person.id,
                  {cellNumber(vsfgRelation, row, ParentColFatherID), cellNumber(vsfgRelation, row, ParentColMotherID)},
                  uint8_t(cellNumber(vsfgRelation, row, ParentColFamilyType)), m_person.sex);
    // Editing changes only the relation code and the family type. With these buttons disabled the
    // parents stay fixed, and the ids that GetData returns below are not written to the row. To
    // change a parent, the relation is deleted and added again.
    for (QPushButton* button : {input.cmdSelRelPerson[0], input.cmdSelRelPerson[1], input.cmdSelParent})
        button->setEnabled(false);
    RunInput(input, QStringLiteral("親子関係 編集"));
    if (!input.IsOK())
        return;
    int16_t code = 0;
    std::array<int32_t, 2> parents{{0, 0}};
    uint8_t familyType = 0;
    input.GetData(code, parents, familyType);
    SetParentRowRelation(row, code, familyType);
    ProposeRelationDisp();
    m_editRelation = true;
}

void frmDgEditRelation::cmdDelete_Click() {
    const int row = RowToDelete(vsfgRelation, QStringLiteral("親子関係を削除します。よろしいですか？"));
    if (row < 1)
        return;
    // The ids have to be noted before RemoveRow, which takes the cells away. Ids of 0 or less mean
    // no parent and are skipped: father 12 and mother 0 add only 12.
    for (int col : {ParentColFatherID, ParentColMotherID}) {
        const int32_t parent = cellNumber(vsfgRelation, row, col);
        if (parent > 0)
            m_delRelation.push_back(parent);
    }
    RemoveRow(vsfgRelation, row);
    ProposeRelationDisp();
    m_editRelation = true;
}

void frmDgEditRelation::cmdAddCouple_Click() {
    if (dataRows(vsfgCoupleRel) >= MaxCoupleRows) {
        warn(QStringLiteral("これ以上追加できません。"), QStringLiteral("追加"));
        return;
    }
    frmDgInpCoupleRel input(m_store, m_material, m_calendar);
    // The person itself is never offered: a person of unrecorded sex could
    // otherwise be recorded as married to itself.
    input.SetData(0, m_person.id, 0, PartnerSex());
    RunInput(input, QStringLiteral("配偶関係 追加"));
    if (!input.IsOK())
        return;
    int16_t code = 0;
    int32_t partner = 0;
    input.GetData(code, partner);
    const int row = vsfgCoupleRel->rows();
    vsfgCoupleRel->setRows(row + 1);
    vsfgCoupleRel->setTextMatrix(row, CoupleColNo, QString::number(row));
    vsfgCoupleRel->setTextMatrix(row, CoupleColCode, QString::number(code));
    vsfgCoupleRel->setTextMatrix(row, CoupleColLabel, m_material.GetCoupleRelSexName(code, PartnerSex()));
    // An added record has no sides yet, so they follow from the person's sex: a man is the
    // husband, and anyone else, including a person of unrecorded sex, stands on the wife's side.
    vsfgCoupleRel->setTextMatrix(row, CoupleColSide,
                                 QString::number(m_person.sex == Sex::Male ? SideHusband : SideWife));
    SetCoupleRowPartner(row, partner);
    ProposeRelationDisp();
    m_editCoupleRel = true;
}

void frmDgEditRelation::cmdEditCouple_Click() {
    const int row = RowToEdit(vsfgCoupleRel);
    if (row < 1)
        return;
    frmDgInpCoupleRel input(m_store, m_material, m_calendar);
    input.SetData(int16_t(cellNumber(vsfgCoupleRel, row, CoupleColCode)), m_person.id,
                  cellNumber(vsfgCoupleRel, row, CoupleColPartnerID), PartnerSex());
    // The partner is fixed while editing, so only the code and its label are written back below;
    // the partner id and side cells keep their values.
    input.cmdSelRelPerson->setEnabled(false);
    RunInput(input, QStringLiteral("配偶関係 編集"));
    if (!input.IsOK())
        return;
    int16_t code = 0;
    int32_t partner = 0;
    input.GetData(code, partner);
    vsfgCoupleRel->setTextMatrix(row, CoupleColCode, QString::number(code));
    vsfgCoupleRel->setTextMatrix(row, CoupleColLabel, m_material.GetCoupleRelSexName(code, PartnerSex()));
    ProposeRelationDisp();
    m_editCoupleRel = true;
}

void frmDgEditRelation::cmdDelCouple_Click() {
    const int row = RowToDelete(vsfgCoupleRel, QStringLiteral("配偶関係を削除します。よろしいですか？"));
    if (row < 1)
        return;
    // Read before the row is removed, as the id is held only in its hidden cell.
    m_delRelation.push_back(cellNumber(vsfgCoupleRel, row, CoupleColPartnerID));
    RemoveRow(vsfgCoupleRel, row);
    ProposeRelationDisp();
    m_editCoupleRel = true;
}

// ---------------------------------------------------------------- Closing

bool frmDgEditRelation::CheckRelationData() {
    // The partners are looked up once; the rule sees each couple row with its
    // partner, or without one when the store does not hold it.
    const int couples = dataRows(vsfgCoupleRel);
    std::list<PersonData> partners; // stable addresses for the candidates
    QVector<CurrentSpouseCandidate> candidates;
    for (int row = 1; row <= couples; ++row) {
        CurrentSpouseCandidate candidate;
        candidate.coupleRelCode = int16_t(cellNumber(vsfgCoupleRel, row, CoupleColCode));
        PersonData partner;
        if (m_store.GetPersonData(cellNumber(vsfgCoupleRel, row, CoupleColPartnerID), partner)) {
            partners.push_back(partner);
            candidate.partner = &partners.back();
        }
        // Added even when the partner was not found, so there is one candidate for each couple
        // row, in list order.
        candidates.push_back(candidate);
    }
    // Returning true means a problem was found and reported. The checks run one after another and
    // stop at the first failure, so the user sees one message at a time.
    if (HasSeveralCurrentSpouses(m_person, candidates)) {
        warn(QStringLiteral("配偶者の夫婦関係は、一組のみ登録してください。\r\n\r\n"
                            "既に離婚している場合は、関係を「前夫婦」（前夫・前妻）に指定してください。\r\n"
                            "配偶者の死亡後に再婚した場合は、配偶者の死亡および死亡日を設定してください。"),
             TitleRelation);
        return true;
    }
    // Compares each pair of rows once. Only the partner counts, not the relation code: partners 9,
    // 14, 9 are refused at rows 1 and 3 even if their codes differ.
    for (int a = 1; a <= couples; ++a) {
        for (int b = a + 1; b <= couples; ++b) {
            if (cellNumber(vsfgCoupleRel, a, CoupleColPartnerID) == cellNumber(vsfgCoupleRel, b, CoupleColPartnerID)) {
                warn(QStringLiteral("配偶関係が、重複して登録されています。"), TitleRelation);
                return true;
            }
        }
    }
    const int parents = dataRows(vsfgRelation);
    // Both parents have to match for a duplicate. Rows with parents 12 and 13 and with 12 and 0
    // may stand together, so half-siblings' parents or a single known parent are not refused.
    for (int a = 1; a <= parents; ++a) {
        for (int b = a + 1; b <= parents; ++b) {
            if (cellNumber(vsfgRelation, a, ParentColFatherID) == cellNumber(vsfgRelation, b, ParentColFatherID) &&
                cellNumber(vsfgRelation, a, ParentColMotherID) == cellNumber(vsfgRelation, b, ParentColMotherID)) {
                warn(QStringLiteral("親子関係が、重複して登録されています。"), TitleRelation);
                return true;
            }
        }
    }
    // At most one row may have the legitimate family type; having none is accepted, and rows of
    // other types are not counted.
    int legitimate = 0;
    for (int row = 1; row <= parents; ++row)
        if (cellNumber(vsfgRelation, row, ParentColFamilyType) == FamilyType::Legitimate)
            ++legitimate;
    if (legitimate > 1) {
        warn(QStringLiteral("直系の親は、一組のみ登録してください。。"), TitleRelation);
        return true;
    }
    return false;
}

void frmDgEditRelation::cmdOK_Click() {
    // A failed check leaves the dialog open with all edits in place, so the user can correct them
    // and press OK again.
    if (CheckRelationData())
        return;
    // The text is taken over only here, after the checks and before the dialog ends, so it is not
    // updated on Cancel.
    m_relationDisp = txtRelation->text();
    endWith(true);
}

void frmDgEditRelation::cmdCancel_Click() {
    // The lists, flags and deleted ids are not rolled back, so the caller has to check IsOK before
    // taking anything from the dialog.
    endWith(false);
}

void frmDgEditRelation::cmdHelp_Click() {
    OpenManual(m_manualFile, ManualPage, this);
}
