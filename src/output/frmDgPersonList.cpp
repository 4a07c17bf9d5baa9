/*
 * Shows the persons as a table and copies a selected range of it as text. The constructor builds
 * the grid with its heading row, connects the handlers and then fills the rows through
 * DgShowPersonList, which gets them ready-made from PersonListRows. Afterwards the grid is the
 * only source: the copy command, from the button or Ctrl+C, reads the cell texts back through
 * RangeText, and a change of the current cell only moves the row highlight. Grid row 0 holds the
 * headings, so persons start at row 1.
 */
#include "output/frmDgPersonList.h"

#include "output/PersonListRows.h"
#include "platform/core/Clock.h"
#include "platform/core/RuntimeError.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/widgets/FormKit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Column widths in twips: the table's design.
const int ColWidths[PersonListCol::Count] = {500,  1000, 1000, 1800, 1800, 500,  1500, 1800, 500,
                                             1800, 600,  3000, 1000, 1300, 3000, 3000, 1200};
const QColor MaleColor(0x00, 0x00, 0xC0);
const QColor FemaleColor(0xC0, 0x00, 0x00);
const QColor CurrentRowColor(0xFF, 0xFF, 0x80);

} // namespace

// The three stores are kept by reference, not copied, so they must stay alive for as long as
// DgShowPersonList can run.
frmDgPersonList::frmDgPersonList(const CPerson& person, const CMaterial& material, const CCalendar& calendar,
                                 QWidget* parent)
    : ModalForm(parent), m_person(person), m_material(material), m_calendar(calendar) {
    setWindowTitle(QStringLiteral("人物一覧"));
    setObjectName(QStringLiteral("frmDgPersonList"));

    vsfgPerson = FormKit::named(new GridControl(this), "vsfgPerson");
    vsfgPerson->setFixedRows(1);
    vsfgPerson->setCols(PersonListCol::Count);
    vsfgPerson->setRows(1);
    const QStringList& headings = PersonListHeadings();
    // Headings, widths and cell texts share the PersonListCol index; a column added there needs an
    // entry in both the headings and ColWidths.
    for (int c = 0; c < PersonListCol::Count; ++c) {
        vsfgPerson->setTextMatrix(0, c, headings[c]);
        vsfgPerson->setColWidth(c, ColWidths[c]);
    }
    vsfgPerson->setRangeSelection(true);
    cmdCopy = FormKit::pushButton(QStringLiteral("クリップボードへコピー"), this, "cmdCopy");
    cmdExit = FormKit::pushButton(QStringLiteral("閉じる"), this, "cmdExit");
    lblNote =
        FormKit::named(new QLabel(QStringLiteral("表から指定した範囲をクリップボードにコピーします"), this), "lblNote");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(vsfgPerson, 1);
    auto* row = new QHBoxLayout();
    row->addWidget(cmdCopy);
    row->addWidget(lblNote);
    row->addStretch(1);
    row->addWidget(cmdExit);
    layout->addLayout(row);

    connect(cmdCopy, &QPushButton::clicked, this, &frmDgPersonList::cmdCopy_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmDgPersonList::cmdExit_Click);
    connect(vsfgPerson, &GridControl::keyDown, this, &frmDgPersonList::vsfgPerson_KeyDown);
    connect(vsfgPerson, &GridControl::rowColChange, this, &frmDgPersonList::vsfgPerson_RowColChange);
    finishControls({vsfgPerson, cmdCopy, cmdExit});
    // Esc closes the list as 閉じる does, as every other window closes on it.
    setEscAsCloseBox(true);

    // As wide as 0.8 of the screen, the designed height; resizable, the grid
    // taking the room.
    setSizeGripEnabled(true);
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    // Without a screen, a size of 1600 by 1000 is assumed, which gives a window 1280 wide.
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1600, 1000);
    resize(int(screen.width() * 0.8), 480);
    DgShowPersonList();
}

// Rebuilds the table from scratch. False means either that there are no persons or that an error
// was reported; the headings remain in both cases. The constructor ignores the result, so the
// window opens with an empty table then.
bool frmDgPersonList::DgShowPersonList() {
    // No current row: this is the state in which cmdCopy_Click asks for a range instead of
    // copying.
    vsfgPerson->setRow(-1);
    vsfgPerson->setRows(1);
    try {
        const QDate today = Clock::today();
        // The date as one decimal number, year first: 5 March 2024 gives 20240000 + 300 + 5 =
        // 20240305.
        const ADDate lngToday = today.year() * 10000 + today.month() * 100 + today.day();
        // All rows are worked out before the grid receives any, so an error raised here leaves no
        // half-filled table.
        const QVector<PersonListRow> rows = PersonListRows(m_person, m_material, m_calendar, lngToday);
        if (rows.isEmpty())
            return false;
        QVector<GridRowData> data;
        data.reserve(rows.size());
        for (const PersonListRow& r : rows)
            data.push_back({r.cells, QColor()});
        vsfgPerson->appendRowsData(data);
        // Colours only the cell of the sex column. Entry i stands in grid row i + 1 because of the
        // heading row; a person of neither sex keeps the grid's normal text colour.
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].sex == Sex::Male)
                vsfgPerson->setCellForeColor(i + 1, PersonListCol::Sex, i + 1, PersonListCol::Sex, MaleColor);
            else if (rows[i].sex == Sex::Female)
                vsfgPerson->setCellForeColor(i + 1, PersonListCol::Sex, i + 1, PersonListCol::Sex, FemaleColor);
        }
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("人物情報出力"), e);
        return false;
    }
    return true;
}

// Both ends of the range are included: rows 1 to 2 and columns 3 to 4 give "a TAB b CR LF c TAB
// d". The first cell of a row is taken before the inner loop, so no line starts with a TAB, and
// joining the lines leaves no line end after the last.
QString frmDgPersonList::RangeText(int intRow1, int intCol1, int intRow2, int intCol2) const {
    QStringList lines;
    for (int r = intRow1; r <= intRow2; ++r) {
        QString line = vsfgPerson->textMatrix(r, intCol1);
        for (int c = intCol1 + 1; c <= intCol2; ++c)
            line += QLatin1Char('\t') + vsfgPerson->textMatrix(r, c);
        lines << line;
    }
    return lines.join(QStringLiteral("\r\n"));
}

void frmDgPersonList::cmdCopy_Click() {
    if (vsfgPerson->row() < 0) {
        MsgBox(QStringLiteral("コピーしたい範囲を指定してください。"), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("コピー"), 1, this);
        return;
    }
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    vsfgPerson->selectedRange(row1, col1, row2, col2);
    const QString text = RangeText(row1, col1, row2, col2);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

// Only hides the window; destroying it is left to the caller.
void frmDgPersonList::cmdExit_Click() {
    hide();
}

void frmDgPersonList::vsfgPerson_KeyDown(int keyCode, int) {
    // The Control key as it is now, not as the event recorded it.
    if (keyCode == Qt::Key_C && (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier))
        cmdCopy_Click();
}

// The row highlighted before is not remembered, so the background of all person rows is reset
// first and the current row is coloured after that; the reverse order would wipe the highlight.
// Column 0 is left out of both steps.
void frmDgPersonList::vsfgPerson_RowColChange() {
    const int last = vsfgPerson->rows() - 1;
    const int lastCol = vsfgPerson->cols() - 1;
    // With headings only, last is 0 and the range from row 1 to last would run backwards.
    if (last < 1)
        return;
    vsfgPerson->setCellBackColor(1, 1, last, lastCol, vsfgPerson->backColor());
    // Row 0, the headings, and -1, no current row, get no highlight.
    if (vsfgPerson->row() > 0)
        vsfgPerson->setCellBackColor(vsfgPerson->row(), 1, vsfgPerson->row(), lastCol, CurrentRowColor);
}
