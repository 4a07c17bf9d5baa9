// File > インポート... with the diagram chooser scripted and the import
// window replaced by a double: the refusals, the cancels, the collected
// points and prompt, and the placement click that completes the import.
// With QUORVANE_SCREENSHOTS set, a picture of an import beside the open
// diagram's person in each writing direction.
#include "mainwindow/frmDiagram.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/support/ImportSourceDouble.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/grid/GridControl.h"
#include "platform/ini/IniFile.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <deque>

namespace {

// An import window that says when it is dropped.
class WatchedSource : public ImportSourceDouble {
public:
    // The count goes up when a window is made and down when it is destroyed, so it tells how many
    // exist at that moment. It is held by reference because the fixture has to read it after the
    // window itself is gone.
    explicit WatchedSource(int& alive) : m_alive(alive) { ++m_alive; }
    ~WatchedSource() override { --m_alive; }

private:
    int& m_alive;
};

// One writing direction with the two corners the import should collect from the same area. Y grows
// upwards, so -20 is the top edge: horizontal writing starts at the top left (10, -20), vertical
// writing at the top right (60, -20), and the second point is the diagonally opposite corner.
struct DirectionCase {
    int16_t direction;
    const char* name;
    QPointF anchor, opposite; // collected points for the area (10, -80)-(60, -20)
};

class frmDiagramImportTest : public MainWindowTest, public ::testing::WithParamInterface<DirectionCase> {
protected:
    // Leaves a saved open diagram DATA0001 and two more folders on disk, DATA0002 of the other
    // direction and DATA0003 of the same one. The tests name these folders as choices, so the
    // assertion on DATA0001 guards their premise.
    void SetUp() override {
        MainWindowTest::SetUp();
        w = started();
        newDiagram(*w, DiagramKind::Explanation, GetParam().direction);
        ASSERT_TRUE(w->SaveData(0));
        ASSERT_EQ(w->Session().DataFolder, QStringLiteral("DATA0001"));
        const int16_t other = GetParam().direction == 0 ? 1 : 0;
        writeDiagram(QStringLiteral("DATA0002"), QStringLiteral("横の図"), other);
        writeDiagram(QStringLiteral("DATA0003"), QStringLiteral("同じ向き"), GetParam().direction);
        answerFileDialogs(
            m_ui, [] { return QStringLiteral("山田家"); },
            [this] {
                // An exhausted queue gives a null string, which stands for Cancel in the chooser.
                // The check must come before front(), which is undefined on an empty deque.
                if (m_choices.empty())
                    return QString();
                const QString next = m_choices.front();
                m_choices.pop_front();
                return next;
            });
        // The maker runs when the command reaches the import window, not here, so m_confirm takes
        // effect if it is set before the command. Ownership goes to the caller with the returned
        // pointer.
        w->SetImportSourceMaker([this](QWidget*) {
            ++m_made;
            auto source = std::make_unique<WatchedSource>(m_alive);
            source->confirm = m_confirm;
            source->area = {10, -80, 60, -20};
            // The ids 21, 22 and 30 belong to the source diagram. The tests find the placed
            // persons by name, because the import may number them differently.
            source->addPerson(21, QStringLiteral("一郎"), Sex::Male, vertical() ? 43.5 : 10, -20);
            source->addPerson(22, QStringLiteral("花子"), Sex::Female, vertical() ? 10 : 90, -20);
            source->couples.push_back(CoupleRelData{30, 21, 22, 1});
            m_source = source.get();
            return source;
        });
    }
    bool vertical() const { return GetParam().direction == WritingDirection::Vertical; }
    // Writes just the Data.ini of a diagram, without a drawing. That is enough here because the
    // import window is a double. A failed assertion in this helper leaves the helper, not SetUp.
    void writeDiagram(const QString& folder, const QString& name, int16_t direction) {
        const QString path = QDir(group()).filePath(folder);
        ASSERT_TRUE(QDir().mkpath(path));
        IniFile ini;
        ini.setValue(QStringLiteral("Data"), QStringLiteral("Version"), QStringLiteral("110"));
        ini.setValue(QStringLiteral("Data"), QStringLiteral("名称"), name);
        ini.setValue(QStringLiteral("Data"), QStringLiteral("名称カナ"), QStringLiteral("ｱ"));
        ini.setValue(QStringLiteral("Diagram"), QStringLiteral("図面書式"), QString::number(direction));
        ASSERT_TRUE(ini.save(QDir(path).filePath(QStringLiteral("Data.ini"))));
    }

    std::unique_ptr<frmDiagram> w;
    std::deque<QString> m_choices;
    bool m_confirm = true;
    int m_made = 0;
    int m_alive = 0;
    // Not owned: it dangles once the main window drops the source, so it may be read only while
    // m_alive shows the source still exists.
    ImportSourceDouble* m_source = nullptr;
};

// The open diagram and one of the other direction are refused in turn; the
// third choice reaches the import window, whose OK arms the placement.
TEST_P(frmDiagramImportTest, RefusalsThenPlacement) {
    // A refusal brings the chooser back within the same command, so one click uses up all three
    // choices. The two refusals each show a box and need an answer queued beforehand.
    m_choices = {QStringLiteral("DATA0001"), QStringLiteral("DATA0002"), QStringLiteral("DATA0003")};
    m_ui.answer(MsgResult::OK);
    m_ui.answer(MsgResult::OK);
    w->mnuFileImport_Click();
    ASSERT_EQ(m_ui.boxes().size(), 2u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("現在開いている図面は、選択できません。"));
    EXPECT_EQ(m_ui.boxes()[1].text, QStringLiteral("図面の様式（縦書き・横書き）が異なるため、インポートできません。"));
    for (const ScriptedUi::Box& box : m_ui.boxes()) {
        EXPECT_EQ(box.title, QStringLiteral("インポート"));
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    }
    // One window for three choices: the refused diagrams are turned away before an import window
    // is made.
    ASSERT_EQ(m_made, 1);
    EXPECT_EQ(m_source->opened, QStringList{QStringLiteral("DATA0003")});
    EXPECT_EQ(m_source->shown, 1);
    EXPECT_EQ(w->Edit().Mode, CanvasModeCode::ImportPlace);
    // The count is asserted first because the two points are indexed below.
    ASSERT_EQ(w->Edit().JointPointCount, 2);
    EXPECT_EQ(QPointF(w->Edit().JointPoints[0].x, w->Edit().JointPoints[0].y), GetParam().anchor);
    EXPECT_EQ(QPointF(w->Edit().JointPoints[1].x, w->Edit().JointPoints[1].y), GetParam().opposite);
    EXPECT_TRUE(w->fraNavigation->isVisible());
    EXPECT_EQ(w->lblNavigation->text(), QStringLiteral("【インポート】\r\n挿入したい位置を指示してください。"));
    // Arming the placement changes nothing in the diagram; the flag turns true after the click.
    EXPECT_FALSE(w->State().IsModified);

    // The click beside the open diagram's person places the two.
    const int32_t taro = idOf(*w, QStringLiteral("太郎"));
    CanvasEntity* frame = w->State().Document.indexes().findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                                      QStringLiteral("PersonID"), taro);
    ASSERT_NE(frame, nullptr);
    const CanvasBox box = frame->boundingBox();
    // The point lies 20 units beyond the person's box, on the side where the import has room. With
    // the anchor at the right corner, a vertical area 50 wide reaches from minX - 70 to minX - 20;
    // a horizontal one goes from maxX + 20 to maxX + 70.
    const QPointF at = vertical() ? QPointF(box.minX - 20, box.maxY) : QPointF(box.maxX + 20, box.maxY);
    // The view must show the click point before it is turned into a pixel. A pixel computed before
    // the fit would belong to the old zoom and hit another place.
    w->VDStd1->fitBox(CanvasBox{box.minX - 120, box.minY - 80, box.maxX + 120, box.maxY + 20});
    QApplication::processEvents();
    const QPoint pixel = w->VDStd1->toPixel(at).toPoint();
    QTest::mouseMove(w->VDStd1, pixel);
    QTest::mouseClick(w->VDStd1, Qt::LeftButton, Qt::NoModifier, pixel);
    QApplication::processEvents();
    // Still the two refusal boxes from above, as the record was not cleared.
    EXPECT_TRUE(m_ui.boxes().size() == 2u) << "no error box";
    EXPECT_EQ(w->Edit().Mode, CanvasModeCode::Select);
    EXPECT_EQ(m_alive, 0) << "the import window is dropped after the placement";
    EXPECT_FALSE(w->fraNavigation->isVisible());
    EXPECT_TRUE(w->State().IsModified);
    // 太郎 and the two imported persons make 3; the grid has a heading row as well, so 4 rows, with
    // 花子 in the last one, row 3.
    EXPECT_EQ(w->State().gclsPerson.GetPersonNum(), 3);
    EXPECT_EQ(w->vsfgPerson->rows(), 4);
    EXPECT_EQ(w->vsfgPerson->textMatrix(3, 1), QStringLiteral("佐藤　花子"));
    for (const QString& name : {QStringLiteral("一郎"), QStringLiteral("花子")})
        EXPECT_NE(w->State().Document.indexes().findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                              QStringLiteral("PersonID"), idOf(*w, name)),
                  nullptr);

    if (const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOTS"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        if (const std::optional<CanvasBox> family = w->State().Document.entityExtents())
            w->VDStd1->fitBox(*family);
        w->VDStd1->redraw();
        QApplication::processEvents();
        w->grab().save(QDir(shots).filePath(QStringLiteral("import_%1.png").arg(QLatin1String(GetParam().name))));
    }
}

// Cancel in the chooser makes no import window; Cancel in the import window
// drops it and leaves plain selection without a prompt.
TEST_P(frmDiagramImportTest, CancelsLeaveSelectMode) {
    // No choices are queued, so the chooser answers as if cancelled.
    w->mnuFileImport_Click();
    EXPECT_EQ(m_made, 0);
    EXPECT_EQ(w->Edit().Mode, CanvasModeCode::Select);

    // Set before the command because the maker copies it into the new window.
    m_confirm = false;
    m_choices = {QStringLiteral("DATA0003")};
    w->mnuFileImport_Click();
    EXPECT_EQ(m_made, 1);
    EXPECT_EQ(m_alive, 0);
    EXPECT_EQ(w->Edit().Mode, CanvasModeCode::Select);
    EXPECT_FALSE(w->fraNavigation->isVisible());
    EXPECT_TRUE(m_ui.boxes().empty());

    // Armed, then another command ends the mode: the import is dropped.
    m_confirm = true;
    m_choices = {QStringLiteral("DATA0003")};
    w->mnuFileImport_Click();
    ASSERT_EQ(w->Edit().Mode, CanvasModeCode::ImportPlace);
    // The source outlives its dialog while the placement is pending. Clearing the mode has to
    // release it, and the person count of 1 shows that nothing was placed on the way.
    EXPECT_EQ(m_alive, 1);
    w->DgClearMode();
    EXPECT_EQ(m_alive, 0);
    EXPECT_EQ(w->State().gclsPerson.GetPersonNum(), 1);
}

// Both tests run once for each direction. The name becomes part of the test's name, where only
// letters, digits and underscores are allowed, and of the screenshot's file name.
INSTANTIATE_TEST_SUITE_P(
    Directions, frmDiagramImportTest,
    ::testing::Values(DirectionCase{WritingDirection::Horizontal, "horizontal", {10, -20}, {60, -80}},
                      DirectionCase{WritingDirection::Vertical, "vertical", {60, -20}, {10, -80}}),
    [](const auto& info) { return std::string(info.param.name); });

// The import window comes with the program: the command is on while a
// diagram is open, off without one.
TEST_F(MainWindowTest, ImportFollowsTheOpenDiagram) {
    // Uses the plain base fixture, as the check doesn't depend on a direction and must begin
    // without a diagram, which the import fixture would already have opened.
    auto w = started();
    EXPECT_FALSE(w->MenuItem(QStringLiteral("mnuFileImport"))->isEnabled());
    EXPECT_FALSE(w->Toolbar1Button(QStringLiteral("Import"))->isEnabled());
    newDiagram(*w, DiagramKind::Explanation);
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuFileImport"))->isEnabled());
    EXPECT_TRUE(w->Toolbar1Button(QStringLiteral("Import"))->isEnabled());
}

} // namespace
