/*
 * Runs the inheritance dialog around one HeirTable, which holds all the data, while the two grids
 * and the panel only display it. The constructor builds the widgets, fills the fixed grid parts,
 * connects the signals and then draws the table once. From then on control takes one path: a slot
 * or a caller's method changes m_table, and ShowTable redraws the heir grid, the kind grid, the
 * date and the panel from it. Two flags, m_showingTable and m_showingKinds, keep the redraw from
 * being taken for a user's move. OK runs the checks and turns the table into m_results, which the
 * caller then collects.
 */
#include "inheritance/frmDgEditInheritance.h"

#include "entry/frmDgSelPerson.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/widgets/FormKit.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Title of the questions and warnings in CheckInputData; the window itself carries a different
// title, set in the constructor.
const QString EditTitle = QStringLiteral("相続情報編集");

// The kind table's shown texts: 民法, 相続種類, 相続原因.
const char* const KindTexts[HeirKind::Count][3] = {
    {"現民法", "法定相続", "死亡"},     {"旧民法", "家督相続", "戸主の死亡"}, {"旧民法", "家督相続", "戸主の隠居"},
    {"旧民法", "家督相続", "入夫婚姻"}, {"旧民法", "家督相続", "その他"},     {"旧民法", "遺産相続", "戸主以外の死亡"},
};

// Initial widths of the shown columns, in twips.
const int ShownWidths[] = {1680, 2400, 750, 1800, 1800, 1500, 1080, 1200};

} // namespace

// The order matters: the widgets must exist before setUpGrids and setUpEditing use them, and
// ShowTable comes last because it writes to both grids, the date box, the check box and the panel
// labels.
frmDgEditInheritance::frmDgEditInheritance(const CPerson& person, const CMaterial& material, const CCalendar& calendar,
                                           QWidget* parent)
    : OkForm(parent), m_table(person, material, calendar) {
    using FormKit::named;
    using FormKit::pushButton;
    setWindowTitle(QStringLiteral("相続情報入力"));
    setObjectName(QStringLiteral("frmDgEditInheritance"));

    // The decedent panel.
    auto* panel = named(new QGroupBox(QStringLiteral("被相続人情報"), this), "fraPerson");
    lblPersonName = named(new QLabel(panel), "lblPersonName");
    lblPersonKana = named(new QLabel(panel), "lblPersonKana");
    lblSex = named(new QLabel(panel), "lblSex");
    lblCondition = named(new QLabel(panel), "lblCondition");
    lblCondition2 = named(new QLabel(panel), "lblCondition2");
    cmdChangePerson = pushButton(QStringLiteral("変更..."), panel, "cmdChangePerson");
    QFont nameFont = lblPersonName->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.3);
    nameFont.setBold(true);
    lblPersonName->setFont(nameFont);
    auto* panelLayout = new QGridLayout(panel);
    panelLayout->addWidget(lblPersonKana, 0, 0);
    panelLayout->addWidget(lblPersonName, 1, 0);
    panelLayout->addWidget(lblSex, 1, 1);
    panelLayout->addWidget(lblCondition, 0, 2);
    panelLayout->addWidget(lblCondition2, 1, 2);
    panelLayout->addWidget(cmdChangePerson, 0, 3, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    panelLayout->setColumnStretch(2, 1);

    // The box "相続情報": kinds, date, commands and the heir table.
    auto* box = named(new QGroupBox(QStringLiteral("相続情報"), this), "shpInheritance");
    vsfgInhType = named(new GridControl(box), "vsfgInhType");
    txtInhDate = FormKit::textBox(box, "txtInhDate");
    txtInhDate->setReadOnly(true);
    cmdInpInhDay = pushButton(QStringLiteral("入力..."), box, "cmdInpInhDay");
    cmdSetDeadDate = pushButton(QStringLiteral("死亡日"), box, "cmdSetDeadDate");
    cmdSetAuto = pushButton(QStringLiteral("相続設定"), box, "cmdSetAuto");
    cmdSetAuto2 = pushButton(QStringLiteral("相続再設定"), box, "cmdSetAuto2");
    cmdCalcInhRate = pushButton(QStringLiteral("相続分計算"), box, "cmdCalcInhRate");
    cmdClear = pushButton(QStringLiteral("全削除"), box, "cmdClear");
    chkIllegitimateHalf =
        named(new QCheckBox(QStringLiteral("非嫡出子の相続分は、嫡出子の半分とする"), box), "chkIllegitimateHalf");
    chkCalcAuto = named(new QCheckBox(QStringLiteral("相続分自動計算"), box), "chkCalcAuto");
    vsfgInheritance = named(new GridControl(box), "vsfgInheritance");
    lblNote = named(new QLabel(QStringLiteral("関係者氏名： (太字)推定相続人　(灰色)相続時に生存していない"), box),
                    "lblNote");
    chkShowUnknown = named(new QCheckBox(QStringLiteral("その他の人物を表示"), box), "chkShowUnknown");
    auto* dateRow = new QHBoxLayout();
    dateRow->addWidget(new QLabel(QStringLiteral("相続年月日"), box));
    FormKit::fitWidthTo(txtInhDate, QStringLiteral("平成 88年 88月 88日"));
    dateRow->addWidget(txtInhDate);
    dateRow->addWidget(cmdInpInhDay);
    dateRow->addWidget(cmdSetDeadDate);
    dateRow->addStretch(1);
    auto* kindSide = new QVBoxLayout();
    kindSide->addLayout(dateRow);
    kindSide->addWidget(named(new QLabel(QStringLiteral("現民法：昭和22年5月3日以降の相続に適用"), box), "Label1"));
    auto* autoRow = new QHBoxLayout();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSetAuto, cmdSetAuto2, cmdCalcInhRate, cmdClear})
        autoRow->addWidget(w);
    autoRow->addStretch(1);
    kindSide->addLayout(autoRow);
    kindSide->addWidget(chkIllegitimateHalf);
    kindSide->addWidget(chkCalcAuto);
    kindSide->addStretch(1);
    auto* kindRow = new QHBoxLayout();
    kindRow->addWidget(vsfgInhType);
    kindRow->addLayout(kindSide, 1);
    auto* noteRow = new QHBoxLayout();
    noteRow->addWidget(lblNote);
    noteRow->addStretch(1);
    noteRow->addWidget(chkShowUnknown);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addLayout(kindRow);
    boxLayout->addWidget(vsfgInheritance, 1);
    boxLayout->addLayout(noteRow);

    // The notice starts hidden and empty; cmdCalcInhRate_Click gives it its text and shows it.
    // Keeping its place means the bottom row is not laid out anew when it appears.
    lblNotice = named(new QLabel(this), "lblNotice");
    FormKit::keepPlaceWhenHidden(lblNotice);
    lblNotice->setVisible(false);
    fraHelp = named(new QFrame(this), "fraHelp");
    fraHelp->setFrameShape(QFrame::NoFrame);
    cmdHelp = pushButton(QStringLiteral("ヘルプ"), fraHelp, "cmdHelp");
    cmdHelpInhRate = pushButton(QStringLiteral("？ 法定相続分"), fraHelp, "cmdHelpInhRate");
    auto* helpLayout = new QHBoxLayout(fraHelp);
    helpLayout->setContentsMargins(0, 0, 0, 0);
    helpLayout->addWidget(cmdHelp);
    helpLayout->addWidget(cmdHelpInhRate);
    fraConsole = named(new QFrame(this), "fraConsole");
    fraConsole->setFrameShape(QFrame::NoFrame);
    cmdOK = pushButton(QStringLiteral("OK"), fraConsole, "cmdOK");
    cmdCancel = pushButton(QStringLiteral("ｷｬﾝｾﾙ"), fraConsole, "cmdCancel");
    auto* consoleLayout = new QHBoxLayout(fraConsole);
    consoleLayout->setContentsMargins(0, 0, 0, 0);
    consoleLayout->addWidget(cmdOK);
    consoleLayout->addWidget(cmdCancel);
    auto* bottom = new QHBoxLayout();
    bottom->addWidget(fraHelp);
    bottom->addWidget(lblNotice, 1);
    bottom->addWidget(fraConsole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(box, 1);
    layout->addLayout(bottom);

    // Runs before any grid signal is connected, so writing the headings and the kind texts reaches
    // no handler.
    setUpGrids();
    setUpEditing();

    connect(cmdOK, &QPushButton::clicked, this, &frmDgEditInheritance::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgEditInheritance::cmdCancel_Click);
    connect(cmdChangePerson, &QPushButton::clicked, this, &frmDgEditInheritance::cmdChangePerson_Click);
    // Connected to clicked and not to toggled: clicked comes from the user's action, whereas
    // toggled would also fire when code calls setChecked.
    connect(chkShowUnknown, &QCheckBox::clicked, this, &frmDgEditInheritance::chkShowUnknown_Click);
    connect(cmdSetAuto, &QPushButton::clicked, this, &frmDgEditInheritance::cmdSetAuto_Click);
    connect(cmdSetAuto2, &QPushButton::clicked, this, &frmDgEditInheritance::cmdSetAuto2_Click);
    connect(vsfgInhType, &GridControl::beforeRowColChange, this, &frmDgEditInheritance::vsfgInhType_BeforeRowColChange);
    connect(vsfgInhType, &GridControl::afterRowColChange, this, &frmDgEditInheritance::vsfgInhType_AfterRowColChange);
    connect(vsfgInheritance, &GridControl::beforeEdit, this, &frmDgEditInheritance::vsfgInheritance_BeforeEdit);
    connect(vsfgInheritance, &GridControl::afterEdit, this, &frmDgEditInheritance::vsfgInheritance_AfterEdit);

    finishControls({cmdChangePerson, vsfgInhType, vsfgInheritance, chkShowUnknown, cmdOK, cmdCancel});
    // The layout may grow now: the heir table takes what the window gives it.
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    setSizeGripEnabled(true);
    // The start width follows from the heir columns. They add up to 12210 twips, and with 1440
    // twips to the inch that is 814 pixels at 96 dpi; the 80 added leaves room around the grid,
    // giving 894.
    int width = 0;
    for (const int twips : ShownWidths)
        width += twips;
    // Four fifths of the usable screen height, or 700 pixels when the widget has no screen to ask.
    const int height = screen() ? int(screen()->availableGeometry().height() * 0.8) : 700;
    resize(width * logicalDpiX() / 1440 + 80, height);
    // Draws the table as it stands before SetPersonData, so that the controls already match
    // m_table when the constructor returns.
    ShowTable();
}

frmDgEditInheritance::~frmDgEditInheritance() = default;

// Sets up what stays the same for every decedent: headings, column widths, hidden columns and
// choice lists. The heir rows themselves come from ShowTable, which keeps only the heading row
// made here.
void frmDgEditInheritance::setUpGrids() {
    vsfgInhType->setFixedRows(1);
    vsfgInhType->setCols(4);
    // Row 0 is the heading, so a kind's row number equals its HeirKind value and its texts stand
    // at KindTexts[row - 1]. The handlers pass grid rows straight to m_table.Kind and
    // SelectKindRow and depend on this.
    vsfgInhType->setRows(1 + HeirKind::Count);
    const QStringList kindHeader = {QString(), QStringLiteral("民法"), QStringLiteral("相続種類"),
                                    QStringLiteral("相続原因")};
    for (int c = 0; c < 4; ++c)
        vsfgInhType->setTextMatrix(0, c, kindHeader[c]);
    for (int row = 1; row <= HeirKind::Count; ++row) {
        // Hidden column 0 carries the choosable flag as text. The "1" is only a start value, which
        // ShowKinds overwrites from the table.
        vsfgInhType->setTextMatrix(row, 0, QStringLiteral("1"));
        for (int c = 0; c < 3; ++c)
            vsfgInhType->setTextMatrix(row, c + 1, QString::fromUtf8(KindTexts[row - 1][c]));
    }
    vsfgInhType->setColHidden(0, true);
    vsfgInhType->setColWidth(1, 900);
    vsfgInhType->setColWidth(2, 1100);
    vsfgInhType->setColWidth(3, 1600);
    vsfgInhType->setWholeRowSelection(true);
    // The three shown columns make 3600 twips, which is 240 pixels at 96 dpi, plus 6 for the
    // frame. Width and height are both fixed so that the heading and all kind rows fit without
    // scrolling.
    vsfgInhType->setFixedWidth((900 + 1100 + 1600) * logicalDpiX() / 1440 + 6);
    vsfgInhType->setFixedHeight(vsfgInhType->table()->horizontalHeader()->sizeHint().height() +
                                HeirKind::Count * vsfgInhType->table()->verticalHeader()->defaultSectionSize() + 6);

    vsfgInheritance->setFixedRows(1);
    vsfgInheritance->setCols(HeirCol::Count);
    vsfgInheritance->setRows(1);
    for (int c = 0; c < HeirCol::Count; ++c)
        vsfgInheritance->setTextMatrix(0, c, HeirTable::Headers()[size_t(c)]);
    // The columns before FirstShown still receive their texts in ShowTable, so grid and table
    // column numbers stay the same although these are not displayed.
    for (int c = 0; c < HeirCol::FirstShown; ++c)
        vsfgInheritance->setColHidden(c, true);
    // ShownWidths is indexed from FirstShown, so it needs one entry for each shown column, in the
    // same order. A column added to HeirCol needs its width added there too.
    for (int c = HeirCol::FirstShown; c < HeirCol::Count; ++c)
        vsfgInheritance->setColWidth(c, ShownWidths[c - HeirCol::FirstShown]);
    vsfgInheritance->setColAlignment(HeirCol::Group, Qt::AlignLeft | Qt::AlignVCenter);
    vsfgInheritance->setColAlignment(HeirCol::Share, Qt::AlignLeft | Qt::AlignVCenter);
    vsfgInheritance->setWholeRowSelection(true);
    // Opens the whole grid for editing; vsfgInheritance_BeforeEdit then refuses the cells that may
    // not be changed.
    vsfgInheritance->setEditable(true);

    // The choice lists of the heir type and the condition, from the code tables.
    std::vector<InheritanceMaster> kinds;
    const int16_t nKinds = m_table.Material().GetInheritanceMaster(kinds);
    // Entries have the form "#code;text" and are separated by bars. The first one is a blank text
    // with code 0, by which the user takes the heir type off a row again.
    QString heirTypes = QStringLiteral("#0; ");
    for (int i = 0; i < nKinds; ++i) {
        // Code 0 is already in the list as the blank entry, and codes 1 and 2 are not offered for
        // choice. A master row with code 5 and name N, for example, extends the list to "#0;
        // |#5;N".
        const int16_t code = kinds[size_t(i)].code;
        if (code != 0 && code != 1 && code != 2)
            heirTypes += QStringLiteral("|#%1;%2").arg(code).arg(kinds[size_t(i)].name);
    }
    vsfgInheritance->setColComboList(HeirCol::HeirType, heirTypes);
    std::vector<InhConditionMaster> conditions;
    const int16_t nConditions = m_table.Material().GetInhConditionMaster(conditions);
    QString conditionList;
    for (int i = 0; i < nConditions; ++i) {
        // The mark before the name tells the user whether the condition takes a share: code 1 with
        // name N and takesShare 1 becomes "#1;○N|", and with another takesShare value "#1;×N|".
        const InhConditionMaster& c = conditions[size_t(i)];
        conditionList += QStringLiteral("#%1;%2%3|")
                             .arg(c.code)
                             .arg(c.takesShare == 1 ? QStringLiteral("○") : QStringLiteral("×"))
                             .arg(c.name);
    }
    vsfgInheritance->setColComboList(HeirCol::Condition, conditionList);
}

// Has to come before LoadInheritanceData, since the records are loaded into the table built here
// for their decedent.
void frmDgEditInheritance::SetPersonData(int32_t lngBaseID) {
    m_table.SetPersonData(lngBaseID);
    ShowTable();
}

void frmDgEditInheritance::LoadInheritanceData(const QVector<InheritanceData>& records, int16_t intCount) {
    // Without records the table stays as SetPersonData built and showed it, so nothing needs
    // redrawing.
    if (intCount < 1)
        return;
    m_table.LoadInheritanceData(records, intCount);
    ShowTable();
}

int16_t frmDgEditInheritance::GetInheritanceData(QVector<InheritanceData>& records) const {
    // cmdOK_Click is what fills m_results, so before a successful OK this returns 0. Cancel leaves
    // m_results alone, which is why the caller has to look at IsOK and not only at the count.
    if (m_results.isEmpty())
        return 0;
    records = m_results;
    return int16_t(m_results.size());
}

// The one place where the heir grid is filled. It rebuilds all rows from m_table on each call, so
// a caller only has to change the table first and need not track which cells it touched.
void frmDgEditInheritance::ShowTable() {
    GridControl& grid = *vsfgInheritance;
    // Refilling moves no current row of the user's: it comes back afterwards.
    const int current = grid.row();
    // While this is set, vsfgInheritance_RowColChange ignores the current-row moves that emptying
    // and refilling the grid can cause; otherwise they would move the highlight.
    m_showingTable = true;
    grid.beginUpdate();
    // Drops the data rows and keeps the heading. The new rows are appended behind it in table
    // order, so grid row n is again table row n.
    grid.setRows(1);
    const int rows = m_table.Rows();
    QVector<GridRowData> data;
    // Rows() counts the heading row 0 as well, so a table with 5 rows gives 4 data rows, and one
    // with a single row gives none.
    data.reserve(rows - 1);
    QVector<bool> hidden;
    hidden.reserve(rows - 1);
    for (int row = 1; row < rows; ++row) {
        const HeirTable::Row& r = m_table.RowAt(row);
        GridRowData d;
        d.texts.reserve(HeirCol::Count);
        for (const QString& text : r.cells)
            d.texts << text;
        data.append(d);
        hidden.append(r.hidden);
    }
    grid.appendRowsData(data);
    // Colours and bold go in runs of rows that share them, a column at a time.
    for (int c = HeirCol::FirstShown; c < HeirCol::Count; ++c) {
        // Example with rows = 6, where rows 1 to 3 look alike in this column and rows 4 and 5
        // share another look: last runs from 1 to 3 and one call formats 1 to 3, then first = 4
        // and last = 5, and first = 6 ends the loop.
        for (int first = 1; first < rows;) {
            const HeirTable::Row& r = m_table.RowAt(first);
            int last = first;
            while (last + 1 < rows) {
                // A run goes on only while background, text colour and bold all agree, because the
                // calls below apply the values of its first row to the whole run.
                const HeirTable::Row& next = m_table.RowAt(last + 1);
                if (next.back[size_t(c)] != r.back[size_t(c)] || next.fore[size_t(c)] != r.fore[size_t(c)] ||
                    next.bold[size_t(c)] != r.bold[size_t(c)])
                    break;
                ++last;
            }
            // An invalid QColor means that the table sets no colour for the cell, so the grid's
            // own is left in place.
            if (r.back[size_t(c)].isValid())
                grid.setCellBackColor(first, c, last, c, r.back[size_t(c)]);
            if (r.fore[size_t(c)].isValid())
                grid.setCellForeColor(first, c, last, c, r.fore[size_t(c)]);
            if (r.bold[size_t(c)])
                grid.setCellFontBold(first, c, last, c, true);
            first = last + 1;
        }
    }
    // The list starts at row 1: hidden[0] belongs to the first data row, not to the heading.
    grid.setRowsHidden(1, hidden);
    grid.setColMerge(HeirCol::Group, true);
    grid.setMergeCells(3);
    // A width of 0 or less means the table asks for none, and the column keeps the one it has.
    if (m_table.BirthTextWidth() > 0)
        grid.setColWidth(HeirCol::BirthText, m_table.BirthTextWidth());
    grid.endUpdate();
    ShowKinds();
    ShowDateAndPanel();
    // Cleared before setRow, so that putting the user's row back does reach
    // vsfgInheritance_RowColChange and the highlight follows it.
    m_showingTable = false;
    // The new table may be shorter. If row 7 was current and the grid now has 7 rows, 0 to 6, the
    // old row is gone and is not restored.
    if (current >= 1 && current < grid.rows())
        grid.setRow(current);
}

void frmDgEditInheritance::ShowKinds() {
    // Holds off both kind grid handlers. Without it, setRow below could be cancelled for a kind
    // that is not choosable, or could call SelectKindRow and ShowTable again from inside
    // ShowTable.
    m_showingKinds = true;
    for (int row = 1; row <= HeirKind::Count; ++row) {
        const HeirTable::KindRow& kind = m_table.Kind(row);
        vsfgInhType->setTextMatrix(row, 0, kind.choosable ? QStringLiteral("1") : QStringLiteral("0"));
        // The kind rows are kept from one call to the next, unlike the heir rows, so a row that is
        // no longer grey must be given the normal colour explicitly.
        if (kind.grey)
            vsfgInhType->setCellForeColor(row, 1, row, 3, HeirColour::Grey);
        else
            vsfgInhType->setCellForeColor(row, 1, row, 3, vsfgInhType->foreColor());
    }
    vsfgInhType->setRow(m_table.CurrentKindRow());
    m_showingKinds = false;
}

void frmDgEditInheritance::ShowDateAndPanel() {
    txtInhDate->setText(m_table.InhDateText());
    // When this changes the box, toggled fires and the connection made in setUpEditing writes the
    // state back to m_table; it is the value just read from there.
    chkIllegitimateHalf->setChecked(m_table.IllegitimateHalf());
    const HeirTable::Panel& panel = m_table.DecedentPanel();
    lblPersonName->setText(panel.personName);
    lblPersonKana->setText(panel.personKana);
    lblSex->setText(panel.sex);
    // Black is set explicitly when the panel has no colour, so that the colour of the previous
    // decedent does not stay on the label.
    FormKit::setTextColour(lblSex, panel.sexColour.isValid() ? panel.sexColour : QColor(Qt::black));
    lblCondition->setText(panel.condition);
    lblCondition2->setText(panel.condition2);
    ShowDateButton();
}

void frmDgEditInheritance::vsfgInhType_BeforeRowColChange(int, int, int newRow, int, bool& cancel) {
    // The grid follows the table's own choice whatever its flag; only a
    // user's move is refused.
    if (!m_showingKinds && newRow >= 1 && newRow <= HeirKind::Count && !m_table.Kind(newRow).choosable)
        cancel = true;
}

void frmDgEditInheritance::vsfgInhType_AfterRowColChange(int oldRow, int, int newRow, int) {
    // A move between columns of the same row is no new choice, and a row outside the kinds has
    // nothing to select. A real choice redraws everything, the heir rows included.
    if (m_showingKinds || newRow == oldRow || newRow < 1 || newRow > HeirKind::Count)
        return;
    m_table.SelectKindRow(newRow);
    ShowTable();
}

// Only a missing kind is a hard stop; the other findings are questions, and answering No returns
// to the dialog. Several questions can follow one another, and each must be passed for the result
// to be true.
bool frmDgEditInheritance::CheckInputData() {
    bool anyHeir = false;
    int houseHeirs = 0;
    for (int row = 1; row < m_table.Rows(); ++row) {
        if (m_table.ValueMatrix(row, HeirCol::HeirType) > 0)
            anyHeir = true;
        // Only heirs whose condition is Accepted count as having received the house, so one
        // accepted heir beside others in another condition raises no question.
        if (m_table.ValueMatrix(row, HeirCol::HeirType) == InheritanceKind::HouseHeir &&
            m_table.ValueMatrix(row, HeirCol::Condition) == InheritanceCondition::Accepted)
            ++houseHeirs;
    }
    // With no heir type on any row there is nothing to check, and OK is accepted even when no kind
    // is chosen.
    if (!anyHeir)
        return true;
    const int kind = m_table.CurrentKindRow();
    if (kind < 1 || kind > HeirKind::Count) {
        MsgBox(QStringLiteral("相続種類を選択してください。"), MsgButtons::OK, MsgIcon::Exclamation, EditTitle);
        return false;
    }
    const PersonData& decedent = m_table.Decedent();
    const ADDate date = m_table.InhDate();
    // A date counts only when it is above 0. An unknown death date, or an inheritance date not yet
    // entered, is therefore no difference and raises no question.
    auto differs = [date](ADDate own) { return own > 0 && date > 0 && own != date; };
    // These kinds begin with the decedent's death, so the inheritance date is compared with the
    // death date; retirement is compared with its own date below. The remaining house kinds have
    // no date to compare with and are not asked about.
    if ((kind == HeirKind::Current || kind == HeirKind::HouseDeath || kind == HeirKind::Estate) &&
        differs(decedent.death.adDate)) {
        if (MsgBox(QStringLiteral("相続年月日は、被相続人の死亡日ではありません。よろしいですか？"), MsgButtons::YesNo,
                   MsgIcon::Exclamation, EditTitle) == MsgResult::No)
            return false;
    } else if (kind == HeirKind::HouseRetire && differs(decedent.retirement.adDate)) {
        if (MsgBox(QStringLiteral("相続年月日は、被相続人の隠居日ではありません。よろしいですか？"), MsgButtons::YesNo,
                   MsgIcon::Exclamation, EditTitle) == MsgResult::No)
            return false;
    }
    // Tested whatever kind is chosen; the box appears only from the second accepted house heir on.
    if (houseHeirs > 1 && MsgBox(QStringLiteral("複数人に家督相続されています。よろしいですか？"), MsgButtons::YesNo,
                                 MsgIcon::Exclamation, EditTitle) == MsgResult::No)
        return false;
    return true;
}

void frmDgEditInheritance::cmdOK_Click() {
    if (!CheckInputData())
        return;
    // The records are built before endWith ends the dialog, so they are ready when the caller
    // reads them. If the checks fail, m_results keeps what it held.
    m_results = m_table.BuildRecords();
    endWith(true);
}

void frmDgEditInheritance::cmdCancel_Click() {
    endWith(false);
}

void frmDgEditInheritance::closeBoxClicked() {
    m_results.clear();
    endWith(false);
}

// Changes the decedent in place: the table is rebuilt for the chosen person and then filled with
// that person's stored records, the same two steps the caller takes at the start.
void frmDgEditInheritance::cmdChangePerson_Click() {
    QVector<PersonData> persons;
    m_table.Store().GetPersonDataAll(persons);
    frmDgSelPerson picker(m_table.Calendar(), this);
    picker.AddPersonRows(persons);
    // The size must be settled before the move, because the picker's height is used to centre it
    // vertically on the dialog. Its left edge is lined up with the button.
    picker.adjustSize();
    picker.move(geometry().left() + cmdChangePerson->mapTo(this, QPoint(0, 0)).x(),
                geometry().top() + (height() - picker.height()) / 2);
    UiServices::current().runDialog(picker);
    const int32_t id = picker.GetSelPersonID();
    // A job of 0 or less means that nobody was chosen; the table and its entries then stay as they
    // are.
    if (picker.GetJob() <= 0)
        return;
    // The new decedent's table shows that decedent's own stored records, as
    // the table of the first decedent shows its records.
    m_table.SetPersonData(id);
    QVector<InheritanceData> records;
    // Looks up by the id the table now holds and loads only when that is the person chosen, so
    // records of one decedent cannot land in a table built for another.
    const int16_t n = m_table.Store().GetInheritanceDataByDecedentIDExact(m_table.Decedent().id, records);
    if (n > 0 && m_table.Decedent().id == id)
        m_table.LoadInheritanceData(records, n);
    ShowTable();
}

void frmDgEditInheritance::chkShowUnknown_Click() {
    m_table.ShowUnknown(chkShowUnknown->isChecked());
    ShowTable();
}
