// Person > 検索: the find-person dialog in a loop with the window. Each test
// scripts the showings of one run of the command and records, at each
// showing, whom the search before found.
#include "mainwindow/frmDiagram.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgLoadSetting.h"
#include "entry/frmDgSearchPerson.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/grid/GridControl.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

namespace {

constexpr uint8_t First = 1; // 検索
constexpr uint8_t Next = 2;  // 次検索

// One showing of the dialog: what is typed and which button is pressed.
struct Step {
    const char* surname;
    const char* givenName;
    uint8_t method;
    uint8_t button;
    int expected; // index into the fixture's persons of the hit; -1 none
};

class frmDiagramSearchTest : public MainWindowTest {
protected:
    // 山田 太郎 (from newDiagram), then the persons below with their kana.
    void SetUp() override {
        MainWindowTest::SetUp();
        m_window = started();
        newDiagram(*m_window, DiagramKind::Explanation);
        m_ids << idOf(*m_window, QStringLiteral("太郎"));
        const struct {
            const char16_t *surname, *givenName, *surnameKana, *givenNameKana;
        } persons[] = {
            {u"山田", u"花子", u"ﾔﾏﾀﾞ", u"ﾊﾅｺ"},   // 1
            {u"小山", u"一郎", u"ｺﾔﾏ", u"ｲﾁﾛｳ"},   // 2
            {u"鈴木", u"１郎", u"ｽｽﾞｷ", u""},      // 3
            {u"真倉", u"蓮", u"McLean", u"ﾚﾝ"},    // 4
        };
        for (const auto& p : persons) {
            PersonData person;
            person.surname = QString::fromUtf16(p.surname);
            person.givenName = QString::fromUtf16(p.givenName);
            person.surnameKana = QString::fromUtf16(p.surnameKana);
            person.givenNameKana = QString::fromUtf16(p.givenNameKana);
            person.sex = Sex::Female;
            m_ids << DiagramCommands::AddPerson(m_window->Session(), person, DiagramCommands::NewRelation());
        }
        m_window->State().IsModified = false;
        m_window->State().CanUndo = 1;
        m_ui.clearRecord();
    }

    // Queues the steps and a final ｷｬﾝｾﾙ; each showing records the person
    // found by the search before it (0 none) and the outcome line.
    void script(const std::vector<Step>& steps) {
        m_found.clear();
        m_lines.clear();
        auto record = [this](frmDgSearchPerson& dialog, bool searchFollows) {
            m_found << m_window->Edit().SelPersonID;
            m_lines << (!dialog.lblResult->isHidden() ? dialog.lblResult->text() : QString());
            if (searchFollows)
                m_window->Edit().SelPersonID = 0;
        };
        for (const Step& s : steps) {
            m_ui.thenDialog([record, s](QDialog& d) {
                auto& dialog = static_cast<frmDgSearchPerson&>(d);
                record(dialog, true);
                dialog.txtSearchName[0]->setText(QString::fromUtf8(s.surname));
                dialog.txtSearchName[1]->setText(QString::fromUtf8(s.givenName));
                dialog.optSearchOption[s.method]->setChecked(true);
                dialog.cmdSearch[s.button - 1]->click();
            });
        }
        m_ui.thenDialog([this, record](QDialog& d) {
            auto& dialog = static_cast<frmDgSearchPerson&>(d);
            record(dialog, false);
            lookAt(dialog);
            dialog.cmdCancel->click();
        });
    }
    // Runs the steps through the menu item; checks each hit in order.
    void run(const std::vector<Step>& steps) {
        script(steps);
        m_window->MenuItem(QStringLiteral("mnuPersonSearch"))->trigger();
        ASSERT_EQ(m_found.size(), int(steps.size()) + 1);
        for (size_t k = 0; k < steps.size(); ++k) {
            SCOPED_TRACE(QStringLiteral("step %1: '%2' '%3'")
                             .arg(k)
                             .arg(QString::fromUtf8(steps[k].surname), QString::fromUtf8(steps[k].givenName))
                             .toStdString());
            const int expected = steps[k].expected;
            EXPECT_EQ(m_found[int(k) + 1], expected < 0 ? 0 : m_ids[expected]);
            EXPECT_EQ(m_lines[int(k) + 1], expected < 0 ? QStringLiteral("見つかりませんでした。") : QString());
        }
        EXPECT_FALSE(m_window->State().IsModified);
        EXPECT_EQ(m_window->State().CanUndo, 1);
    }
    // With QUORVANE_SCREENSHOTS set and m_picture named: the screen with the
    // window and the dialog after the last search, as <m_picture>.png.
    void lookAt(QDialog& dialog) {
        const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
        if (folder.isEmpty() || m_picture.isEmpty())
            return;
        QDir().mkpath(folder);
        dialog.show();
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QTest::qWait(50);
        }
        if (QScreen* screen = m_window->screen())
            screen->grabWindow(0).save(QDir(folder).filePath(m_picture + QStringLiteral(".png")));
        dialog.grab().save(QDir(folder).filePath(m_picture + QStringLiteral("_dialog.png")));
        dialog.hide();
        // Closer, about the same centre, so the boxes' texts can be read.
        CanvasView* view = m_window->VDStd1;
        const double height = view->viewHeight();
        view->setViewHeight(height / 4);
        view->redraw();
        QApplication::processEvents();
        m_window->grab().save(QDir(folder).filePath(m_picture + QStringLiteral("_close.png")));
        view->setViewHeight(height);
    }
    CanvasEntity* frameOf(int32_t id) const {
        return m_window->State().Document.indexes().findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                                  QStringLiteral("PersonID"), id);
    }
    CanvasSelectionSet& selection() const { return *m_window->State().Document.selectionSet(SelectionSetName); }

    std::unique_ptr<frmDiagram> m_window;
    QVector<int32_t> m_ids;
    QVector<int32_t> m_found;
    QStringList m_lines;
    QString m_picture;
};

TEST_F(frmDiagramSearchTest, OrderWrappingAndMethods) {
    m_picture = QStringLiteral("search_not_found");
    run({
        {"山田", "", 0, Next, 0},  // 次検索 first starts at the first person
        {"山田", "", 0, Next, 1},  // then the second match
        {"山田", "", 0, Next, 0},  // and round again
        {"山田", "", 0, Next, 1},
        {"山田", "", 0, First, 0}, // 検索 starts again
        {"小山", "", 0, First, 2}, // one match: found again
        {"小山", "", 0, Next, 2},
        {"", "花子", 0, First, 1}, // given name only
        {"鈴木", "", 0, First, 3}, // surname only
        {"山", "", 0, First, 0},   // 先頭が同じ: 山田 twice, never 小山
        {"山", "", 0, Next, 1},
        {"山", "", 0, Next, 0},
        {"山", "", 1, First, 0},   // 一部に含む: 小山 too
        {"山", "", 1, Next, 1},
        {"山", "", 1, Next, 2},
        {"山田", "一郎", 0, First, -1}, // both tests must pass
    });
}

// Kanji code for code; kana whatever the width, kana type or letter case.
TEST_F(frmDiagramSearchTest, KanjiExactKanaFolded) {
    run({
        {"", "1", 1, First, -1},
        {"", "１", 1, First, 3},
        {"やまだ", "", 0, First, 1},
        {"ヤマダ", "", 0, First, 1},
        {"ﾔﾏﾀﾞ", "", 0, First, 1},
        {"やまだ", "はな", 0, First, 1},
        {"ｍｃｌ", "", 0, First, 4},
        {"EAN", "れ", 1, First, 4},
        {"だ", "", 0, First, -1}, // kana prefix
        {"だ", "", 1, First, 1},
        {"佐藤", "", 0, First, -1},
        {"鈴木", "", 0, First, 3}, // a hit hides the line again
    });
}

// After a hit: the person selected, its row current, its frame alone in
// "Selection" and the view centred on the frame's middle.
TEST_F(frmDiagramSearchTest, HitSelectsRowFrameAndCentre) {
    const int32_t hanako = m_ids[1];
    CanvasEntity* frame = frameOf(hanako);
    ASSERT_NE(frame, nullptr);
    selection().add(frameOf(m_ids[2]));
    m_window->VDStd1->setViewCenter(QPointF(-500, -500));
    m_picture = QStringLiteral("search_hit");
    run({{"", "花子", 0, First, 1}});
    EXPECT_EQ(m_window->Edit().SelPersonID, hanako);
    EXPECT_EQ(m_window->vsfgPerson->textMatrix(m_window->vsfgPerson->row(), 0).toInt(), hanako);
    ASSERT_EQ(selection().count(), 1);
    EXPECT_EQ(selection().item(0), frame);
    const QPointF corner = frame->insertionPoint();
    const QPointF centre = m_window->VDStd1->viewCenter();
    EXPECT_DOUBLE_EQ(centre.x(), corner.x() + frame->width() / 2);
    EXPECT_DOUBLE_EQ(centre.y(), corner.y() + frame->height() / 2);
    EXPECT_FALSE(m_window->Edit().IsSettingGridRow);
}

// A person whose box is missing: the row becomes current and the search
// reports the hit, but nothing stays selected and the view stays.
TEST_F(frmDiagramSearchTest, PersonWithoutFrame) {
    const int32_t ichiro = m_ids[2];
    frameOf(ichiro)->deleteEntity();
    ASSERT_EQ(frameOf(ichiro), nullptr);
    selection().add(frameOf(m_ids[1]));
    const QPointF before = m_window->VDStd1->viewCenter();
    run({{"小山", "", 0, First, 2}});
    EXPECT_EQ(m_window->vsfgPerson->textMatrix(m_window->vsfgPerson->row(), 0).toInt(), ichiro);
    EXPECT_EQ(selection().count(), 0);
    EXPECT_EQ(m_window->VDStd1->viewCenter(), before);
}

// The button beside the grid and F3 start the same search; without an open
// diagram the command shows nothing.
TEST_F(frmDiagramSearchTest, ButtonAndF3StartIt) {
    script({{"小山", "", 0, First, 2}});
    m_window->cmdSearchPerson->click();
    EXPECT_EQ(m_ui.shownDialogs(), (QStringList{QStringLiteral("人物検索"), QStringLiteral("人物検索")}));
    EXPECT_EQ(m_found.value(1), m_ids[2]);

    m_ui.clearRecord();
    script({});
    m_window->activateWindow();
    QApplication::setActiveWindow(m_window.get());
    QTest::keyClick(m_window.get(), Qt::Key_F3);
    EXPECT_EQ(m_ui.shownDialogs(), QStringList{QStringLiteral("人物検索")});

    m_ui.clearRecord();
    m_ui.answerDialogsWith([](QDialog&) { return true; }); // the save-type question, if asked
    m_window->State().IsModified = false;
    m_window->MenuItem(QStringLiteral("mnuFileClose"))->trigger();
    ASSERT_FALSE(m_window->Session().IsOpen);
    m_ui.clearRecord();
    m_window->mnuPersonSearch_Click();
    m_window->cmdSearchPerson->click();
    EXPECT_TRUE(m_ui.shownDialogs().isEmpty());
}

// A diagram without persons: every search reports not found.
class frmDiagramSearchEmptyTest : public MainWindowTest {};

TEST_F(frmDiagramSearchEmptyTest, EmptyDiagramFindsNobody) {
    auto w = started();
    chooseFormat(m_ui, DiagramKind::Explanation);
    closeDialog(m_ui); // no first person
    w->MenuItem(QStringLiteral("mnuFileNew"))->trigger();
    ASSERT_TRUE(w->Session().IsOpen);
    ASSERT_EQ(w->State().gclsPerson.PersonNum(), 0);
    m_ui.clearRecord();
    QStringList lines;
    for (uint8_t button : {First, Next}) {
        m_ui.thenDialog([button](QDialog& d) {
            auto& dialog = static_cast<frmDgSearchPerson&>(d);
            dialog.txtSearchName[0]->setText(QStringLiteral("山田"));
            dialog.cmdSearch[button - 1]->click();
        });
    }
    m_ui.thenDialog([&lines](QDialog& d) {
        auto& dialog = static_cast<frmDgSearchPerson&>(d);
        lines << (!dialog.lblResult->isHidden() ? dialog.lblResult->text() : QString());
        dialog.cmdCancel->click();
    });
    w->MenuItem(QStringLiteral("mnuPersonSearch"))->trigger();
    EXPECT_EQ(m_ui.shownDialogs().size(), 3);
    EXPECT_EQ(lines, QStringList{QStringLiteral("見つかりませんでした。")});
    EXPECT_EQ(w->Edit().SelPersonID, 0);
}

} // namespace
