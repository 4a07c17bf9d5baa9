// The person search across the saved diagrams on a temporary group folder:
// a diagram of the current layout, one of the older layout and one whose
// database is missing; and the chooser's "検索..." selecting the diagram of
// the chosen hit.
#include "folders/frmDgSearchPersonMap.h"
#include "document/modQuorvane_datalist.h"
#include "folders/PersonMapSearch.h"
#include "folders/frmDgSelData.h"
#include "folders/support/FormDriver.h"
#include "model/CCalendar.h"
#include "model/CPerson.h"
#include "model/support/OldPersonDbFixture.h"
#include "model/support/PersonDbFixture.h"
#include "platform/grid/GridControl.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <functional>
#include <sys/stat.h>

namespace {

enum Column { ColFolder, ColDiagram, ColPerson, ColBirth, ColKind };

const QString kMissingBox = QStringLiteral("データベースが見つかりません。");
const QString kUnreadLead = QStringLiteral("次の図面は読み込めないため、検索できませんでした。\n\n");

struct Born {
    ADDate date;
    const char* era;
    int16_t eraYear;
};

PersonData person(const char* surname, const char* surnameKana, const char* givenName, const char* code, Born born,
                  bool decedent = false) {
    PersonData p;
    p.surname = QString::fromUtf8(surname);
    p.surnameKana = QString::fromUtf8(surnameKana);
    p.givenName = QString::fromUtf8(givenName);
    p.code = QString::fromUtf8(code);
    p.birth.adDate = born.date;
    p.birth.era = QString::fromUtf8(born.era);
    p.birth.eraYear = born.eraYear;
    p.isDecedent = decedent ? 1 : 0;
    return p;
}

class SearchPersonMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        m_group = m_root.filePath("Data/GROUP001");
        ASSERT_TRUE(QDir().mkpath(m_group));
        // Listed by kana: 青木家 (older layout), the diagram without its
        // database, 山田家.
        addDiagram("DATA0001", "山田家", "ﾔﾏﾀﾞｹ",
                   {person("山田", "ﾔﾏﾀﾞ", "太郎", "A001", {19500310, "昭和", 25}, true),
                    person("山田", "ﾔﾏﾀﾞ", "花子", "A0010", {19520303, "昭和", 27}),
                    person("小山", "ｺﾔﾏ", "一郎", "a001", {0, "", 0})});
        addOlderDiagram("DATA0002", "青木家", "ｱｵｷｹ");
        writeIni("DATA0003", "欠落家", "ｹﾂﾗｸｹ", 110);
    }

    QString folderPath(const QString& folder) const { return m_group + "/" + folder; }

    void writeIni(const QString& folder, const QString& name, const QString& kana, int version) {
        ASSERT_TRUE(QDir().mkpath(folderPath(folder)));
        QFile file(folderPath(folder) + "/Data.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[Data]\nVersion=%1\n名称=%2\n名称カナ=%3\n").arg(version).arg(name, kana).toUtf8());
    }
    void addDiagram(const QString& folder, const QString& name, const QString& kana,
                    const std::vector<PersonData>& persons) {
        writeIni(folder, name, kana, 110);
        const QString db = makePersonDb(folderPath(folder));
        CPerson store;
        for (const PersonData& p : persons)
            store.AddPersonData(p);
        ASSERT_TRUE(store.SaveToDB(db));
    }
    // A Person.mdb of the older layout; a Person11.mdb beside it must not be read.
    void addOlderDiagram(const QString& folder, const QString& name, const QString& kana) {
        writeIni(folder, name, kana, 100);
        OldPersonRow yamamoto = oldPerson(1, 1, QStringLiteral("山本"));
        yamamoto[QStringLiteral("名漢字")] = QStringLiteral("次郎");
        yamamoto[QStringLiteral("姓ｶﾅ")] = QStringLiteral("ﾔﾏﾓﾄ");
        yamamoto[QStringLiteral("ｺｰﾄﾞ")] = QStringLiteral("B7");
        yamamoto[QStringLiteral("生年月日")] = 19500505;
        makeOldPersonDb(folderPath(folder), {yamamoto});
        const QString current = makePersonDb(folderPath(folder));
        CPerson decoy;
        decoy.AddPersonData(person("山口", "ﾔﾏｸﾞﾁ", "三郎", "B7", {19500505, "", 0}));
        ASSERT_TRUE(decoy.SaveToDB(current));
    }

    void load() {
        m_frm = std::make_unique<frmDgSearchPersonMap>(m_group, m_calendar);
        m_frm->show();
        m_grid = control<GridControl>(*m_frm, "vsfgDiagram");
    }
    void showTab(int index) { control<QTabBar>(*m_frm, "tabSearch")->setCurrentIndex(index); }
    // Runs a search that reaches every diagram: the missing database's box is answered.
    void searchAll(const char* button) {
        m_ui.answer(MsgResult::OK);
        click(*m_frm, button);
    }
    QStringList row(int r) const {
        QStringList texts;
        for (int col = ColFolder; col <= ColKind; ++col)
            texts << m_grid->textMatrix(r, col);
        return texts;
    }
    QList<QStringList> rows() const {
        QList<QStringList> all;
        for (int r = 1; r < m_grid->rows(); ++r)
            all << row(r);
        return all;
    }
    QStringList people() const {
        QStringList names;
        for (int r = 1; r < m_grid->rows(); ++r)
            names << m_grid->textMatrix(r, ColPerson);
        return names;
    }
    // fromScreen: what the screen shows, for a moment when the list does not
    // repaint (rendering it afresh would show what it would paint, not what is seen).
    void shoot(const QString& name, bool fromScreen = false) const {
        const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(name + ".png");
        if (fromScreen) {
            QApplication::primaryScreen()->grabWindow(m_frm->winId()).save(path);
            return;
        }
        QApplication::processEvents();
        m_frm->grab().save(path);
    }

    QTemporaryDir m_root;
    QString m_group;
    ScriptedUi m_ui;
    CCalendar m_calendar;
    std::unique_ptr<frmDgSearchPersonMap> m_frm;
    GridControl* m_grid = nullptr;
};

// The dialog as it opens: the caption names the group, the name tab shows,
// the calendar list offers the western years and then the eras newest first
// with the newest chosen, and the list has its heading only.
TEST_F(SearchPersonMapTest, OpensOnTheNameTab) {
    load();
    EXPECT_EQ(m_frm->windowTitle(), QStringLiteral("人物検索 - グループ１"));
    EXPECT_TRUE(control<QWidget>(*m_frm, "fraSearchName")->isVisible());
    EXPECT_FALSE(control<QWidget>(*m_frm, "fraSearchCode")->isVisible());
    EXPECT_FALSE(control<QWidget>(*m_frm, "fraSearchBirthday")->isVisible());
    EXPECT_TRUE(control<QRadioButton>(*m_frm, "optSearchOption0")->isChecked());
    auto* calendar = control<QComboBox>(*m_frm, "cmbSearchCalendar");
    ASSERT_EQ(calendar->count(), 16);
    EXPECT_EQ(calendar->itemText(0), QStringLiteral("(西暦)"));
    EXPECT_EQ(calendar->itemText(1), QStringLiteral("令和"));
    EXPECT_EQ(calendar->itemText(2), QStringLiteral("平成"));
    EXPECT_EQ(calendar->itemText(15), QStringLiteral("文化"));
    EXPECT_EQ(calendar->currentIndex(), 1);
    EXPECT_EQ(m_grid->rows(), 1);
    EXPECT_EQ(m_grid->textMatrix(0, ColPerson), QStringLiteral("人物氏名"));
    EXPECT_TRUE(m_grid->colHidden(ColFolder));
    shoot("search-name-tab");

    const struct {
        int tab;
        const char* shown;
        const char* shot;
    } tabs[] = {{1, "fraSearchCode", "search-code-tab"},
                {2, "fraSearchBirthday", "search-birthday-tab"},
                {0, "fraSearchName", ""}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.shown);
        showTab(t.tab);
        for (const char* frame : {"fraSearchName", "fraSearchCode", "fraSearchBirthday"})
            EXPECT_EQ(control<QWidget>(*m_frm, frame)->isVisible(), QLatin1String(frame) == QLatin1String(t.shown));
        if (*t.shot)
            shoot(t.shot);
    }
}

// A search reads every diagram in kana order: the older layout's Person.mdb,
// the diagram without its database skipped and told by its name once the
// search is done, then the current layout.
// Rows: folder, diagram name, person name, birth date as stored, decedent mark.
TEST_F(SearchPersonMapTest, ListsHitsOfEveryDiagramInListOrder) {
    load();
    type(*m_frm, "txtSearchName0", QStringLiteral("山"));
    // While the diagrams are read the notice shows, and the list is already
    // emptied: the pending events the busy pointer lets through see it.
    bool noticeShown = false;
    QTimer::singleShot(0, m_frm.get(), [&] {
        noticeShown = control<QLabel>(*m_frm, "lblNotice")->isVisible() && m_grid->rows() == 1;
        shoot("search-name-busy", true);
    });
    searchAll("cmdSearch0");
    EXPECT_TRUE(noticeShown);
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, kUnreadLead + QStringLiteral("図面「欠落家」：") + kMissingBox);
    EXPECT_EQ(m_ui.boxes()[0].title, m_frm->windowTitle());
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(rows(), (QList<QStringList>{
                          {"DATA0002", "青木家", "山本　次郎", "昭和25年5月5日", ""},
                          {"DATA0001", "山田家", "山田　太郎", "昭和25年3月10日", "被相続人"},
                          {"DATA0001", "山田家", "山田　花子", "昭和27年3月3日", ""},
                      }));
    EXPECT_EQ(m_grid->row(), -1);
    for (const char* notice : {"lblNotice", "lblNoticeCode", "lblNoticeBirthday"})
        EXPECT_TRUE(control<QLabel>(*m_frm, notice)->isHidden()) << notice;
    shoot("search-name-results");

    // Each search reads the databases again and replaces the rows.
    m_ui.clearRecord();
    click(*m_frm, "optSearchOption1");
    searchAll("cmdSearch0");
    EXPECT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(people(), QStringList({"山本　次郎", "山田　太郎", "山田　花子", "小山　一郎"}));

    // Kana typed in hiragana; nobody found leaves the heading alone, without a message.
    m_ui.clearRecord();
    type(*m_frm, "txtSearchName0", QStringLiteral("こや"));
    click(*m_frm, "optSearchOption0");
    searchAll("cmdSearch0");
    EXPECT_EQ(people(), QStringList({"小山　一郎"}));
    EXPECT_EQ(m_grid->textMatrix(1, ColBirth), QString());
    type(*m_frm, "txtSearchName1", QStringLiteral("太"));
    searchAll("cmdSearch0");
    EXPECT_EQ(m_grid->rows(), 1);
    EXPECT_EQ(m_ui.boxes().size(), 2u);
}

// Diagrams whose Data.ini is a FIFO or a link to /dev/zero are passed over
// at once, not waited on: the other diagrams' hits come as before, and the
// search says which diagrams it could not read, in one box of the window.
TEST_F(SearchPersonMapTest, SettingsThatAreNoFileDoNotHangTheSearch) {
    addDiagram("DATA0004", "山川家", "ﾔﾏｶﾜｹ", {person("山川", "ﾔﾏｶﾜ", "四郎", "C1", {0, "", 0})});
    addDiagram("DATA0005", "山野家", "ﾔﾏﾉｹ", {person("山野", "ﾔﾏﾉ", "五郎", "C2", {0, "", 0})});
    const QString fifo = folderPath("DATA0004") + "/Data.ini";
    const QString zero = folderPath("DATA0005") + "/Data.ini";
    ASSERT_TRUE(QFile::remove(fifo));
    ASSERT_TRUE(QFile::remove(zero));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", zero));

    std::vector<DiagramListItem> diagrams;
    ASSERT_EQ(GetDataList(m_group, 1, diagrams), 5);
    std::vector<PersonMapHit> hits;
    std::vector<PersonMapUnread> unread;
    SearchPersonMap(m_group, diagrams, PersonMapQuery::ByName(QStringLiteral("山"), QString(), 0), m_calendar, hits,
                    &unread);
    QStringList found;
    for (const PersonMapHit& hit : hits)
        found << hit.folder;
    EXPECT_EQ(found, QStringList({"DATA0002", "DATA0001", "DATA0001"}));
    QStringList skipped;
    for (const PersonMapUnread& u : unread)
        skipped << u.folder + QLatin1Char(' ') + u.cause;
    skipped.sort();
    EXPECT_EQ(skipped, QStringList({"DATA0003 " + kMissingBox, "DATA0004 設定ファイル (Data.ini) が壊れています。",
                                    "DATA0005 設定ファイル (Data.ini) が壊れています。"}));

    load();
    type(*m_frm, "txtSearchName0", QStringLiteral("山"));
    m_ui.clearRecord();
    searchAll("cmdSearch0");
    ASSERT_EQ(m_ui.boxes().size(), 1u) << "one box for every diagram not read";
    const QString said = m_ui.boxes()[0].text;
    EXPECT_TRUE(said.startsWith(kUnreadLead)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("図面「欠落家」：") + kMissingBox)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("DATA0004")) && said.contains(QStringLiteral("DATA0005")))
        << said.toStdString();
    EXPECT_EQ(m_grid->rows(), 4) << "the hits of the diagrams read are listed";
}

// Databases that are damaged, or missing, are told after the search in one
// box: each diagram by its name with the cause in the program's words,
// without the engine's English or a path; the other diagrams are searched.
TEST_F(SearchPersonMapTest, DamagedDatabasesAreToldOnceByTheDiagramsNames) {
    const struct {
        const char* folder;
        const char* name;
        const char* damage;
        const char* says;
    } cases[] = {
        {"DATA0006", "山崎家", "DROP TABLE \"相続情報\"", "データベースの形式が正しくありません（表「相続情報」がありません）。"},
        {"DATA0007", "山口家", "ALTER TABLE \"人物情報\" DROP COLUMN \"備考\"", "表「人物情報」に列「備考」がありません"},
    };
    for (const auto& c : cases) {
        addDiagram(QString::fromUtf8(c.folder), QString::fromUtf8(c.name), QStringLiteral("ﾔﾏｻﾞｷｹ"),
                   {person("山崎", "ﾔﾏｻﾞｷ", "六郎", "D1", {0, "", 0})});
        execSql(folderPath(QString::fromUtf8(c.folder)) + "/Person11.mdb", {QString::fromUtf8(c.damage)});
    }
    load();
    type(*m_frm, "txtSearchName0", QStringLiteral("山"));
    searchAll("cmdSearch0");
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    const QString said = m_ui.boxes()[0].text;
    EXPECT_TRUE(said.startsWith(kUnreadLead)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("図面「欠落家」：") + kMissingBox)) << said.toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(said.contains(QStringLiteral("図面「%1」：").arg(QString::fromUtf8(c.name)))) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
    }
    EXPECT_FALSE(said.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3}")))) << said.toStdString();
    EXPECT_FALSE(said.contains(u'/')) << said.toStdString();
    EXPECT_EQ(people(), QStringList({"山本　次郎", "山田　太郎", "山田　花子"})) << "the readable diagrams are searched";
}

// Code and birthday searches through the dialog's boxes: the code whole and
// case-sensitive; the year against the chosen era, the parts ORed.
TEST_F(SearchPersonMapTest, SearchesByCodeAndBirthday) {
    load();
    showTab(1);
    type(*m_frm, "txtSearchCode", QStringLiteral("A001"));
    searchAll("cmdSearch1");
    EXPECT_EQ(people(), QStringList({"山田　太郎"}));
    type(*m_frm, "txtSearchCode", QStringLiteral("B7"));
    searchAll("cmdSearch1");
    EXPECT_EQ(people(), QStringList({"山本　次郎"})) << "the older layout's diagram is read from Person.mdb";

    showTab(2);
    auto* calendar = control<QComboBox>(*m_frm, "cmbSearchCalendar");
    struct Case {
        const char* era;
        const char* year;
        const char* month;
        const char* day;
        QStringList found;
    } cases[] = {
        {"昭和", "25", "", "", {"山本　次郎", "山田　太郎"}},
        {"(西暦)", "1950", "", "", {"山本　次郎", "山田　太郎"}},
        {"(西暦)", "25", "", "", {}},
        {"令和", "", "3", "", {"山田　太郎", "山田　花子"}},
        {"(西暦)", "1952", "5", "", {"山本　次郎", "山田　花子"}},
        {"(西暦)", "", "", "3", {"山田　花子"}},
        {"(西暦)", "0", "0", "0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2/%3/%4").arg(QString::fromUtf8(c.era), c.year, c.month, c.day).toStdString());
        calendar->setCurrentText(QString::fromUtf8(c.era));
        ASSERT_EQ(calendar->currentText(), QString::fromUtf8(c.era));
        type(*m_frm, "txtSearchYear", c.year);
        type(*m_frm, "txtSearchMonth", c.month);
        type(*m_frm, "txtSearchDay", c.day);
        searchAll("cmdSearch2");
        EXPECT_EQ(people(), c.found);
    }
    type(*m_frm, "txtSearchYear", "1950");
    searchAll("cmdSearch2");
    shoot("search-birthday-results");
}

// Empty input and non-digits are refused with a warning titled 検索; the
// earlier results stay and no diagram is read.
TEST_F(SearchPersonMapTest, RefusesInputAndKeepsTheResults) {
    load();
    type(*m_frm, "txtSearchName0", QStringLiteral("山田"));
    searchAll("cmdSearch0");
    const QList<QStringList> earlier = rows();
    ASSERT_EQ(earlier.size(), 2);

    struct Case {
        int tab;
        const char* year;
        const char* month;
        const char* day;
        const char* button;
        const char* message;
    } cases[] = {
        {1, "", "", "", "cmdSearch1", "個人コードを入力してください。"},
        {2, "", "", "", "cmdSearch2", "生年月日を入力してください。"},
        {2, "元", "", "", "cmdSearch2", "年は、数字で入力してください。"},
        {2, "1950", "1x", "", "cmdSearch2", "月は、数字で入力してください。"},
        {2, "", "", "1a", "cmdSearch2", "日は、数字で入力してください。"},
        {2, " 25", "", "", "cmdSearch2", "年は、数字で入力してください。"},
        {0, "", "", "", "cmdSearch0", "検索氏名を入力してください。"},
    };
    type(*m_frm, "txtSearchName0", QString());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        m_ui.clearRecord();
        showTab(c.tab);
        type(*m_frm, "txtSearchYear", QString::fromUtf8(c.year));
        type(*m_frm, "txtSearchMonth", QString::fromUtf8(c.month));
        type(*m_frm, "txtSearchDay", QString::fromUtf8(c.day));
        m_ui.answer(MsgResult::OK);
        click(*m_frm, c.button);
        ASSERT_EQ(m_ui.boxes().size(), 1u) << "only the warning: no diagram was read";
        EXPECT_EQ(m_ui.boxes()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("検索"));
        EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(rows(), earlier);
    }
}

// Enter in a box runs the search of its own frame and goes no further; the
// boxes take no more bytes than their fields hold.
TEST_F(SearchPersonMapTest, EnterSearchesAndBoxesAreLimited) {
    load();
    showTab(1);
    auto* code = control<QLineEdit>(*m_frm, "txtSearchCode");
    QTest::keyClicks(code, "A00100000000");
    EXPECT_EQ(code->text(), QStringLiteral("A001000000"));
    code->setText(QStringLiteral("A001"));
    m_ui.answer(MsgResult::OK);
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(people(), QStringList({"山田　太郎"}));
    EXPECT_TRUE(m_frm->isVisible());
    EXPECT_FALSE(m_frm->IsOK());

    showTab(2);
    auto* year = control<QLineEdit>(*m_frm, "txtSearchYear");
    auto* month = control<QLineEdit>(*m_frm, "txtSearchMonth");
    QTest::keyClicks(year, "195012");
    QTest::keyClicks(month, "123");
    EXPECT_EQ(year->text(), QStringLiteral("1950"));
    EXPECT_EQ(month->text(), QStringLiteral("12"));
    control<QComboBox>(*m_frm, "cmbSearchCalendar")->setCurrentIndex(0);
    m_ui.answer(MsgResult::OK);
    QTest::keyClick(month, Qt::Key_Enter);
    EXPECT_EQ(people(), QStringList({"山本　次郎", "山田　太郎"}));

    // The name boxes run the name search, whichever tab the user left.
    type(*m_frm, "txtSearchName1", QStringLiteral("花"));
    m_ui.answer(MsgResult::OK);
    QTest::keyClick(control<QLineEdit>(*m_frm, "txtSearchName1"), Qt::Key_Return);
    EXPECT_EQ(people(), QStringList({"山田　花子"}));
}

// OK takes the current hit's folder and needs one; Cancel and the close box
// give no folder.
TEST_F(SearchPersonMapTest, OkAndCancel) {
    load();
    click(*m_frm, "cmdOpen");
    EXPECT_TRUE(m_frm->isVisible()) << "OK without a hit does nothing";
    EXPECT_FALSE(m_frm->IsOK());
    type(*m_frm, "txtSearchName0", QStringLiteral("山"));
    searchAll("cmdSearch0");
    click(*m_frm, "cmdOpen");
    EXPECT_TRUE(m_frm->isVisible()) << "a list without a current hit";

    m_grid->setRow(2);
    click(*m_frm, "cmdOpen");
    EXPECT_TRUE(m_frm->IsOK());
    EXPECT_EQ(m_frm->SelDiagramFolder(), QStringLiteral("DATA0001"));
    EXPECT_FALSE(m_frm->isVisible());

    const std::function<void(frmDgSearchPersonMap&)> closes[] = {
        [](frmDgSearchPersonMap& frm) { click(frm, "cmdCancel"); },
        [](frmDgSearchPersonMap& frm) { frm.reject(); },
    };
    for (const auto& close : closes) {
        m_frm->show();
        m_grid->setRow(1);
        close(*m_frm);
        EXPECT_FALSE(m_frm->IsOK());
        EXPECT_EQ(m_frm->SelDiagramFolder(), QString());
        EXPECT_FALSE(m_frm->isVisible());
    }
}

// The chooser's 検索... shows the search; the chosen hit's diagram becomes the
// chooser's current row, shown even when it was hidden, and the chooser stays
// open. A diagram the chooser does not list selects nothing.
TEST_F(SearchPersonMapTest, ChooserSelectsTheDiagramOfTheHit) {
    frmDgSelData chooser;
    chooser.SetData(m_group, QString());
    chooser.show();
    auto* list = control<GridControl>(chooser, "vsfgData");
    ASSERT_EQ(list->rows(), 4);
    ASSERT_EQ(list->textMatrix(3, 0), QStringLiteral("DATA0001"));
    list->setRowHidden(3, true);

    auto pick = [this](const QString& name, const QString& folder) {
        m_ui.thenDialog([this, name, folder](QDialog& dialog) {
            auto* frm = qobject_cast<frmDgSearchPersonMap*>(&dialog);
            ASSERT_NE(frm, nullptr);
            EXPECT_EQ(frm->windowTitle(), QStringLiteral("人物検索 - グループ１"));
            type(*frm, "txtSearchName1", name);
            m_ui.answer(MsgResult::OK);
            click(*frm, "cmdSearch0");
            auto* hits = control<GridControl>(*frm, "vsfgDiagram");
            ASSERT_EQ(hits->rows(), 2);
            EXPECT_EQ(hits->textMatrix(1, ColFolder), folder);
            hits->setRow(1);
            click(*frm, "cmdOpen");
        });
    };
    EXPECT_TRUE(control<QPushButton>(chooser, "cmdSelPerson")->isEnabled());
    pick(QStringLiteral("花子"), QStringLiteral("DATA0001"));
    click(chooser, "cmdSelPerson");
    EXPECT_EQ(m_ui.shownDialogs(), QStringList({"人物検索 - グループ１"}));
    EXPECT_EQ(list->row(), 3);
    EXPECT_FALSE(list->rowHidden(3));
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_FALSE(chooser.IsOK());

    // A diagram saved after the chooser filled its list.
    addDiagram("DATA0004", "新家", "ﾝ", {person("新田", "ﾆｯﾀ", "四郎", "", {0, "", 0})});
    pick(QStringLiteral("四郎"), QStringLiteral("DATA0004"));
    click(chooser, "cmdSelPerson");
    EXPECT_EQ(list->row(), 3) << "nothing selected for an unlisted diagram";

    // Cancelled: the chooser keeps its row.
    m_ui.thenDialog([](QDialog& dialog) { click(dialog, "cmdCancel"); });
    click(chooser, "cmdSelPerson");
    EXPECT_EQ(list->row(), 3);
    EXPECT_TRUE(chooser.isVisible());
}

} // namespace
