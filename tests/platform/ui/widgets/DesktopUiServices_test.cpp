#include "platform/ui/widgets/DesktopUiServices.h"

#include "support/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `act` on the modal window of type T once it is up, and closes it if
// `act` left it open, so that a fault cannot hang the test.
template <typename T> void whenModalShows(const std::function<void(T&)>& act) {
    auto* poll = new QTimer;
    int attempts = 0;
    QObject::connect(poll, &QTimer::timeout, [poll, act, attempts]() mutable {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(*window);
            if (window->isVisible()) {
                ADD_FAILURE() << "the window stayed open";
                static_cast<QDialog*>(window)->done(0);
            }
        } else if (++attempts > 300) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "no modal window appeared";
        }
    });
    poll->start(10);
}

QStringList captions(const QMessageBox& box) {
    QStringList texts;
    for (QAbstractButton* button : box.buttons())
        texts << button->text();
    texts.sort(); // the order on screen is the desktop style's
    return texts;
}

} // namespace

// The real box: the buttons it offers, which one Enter presses, what Esc and
// each button answer, and the icon and title it carries.
TEST(DesktopMessageBox, ButtonsDefaultsAndResults) {
    struct Case {
        MsgButtons buttons;
        MsgIcon icon;
        int defaultButton;
        QStringList captions;
        const char* expectedDefault;
        const char* press; // caption of the button to click, "" for Esc
        MsgResult expected;
    } cases[] = {
        {MsgButtons::OK, MsgIcon::Information, 1, {"OK"}, "OK", "", MsgResult::OK},
        {MsgButtons::OKCancel, MsgIcon::Exclamation, 2, {"OK", "キャンセル"}, "キャンセル", "OK", MsgResult::OK},
        {MsgButtons::YesNo, MsgIcon::Question, 2, {"はい(&Y)", "いいえ(&N)"}, "いいえ(&N)", "はい(&Y)", MsgResult::Yes},
        {MsgButtons::YesNo, MsgIcon::Exclamation, 1, {"はい(&Y)", "いいえ(&N)"}, "はい(&Y)", "", MsgResult::No},
        {MsgButtons::YesNoCancel,
         MsgIcon::Question,
         1,
         {"はい(&Y)", "いいえ(&N)", "キャンセル"},
         "はい(&Y)",
         "いいえ(&N)",
         MsgResult::No},
        {MsgButtons::YesNoCancel,
         MsgIcon::Critical,
         3,
         {"はい(&Y)", "いいえ(&N)", "キャンセル"},
         "キャンセル",
         "",
         MsgResult::Cancel},
    };
    const QMessageBox::Icon qtIcon[] = {QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Warning,
                                        QMessageBox::Question, QMessageBox::Information};
    DesktopUiServices desktop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.captions.join(QLatin1Char('/')).toStdString() + " default " + std::to_string(c.defaultButton));
        whenModalShows<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.windowTitle(), QStringLiteral("題名"));
            EXPECT_EQ(box.text(), QStringLiteral("本文"));
            EXPECT_EQ(box.icon(), qtIcon[int(c.icon)]);
            QStringList expectedCaptions = c.captions;
            expectedCaptions.sort();
            EXPECT_EQ(captions(box), expectedCaptions);
            ASSERT_NE(box.defaultButton(), nullptr);
            EXPECT_EQ(box.defaultButton()->text(), QString::fromUtf8(c.expectedDefault));
            if (*c.press == 0) {
                QTest::keyClick(&box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* button : box.buttons())
                if (button->text() == QString::fromUtf8(c.press))
                    button->click();
        });
        MsgBoxRequest request;
        request.text = QStringLiteral("本文");
        request.title = QStringLiteral("題名");
        request.buttons = c.buttons;
        request.icon = c.icon;
        request.defaultButton = c.defaultButton;
        EXPECT_EQ(desktop.messageBox(request), c.expected);
    }
}

// A box that lists many lines, or whose text runs longer than the screen,
// stays inside the screen's free area with its buttons: the lines scroll in
// a list of their own. A short list shows whole. The buttons answer as in a
// classic box.
TEST(DesktopMessageBox, ALongListScrollsAndTheButtonsStayOnTheScreen) {
    QStringList many;
    for (int i = 1; i <= 200; ++i)
        many << QStringLiteral("　山田　%1郎：相続人ですが、相続情報に入っていません").arg(i);
    const QStringList few{QStringLiteral("被相続人 山田　太郎"), QStringLiteral("　山田　花子：相続分")};
    struct Case {
        const char* name;
        QString text;
        QStringList list;    // in the request's list
        QStringList scrolls; // the lines the box's list shows
        bool tall;           // more lines than the screen holds
        const char* press;   // caption of the button to click, "" for Esc
        MsgResult expected;
        const char* picture;
    } cases[] = {
        {"many findings", QStringLiteral("相続再設定を行いますか？"), many, many, true, "はい(&Y)", MsgResult::Yes,
         "many"},
        {"a text of many lines", many.join(QStringLiteral("\r\n")), {}, many, true, "", MsgResult::No, "text"},
        {"a few findings", QStringLiteral("相続再設定を行いますか？"), few, few, false, "いいえ(&N)", MsgResult::No,
         "few"},
    };
    DesktopUiServices desktop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        whenModalShows<QDialog>([&](QDialog& box) {
            TakeScreenshot(box, QStringLiteral("DesktopListBox_") + QString::fromUtf8(c.picture));
            const QRect free = box.screen()->availableGeometry();
            EXPECT_TRUE(free.contains(box.frameGeometry())) << "box " << box.frameGeometry().height() << " px high";
            const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
            ASSERT_EQ(buttons.size(), 2);
            for (QPushButton* button : buttons) {
                EXPECT_TRUE(button->isVisible());
                EXPECT_TRUE(free.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                    << button->text().toStdString();
            }
            auto* list = box.findChild<QPlainTextEdit*>(QStringLiteral("list"));
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->toPlainText(), c.scrolls.join(QLatin1Char('\n')));
            EXPECT_EQ(list->verticalScrollBar()->maximum() > 0, c.tall) << "the list scrolls only when it must";
            if (*c.press == 0) {
                QTest::keyClick(&box, Qt::Key_Escape);
                return;
            }
            for (QPushButton* button : buttons)
                if (button->text() == QString::fromUtf8(c.press))
                    button->click();
        });
        MsgBoxRequest request;
        request.text = c.text;
        request.list = c.list.join(QStringLiteral("\r\n"));
        request.title = QStringLiteral("相続再設定");
        request.buttons = MsgButtons::YesNo;
        request.icon = MsgIcon::Question;
        EXPECT_EQ(desktop.messageBox(request), c.expected);
    }
}

// The real save chooser starts in the given folder with the given name and
// filters, and adds the default extension to a name typed without one.
TEST(DesktopSaveChooser, StartsWhereAskedAndAddsDefaultSuffix) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SaveFileRequest request;
    request.nameFilters =
        QStringList{QStringLiteral("Wordファイル(docx) (*.docx)"), QStringLiteral("全てのファイル (*.*)")};
    request.defaultSuffix = QStringLiteral("docx");
    request.folder = dir.path();
    request.fileName = QStringLiteral("相続図.docx");
    whenModalShows<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        EXPECT_EQ(dialog.nameFilters(), request.nameFilters);
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), QStringLiteral("相続図.docx"));
        name->setText(QStringLiteral("報告"));
        static_cast<QDialog&>(dialog).accept();
    });
    const QString chosen = DesktopUiServices().saveFileName(request);
    EXPECT_EQ(QFileInfo(chosen).fileName(), QStringLiteral("報告.docx"));
    EXPECT_EQ(QFileInfo(chosen).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());

    whenModalShows<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(DesktopUiServices().saveFileName(request), QString());
}
