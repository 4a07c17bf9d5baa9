// The save-name dialog: trimming, the empty-name refusal and the byte limit
// of its boxes.
#include "folders/frmDgSaveName.h"
#include "folders/support/FormDriver.h"
#include "platform/ui/widgets/InputLimit.h"
#include "support/ScriptedUi.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QToolTip>

namespace {

// Types each character as a key press with that text (an input method's
// commit looks the same to the box).
void typeKeys(QLineEdit* edit, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(edit, &press);
    }
}

// OK trims blanks at both ends and keeps inner ones; the kana may be empty.
TEST(frmDgSaveName, OkTakesTrimmedTexts) {
    struct Case {
        const char* name;
        const char* kana;
        const char* savedName;
        const char* savedKana;
    } cases[] = {
        {"  山田家  ", " ﾔﾏﾀﾞｹ ", "山田家", "ﾔﾏﾀﾞｹ"},
        {"山田 太郎家", "ﾔﾏﾀﾞ ﾀﾛｳｹ", "山田 太郎家", "ﾔﾏﾀﾞ ﾀﾛｳｹ"},
        {"a", "   ", "a", ""},
        {"鈴木家", "", "鈴木家", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmDgSaveName frm;
        frm.show();
        type(frm, "txtSaveName", QString::fromUtf8(c.name));
        type(frm, "txtSaveKana", QString::fromUtf8(c.kana));
        click(frm, "cmdOK");
        EXPECT_TRUE(frm.IsOK());
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(frm.SaveName(), QString::fromUtf8(c.savedName));
        EXPECT_EQ(frm.SaveKana(), QString::fromUtf8(c.savedKana));
    }
}

// An empty or blank name is refused with a box titled "保存" whatever the
// caption, and the dialog stays open with the texts typed.
TEST(frmDgSaveName, EmptyNameIsRefused) {
    for (const char* caption : {"保存", "図面名変更"}) {
        for (const char* name : {"", "    "}) {
            SCOPED_TRACE(std::string(caption) + " '" + name + "'");
            ScriptedUi ui;
            ui.answer(MsgResult::OK);
            frmDgSaveName frm;
            frm.setWindowTitle(QString::fromUtf8(caption));
            frm.show();
            type(frm, "txtSaveName", QString::fromUtf8(name));
            type(frm, "txtSaveKana", QStringLiteral("ｶﾅ"));
            click(frm, "cmdOK");
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("保存名を入力してください。"));
            EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("保存"));
            EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
            EXPECT_FALSE(frm.IsOK());
            EXPECT_TRUE(frm.isVisible());
            EXPECT_EQ(control<QLineEdit>(frm, "txtSaveKana")->text(), QStringLiteral("ｶﾅ"));
        }
    }
}

// Cancel and the close box leave no name behind, also after an earlier OK
// whose name the caller refused.
TEST(frmDgSaveName, CancelAndCloseBoxGiveNoName) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "cmdCancel");
        frmDgSaveName frm;
        frm.SetDefault(QStringLiteral("山田家"), QStringLiteral("ﾔﾏﾀﾞｹ"));
        frm.show();
        click(frm, "cmdOK");
        ASSERT_TRUE(frm.IsOK());
        frm.show(); // the caller refused the name and shows the dialog again
        if (closeBox)
            frm.close();
        else
            click(frm, "cmdCancel");
        EXPECT_FALSE(frm.IsOK());
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(frm.SaveName(), QString());
        EXPECT_EQ(frm.SaveKana(), QString());
    }
}

// Typing stops at 100 ANSI bytes (a full-width character counts 2); a longer
// preset stays whole, takes no more typing and can still be shortened.
TEST(frmDgSaveName, BoxesStopAtOneHundredBytes) {
    struct Case {
        QString preset;
        QString typed;
        QString expected;
    } cases[] = {
        {QString(), QString(120, QChar('a')), QString(100, QChar('a'))},
        {QString(), QString(60, QChar(u'あ')), QString(50, QChar(u'あ'))},
        {QString(99, QChar('a')), QStringLiteral("あb"), QString(99, QChar('a')) + QStringLiteral("b")},
        {QString(), QStringLiteral("ｱ").repeated(101), QStringLiteral("ｱ").repeated(100)},
        {QString(70, QChar(u'漢')), QStringLiteral("x"), QString(70, QChar(u'漢'))},
    };
    for (const char* box : {"txtSaveName", "txtSaveKana"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(box) + " preset " + std::to_string(c.preset.size()) + " typed " +
                         c.typed.left(3).toStdString());
            frmDgSaveName frm;
            frm.SetDefault(c.preset, c.preset);
            frm.show();
            QLineEdit* edit = control<QLineEdit>(frm, box);
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            edit->end(false);
            typeKeys(edit, c.typed);
            EXPECT_EQ(edit->text().toStdString(), c.expected.toStdString());
        }
    }
    frmDgSaveName frm;
    frm.SetDefault(QString(70, QChar(u'漢')), QString());
    frm.show();
    QLineEdit* edit = control<QLineEdit>(frm, "txtSaveName");
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QString(69, QChar(u'漢')));
}

// The name and kana become values of the diagram's settings file, which
// holds one line each: a pasted line break or tab is removed with a word at
// the box, and a default holding one (an older diagram's) is saved without it.
TEST(frmDgSaveName, NameAndKanaTakeNoControlCharacters) {
    struct Case {
        const char* name;
        const char16_t* defaultName;
        const char16_t* defaultKana;
        const char16_t* pastedName; // nullptr: none
        const char16_t* savedName;
        const char16_t* savedKana;
        bool notice;
    } cases[] = {
        {"a line break pasted", u"", u"", u"山田\n家", u"山田家", u"", true},
        {"CR LF and a tab pasted", u"", u"ﾔﾏﾀﾞｹ", u"山田\r\n\t家", u"山田家", u"ﾔﾏﾀﾞｹ", true},
        {"tabs in the defaults", u"山田\t家", u"ﾔﾏﾀﾞ\tｹ", nullptr, u"山田家", u"ﾔﾏﾀﾞｹ", false},
    };
    const QString quiet = QStringLiteral("(quiet)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmDgSaveName frm;
        frm.SetDefault(QString::fromUtf16(c.defaultName), QString::fromUtf16(c.defaultKana));
        frm.show();
        QToolTip::showText(QPoint(0, 0), quiet);
        if (c.pastedName) {
            QLineEdit* box = control<QLineEdit>(frm, "txtSaveName");
            QGuiApplication::clipboard()->setText(QString::fromUtf16(c.pastedName));
            box->selectAll();
            box->paste();
            EXPECT_EQ(box->text(), QString::fromUtf16(c.savedName));
        }
        EXPECT_EQ(QToolTip::text(), c.notice ? InputLimit::controlNotice(false) : quiet);
        click(frm, "cmdOK");
        ASSERT_TRUE(frm.IsOK());
        EXPECT_EQ(frm.SaveName(), QString::fromUtf16(c.savedName));
        EXPECT_EQ(frm.SaveKana(), QString::fromUtf16(c.savedKana));
    }
    QToolTip::hideText();
}

} // namespace
