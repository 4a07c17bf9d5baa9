#include "platform/ui/widgets/InputLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// What an input method does when the user confirms a conversion.
void commit(QWidget* box, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

void paste(QWidget* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->paste();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->paste();
    else if (auto* rich = qobject_cast<QTextEdit*>(box))
        rich->paste();
}

} // namespace

// User input into a line edit is cut at the byte limit: full-width 2, ASCII
// and half-width katakana 1, a character never split, a selection replaced.
TEST(InputLimit, LineEditCutsTypedAndPastedInputAtTheByteLimit) {
    struct Case {
        const char* name;
        int limit;
        const char16_t* start;     // set by the program
        int selectFrom, selectLen; // -1: cursor at the end
        const char* how;           // "type", "paste" or "commit"
        const char16_t* input;
        const char16_t* expected;
    } cases[] = {
        {"typed ASCII", 10, u"", -1, 0, "type", u"abcdefghijkl", u"abcdefghij"},
        {"committed kana after ASCII", 10, u"abcdefgh", -1, 0, "commit", u"あいう", u"abcdefghあ"},
        {"kanji paste stops before the half character", 5, u"", -1, 0, "paste", u"山田太郎", u"山田"},
        {"half-width katakana count one", 10, u"", -1, 0, "paste", u"ｱｲｳｴｵｶｷｸｹｺｻ", u"ｱｲｳｴｵｶｷｸｹｺ"},
        {"replacing a selection frees its bytes", 10, u"あいうえお", 1, 1, "paste", u"ｱｲｳ", u"あｱｲうえお"},
        {"paste in the middle keeps the tail", 8, u"abef", 2, 0, "paste", u"cdXYZW", u"abcdXYef"},
        {"a surrogate pair is kept whole", 3, u"a", -1, 0, "paste", u"\U00020BB7\U00020BB7", u"a\U00020BB7"},
        {"a full box refuses more", 4, u"山田", -1, 0, "commit", u"太", u"山田"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit edit;
        InputLimit::setByteLimit(&edit, c.limit);
        edit.setText(QString::fromUtf16(c.start));
        if (c.selectFrom >= 0)
            edit.setSelection(c.selectFrom, c.selectLen);
        if (c.selectFrom >= 0 && c.selectLen == 0)
            edit.setCursorPosition(c.selectFrom);
        const QString input = QString::fromUtf16(c.input);
        if (QByteArray(c.how) == "type")
            QTest::keyClicks(&edit, input);
        else if (QByteArray(c.how) == "paste")
            paste(&edit, input);
        else
            commit(&edit, input);
        EXPECT_EQ(edit.text(), QString::fromUtf16(c.expected));
    }
}

// A cut or a refused input is said in a tool tip at the box, with the
// limit; input that fits and text the program sets say nothing.
TEST(InputLimit, CutInputIsSaidInATooltip) {
    const QString quiet = QStringLiteral("(quiet)");
    struct Case {
        const char* name;
        const char* kind; // "bytes", "chars" or "lines"
        int limit;
        const char16_t* start;
        const char16_t* pasted;
        QString notice; // empty: none
    } cases[] = {
        {"a long paste is cut", "bytes", 40, u"", u"山田太郎山田太郎山田太郎山田太郎山田太郎山田太郎",
         QStringLiteral("全角20文字（半角40文字）までのため、超えた分を切り捨てました。")},
        {"a full box refuses", "bytes", 4, u"山田", u"太",
         QStringLiteral("全角2文字（半角4文字）までのため、これ以上は入力できません。")},
        {"input that fits", "bytes", 40, u"", u"山田", QString()},
        {"a character limit", "chars", 10, u"", u"123456789012",
         QStringLiteral("10文字までのため、超えた分を切り捨てました。")},
        {"a multi-line box", "lines", 10, u"", u"あいう\nえおか",
         QStringLiteral("全角5文字（半角10文字）までのため、超えた分を切り捨てました。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* line = new QLineEdit(&window);
        auto* lines = new QPlainTextEdit(&window);
        QWidget* box = QByteArray(c.kind) == "lines" ? static_cast<QWidget*>(lines) : line;
        if (QByteArray(c.kind) == "bytes")
            InputLimit::setByteLimit(line, c.limit);
        else if (QByteArray(c.kind) == "chars")
            InputLimit::setCharLimit(line, c.limit);
        else
            InputLimit::setByteLimit(lines, c.limit);
        window.show();
        line->setText(QString::fromUtf16(c.start));
        line->end(false);
        QToolTip::showText(QPoint(0, 0), quiet);
        paste(box, QString::fromUtf16(c.pasted));
        EXPECT_EQ(QToolTip::text(), c.notice.isEmpty() ? quiet : c.notice);
    }
    // A stored text longer than the limit, set by the program, says nothing.
    QLineEdit edit;
    InputLimit::setByteLimit(&edit, 4);
    QToolTip::showText(QPoint(0, 0), quiet);
    edit.setText(QStringLiteral("東京都千代田区"));
    EXPECT_EQ(QToolTip::text(), quiet);
}

// A box that refuses control characters takes what the user types, pastes
// or commits without them, says so at the box, and still cuts at its limit;
// a multi-line box keeps the line breaks. Text the program sets is left alone.
TEST(InputLimit, ControlCharactersAreRemovedFromUserInputWithANotice) {
    const QString quiet = QStringLiteral("(quiet)");
    const QString removed = InputLimit::controlNotice(false);
    const QString removedKeepingBreaks = InputLimit::controlNotice(true);
    struct Case {
        const char* name;
        const char* kind; // "line", "combo" or "lines"
        int limit;        // bytes, 0 none
        const char* how;  // "paste", "commit", "type" or "set" (the program)
        const char16_t* input;
        const char16_t* expected;
        QString notice; // empty: none
    } cases[] = {
        {"a line break pasted into a file name", "line", 0, "paste", u"山田\n家", u"山田家", removed},
        {"CR LF and a tab pasted", "line", 64, "paste", u"山田\r\n家\t001", u"山田家001", removed},
        {"a tab committed by an input method", "line", 40, "commit", u"横浜市\t中区", u"横浜市中区", removed},
        {"other controls and separators", "line", 0, "paste", u"a\u0007b\u2028c\u0085d", u"abcd", removed},
        {"removed, then cut at the limit", "line", 8, "paste", u"山\t田太郎花子", u"山田太郎",
         removed + QLatin1Char('\n') + InputLimit::cutNotice(8, true, false)},
        {"a clean paste", "line", 40, "paste", u"山田家", u"山田家", QString()},
        {"typing Tab enters nothing", "line", 0, "type", u"a\tb", u"ab", QString()},
        {"the program's text", "line", 0, "set", u"山田\t家", u"山田\t家", QString()},
        {"a combo box's edit field", "combo", 80, "paste", u"相続\n関係説明図", u"相続関係説明図", removed},
        {"an address keeps its line breaks", "lines", 80, "paste", u"神奈川県横浜市\t中区\n本町1",
         u"神奈川県横浜市中区\n本町1", removedKeepingBreaks},
        {"a removal that makes a paste fit", "lines", 10, "paste", u"横浜\t市中区", u"横浜市中区",
         removedKeepingBreaks},
        {"an address's program text", "lines", 80, "set", u"横浜市\t中区", u"横浜市\t中区", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* line = new QLineEdit(&window);
        auto* combo = new QComboBox(&window);
        combo->setEditable(true);
        auto* lines = new QPlainTextEdit(&window);
        const QByteArray kind(c.kind);
        QWidget* box = kind == "lines" ? static_cast<QWidget*>(lines) : kind == "combo" ? combo->lineEdit() : line;
        if (kind == "lines") {
            InputLimit::setByteLimit(lines, c.limit);
            InputLimit::refuseControls(lines);
        } else if (kind == "combo") {
            InputLimit::setByteLimit(combo, c.limit);
            InputLimit::refuseControls(combo);
        } else {
            InputLimit::refuseControls(line); // before the limit: either order works
            InputLimit::setByteLimit(line, c.limit);
        }
        window.show();
        box->setFocus();
        QToolTip::showText(QPoint(0, 0), quiet);
        const QString input = QString::fromUtf16(c.input);
        const QByteArray how(c.how);
        if (how == "paste")
            paste(box, input);
        else if (how == "commit")
            commit(box, input);
        else if (how == "type")
            QTest::keyClicks(box, input);
        else if (kind == "lines")
            lines->setPlainText(input);
        else
            line->setText(input);
        const QString text = kind == "lines"   ? lines->toPlainText()
                             : kind == "combo" ? combo->currentText()
                                               : line->text();
        EXPECT_EQ(text, QString::fromUtf16(c.expected));
        EXPECT_EQ(QToolTip::text(), c.notice.isEmpty() ? quiet : c.notice);
    }
}

// In a multi-line box that refuses control characters, Tab moves on to the
// next box instead of entering a tab; one undo takes back a paste with what
// was removed from it.
TEST(InputLimit, AnAddressBoxTakesNoTab) {
    QWidget window;
    auto* address = new QPlainTextEdit(&window);
    auto* next = new QLineEdit(&window);
    InputLimit::setByteLimit(address, 80);
    InputLimit::refuseControls(address);
    window.show();
    window.activateWindow();
    address->setFocus();
    commit(address, QStringLiteral("横浜市"));
    QTest::keyClick(address, Qt::Key_Tab);
    EXPECT_EQ(address->toPlainText(), QStringLiteral("横浜市"));
    EXPECT_EQ(window.focusWidget(), next) << "Tab moved on to the next box";
    paste(address, QStringLiteral("\t中区"));
    EXPECT_EQ(address->toPlainText(), QStringLiteral("横浜市中区"));
    address->undo();
    EXPECT_EQ(address->toPlainText(), QStringLiteral("横浜市"));
}

// The text a form stores: without control characters, line breaks kept
// only where asked.
TEST(InputLimit, WithoutControls) {
    struct Case {
        const char16_t* text;
        bool keepLineBreaks;
        const char16_t* expected;
    } cases[] = {
        {u"山田\r\n家\t", false, u"山田家"},
        {u"横浜市\t中区\r\n本町", true, u"横浜市中区\r\n本町"},
        {u"a\u001fb\u007fc\u0085d\u2029e", false, u"abcde"},
        {u"山田　太郎 \U00020BB7", false, u"山田　太郎 \U00020BB7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(InputLimit::withoutControls(QString::fromUtf16(c.text), c.keepLineBreaks),
                  QString::fromUtf16(c.expected));
    }
}

// Text the program sets is never cut; the user may still delete from it, but
// cannot add to it while it is over the limit.
TEST(InputLimit, ProgramTextIsNotCutAndAnOverfullBoxOnlyShrinks) {
    QLineEdit edit;
    InputLimit::setByteLimit(&edit, 6);
    const QString stored = QStringLiteral("東京都千代田区");
    edit.setText(stored);
    EXPECT_EQ(edit.text(), stored);
    edit.setCursorPosition(int(stored.size()));
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(edit.text(), stored) << "typing into an overfull box must be refused";
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("東京都千代田"));
    edit.setText(QStringLiteral("ab"));
    QTest::keyClicks(&edit, QStringLiteral("cdefgh"));
    EXPECT_EQ(edit.text(), QStringLiteral("abcdef")) << "the limit must still hold after the program's setText";
}

// A character limit counts characters, whatever their width.
TEST(InputLimit, CharacterLimitCountsCharacters) {
    QLineEdit edit;
    InputLimit::setCharLimit(&edit, 10);
    edit.setText(QStringLiteral("123456789012"));
    EXPECT_EQ(edit.text(), QStringLiteral("123456789012"));
    edit.clear();
    paste(&edit, QStringLiteral("あいうえおかきくけこさし"));
    EXPECT_EQ(edit.text(), QStringLiteral("あいうえおかきくけこ"));
}

// An editable combo box limits its edit field; its own entries are program text.
TEST(InputLimit, ComboBoxEditFieldIsLimited) {
    QComboBox combo;
    combo.setEditable(true);
    combo.addItem(QStringLiteral("法定相続情報一覧図の写し"));
    InputLimit::setByteLimit(&combo, 8);
    combo.setCurrentIndex(0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("法定相続情報一覧図の写し"));
    combo.setEditText(QString());
    commit(combo.lineEdit(), QStringLiteral("山田太郎花子"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("山田太郎"));
}

// Multi-line boxes count a line break as CR LF (2 bytes); a cut joins the
// user's own edit, so one undo takes the whole paste back.
TEST(InputLimit, MultiLineBoxesCountLineBreaksAsTwoBytes) {
    {
        QPlainTextEdit edit;
        InputLimit::setByteLimit(&edit, 10);
        edit.setPlainText(QStringLiteral("東京都千代田区丸の内"));
        EXPECT_EQ(edit.toPlainText(), QStringLiteral("東京都千代田区丸の内")) << "program text must stay whole";
        edit.clear();
        paste(&edit, QStringLiteral("あいう\nえおか"));
        EXPECT_EQ(edit.toPlainText(), QStringLiteral("あいう\nえ"));
    }
    {
        QPlainTextEdit edit;
        InputLimit::setByteLimit(&edit, 10);
        commit(&edit, QStringLiteral("あいうえ"));
        QTest::keyClick(&edit, Qt::Key_Return);
        EXPECT_EQ(edit.toPlainText(), QStringLiteral("あいうえ\n")) << "a break that fits exactly is taken";
        QTest::keyClick(&edit, Qt::Key_A);
        EXPECT_EQ(edit.toPlainText(), QStringLiteral("あいうえ\n"));
    }
    {
        QPlainTextEdit edit;
        InputLimit::setByteLimit(&edit, 10);
        commit(&edit, QStringLiteral("ab"));
        paste(&edit, QStringLiteral("cdefghijklmn"));
        EXPECT_EQ(edit.toPlainText(), QStringLiteral("abcdefghij"));
        edit.undo();
        EXPECT_EQ(edit.toPlainText(), QStringLiteral("ab"));
    }
    {
        QTextEdit edit;
        InputLimit::setByteLimit(&edit, 6);
        edit.setPlainText(QStringLiteral("登記簿上の住所"));
        EXPECT_EQ(edit.toPlainText(), QStringLiteral("登記簿上の住所"));
        edit.clear();
        commit(&edit, QStringLiteral("登記簿上"));
        EXPECT_EQ(edit.toPlainText(), QStringLiteral("登記簿"));
    }
}

// Stored line breaks are CR LF; a box shows each as one break and gives it back.
TEST(InputLimit, MultiLineBoxRoundTripsCrLf) {
    QPlainTextEdit edit;
    InputLimit::setTextWithCrLf(&edit, QStringLiteral("東京都\r\n千代田区\r\n"));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("東京都\n千代田区\n"));
    EXPECT_EQ(InputLimit::textWithCrLf(&edit), QStringLiteral("東京都\r\n千代田区\r\n"));
}

TEST(InputLimit, MultiLineByteLength) {
    EXPECT_EQ(InputLimit::multiLineByteLength(QString()), 0);
    EXPECT_EQ(InputLimit::multiLineByteLength(QStringLiteral("a\r\nb")), 4);
    EXPECT_EQ(InputLimit::multiLineByteLength(QStringLiteral("a\nあ")), 5);
    EXPECT_EQ(InputLimit::multiLineByteLength(QStringLiteral("a") + QChar(0x2029) + QStringLiteral("b")), 4);
}

TEST(InputLimit, HalfWidthKanaConversion) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"やまだ", u"ﾔﾏﾀﾞ"}, {u"ヤマダ", u"ﾔﾏﾀﾞ"},         {u"パーティー", u"ﾊﾟｰﾃｨｰ"}, {u"ゔぁ", u"ｳﾞｧ"},
        {u"ヶ", u"ヶ"},       {u"山田　ﾀﾛｳ", u"山田　ﾀﾛｳ"}, {u"ＡＢＣ", u"ＡＢＣ"},     {u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.in).toStdString());
        EXPECT_EQ(InputLimit::toHalfWidthKana(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
    }
}

// Leaving a kana box converts what was typed; staying in it does not.
TEST(InputLimit, KanaBoxConvertsOnLeaving) {
    QLineEdit edit;
    InputLimit::convertToHalfWidthKanaOnLeave(&edit);
    commit(&edit, QStringLiteral("やまだ"));
    EXPECT_EQ(edit.text(), QStringLiteral("やまだ"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &out);
    EXPECT_EQ(edit.text(), QStringLiteral("ﾔﾏﾀﾞ"));
}

TEST(InputLimit, ImeOffAsksForLatinInput) {
    QLineEdit digits;
    QLineEdit name;
    InputLimit::setImeMode(&digits, InputLimit::ImeMode::Off);
    InputLimit::setImeMode(&name, InputLimit::ImeMode::Hiragana);
    EXPECT_TRUE(digits.inputMethodHints() & Qt::ImhLatinOnly);
    EXPECT_FALSE(name.inputMethodHints() & Qt::ImhLatinOnly);
}
