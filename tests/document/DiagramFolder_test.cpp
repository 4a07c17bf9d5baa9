// Saving and opening a diagram folder end to end in a temporary data folder,
// with faults injected at each write and damaged files at each read.
#include "document/DiagramFolder.h"

#include "common/AppPaths.h"
#include "document/support/DiagramFolderFixture.h"
#include "drawing/DgCanvasNames.h"
#include "model/CCalendar.h"
#include "platform/canvas/CanvasFile.h"
#include "platform/db/Database.h"
#include "platform/core/support/SmallDisk.h"
#include "platform/ini/IniFile.h"
#include "support/FilePermissionsHold.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

void expectSameStore(const CPerson& a, const CPerson& b) {
    QVector<PersonData> pa, pb;
    a.GetPersonDataAll(pa);
    b.GetPersonDataAll(pb);
    EXPECT_EQ(pa, pb);
    QVector<RelationData> ra, rb;
    a.GetRelationDataAll(ra);
    b.GetRelationDataAll(rb);
    EXPECT_EQ(ra, rb);
    QVector<CoupleRelData> ca, cb;
    a.GetCoupleRelDataAll(ca);
    b.GetCoupleRelDataAll(cb);
    EXPECT_EQ(ca, cb);
    QVector<InheritanceData> ia, ib;
    a.GetInheritanceDataBySuccessorID(3, ia);
    b.GetInheritanceDataBySuccessorID(3, ib);
    EXPECT_EQ(ia.size(), 1);
    EXPECT_EQ(ia, ib);
}

// What the data check says of extra items whose person the file lacks.
QStringList itemsOfMissingPersons(const CPerson& store) {
    QVector<CheckResultData> rows;
    EXPECT_GE(store.CheckData(0, 0, rows, CCalendar()), 0);
    QStringList said;
    for (const CheckResultData& row : rows)
        if (row.message.startsWith(QStringLiteral("存在しない人物の追加情報")))
            said << row.message;
    return said;
}

// A Data.ini of the given text in the test's folder.
QString caseFile(const QTemporaryDir& tmp, const QString& text) {
    const QString path = QDir(tmp.path()).filePath(QStringLiteral("case.ini"));
    writeBytes(path, text.toUtf8());
    return path;
}

TEST_F(DiagramFolderTest, SavedDiagramReopensEqual) {
    DiagramState s;
    DiagramFileData d;
    fill(s, d);
    const QString name = DiagramFolder::SaveToNewFolder(group(), s, d);
    ASSERT_EQ(name, QStringLiteral("DATA0001"));
    const QString folder = QDir(group()).filePath(name);
    EXPECT_EQ(readBytes(folder + QStringLiteral("/Memo.txt")),
              QStringLiteral("一行目\r\n二行目\r\n三行目\r\n").toUtf8());
    EXPECT_EQ(Ini::getString(folder + QStringLiteral("/Data.ini"), QStringLiteral("Diagram"),
                             QStringLiteral("非印刷ページ"), {}),
              QStringLiteral("2,6"));
    EXPECT_EQ(Ini::getString(folder + QStringLiteral("/Data.ini"), QStringLiteral("Print"), QStringLiteral("奥書"),
                             QStringLiteral("x")),
              QString());
    // No temporary file or building folder is left anywhere.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 4);
    EXPECT_EQ(QDir(DataFolderRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("GROUP001")});

    DiagramState r;
    DiagramFileData rd;
    ASSERT_TRUE(DiagramFolder::LoadFromFolder(folder, r, rd));
    expectSameStore(s.gclsPerson, r.gclsPerson);
    EXPECT_EQ(CanvasFile::encode(r.Document), CanvasFile::encode(s.Document));
    EXPECT_EQ(rd.Memo, d.Memo);
    EXPECT_EQ(rd.DiagramName, d.DiagramName);
    EXPECT_EQ(rd.DiagramKana, d.DiagramKana);
    EXPECT_EQ(rd.DiagramStatus, 3);
    EXPECT_DOUBLE_EQ(r.DrawScale, 0.75);
    EXPECT_EQ(rd.PrintSetting.Title, d.PrintSetting.Title);
    EXPECT_EQ(rd.PrintSetting.Footer, QString());
    EXPECT_EQ(r.Direction, WritingDirection::Horizontal);
    EXPECT_EQ(r.Pages.PrintFlags, s.Pages.PrintFlags);
    EXPECT_EQ(r.Pages.TitlePageNo, 2);
    EXPECT_EQ(r.Pages.FooterPageNo, 6);
    const PaperSettingData& p = r.PaperSetting;
    EXPECT_EQ(p.orientation, 2);
    // Margins of an explanation diagram come back as saved, not as 10.
    EXPECT_EQ((std::vector<int>{p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin}),
              (std::vector<int>{12, 13, 14, 16}));
    EXPECT_EQ(p.titlePos, 20);
    EXPECT_EQ(p.footerPos, 21);
    EXPECT_EQ(p.legendPos, 2);
    // A4 landscape at 75 %: 210 / 0.75 = 280 high, 297 / 0.75 = 396 wide.
    EXPECT_EQ(p.paperHeight, 280);
    EXPECT_EQ(p.paperWidth, 396);

    // Saving again into the same folder with a cleared memo removes Memo.txt.
    d.Memo.clear();
    ASSERT_TRUE(DiagramFolder::SaveToFolder(folder, s, d, false));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Memo.txt")));
    // A second new folder takes the next number.
    EXPECT_EQ(DiagramFolder::SaveToNewFolder(group(), s, d), QStringLiteral("DATA0002"));
    EXPECT_TRUE(m_ui.boxes().empty());
}

TEST_F(DiagramFolderTest, StatutoryListKeepsItsInfoKeys) {
    DiagramState s;
    DiagramFileData d;
    fill(s, d);
    s.DiagramType = DiagramKind::StatutoryList;
    s.PaperSetting.certifyWidth = 50;
    s.PaperSetting.creatorHeight = 30;
    s.PrintSettingInfo.CreatorAddr = QStringLiteral("東京都千代田区\r\n一丁目");
    s.PrintSettingInfo.CreatorName = QStringLiteral("佐藤");
    s.Pages.CreatorBoxOffset = QPointF(12.5, -3.25);
    const QString name = DiagramFolder::SaveToNewFolder(group(), s, d);
    ASSERT_FALSE(name.isEmpty());
    const QString ini = QDir(group()).filePath(name + QStringLiteral("/Data.ini"));
    EXPECT_EQ(Ini::getString(ini, QStringLiteral("Print"), QStringLiteral("作成者住所"), {}),
              QStringLiteral("東京都千代田区\\一丁目"));
    EXPECT_EQ(Ini::getString(ini, QStringLiteral("InfoList"), QStringLiteral("申出人ID"), QStringLiteral("x")),
              QString());
    EXPECT_EQ(Ini::getString(ini, QStringLiteral("InfoList"), QStringLiteral("作成者欄X"), {}),
              QStringLiteral("12.500"));

    DiagramState r;
    DiagramFileData rd;
    ASSERT_TRUE(DiagramFolder::LoadFromFolder(QDir(group()).filePath(name), r, rd));
    EXPECT_EQ(r.PrintSettingInfo.CreatorAddr, QStringLiteral("東京都千代田区\n一丁目"));
    EXPECT_EQ(r.PrintSettingInfo.PrintCreator, 1);
    EXPECT_EQ(r.OfferPersonID, 0);
    EXPECT_EQ(r.Pages.CreatorBoxOffset, QPointF(12.5, -3.25));
    EXPECT_EQ(r.PaperSetting.creatorHeight, 30);
    EXPECT_EQ(r.Direction, WritingDirection::Horizontal);
}

TEST_F(DiagramFolderTest, DataIniDefaultsAndRanges) {
    struct Case {
        const char* what;
        QString ini;
        int down, across;
        double scale;
        std::vector<int16_t> flags;
        int titlePos, footerPos;
    };
    const std::vector<Case> cases = {
        {"no Diagram section", QStringLiteral("[Data]\n"), 1, 1, 1.0, {0}, 15, 15},
        {"clamped sheets, scale 0",
         QStringLiteral("[Diagram]\n用紙枚数縦=5\n用紙枚数横=0\n縮尺=0\n"),
         3,
         1,
         1.0,
         {0, 0, 0},
         15,
         15},
        {"pages outside the grid and letters ignored",
         QStringLiteral("[Diagram]\n用紙枚数縦=2\n用紙枚数横=3\n縮尺=150\n非印刷ページ=6,7,ab\n"),
         2,
         3,
         1.5,
         {0, 0, 0, 0, 0, 1},
         15,
         15},
        {"statutory list without the certification key keeps the preset",
         QStringLiteral("[Data]\n図面種別=1\n[Diagram]\n表題位置=99\n縮尺=-5\n"),
         1,
         1,
         1.0,
         {0},
         25,
         51},
        {"statutory list with the key reads defaults",
         QStringLiteral("[Data]\n図面種別=1\n[Diagram]\n用紙余白認証欄=0\n"),
         1,
         1,
         1.0,
         {0},
         15,
         15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = caseFile(m_tmp, c.ini);
        DiagramState s;
        DiagramFileData d;
        DiagramFolder::ReadDataIni(path, s, d);
        EXPECT_EQ(s.Pages.SheetsDown, c.down);
        EXPECT_EQ(s.Pages.SheetsAcross, c.across);
        EXPECT_DOUBLE_EQ(s.DrawScale, c.scale);
        EXPECT_EQ(s.Pages.PrintFlags, c.flags);
        EXPECT_EQ(s.PaperSetting.titlePos, c.titlePos);
        EXPECT_EQ(s.PaperSetting.footerPos, c.footerPos);
        EXPECT_EQ(s.PaperSetting.leftMargin, 10);
    }
}

// Settings a diagram cannot be drawn with, and a settings file garbled by one
// bad byte, refuse the diagram with a message (error 321), never a wrapped
// number, a crash or a blank diagram; a file in the older code page opens.
TEST_F(DiagramFolderTest, DamagedSettingsAreRefused) {
    struct Case {
        const char* what;
        QByteArray ini;
        bool opens;
    };
    const QByteArray bad = QStringLiteral("[Data]\nVersion=110\n名称=山田家\n[Diagram]\n用紙サイズ=14\n").toUtf8();
    QByteArray oneBadByte = bad;
    oneBadByte.insert(oneBadByte.indexOf("山") + 3, '\xff');
    const std::vector<Case> cases = {
        {"scale 1 % on three A4 sheets", QStringLiteral("[Diagram]\n用紙サイズ=14\n縮尺=1\n用紙枚数縦=3\n").toUtf8(),
         false},
        {"scale 1 % on A3", QStringLiteral("[Diagram]\n用紙サイズ=13\n縮尺=1\n").toUtf8(), false},
        {"scale 2 % on A0", QStringLiteral("[Diagram]\n用紙サイズ=10\n縮尺=2\n").toUtf8(), false},
        {"scale 2 % on B0", QStringLiteral("[Diagram]\n用紙サイズ=20\n縮尺=2\n").toUtf8(), false},
        {"one bad byte in a UTF-8 file", oneBadByte, false},
        {"the older code page", QByteArray(), true},
        {"scale 50 % on A4", QStringLiteral("[Diagram]\n用紙サイズ=14\n縮尺=50\n").toUtf8(), true},
    };
    DiagramState saved;
    DiagramFileData savedData;
    fill(saved, savedData);
    const QString name = DiagramFolder::SaveToNewFolder(group(), saved, savedData);
    ASSERT_FALSE(name.isEmpty());
    const QString folder = QDir(group()).filePath(name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray text = c.ini;
        if (text.isEmpty()) // the older code page: the same keys in CP932
            text = QStringEncoder("windows-31j")(QString::fromUtf8(bad));
        writeBytes(folder + QStringLiteral("/Data.ini"), text);
        m_ui.clearRecord();
        if (!c.opens)
            m_ui.answer(MsgResult::OK);
        DiagramState s;
        DiagramFileData d;
        EXPECT_EQ(DiagramFolder::LoadFromFolder(folder, s, d), c.opens);
        if (c.opens) {
            EXPECT_TRUE(m_ui.boxes().empty());
            EXPECT_GT(s.gclsPerson.GetPersonNum(), 0);
            continue;
        }
        ASSERT_EQ(m_ui.boxes().size(), 1u);
        EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("OpenData"));
        EXPECT_TRUE(m_ui.boxes()[0].text.startsWith(QStringLiteral("321 "))) << m_ui.boxes()[0].text.toStdString();
        EXPECT_EQ(s.gclsPerson.GetPersonNum(), 0) << "nothing half opened";
    }
}

// A statutory list is horizontal on its preset A4 portrait paper whatever the
// file says and keeps an explanation diagram's print settings as they were;
// an explanation diagram keeps its certification field and creator-block
// height and has no applicant.
TEST_F(DiagramFolderTest, ReadDataIniFollowsTheKind) {
    struct Case {
        const char* what;
        QString ini;
        int direction, code, orientation, height, width, legend, certify, creator, offer;
        bool keepsExplanationPrint, keepsStatutoryPrint;
    };
    const QString paperKeys = QStringLiteral("[Diagram]\n図面書式=0\n用紙サイズ=24\n用紙方向=2\n用紙余白認証欄=30\n"
                                             "[Print]\nタイトル=read\n凡例位置=3\n"
                                             "[InfoList]\n申出人ID=5\n作成者欄高さ=9\n凡例位置=2\n");
    const std::vector<Case> cases = {
        {"explanation diagram", QStringLiteral("[Data]\n図面種別=0\n") + paperKeys, 0, 24, 2, 257, 364, 3, 77, 78, 0,
         false, true},
        {"statutory list", QStringLiteral("[Data]\n図面種別=1\n") + paperKeys, 1, 14, 1, 297, 210, 0, 30, 9, 5, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = caseFile(m_tmp, c.ini);
        DiagramState s;
        DiagramFileData d;
        s.PaperSetting.certifyWidth = 77;
        s.PaperSetting.creatorHeight = 78;
        s.OfferPersonID = 6;
        d.PrintSetting.Title = QStringLiteral("kept");
        s.PrintSettingInfo.Title = QStringLiteral("kept");
        DiagramFolder::ReadDataIni(path, s, d);
        const PaperSettingData& p = s.PaperSetting;
        EXPECT_EQ(s.Direction, c.direction);
        EXPECT_EQ(
            (std::vector<int>{p.paperCode, p.orientation, p.paperHeight, p.paperWidth, p.legendPos, p.certifyWidth,
                              p.creatorHeight, s.OfferPersonID}),
            (std::vector<int>{c.code, c.orientation, c.height, c.width, c.legend, c.certify, c.creator, c.offer}));
        EXPECT_EQ(d.PrintSetting.Title == QStringLiteral("kept"), c.keepsExplanationPrint);
        EXPECT_EQ(s.PrintSettingInfo.Title == QStringLiteral("kept"), c.keepsStatutoryPrint);
        EXPECT_EQ(s.PrintSettingInfo.PrintCreator, c.keepsExplanationPrint ? 1 : 0);
    }
}

TEST_F(DiagramFolderTest, FolderNumbering) {
    struct Case {
        QStringList existing;
        QString next;
    };
    const std::vector<Case> cases = {
        {{}, QStringLiteral("DATA0001")},
        {{QStringLiteral("DATA0001"), QStringLiteral("DATA0003")}, QStringLiteral("DATA0004")},
        {{QStringLiteral("DATA12"), QStringLiteral("data0009"), QStringLiteral("DATA0002x")},
         QStringLiteral("DATA0001")},
        {{QStringLiteral("DATA9999")}, QStringLiteral("DATA10000")},
        {{QStringLiteral("DATA10000"), QStringLiteral("DATA9999"), QStringLiteral("DATA0500")},
         QStringLiteral("DATA10001")},
        {{QStringLiteral("DATA99999999999999999999")}, QStringLiteral("DATA100000000000000000000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing.join(u' ').toStdString());
        QTemporaryDir g;
        for (const QString& name : c.existing)
            ASSERT_TRUE(QDir(g.path()).mkdir(name));
        EXPECT_EQ(DiagramFolder::NextDataFolderName(g.path()), c.next);
    }
    EXPECT_THROW(DiagramFolder::NextDataFolderName(m_tmp.path() + QStringLiteral("/missing")), RuntimeError);
}

// A deletion cut short leaves the diagram moved out beside the group folder,
// partly removed; the next recovery of that group removes the rest and
// leaves the group's diagrams and another group's deletion alone.
TEST_F(DiagramFolderTest, DeletionCutShortIsCompleted) {
    const QString kept = QDir(group()).filePath(QStringLiteral("DATA0001"));
    ASSERT_TRUE(QDir().mkpath(kept));
    writeBytes(QDir(kept).filePath(DiagramFolder::IniFileName), "[Data]\n");
    const QString aside = DiagramFolder::DeletionAsidePath(group(), QStringLiteral("DATA0002"), 1);
    EXPECT_EQ(QFileInfo(aside).absolutePath(), QFileInfo(DataFolderRoot()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(aside).fileName().startsWith(QLatin1Char('.'))) << "hidden";
    ASSERT_TRUE(QDir().mkpath(QDir(aside).filePath(QStringLiteral("sub"))));
    writeBytes(QDir(aside).filePath(DiagramFolder::DrawingFileName), "half");
    writeBytes(QDir(aside).filePath(QStringLiteral("sub/left.txt")), "left");
    const QString otherGroup = QDir(DataFolderRoot()).filePath(QStringLiteral("GROUP002"));
    const QString othersAside = DiagramFolder::DeletionAsidePath(otherGroup, QStringLiteral("DATA0002"), 1);
    ASSERT_TRUE(QDir().mkpath(othersAside));
    ASSERT_NE(aside, othersAside);

    DiagramFolder::RecoverInterruptedSaves(group());
    EXPECT_FALSE(QFileInfo::exists(aside));
    EXPECT_TRUE(QFileInfo::exists(QDir(kept).filePath(DiagramFolder::IniFileName)));
    EXPECT_TRUE(QFileInfo::exists(othersAside)) << "another group's deletion is that group's to finish";
}

TEST_F(DiagramFolderTest, FailedFirstSaveLeavesNoFolder) {
    DiagramState s;
    DiagramFileData d;
    fill(s, d);
    SetMaterialFolder(QDir(m_tmp.path()).filePath(QStringLiteral("nowhere")));
    m_ui.answer(MsgResult::OK);
    EXPECT_TRUE(DiagramFolder::SaveToNewFolder(group(), s, d).isEmpty());
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("SaveData"));
    EXPECT_TRUE(QDir(group()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(QDir(DataFolderRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("GROUP001")});
}

// A save whose drawing file finds the disk full says why, as a save whose
// other files find it full does, not only that the drawing was not saved;
// the diagram saved before opens as it was.
TEST_F(DiagramFolderTest, DrawingOnAFullDiskNamesTheCause) {
    SmallDisk disk(QDir(m_tmp.path()).filePath(QStringLiteral("disk")), "size=4m");
    if (!disk.ready())
        GTEST_SKIP() << disk.whyNot().toStdString();
    SetAppDataFolder(disk.filePath(QStringLiteral("app")));
    ASSERT_TRUE(QDir().mkpath(group()));
    DiagramState s;
    DiagramFileData d;
    fill(s, d);
    const QString name = DiagramFolder::SaveToNewFolder(group(), s, d);
    ASSERT_EQ(name, QStringLiteral("DATA0001"));
    const QString folder = QDir(group()).filePath(name);
    const int savedEntities = s.Document.entityCount();

    // A drawing far larger than the room left, which still takes the copy
    // of the person database and the small files written before it.
    for (int i = 0; i < 20000; ++i)
        s.Document.addCircle(QPointF(i % 200, i / 200), 1);
    ASSERT_GT(CanvasFile::toBytes(s.Document).size(), 512 * 1024);
    disk.fill();
    QFile filler(disk.filePath(QStringLiteral("filler")));
    const qint64 room = QFileInfo(QDir(folder).filePath(DiagramFolder::PersonDbName)).size() + 128 * 1024;
    ASSERT_TRUE(filler.resize(filler.size() - room));

    m_ui.clearRecord();
    m_ui.answer(MsgResult::OK);
    EXPECT_FALSE(DiagramFolder::SaveToFolder(folder, s, d, true));
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    const ScriptedUi::Box shown = m_ui.boxes()[0];
    EXPECT_EQ(shown.title, QStringLiteral("保存"));
    EXPECT_EQ(shown.icon, MsgIcon::Critical);
    EXPECT_TRUE(shown.text.startsWith(QStringLiteral("図面の保存に失敗しました。"))) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QStringLiteral("ディスクの空き容量が不足しています。"))) << shown.text.toStdString();

    DiagramState r;
    DiagramFileData rd;
    ASSERT_TRUE(DiagramFolder::LoadFromFolder(folder, r, rd));
    EXPECT_EQ(r.Document.entityCount(), savedEntities);
    EXPECT_EQ(QDir(group()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{name});
}

// A save that cannot make its folder in the group folder says which folder
// and why (not there, or not the user's to write in), naming neither a
// folder of the save's own nor only that a folder could not be made, over a
// diagram as for a new one; nothing is left in the group folder, and once
// the folder is back the same save goes through.
TEST_F(DiagramFolderTest, AGroupFolderThatCannotTakeTheSaveIsNamedWithItsCause) {
    DiagramState s;
    DiagramFileData d;
    fill(s, d);
    ASSERT_EQ(DiagramFolder::SaveToNewFolder(group(), s, d), QStringLiteral("DATA0001"));
    const QString folder = QDir(group()).filePath(QStringLiteral("DATA0001"));
    const QString aside = QDir(m_tmp.path()).filePath(QStringLiteral("aside"));
    const QByteArray groupName = QFile::encodeName(group());
    enum Fault { Missing, ReadOnly };
    const struct {
        const char* what;
        bool overDiagram; // a save over DATA0001, else a new diagram
        Fault fault;
        const char* cause;
    } cases[] = {
        {"over a diagram, the group folder gone", true, Missing, "75 フォルダー %1 が存在しません。"},
        {"over a diagram, the group folder read-only", true, ReadOnly, "75 フォルダー %1 にアクセスする権限がありません。"},
        {"a new diagram, the group folder gone", false, Missing, "76 パスが見つかりません。%1"},
        {"a new diagram, the group folder read-only", false, ReadOnly,
         "75 フォルダー %1 にアクセスする権限がありません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto save = [&] {
            return c.overDiagram ? DiagramFolder::SaveToFolder(folder, s, d, true)
                                 : !DiagramFolder::SaveToNewFolder(group(), s, d).isEmpty();
        };
        const QStringList before = QDir(group()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        m_ui.clearRecord();
        m_ui.answer(MsgResult::OK);
        {
            // Root writes a read-only folder regardless, unless the capability is dropped.
            FilePermissionsHold hold;
            if (c.fault == ReadOnly) {
                if (!hold.ready())
                    GTEST_SKIP() << hold.whyNot().toStdString();
                ASSERT_EQ(::chmod(groupName.constData(), 0555), 0);
            } else {
                ASSERT_TRUE(QDir().rename(group(), aside));
            }
            EXPECT_FALSE(save());
            if (c.fault == ReadOnly)
                ASSERT_EQ(::chmod(groupName.constData(), 0755), 0);
            else
                ASSERT_TRUE(QDir().rename(aside, group()));
        }
        ASSERT_EQ(m_ui.boxes().size(), 1u);
        EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("SaveData"));
        EXPECT_EQ(m_ui.boxes()[0].text, QString::fromUtf8(c.cause).arg(QDir::toNativeSeparators(group())));
        EXPECT_EQ(QDir(group()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);

        m_ui.clearRecord();
        EXPECT_TRUE(save()) << "the same save, once the folder is back";
        EXPECT_TRUE(m_ui.boxes().empty());
    }
}

// A diagram refused for its settings is named by the name its Data.ini
// holds where that can still be read, else by the name a diagram list showed
// for it, and only without either by its folder.
TEST_F(DiagramFolderTest, ARefusedDiagramIsNamedByItsSavedName) {
    DiagramState s;
    DiagramFileData d;
    fill(s, d);
    const QString name = DiagramFolder::SaveToNewFolder(group(), s, d);
    ASSERT_EQ(name, QStringLiteral("DATA0001"));
    const QString folder = QDir(group()).filePath(name);
    const QString ini = QDir(folder).filePath(DiagramFolder::IniFileName);
    const QByteArray good = readBytes(ini);
    const struct {
        const char* what;
        bool headingReadable; // the 名称 of the file can be read
        QString listed;
        QString named;
    } cases[] = {
        {"heading readable, listed", true, QStringLiteral("一覧の名前"), QStringLiteral("山田家")},
        {"heading readable, not listed", true, QString(), QStringLiteral("山田家")},
        {"unreadable, listed", false, QStringLiteral("山田家"), QStringLiteral("山田家")},
        {"unreadable, not listed", false, QString(), QStringLiteral("DATA0001")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(ini);
        if (c.headingReadable) {
            // The heading is whole; a value no member can hold refuses the rest.
            const QByteArray refused = QString::fromUtf8(good)
                                           .replace(QRegularExpression(QStringLiteral("凡例位置=\\d*")),
                                                    QStringLiteral("凡例位置=99999999999"))
                                           .toUtf8();
            ASSERT_NE(refused, good);
            writeBytes(ini, refused);
        } else {
            ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0); // refused unread
        }
        DiagramState r;
        DiagramFileData rd;
        m_ui.clearRecord();
        m_ui.answer(MsgResult::OK);
        EXPECT_FALSE(DiagramFolder::LoadFromFolder(folder, r, rd, c.listed));
        ASSERT_EQ(m_ui.boxes().size(), 1u);
        const QString text = m_ui.boxes()[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("図面「%1」の設定を読み込めないため").arg(c.named))) << text.toStdString();
    }
    QFile::remove(ini);
    writeBytes(ini, good);
}

TEST_F(DiagramFolderTest, DamagedFolderOpensNothing) {
    DiagramState s;
    DiagramFileData d;
    fill(s, d);
    const QString name = DiagramFolder::SaveToNewFolder(group(), s, d);
    ASSERT_FALSE(name.isEmpty());
    const QString folder = QDir(group()).filePath(name);
    const QString backup = QDir(m_tmp.path()).filePath(QStringLiteral("backup"));
    ASSERT_TRUE(QDir().mkpath(backup));
    for (const QString& f : {QStringLiteral("Diagram.vdf"), QStringLiteral("Person11.mdb"), QStringLiteral("Data.ini"),
                             QStringLiteral("Memo.txt")})
        ASSERT_TRUE(QFile::copy(QDir(folder).filePath(f), QDir(backup).filePath(f)));

    // A FIFO would block the open for ever and /dev/zero read without end:
    // both are refused unread, as damage.
    enum How { Missing, Truncated, Garbage, Fifo, EndlessLink, Folder };
    struct Damage {
        const char* what;
        QString file;
        How how;
        QString title;
        bool damaged = false;      // the box gives the number of a damaged file
        const char* says = "";     // the box's text holds this
        bool namesDiagram = false; // the box names the diagram that does not open
    };
    const char* const databaseDamaged = "データベースが壊れているか、データベースではありません。";
    const std::vector<Damage> cases = {
        {"drawing missing", QStringLiteral("Diagram.vdf"), Missing, QStringLiteral("OpenData")},
        {"drawing truncated", QStringLiteral("Diagram.vdf"), Truncated, QStringLiteral("OpenData")},
        {"drawing garbage", QStringLiteral("Diagram.vdf"), Garbage, QStringLiteral("OpenData")},
        {"database missing", QStringLiteral("Person11.mdb"), Missing, QStringLiteral("OpenData"), false,
         "データベースが見つかりません。", true},
        {"database truncated", QStringLiteral("Person11.mdb"), Truncated, QStringLiteral("OpenData"), false, "", true},
        {"database garbage", QStringLiteral("Person11.mdb"), Garbage, QStringLiteral("OpenData"), false,
         databaseDamaged, true},
        {"drawing a FIFO", QStringLiteral("Diagram.vdf"), Fifo, QStringLiteral("OpenData"), true},
        {"drawing a link to /dev/zero", QStringLiteral("Diagram.vdf"), EndlessLink, QStringLiteral("OpenData"), true},
        {"memo a FIFO", QStringLiteral("Memo.txt"), Fifo, QStringLiteral("OpenData"), true},
        {"memo a link to /dev/zero", QStringLiteral("Memo.txt"), EndlessLink, QStringLiteral("OpenData"), true},
        {"settings missing", QStringLiteral("Data.ini"), Missing, QStringLiteral("OpenData"), true},
        {"settings a FIFO", QStringLiteral("Data.ini"), Fifo, QStringLiteral("OpenData"), true},
        {"settings a link to /dev/zero", QStringLiteral("Data.ini"), EndlessLink, QStringLiteral("OpenData"), true},
        // Not a file at all, but there: damaged like the garbage file, not missing.
        {"database a FIFO", QStringLiteral("Person11.mdb"), Fifo, QStringLiteral("OpenData"), false, databaseDamaged,
         true},
        {"database a folder", QStringLiteral("Person11.mdb"), Folder, QStringLiteral("OpenData"), false,
         databaseDamaged, true},
        {"database a link to /dev/zero", QStringLiteral("Person11.mdb"), EndlessLink, QStringLiteral("OpenData"), false,
         databaseDamaged, true},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QDir(folder).filePath(c.file);
        const QByteArray good = readBytes(QDir(backup).filePath(c.file));
        QFile::remove(path);
        if (c.how == Truncated) {
            writeBytes(path, good.left(good.size() / 2));
        } else if (c.how == Garbage) {
            writeBytes(path, QByteArray(4096, 'x'));
        } else if (c.how == Fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (c.how == EndlessLink) {
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (c.how == Folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        }

        DiagramState r;
        DiagramFileData rd;
        rd.DiagramName = QStringLiteral("before");
        m_ui.clearRecord();
        m_ui.answer(MsgResult::OK);
        EXPECT_FALSE(DiagramFolder::LoadFromFolder(folder, r, rd));
        ASSERT_EQ(m_ui.boxes().size(), 1u);
        EXPECT_EQ(m_ui.boxes()[0].title, c.title);
        if (c.damaged) {
            EXPECT_TRUE(m_ui.boxes()[0].text.startsWith(QStringLiteral("321 "))) << m_ui.boxes()[0].text.toStdString();
        }
        EXPECT_TRUE(m_ui.boxes()[0].text.contains(QString::fromUtf8(c.says))) << m_ui.boxes()[0].text.toStdString();
        if (c.namesDiagram) {
            EXPECT_TRUE(m_ui.boxes()[0].text.contains(QStringLiteral("図面「山田家」")))
                << m_ui.boxes()[0].text.toStdString();
            EXPECT_FALSE(m_ui.boxes()[0].text.contains(folder)) << "a path in the box";
        }
        EXPECT_EQ(r.gclsPerson.GetPersonNum(), 0);
        EXPECT_EQ(r.Document.entityCount(), 0);
        EXPECT_EQ(rd.DiagramName, QStringLiteral("before"));

        if (c.how == Folder)
            QDir(path).removeRecursively();
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(QDir(backup).filePath(c.file), path));
    }
    DiagramState r;
    DiagramFileData rd;
    EXPECT_TRUE(DiagramFolder::LoadFromFolder(folder, r, rd));
    EXPECT_EQ(r.gclsPerson.GetPersonNum(), 3);
}

} // namespace

namespace {

// A folder on another file system than path's, made for the test; empty
// when the machine offers none (no tmpfs at /dev/shm or the like).
QString folderOnAnotherFileSystem(const QString& path, std::unique_ptr<QTemporaryDir>& holder) {
    struct stat here {};
    if (::stat(QFile::encodeName(path).constData(), &here) != 0)
        return QString();
    for (const char* candidate : {"/dev/shm", "/run/shm", "/var/tmp", "/tmp"}) {
        struct stat there {};
        if (::stat(candidate, &there) != 0 || there.st_dev == here.st_dev)
            continue;
        auto dir = std::make_unique<QTemporaryDir>(QString::fromLatin1(candidate) + QStringLiteral("/group-XXXXXX"));
        if (!dir->isValid())
            continue;
        holder = std::move(dir);
        return holder->path();
    }
    return QString();
}

// Extra items of a person the file lacks belong to that file: a save over
// the diagram leaves them there and the data check goes on naming them; the
// diagram saved as another one is written into a fresh database without
// them, and its check names none.
TEST_F(DiagramFolderTest, ItemsOfMissingPersonsStayWithTheirFile) {
    DiagramState s;
    DiagramFileData d;
    fill(s, d);
    const QString folder = QDir(group()).filePath(DiagramFolder::SaveToNewFolder(group(), s, d));
    {
        Database db = Database::openReadWrite(QDir(folder).filePath(DiagramFolder::PersonDbName));
        db.execute(QStringLiteral("INSERT INTO \"人物追加情報\" (\"人物ID\", \"No\", \"記載ﾌﾗｸﾞ\", \"見出\", \"内容\") "
                                  "VALUES (900, 1, 1, '職歴', '会社員')"));
    }
    const QStringList named{QStringLiteral("存在しない人物の追加情報があります（人物ID 900：1件）")};
    DiagramState opened;
    DiagramFileData openedData;
    ASSERT_TRUE(DiagramFolder::LoadFromFolder(folder, opened, openedData));
    EXPECT_EQ(itemsOfMissingPersons(opened.gclsPerson), named);

    ASSERT_TRUE(DiagramFolder::SaveToFolder(folder, opened, openedData, true));
    EXPECT_EQ(itemsOfMissingPersons(opened.gclsPerson), named) << "saved over its own file";

    const QString other = DiagramFolder::SaveToNewFolder(group(), opened, openedData);
    ASSERT_FALSE(other.isEmpty());
    EXPECT_EQ(itemsOfMissingPersons(opened.gclsPerson), QStringList()) << "saved as another diagram";
    DiagramState reopened;
    DiagramFileData reopenedData;
    ASSERT_TRUE(DiagramFolder::LoadFromFolder(QDir(group()).filePath(other), reopened, reopenedData));
    EXPECT_EQ(itemsOfMissingPersons(reopened.gclsPerson), QStringList()) << "the other diagram's file";
    EXPECT_TRUE(m_ui.boxes().empty());
}

} // namespace

// The group folder a link to another file system: the first save, a save
// over the diagram and the open all work, because every folder a save
// keeps aside lives in the real group folder.
TEST_F(DiagramFolderTest, GroupFolderLinkedToAnotherFileSystem) {
    std::unique_ptr<QTemporaryDir> elsewhere;
    const QString target = folderOnAnotherFileSystem(m_tmp.path(), elsewhere);
    if (target.isEmpty())
        GTEST_SKIP() << "this machine offers no second file system (such as a tmpfs) to link the group folder to";
    ASSERT_TRUE(QDir(group()).removeRecursively());
    ASSERT_TRUE(QFile::link(target, group()));

    DiagramState s;
    DiagramFileData d;
    fill(s, d);
    const QString name = DiagramFolder::SaveToNewFolder(group(), s, d);
    ASSERT_EQ(name, QStringLiteral("DATA0001")) << "the first save failed";
    d.Memo = QStringLiteral("二度目の保存");
    ASSERT_TRUE(DiagramFolder::SaveToFolder(QDir(group()).filePath(name), s, d, true)) << "the save over it failed";
    EXPECT_TRUE(m_ui.boxes().empty());

    DiagramState r;
    DiagramFileData rd;
    ASSERT_TRUE(DiagramFolder::LoadFromFolder(QDir(group()).filePath(name), r, rd));
    EXPECT_EQ(rd.Memo, QStringLiteral("二度目の保存"));
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{name});
    EXPECT_EQ(QDir(DataFolderRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{GroupFolderName});
}
