// The one reader of the paper keys, over the sections of Data.ini and of the
// application settings file, and the settings functions built on it.
#include "document/PaperKeys.h"

#include "document/AppSettings.h"
#include "model/support/MarkedPaper.h"
#include "platform/ini/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

// code, orientation, height, width, left, top, right, bottom, certify, title, footer, creator height, legend
std::vector<int> fieldsOf(const PaperSettingData& p) {
    // The order here is the order of every expected list below. A new field must be added in the
    // same place in all of them.
    return {p.paperCode,    p.orientation,  p.paperHeight, p.paperWidth, p.leftMargin,    p.topMargin, p.rightMargin,
            p.bottomMargin, p.certifyWidth, p.titlePos,    p.footerPos,  p.creatorHeight, p.legendPos};
}

// One file text, the section and key table to read it with, and the record that must come out. A
// 77 in expected means the reader left that field of the marked record alone.
struct Case {
    const char* what;
    const char* file;
    const char* section;
    const std::vector<PaperKey>* keys;
    std::vector<int> expected; // as fieldsOf
};

// Each key has its own number, so a value in the record tells which key it came from. The footer
// reads 7 where a table takes 奥書位置 and 8 where it takes 作成者位置. 12, 13 and 14 turn up in no
// expected list: these tables leave paper size, orientation and legend alone.
const char* const EveryKey = "[S]\n用紙余白左=1\n用紙余白上=2\n用紙余白右=3\n用紙余白下=4\n用紙余白認証欄=5\n"
                             "表題位置=6\n奥書位置=7\n作成者位置=8\n認証文貼付欄=9\n作成者欄高さ=11\n"
                             "用紙サイズ=12\n用紙方向=13\n凡例位置=14\n";

const std::vector<Case>& cases() {
    // The 16-bit rows sit on the edge of the range: -32768 still fits and is stored, while 32768
    // is one too many and gives the default 10. The text x reads as 0, not as the default 15. With
    // StatutorySettings, which has no defaults, -32769 leaves the 77.
    static const std::vector<Case> all = {
        {"explanation, every key",
         EveryKey,
         "S",
         &PaperKeys::Explanation,
         {77, 77, 77, 77, 1, 2, 3, 4, 77, 6, 7, 77, 77}},
        {"explanation, no key",
         "[S]\n",
         "S",
         &PaperKeys::Explanation,
         {77, 77, 77, 77, 10, 10, 10, 10, 77, 15, 15, 77, 77}},
        {"explanation, other section",
         EveryKey,
         "T",
         &PaperKeys::Explanation,
         {77, 77, 77, 77, 10, 10, 10, 10, 77, 15, 15, 77, 77}},
        {"statutory list, every key",
         EveryKey,
         "S",
         &PaperKeys::StatutoryList,
         {77, 77, 77, 77, 1, 2, 3, 4, 5, 6, 7, 77, 77}},
        {"statutory list, no key",
         "",
         "S",
         &PaperKeys::StatutoryList,
         {77, 77, 77, 77, 10, 31, 10, 20, 50, 15, 15, 77, 77}},
        {"statutory settings, every key",
         EveryKey,
         "S",
         &PaperKeys::StatutorySettings,
         {77, 77, 77, 77, 1, 2, 3, 4, 9, 6, 8, 11, 77}},
        {"statutory settings keep the record's value",
         "[S]\n用紙余白上=0\n奥書位置=3\n",
         "S",
         &PaperKeys::StatutorySettings,
         {77, 77, 77, 77, 77, 0, 77, 77, 77, 77, 77, 77, 77}},
        {"outside 16 bits",
         "[S]\n用紙余白左=32768\n用紙余白上=-32768\n表題位置=x\n",
         "S",
         &PaperKeys::Explanation,
         {77, 77, 77, 77, 10, -32768, 10, 10, 77, 0, 15, 77, 77}},
        {"outside 16 bits keeps the record",
         "[S]\n用紙余白左=-32769\n",
         "S",
         &PaperKeys::StatutorySettings,
         {77, 77, 77, 77, 77, 77, 77, 77, 77, 77, 77, 77, 77}},
    };
    return all;
}

TEST(ReadPaperKeys, EachTableOverItsSection) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("paper.ini"));
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.file);
        // Closing flushes the text to disk; the load below opens the file by its path.
        f.close();
        // A fresh record for each case, or values read by the case before would pass for untouched
        // fields.
        PaperSettingData paper = markedPaper();
        ReadPaperKeys(IniFile::load(path), QString::fromUtf8(c.section), *c.keys, paper);
        EXPECT_EQ(fieldsOf(paper), c.expected);
    }
}

// The settings functions read their own sections of Quorvane.ini; a missing
// file gives the explanation defaults and keeps a statutory list's record.
TEST(ReadPaperKeys, SettingsFileSections) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quorvane.ini"));
    PaperSettingData paper = markedPaper();
    // Nothing has been written at path yet, so these first two reads must stay ahead of the write
    // below.
    ReadExplanationPaperKeys(path, paper);
    EXPECT_EQ(fieldsOf(paper), (std::vector<int>{77, 77, 77, 77, 10, 10, 10, 10, 77, 15, 15, 77, 77}));
    paper = markedPaper();
    ReadStatutoryPaperKeys(path, paper);
    EXPECT_EQ(fieldsOf(paper), fieldsOf(markedPaper()));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The sections share key names but not values, so a read from the wrong one shows: left is 1
    // or 4.
    f.write("[PaperSetting]\n用紙余白左=1\n奥書位置=2\n作成者位置=3\n"
            "[PaperSetting_InfoMap]\n用紙余白左=4\n奥書位置=5\n作成者位置=6\n認証文貼付欄=7\n作成者欄高さ=8\n");
    f.close();
    paper = markedPaper();
    ReadExplanationPaperKeys(path, paper);
    EXPECT_EQ(fieldsOf(paper), (std::vector<int>{77, 77, 77, 77, 1, 10, 10, 10, 77, 15, 2, 77, 77}));
    paper = markedPaper();
    ReadStatutoryPaperKeys(path, paper);
    // Footer is 6 from 作成者位置, not 5 from 奥書位置; the margins without a key keep 77.
    EXPECT_EQ(fieldsOf(paper), (std::vector<int>{77, 77, 77, 77, 4, 77, 77, 77, 7, 77, 6, 8, 77}));
}

} // namespace
