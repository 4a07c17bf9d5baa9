// The main window's save, close and open commands on a temporary data folder.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "document/support/DiagramFolderFixture.h"
#include "folders/frmDgSelData.h"
#include "folders/frmDgSelNewOpen.h"
#include "inheritance/CheckResultTable.h"
#include "inheritance/frmDgCheckResult.h"
#include "mainwindow/support/WindowWalk.h"
#include "model/support/PersonDbFixture.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/core/support/SmallDisk.h"
#include "platform/grid/GridControl.h"
#include "support/FilePermissionsHold.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>

namespace {

class frmDiagramFilesTest : public DiagramFolderTest {
protected:
    std::unique_ptr<frmDiagram> started() {
        answerFileDialogs(
            m_ui, [this] { return m_name; }, [this] { return m_chosen; }, &m_asked);
        auto window = std::make_unique<frmDiagram>();
        EXPECT_TRUE(window->Form_Load());
        window->IsFirstActivation = false;
        return window;
    }
    // A new, unsaved diagram on the screen, as File > New leaves it.
    void openNew(frmDiagram& w) {
        DiagramFileData d;
        fill(w.State(), d);
        d.DiagramName.clear();
        d.DiagramKana.clear();
        w.Session().FileData = d;
        w.txtMemo->setPlainText(d.Memo);
        w.Session().IsOpen = true;
        w.DgEnableControls(true);
        w.State().IsModified = true;
    }

    QString m_name = QStringLiteral("山田家");
    QString m_chosen;
    int m_asked = 0;
};

TEST_F(frmDiagramFilesTest, SaveCloseAndOpenAgain) {
    auto w = started();
    openNew(*w);
    w->MenuItem(QStringLiteral("mnuFileSave"))->trigger();
    EXPECT_EQ(m_asked, 1);
    EXPECT_EQ(w->Session().DataFolder, QStringLiteral("DATA0001"));
    EXPECT_FALSE(w->State().IsModified);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tavelune４ フリー版 - 相続関係説明図 - 山田家"))
        << "the same pattern as after opening";

    // A modified diagram asks before closing; No closes without saving.
    w->txtMemo->setPlainText(QStringLiteral("not saved"));
    EXPECT_TRUE(w->State().IsModified);
    m_ui.answer(MsgResult::No);
    m_chosen = QStringLiteral("DATA0001");
    w->MenuItem(QStringLiteral("mnuFileOpen"))->trigger();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("図面が更新されています。保存しますか？"));

    // Opened again from disk: the saved memo, persons in the grid, caption.
    EXPECT_TRUE(w->Session().IsOpen);
    EXPECT_FALSE(w->State().IsModified);
    EXPECT_EQ(w->Session().DataFolder, QStringLiteral("DATA0001"));
    EXPECT_EQ(w->Session().LastDataFolder, QStringLiteral("DATA0001"));
    EXPECT_EQ(w->txtMemo->toPlainText(), QStringLiteral("一行目\n二行目\n三行目"));
    EXPECT_EQ(w->vsfgPerson->rows(), 4);
    EXPECT_EQ(w->vsfgPerson->textMatrix(1, 1), QStringLiteral("山田　太郎"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tavelune４ フリー版 - 相続関係説明図 - 山田家"));
    EXPECT_EQ(w->State().PaperSetting.leftMargin, 12);
    EXPECT_FALSE(w->MenuItem(QStringLiteral("mnuMapFreeAddMarginInfo"))->isVisible());
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuFileSave"))->isEnabled());

    // Closing an unmodified diagram asks nothing and empties the window.
    m_ui.clearRecord();
    w->MenuItem(QStringLiteral("mnuFileClose"))->trigger();
    EXPECT_TRUE(m_ui.boxes().empty());
    EXPECT_FALSE(w->Session().IsOpen);
    EXPECT_TRUE(w->Session().DataFolder.isEmpty());
    EXPECT_EQ(w->vsfgPerson->rows(), 1);
    EXPECT_EQ(w->State().gclsPerson.GetPersonNum(), 0);
    EXPECT_TRUE(w->txtMemo->toPlainText().isEmpty());
    EXPECT_EQ(w->windowTitle(), ProductTitle);
    EXPECT_FALSE(w->MenuItem(QStringLiteral("mnuFileSave"))->isEnabled());
}

// A new run knows no last diagram: 既存の図を開く of the start choice still
// finds a diagram ready in the list, as ファイル > 開く does later in the run,
// so that 開く opens it without asking for a choice.
TEST_F(frmDiagramFilesTest, StartChoiceOpensWithADiagramPreselected) {
    {
        auto first = started();
        openNew(*first);
        first->MenuItem(QStringLiteral("mnuFileSave"))->trigger();
        ASSERT_EQ(first->Session().DataFolder, QStringLiteral("DATA0001"));
    }
    auto w = started();
    QString preselected;
    m_ui.answerDialogsWith([&preselected](QDialog& dialog) {
        if (qobject_cast<frmDgSelNewOpen*>(&dialog)) {
            dialog.findChild<QPushButton*>(QStringLiteral("cmdFigure"))->click();
            return true;
        }
        if (qobject_cast<frmDgSelData*>(&dialog)) {
            auto* grid = dialog.findChild<GridControl*>(QStringLiteral("vsfgData"));
            if (grid->row() >= 1)
                preselected = grid->textMatrix(grid->row(), 0);
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return true;
        }
        return false;
    });
    w->IsFirstActivation = true;
    w->Form_Activate();
    EXPECT_EQ(preselected, QStringLiteral("DATA0001"));
    EXPECT_TRUE(m_ui.boxes().empty()) << m_ui.boxes().front().text.toStdString();
    EXPECT_TRUE(w->Session().IsOpen);
    EXPECT_EQ(w->Session().DataFolder, QStringLiteral("DATA0001"));
}

// A rename of the open diagram in the chooser must reach the window, or the
// next save writes the old name back; with no diagram open it changes nothing.
TEST_F(frmDiagramFilesTest, ChooserRenameOfTheOpenDiagramReachesTheWindow) {
    auto w = started();
    w->ApplyOpenDiagramRename(QStringLiteral("別名"), QStringLiteral("ﾍﾞﾂﾒｲ"));
    EXPECT_TRUE(w->Session().FileData.DiagramName.isEmpty());

    openNew(*w);
    w->MenuItem(QStringLiteral("mnuFileSave"))->trigger();
    ASSERT_EQ(w->Session().DataFolder, QStringLiteral("DATA0001"));
    w->ApplyOpenDiagramRename(QStringLiteral("鈴木家"), QStringLiteral("ｽｽﾞｷｹ"));
    EXPECT_EQ(w->Session().FileData.DiagramName, QStringLiteral("鈴木家"));
    EXPECT_EQ(w->Session().FileData.DiagramKana, QStringLiteral("ｽｽﾞｷｹ"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tavelune４ フリー版 - 相続関係説明図 - 鈴木家"));
}

// A diagram without its drawing file opens nothing; the box names the
// diagram in the program's words, not the file's path.
TEST_F(frmDiagramFilesTest, DamagedDiagramOpensNothing) {
    auto w = started();
    openNew(*w);
    w->MenuItem(QStringLiteral("mnuFileSave"))->trigger();
    ASSERT_EQ(w->Session().DataFolder, QStringLiteral("DATA0001"));
    w->MenuItem(QStringLiteral("mnuFileClose"))->trigger();
    ASSERT_TRUE(QFile::remove(QDir(group()).filePath(QStringLiteral("DATA0001/Diagram.vdf"))));

    m_ui.answer(MsgResult::OK);
    EXPECT_FALSE(w->OpenData(QStringLiteral("DATA0001")));
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("OpenData"));
    // The missing drawing is named by its diagram, without the file's path.
    const QString text = m_ui.boxes()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("図面「山田家」"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("図面ファイルが見つかりません"))) << text.toStdString();
    EXPECT_FALSE(text.contains(u'/')) << "a path in the box: " << text.toStdString();
    EXPECT_FALSE(w->Session().IsOpen);
    EXPECT_EQ(w->vsfgPerson->rows(), 1);
    EXPECT_EQ(w->State().gclsPerson.GetPersonNum(), 0);
    EXPECT_TRUE(w->Session().DataFolder.isEmpty());
    // A folder that is not there: false without a box.
    m_ui.clearRecord();
    EXPECT_FALSE(w->OpenData(QStringLiteral("DATA0099")));
    EXPECT_TRUE(m_ui.boxes().empty());
}

// A person database missing a table or a column refuses the diagram in the
// program's words: which diagram does not open and what its database lacks,
// without the engine's English or the file's path.
TEST_F(frmDiagramFilesTest, DamagedDatabaseIsRefusedByTheDiagramsName) {
    auto w = started();
    openNew(*w);
    w->MenuItem(QStringLiteral("mnuFileSave"))->trigger();
    ASSERT_EQ(w->Session().DataFolder, QStringLiteral("DATA0001"));
    w->MenuItem(QStringLiteral("mnuFileClose"))->trigger();
    const QString database = QDir(group()).filePath(QStringLiteral("DATA0001/Person11.mdb"));
    const QString backup = database + QStringLiteral(".good");
    ASSERT_TRUE(QFile::copy(database, backup));
    const struct {
        const char* damage;
        const char* says;
    } cases[] = {
        {"DROP TABLE \"相続情報\"", "表「相続情報」がありません"},
        {"DROP TABLE \"親子情報\"", "表「親子情報」がありません"},
        {"ALTER TABLE \"人物情報\" DROP COLUMN \"備考\"", "表「人物情報」に列「備考」がありません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        ASSERT_TRUE(QFile::remove(database));
        ASSERT_TRUE(QFile::copy(backup, database));
        execSql(database, {QString::fromUtf8(c.damage)});
        m_ui.clearRecord();
        m_ui.answer(MsgResult::OK);
        EXPECT_FALSE(w->OpenData(QStringLiteral("DATA0001")));
        ASSERT_EQ(m_ui.boxes().size(), 1u);
        const QString text = m_ui.boxes()[0].text;
        EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("OpenData"));
        EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(text.contains(QStringLiteral("図面「山田家」"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("開けません"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3}"))))
            << "English in the box: " << text.toStdString();
        EXPECT_FALSE(text.contains(u'/')) << "a path in the box: " << text.toStdString();
        EXPECT_FALSE(w->Session().IsOpen);
        EXPECT_EQ(w->State().gclsPerson.GetPersonNum(), 0);
    }
}

// A person database edited on disk so that its records point at persons it
// lacks still opens through the window, and データチェック lists each such
// record in its result window by the ids it names: a relation, a couple, an
// inheritance record and the extra items of a person the file lacks.
TEST_F(frmDiagramFilesTest, CheckListsRecordsOfPersonsTheDatabaseLacks) {
    auto w = started();
    openNew(*w);
    w->MenuItem(QStringLiteral("mnuFileSave"))->trigger();
    ASSERT_EQ(w->Session().DataFolder, QStringLiteral("DATA0001"));
    const int32_t taro = PersonIdOf(*w, QStringLiteral("太郎"));
    const int32_t hanako = PersonIdOf(*w, QStringLiteral("花子"));
    ASSERT_GT(taro, 0);
    ASSERT_GT(hanako, 0);
    w->MenuItem(QStringLiteral("mnuFileClose"))->trigger();
    const QString database = QDir(group()).filePath(QStringLiteral("DATA0001/Person11.mdb"));
    execSql(database,
            {QStringLiteral("INSERT INTO \"親子情報\" VALUES (50, 901, %1, %2, 31, 0)").arg(taro).arg(hanako),
             QStringLiteral("INSERT INTO \"配偶者情報\" VALUES (51, %1, 902, 2)").arg(taro),
             QStringLiteral("INSERT INTO \"相続情報\" SELECT 2, \"DataVersion\", \"被相続人ID\", 903, \"民法種別\", "
                            "\"相続原因ﾌﾗｸﾞ\", \"相続種類ｺｰﾄﾞ\", \"相続状態ｺｰﾄﾞ\", \"関係種別ｺｰﾄﾞ\", \"代襲人物ID\", "
                            "\"相続年月日\", \"相続分\" FROM \"相続情報\" WHERE \"ID\" = 1"),
             QStringLiteral("INSERT INTO \"人物追加情報\" (\"人物ID\", \"No\", \"記載ﾌﾗｸﾞ\", \"見出\", \"内容\") "
                            "VALUES (904, 1, 1, '職歴', '会社員'), (904, 2, 1, '学歴', '大学卒業')")});
    m_ui.clearRecord();
    ASSERT_TRUE(w->OpenData(QStringLiteral("DATA0001")));
    EXPECT_TRUE(m_ui.boxes().empty()) << m_ui.boxes().front().text.toStdString();

    QStringList listed;
    m_ui.thenDialog([&listed](QDialog& dialog) {
        auto* list = dynamic_cast<frmDgCheckResult*>(&dialog);
        ASSERT_NE(list, nullptr);
        for (int row = 1; row < list->vsfgResult->rows(); ++row)
            listed << list->vsfgResult->textMatrix(row, CheckResultCol::Message);
        dialog.reject();
    });
    w->MenuItem(QStringLiteral("mnuPersonCheck"))->trigger();
    const QString expected[] = {
        QStringLiteral("存在しない人物を指す親子関係があります（関係ID 50：子 901、父 %1、母 %2）").arg(taro).arg(hanako),
        QStringLiteral("存在しない人物を指す夫婦関係があります（関係ID 51：夫 %1、妻 902）").arg(taro),
        QStringLiteral("存在しない人物を指す相続情報があります（相続ID 2：被相続人 %1、相続人 903、被代襲者 0）").arg(taro),
        QStringLiteral("存在しない人物の追加情報があります（人物ID 904：2件）"),
    };
    for (const QString& message : expected) {
        SCOPED_TRACE(message.toStdString());
        EXPECT_TRUE(listed.contains(message)) << listed.join(u'\n').toStdString();
    }
}

// On a full disk the save says so and the diagram saved before opens as it
// was; nothing is reported as saved. With QUORVANE_SCREENSHOTS set, the
// window and the box it showed are kept as a picture.
TEST_F(frmDiagramFilesTest, SaveOnAFullDiskSaysSoAndKeepsTheSavedDiagram) {
    SmallDisk disk(QDir(m_tmp.path()).filePath(QStringLiteral("disk")), "size=1m");
    if (!disk.ready())
        GTEST_SKIP() << disk.whyNot().toStdString();
    SetAppDataFolder(disk.filePath(QStringLiteral("app")));
    ASSERT_TRUE(QDir().mkpath(group()));
    auto w = started();
    openNew(*w);
    w->MenuItem(QStringLiteral("mnuFileSave"))->trigger();
    ASSERT_EQ(w->Session().DataFolder, QStringLiteral("DATA0001"));
    const QString savedMemo = w->txtMemo->toPlainText();

    disk.fill();
    PersonData extra;
    extra.surname = QStringLiteral("追加");
    w->State().gclsPerson.AddPersonData(extra);
    w->txtMemo->setPlainText(QString(20000, QChar(u'改')));
    m_ui.clearRecord();
    m_ui.answer(MsgResult::OK);
    w->MenuItem(QStringLiteral("mnuFileSave"))->trigger();
    ASSERT_EQ(m_ui.boxes().size(), 1u) << "a save on a full disk must not pass for a success";
    const ScriptedUi::Box shown = m_ui.boxes().back();
    EXPECT_EQ(shown.icon, MsgIcon::Critical);
    EXPECT_TRUE(shown.text.contains(QStringLiteral("ディスクの空き容量が不足しています。")))
        << shown.text.toStdString();
    EXPECT_TRUE(w->State().IsModified) << "the unsaved edit is still the user's to save";
    EXPECT_TRUE(w->Session().IsOpen);
    if (const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        w->resize(1280, 800);
        w->grab().save(QDir(folder).filePath(QStringLiteral("full_disk_window.png")));
        QMessageBox box(QMessageBox::Critical, shown.title, shown.text, QMessageBox::Ok, w.get());
        box.show();
        QApplication::processEvents();
        box.grab().save(QDir(folder).filePath(QStringLiteral("full_disk_box.png")));
    }
    QFile::remove(disk.filePath(QStringLiteral("filler")));
    m_ui.clearRecord();
    m_ui.answer(MsgResult::No); // 図面が更新されています。保存しますか？
    ASSERT_TRUE(w->CloseData());
    ASSERT_TRUE(w->OpenData(QStringLiteral("DATA0001")));
    EXPECT_EQ(w->txtMemo->toPlainText(), savedMemo);
    EXPECT_EQ(w->State().gclsPerson.GetPersonNum(), 3);
}

// A box shown while a diagram opens finds the window as it was: the canvas
// keeps its place in the layout.
TEST_F(frmDiagramFilesTest, BoxDuringOpenFindsTheLayoutWhole) {
    auto w = started();
    w->resize(1280, 800);
    w->show();
    openNew(*w);
    w->MenuItem(QStringLiteral("mnuFileSave"))->trigger();
    w->MenuItem(QStringLiteral("mnuFileClose"))->trigger();
    // A drawing cut short: the reader's own account of it stays out of the box.
    const QString drawing = QDir(group()).filePath(QStringLiteral("DATA0001/Diagram.vdf"));
    writeBytes(drawing, readBytes(drawing).left(40));
    const QRect canvasBefore = w->VDStd1->geometry();

    class WatchingUi : public ScriptedUi {
    public:
        std::function<void()> watch;
        MsgResult messageBox(const MsgBoxRequest& request) override {
            if (watch)
                watch();
            return ScriptedUi::messageBox(request);
        }
    } ui;
    bool visible = false;
    QRect canvasDuring;
    ui.watch = [&] {
        QApplication::processEvents();
        visible = w->VDStd1->isVisible();
        canvasDuring = w->VDStd1->geometry();
    };
    ui.answer(MsgResult::OK);
    EXPECT_FALSE(w->OpenData(QStringLiteral("DATA0001")));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("321 図面「山田家」の図面ファイルを読み込めないため、図面を開けません。\r\n"
                                                 "図面ファイルの形式が正しくありません。"));
    QString words = ui.boxes()[0].text;
    words.remove(QRegularExpression(QStringLiteral("/\\S*"))); // the file's path may stand in it
    EXPECT_FALSE(words.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3}"))))
        << "English in the box: " << ui.boxes()[0].text.toStdString();
    EXPECT_TRUE(visible);
    EXPECT_EQ(canvasDuring, canvasBefore);
}

// A diagram whose settings file became unreadable after the list was read
// is refused by the name the list showed, not by its folder's code. The
// file's permissions are made to hold for root too.
TEST_F(frmDiagramFilesTest, UnreadableSettingsAreNamedAsTheListShowedThem) {
    auto w = started();
    openNew(*w);
    w->MenuItem(QStringLiteral("mnuFileSave"))->trigger();
    ASSERT_EQ(w->Session().DataFolder, QStringLiteral("DATA0001"));
    w->MenuItem(QStringLiteral("mnuFileClose"))->trigger();
    const QByteArray ini = QFile::encodeName(QDir(group()).filePath(QStringLiteral("DATA0001/Data.ini")));

    FilePermissionsHold permissions;
    if (!permissions.ready())
        GTEST_SKIP() << permissions.whyNot().toStdString();
    QString listed;
    m_ui.answerDialogsWith([&](QDialog& dialog) {
        auto* chooser = qobject_cast<frmDgSelData*>(&dialog);
        if (!chooser)
            return false;
        auto* grid = dialog.findChild<GridControl*>(QStringLiteral("vsfgData"));
        EXPECT_TRUE(chooser->SetDefault(QStringLiteral("DATA0001")));
        listed = grid->textMatrix(grid->row(), 2); // the name column
        EXPECT_EQ(::chmod(ini.constData(), 0), 0);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        return true;
    });
    m_ui.clearRecord();
    m_ui.answer(MsgResult::OK);
    w->MenuItem(QStringLiteral("mnuFileOpen"))->trigger();
    ::chmod(ini.constData(), 0644);
    EXPECT_EQ(listed, QStringLiteral("山田家"));
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    const QString text = m_ui.boxes()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("図面「山田家」の設定を読み込めないため"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("「DATA0001」"))) << text.toStdString();
    EXPECT_FALSE(w->Session().IsOpen);
}

TEST_F(frmDiagramFilesTest, FailedSaveWhileClosingKeepsTheDiagram) {
    auto w = started();
    openNew(*w);
    m_name.clear(); // the name dialog is cancelled
    m_ui.answer(MsgResult::Yes);
    EXPECT_FALSE(w->CloseData());
    EXPECT_TRUE(w->Session().IsOpen);
    EXPECT_TRUE(w->State().IsModified);
    EXPECT_EQ(w->State().gclsPerson.GetPersonNum(), 3);
    EXPECT_TRUE(QDir(group()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
