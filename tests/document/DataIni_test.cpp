// Data.ini's codec: the exact file each diagram kind writes, the round trip
// of every member, the defaults of missing files and keys, the heading alone
// and the atomic rename of a diagram.
#include "document/DataIni.h"

#include "document/DiagramFolder.h"
#include "platform/core/RuntimeError.h"
#include "platform/ini/IniFile.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tuple>

namespace {

// A file that cannot be opened reads as empty, so a comparison with expected text fails instead of
// crashing.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this helper only, and the calling test runs on. The file is opened
// without text mode, so line feeds reach the disk unchanged.
void writeFile(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// Goes through a real file so that the loader itself is exercised. The temporary folder is removed
// on return, so the IniFile must hold its whole content in memory by then.
IniFile parse(const QString& text) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.ini"));
    writeFile(path, text);
    return IniFile::load(path);
}

// Starts from an empty IniFile, so the text shows the order in which the codec itself adds
// sections and keys.
QString written(const DataIniRecord& record) {
    IniFile ini;
    DataIni::Write(record, ini);
    return ini.toText();
}

// Every member, so that a record compares whole.
auto members(const DataIniRecord& r) {
    const PaperSettingData& p = r.Paper;
    // A member added to DataIniRecord or PaperSettingData has to be added here too, or the
    // comparisons will pass over it silently. The values are copied, so a temporary record may be
    // passed.
    return std::make_tuple(r.Version, r.DiagramType, r.Name, r.Kana, r.Status, r.Direction, r.SheetsDown,
                           r.SheetsAcross, r.ScalePercent, r.TitlePageNo, r.FooterPageNo, r.NonPrintingPages,
                           p.paperCode, p.orientation, p.paperHeight, p.paperWidth, p.topMargin, p.bottomMargin,
                           p.leftMargin, p.rightMargin, p.certifyWidth, p.titlePos, p.footerPos, p.legendPos,
                           p.creatorHeight, r.TitleEdited, r.Title, r.NoteEdited, r.Note, r.FooterEdited, r.Footer,
                           r.DateEdited, r.Date, r.CreatorAddrType, r.CreatorAddr, r.CreatorName, r.OfferPersonID,
                           r.OfferPersonName, r.CreatorBoxX, r.CreatorBoxY, r.CreatorVAlign);
}

// The diagrams whose files are pinned below.
void explanationDiagram(DiagramState& s, DiagramFileData& d) {
    s.DiagramType = DiagramKind::Explanation;
    s.Direction = WritingDirection::Horizontal;
    PaperSettingData& p = s.PaperSetting;
    p.paperCode = 24;
    p.orientation = 2;
    p.leftMargin = 12;
    p.topMargin = 13;
    p.rightMargin = 14;
    p.bottomMargin = 16;
    p.titlePos = 20;
    p.footerPos = 21;
    p.legendPos = 2;
    s.Pages.SheetsDown = 2;
    s.Pages.SheetsAcross = 3;
    // One flag for each of the 2 x 3 sheets, where 1 leaves the page out of printing. Indexes 1
    // and 5 become the 1-based list "2,6" in the file.
    s.Pages.PrintFlags = {0, 1, 0, 0, 0, 1};
    s.Pages.TitlePageNo = 2;
    s.Pages.FooterPageNo = 6;
    // The file must say 29; cutting the product straight to an integer would give 28.
    s.DrawScale = 0.29; // 28.999999999999996 per cent
    s.OfferPersonID = 9;
    d.DiagramName = QStringLiteral("山田家");
    d.DiagramKana = QStringLiteral("ﾔﾏﾀﾞｹ");
    d.DiagramStatus = 3;
    // Each text follows its edited flag. The note's flag is 0, so its text must not reach the
    // file, where 補足 is expected empty.
    d.PrintSetting = {1, QStringLiteral("説明図"), 0, QStringLiteral("未変更"), 1, QStringLiteral("以上")};
    // The creator's name and the offer person's ID set above belong to the statutory list, so
    // neither may appear in this kind's file.
    s.PrintSettingInfo.CreatorName = QStringLiteral("not this kind's");
}

void statutoryList(DiagramState& s, DiagramFileData& d) {
    s.DiagramType = DiagramKind::StatutoryList;
    s.Direction = WritingDirection::Horizontal;
    // The preset supplies the margins 10, 31, 10 and 20, the certification field of 50 and the
    // positions 25 and 51. It runs before creatorHeight is set, so it cannot replace the 30.
    SetDefaultPaperSetting(DiagramKind::StatutoryList, s.PaperSetting);
    s.PaperSetting.creatorHeight = 30;
    // Written with three decimals, as 12.500 and -3.250.
    s.Pages.CreatorBoxOffset = QPointF(12.5, -3.25);
    s.OfferPersonID = 7;
    d.DiagramName = QStringLiteral("佐藤家");
    d.DiagramKana = QStringLiteral("ｻﾄｳｹ");
    d.PrintSetting.Note = QStringLiteral("not this kind's");
    PrintSettingInfoData& pi = s.PrintSettingInfo;
    // TitleEdited is left unset, so this text has to be written as an empty title.
    pi.Title = QStringLiteral("未変更");
    pi.DateEdited = 1;
    pi.Date = QStringLiteral("令和6年1月2日");
    pi.CreatorAddrType = 1;
    // A line break would end the INI value, so the codec stores it as a single backslash, which
    // the C++ literal below spells as two.
    pi.CreatorAddr = QStringLiteral("東京都千代田区\r\n一丁目");
    pi.CreatorName = QStringLiteral("佐藤");
    pi.OfferPersonName = QStringLiteral("佐藤一郎");
    pi.CreatorVAlign = 1;
}

// Compared as a whole, so a change in key order, blank lines or number format fails the test. This
// kind keeps its legend position in [Print].
const char* const ExplanationFile = "[Data]\n"
                                    "Version=110\n図面種別=0\n名称=山田家\n名称カナ=ﾔﾏﾀﾞｹ\n状況=3\n"
                                    "\n[Diagram]\n"
                                    "図面書式=1\n用紙サイズ=24\n用紙方向=2\n用紙枚数縦=2\n用紙枚数横=3\n"
                                    "用紙余白左=12\n用紙余白上=13\n用紙余白右=14\n用紙余白下=16\n用紙余白認証欄=0\n"
                                    "表題位置=20\n奥書位置=21\n縮尺=29\n表題記載ページ=2\n奥書記載ページ=6\n"
                                    "非印刷ページ=2,6\n"
                                    "\n[Print]\n"
                                    "タイトル変更=1\nタイトル=説明図\n補足変更=0\n補足=\n奥書変更=1\n奥書=以上\n"
                                    "凡例位置=2\n";

// Here the legend position closes [InfoList] instead of standing in [Print], and the note and
// footer keys are absent.
const char* const StatutoryFile = "[Data]\n"
                                  "Version=110\n図面種別=1\n名称=佐藤家\n名称カナ=ｻﾄｳｹ\n状況=0\n"
                                  "\n[Diagram]\n"
                                  "図面書式=1\n用紙サイズ=14\n用紙方向=1\n用紙枚数縦=1\n用紙枚数横=1\n"
                                  "用紙余白左=10\n用紙余白上=31\n用紙余白右=10\n用紙余白下=20\n用紙余白認証欄=50\n"
                                  "表題位置=25\n奥書位置=51\n縮尺=100\n表題記載ページ=0\n奥書記載ページ=0\n"
                                  "非印刷ページ=\n"
                                  "\n[Print]\n"
                                  "タイトル変更=0\nタイトル=\n作成日変更=1\n作成日=令和6年1月2日\n"
                                  "作成者住所種別=1\n作成者住所=東京都千代田区\\一丁目\n作成者氏名=佐藤\n"
                                  "\n[InfoList]\n"
                                  "申出人ID=7\n申出人氏名=佐藤一郎\n作成者欄X=12.500\n作成者欄Y=-3.250\n"
                                  "作成者欄高さ=30\n作成者欄縦位置=1\n凡例位置=0\n";

// A diagram's Data.ini holds its kind's keys in one fixed order; the codec
// reads such a file and writes it again unchanged, key by key.
TEST(DataIni, EachKindWritesItsKeysInTheFileOrder) {
    struct Case {
        const char* what;
        void (*diagram)(DiagramState&, DiagramFileData&);
        const char* file;
    } cases[] = {
        {"explanation diagram", explanationDiagram, ExplanationFile},
        {"statutory list", statutoryList, StatutoryFile},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DiagramState s;
        DiagramFileData d;
        c.diagram(s, d);
        // Each kind gets a file of its own, so nothing of the first can turn up in the second.
        const QString path = dir.filePath(QString::fromUtf8(c.what) + QStringLiteral(".ini"));
        // This direction runs from the diagram's state to the file, including the blanking of
        // unedited texts; the check after next runs from file to record and back.
        DiagramFolder::WriteDataIni(path, s, d);
        EXPECT_EQ(QString::fromUtf8(readFile(path)), QString::fromUtf8(c.file));
        EXPECT_EQ(written(DataIni::Read(parse(QString::fromUtf8(c.file)))), QString::fromUtf8(c.file));
    }
}

// Rewriting keeps the file's other lines and where its keys stand.
TEST(DataIni, WriteKeepsOtherLinesAndKeyPlaces) {
    // Sections and keys stand in an order the codec would not choose, with a comment and an
    // unknown key among them.
    IniFile ini = parse(QStringLiteral("; note\n[Print]\n奥書=old\nextra=1\n[Data]\n状況=5\n名称=old\n"));
    DataIniRecord r;
    // FooterEdited stays 0, yet the text is expected in the file: DataIni::Write stores what the
    // record holds, and unedited texts are blanked earlier, on the way through WriteDataIni.
    r.Footer = QStringLiteral("new");
    DataIni::Write(r, ini);
    const QStringList lines = ini.toText().split(u'\n');
    // Existing keys take their new value in place, and missing ones are added at the end of their
    // section in the codec's order. In [Data], 状況 and 名称 therefore stay ahead of Version.
    EXPECT_EQ(lines.mid(0, 17), (QStringList{"; note", "[Print]", "奥書=new", "extra=1", "タイトル変更=0",
                                             "タイトル=", "補足変更=0", "補足=", "奥書変更=0", "凡例位置=0", "[Data]",
                                             "状況=0", "名称=", "Version=110", "図面種別=0", "名称カナ=", ""}));
    // A section the file lacked is added after the existing ones, behind a blank line.
    EXPECT_EQ(lines.at(17), QStringLiteral("[Diagram]"));
}

TEST(DataIni, EveryMemberSurvivesARoundTrip) {
    DataIniRecord explanation;
    // Differs from the 110 that a fresh record carries, so a version lost on the way would show.
    explanation.Version = 100;
    explanation.Name = QStringLiteral("名 前");
    explanation.Kana = QStringLiteral("ﾅﾏｴ");
    explanation.Status = 5;
    explanation.Direction = 1;
    explanation.SheetsDown = 7; // the file holds what it is given; the diagram clamps
    explanation.SheetsAcross = -2;
    explanation.ScalePercent = 250;
    explanation.TitlePageNo = 4;
    explanation.FooterPageNo = 0;
    explanation.NonPrintingPages = QStringLiteral("1,3");
    explanation.Paper.paperCode = 25;
    explanation.Paper.orientation = 2;
    explanation.Paper.leftMargin = 1;
    explanation.Paper.topMargin = 2;
    explanation.Paper.rightMargin = 3;
    explanation.Paper.bottomMargin = 4;
    explanation.Paper.titlePos = -5;
    // The largest value that fits 16 bits; one more would read as the default.
    explanation.Paper.footerPos = 32767;
    explanation.Paper.legendPos = 3;
    explanation.TitleEdited = 1;
    // The texts here hold what an INI reader could mangle: outer spaces, quotes, an equals sign
    // and a semicolon. Each must come back character for character.
    explanation.Title = QStringLiteral(" 前後に空白 ");
    // The edited flags come back as the numbers they were, 255 and 2, not reduced to 0 or 1.
    explanation.NoteEdited = 255;
    explanation.Note = QStringLiteral("\"引用\"");
    explanation.FooterEdited = 2;
    explanation.Footer = QStringLiteral("a=b;c");

    DataIniRecord statutory;
    statutory.DiagramType = DiagramKind::StatutoryList;
    statutory.Direction = 0;
    statutory.ScalePercent = 1;
    statutory.Paper.paperCode = 13;
    statutory.Paper.leftMargin = 0;
    statutory.Paper.topMargin = 40;
    statutory.Paper.rightMargin = 5;
    statutory.Paper.bottomMargin = 6;
    // Zero still counts as a certification field that is present, so the margins and positions are
    // read from the file. A negative width would bring back the preset.
    statutory.Paper.certifyWidth = 0;
    statutory.Paper.titlePos = 7;
    statutory.Paper.footerPos = 8;
    statutory.Paper.legendPos = 2;
    statutory.Paper.creatorHeight = -1;
    statutory.TitleEdited = 1;
    statutory.Title = QStringLiteral("一覧図");
    statutory.DateEdited = 1;
    statutory.Date = QStringLiteral("令和7年");
    statutory.CreatorAddrType = 1;
    // Plain line feeds survive, even two in a row, which come back as an empty line.
    statutory.CreatorAddr = QStringLiteral("一行目\n二行目\n\n四行目");
    statutory.CreatorName = QStringLiteral("作成者");
    statutory.OfferPersonID = 2147483647;
    statutory.OfferPersonName = QStringLiteral("申出人");
    // Both offsets fit the three decimals of the file, so they compare exactly.
    statutory.CreatorBoxX = -0.125;
    statutory.CreatorBoxY = 1234.5;
    statutory.CreatorVAlign = 1;

    for (const DataIniRecord& r : {DataIniRecord(), explanation, statutory}) {
        SCOPED_TRACE(written(r).toStdString());
        EXPECT_EQ(members(DataIni::Read(parse(written(r)))), members(r));
    }
}

// What the file cannot give back: a fraction of the scale, an id not above
// 0, a carriage return in the address, the other kind's members.
TEST(DataIni, RoundTripLimits) {
    DataIniRecord r;
    // The scale is stored as a whole number with the fraction dropped, so 75.5 reads back as 75.
    r.ScalePercent = 75.5;
    // A fresh record is an explanation diagram, whose file has no keys for a date or a creator, so
    // both read back as defaults.
    r.DateEdited = 1;
    r.CreatorAddr = QStringLiteral("x");
    DataIniRecord back = DataIni::Read(parse(written(r)));
    EXPECT_DOUBLE_EQ(back.ScalePercent, 75);
    EXPECT_EQ(back.DateEdited, 0);
    EXPECT_EQ(back.CreatorAddr, QString());

    r = DataIniRecord();
    r.DiagramType = DiagramKind::StatutoryList;
    r.OfferPersonID = -4;
    // CR LF and a lone LF are stored alike, so only the LF can be restored.
    r.CreatorAddr = QStringLiteral("a\r\nb");
    r.NoteEdited = 1;
    back = DataIni::Read(parse(written(r)));
    EXPECT_EQ(back.OfferPersonID, 0);
    EXPECT_EQ(back.CreatorAddr, QStringLiteral("a\nb"));
    EXPECT_EQ(back.NoteEdited, 0);
}

// What is no settings file a diagram wrote is refused as damaged (321) by
// the full reader, read as no heading by the light one and never renamed;
// a FIFO or /dev/zero is not even read, so nothing hangs or fills memory.
TEST(DataIni, FilesThatAreNoSettingsFileAreRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Opening a FIFO that has no writer blocks, so the kind of file has to be checked before it is
    // opened for reading.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.ini"))).constData(), 0600), 0);
    // The link leads to a device that never reports an end, so a size check alone would not stop
    // the read.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero.ini"))));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("folder.ini"))));
    {
        QFile huge(dir.filePath(QStringLiteral("huge.ini")));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        const QByteArray head = QByteArrayLiteral("[Data]\n名称=");
        huge.write(head);
        // The file starts like a proper one and is a single byte over the limit, so only its size
        // can be the cause of refusal.
        ASSERT_TRUE(huge.resize(IniFile::MaxFileBytes + 1)); // a name of zero bytes beyond the limit
    }
    QByteArray garbled = QByteArrayLiteral("[Data]\n名称=山田家\n");
    // 山 takes three bytes in UTF-8, so the stray byte lands between two whole characters. 0xff
    // cannot occur in valid UTF-8.
    garbled.insert(garbled.indexOf("山") + 3, '\xff');
    {
        QFile f(dir.filePath(QStringLiteral("garbled.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbled);
    }
    for (const char* name : {"missing.ini", "fifo.ini", "zero.ini", "folder.ini", "huge.ini", "garbled.ini"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        try {
            DataIni::Read(path);
            // ADD_FAILURE lets the loop go on to the heading and rename checks, where FAIL would
            // leave the test.
            ADD_FAILURE() << "read without a complaint";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 321) << e.description().toStdString();
        }
        DataIniRecord heading;
        // A failed ReadHeading must also reset the record, or a caller reusing it would show the
        // previous diagram's name.
        heading.Name = QStringLiteral("left over");
        EXPECT_FALSE(DataIni::ReadHeading(path, heading));
        EXPECT_EQ(members(heading), members(DataIniRecord()));
        EXPECT_FALSE(DataIni::WriteName(path, QStringLiteral("x"), QStringLiteral("x")));
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing.ini")))) << "a rename made a file";
}

TEST(DataIni, MissingKeysReadTheirDefaults) {
    EXPECT_EQ(members(DataIni::Read(IniFile())), members(DataIniRecord()));

    // A statutory list without its certification field keeps the list's
    // preset margins and positions; with it, missing keys read the defaults.
    struct Case {
        const char* what;
        const char* file;
        // Without a valid certification field the whole preset applies, and even 表題位置=99 is
        // ignored. With a width of 0 the keys count one by one: the missing margins still read 31,
        // 10 and 20, but the missing positions read 15 instead of the preset's 25 and 51.
        std::vector<int> paper; // left, top, right, bottom, certify, title, footer, creator height, legend
    } cases[] = {
        {"explanation diagram", "[Diagram]\n用紙余白認証欄=30\n", {10, 10, 10, 10, 0, 15, 15, 22, 0}},
        {"statutory list, no certification field",
         "[Data]\n図面種別=1\n[Diagram]\n表題位置=99\n",
         {10, 31, 10, 20, 50, 25, 51, 22, 0}},
        {"statutory list, negative certification field",
         "[Data]\n図面種別=1\n[Diagram]\n用紙余白認証欄=-1\n",
         {10, 31, 10, 20, 50, 25, 51, 22, 0}},
        {"statutory list, certification field 0",
         "[Data]\n図面種別=1\n[Diagram]\n用紙余白認証欄=0\n用紙余白左=3\n[InfoList]\n作成者欄高さ=9\n凡例位置=2\n",
         {3, 31, 10, 20, 0, 15, 15, 9, 2}},
        {"numbers outside 16 bits",
         "[Diagram]\n用紙余白左=40000\n表題位置=-32769\n[Print]\n凡例位置=258\n",
         {10, 10, 10, 10, 0, 15, 15, 22, 2}},
        {"legend rounded to even", "[Print]\n凡例位置=2.5\n", {10, 10, 10, 10, 0, 15, 15, 22, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PaperSettingData p = DataIni::Read(parse(QString::fromUtf8(c.file))).Paper;
        // Margins and positions outside 16 bits fall back to their defaults, so 40000 gives 10 and
        // -32769 gives 15. The legend position instead keeps its low eight bits: 258 less 256 is
        // 2.
        EXPECT_EQ((std::vector<int>{p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin, p.certifyWidth,
                                    p.titlePos, p.footerPos, p.creatorHeight, p.legendPos}),
                  c.paper);
    }
}

// The heading is section Data and the writing direction, nothing else; read
// from a path it is the same.
TEST(DataIni, HeadingReadsSectionDataAndTheDirection) {
    const DataIniRecord h = DataIni::ReadHeading(parse(QString::fromUtf8(StatutoryFile)));
    EXPECT_EQ(h.DiagramType, DiagramKind::StatutoryList);
    EXPECT_EQ(h.Name, QStringLiteral("佐藤家"));
    EXPECT_EQ(h.Kana, QStringLiteral("ｻﾄｳｹ"));
    EXPECT_EQ(h.Direction, 1);
    // Only the four members copied here may differ from a fresh record. The file also holds an
    // offer person and paper settings, so reading more than the heading would show.
    DataIniRecord expected;
    expected.DiagramType = h.DiagramType;
    expected.Name = h.Name;
    expected.Kana = h.Kana;
    expected.Direction = h.Direction;
    EXPECT_EQ(members(h), members(expected));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.ini"));
    writeFile(path, QString::fromUtf8(StatutoryFile));
    DataIniRecord fromFile;
    // The overload taking a path reports failure by its result, so a caller listing diagrams needs
    // no exception handling.
    ASSERT_TRUE(DataIni::ReadHeading(path, fromFile));
    EXPECT_EQ(members(fromFile), members(h));
}

TEST(DataIni, WriteNameChangesTwoKeysOrNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.ini"));
    const QString before = QString::fromUtf8(StatutoryFile);
    writeFile(path, before);
    ASSERT_TRUE(DataIni::WriteName(path, QStringLiteral("鈴木家"), QStringLiteral("ｽｽﾞｷｹ")));
    QString after = before;
    // The search text spans both lines, so it relies on the two keys being neighbours. All other
    // bytes must stay as they were.
    after.replace(QStringLiteral("名称=佐藤家\n名称カナ=ｻﾄｳｹ"), QStringLiteral("名称=鈴木家\n名称カナ=ｽｽﾞｷｹ"));
    EXPECT_EQ(QString::fromUtf8(readFile(path)), after);

    // A kana that a settings file cannot hold leaves the new name unwritten too.
    EXPECT_FALSE(DataIni::WriteName(path, QStringLiteral("other"), QStringLiteral("two\nlines")));
    // The name "other" was valid by itself; finding the old content shows that both values are
    // checked before anything is saved.
    EXPECT_EQ(QString::fromUtf8(readFile(path)), after);
    const QString folderInTheWay = dir.filePath(QStringLiteral("dir.ini"));
    ASSERT_TRUE(QDir().mkpath(folderInTheWay));
    // A folder in the file's place, and below a missing parent folder, must give false and not an
    // exception.
    EXPECT_FALSE(DataIni::WriteName(folderInTheWay, QStringLiteral("x"), QStringLiteral("x")));
    EXPECT_FALSE(DataIni::WriteName(dir.filePath(QStringLiteral("no folder/Data.ini")), QStringLiteral("x"),
                                    QStringLiteral("x")));
}

TEST(DataIni, WriteRefusesATextWithALineBreak) {
    DataIniRecord r;
    // Stored as it is, the second line would stand in the file as a line of its own. Only the
    // creator's address has its breaks encoded; a title is refused.
    r.Title = QStringLiteral("two\nlines");
    IniFile ini;
    try {
        DataIni::Write(r, ini);
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 75);
        // The message ends with the key, which tells the user which text to correct.
        EXPECT_TRUE(e.description().endsWith(QStringLiteral("タイトル")));
    }
}

} // namespace
