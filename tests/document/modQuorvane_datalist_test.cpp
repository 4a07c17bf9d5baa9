#include "document/modQuorvane_datalist.h"

#include "common/mdlSetIniFile.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class GetDataListTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    void addDiagram(const QString& folder, const QString& type, const QString& name, const QString& kana,
                    const QString& status) {
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(folder));
        const QString ini = m_dir.filePath(folder + "/Data.ini");
        ASSERT_TRUE(WriteIniString(ini, "Data", "図面種別", type));
        ASSERT_TRUE(WriteIniString(ini, "Data", "名称", name));
        ASSERT_TRUE(WriteIniString(ini, "Data", "名称カナ", kana));
        ASSERT_TRUE(WriteIniString(ini, "Data", "状況", status));
    }

    static std::vector<DiagramListItem> byFolder(std::vector<DiagramListItem> rows) {
        std::sort(rows.begin(), rows.end(),
                  [](const DiagramListItem& a, const DiagramListItem& b) { return a.folder < b.folder; });
        return rows;
    }

    QTemporaryDir m_dir;
};

// Every sub-folder is a row, whatever its name; files are ignored; a folder
// without Data.ini gives defaults; an out-of-range number gives its default.
TEST_F(GetDataListTest, ListsEverySubFolderWithItsHeading) {
    addDiagram("DATA0001", "1", "山田家", "ﾔﾏﾀﾞｹ", "2");
    addDiagram("DATA0002", "0", "鈴木家", "ｽｽﾞｷｹ", "99999");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("other name"));
    QFile file(m_dir.filePath("Group.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    for (const QString& folder : {m_dir.path(), m_dir.path() + "/"}) {
        SCOPED_TRACE(folder.toStdString());
        std::vector<DiagramListItem> rows;
        ASSERT_EQ(GetDataList(folder, 0, rows), 3);
        const auto sorted = byFolder(rows);
        struct Expected {
            const char* folder;
            int type;
            const char* name;
            const char* kana;
            int status;
        } expected[] = {
            {"DATA0001", 1, "山田家", "ﾔﾏﾀﾞｹ", 2},
            {"DATA0002", 0, "鈴木家", "ｽｽﾞｷｹ", 0},
            {"other name", 0, "", "", 0},
        };
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(expected[i].folder);
            EXPECT_EQ(sorted[i].folder, QString(expected[i].folder));
            EXPECT_EQ(sorted[i].type, expected[i].type);
            EXPECT_EQ(sorted[i].name, QString(expected[i].name));
            EXPECT_EQ(sorted[i].kana, QString(expected[i].kana));
            EXPECT_EQ(sorted[i].status, expected[i].status);
        }
    }
}

// Sorted rows run by character code: empty first, upper before lower case,
// hiragana before katakana before half-width katakana.
TEST_F(GetDataListTest, SortsByKanaCharacterCodes) {
    const char* kanas[] = {"ｱｵｷ", "あおき", "b", "", "アオキ", "B", "ｱｵｷ"};
    int n = 0;
    for (const char* kana : kanas)
        addDiagram(QString("DATA%1").arg(++n, 4, 10, QChar('0')), "0", "", kana, "0");
    std::vector<DiagramListItem> rows;
    ASSERT_EQ(GetDataList(m_dir.path(), 1, rows), 7);
    QStringList order;
    for (const auto& row : rows)
        order << row.kana;
    EXPECT_EQ(order, QStringList({"", "B", "b", "あおき", "アオキ", "ｱｵｷ", "ｱｵｷ"}));
}

TEST_F(GetDataListTest, NoSubFolderLeavesTheRowsAlone) {
    std::vector<DiagramListItem> rows(2);
    rows[0].name = "kept";
    EXPECT_EQ(GetDataList(m_dir.path(), 1, rows), 0);
    EXPECT_EQ(GetDataList(m_dir.filePath("missing"), 0, rows), 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "kept");
}

// Counts are 16-bit: the 32768th folder is an overflow, reported in a box
// with two blanks after the number; the caller's rows stay as they were.
TEST_F(GetDataListTest, MoreFoldersThanACountHoldsIsReported) {
    // Tens of thousands of folders: in memory where the system offers it.
    const bool shm = QDir("/dev/shm").exists();
    QTemporaryDir group(shm ? QStringLiteral("/dev/shm/GetDataList-XXXXXX") : m_dir.filePath("group"));
    ASSERT_TRUE(group.isValid());
    QDir dir(group.path());
    for (int i = 0; i <= INT16_MAX; ++i)
        ASSERT_TRUE(dir.mkdir(QString::number(i)));
    ScriptedUi ui;
    ui.answer(MsgResult::OK);
    std::vector<DiagramListItem> rows(1);
    EXPECT_EQ(GetDataList(group.path(), 0, rows), 0);
    EXPECT_EQ(rows.size(), 1u);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "6  オーバーフローしました。");
    EXPECT_EQ(ui.boxes()[0].title, "GetDataList");
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OK);
}

// A folder whose Data.ini is a FIFO, a link to /dev/zero or missing lists at
// once with defaults, marked damaged, instead of hanging the chooser; a
// save's aside folders are not diagrams and are not listed.
TEST_F(GetDataListTest, UnreadableSettingsAndSaveAsidesDoNotHangOrShow) {
    addDiagram("DATA0001", "0", "山田家", "ﾔﾏﾀﾞｹ", "1");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("DATA0002"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_dir.filePath("DATA0002/Data.ini")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("DATA0003"));
    ASSERT_TRUE(QFile::link("/dev/zero", m_dir.filePath("DATA0003/Data.ini")));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("DATA0004"));
    for (const char* aside : {".saving-DATA0001", ".saved-DATA0001", ".replaced-DATA0001", ".newdiagram-abc123"})
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(aside));

    std::vector<DiagramListItem> rows;
    ASSERT_EQ(GetDataList(m_dir.path(), 0, rows), 4);
    const auto sorted = byFolder(rows);
    EXPECT_EQ(sorted[0].name, QStringLiteral("山田家"));
    EXPECT_FALSE(sorted[0].damaged);
    for (size_t i : {size_t(1), size_t(2), size_t(3)}) {
        SCOPED_TRACE(sorted[i].folder.toStdString());
        EXPECT_EQ(sorted[i].name, QString());
        EXPECT_EQ(sorted[i].type, 0);
        EXPECT_TRUE(sorted[i].damaged);
    }
}

} // namespace
