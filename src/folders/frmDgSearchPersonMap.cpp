/*
 * Finds people across the diagrams of one group folder and returns the folder of the diagram the
 * user picks. The diagram list is loaded once in the constructor; from then on a button or the
 * Enter key leads to cmdSearch_Click, which has readQuery turn the shown frame's entries into a
 * query and runSearch fill the grid with the hits. The grid doubles as the store of the result:
 * each row carries its folder in a hidden column, which cmdOpen_Click reads back. Search numbers,
 * button positions and grid columns have to stay in step across these methods.
 */
#include "folders/frmDgSearchPersonMap.h"

#include "common/AppPaths.h"
#include "common/modQuorvane_text.h"
#include "model/CCalendar.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/widgets/BusyPointer.h"
#include "platform/ui/widgets/FormKit.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Columns of the result list; the folder is the hit's key.
enum Column { ColFolder, ColDiagram, ColPerson, ColBirth, ColKind, ColCount };

// Typing limits, in bytes of the Japanese ANSI code page.
constexpr int kCodeBytes = 10;
// Digits take one byte each, so this admits a four-digit western year such as 1975.
constexpr int kYearBytes = 4;
constexpr int kMonthDayBytes = 2;

const QString kSearchTitle = QStringLiteral("検索");

// Shows a message about unusable input; the caller still has to abandon the search itself.
void warn(QWidget* parent, const QString& text) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, kSearchTitle, 1, parent);
}

// Makes the "searching" label that runSearch turns on and off. It keeps its place while hidden, so
// the search button beside it does not jump when the label appears.
QLabel* notice(QWidget* parent, const char* name) {
    auto* label = FormKit::named(new QLabel(QStringLiteral("検索中・・・"), parent), name);
    FormKit::setTextColour(label, QColor(192, 0, 0));
    FormKit::keepPlaceWhenHidden(label);
    label->setVisible(false);
    return label;
}

} // namespace

// The order of steps matters: the frames create the boxes and buttons that finishControls, the
// event filters and the connections use afterwards, and the birthday frame needs m_calendar, which
// is set in the initialiser list.
frmDgSearchPersonMap::frmDgSearchPersonMap(const QString& strGroupFolder, const CCalendar& calendar, QWidget* parent)
    : OkForm(parent), m_groupFolder(strGroupFolder), m_calendar(calendar) {
    setWindowTitle(QStringLiteral("人物検索 - ") + GroupDisplayName);

    tabSearch = FormKit::named(new QTabBar(this), "tabSearch");
    tabSearch->setExpanding(false);
    // The key stored with a tab, not its position, selects the frame in tabSearch_Click, so tabs
    // can be reordered without touching that method.
    const struct {
        const char* caption;
        const char* key;
    } tabs[] = {{"氏名検索", "Name"}, {"コード検索", "Code"}, {"生年月日検索", "Birthday"}};
    for (const auto& tab : tabs)
        tabSearch->setTabData(tabSearch->addTab(QString::fromUtf8(tab.caption)), QString::fromLatin1(tab.key));

    // The three frames lie on one place; only the selected tab's is shown.
    frames = new QStackedWidget(this);
    frames->setFrameShape(QFrame::StyledPanel);
    frames->addWidget(buildNameFrame());
    frames->addWidget(buildCodeFrame());
    frames->addWidget(buildBirthdayFrame());

    vsfgDiagram = FormKit::named(new GridControl(this), "vsfgDiagram");
    // The grid starts with its heading row alone; a row count of 1 means there are no hits.
    vsfgDiagram->setFixedRows(1);
    vsfgDiagram->setCols(ColCount);
    vsfgDiagram->setRows(1);
    const struct {
        Column col;
        const char* heading;
        int twips;
    } columns[] = {{ColDiagram, "図面名", 3000},
                   {ColPerson, "人物氏名", 2600},
                   {ColBirth, "生年月日", 1900},
                   {ColKind, "人物種類", 1000}};
    for (const auto& column : columns) {
        vsfgDiagram->setTextMatrix(0, column.col, QString::fromUtf8(column.heading));
        vsfgDiagram->setColWidth(column.col, column.twips);
    }
    vsfgDiagram->setTextMatrix(0, ColFolder, QStringLiteral("フォルダ"));
    // Hidden from the user but still readable through textMatrix, which is how cmdOpen_Click
    // learns the folder of the chosen row.
    vsfgDiagram->setColHidden(ColFolder, true);
    vsfgDiagram->setColAlignment(ColKind, Qt::AlignCenter);
    vsfgDiagram->setWholeRowSelection(true);
    vsfgDiagram->fitWidthToColumns();
    vsfgDiagram->setMinimumHeight(220);

    cmdOpen = FormKit::pushButton(QStringLiteral("OK"), this, "cmdOpen");
    cmdCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), this, "cmdCancel");

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(tabSearch);
    layout->addWidget(frames);
    layout->addSpacing(10);
    layout->addWidget(new QLabel(QStringLiteral("該当図面"), this));
    layout->addSpacing(2);
    layout->addWidget(vsfgDiagram, 1);
    layout->addSpacing(10);
    layout->addLayout(buttonRow({cmdOpen, cmdCancel}));
    finishControls({tabSearch, txtSearchName[0], txtSearchName[1], optSearchOption[0], optSearchOption[1], cmdSearch[0],
                    txtSearchCode, cmdSearch[1], cmbSearchCalendar, txtSearchYear, txtSearchMonth, txtSearchDay,
                    cmdSearch[2], vsfgDiagram, cmdOpen, cmdCancel});

    // These six boxes are the ones eventFilter tells apart. It treats a box it does not recognise
    // as part of the birthday search, so a new box here may need a branch there.
    for (QLineEdit* box :
         {txtSearchName[0], txtSearchName[1], txtSearchCode, txtSearchYear, txtSearchMonth, txtSearchDay})
        box->installEventFilter(this);
    // The button's index is passed on as the search number that readQuery switches on. Button 0
    // sits in the name frame, 1 in the code frame and 2 in the birthday frame, and the
    // PersonMapSearchIndex values have to follow that order. The lambda copies i, so each button
    // keeps its own number.
    for (int i = 0; i < 3; ++i)
        connect(cmdSearch[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSearch_Click(i); });
    // Connected after the tabs were added: the first addTab already changes the current tab, at a
    // time when the frames do not exist yet.
    connect(tabSearch, &QTabBar::currentChanged, this, &frmDgSearchPersonMap::tabSearch_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &frmDgSearchPersonMap::cmdOpen_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgSearchPersonMap::cmdCancel_Click);

    // Read once: every search walks this list; the databases are read again each time.
    GetDataList(m_groupFolder, 1, m_diagrams);
    // Brings the frame into line with the tab selected at the start, a change that happened before
    // the signal was connected.
    tabSearch_Click();
}

// Creates the surname and given-name boxes, the two matching options and search button 0. Either
// box may stay empty; readQuery refuses just the case where both are.
QWidget* frmDgSearchPersonMap::buildNameFrame() {
    fraSearchName = FormKit::named(new QWidget(this), "fraSearchName");
    const char* const boxNames[] = {"txtSearchName0", "txtSearchName1"};
    const char* const optionNames[] = {"optSearchOption0", "optSearchOption1"};
    const QString optionCaptions[] = {QStringLiteral("先頭が同じ"), QStringLiteral("一部に含む")};
    for (size_t i = 0; i < 2; ++i) {
        txtSearchName[i] = FormKit::textBox(fraSearchName, boxNames[i], InputLimit::ImeMode::Hiragana);
        FormKit::fitWidthTo(txtSearchName[i], QStringLiteral("漢字漢字漢字漢"));
        optSearchOption[i] = FormKit::named(new QRadioButton(optionCaptions[i], fraSearchName), optionNames[i]);
    }
    // One option is selected from the start, so readQuery can take "not the first" to mean "the
    // second".
    optSearchOption[0]->setChecked(true);
    cmdSearch[0] = FormKit::pushButton(kSearchTitle, fraSearchName, "cmdSearch0");
    lblNotice = notice(fraSearchName, "lblNotice");

    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(QStringLiteral("検索氏名"), fraSearchName));
    heading->addWidget(new QLabel(QStringLiteral("（漢字またはｶﾅ）"), fraSearchName));
    heading->addStretch(1);
    auto* names = new QHBoxLayout;
    names->addWidget(new QLabel(QStringLiteral("姓"), fraSearchName));
    names->addWidget(txtSearchName[0]);
    names->addSpacing(12);
    names->addWidget(new QLabel(QStringLiteral("名"), fraSearchName));
    names->addWidget(txtSearchName[1]);
    names->addStretch(1);
    auto* methodBox = new QGroupBox(QStringLiteral("検索方法"), fraSearchName);
    auto* methods = new QHBoxLayout(methodBox);
    methods->addWidget(optSearchOption[0]);
    methods->addWidget(optSearchOption[1]);
    methods->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(methodBox);
    bottom->addStretch(1);
    bottom->addWidget(lblNotice, 0, Qt::AlignBottom);
    bottom->addSpacing(12);
    bottom->addWidget(cmdSearch[0], 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(fraSearchName);
    layout->addLayout(heading);
    layout->addLayout(names);
    layout->addLayout(bottom);
    return fraSearchName;
}

// Creates the code box and search button 1. The box is as wide as ten capital W, a wide letter, so
// that a code of the full ten bytes stays visible.
QWidget* frmDgSearchPersonMap::buildCodeFrame() {
    fraSearchCode = FormKit::named(new QWidget(this), "fraSearchCode");
    txtSearchCode = FormKit::textBox(fraSearchCode, "txtSearchCode", InputLimit::ImeMode::Off, kCodeBytes);
    FormKit::fitWidthTo(txtSearchCode, QStringLiteral("WWWWWWWWWW"));
    cmdSearch[1] = FormKit::pushButton(kSearchTitle, fraSearchCode, "cmdSearch1");
    lblNoticeCode = notice(fraSearchCode, "lblNoticeCode");

    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("個人コード"), fraSearchCode));
    line->addWidget(txtSearchCode);
    line->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(lblNoticeCode);
    bottom->addSpacing(12);
    bottom->addWidget(cmdSearch[1]);

    auto* layout = new QVBoxLayout(fraSearchCode);
    layout->addLayout(line);
    layout->addStretch(1);
    layout->addLayout(bottom);
    return fraSearchCode;
}

// Creates the era list, the three date boxes and search button 2. The date boxes may be filled in
// part; at least one must hold text before readQuery builds a query.
QWidget* frmDgSearchPersonMap::buildBirthdayFrame() {
    fraSearchBirthday = FormKit::named(new QWidget(this), "fraSearchBirthday");
    cmbSearchCalendar = FormKit::named(new QComboBox(fraSearchBirthday), "cmbSearchCalendar");
    // Each entry carries its era's first day; the western years carry 0.
    cmbSearchCalendar->addItem(QStringLiteral("(西暦)"), ADDate(0));
    std::vector<EraData> eras;
    m_calendar.GetEraList(eras);
    for (const EraData& era : eras)
        cmbSearchCalendar->addItem(era.name, era.startDate);
    // Entry 0 is the western calendar, so index 1 is the first era the calendar lists. With no
    // eras the count is 1 and the western entry stays selected.
    if (cmbSearchCalendar->count() > 1)
        cmbSearchCalendar->setCurrentIndex(1);
    txtSearchYear = FormKit::textBox(fraSearchBirthday, "txtSearchYear", InputLimit::ImeMode::Off, kYearBytes);
    txtSearchMonth = FormKit::textBox(fraSearchBirthday, "txtSearchMonth", InputLimit::ImeMode::Off, kMonthDayBytes);
    txtSearchDay = FormKit::textBox(fraSearchBirthday, "txtSearchDay", InputLimit::ImeMode::Off, kMonthDayBytes);
    // One digit wider than the typing limits, five for the year and three for month and day, so a
    // full entry fits with room for the cursor.
    FormKit::fitWidthTo(txtSearchYear, QStringLiteral("00000"));
    FormKit::fitWidthTo(txtSearchMonth, QStringLiteral("000"));
    FormKit::fitWidthTo(txtSearchDay, QStringLiteral("000"));
    cmdSearch[2] = FormKit::pushButton(kSearchTitle, fraSearchBirthday, "cmdSearch2");
    lblNoticeBirthday = notice(fraSearchBirthday, "lblNoticeBirthday");

    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("生年月日"), fraSearchBirthday));
    date->addSpacing(8);
    date->addWidget(cmbSearchCalendar);
    date->addWidget(txtSearchYear);
    date->addWidget(new QLabel(QStringLiteral("年"), fraSearchBirthday));
    date->addWidget(txtSearchMonth);
    date->addWidget(new QLabel(QStringLiteral("月"), fraSearchBirthday));
    date->addWidget(txtSearchDay);
    date->addWidget(new QLabel(QStringLiteral("日"), fraSearchBirthday));
    date->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("入力した箇所のみで検索できます"), fraSearchBirthday));
    bottom->addStretch(1);
    bottom->addWidget(lblNoticeBirthday);
    bottom->addSpacing(12);
    bottom->addWidget(cmdSearch[2]);

    auto* layout = new QVBoxLayout(fraSearchBirthday);
    layout->addLayout(date);
    layout->addStretch(1);
    layout->addLayout(bottom);
    return fraSearchBirthday;
}

// Depends on the stored keys matching these three words exactly. With an unknown key, or no
// current tab and so an empty one, the frame shown stays as it is.
void frmDgSearchPersonMap::tabSearch_Click() {
    const QString key = tabSearch->tabData(tabSearch->currentIndex()).toString();
    if (key == QLatin1String("Name"))
        frames->setCurrentWidget(fraSearchName);
    else if (key == QLatin1String("Code"))
        frames->setCurrentWidget(fraSearchCode);
    else if (key == QLatin1String("Birthday"))
        frames->setCurrentWidget(fraSearchBirthday);
}

// Makes Enter in a search box start a search instead of being handled by the form. Returning true
// ends the event here; anything else goes on to the base class, without which the boxes would
// still type but the form's own filtering would be lost.
bool frmDgSearchPersonMap::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // The cast is valid because the type test above has established a key event. Key_Return is
        // the main key, Key_Enter the one on the number pad.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Each box runs the search of its own frame; the key goes no further.
            if (watched == txtSearchName[0] || watched == txtSearchName[1])
                cmdSearch_Click(PersonMapSearchIndex::Name);
            else if (watched == txtSearchCode)
                cmdSearch_Click(PersonMapSearchIndex::Code);
            else
                cmdSearch_Click(PersonMapSearchIndex::Birthday);
            return true;
        }
    }
    return OkForm::eventFilter(watched, event);
}

// Reads one part of the date. On text that is not a number it warns, naming the part through
// strPart, and returns false with lngValue unchanged; "12" gives 12.
bool frmDgSearchPersonMap::readDatePart(QLineEdit* box, const QString& strPart, int32_t& lngValue) {
    const QString text = box->text();
    if (!IsNumericText(text)) {
        warn(this, strPart + QStringLiteral("は、数字で入力してください。"));
        return false;
    }
    lngValue = ValLong(text); // 0 for an empty box
    return true;
}

// Turns the entries of one frame into a query. An empty result means that the user has already
// been told why, so the caller just stops without a message of its own.
std::optional<PersonMapQuery> frmDgSearchPersonMap::readQuery(int intIndex) {
    // Texts are used as typed: blanks are part of what is searched.
    switch (intIndex) {
    case PersonMapSearchIndex::Name: {
        const QString surname = txtSearchName[0]->text();
        const QString givenName = txtSearchName[1]->text();
        if (surname.isEmpty() && givenName.isEmpty()) {
            warn(this, QStringLiteral("検索氏名を入力してください。"));
            return std::nullopt;
        }
        // The last argument is 0 for names that begin with the typed text and 1 for names that
        // contain it, following the order of the two options.
        return PersonMapQuery::ByName(surname, givenName, optSearchOption[0]->isChecked() ? 0 : 1);
    }
    case PersonMapSearchIndex::Code:
        if (txtSearchCode->text().isEmpty()) {
            warn(this, QStringLiteral("個人コードを入力してください。"));
            return std::nullopt;
        }
        return PersonMapQuery::ByCode(txtSearchCode->text());
    // Takes the birthday search and any number other than the two above.
    default: {
        if (txtSearchYear->text().isEmpty() && txtSearchMonth->text().isEmpty() && txtSearchDay->text().isEmpty()) {
            warn(this, QStringLiteral("生年月日を入力してください。"));
            return std::nullopt;
        }
        int32_t year = 0;
        int32_t month = 0;
        int32_t day = 0;
        // The tests stop at the first part that fails, so a date with several bad parts brings up
        // one warning at a time, beginning with the year.
        if (!readDatePart(txtSearchYear, QStringLiteral("年"), year) ||
            !readDatePart(txtSearchMonth, QStringLiteral("月"), month) ||
            !readDatePart(txtSearchDay, QStringLiteral("日"), day))
            return std::nullopt;
        // The entry's data is the era's first day, or 0 for the western calendar. It goes along
        // with the typed year because a year such as 5 means nothing definite without its era. A
        // part left empty enters the query as 0; 5 in the month box alone gives month 5 and day 0.
        const ADDate eraStart = cmbSearchCalendar->currentData().toInt();
        return PersonMapQuery::ByBirthday(BirthdaySearchYear(year, eraStart), month, day);
    }
    }
}

// A refused entry leaves the hits of the previous search in the list, since the grid is first
// cleared in runSearch.
void frmDgSearchPersonMap::cmdSearch_Click(int intIndex) {
    const std::optional<PersonMapQuery> query = readQuery(intIndex);
    if (query)
        runSearch(*query);
}

// Runs synchronously, from showing the notices to filling the grid, and reports unreadable
// diagrams at the end. An empty result gets no message; the list simply stays at its heading.
void frmDgSearchPersonMap::runSearch(const PersonMapQuery& query) {
    // Only the notice on the shown frame can be seen.
    for (QLabel* label : {lblNotice, lblNoticeCode, lblNoticeBirthday})
        label->setVisible(true);
    // Drops the former hits but keeps the heading, so a row from an earlier search cannot be
    // opened by mistake.
    vsfgDiagram->setRows(1);
    // Declared outside the block because it is needed after the busy guard has gone: the message
    // then appears with the normal pointer back and the notices hidden.
    std::vector<PersonMapUnread> unread;
    {
        // The guard's one round of pending events paints the notice before
        // the window stops answering until the last diagram has been read.
        BusyPointer busy;
        // Drawing is held back while the rows go in and must be turned on again below, or the new
        // hits would not be painted.
        vsfgDiagram->setRedraw(0);
        std::vector<PersonMapHit> hits;
        SearchPersonMap(m_groupFolder, m_diagrams, query, m_calendar, hits, &unread);
        QVector<GridRowData> rows;
        rows.reserve(int(hits.size()));
        for (const PersonMapHit& hit : hits) {
            GridRowData row;
            // The texts follow the order of the Column enum from ColFolder to ColKind. A change to
            // one needs the same change to the other, or cmdOpen_Click would take some other text
            // for the folder. The last cell stays blank for a person who is not the decedent.
            row.texts = QStringList{hit.folder, hit.diagramName, hit.personName, hit.birthText,
                                    hit.decedent ? QStringLiteral("被相続人") : QString()};
            rows.append(row);
        }
        // The rows are gathered first and handed over in one call, below the heading row that is
        // still there.
        vsfgDiagram->appendRowsData(rows);
        vsfgDiagram->setRedraw(1);
    }
    for (QLabel* label : {lblNotice, lblNoticeCode, lblNoticeBirthday})
        label->setVisible(false);
    // The hits are complete only with every diagram read: the user learns which were not.
    if (!unread.empty())
        MsgBox(PersonMapUnreadText(unread), MsgButtons::OK, MsgIcon::Exclamation, windowTitle());
}

// Accepts a data row and nothing else. With three hits the grid has 4 rows and rows 1 to 3 pass;
// with none it has 1 row, so no number passes and the dialog stays open without a message.
void frmDgSearchPersonMap::cmdOpen_Click() {
    const int row = vsfgDiagram->row();
    if (row < 1 || row >= vsfgDiagram->rows())
        return;
    // The folder is copied out of the grid before the form closes, so the result does not depend
    // on the grid afterwards.
    m_selDiagramFolder = vsfgDiagram->textMatrix(row, ColFolder);
    endWith(true);
}

// Also clears a folder chosen in an earlier round, so a cancelled dialog does not hand back an old
// choice.
void frmDgSearchPersonMap::cmdCancel_Click() {
    m_selDiagramFolder.clear();
    endWith(false);
}
