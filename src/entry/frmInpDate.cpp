/*
 * Enters a date in the Japanese era calendar or the western one, by typing, by clicking digit
 * pickers or through a seven-character code. All these ways write into the same text boxes, and OK
 * reads only the boxes and the era row of the chosen mode. Dates travel as one number, year *
 * 10000 + month * 100 + day, where 0 marks a part not given. The era rows run from newest to
 * oldest, with their start dates in hidden columns, and several methods rely on that order.
 * InputDateData wraps the whole life of the dialog for callers.
 */
#include "entry/frmInpDate.h"

#include "common/modQuorvane_text.h"
#include "model/CCalendar.h"
#include "platform/core/Clock.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbText.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/widgets/FormKit.h"
#include "platform/ui/widgets/InputLimit.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>

namespace {

const QString Title = QStringLiteral("日付入力");

const QColor GreyText(192, 192, 192);
const QColor CodeTaken(160, 0, 0);
const QColor CenturyBack(224, 208, 176);
const QColor CenturyMark(255, 240, 208);
const QColor TensBack(208, 224, 176);
const QColor TensMark(240, 255, 208);
const QColor UnitsMark(255, 255, 192);

constexpr int PickerColTwips = 330;
constexpr int PickerRowTwips = 240;
constexpr int EraColTwips = 600;

// A digit picker: fixed texts, no header, every cell visible without scrolling.
// It is worked with the mouse only (a key moves no digit into a box), so Tab
// passes it by and goes from one box to the next.
GridControl* makePicker(QWidget* parent, const char* name, int rows, const std::vector<QStringList>& columns) {
    auto* grid = FormKit::named(new GridControl(parent), name);
    grid->setFixedRows(0);
    grid->setCols(int(columns.size()));
    grid->setRows(rows);
    grid->setHighlightCurrent(false);
    QTableView* table = grid->table();
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setShowGrid(true);
    table->setFocusPolicy(Qt::NoFocus);
    for (int c = 0; c < int(columns.size()); ++c) {
        grid->setColWidth(c, PickerColTwips);
        grid->setColAlignment(c, Qt::AlignCenter);
        // A column may have fewer texts than the grid has rows, such as three centuries in ten
        // rows. The cells left over stay empty, and pickedCell ignores presses on them.
        for (int r = 0; r < rows && r < columns[c].size(); ++r)
            grid->setTextMatrix(r, c, columns[c][r]);
    }
    // The size is added up from the pixel sizes the table really uses. Converting the total from
    // twips could differ by rounding and cut off the last row, which no scroll bar could reach.
    int height = 0;
    for (int r = 0; r < rows; ++r) {
        grid->setRowHeight(r, PickerRowTwips);
        height += table->rowHeight(r);
    }
    int width = 0;
    for (int c = 0; c < int(columns.size()); ++c)
        width += table->columnWidth(c);
    const int frame = 2 * table->frameWidth();
    grid->setFixedSize(width + frame, height + frame);
    return grid;
}

QStringList digits(int from, int to) {
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << QString::number(i);
    return list;
}

// A box's text as a whole number, when the whole text is a number; halves go
// to the even number. Values far outside any date part are clamped, so that
// the range checks refuse them instead of overflowing.
bool readNumber(const QString& text, int32_t& value) {
    if (!VbText::isNumeric(text))
        return false;
    double number = 0;
    try {
        number = VbText::toDouble(text);
    } catch (const RuntimeError&) {
        number = 1e9; // beyond a double: as far out of range as any
    }
    // The limit of 1e9 still fits into int32_t, so the rounding below cannot overflow. A text such
    // as "9e99" becomes 1000000000 and fails the range checks of the callers.
    number = std::max(-1e9, std::min(1e9, number));
    value = VbText::roundToLong(number);
    return true;
}

// A number box with its unit, and its picker below.
QVBoxLayout* boxAndPicker(QLineEdit* box, const QString& unit, GridControl* picker, QWidget* labelParent) {
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(new QLabel(unit, labelParent));
    row->addStretch();
    // The layout is returned without a parent; the caller has to add it to another layout or set
    // it on a widget.
    auto* column = new QVBoxLayout;
    column->addLayout(row);
    column->addWidget(picker);
    column->addStretch();
    return column;
}

QLineEdit* numberBox(QWidget* parent, const char* name, int chars) {
    QLineEdit* box = FormKit::codeBox(parent, name, chars);
    box->setAlignment(Qt::AlignRight);
    // Room for one digit more than the box takes, plus 12 pixels: a four-digit year gets the width
    // of five zeros and 12.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (chars + 1) + 12);
    return box;
}

} // namespace

frmInpDate::frmInpDate(const CCalendar& calendar, bool blnInputDateCode, QWidget* parent)
    : JobForm(0, parent), m_calendar(calendar) {
    setWindowTitle(Title);

    optJYear = FormKit::named(new QRadioButton(QStringLiteral("和暦"), this), "optJYear");
    optAD = FormKit::named(new QRadioButton(QStringLiteral("西暦"), this), "optAD");

    // Era entry: era list, era year, era-year picker.
    fraJYear = FormKit::named(new QFrame(this), "fraJYear");
    vsfgCal = FormKit::named(new GridControl(fraJYear), "vsfgCal");
    vsfgCal->setFixedRows(0);
    vsfgCal->setCols(5);
    vsfgCal->setWholeRowSelection(true);
    vsfgCal->setColWidth(0, EraColTwips);
    vsfgCal->table()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vsfgCal->table()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtYear = numberBox(fraJYear, "txtYear", 2);
    vsfgYear = makePicker(fraJYear, "vsfgYear", 10, {digits(0, 9), digits(0, 9)});
    QVBoxLayout* eraYearColumn = boxAndPicker(txtYear, QStringLiteral("年"), vsfgYear, fraJYear);
    auto* eraLayout = new QHBoxLayout(fraJYear);
    eraLayout->setContentsMargins(0, 0, 0, 0);
    eraLayout->addWidget(vsfgCal, 0, Qt::AlignTop);
    eraLayout->addLayout(eraYearColumn);

    // Western entry: year and its picker, in the same place.
    fraAD = FormKit::named(new QFrame(this), "fraAD");
    txtADYear = numberBox(fraAD, "txtADYear", 4);
    vsfgAdYear = makePicker(fraAD, "vsfgAdYear", 10, {{"18", "19", "20"}, digits(0, 9), digits(0, 9)});
    QVBoxLayout* adLayout = boxAndPicker(txtADYear, QStringLiteral("年"), vsfgAdYear, fraAD);
    adLayout->setContentsMargins(0, 0, 0, 0);
    fraAD->setLayout(adLayout);

    txtMonth = numberBox(this, "txtMonth", 2);
    // A single column from 1 to 12, so the row index is the month minus one, unlike the other
    // pickers, where the row is the digit itself.
    vsfgMonth = makePicker(this, "vsfgMonth", 12, {digits(1, 12)});
    txtDay = numberBox(this, "txtDay", 2);
    // The tens column stops at 3, and its rows 4 to 9 stay empty.
    vsfgDay = makePicker(this, "vsfgDay", 10, {digits(0, 3), digits(0, 9)});

    // The era list reaches down to the foot of the month picker, the tallest.
    vsfgCal->setFixedSize(vsfgCal->table()->columnWidth(0) + vsfgCal->table()->verticalScrollBar()->sizeHint().width() +
                              2 * vsfgCal->table()->frameWidth(),
                          vsfgMonth->height() + txtMonth->sizeHint().height() + 6);

    lblCodeTitle = new QLabel(QStringLiteral("コード入力"), this);
    txtDateCode = FormKit::codeBox(this, "txtDateCode", 7);
    FormKit::fitWidthTo(txtDateCode, QStringLiteral("MMMMMMMM"));
    lblCode[0] = new QLabel(QStringLiteral("和暦 : 1 明治,2 大正,3 昭和,4 平成,5 令和"), this);
    lblCode[1] = new QLabel(QStringLiteral("入力方法 : 和暦(1桁) 年(2) 月(2) 日(2)"), this);

    cmdOk = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOk");
    cmdClear = FormKit::pushButton(QStringLiteral("クリア"), this, "cmdClear");
    cmdCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), this, "cmdCancel");
    cmdOk->setDefault(true); // Enter runs OK

    // Layout: entry mode and code box on top; year, month and day side by
    // side with their pickers; the code help; the buttons on the right.
    auto* top = new QHBoxLayout;
    top->addWidget(optJYear);
    top->addWidget(optAD);
    top->addSpacing(24);
    top->addWidget(lblCodeTitle);
    top->addWidget(txtDateCode);
    top->addStretch();

    auto* yearArea = new QGridLayout;
    yearArea->setContentsMargins(0, 0, 0, 0);
    // Both frames keep their room while hidden, so that switching the entry
    // mode moves nothing else.
    for (QFrame* frame : {fraJYear, fraAD})
        FormKit::keepPlaceWhenHidden(frame);
    // Both frames share one grid cell, so the two ways of entering a year appear in the same
    // place; optJYear_Click and optAD_Click show one and hide the other.
    yearArea->addWidget(fraJYear, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    yearArea->addWidget(fraAD, 0, 0, Qt::AlignTop | Qt::AlignLeft);

    QVBoxLayout* monthColumn = boxAndPicker(txtMonth, QStringLiteral("月"), vsfgMonth, this);
    QVBoxLayout* dayColumn = boxAndPicker(txtDay, QStringLiteral("日"), vsfgDay, this);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();

    auto* middle = new QHBoxLayout;
    middle->addLayout(yearArea);
    middle->addSpacing(12);
    middle->addLayout(monthColumn);
    middle->addSpacing(12);
    middle->addLayout(dayColumn);
    middle->addSpacing(16);
    middle->addLayout(buttons);

    auto* help = new QVBoxLayout;
    help->setSpacing(0);
    help->addWidget(lblCode[0]);
    help->addWidget(lblCode[1]);
    for (QLabel* label : lblCode)
        FormKit::keepPlaceWhenHidden(label); // the window keeps its width when the help shows
    auto* helpArea = new QWidget(this); // keeps its height while the help labels hide
    helpArea->setLayout(help);
    help->setContentsMargins(0, 0, 0, 0);
    helpArea->setMinimumHeight(lblCode[0]->sizeHint().height() * 2);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(middle);
    main->addWidget(helpArea);

    // Tab goes the way the form is read: the entry mode and the code box on
    // top, then year (the era list and era year, or the western year, only
    // one of them shown), month and day, then the buttons. Tab leaves the era
    // list instead of walking its cells, which would change the era.
    vsfgCal->table()->setTabKeyNavigation(false);
    QWidget* const order[] = {optJYear, optAD,  txtDateCode, vsfgCal->table(), txtYear,  txtADYear,
                              txtMonth, txtDay, cmdOk,       cmdClear,         cmdCancel};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    connect(optJYear, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optJYear_Click();
    });
    connect(optAD, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optAD_Click();
    });
    connect(txtDateCode, &QLineEdit::textChanged, this, &frmInpDate::txtDateCode_Change);
    connect(vsfgCal, &GridControl::rowChange, this, &frmInpDate::vsfgCal_RowChange);
    connect(vsfgYear, &GridControl::mouseDown, this, &frmInpDate::vsfgYear_MouseDown);
    connect(vsfgAdYear, &GridControl::mouseDown, this, &frmInpDate::vsfgAdYear_MouseDown);
    connect(vsfgMonth, &GridControl::mouseDown, this, &frmInpDate::vsfgMonth_MouseDown);
    connect(vsfgDay, &GridControl::mouseDown, this, &frmInpDate::vsfgDay_MouseDown);
    // The day picker offers the days of the year and month as they are entered.
    for (QLineEdit* box : {txtYear, txtADYear, txtMonth, txtDay})
        connect(box, &QLineEdit::textChanged, this, &frmInpDate::RenewDayPicker);
    // The two mode buttons exclude each other, so this one signal reports a switch in either
    // direction. The mode matters because it decides which year box EnteredYear reads.
    connect(optAD, &QRadioButton::toggled, this, &frmInpDate::RenewDayPicker);
    connect(vsfgCal, &GridControl::rowChange, this, &frmInpDate::RenewDayPicker);
    connect(cmdOk, &QPushButton::clicked, this, &frmInpDate::cmdOk_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmInpDate::cmdClear_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInpDate::cmdCancel_Click);
    txtDateCode->installEventFilter(this);

    // Runs after the signals are connected, so that choosing the first era row there also sets the
    // greying of the era-year picker.
    Form_Load(blnInputDateCode);
    RenewDayPicker();
    // The window keeps the size of its layout (which the base widens to the title).
    main->setSizeConstraint(QLayout::SetFixedSize);
}

void frmInpDate::Form_Load(bool blnInputDateCode) {
    vsfgAdYear->setCellBackColor(0, 0, vsfgAdYear->rows() - 1, 0, CenturyBack);
    for (GridControl* grid : {vsfgAdYear, vsfgYear, vsfgDay}) {
        // The tens digit stands in column 1 of the western picker, behind the century, and in
        // column 0 of the other two.
        const int col = grid == vsfgAdYear ? 1 : 0;
        grid->setCellBackColor(0, col, grid->rows() - 1, col, TensBack);
    }

    m_job = 0;
    m_result = DateData();
    m_firstActivation = true;

    std::vector<EraData> eras;
    const int count = m_calendar.GetEraList(eras);
    vsfgCal->setRows(count);
    for (int r = 0; r < count; ++r) {
        // Only the name is shown. Columns 1 to 4 are hidden further down and serve as the era
        // table that SetDefault, EnteredYear and ConfirmEraRange read back.
        vsfgCal->setTextMatrix(r, 0, eras[r].name);
        vsfgCal->setTextMatrix(r, 1, QString::number(eras[r].startYear));
        vsfgCal->setTextMatrix(r, 2, QString::number(eras[r].startMonth));
        vsfgCal->setTextMatrix(r, 3, QString::number(eras[r].startDay));
        vsfgCal->setTextMatrix(r, 4, QString::number(eras[r].sameDayFlag));
        vsfgCal->setRowHeight(r, PickerRowTwips);
    }
    // Starts on the second row, the era before the newest. With fewer than two eras no row is
    // chosen here.
    if (count > 1)
        vsfgCal->setRow(1);
    for (int c = 1; c <= 4; ++c)
        vsfgCal->setColHidden(c, true);

    optJYear->setChecked(true);
    fraAD->hide();
    lblCode[0]->hide();
    lblCode[1]->hide();
    if (!blnInputDateCode) {
        lblCodeTitle->hide();
        txtDateCode->hide();
    }
}

void frmInpDate::showEvent(QShowEvent* event) {
    JobForm::showEvent(event);
    Form_Activate();
}

void frmInpDate::Form_Activate() {
    // A show event comes whenever the dialog is shown, but the starting focus is set just once, so
    // a later show does not move it.
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    // isHidden tells whether Form_Load hid the box on purpose, which is the question here; it does
    // not depend on the window being on screen.
    if (!txtDateCode->isHidden())
        txtDateCode->setFocus();
    else
        vsfgCal->table()->setFocus();
}

bool frmInpDate::eventFilter(QObject* watched, QEvent* event) {
    // The code help is visible only while the code box has the focus. The event is then passed on,
    // so the box still handles its own focus change.
    if (watched == txtDateCode && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool focused = event->type() == QEvent::FocusIn;
        lblCode[0]->setVisible(focused);
        lblCode[1]->setVisible(focused);
    }
    return JobForm::eventFilter(watched, event);
}

// Switching the mode touches no text. What was entered in the other mode stays in its boxes and
// comes back with the next switch, but OK leaves it out.
void frmInpDate::optJYear_Click() {
    fraJYear->show();
    fraAD->hide();
}

void frmInpDate::optAD_Click() {
    fraAD->show();
    fraJYear->hide();
}

int frmInpDate::FindEraRow(const QString& strEra) const {
    for (int r = 0; r < vsfgCal->rows(); ++r) {
        if (vsfgCal->textMatrix(r, 0) == strEra)
            return r;
    }
    return -1;
}

void frmInpDate::SelectEraRow(int row) {
    vsfgCal->setRow(row);
    vsfgCal->showCell(row, 0);
}

void frmInpDate::SetDefault(ADDate lngDate) {
    // Takes the number apart: 19950617 gives 1995, 6 and 17. A date without month or day has zeros
    // there, and the box concerned is emptied below.
    const int32_t year = lngDate / 10000;
    const int32_t month = (lngDate / 100) % 100;
    const int32_t day = lngDate % 100;
    if (year > 0) {
        for (int r = 0; r < vsfgCal->rows(); ++r) {
            const int32_t startYear = int32_t(vsfgCal->valueMatrix(r, 1));
            const ADDate start =
                startYear * 10000 + int32_t(vsfgCal->valueMatrix(r, 2)) * 100 + int32_t(vsfgCal->valueMatrix(r, 3));
            // Rows run from newest to oldest, so the first era that had begun by the date is the
            // one that holds it. With a start of 19890108, 19950617 becomes era year 1995 - 1989 +
            // 1 = 7. A date before all eras fills only the western box.
            if (start <= lngDate) {
                SelectEraRow(r);
                txtYear->setText(QString::number(year - startYear + 1));
                break;
            }
        }
        txtADYear->setText(QString::number(year));
    }
    txtMonth->setText(month >= 1 && month <= 12 ? QString::number(month) : QString());
    txtDay->setText(day >= 1 ? QString::number(day) : QString());
}

void frmInpDate::SetDateData(const DateData& date) {
    const int32_t year = date.adDate / 10000;
    txtADYear->setText(year > 0 ? QString::number(year) : QString());
    // The era is taken from the stored name and not worked out from the date, so a year recorded
    // in an era beyond its end comes back as it was entered. An unknown name gives -1.
    const int row = date.eraYear > 0 ? FindEraRow(date.era) : -1;
    if (row >= 0) {
        SelectEraRow(row);
        txtYear->setText(QString::number(date.eraYear));
    } else if (year > 0) {
        // A year stored without its era stands only in the western box; era
        // entry would read it as unknown and OK would drop it.
        optAD->setChecked(true);
    }
    const int32_t month = (date.adDate / 100) % 100;
    const int32_t day = date.adDate % 100;
    txtMonth->setText(month >= 1 && month <= 12 ? QString::number(month) : QString());
    txtDay->setText(day >= 1 ? QString::number(day) : QString());
}

void frmInpDate::vsfgCal_RowChange() {
    const int row = vsfgCal->row();
    if (row < 0)
        return;
    vsfgYear->setCellForeColor(0, 0, 9, 0, GreyText);
    const int startYear = int(vsfgCal->valueMatrix(row, 1));
    // Greys the tens digits the era never reached. An era from 1926 followed by one from 1989
    // gives 63 / 10 = 6, so 0 to 6 stay normal and 7 to 9 turn grey. The newest era has no
    // successor and is measured up to today. The colour is a hint only: vsfgYear_MouseDown still
    // takes a grey digit.
    int tens = 0;
    if (row == 0)
        tens = (Clock::today().year() - startYear + 1) / 10;
    else
        tens = (int(vsfgCal->valueMatrix(row - 1, 1)) - startYear) / 10;
    // Keeps the row inside the ten cells, even when the clock stands before the era's start or the
    // era passes 99 years.
    tens = std::max(0, std::min(9, tens));
    vsfgYear->setCellForeColor(0, 0, tens, 0, vsfgYear->foreColor());
}

void frmInpDate::MarkPickerCell(GridControl* grid, int row, int col) {
    QColor back = grid->backColor();
    QColor mark = UnitsMark;
    if (grid == vsfgAdYear && col == 0) {
        back = CenturyBack;
        mark = CenturyMark;
    } else if ((grid == vsfgAdYear && col == 1) || (grid != vsfgAdYear && grid != vsfgMonth && col == 0)) {
        back = TensBack;
        mark = TensMark;
    }
    // The whole column goes back to its base colour first, so one cell at most is marked per
    // column and the marks in the other columns stay.
    grid->setCellBackColor(0, col, grid->rows() - 1, col, back);
    grid->setCellBackColor(row, col, row, col, mark);
}

namespace {
// The picked cell, or false when the press was outside the cells or on an
// empty one.
bool pickedCell(const GridControl* grid, int& row, int& col) {
    row = grid->mouseRow();
    col = grid->mouseCol();
    return row >= 0 && col >= 0 && !grid->textMatrix(row, col).isEmpty();
}

// The era a date code's first character names; "" for any other character.
QString eraOfCodeKey(QChar key) {
    static const struct {
        QLatin1String keys; // compared exactly: the digit, then the lower and upper initial
        const char16_t* era;
    } table[] = {{QLatin1String("1mM"), u"明治"},
                 {QLatin1String("2tT"), u"大正"},
                 {QLatin1String("3sS"), u"昭和"},
                 {QLatin1String("4hH"), u"平成"},
                 {QLatin1String("5rR"), u"令和"}};
    for (const auto& row : table) {
        // The comparison respects case, which is why the table lists both forms of each letter.
        // The position within the keys does not matter.
        if (row.keys.contains(key))
            return QString::fromUtf16(row.era);
    }
    return QString();
}
} // namespace

void frmInpDate::vsfgYear_MouseDown(int button, int, int, int) {
    int row = 0;
    int col = 0;
    if (button != GridControl::LeftButton || !pickedCell(vsfgYear, row, col))
        return;
    try {
        int32_t y = ValLong(txtYear->text());
        // Replaces one digit and keeps the other. From 35, tens row 6 gives 5 + 60 = 65 and units
        // row 2 gives 30 + 2 = 32. A text that cannot be converted raises RuntimeError, and the
        // box stays as it is.
        y = col == 0 ? y % 10 + 10 * row : y / 10 * 10 + row;
        MarkPickerCell(vsfgYear, row, col);
        txtYear->setText(QString::number(y));
    } catch (const RuntimeError&) {
    }
}

void frmInpDate::vsfgAdYear_MouseDown(int, int, int, int) {
    int row = 0;
    int col = 0;
    if (!pickedCell(vsfgAdYear, row, col))
        return;
    try {
        int32_t y = ValLong(txtADYear->text());
        // From 1985, century row 2 gives 2000 + 85 = 2085, tens row 0 gives 1900 + 0 + 5 = 1905,
        // and units row 9 gives 1980 + 9 = 1989.
        if (col == 0)
            y = (18 + row) * 100 + y % 100;
        else if (col == 1)
            y = y / 100 * 100 + 10 * row + y % 10;
        else
            y = y / 10 * 10 + row;
        MarkPickerCell(vsfgAdYear, row, col);
        // 0 is no year, so it is not written and the box keeps its text.
        if (y > 0)
            txtADYear->setText(QString::number(y));
    } catch (const RuntimeError&) {
    }
}

void frmInpDate::vsfgMonth_MouseDown(int button, int, int, int) {
    int row = 0;
    int col = 0;
    if (button != GridControl::LeftButton || !pickedCell(vsfgMonth, row, col))
        return;
    txtMonth->setText(QString::number(row + 1));
    MarkPickerCell(vsfgMonth, row, col);
}

void frmInpDate::vsfgDay_MouseDown(int button, int, int, int) {
    int row = 0;
    int col = 0;
    if (button != GridControl::LeftButton || !pickedCell(vsfgDay, row, col))
        return;
    // Unlike the year pickers, the grey cells here are refused: what RenewDayPicker colours and
    // what a press accepts follow from the same test.
    if (!DayCellOffered(row, col))
        return;
    int32_t d = 0;
    if (col == 0) {
        // With day 9 in February 2023, tens row 2 gives 9 + 20 = 29. The month ends on the 28th,
        // so the day becomes 20.
        d = EnteredDay() % 10 + 10 * row;
        // A units digit the new tens cannot take goes, leaving the tens alone.
        if (d > CCalendar::LastDayOfMonth(EnteredYear(), EnteredMonth()))
            d = 10 * row;
    } else {
        d = EnteredDay() / 10 * 10 + row;
    }
    MarkPickerCell(vsfgDay, row, col);
    // The new text triggers RenewDayPicker, which colours the units again to suit the new tens
    // digit.
    txtDay->setText(QString::number(d));
}

// Returns the year for the day picker as a western year, or 0 when nothing usable is entered. It
// shows no message; refusing bad input is left to CheckInputDate. Era year 7 with a start in 1989
// gives 1989 + 7 - 1 = 1995.
int32_t frmInpDate::EnteredYear() const {
    int32_t year = 0;
    if (optAD->isChecked()) {
        if (readNumber(txtADYear->text(), year) && year >= 1 && year <= 9999)
            return year;
        return 0;
    }
    const int row = vsfgCal->row();
    int32_t eraYear = 0;
    if (row < 0 || !readNumber(txtYear->text(), eraYear) || eraYear < 1)
        return 0;
    return int32_t(vsfgCal->valueMatrix(row, 1)) + eraYear - 1;
}

int32_t frmInpDate::EnteredMonth() const {
    int32_t month = 0;
    return readNumber(txtMonth->text(), month) && month >= 1 && month <= 12 ? month : 0;
}

int32_t frmInpDate::EnteredDay() const {
    int32_t day = 0;
    // Allows up to 39 so that an impossible day still lends its digits to the picker: with 35 in
    // the box, a press on units 1 gives 31.
    return readNumber(txtDay->text(), day) && day >= 0 && day <= 39 ? day : 0;
}

bool frmInpDate::DayCellOffered(int row, int col) const {
    const int32_t last = CCalendar::LastDayOfMonth(EnteredYear(), EnteredMonth());
    if (col == 0)
        return row <= 3 && 10 * row <= last;
    // Tests the day that the press would produce, not the digit alone. With 30 entered in April,
    // units 0 gives 30 and is offered, while units 1 gives 31 and is not. Without a tens digit,
    // units 0 would give day 0 and is refused.
    const int32_t day = EnteredDay() / 10 * 10 + row;
    return day >= 1 && day <= last;
}

void frmInpDate::RenewDayPicker() {
    for (int c = 0; c < vsfgDay->cols(); ++c) {
        for (int r = 0; r < vsfgDay->rows(); ++r) {
            if (!vsfgDay->textMatrix(r, c).isEmpty())
                vsfgDay->setCellForeColor(r, c, r, c, DayCellOffered(r, c) ? vsfgDay->foreColor() : GreyText);
        }
    }
}

void frmInpDate::txtDateCode_Change() {
    QPalette palette = txtDateCode->palette();
    // Every change first returns the text to its normal colour; CodeTaken is set again further
    // down once a complete code has been accepted.
    palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::ButtonText));
    txtDateCode->setPalette(palette);
    const QString code = txtDateCode->text();
    if (code.size() != 7)
        return;
    const QString era = eraOfCodeKey(code[0]);
    if (era.isEmpty())
        return;
    try {
        // The code 5060401 reads as era 5, year 06, month 04, day 01. All parts are converted and
        // checked before a box is written, so a bad code leaves the entry untouched.
        const int32_t eraYear = ValLong(code.mid(1, 2));
        const int32_t month = ValLong(code.mid(3, 2));
        const int32_t day = ValLong(code.mid(5, 2));
        // A coarse test: it lets through the 31st of a short month, which CheckInputDate refuses
        // on OK. A zero in any part is turned down, so a code always means a full date.
        if (eraYear < 1 || month < 1 || month > 12 || day < 1 || day > 31)
            return;
        const int row = FindEraRow(era);
        if (row < 0)
            return;
        SelectEraRow(row);
        txtYear->setText(QString::number(eraYear));
        txtMonth->setText(QString::number(month));
        txtDay->setText(QString::number(day));
        palette.setColor(QPalette::Text, CodeTaken);
        txtDateCode->setPalette(palette);
        // The code has filled the era boxes. If western entry stayed on, OK would read the western
        // year instead.
        if (!optJYear->isChecked())
            optJYear->setChecked(true);
    } catch (const RuntimeError&) {
    }
}

// Checks the entry of the chosen mode from year to day and stops at the first problem. The
// caller's date is written only after all checks have passed. A false result also comes without a
// refusal message, when no era row is current or when the user answers No to the era question.
bool frmInpDate::CheckInputDate(DateData& date) {
    auto refuse = [this](const QString& text) {
        MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, Title, 1, this);
        return false;
    };
    const bool eraEntry = optJYear->isChecked();
    const int eraRow = vsfgCal->row();
    int32_t year = 0;
    int32_t eraYear = 0;
    QString eraName;
    if (eraEntry) {
        if (eraRow < 0)
            return false;
        eraName = vsfgCal->textMatrix(eraRow, 0);
        // An empty box is allowed and leaves the part at 0, so a year alone or a year with its
        // month can be entered. The same holds for the other boxes.
        if (!txtYear->text().isEmpty()) {
            if (!readNumber(txtYear->text(), eraYear))
                return refuse(QStringLiteral("年は数値で入力して下さい。"));
            if (eraYear < 1)
                return refuse(QStringLiteral("年は1以上を入力して下さい。"));
            year = int32_t(vsfgCal->valueMatrix(eraRow, 1)) + eraYear - 1;
        }
    } else if (!txtADYear->text().isEmpty()) {
        // Four characters can spell numbers no year has ("9e99"): such a
        // text is no year of this box.
        if (!readNumber(txtADYear->text(), year) || year > 9999)
            return refuse(QStringLiteral("年は数値で入力して下さい。"));
        if (year < 1)
            return refuse(QStringLiteral("年は1以上を入力して下さい。"));
    }
    int32_t month = 0;
    if (!txtMonth->text().isEmpty()) {
        if (!readNumber(txtMonth->text(), month))
            return refuse(QStringLiteral("月は数値で入力して下さい。"));
        if (month < 1 || month > 12)
            return refuse(QStringLiteral("月は1～12の間で入力して下さい。"));
    }
    int32_t day = 0;
    if (!txtDay->text().isEmpty()) {
        if (!readNumber(txtDay->text(), day))
            return refuse(QStringLiteral("日は数値で入力して下さい。"));
        if (day < 1 || day > 31)
            return refuse(QStringLiteral("日は1～31の間で入力して下さい。"));
    }
    if (month == 0)
        day = 0; // a day without a month says nothing
    const int32_t lastDay = CCalendar::LastDayOfMonth(year, month);
    if (day > lastDay) {
        // Names the year in the message as it was entered, by era or western; without a year the
        // message speaks of the month alone.
        QString yearText;
        if (eraYear >= 1)
            yearText = eraName + QString::number(eraYear) + QStringLiteral("年");
        else if (year >= 1)
            yearText = QString::number(year) + QStringLiteral("年");
        return refuse(yearText + QStringLiteral("%1月は%2日までです。").arg(month).arg(lastDay));
    }
    // 1995, 6 and 17 make 19950617, and the year alone makes 19950000. The result is 0 only when
    // nothing counts as entered, which the next test refuses.
    const ADDate value = year * 10000 + month * 100 + day;
    if (value <= 0)
        return refuse(QStringLiteral("日付を入力して下さい。"));
    if (eraEntry && !ConfirmEraRange(eraRow, value))
        return false;
    date.adDate = value;
    if (eraYear >= 1) {
        date.era = eraName;
        // The field is 16 bits wide, so the value is capped at its largest number instead of
        // wrapping round.
        date.eraYear = int16_t(std::min<int32_t>(eraYear, INT16_MAX));
    } else {
        date.era.clear();
        date.eraYear = 0;
    }
    return true;
}

// Asks the user to confirm a date outside the chosen era and returns true at once for one inside
// it. Such a date is allowed, since people do go on counting in an old era, but it takes a Yes.
bool frmInpDate::ConfirmEraRange(int row, ADDate value) {
    const int32_t startYear = int32_t(vsfgCal->valueMatrix(row, 1));
    const int32_t startMonth = int32_t(vsfgCal->valueMatrix(row, 2));
    const int32_t startDay = int32_t(vsfgCal->valueMatrix(row, 3));
    const ADDate start = startYear * 10000 + startMonth * 100 + startDay;
    QString text = vsfgCal->textMatrix(row, 0) + QStringLiteral("は、1年%1月%2日～").arg(startMonth).arg(startDay);
    bool outside = value < start;
    // Row 0 is the newest era and has no end, so only its start is tested. For other rows, row - 1
    // is the era that followed.
    if (row == 0) {
        text += QStringLiteral(" です。");
    } else {
        const ADDate next = int32_t(vsfgCal->valueMatrix(row - 1, 1)) * 10000 +
                            int32_t(vsfgCal->valueMatrix(row - 1, 2)) * 100 + int32_t(vsfgCal->valueMatrix(row - 1, 3));
        // An era whose successor began on the same day still holds that day.
        const ADDate last = vsfgCal->valueMatrix(row - 1, 4) == 1 ? next : m_calendar.CalcADDate(next, -1);
        outside = outside || value > last;
        // The last day is given in years of the era itself: for a start in 1926 and a last day of
        // 19890107, the year is 1989 - 1926 + 1 = 64, with month 1 and day 7.
        text += QStringLiteral("%1年%2月%3日です。")
                    .arg(last / 10000 - startYear + 1)
                    .arg(last / 100 % 100)
                    .arg(last % 100);
    }
    if (!outside)
        return true;
    text += QStringLiteral("\r\n\r\nよろしいですか？");
    return MsgBox(text, MsgButtons::YesNo, MsgIcon::Exclamation, Title, 1, this) == MsgResult::Yes;
}

void frmInpDate::cmdOk_Click() {
    DateData date;
    // After a refusal the dialog stays open with its boxes unchanged, and m_result keeps its
    // earlier value.
    if (!CheckInputDate(date))
        return;
    m_result = date;
    endWith(1);
}

void frmInpDate::cmdClear_Click() {
    m_result = DateData();
    // Job 2 sets a deliberate clearing apart from job 0, a cancel. Both leave an empty result, so
    // the caller must look at the job number.
    endWith(2);
}

void frmInpDate::cmdCancel_Click() {
    m_result = DateData();
    endWith(0);
}

// Edits one date together with the box that displays it. The run function shows the dialog and
// must not return before it is closed, because the job is read straight afterwards and the dialog
// ends with this call.
void InputDateData(const CCalendar& calendar, bool blnInputDateCode, QWidget* owner,
                   const std::function<void(QDialog&)>& run, DateData& date, QLineEdit* box) {
    frmInpDate dialog(calendar, blnInputDateCode, owner);
    dialog.SetDateData(date);
    run(dialog);
    switch (dialog.GetJob()) {
    case 1:
        dialog.GetDateData(date);
        if (date.adDate > 0)
            box->setText(calendar.ConvDateDataStr(date, QStringLiteral("1")));
        break;
    // Clearing empties the date and its box together, so the two cannot disagree. Any job other
    // than 1 and 2 leaves both as they were.
    case 2:
        date = DateData();
        box->clear();
        break;
    default:
        break;
    }
}
