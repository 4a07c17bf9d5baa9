// The saved-diagram chooser over a group folder in a temporary folder:
// listing by kana, choosing, renaming and deleting, with the refusals that
// keep the open diagram and the other diagrams safe.
#include "common/mdlSetIniFile.h"
#include "folders/frmDgSaveName.h"
#include "folders/frmDgSelData.h"
#include "folders/support/FormDriver.h"
#include "platform/grid/GridControl.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <sys/stat.h>

namespace {

enum Column { ColFolder, ColKana, ColName, ColStatus, ColType };

// The save-name dialog of a rename, as the test answers it.
using Answer = std::function<void(frmDgSaveName&)>;

class SelDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        m_group = m_root.filePath("Data/GROUP001");
        ASSERT_TRUE(QDir().mkpath(m_group));
        answerSaveNameDialogs();
    }
    // The chooser shows its save-name dialog through the UI services; the
    // test's answers fill it there.
    void answerSaveNameDialogs() {
        m_ui.answerDialogsWith([this](QDialog& dialog) {
            auto* frm = qobject_cast<frmDgSaveName*>(&dialog);
            if (!frm)
                return false;
            EXPECT_FALSE(m_answers.empty()) << "save-name dialog shown without a scripted answer";
            if (m_answers.empty())
                return true;
            Answer answer = m_answers.front();
            m_answers.pop_front();
            frm->show();
            answer(*frm);
            return true;
        });
    }
    void TearDown() override { EXPECT_TRUE(m_answers.empty()) << "scripted save-name answers left unused"; }

    QString folderPath(const QString& folder) const { return m_group + "/" + folder; }
    QString iniPath(const QString& folder) const { return folderPath(folder) + "/Data.ini"; }

    void addDiagram(const QString& folder, const QString& name, const QString& kana, int type = 0, int status = 0) {
        ASSERT_TRUE(QDir(m_group).mkdir(folder));
        writeFile(iniPath(folder), QStringLiteral("[Data]\nVersion=110\n図面種別=%1\n名称=%2\n名称カナ=%3\n状況=%4\n")
                                       .arg(type)
                                       .arg(name, kana)
                                       .arg(status));
        writeFile(folderPath(folder) + "/Person11.mdb", QStringLiteral("persons"));
    }
    static void writeFile(const QString& path, const QString& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // The file's identity: a whole-file rewrite replaces it by a new one.
    static ino_t inode(const QString& path) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        return st.st_ino;
    }

    void load(const QString& openFolder = QString()) {
        m_frm.SetData(m_group, openFolder);
        m_frm.show();
        m_grid = control<GridControl>(m_frm, "vsfgData");
        ASSERT_NE(m_grid, nullptr);
    }

    QString cell(int row, int col) const { return m_grid->textMatrix(row, col); }
    QStringList column(int col) const {
        QStringList texts;
        for (int row = 1; row < m_grid->rows(); ++row)
            texts << cell(row, col);
        return texts;
    }
    int rowOf(const QString& folder) const { return int(column(ColFolder).indexOf(folder)) + 1; }
    void select(const QString& folder) {
        const int row = rowOf(folder);
        ASSERT_GE(row, 1) << folder.toStdString() << " not listed";
        m_grid->setRow(row);
    }

    // An answer that types a name and kana and presses OK.
    static Answer typeAndOk(const QString& name, const QString& kana) {
        return [name, kana](frmDgSaveName& frm) {
            type(frm, "txtSaveName", name);
            type(frm, "txtSaveKana", kana);
            click(frm, "cmdOK");
        };
    }

    QTemporaryDir m_root;
    QString m_group;
    ScriptedUi m_ui;
    frmDgSelData m_frm;
    std::deque<Answer> m_answers;
    GridControl* m_grid = nullptr;
};

// Every sub-folder is listed, sorted by kana as case-sensitive text (never as
// numbers), with the name, the status mark and the short type name; no row is
// current. A folder without readable settings shows its folder name, marked
// as one that does not open, and no status or type.
TEST_F(SelDataTest, ListsEveryFolderSortedByKanaText) {
    addDiagram("DATA0001", "鈴木家", "ｽｽﾞｷｹ", 1, 1);
    addDiagram("DATA0002", "十番", "10");
    addDiagram("DATA0003", "九番", "9", 0, 3);
    addDiagram("DATA0004", "小文字", "b");
    addDiagram("DATA0005", "大文字", "B");
    addDiagram("DATA0006", "青木家", "ｱｵｷｹ", 0, 5);
    ASSERT_TRUE(QDir(m_group).mkdir(".no settings"));
    load();

    EXPECT_EQ(m_grid->rows(), 8);
    EXPECT_EQ(m_grid->row(), -1);
    EXPECT_EQ(column(ColFolder),
              QStringList({".no settings", "DATA0002", "DATA0003", "DATA0005", "DATA0004", "DATA0006", "DATA0001"}));
    struct Expected {
        const char* folder;
        const char* name;
        const char* status;
        const char* type;
    } expected[] = {
        {".no settings", ".no settings（設定ファイルが壊れているため開けません）", "", ""},
        {"DATA0001", "鈴木家", "○", "一覧図"},
        {"DATA0003", "九番", "×", "相続図"},
        {"DATA0006", "青木家", "－", "相続図"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.folder);
        const int row = rowOf(e.folder);
        EXPECT_EQ(cell(row, ColName), QString::fromUtf8(e.name));
        EXPECT_EQ(cell(row, ColStatus), QString::fromUtf8(e.status));
        EXPECT_EQ(cell(row, ColType), QString::fromUtf8(e.type));
    }
    EXPECT_EQ(m_grid->textMatrix(0, ColName), QStringLiteral("図面名"));
    EXPECT_TRUE(control<QPushButton>(m_frm, "cmdSelPerson")->isEnabled());
}

// SetDefault makes the folder's row current and shows it as the tenth row in
// view; an unlisted or empty folder selects nothing.
TEST_F(SelDataTest, SetDefaultSelectsAndScrolls) {
    for (int i = 1; i <= 40; ++i)
        addDiagram(QString("DATA%1").arg(i, 4, 10, QChar('0')), QString("図%1").arg(i),
                   QString("K%1").arg(i, 2, 10, QChar('0')));
    load();
    struct Case {
        const char* folder;
        bool found;
        int row;
        int top;
    } cases[] = {{"DATA0003", true, 3, 1}, {"DATA0012", true, 12, 3}, {"DATA0025", true, 25, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        m_grid->setTopRow(1);
        EXPECT_EQ(m_frm.SetDefault(c.folder), c.found);
        EXPECT_EQ(m_grid->row(), c.row);
        EXPECT_EQ(m_grid->table()->rowAt(0) + 1, c.top);
    }
    m_grid->setRow(-1);
    for (const char* folder : {"", "DATA0041", "data0001"}) {
        SCOPED_TRACE(folder);
        EXPECT_FALSE(m_frm.SetDefault(folder));
        EXPECT_EQ(m_grid->row(), -1);
    }
}

// Open takes the current row's folder; without one it asks for a choice and
// stays open. Cancel and the close box choose nothing.
TEST_F(SelDataTest, OpenTakesTheSelectedFolder) {
    addDiagram("DATA0001", "山田家", "ﾔﾏﾀﾞｹ");
    addDiagram("DATA0002", "青木家", "ｱｵｷｹ");
    load();
    m_ui.answer(MsgResult::OK);
    click(m_frm, "cmdOK");
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("図面を選択してください。"));
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("図面選択"));
    EXPECT_FALSE(m_frm.IsOK());
    EXPECT_TRUE(m_frm.isVisible());

    select("DATA0001");
    click(m_frm, "cmdOK");
    EXPECT_TRUE(m_frm.IsOK());
    EXPECT_EQ(m_frm.SelDataFolder(), QStringLiteral("DATA0001"));
    EXPECT_FALSE(m_frm.isVisible());

    m_frm.show();
    m_frm.close();
    EXPECT_FALSE(m_frm.IsOK());
}

// With no row current, each command asks for a choice and changes nothing.
TEST_F(SelDataTest, CommandsWithoutSelectionAsk) {
    addDiagram("DATA0001", "山田家", "ﾔﾏﾀﾞｹ");
    load();
    struct Case {
        const char* button;
        const char* text;
        const char* title;
    } cases[] = {
        {"cmdOK", "図面を選択してください。", "図面選択"},
        {"cmdRename", "名前を変更したい図面を選択してください。", "図面名変更"},
        {"cmdDel", "削除したい図面を選択してください。", "削除"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        m_ui.clearRecord();
        m_ui.answer(MsgResult::OK);
        click(m_frm, c.button);
        ASSERT_EQ(m_ui.boxes().size(), 1u);
        EXPECT_EQ(m_ui.boxes()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(m_ui.boxes()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Exclamation);
    }
    EXPECT_TRUE(QFileInfo(iniPath("DATA0001")).exists());
    EXPECT_EQ(m_grid->rows(), 2);
}

// A name another diagram uses is refused and the dialog comes back with the
// text typed; the accepted name and kana reach Data.ini and the row, which
// keeps its place.
TEST_F(SelDataTest, RenameRefusesAnotherDiagramsName) {
    addDiagram("DATA0001", "山田家", "ﾔﾏﾀﾞｹ");
    addDiagram("DATA0002", "鈴木家", "ｽｽﾞｷｹ");
    load();
    select("DATA0001");
    m_answers.push_back([](frmDgSaveName& frm) {
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("図面名変更"));
        EXPECT_EQ(control<QLineEdit>(frm, "txtSaveName")->text(), QStringLiteral("山田家"));
        EXPECT_EQ(control<QLineEdit>(frm, "txtSaveKana")->text(), QStringLiteral("ﾔﾏﾀﾞｹ"));
        type(frm, "txtSaveName", QStringLiteral(" 鈴木家 "));
        click(frm, "cmdOK");
    });
    m_answers.push_back([](frmDgSaveName& frm) {
        EXPECT_EQ(control<QLineEdit>(frm, "txtSaveName")->text(), QStringLiteral(" 鈴木家 "));
        type(frm, "txtSaveName", QStringLiteral("阿部家"));
        type(frm, "txtSaveKana", QStringLiteral("ｱﾍﾞｹ"));
        click(frm, "cmdOK");
    });
    m_ui.answer(MsgResult::OK);
    click(m_frm, "cmdRename");

    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text,
              QStringLiteral("入力した名前は、既に存在します。\n重複しない名前を入力してください。"));
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("名前変更"));
    EXPECT_EQ(ReadIniString(iniPath("DATA0001"), "Data", "名称", "?"), QStringLiteral("阿部家"));
    EXPECT_EQ(ReadIniString(iniPath("DATA0001"), "Data", "名称カナ", "?"), QStringLiteral("ｱﾍﾞｹ"));
    EXPECT_EQ(ReadIniString(iniPath("DATA0001"), "Data", "状況", "?"), QStringLiteral("0"));
    EXPECT_EQ(column(ColFolder), QStringList({"DATA0002", "DATA0001"}));
    EXPECT_EQ(cell(2, ColName), QStringLiteral("阿部家"));
    EXPECT_EQ(cell(2, ColKana), QStringLiteral("ｱﾍﾞｹ"));
    EXPECT_FALSE(m_frm.IsOpenRenamed());
}

// The own unchanged name is never a duplicate; only a change is written; a
// cancelled dialog writes nothing.
TEST_F(SelDataTest, RenameWritesOnlyChanges) {
    struct Case {
        const char* label;
        Answer answer;
        const char* name;
        const char* kana;
        bool unwritten;
    } cases[] = {
        {"kana only", typeAndOk("山田家", "ﾔﾏﾀﾞ"), "山田家", "ﾔﾏﾀﾞ", false},
        {"unchanged", typeAndOk("山田家", "ﾔﾏﾀﾞｹ"), "山田家", "ﾔﾏﾀﾞｹ", true},
        {"cancelled",
         [](frmDgSaveName& frm) {
             type(frm, "txtSaveName", "別名");
             click(frm, "cmdCancel");
         },
         "山田家", "ﾔﾏﾀﾞｹ", true},
    };
    addDiagram("DATA0001", "山田家", "ﾔﾏﾀﾞｹ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QFile::remove(iniPath("DATA0001"));
        ASSERT_TRUE(WriteIniString(iniPath("DATA0001"), "Data", "名称", "山田家"));
        ASSERT_TRUE(WriteIniString(iniPath("DATA0001"), "Data", "名称カナ", "ﾔﾏﾀﾞｹ"));
        const ino_t written = inode(iniPath("DATA0001"));
        load();
        select("DATA0001");
        m_answers.push_back(c.answer);
        click(m_frm, "cmdRename");
        EXPECT_EQ(ReadIniString(iniPath("DATA0001"), "Data", "名称", "?"), QString::fromUtf8(c.name));
        EXPECT_EQ(ReadIniString(iniPath("DATA0001"), "Data", "名称カナ", "?"), QString::fromUtf8(c.kana));
        EXPECT_EQ(cell(1, ColName), QString::fromUtf8(c.name));
        EXPECT_EQ(cell(1, ColKana), QString::fromUtf8(c.kana));
        EXPECT_EQ(inode(iniPath("DATA0001")) == written, c.unwritten);
    }
    EXPECT_TRUE(m_ui.boxes().empty());
}

// Renaming the open diagram is reported for the main window to take over;
// renaming another one is not.
TEST_F(SelDataTest, RenameOfTheOpenDiagramIsReported) {
    addDiagram("DATA0001", "山田家", "ﾔﾏﾀﾞｹ");
    addDiagram("DATA0002", "鈴木家", "ｽｽﾞｷｹ");
    load("DATA0002");
    select("DATA0001");
    m_answers.push_back(typeAndOk("山田本家", "ﾔﾏﾀﾞﾎﾝｹ"));
    click(m_frm, "cmdRename");
    EXPECT_FALSE(m_frm.IsOpenRenamed());

    select("DATA0002");
    m_answers.push_back(typeAndOk("鈴木本家", "ｽｽﾞｷﾎﾝｹ"));
    click(m_frm, "cmdRename");
    EXPECT_TRUE(m_frm.IsOpenRenamed());
    EXPECT_EQ(m_frm.OpenName(), QStringLiteral("鈴木本家"));
    EXPECT_EQ(m_frm.OpenKana(), QStringLiteral("ｽｽﾞｷﾎﾝｹ"));
    click(m_frm, "cmdCancel");
    EXPECT_TRUE(m_frm.IsOpenRenamed()); // Cancel does not undo a rename
}

// A rename that cannot be written shows the error box titled "名前変更" and
// leaves the row (and the open diagram's name) as they were.
TEST_F(SelDataTest, FailedRenameWriteIsReported) {
    struct Case {
        const char* label;
        std::function<void(const QString& folderPath)> breakIt;
    } cases[] = {
        {"folder gone", [](const QString& path) { ASSERT_TRUE(QDir(path).removeRecursively()); }},
        {"Data.ini unreadable",
         [](const QString& path) {
             ASSERT_TRUE(QFile::remove(path + "/Data.ini"));
             ASSERT_TRUE(QDir(path).mkdir("Data.ini"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QDir(folderPath("DATA0001")).removeRecursively();
        addDiagram("DATA0001", "山田家", "ﾔﾏﾀﾞｹ");
        load("DATA0001");
        select("DATA0001");
        c.breakIt(folderPath("DATA0001"));
        m_ui.clearRecord();
        m_ui.answer(MsgResult::OK);
        m_answers.push_back(typeAndOk("阿部家", "ｱﾍﾞｹ"));
        click(m_frm, "cmdRename");
        ASSERT_EQ(m_ui.boxes().size(), 1u);
        EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("名前変更"));
        EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(m_ui.boxes()[0].text.startsWith(QStringLiteral("75 ")));
        EXPECT_EQ(cell(1, ColName), QStringLiteral("山田家"));
        EXPECT_EQ(cell(1, ColKana), QStringLiteral("ﾔﾏﾀﾞｹ"));
        EXPECT_FALSE(m_frm.IsOpenRenamed());
    }
}

// The open diagram is never deleted; No keeps the diagram; Yes removes the
// whole folder for good, leaving nothing beside the group folder.
TEST_F(SelDataTest, DeleteAsksAndRemovesTheWholeFolder) {
    addDiagram("DATA0001", "山田家", "ﾔﾏﾀﾞｹ");
    addDiagram("DATA0002", "鈴木家", "ｽｽﾞｷｹ");
    addDiagram("DATA0003", "青木家", "ｱｵｷｹ");
    ASSERT_TRUE(QDir(folderPath("DATA0002")).mkdir("sub"));
    load("DATA0001");

    select("DATA0001");
    m_ui.answer(MsgResult::OK);
    click(m_frm, "cmdDel");
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("現在開いている図面は、削除できません。"));
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("削除"));
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(QFileInfo(iniPath("DATA0001")).exists());

    select("DATA0002");
    m_ui.clearRecord();
    m_ui.answer(MsgResult::No);
    click(m_frm, "cmdDel");
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("選択した図面を削除します。\n\nよろしいですか？"));
    EXPECT_EQ(m_ui.boxes()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(m_ui.boxes()[0].defaultButton, 2);
    EXPECT_TRUE(QFileInfo(iniPath("DATA0002")).exists());
    EXPECT_EQ(m_grid->rows(), 4);

    m_ui.answer(MsgResult::Yes);
    click(m_frm, "cmdDel");
    EXPECT_FALSE(QFileInfo::exists(folderPath("DATA0002")));
    EXPECT_EQ(column(ColFolder), QStringList({"DATA0003", "DATA0001"}));
    EXPECT_EQ(m_grid->row(), -1);
    EXPECT_EQ(QDir(m_root.filePath("Data")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"GROUP001"}));
    EXPECT_TRUE(QFileInfo(iniPath("DATA0003")).exists());
}

// A listed link to a folder elsewhere is removed itself; what it points to
// stays untouched.
TEST_F(SelDataTest, DeleteNeverFollowsALink) {
    const QString outside = m_root.filePath("outside");
    ASSERT_TRUE(QDir().mkpath(outside + "/inner"));
    QFile keep(outside + "/inner/keep.txt");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    ASSERT_TRUE(WriteIniString(outside + "/Data.ini", "Data", "名称", "外部"));
    ASSERT_TRUE(QFile::link(outside, folderPath("DATA0009")));
    load();
    select("DATA0009");
    m_ui.answer(MsgResult::Yes);
    click(m_frm, "cmdDel");
    EXPECT_FALSE(QFileInfo(folderPath("DATA0009")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + "/inner/keep.txt"));
    EXPECT_TRUE(QFileInfo::exists(outside + "/Data.ini"));
    EXPECT_EQ(m_grid->rows(), 1);
}

// A folder that cannot be moved out of the group folder is reported and its
// row stays.
TEST_F(SelDataTest, FailedDeleteKeepsTheRow) {
    addDiagram("DATA0001", "山田家", "ﾔﾏﾀﾞｹ");
    load();
    select("DATA0001");
    ASSERT_TRUE(QDir(folderPath("DATA0001")).removeRecursively());
    m_ui.answer(MsgResult::Yes);
    m_ui.answer(MsgResult::OK);
    click(m_frm, "cmdDel");
    ASSERT_EQ(m_ui.boxes().size(), 2u);
    EXPECT_EQ(m_ui.boxes()[1].text, QStringLiteral("削除に失敗しました。"));
    EXPECT_EQ(m_ui.boxes()[1].title, QStringLiteral("削除"));
    EXPECT_EQ(column(ColFolder), QStringList({"DATA0001"}));
}

} // namespace
