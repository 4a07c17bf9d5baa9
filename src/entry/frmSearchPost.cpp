/*
 * Lets the user find a postal code by going from prefecture to municipality to area or business
 * office, and can take the same path by itself for a given address. Selecting a row in one list
 * fills the next through the row-change handlers, so SearchAddress selects a row and then reads
 * the list that this selection filled. Form_Load must accept the database before the loaders can
 * read from it. Hidden columns carry the keys and the area or office mark between these steps. OK
 * keeps the code of the selected row, Cancel keeps nothing.
 */
#include "entry/frmSearchPost.h"

#include "common/AppPaths.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbText.h"
#include "platform/db/Database.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/widgets/FormKit.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString Caption = QStringLiteral("郵便番号検索");
// The mark in the hidden ColKind column is what tells an area row from an office row, both for the
// list modes and for the address search.
const QString KindArea = QStringLiteral("0");
const QString KindOffice = QStringLiteral("1");
const QColor OfficeColour(0, 0, 255);
// A row found below this one is shown as the tenth row of its list.
constexpr int LastRowLeftInPlace = 11;
// With row 12 found, the top row becomes 12 - 9 = 3, so rows 3 to 11 stand above it and it is the
// tenth.
constexpr int RowsAboveFound = 9;

// Pref list: 県No, name. City list: code, 市区町村名, 町村名. Area list: code, name, kind.
constexpr int ColPrefNo = 0, ColPrefName = 1;
// These numbers must follow the order of the headers given to makeList and of the texts in each
// GridRowData, because cells are read back by them.
constexpr int ColCityCode = 0, ColCityName = 1, ColTownName = 2;
constexpr int ColPostNo = 0, ColAreaName = 1, ColKind = 2;

// Row 0 holds the headers, so data starts at row 1 and a list with rows() == 1 is empty. The
// number of headers sets the number of columns. The parent owns the grid.
GridControl* makeList(QWidget* parent, const char* name, const QStringList& headers) {
    auto* grid = FormKit::named(new GridControl(parent), name);
    grid->setFixedRows(1);
    grid->setCols(int(headers.size()));
    for (int col = 0; col < headers.size(); ++col)
        grid->setTextMatrix(0, col, headers[col]);
    grid->setWholeRowSelection(true);
    grid->table()->horizontalHeader()->setStretchLastSection(true);
    grid->setMinimumHeight(400);
    return grid;
}

// A postal code as shown: the first three digits, "-", the rest.
QString withHyphen(const QString& postNo) {
    // "1234567" becomes "123-4567". The stored code must not already hold a hyphen, or it would be
    // shown with two.
    return postNo.left(3) + QLatin1Char('-') + postNo.mid(3);
}

// Half- and full-width spaces removed, as office names are compared.
QString withoutSpaces(QString text) {
    text.remove(QLatin1Char(' '));
    text.remove(QChar(0x3000));
    return text;
}

} // namespace

// Builds the controls, connects them and loads the data last, so that a row change raised while
// the lists fill already reaches its handler.
frmSearchPost::frmSearchPost(QWidget* parent) : OkForm(parent) {
    setWindowTitle(Caption);

    lblSearchAddress = FormKit::named(new QLabel(this), "lblSearchAddress");
    lblSearchName = FormKit::named(new QLabel(this), "lblSearchName");
    vsfgPref = makeList(this, "vsfgPref", {QStringLiteral("県No"), QStringLiteral("県")});
    // A hidden column still holds its text: vsfgPref_RowChange reads the prefecture number from
    // here.
    vsfgPref->setColHidden(ColPrefNo, true);
    vsfgPref->setFixedWidth(150);
    vsfgCity = makeList(this, "vsfgCity", {QStringLiteral("地方公共団体ｺｰﾄﾞ"), QStringLiteral("市区町村"),
                                           QStringLiteral("町村名")});
    vsfgCity->setColHidden(ColCityCode, true);
    // The town name is not shown, but SearchAddress falls back on it when an address leaves out
    // the district.
    vsfgCity->setColHidden(ColTownName, true);
    vsfgCity->setFixedWidth(220);
    vsfgArea = makeList(this, "vsfgArea",
                        {QStringLiteral("郵便番号"), QStringLiteral("地域・事業所"), QStringLiteral("種別")});
    vsfgArea->setColWidth(ColPostNo, 1080);
    vsfgArea->setColHidden(ColKind, true);
    vsfgArea->setMinimumWidth(420);
    optAll = FormKit::named(new QRadioButton(QStringLiteral("全て"), this), "optAll");
    optArea = FormKit::named(new QRadioButton(QStringLiteral("地域"), this), "optArea");
    optOffice = FormKit::named(new QRadioButton(QStringLiteral("事業所"), this), "optOffice");
    // Set before the toggled signals are connected, so it does not call SetListMode.
    optAll->setChecked(true);
    cmdOK = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOK");
    cmdCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), this, "cmdCancel");

    auto* searched = new QVBoxLayout;
    searched->addWidget(lblSearchAddress);
    searched->addWidget(lblSearchName);
    auto* modes = new QHBoxLayout;
    modes->addWidget(optAll);
    modes->addWidget(optArea);
    modes->addWidget(optOffice);
    modes->addStretch();
    auto* areaColumn = new QVBoxLayout;
    areaColumn->addLayout(modes);
    areaColumn->addWidget(vsfgArea, 1);
    auto* listColumnLeft = new QVBoxLayout;
    // Leaves the height of the radio button row free, so that the tops of the left and middle
    // lists line up with the area list, which stands below those buttons.
    listColumnLeft->addSpacing(optAll->sizeHint().height() + areaColumn->spacing());
    listColumnLeft->addWidget(vsfgPref, 1);
    auto* listColumnMiddle = new QVBoxLayout;
    listColumnMiddle->addSpacing(optAll->sizeHint().height() + areaColumn->spacing());
    listColumnMiddle->addWidget(vsfgCity, 1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(listColumnLeft);
    lists->addLayout(listColumnMiddle);
    lists->addLayout(areaColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searched);
    layout->addLayout(lists, 1);
    layout->addLayout(buttonRow({cmdOK, cmdCancel}));
    finishControls({vsfgPref, vsfgCity, optAll, optArea, optOffice, vsfgArea, cmdOK, cmdCancel});

    connect(cmdOK, &QPushButton::clicked, this, &frmSearchPost::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSearchPost::cmdCancel_Click);
    connect(vsfgPref, &GridControl::rowChange, this, &frmSearchPost::vsfgPref_RowChange);
    connect(vsfgCity, &GridControl::rowChange, this, &frmSearchPost::vsfgCity_RowChange);
    const std::pair<QRadioButton*, int> modeOptions[] = {{optAll, 0}, {optArea, 1}, {optOffice, 2}};
    for (const auto& [option, mode] : modeOptions) {
        // The signal also comes from the button that loses its mark, hence the test of on. The
        // mode is copied by an init capture because a structured binding cannot be captured by its
        // plain name in C++17.
        connect(option, &QRadioButton::toggled, this, [this, mode = mode](bool on) {
            if (on)
                SetListMode(mode);
        });
    }

    Form_Load();
}

// Keeps the path only after both tables have shown the columns that the queries use. A missing
// file is passed over without a message, a file that fails the check gives one error box, and in
// both cases m_dbFile stays as it was.
void frmSearchPost::Form_Load() {
    const QString file = MaterialFolder() + QStringLiteral("/Post.mdb");
    if (QFileInfo(file).isFile()) {
        try {
            Database db = Database::openReadOnly(file);
            db.requireColumns(QStringLiteral("Post"),
                              {QStringLiteral("県No"), QStringLiteral("都道府県名"), QStringLiteral("地方公共団体ｺｰﾄﾞ"),
                               QStringLiteral("市区町村名"), QStringLiteral("町村名"), QStringLiteral("郵便番号"),
                               QStringLiteral("町域名"), QStringLiteral("町域名ｶﾅ"), QStringLiteral("No")});
            db.requireColumns(QStringLiteral("PostOffice"),
                              {QStringLiteral("郵便番号"), QStringLiteral("事業所名"), QStringLiteral("事業所名ｶﾅ"),
                               QStringLiteral("地方公共団体ｺｰﾄﾞ")});
            m_dbFile = file;
        } catch (const RuntimeError& e) {
            ShowErrorBox(Caption, e, ErrorBoxSeparator::OneBlank, this);
        }
    }
    // Called even when no database was accepted, since it also cuts the municipality and area
    // lists down to their header rows.
    LoadPref();
}

// Each load opens the file anew from the path kept by Form_Load. The callers do this inside their
// try block, so a file that can no longer be opened ends in their error box.
Database frmSearchPost::OpenPost() const {
    return Database::openReadOnly(m_dbFile);
}

void frmSearchPost::showEvent(QShowEvent* event) {
    OkForm::showEvent(event);
    // A list scrolled before the window had its size is scrolled again once
    // it has it, and once more when the view has laid its rows out.
    auto scroll = [this] {
        for (auto it = m_pendingTop.cbegin(); it != m_pendingTop.cend(); ++it)
            it.key()->setTopRow(it.value());
    };
    // The first pass runs at once, the second when control is back in the event loop. The map is
    // emptied after that, so a later show does not scroll back to an old position. With this as
    // its context, the timer does not fire into a destroyed dialog.
    scroll();
    QTimer::singleShot(0, this, [this, scroll] {
        scroll();
        m_pendingTop.clear();
    });
}

// Making the row current lets the row-change handler fill the next list. Rows up to 11 are not
// scrolled; row 20 gets top row 11. The position is also noted for showEvent, because a search may
// run before the window is shown, and a second note for the same grid replaces the first.
void frmSearchPost::SelectRow(GridControl* grid, int row) {
    grid->setRow(row);
    if (row <= LastRowLeftInPlace)
        return;
    grid->setTopRow(row - RowsAboveFound);
    m_pendingTop.insert(grid, row - RowsAboveFound);
}

// Clears the two dependent lists before the connection test, so that they do not keep rows when
// nothing can be read.
void frmSearchPost::LoadPref() {
    vsfgCity->setRows(1);
    vsfgArea->setRows(1);
    if (!HasConnection())
        return;
    vsfgPref->setRows(1);
    // Declared outside the try block: if reading fails halfway, the rows gathered so far are still
    // appended after the error box. The other loaders work the same way.
    QVector<GridRowData> rows;
    try {
        Database db = OpenPost();
        // The 47 prefectures by one index seek each, not by reading the
        // whole index of 120 000 areas (seconds while the file is not yet in
        // the system's cache).
        for (Recordset rs = db.open(QStringLiteral(
                 "WITH RECURSIVE \"Pref\"(\"No\") AS ("
                 " SELECT min(\"県No\") FROM \"Post\""
                 " UNION ALL SELECT (SELECT min(\"県No\") FROM \"Post\" WHERE \"県No\" > \"Pref\".\"No\")"
                 " FROM \"Pref\" WHERE \"Pref\".\"No\" IS NOT NULL) "
                 "SELECT \"No\" AS \"県No\", (SELECT \"都道府県名\" FROM \"Post\" WHERE \"県No\" = \"Pref\".\"No\" "
                 "ORDER BY \"都道府県名\" LIMIT 1) AS \"都道府県名\" FROM \"Pref\" WHERE \"No\" IS NOT NULL ORDER BY \"No\""));
             !rs.eof(); rs.moveNext())
            rows.push_back(GridRowData{{QString::number(rs.readInteger(QStringLiteral("県No"))),
                                        rs.readText(QStringLiteral("都道府県名"))},
                                       QColor()});
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("LoadPref"), e, ErrorBoxSeparator::OneBlank, this);
    }
    vsfgPref->appendRowsData(rows);
}

// Empties the area list too, since its rows belong to a municipality of the prefecture shown
// before.
void frmSearchPost::LoadCity(int16_t intPrefNo) {
    if (!HasConnection())
        return;
    vsfgArea->setRows(1);
    vsfgCity->setRows(1);
    QVector<GridRowData> rows;
    try {
        Database db = OpenPost();
        // Post holds a row for each area, so without DISTINCT a municipality would be listed once
        // for every area in it.
        for (Recordset rs = db.open(QStringLiteral("SELECT DISTINCT \"地方公共団体ｺｰﾄﾞ\", \"市区町村名\", \"町村名\" "
                                                   "FROM \"Post\" WHERE \"県No\" = ? ORDER BY \"地方公共団体ｺｰﾄﾞ\""),
                                    {int(intPrefNo)});
             !rs.eof(); rs.moveNext()) {
            // A municipality without a town name gets an empty text, which SearchAddress skips;
            // every address would otherwise begin with it.
            const QString town =
                rs.isNull(QStringLiteral("町村名")) ? QString() : rs.readText(QStringLiteral("町村名"));
            rows.push_back(GridRowData{{QString::number(rs.readLong(QStringLiteral("地方公共団体ｺｰﾄﾞ"))),
                                        rs.readText(QStringLiteral("市区町村名")), town},
                                       QColor()});
        }
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("LoadCity"), e, ErrorBoxSeparator::OneBlank, this);
    }
    vsfgCity->appendRowsData(rows);
}

// Starts the third list afresh with the areas of one municipality. LoadOffice then adds to these
// rows, so this has to run first.
void frmSearchPost::LoadArea(int32_t lngCityCode) {
    if (!HasConnection())
        return;
    vsfgArea->setRows(1);
    QVector<GridRowData> rows;
    try {
        Database db = OpenPost();
        for (Recordset rs = db.open(QStringLiteral("SELECT \"郵便番号\", \"町域名\" FROM \"Post\" WHERE "
                                                   "\"地方公共団体ｺｰﾄﾞ\" = ? ORDER BY \"町域名ｶﾅ\", \"No\""),
                                    {int(lngCityCode)});
             !rs.eof(); rs.moveNext()) {
            // A code that stands for no named area is still listed, under a substitute name, so
            // that it can be picked by hand.
            const QString area =
                rs.isNull(QStringLiteral("町域名")) ? QStringLiteral("(その他)") : rs.readText(QStringLiteral("町域名"));
            rows.push_back(GridRowData{{withHyphen(rs.readText(QStringLiteral("郵便番号"))), area, KindArea}, QColor()});
        }
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("LoadArea"), e, ErrorBoxSeparator::OneBlank, this);
    }
    vsfgArea->appendRowsData(rows);
}

// Appends the offices below the areas without clearing the list. Called twice for one municipality
// without LoadArea in between, it would list them twice.
void frmSearchPost::LoadOffice(int32_t lngCityCode) {
    if (!HasConnection())
        return;
    QVector<GridRowData> rows;
    try {
        Database db = OpenPost();
        for (Recordset rs = db.open(QStringLiteral("SELECT \"郵便番号\", \"事業所名\" FROM \"PostOffice\" WHERE "
                                                   "\"地方公共団体ｺｰﾄﾞ\" = ? ORDER BY \"事業所名ｶﾅ\""),
                                    {int(lngCityCode)});
             !rs.eof(); rs.moveNext())
            rows.push_back(GridRowData{{withHyphen(rs.readText(QStringLiteral("郵便番号"))),
                                        rs.readText(QStringLiteral("事業所名")), KindOffice},
                                       QColor()});
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("LoadOffice"), e, ErrorBoxSeparator::OneBlank, this);
    }
    // With nothing appended, the range to be coloured would start one row after the last row of
    // the list.
    if (rows.isEmpty())
        return;
    // The row count before appending is the index of the first new row: with the header and 4
    // areas it is 5, and 3 offices then take rows 5 to 7.
    const int first = vsfgArea->rows();
    vsfgArea->appendRowsData(rows);
    vsfgArea->setCellForeColor(first, ColPostNo, vsfgArea->rows() - 1, ColAreaName, OfficeColour);
}

void frmSearchPost::vsfgPref_RowChange() {
    // The current row can be the header or lie outside the list, and neither names a prefecture.
    const int row = vsfgPref->row();
    if (row >= 1 && row < vsfgPref->rows())
        LoadCity(int16_t(vsfgPref->valueMatrix(row, ColPrefNo)));
}

// Fills the third list with areas, then offices, and goes back to showing both kinds, so that a
// filter chosen for the last municipality does not hide rows of this one.
void frmSearchPost::vsfgCity_RowChange() {
    const int row = vsfgCity->row();
    if (row < 1 || row >= vsfgCity->rows())
        return;
    const auto code = int32_t(vsfgCity->valueMatrix(row, ColCityCode));
    LoadArea(code);
    LoadOffice(code);
    // Marking a button that is already marked emits no toggled signal, so the mode is then set
    // directly. Otherwise setChecked reaches SetListMode(0) through the signal.
    if (optAll->isChecked())
        SetListMode(0);
    else
        optAll->setChecked(true);
}

// Mode 0 shows all rows, 1 hides the offices and 2 hides the areas. Rows are only hidden, not
// removed, so changing the mode needs no new read.
void frmSearchPost::SetListMode(int intMode) {
    const int rows = vsfgArea->rows();
    if (rows < 2)
        return;
    // Entry 0 stands for row 1, as the header is left out. Two areas followed by one office give
    // true, true, false in mode 2.
    QVector<bool> hidden;
    hidden.reserve(rows - 1);
    for (int row = 1; row < rows; ++row) {
        const QString kind = vsfgArea->textMatrix(row, ColKind);
        hidden.push_back((intMode == 1 && kind == KindOffice) || (intMode == 2 && kind == KindArea));
    }
    vsfgArea->setRowsHidden(1, hidden);
}

// Without a selected data row the dialog stays open after the message. The code is taken as
// listed, with its hyphen, and is stored before endWith reports success.
void frmSearchPost::cmdOK_Click() {
    const int row = vsfgArea->row();
    if (row < 1 || row >= vsfgArea->rows()) {
        MsgBox(QStringLiteral("郵便番号を選択してください。"), MsgButtons::OK, MsgIcon::Exclamation, windowTitle(), 1,
               this);
        return;
    }
    m_postNo = vsfgArea->textMatrix(row, ColPostNo);
    endWith(true);
}

void frmSearchPost::cmdCancel_Click() {
    endWith(false);
}

// Returns true only when an office or an area was found. On false the prefecture and municipality
// matched so far stay selected, and the user can go on from there by hand.
bool frmSearchPost::SearchAddress(const QString& strAddress, const QString& strDefaultPref, const QString& strName) {
    if (strAddress.isEmpty())
        return false;
    lblSearchAddress->setText(strAddress);
    lblSearchName->setText(strName);
    try {
        // Prefecture: by name, else by the municipality the address begins
        // with, else the caller's default.
        const int prefRows = vsfgPref->rows();
        // -1 means not found yet. It is part of each loop condition, so the first match ends its
        // loop and the later, weaker ways are passed over.
        int prefRow = -1;
        for (int row = 1; row < prefRows && prefRow < 0; ++row) {
            const QString name = vsfgPref->textMatrix(row, ColPrefName);
            if (!name.isEmpty() && strAddress.startsWith(name))
                prefRow = row;
        }
        if (prefRow < 0) {
            // A result of 0 means that no municipality matched; the prefNo > 0 test then skips the
            // loop and leaves the choice to the default prefecture.
            const int16_t prefNo = SearchPrefByAddress(strAddress);
            for (int row = 1; row < prefRows && prefRow < 0 && prefNo > 0; ++row) {
                if (int(vsfgPref->valueMatrix(row, ColPrefNo)) == prefNo)
                    prefRow = row;
            }
        }
        for (int row = 1; row < prefRows && prefRow < 0; ++row) {
            if (vsfgPref->textMatrix(row, ColPrefName) == strDefaultPref)
                prefRow = row;
        }
        if (prefRow < 0)
            return false;
        // This selection makes vsfgPref_RowChange load the municipalities, which the code below
        // reads straight away. It therefore has to come before the municipality search.
        SelectRow(vsfgPref, prefRow);

        // A prefecture found through its municipality or the default need not stand in the
        // address, so its name is cut off only where the address begins with it.
        const QString prefName = vsfgPref->textMatrix(prefRow, ColPrefName);
        const QString rest =
            strAddress.startsWith(prefName) ? VbText::trim(strAddress.mid(prefName.size())) : strAddress;

        // Municipality: by its name, else by the town name without its district.
        int cityRow = -1;
        // Keeps the name that matched, from either column, because its length tells where the area
        // part of the address begins.
        QString matched;
        // The whole list is tried by municipality name before any town name is looked at.
        for (int col : {ColCityName, ColTownName}) {
            for (int row = 1; row < vsfgCity->rows() && cityRow < 0; ++row) {
                const QString name = vsfgCity->textMatrix(row, col);
                if (!name.isEmpty() && rest.startsWith(name)) {
                    cityRow = row;
                    matched = name;
                }
            }
        }
        if (cityRow < 0)
            return false;
        // Fills the area list through vsfgCity_RowChange; both searches below depend on it.
        SelectRow(vsfgCity, cityRow);

        // Business office by name, the last listed first.
        const QString name = withoutSpaces(strName);
        // An office is tried before the area, since it has a code of its own. The given name may
        // go on after the listed one, for instance with a department, because only its beginning
        // is compared.
        if (!name.isEmpty()) {
            for (int row = vsfgArea->rows() - 1; row >= 1; --row) {
                const QString office = withoutSpaces(vsfgArea->textMatrix(row, ColAreaName));
                if (vsfgArea->textMatrix(row, ColKind) == KindOffice && !office.isEmpty() && name.startsWith(office)) {
                    SelectRow(vsfgArea, row);
                    return true;
                }
            }
        }

        // Area, the last listed first.
        QString areaPart = VbText::trim(rest.mid(matched.size()));
        // Drops the two characters of this prefix before comparing: "大字中野" is looked up as "中野".
        if (areaPart.startsWith(QStringLiteral("大字")))
            areaPart = areaPart.mid(2);
        // The areas are sorted by kana, so where the kana of one name begins that of another, the
        // longer one comes later. Going backwards tries it first, before the shorter name can
        // match.
        for (int row = vsfgArea->rows() - 1; row >= 1; --row) {
            const QString area = vsfgArea->textMatrix(row, ColAreaName);
            if (vsfgArea->textMatrix(row, ColKind) == KindArea && !area.isEmpty() && areaPart.startsWith(area)) {
                SelectRow(vsfgArea, row);
                return true;
            }
        }
        return false;
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("SearchAddress"), e, ErrorBoxSeparator::OneBlank, this);
        return false;
    }
}

// Gives the number of the prefecture whose municipality the address begins with, or 0 if there is
// none or reading fails. Municipality names are tried first, and town names only when these give
// nothing.
int16_t frmSearchPost::SearchPrefByAddress(const QString& strAddress) {
    if (!HasConnection())
        return 0;
    // The address's first two characters compared literally as a prefix: a
    // quote or a pattern character in them is just a character.
    const QString head = strAddress.left(2);
    // The names beginning with head are an index range: from head itself to
    // head followed by the last code point, so that no name is read twice.
    const QString headEnd = head + QString::fromUcs4(U"\U0010FFFF");
    int16_t prefNo = 0;
    try {
        Database db = OpenPost();
        for (Recordset rs = db.open(QStringLiteral("SELECT DISTINCT \"県No\", \"市区町村名\", \"町域名\" FROM \"Post\" "
                                                   "WHERE \"市区町村名\" >= ?1 AND \"市区町村名\" < ?2 "
                                                   "AND substr(\"市区町村名\", 1, length(?1)) = ?1 "
                                                   "ORDER BY \"市区町村名\" DESC"),
                                    {head, headEnd});
             !rs.eof(); rs.moveNext()) {
            const QString city = rs.readText(QStringLiteral("市区町村名"));
            // Municipality and area together are the stronger evidence where prefectures share a
            // municipality name, so such a match returns at once.
            if (!rs.isNull(QStringLiteral("町域名")) &&
                strAddress.startsWith(city + rs.readText(QStringLiteral("町域名"))))
                return rs.readInteger(QStringLiteral("県No"));
            // A match on the municipality alone is only noted, as a later row may still match with
            // its area. Each further match overwrites it, so the last one read stays.
            if (strAddress.startsWith(city))
                prefNo = rs.readInteger(QStringLiteral("県No"));
        }
        if (prefNo >= 1)
            return prefNo;
        // Covers addresses that begin with the town and leave out the district. Rows with a null
        // town name fail the comparisons and are not returned.
        for (Recordset rs = db.open(QStringLiteral("SELECT DISTINCT \"県No\", \"町村名\" FROM \"Post\" "
                                                   "WHERE \"町村名\" >= ?1 AND \"町村名\" < ?2 "
                                                   "AND substr(\"町村名\", 1, length(?1)) = ?1 "
                                                   "ORDER BY \"町村名\" DESC"),
                                    {head, headEnd});
             !rs.eof(); rs.moveNext()) {
            if (strAddress.startsWith(rs.readText(QStringLiteral("町村名"))))
                prefNo = rs.readInteger(QStringLiteral("県No"));
        }
        return prefNo;
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("SearchPrefByAddress"), e, ErrorBoxSeparator::OneBlank, this);
        return 0;
    }
}
