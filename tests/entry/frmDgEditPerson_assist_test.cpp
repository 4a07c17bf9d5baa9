// The person editor's assistance: the surname's kana from the readings, the
// surname and address pickers, and the postal-code search.
#include "entry/frmDgEditPerson.h"

#include "common/AppPaths.h"
#include "entry/frmDgSelAddressHistory.h"
#include "entry/frmDgSelFNameHistory.h"
#include "entry/frmSearchPost.h"
#include "entry/support/EntryDriver.h"
#include "entry/support/PostDbFixture.h"
#include "model/CCalendar.h"
#include "model/CPerson.h"
#include "platform/db/Database.h"
#include "platform/grid/GridControl.h"
#include "platform/ui/widgets/InputLimit.h"
#include "support/ScriptedUi.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Readings of a surname: n of them, "ﾖﾐ1" … "ﾖﾐn".
QStringList readings(int n) {
    QStringList list;
    for (int i = 1; i <= n; ++i)
        list << u("ﾖﾐ") + QString::number(i);
    return list;
}

PersonData person(const char* surname, const char* kana, const char* given, const char* address = "",
                  const char* mail = "", const char* domicile = "") {
    PersonData p;
    p.surname = u(surname);
    p.surnameKana = u(kana);
    p.givenName = u(given);
    p.address = u(address);
    p.postalCode = u(mail);
    p.domicile = u(domicile);
    return p;
}

// A Material folder with surnames of 0, 1, 3, 10 and 12 readings, and a
// diagram whose surnames and addresses repeat and differ.
class EditorAssistTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        SetMaterialFolder(m_dir.path());
        Database db = Database::create(m_dir.filePath(u("Name.mdb")),
                                       u("CREATE TABLE \"苗字\" (\"苗字漢字\" TEXT NOT NULL, \"苗字ｶﾅ\" TEXT NOT NULL);"));
        const std::pair<const char*, int> surnames[] = {{"一", 1}, {"三", 3}, {"十", 10}, {"十二", 12}};
        for (const auto& [surname, count] : surnames) {
            for (const QString& reading : readings(count))
                db.execute(u("INSERT INTO \"苗字\" VALUES (?, ?)"), {u(surname), reading});
        }
        for (const PersonData& p : {
                 person("山田", "ﾔﾏﾀﾞ", "太郎", "東京都千代田区\r\n丸の内", "100-0005", "大阪府大阪市北区"),
                 person("山田", "ﾔﾏﾀﾞ", "花子", "東京都千代田区\r\n丸の内", "100-0005"),
                 person("", "", "次郎"),
                 person("山田", "ﾔﾏﾀﾞｶﾞ", "一郎", "東京都港区芝"),
                 person("佐藤", "ｻﾄｳ", "良子", "", "", "京都府京都市\r\n上京区"),
                 person("山田", "ﾔﾏﾀﾞ", "三郎"),
             })
            m_store.AddPersonData(p);
    }
    void TearDown() override { SetMaterialFolder(QString()); }

    static QStringList rowsOf(GridControl* grid, std::initializer_list<int> cols) {
        QStringList rows;
        for (int row = 1; row < grid->rows(); ++row) {
            QStringList cells;
            for (int col : cols)
                cells << grid->textMatrix(row, col);
            rows << cells.join(u("|"));
        }
        return rows;
    }

    QTemporaryDir m_dir;
    CCalendar m_calendar;
    CPerson m_store;
    ScriptedUi m_ui;
};

} // namespace

// No reading: nothing; one: taken at once; more: one numbered item per
// reading, the separator and the cancel item, and the chosen item's reading
// taken exactly (the tenth of ten, the twelfth of twelve).
TEST_F(EditorAssistTest, KanaReadings) {
    struct Case {
        const char* surname;
        int readings;
        int chosen; // item index taken, -1 the cancel item
        const char* kana;
    } cases[] = {
        {"無", 0, -1, "前"}, {"", 0, -1, "前"},         {"一", 1, -1, "ﾖﾐ1"},   {"三", 3, 1, "ﾖﾐ2"},
        {"三", 3, -1, "前"}, {"十", 10, 9, "ﾖﾐ10"},    {"十二", 12, 11, "ﾖﾐ12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surname + std::string(" ") + std::to_string(c.chosen));
        frmDgEditPerson editor(m_store, m_calendar, false, false, QString());
        editor.show();
        editor.txtFNameKanji->setText(u(c.surname));
        editor.txtFNameKana->setText(u("前"));
        editor.imgSearchFNameKana->click();
        if (c.readings < 2) {
            EXPECT_FALSE(editor.mnuKana->isVisible());
            EXPECT_EQ(editor.txtFNameKana->text(), u(c.kana));
            continue;
        }
        ASSERT_TRUE(editor.mnuKana->isVisible());
        EXPECT_EQ(editor.mnuKana->pos(), editor.txtFNameKana->mapToGlobal(QPoint(0, editor.txtFNameKana->height())))
            << "the menu opens under the kana box";
        const QList<QAction*> actions = editor.mnuKana->actions();
        ASSERT_EQ(actions.size(), c.readings + 2);
        for (int i = 0; i < c.readings; ++i)
            EXPECT_EQ(actions[i]->text(), QStringLiteral("&%1 ﾖﾐ%1").arg(i + 1));
        EXPECT_TRUE(actions[c.readings]->isSeparator());
        EXPECT_EQ(actions[c.readings + 1]->text(), u("&0 (キャンセル)"));
        (c.chosen >= 0 ? actions[c.chosen] : actions.back())->trigger();
        editor.mnuKana->hide();
        EXPECT_EQ(editor.txtFNameKana->text(), u(c.kana));
    }
}

// Entering the empty kana box proposes the reading; a box that holds text,
// an empty surname, or the focus coming back from the menu does nothing.
TEST_F(EditorAssistTest, KanaOnFocusOnlyIntoAnEmptyBox) {
    frmDgEditPerson editor(m_store, m_calendar, false, false, QString());
    editor.show();
    auto enterKana = [&editor](Qt::FocusReason reason) {
        QFocusEvent event(QEvent::FocusIn, reason);
        QApplication::sendEvent(editor.txtFNameKana, &event);
    };
    enterKana(Qt::TabFocusReason);
    EXPECT_TRUE(editor.txtFNameKana->text().isEmpty()) << "no surname, no reading";

    editor.txtFNameKanji->setText(u("一"));
    enterKana(Qt::TabFocusReason);
    EXPECT_EQ(editor.txtFNameKana->text(), u("ﾖﾐ1"));
    editor.txtFNameKanji->setText(u("三"));
    enterKana(Qt::MouseFocusReason);
    EXPECT_EQ(editor.txtFNameKana->text(), u("ﾖﾐ1"));
    EXPECT_FALSE(editor.mnuKana->isVisible()) << "a filled box is never looked up again";

    editor.txtFNameKana->clear();
    enterKana(Qt::PopupFocusReason);
    EXPECT_FALSE(editor.mnuKana->isVisible()) << "the focus back from a closed menu would open it again";
    enterKana(Qt::BacktabFocusReason);
    EXPECT_TRUE(editor.mnuKana->isVisible());
    editor.mnuKana->hide();
}

namespace {
// A character key as the desktop sends it: its text with no Latin key code,
// as for kana typed on a Japanese keyboard.
void typeCharacter(QWidget* target, QChar ch) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &key);
    }
}
} // namespace

// Keys typed on while the readings menu pops up are never lost: the menu
// keeps its own keys (numbers, arrows, Enter, Escape), and any other key
// closes it without a choice and goes to the kana box, Tab moving on.
TEST_F(EditorAssistTest, KeysTypedIntoTheReadingsMenuReachTheForm) {
    struct Case {
        const char* typed;  // keys after the menu opened; "\t" is Tab
        const char* kana;   // the kana box afterwards
        bool focusMovedOn;  // the focus left the kana box for the given name's kana
    } cases[] = {
        {"ｽｽﾞｷ", "ｽｽﾞｷ", false},
        {"ｽｽﾞｷ\tｲﾁﾛｳ", "ｽｽﾞｷ", true},
        {"\tｲﾁﾛｳ", "", true},
        {"2", "ﾖﾐ2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        frmDgEditPerson editor(m_store, m_calendar, false, false, QString());
        editor.show();
        QApplication::setActiveWindow(&editor);
        editor.txtFNameKanji->setText(u("三"));
        editor.txtLNameKanji->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(editor.txtLNameKanji, Qt::Key_Tab);
        ASSERT_TRUE(editor.mnuKana->isVisible()) << "entering the empty kana box pops the readings";
        const QString typed = u(c.typed);
        // Every key goes where a real key goes: to the popup while it is up,
        // else to the focused box.
        for (const QChar ch : typed) {
            QWidget* target = QApplication::activePopupWidget();
            if (!target)
                target = editor.focusWidget();
            ASSERT_NE(target, nullptr);
            if (ch == QLatin1Char('\t'))
                QTest::keyClick(target, Qt::Key_Tab);
            else if (ch.isDigit())
                QTest::keyClick(target, Qt::Key(Qt::Key_0 + ch.digitValue()));
            else
                typeCharacter(target, ch);
            QApplication::processEvents();
        }
        EXPECT_FALSE(editor.mnuKana->isVisible());
        EXPECT_EQ(editor.txtFNameKana->text(), u(c.kana));
        if (c.focusMovedOn) {
            EXPECT_EQ(editor.focusWidget(), editor.txtLNameKana);
            EXPECT_EQ(editor.txtLNameKana->text(), u("ｲﾁﾛｳ")) << "the given name's kana typed after Tab";
        } else {
            EXPECT_EQ(editor.focusWidget(), editor.txtFNameKana);
        }
        const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
        if (!folder.isEmpty() && c.focusMovedOn && QDir().mkpath(folder))
            editor.grab().save(QDir(folder).filePath(u("kana_fast_typing.png")));
        editor.mnuKana->hide();
    }
}

// The surname picker lists each exact (kanji, kana) pair once in first-use
// order, nobody without a surname; OK takes the current row, and without
// one keeps the picker open.
TEST_F(EditorAssistTest, SurnamePicker) {
    frmDgSelFNameHistory picker(m_store);
    EXPECT_EQ(picker.windowTitle(), u("苗字選択"));
    EXPECT_EQ(rowsOf(picker.vsfgPerson, {0, 1}),
              QStringList({u("山田|ﾔﾏﾀﾞ"), u("山田|ﾔﾏﾀﾞｶﾞ"), u("佐藤|ｻﾄｳ")}));
    EXPECT_EQ(picker.vsfgPerson->row(), -1);
    picker.show();
    picker.cmdOK->click();
    EXPECT_TRUE(picker.isVisible());
    EXPECT_FALSE(picker.IsOK());

    picker.vsfgPerson->setRow(2);
    EXPECT_EQ(picker.vsfgPerson->cellBackColor(2, 1), QColor(255, 255, 128));
    EXPECT_NE(picker.vsfgPerson->cellBackColor(1, 1), QColor(255, 255, 128));
    doubleClickCell(picker.vsfgPerson, 3, 0);
    EXPECT_TRUE(picker.IsOK());
    EXPECT_EQ(picker.GetSelFName(), u("佐藤"));
    EXPECT_EQ(picker.GetSelFNameKana(), u("ｻﾄｳ"));

    frmDgSelFNameHistory closed(m_store);
    closed.vsfgPerson->setRow(1);
    closed.reject();
    EXPECT_FALSE(closed.IsOK());
    EXPECT_TRUE(closed.GetSelFName().isEmpty());
}

// The address picker: a row for each person with an address or a domicile,
// nothing merged; every row until an option is clicked, then the rows of the
// view; OK takes the stored text (line breaks kept) and, for an address, its
// postal code.
TEST_F(EditorAssistTest, AddressPicker) {
    frmDgSelAddressHistory picker(m_store);
    EXPECT_EQ(picker.windowTitle(), u("住所選択"));
    GridControl* list = picker.vsfgPerson;
    EXPECT_EQ(rowsOf(list, {0, 1, 2, 3}),
              QStringList({u("東京都千代田区丸の内|大阪府大阪市北区|山田　太郎|100-0005"),
                           u("東京都千代田区丸の内||山田　花子|100-0005"), u("東京都港区芝||山田　一郎|"),
                           u("|京都府京都市上京区|佐藤　良子|")}));
    EXPECT_EQ(list->textMatrix(1, 4), u("東京都千代田区\r\n丸の内"));
    EXPECT_EQ(list->textMatrix(4, 5), u("京都府京都市\r\n上京区"));
    auto shown = [list] {
        std::vector<int> rows;
        for (int row = 1; row < list->rows(); ++row) {
            if (!list->rowHidden(row))
                rows.push_back(row);
        }
        return rows;
    };
    auto shownCols = [list] {
        std::vector<int> cols;
        for (int col = 0; col < list->cols(); ++col) {
            if (!list->colHidden(col))
                cols.push_back(col);
        }
        return cols;
    };
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4})) << "every row until an option is clicked";
    EXPECT_EQ(shownCols(), (std::vector<int>{0, 2}));
    picker.optBaseAddress->click();
    EXPECT_EQ(shown(), (std::vector<int>{1, 4}));
    EXPECT_EQ(shownCols(), (std::vector<int>{1, 2}));
    picker.optAddress->click();
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(shownCols(), (std::vector<int>{0, 2}));

    picker.show();
    picker.cmdOK->click();
    EXPECT_TRUE(picker.isVisible()) << "OK without a row keeps the picker open";
    list->setRow(1);
    picker.cmdOK->click();
    EXPECT_TRUE(picker.IsOK());
    EXPECT_EQ(picker.GetSelAddress(), u("東京都千代田区\r\n丸の内"));
    EXPECT_EQ(picker.GetSelMail(), u("100-0005"));

    // A larger window gives the list the room; a small one changes nothing.
    const int dpi = picker.logicalDpiY();
    auto px = [dpi](int twips) { return int(std::lround(twips * dpi / 1440.0)); };
    picker.resize(px(12000), px(8000));
    QApplication::processEvents();
    EXPECT_EQ(list->geometry().bottom() + 1, picker.height() - px(600));
    EXPECT_EQ(list->geometry().right() + 1, picker.width() - px(120));
    EXPECT_EQ(picker.cmdOK->y(), picker.height() - picker.cmdOK->height() - px(120));
    EXPECT_EQ(picker.cmdCancel->y(), picker.cmdOK->y());
    const QRect large = list->geometry();
    picker.resize(px(2800), px(2800));
    QApplication::processEvents();
    EXPECT_EQ(list->geometry(), large);
}

// The editor's buttons fill its boxes from the pickers: a surname with its
// kana; through the address button a domicile, which empties the postal
// code; through the domicile button, opened in the domicile view, a
// domicile. Cancel changes nothing.
TEST_F(EditorAssistTest, EditorTakesWhatThePickersReturn) {
    frmDgEditPerson editor(m_store, m_calendar, false, false, QString());
    editor.txtMail->setText(u("999-9999"));
    InputLimit::setTextWithCrLf(editor.txtAddress, u("元の住所"));

    m_ui.thenDialog([](QDialog& dialog) {
        auto& picker = dynamic_cast<frmDgSelFNameHistory&>(dialog);
        picker.vsfgPerson->setRow(2);
        picker.cmdOK->click();
    });
    editor.imgSelFName->click();
    EXPECT_EQ(editor.txtFNameKanji->text(), u("山田"));
    EXPECT_EQ(editor.txtFNameKana->text(), u("ﾔﾏﾀﾞｶﾞ"));

    m_ui.thenDialog([](QDialog& dialog) {
        auto& picker = dynamic_cast<frmDgSelAddressHistory&>(dialog);
        EXPECT_TRUE(picker.optAddress->isChecked());
        picker.optBaseAddress->click();
        picker.vsfgPerson->setRow(4);
        picker.cmdOK->click();
    });
    editor.imgSelAddress->click();
    EXPECT_EQ(InputLimit::textWithCrLf(editor.txtAddress), u("京都府京都市\r\n上京区"));
    EXPECT_TRUE(editor.txtMail->text().isEmpty());

    m_ui.thenDialog([](QDialog& dialog) {
        auto& picker = dynamic_cast<frmDgSelAddressHistory&>(dialog);
        EXPECT_TRUE(picker.optBaseAddress->isChecked());
        EXPECT_TRUE(picker.vsfgPerson->rowHidden(2)) << "opened in the domicile view";
        picker.vsfgPerson->setRow(1);
        picker.cmdOK->click();
    });
    editor.imgSelBaseAddress->click();
    EXPECT_EQ(InputLimit::textWithCrLf(editor.txtBaseAddress), u("大阪府大阪市北区"));
    EXPECT_EQ(InputLimit::textWithCrLf(editor.txtAddress), u("京都府京都市\r\n上京区"));

    for (QToolButton* button : {editor.imgSelFName, editor.imgSelAddress, editor.imgSelBaseAddress}) {
        m_ui.thenDialog([](QDialog& dialog) { dialog.reject(); });
        button->click();
    }
    EXPECT_EQ(editor.txtFNameKana->text(), u("ﾔﾏﾀﾞｶﾞ"));
    EXPECT_EQ(InputLimit::textWithCrLf(editor.txtBaseAddress), u("大阪府大阪市北区"));
    EXPECT_EQ(m_ui.shownDialogs(), QStringList({u("苗字選択"), u("住所選択"), u("住所選択"), u("苗字選択"),
                                                u("住所選択"), u("住所選択")}));
}

// The postal-code button searches the typed address, preselected, and takes
// the chosen code; the address stays as typed.
TEST_F(EditorAssistTest, PostalCodeButton) {
    makePostDb(m_dir.path(),
               {{13, 13101, u("千代田区"), "", "1000001", u("千代田")},
                {13, 13101, u("千代田区"), "", "1000005", u("丸の内")},
                {27, 27127, u("大阪市北区"), "", "5300001", u("梅田")}},
               {});
    frmDgEditPerson editor(m_store, m_calendar, false, false, QString());
    InputLimit::setTextWithCrLf(editor.txtAddress, u("東京都千代田区丸の内一丁目"));
    m_ui.thenDialog([](QDialog& dialog) {
        auto& search = dynamic_cast<frmSearchPost&>(dialog);
        EXPECT_EQ(search.vsfgArea->textMatrix(search.vsfgArea->row(), 1), u("丸の内"));
        checkLayout(search, QStringLiteral("frmSearchPost_from_editor"));
        search.cmdOK->click();
    });
    editor.imgSearchPost->click();
    EXPECT_EQ(editor.txtMail->text(), u("100-0005"));
    EXPECT_EQ(InputLimit::textWithCrLf(editor.txtAddress), u("東京都千代田区丸の内一丁目"));

    m_ui.thenDialog([](QDialog& dialog) { dialog.reject(); });
    editor.imgSearchPost->click();
    EXPECT_EQ(editor.txtMail->text(), u("100-0005"));
}

// A tab pasted into the address is removed at once, with a word at the box,
// so that the postal-code search reads the address as the user sees it and
// finds the city; a tab stored in an older address is gone when it is shown.
TEST_F(EditorAssistTest, ATabInTheAddressNeitherStaysNorSpoilsTheSearch) {
    makePostDb(m_dir.path(),
               {{14, 14104, u("横浜市中区"), "", "2310023", u("山下町")},
                {14, 14103, u("横浜市西区"), "", "2200012", u("みなとみらい")}},
               {});
    struct Case {
        const char* name;
        bool pasted; // else stored in the person shown
    } cases[] = {{"pasted", true}, {"stored", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmDgEditPerson editor(m_store, m_calendar, false, false, QString());
        const QString withTab = u("神奈川県横浜市\t中区山下町");
        PersonData person;
        person.surname = u("山田");
        person.sex = Sex::Male;
        person.address = c.pasted ? QString() : withTab;
        editor.SetEditPerson(person);
        editor.show();
        if (c.pasted) {
            QToolTip::showText(QPoint(0, 0), QStringLiteral("(quiet)"));
            QGuiApplication::clipboard()->setText(withTab);
            editor.txtAddress->setFocus();
            editor.txtAddress->paste();
            EXPECT_EQ(QToolTip::text(), InputLimit::controlNotice(true));
            KeepScreenPicture(QStringLiteral("frmDgEditPerson_address_tab"));
        }
        EXPECT_EQ(InputLimit::textWithCrLf(editor.txtAddress), u("神奈川県横浜市中区山下町"));
        m_ui.thenDialog([](QDialog& dialog) {
            auto& search = dynamic_cast<frmSearchPost&>(dialog);
            ASSERT_GE(search.vsfgCity->row(), 1) << "no city found";
            EXPECT_EQ(search.vsfgCity->textMatrix(search.vsfgCity->row(), 1), u("横浜市中区"));
            search.cmdOK->click();
        });
        editor.imgSearchPost->click();
        EXPECT_EQ(editor.txtMail->text(), u("231-0023"));
        editor.cmdOK->click();
        ASSERT_TRUE(editor.IsOK());
        PersonData back;
        editor.GetEditPerson(back);
        EXPECT_EQ(back.address, u("神奈川県横浜市中区山下町"));
    }
    QToolTip::hideText();
}

// The pickers and the kana menu as a person sees them.
TEST_F(EditorAssistTest, Layout) {
    frmDgSelFNameHistory surnames(m_store);
    checkLayout(surnames, QStringLiteral("frmDgSelFNameHistory"));
    frmDgSelAddressHistory addresses(m_store);
    checkLayout(addresses, QStringLiteral("frmDgSelAddressHistory"));

    frmDgEditPerson editor(m_store, m_calendar, false, false, QString());
    editor.show();
    editor.txtFNameKanji->setText(u("三"));
    editor.imgSearchFNameKana->click();
    QApplication::processEvents();
    ASSERT_TRUE(editor.mnuKana->isVisible());
    const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        editor.screen()->grabWindow(0).save(QDir(folder).filePath(u("mnuKana.png")));
    }
    editor.mnuKana->hide();
}
