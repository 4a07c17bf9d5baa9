#include "entry/frmSearchPost.h"

#include "common/AppPaths.h"
#include "entry/support/EntryDriver.h"
#include "entry/support/PostDbFixture.h"
#include "platform/grid/GridControl.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Every prefecture with a municipality no address names, and a few real
// ones: 千代田区 with areas and offices, 港区 with an area without name,
// villages known by their own name or by their town name, and names with a
// quote and a pattern character.
class frmSearchPostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        SetMaterialFolder(m_dir.path());
    }
    void TearDown() override { SetMaterialFolder(QString()); }

    void makeDb() {
        std::vector<PostAreaFixture> areas;
        for (int pref = 1; pref <= 47; ++pref)
            areas.push_back({pref, pref * 1000 + 999, u("Ｘ市") + QString::number(pref), "", "9999999", ""});
        const std::vector<PostAreaFixture> real = {
            {13, 13101, u("千代田区"), "", "1000001", u("千代田")},
            {13, 13101, u("千代田区"), "", "1000004", u("大手町")},
            {13, 13101, u("千代田区"), "", "1000005", u("丸の内")},
            {13, 13103, u("港区"), "", "1050000", ""},
            {13, 13103, u("港区"), "", "1050014", u("芝")},
            {13, 13362, u("利島村"), "", "1000301", ""},
            {1, 1408, u("余市郡余市町"), u("余市町"), "0460003", u("黒川町")},
            {2, 2202, u("弘前市"), "", "0360001", u("文京町")},
            {11, 11203, u("川口市"), "", "3320001", u("朝日")},
            {16, 16322, u("中新川郡上市町"), u("上市町"), "9300301", u("旭町")},
            {46, 46901, u("%村"), "", "8900001", u("山")},
            {47, 47901, u("ア'ル市"), "", "9000001", u("中央")},
        };
        areas.insert(areas.end(), real.begin(), real.end());
        makePostDb(m_dir.path(), areas,
                   {{"1008798", u("日本郵便　株式会社"), 13101}, {"1008799", u("千代田郵便局"), 13101}});
    }
    static QString current(GridControl* grid, int col) {
        return grid->row() >= 1 ? grid->textMatrix(grid->row(), col) : QString();
    }
    static int rowOf(GridControl* grid, int col, const QString& text) {
        for (int row = 1; row < grid->rows(); ++row) {
            if (grid->textMatrix(row, col) == text)
                return row;
        }
        return -1;
    }

    QTemporaryDir m_dir;
    ScriptedUi m_ui;
};

} // namespace

// The address selects what it begins with: prefecture by name, by the
// municipality or town name alone, or the default; "大字" is passed over;
// an area without name is "(その他)"; an office is found by its name; a quote
// or a pattern character in the address is just a character.
TEST_F(frmSearchPostTest, PreselectsFromTheAddress) {
    makeDb();
    struct Case {
        const char* address;
        const char* defaultPref;
        const char* name;
        bool found;
        const char* pref; // "" none current
        const char* city;
        const char* area;
    } cases[] = {
        {"東京都千代田区丸の内一丁目", "", "", true, "東京都", "千代田区", "丸の内"},
        {"東京都 千代田区 丸の内", "", "", true, "東京都", "千代田区", "丸の内"},
        {"利島村２４８", "", "", false, "東京都", "利島村", ""},
        {"余市町黒川町１", "", "", true, "北海道", "余市郡余市町", "黒川町"},
        {"青森県弘前市大字文京町１", "", "", true, "青森県", "弘前市", "文京町"},
        {"東京都港区(その他)", "", "", true, "東京都", "港区", "(その他)"},
        {"東京都港区芝１", "", "", true, "東京都", "港区", "芝"},
        {"東京都千代田区", "", "日本郵便 株式会社 本社", true, "東京都", "千代田区", "日本郵便　株式会社"},
        {"東京都千代田区丸の内", "", "千代田", true, "東京都", "千代田区", "丸の内"},
        {"東京都渋谷区", "", "", false, "東京都", "", ""},
        {"どこか", "大阪府", "", false, "大阪府", "", ""},
        {"どこか", "", "", false, "", "", ""},
        {"ア'ル市中央", "", "", true, "沖縄県", "ア'ル市", "中央"},
        {"%村山", "", "", true, "鹿児島県", "%村", "山"},
        {"%島村", "", "", false, "", "", ""},
        {"_島村", "", "", false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        frmSearchPost dialog;
        EXPECT_EQ(dialog.SearchAddress(u(c.address), u(c.defaultPref), u(c.name)), c.found);
        EXPECT_EQ(current(dialog.vsfgPref, 1), u(c.pref));
        EXPECT_EQ(current(dialog.vsfgCity, 1), u(c.city));
        EXPECT_EQ(current(dialog.vsfgArea, 1), u(c.area));
        EXPECT_EQ(dialog.lblSearchAddress->text(), u(c.address));
        EXPECT_EQ(dialog.lblSearchName->text(), u(c.name));
    }
    frmSearchPost dialog;
    EXPECT_FALSE(dialog.SearchAddress(QString(), u("東京都"), u("名前")));
    EXPECT_EQ(dialog.vsfgPref->row(), -1);
    EXPECT_TRUE(dialog.lblSearchName->text().isEmpty());
    EXPECT_TRUE(m_ui.boxes().empty());
}

// A preselected row below the first screenful shows as the tenth row: row 16
// puts row 7 on top; row 11 leaves the list where it is. OK takes the code.
TEST_F(frmSearchPostTest, ScrollsToAFoundRowAndOkTakesItsCode) {
    makeDb();
    struct Case {
        const char* address;
        int prefRow;
        int top;
        const char* postNo;
    } cases[] = {{"富山県中新川郡上市町旭町", 16, 7, "930-0301"}, {"埼玉県川口市朝日", 11, 1, "332-0001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        frmSearchPost dialog;
        EXPECT_TRUE(dialog.SearchAddress(u(c.address), QString(), QString()));
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.vsfgPref->row(), c.prefRow);
        EXPECT_EQ(dialog.vsfgPref->table()->rowAt(0) + 1, c.top);
        dialog.cmdOK->click();
        EXPECT_TRUE(dialog.IsOK());
        EXPECT_TRUE(dialog.isHidden());
        EXPECT_EQ(dialog.GetPostNo(), u(c.postNo));
    }
}

// A municipality chosen by the user lists its areas, then its offices in
// blue; 地域 and 事業所 hide the other kind; an office's code is taken like
// any other.
TEST_F(frmSearchPostTest, ListModesAndOffices) {
    makeDb();
    frmSearchPost dialog;
    dialog.vsfgPref->setRow(rowOf(dialog.vsfgPref, 1, u("東京都")));
    dialog.optOffice->setChecked(true);
    dialog.vsfgCity->setRow(rowOf(dialog.vsfgCity, 1, u("千代田区")));
    EXPECT_TRUE(dialog.optAll->isChecked()) << "a new municipality lists everything";
    QStringList listed;
    for (int row = 1; row < dialog.vsfgArea->rows(); ++row)
        listed << dialog.vsfgArea->textMatrix(row, 0) + u(" ") + dialog.vsfgArea->textMatrix(row, 1);
    EXPECT_EQ(listed, QStringList({u("100-0001 千代田"), u("100-0004 大手町"), u("100-0005 丸の内"),
                                   u("100-8798 日本郵便　株式会社"), u("100-8799 千代田郵便局")}));
    for (int row = 1; row < dialog.vsfgArea->rows(); ++row) {
        const bool office = row >= 4;
        for (int col : {0, 1})
            EXPECT_EQ(dialog.vsfgArea->cellForeColor(row, col) == QColor(0, 0, 255), office) << row;
    }
    struct Mode {
        QRadioButton* option;
        std::vector<bool> hidden;
    } modes[] = {{dialog.optArea, {false, false, false, true, true}},
                 {dialog.optOffice, {true, true, true, false, false}},
                 {dialog.optAll, {false, false, false, false, false}}};
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.option->text().toStdString());
        m.option->click();
        for (int row = 1; row < dialog.vsfgArea->rows(); ++row)
            EXPECT_EQ(dialog.vsfgArea->rowHidden(row), m.hidden[size_t(row - 1)]) << row;
    }
    dialog.vsfgArea->setRow(5);
    dialog.cmdOK->click();
    EXPECT_TRUE(dialog.IsOK());
    EXPECT_EQ(dialog.GetPostNo(), u("100-8799"));
}

// OK without an area or office row warns and stays open; Cancel answers no.
TEST_F(frmSearchPostTest, OkWithoutARowWarns) {
    makeDb();
    frmSearchPost dialog;
    EXPECT_FALSE(dialog.SearchAddress(u("東京都渋谷区"), QString(), QString()));
    m_ui.answer(MsgResult::OK);
    dialog.show();
    dialog.cmdOK->click();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, u("郵便番号を選択してください。"));
    EXPECT_EQ(m_ui.boxes()[0].title, u("郵便番号検索"));
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(dialog.IsOK());
    EXPECT_TRUE(dialog.isVisible());
    dialog.cmdCancel->click();
    EXPECT_FALSE(dialog.IsOK());
    EXPECT_TRUE(dialog.GetPostNo().isEmpty());
}

// Esc is ｷｬﾝｾﾙ wherever the focus is, also with a code chosen: the dialog
// closes and hands back no code.
TEST_F(frmSearchPostTest, EscCancelsLikeTheCancelButton) {
    makeDb();
    for (const char* focus : {"vsfgPref", "vsfgArea", "optOffice", "cmdOK"}) {
        SCOPED_TRACE(focus);
        frmSearchPost dialog;
        ASSERT_TRUE(dialog.SearchAddress(u("埼玉県川口市朝日"), QString(), QString()));
        dialog.show();
        QApplication::processEvents();
        QWidget* target = dialog.findChild<QWidget*>(QString::fromLatin1(focus));
        ASSERT_NE(target, nullptr);
        if (auto* grid = qobject_cast<GridControl*>(target))
            target = grid->table();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isHidden());
        EXPECT_FALSE(dialog.IsOK());
        EXPECT_TRUE(dialog.GetPostNo().isEmpty());
    }
}

// Without Post.mdb the lists stay empty and nothing fails; a file that is not
// a database says so once, titled with the dialog, and is then left alone.
TEST_F(frmSearchPostTest, MissingOrBrokenDatabase) {
    for (bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "broken" : "missing");
        if (broken) {
            QFile file(m_dir.filePath(u("Post.mdb")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a database at all, just some text that is long enough");
            file.close();
            m_ui.answer(MsgResult::OK);
        }
        m_ui.clearRecord();
        frmSearchPost dialog;
        ASSERT_EQ(m_ui.boxes().size(), broken ? 1u : 0u);
        if (broken) {
            EXPECT_EQ(m_ui.boxes()[0].title, u("郵便番号検索"));
            EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Critical);
        }
        for (GridControl* grid : {dialog.vsfgPref, dialog.vsfgCity, dialog.vsfgArea})
            EXPECT_EQ(grid->rows(), 1);
        EXPECT_FALSE(dialog.SearchAddress(u("東京都千代田区丸の内"), u("東京都"), QString()));
        m_ui.answer(MsgResult::OK);
        dialog.cmdOK->click();
        EXPECT_FALSE(dialog.IsOK());
        dialog.reject();
        EXPECT_FALSE(dialog.IsOK());
        EXPECT_EQ(m_ui.boxes().size(), broken ? 2u : 1u);
    }
}

// The dialog laid out with a search preselected (and its picture when asked).
TEST_F(frmSearchPostTest, Layout) {
    makeDb();
    frmSearchPost dialog;
    dialog.SearchAddress(u("東京都千代田区丸の内一丁目"), QString(), QString());
    checkLayout(dialog, QStringLiteral("frmSearchPost"));
}
