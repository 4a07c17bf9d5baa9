#include "common/modQuorvane_ui.h"

#include "support/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The scripted services, counting how often the desktop is asked for the
// program of a file (each time a process of its own).
class CountingUi : public ScriptedUi {
public:
    int handlerQueries = 0;
    QString desktopHandler(const QString& filePath) override {
        ++handlerQueries;
        return ScriptedUi::desktopHandler(filePath);
    }
};

class OpenManualTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_manual = m_dir.filePath(QStringLiteral("ManualFree.pdf"));
        QFile file(m_manual);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }
    QTemporaryDir m_dir;
    QString m_manual;
};

// The page reaches a viewer that takes one on its command line; every other
// case opens the manual with the desktop at its start.
TEST_F(OpenManualTest, PageGoesToViewersThatTakeOne) {
    struct Case {
        const char* handler;
        long page;
        QStringList started; // empty: opened with the desktop instead
    } cases[] = {
        {"evince", 13, {"--page-index=13", "@"}},
        {"/usr/bin/okular", 5, {"--page", "5", "@"}},
        {"Zathura", 76, {"--page=76", "@"}},
        {"acroread", 5, {"/a", "page=5", "@"}},
        {"evince", 0, {}},
        {"firefox", 5, {}},
        {"/usr/bin/firefox", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + " page " + std::to_string(c.page));
        CountingUi ui;
        ui.setDesktopHandler(QString::fromUtf8(c.handler));
        OpenManual(m_manual, c.page, nullptr);
        EXPECT_EQ(ui.handlerQueries, 1) << "the desktop is asked once";
        if (c.started.isEmpty()) {
            EXPECT_TRUE(ui.startedPrograms().empty());
            EXPECT_EQ(ui.openedFiles(), QStringList{m_manual});
        } else {
            EXPECT_TRUE(ui.openedFiles().isEmpty());
            ASSERT_EQ(ui.startedPrograms().size(), 1u);
            EXPECT_EQ(ui.startedPrograms()[0].program, QString::fromUtf8(c.handler));
            QStringList expected = c.started;
            expected.replaceInStrings(QStringLiteral("@"), m_manual);
            EXPECT_EQ(ui.startedPrograms()[0].arguments, expected);
        }
    }
}

// With no program for PDF files, or one that cannot be started, a box says
// so and where the manual is; nothing else is tried.
TEST_F(OpenManualTest, NoViewerIsSaidWithTheManualsPlace) {
    struct Case {
        const char* handler;
        long page;
        bool startSucceeds;
    } cases[] = {
        {"", 0, true},
        {"", 13, true},
        {"evince", 13, false},
        {"firefox", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + " page " + std::to_string(c.page));
        CountingUi ui;
        ui.setDesktopHandler(QString::fromUtf8(c.handler));
        ui.setOpenSucceeds(c.startSucceeds);
        ui.answer(MsgResult::OK);
        OpenManual(m_manual, c.page, nullptr);
        EXPECT_EQ(ui.handlerQueries, 1) << "the desktop is asked once";
        ASSERT_EQ(ui.boxes().size(), 1u);
        const ScriptedUi::Box& box = ui.boxes()[0];
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("PDFファイルを表示するプログラムが見つかりません。")));
        EXPECT_TRUE(box.text.endsWith(QDir::toNativeSeparators(m_manual))) << box.text.toStdString();
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.title, QStringLiteral("ヘルプ"));
        EXPECT_EQ(ui.openedFiles().size() + ui.startedPrograms().size(), QString(c.handler).isEmpty() ? 0 : 1);
    }
}

TEST_F(OpenManualTest, MissingManualOpensNothing) {
    ScriptedUi ui;
    ui.setDesktopHandler(QStringLiteral("evince"));
    OpenManual(m_dir.filePath(QStringLiteral("none.pdf")), 13, nullptr);
    OpenManual(m_dir.path(), 0, nullptr); // a folder is no manual either
    EXPECT_TRUE(ui.openedFiles().isEmpty());
    EXPECT_TRUE(ui.startedPrograms().empty());
}

// The chooser gets the filters in its own form, the default extension and
// name, and the start folder without a trailing separator unless it is a root.
TEST(ShowSaveFileDialog, PassesFiltersFolderAndName) {
    struct Case {
        const char* folder;
        const char* passed;
    } cases[] = {
        {"/home/user/Export/", "/home/user/Export"},
        {"/home/user/Export", "/home/user/Export"},
        {"/", "/"},
        {"D:\\Export\\", "D:\\Export"},
        {"C:\\", "C:\\"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        ScriptedUi ui;
        ui.answerSaveFile(QStringLiteral("/home/user/Export/相続図.docx"));
        const QString chosen = ShowSaveFileDialog(
            nullptr, QStringLiteral("Wordファイル(docx)|*.docx|旧Wordファイル(doc)|*.doc|全てのファイル|*.*"),
            QStringLiteral("docx"), QString::fromUtf8(c.folder), QStringLiteral("相続図.docx"));
        EXPECT_EQ(chosen, QStringLiteral("/home/user/Export/相続図.docx"));
        ASSERT_EQ(ui.saveFileRequests().size(), 1u);
        const SaveFileRequest& request = ui.saveFileRequests()[0];
        EXPECT_EQ(request.folder, QString::fromUtf8(c.passed));
        EXPECT_EQ(request.nameFilters,
                  (QStringList{QStringLiteral("Wordファイル(docx) (*.docx)"),
                               QStringLiteral("旧Wordファイル(doc) (*.doc)"), QStringLiteral("全てのファイル (*.*)")}));
        EXPECT_EQ(request.defaultSuffix, QStringLiteral("docx"));
        EXPECT_EQ(request.fileName, QStringLiteral("相続図.docx"));
    }
}

TEST(ShowSaveFileDialog, CancelGivesEmptyAndSeveralPatternsJoin) {
    ScriptedUi ui;
    ui.answerSaveFile(QString());
    EXPECT_EQ(
        ShowSaveFileDialog(nullptr, QStringLiteral("画像|*.bmp;*.png"), QStringLiteral("png"), QString(), QString()),
        QString());
    ASSERT_EQ(ui.saveFileRequests().size(), 1u);
    EXPECT_EQ(ui.saveFileRequests()[0].nameFilters, QStringList{QStringLiteral("画像 (*.bmp *.png)")});
}

// The chosen folder ends in exactly one separator; Cancel gives "".
TEST(SelectFolder, EndsInOneSeparatorOrEmptyOnCancel) {
    struct Case {
        const char* chosen;
        const char* expected;
    } cases[] = {{"/", "/"}, {"/home/user/出力", "/home/user/出力/"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        ScriptedUi ui;
        ui.answerFolder(QString::fromUtf8(c.chosen));
        EXPECT_EQ(SelectFolder(nullptr, QStringLiteral("出力先を指定してください。"), 0, QString()),
                  QString::fromUtf8(c.expected));
        ASSERT_EQ(ui.folderRequests().size(), 1u);
        EXPECT_EQ(ui.folderRequests()[0].title, QStringLiteral("出力先を指定してください。"));
    }
}
