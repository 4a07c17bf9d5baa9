// Opening a diagram of the older layout in the main window: converted, on
// the screen, then the message; unmodified. With QUORVANE_SCREENSHOTS set,
// a picture of the converted diagram.
#include "mainwindow/frmDiagram.h"

#include "document/DiagramCommands.h"
#include "document/support/DiagramFolderFixture.h"
#include "mainwindow/support/WindowWalk.h"
#include "model/support/OldPersonDbFixture.h"
#include "platform/grid/GridControl.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>

namespace {

// The test builds a two-person diagram through the window's own session, saves and closes it, then
// edits the files on disk until the folder looks like an older one. Reopening it through the same
// window must convert the data, and the checks read the message, the modified flag and the person
// grid. Saving and closing have to come before the edits, because the edits work on files that the
// save writes.
class frmDiagramOlderTest : public DiagramFolderTest {};

TEST_F(frmDiagramOlderTest, OlderDiagramOpensConvertedWithTheMessage) {
    QString chosen;
    int asked = 0;
    answerFileDialogs(
        m_ui, [] { return QStringLiteral("山田家"); }, [&] { return chosen; }, &asked);
    frmDiagram w;
    ASSERT_TRUE(w.Form_Load());
    w.IsFirstActivation = false;

    // A saved diagram with boxes, made older: Version 100 and Person.mdb.
    NewDiagramChoice choice;
    choice.PaperCode = 14;
    choice.PaperOrientation = 2;
    ASSERT_TRUE(w.Session().New(choice));
    w.DgEnableControls(true);
    PersonData p;
    p.surname = QStringLiteral("山田");
    p.givenName = QStringLiteral("太郎");
    p.sex = Sex::Male;
    // The returned ID is kept because the couple relation below names this person as the husband.
    const int32_t father = DiagramCommands::AddPerson(w.Session(), p, DiagramCommands::NewRelation());
    DiagramCommands::NewRelation wife;
    wife.mode = RelType::Couple;
    wife.text = QStringLiteral("妻");
    wife.couple.coupleRelCode = 1;
    wife.couple.husbandId = father;
    // The same record is reused: the surname carries over, and only the given name and sex change
    // before the second add.
    p.givenName = QStringLiteral("花子");
    p.sex = Sex::Female;
    DiagramCommands::AddPerson(w.Session(), p, wife);
    ASSERT_TRUE(w.SaveData(0));
    ASSERT_TRUE(w.CloseData());
    const QString folder = QDir(group()).filePath(QStringLiteral("DATA0001"));
    IniFile ini = IniFile::load(QDir(folder).filePath(QStringLiteral("Data.ini")));
    ASSERT_TRUE(ini.setValue(QStringLiteral("Data"), QStringLiteral("Version"), QStringLiteral("100")));
    ASSERT_TRUE(ini.save(QDir(folder).filePath(QStringLiteral("Data.ini"))));
    // With the current database gone, the persons can only come from the old database written
    // below.
    ASSERT_TRUE(QFile::remove(QDir(folder).filePath(QStringLiteral("Person11.mdb"))));
    OldPersonRow husband = oldPerson(1, 1, QStringLiteral("山田"));
    husband[QStringLiteral("名漢字")] = QStringLiteral("太郎");
    husband[QStringLiteral("相続種類ｺｰﾄﾞ")] = 2;
    husband[QStringLiteral("生年月日")] = 19300101;
    OldPersonRow spouse = oldPerson(2, 2, QStringLiteral("山田"));
    spouse[QStringLiteral("名漢字")] = QStringLiteral("花子");
    spouse[QStringLiteral("性別ｺｰﾄﾞ")] = 2;
    spouse[QStringLiteral("ﾒﾓ")] = QStringLiteral("旧メモ");
    makeOldPersonDb(folder, {husband, spouse}, {QStringLiteral("INSERT INTO \"配偶者情報\" VALUES (3, 1, 2, 1)")});

    // Earlier boxes are dropped here, so the count of one below covers the opening alone.
    m_ui.clearRecord();
    // The answer is queued first because the message appears inside OpenData.
    m_ui.answer(MsgResult::OK);
    ASSERT_TRUE(w.OpenData(QStringLiteral("DATA0001")));
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("旧システムから変換しました。"));
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("開く"));
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Information);
    EXPECT_FALSE(w.State().IsModified);
    // One heading row plus the two persons.
    EXPECT_EQ(w.vsfgPerson->rows(), 3);
    EXPECT_EQ(w.vsfgPerson->textMatrix(1, 1), QStringLiteral("山田　太郎"));
    if (const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOTS"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        w.resize(1280, 800);
        w.show();
        w.grab().save(QDir(shots).filePath(QStringLiteral("older_diagram_opened.png")));
    }
}

} // namespace
