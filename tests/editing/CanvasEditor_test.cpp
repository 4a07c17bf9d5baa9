// The canvas state machine, driven by event scripts: presses, moves,
// releases, double clicks, keys and wheel steps against a recording window
// and recording completions, checked by the mode, the edit state and the
// calls made. The document's pixel size is 1, so drawing units are pixels.
#include "drawing/DgCanvasNames.h"
#include "drawing/support/DrawingFixture.h"
#include "editing/CanvasEditor.h"

#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using namespace CanvasModeCode;

// Takes the place of the window around the editor. The four questions are answered from public
// fields a test sets beforehand; the commands append one short text each to a shared list. One
// list for the lot lets a test compare not just which commands ran but their order and arguments,
// as in "redraw" before "pointer ".
class RecordingWindow : public CanvasEditorWindow {
public:
    // Grows until a test clears it, so the setup's own presses must be cleared away before the
    // step whose output is compared.
    QStringList calls;
    // False stands for a window without a diagram: the delete key does nothing then and the wheel
    // is cancelled.
    bool open = true;
    // Stays true in these tests, which is why the recorded snap argument reads 1, as in
    // "DgEditRelLine 30,40,1".
    bool snap = true;
    // Decides what a drag over empty canvas becomes: true leads to SelectRect, false to
    // SelectFree.
    bool selectRect = true;
    // With false, moves leave no "coor" text in the list, so the drag tests can expect an empty
    // list after a move. The coordinate test turns it on.
    bool debug = false;

    bool isDiagramOpen() const override { return open; }
    bool snapChecked() const override { return snap; }
    bool selectRectChecked() const override { return selectRect; }
    bool debugMode() const override { return debug; }
    void showCoordinates(const QString& text) override { calls << QStringLiteral("coor ") + text; }
    void selectPersonRow(int32_t id) override { calls << QStringLiteral("row %1").arg(id); }
    void setNavigation(const QString& text) override { calls << QStringLiteral("nav ") + text; }
    void hideEditPanels() override { calls << QStringLiteral("hide panels"); }
    // Records the kind alone; which entity was picked is checked through the selection set
    // instead.
    void showFigurePanel(int16_t kind, const CanvasEntity&) override { calls << QStringLiteral("panel %1").arg(kind); }
    // The recorded text differs from the method's name; the expected lists after a joint edit look
    // for "optRelLineMove".
    void markRelLineMove() override { calls << QStringLiteral("optRelLineMove"); }
    void setPointer(const QString& key) override { calls << QStringLiteral("pointer ") + key; }
    void refresh() override { calls << QStringLiteral("refresh"); }
    void redraw() override { calls << QStringLiteral("redraw"); }
    void closeImportWindow() override { calls << QStringLiteral("close import"); }
    void canvasModeCleared() override { calls << QStringLiteral("mode cleared"); }
};

// Receives the work the editor hands over once a gesture is complete. Nothing is edited here: a
// call is written down with its arguments and answered with one preset result, so a test sees what
// the editor does with success and with failure without any real drawing procedure behind it.
class RecordingCompletions : public CanvasCompletions {
public:
    QStringList calls;
    // The void procedures are recorded the same way but drop this value.
    bool result = true;        // what every procedure reports
    // Empty by default, so that a drag can be armed for any mode. A test adds a mode here to see
    // that the editor does not enter a drag nobody could complete.
    std::set<int16_t> missing; // modes whose procedure does not exist
    // Asked for separately from provides(), because deleting a free figure is started by a key and
    // has no mode of its own.
    bool freeDelete = true;

    bool provides(int16_t mode) const override { return !missing.count(mode); }
    bool providesFreeDelete() const override { return freeDelete; }
    bool DgAppointPage(double x, double y, int16_t kind) override {
        return record(QStringLiteral("DgAppointPage %1,%2,%3").arg(x).arg(y).arg(kind));
    }
    bool DgAddRelLineJoint(double x, double y) override {
        return record(QStringLiteral("DgAddRelLineJoint %1,%2").arg(x).arg(y));
    }
    bool DgDeleteRelLineJoint(double x, double y) override {
        return record(QStringLiteral("DgDeleteRelLineJoint %1,%2").arg(x).arg(y));
    }
    bool DgEditRelLine(double x, double y, bool snap) override {
        return record(QStringLiteral("DgEditRelLine %1,%2,%3").arg(x).arg(y).arg(snap));
    }
    // The frame is written by its type name, so "VDRECT" in the expected text shows that a
    // rectangle was handed over from the selection, whatever handle it got.
    bool DgMoveAttr(CanvasEntity& frame, double dx, double dy, bool snap) override {
        return record(QStringLiteral("DgMoveAttr %1,%2,%3,%4").arg(frame.typeName()).arg(dx).arg(dy).arg(snap));
    }
    bool DgMoveAttrArea(double dx, double dy, bool snap) override {
        return record(QStringLiteral("DgMoveAttrArea %1,%2,%3").arg(dx).arg(dy).arg(snap));
    }
    // The rectangle's two corners are the press point and the release point: a press at (10, 10)
    // released at (30, 40) gives "DgSelectRect 10,10,30,40".
    void DgSelectRect(double x1, double y1, double x2, double y2) override {
        record(QStringLiteral("DgSelectRect %1,%2,%3,%4").arg(x1).arg(y1).arg(x2).arg(y2));
    }
    void DgSelectFree() override { record(QStringLiteral("DgSelectFree")); }
    bool DgAddFreeGeometry(double x, double y, bool snap, bool finish) override {
        return record(QStringLiteral("DgAddFreeGeometry %1,%2,%3,%4").arg(x).arg(y).arg(snap).arg(finish));
    }
    bool DgEditFreeGeometry(double x, double y, bool snap) override {
        return record(QStringLiteral("DgEditFreeGeometry %1,%2,%3").arg(x).arg(y).arg(snap));
    }
    bool DgEditFreeLinePoint(double x, double y) override {
        return record(QStringLiteral("DgEditFreeLinePoint %1,%2").arg(x).arg(y));
    }
    bool ImportPerson(double x, double y, bool snap) override {
        return record(QStringLiteral("ImportPerson %1,%2,%3").arg(x).arg(y).arg(snap));
    }
    bool DgMoveCreator(double dx, double dy, bool snap) override {
        return record(QStringLiteral("DgMoveCreator %1,%2,%3").arg(dx).arg(dy).arg(snap));
    }
    void DgGetInheritanceGuide(int16_t direction, int32_t id) override {
        record(QStringLiteral("DgGetInheritanceGuide %1,%2").arg(direction).arg(id));
    }
    // Prefixed differently from the tool preview below, so a test can tell a move with a button
    // held from one where a tool is waiting for its next click.
    void DgDragPreview(double x, double y) override { record(QStringLiteral("drag preview %1,%2").arg(x).arg(y)); }
    void DgToolPreview(double x, double y) override { record(QStringLiteral("tool preview %1,%2").arg(x).arg(y)); }
    void mnuPersonEdit_Click() override { record(QStringLiteral("mnuPersonEdit_Click")); }
    void mnuPersonDelete_Click() override { record(QStringLiteral("mnuPersonDelete_Click")); }
    void mnuMapFreeDelete_Click() override { record(QStringLiteral("mnuMapFreeDelete_Click")); }

private:
    // The call is stored before the result is returned, so a procedure that reports False still
    // shows up as called.
    bool record(const QString& call) {
        calls << call;
        return result;
    }
};

// The button values are bit flags: tests join them with | to press or release both at once.
constexpr int Left = CanvasEditor::LeftButton;
constexpr int Right = CanvasEditor::RightButton;

// Sets up one drawing with its edit state, the two recorders and the editor under test. Members
// are initialised in the order they are declared, and later ones refer to earlier ones: state
// comes from f, doc and e from state, and the editor takes state, window and done. Moving the
// editor or a reference further up would bind it to something not yet built.
class EditorTest : public ::testing::Test {
public:
    DrawingFixture f;
    DiagramState& state = f.state();
    CanvasDocument& doc = state.Document;
    CanvasEditState& e = state.EditState;
    // The editor's picks land in this set, so tests read the outcome of a press from it. It also
    // stays in use after doc.clear(), which the table tests rely on.
    CanvasSelectionSet& selection = doc.addSelectionSet(QStringLiteral("Selection"));
    RecordingWindow window;
    RecordingCompletions done;
    CanvasEditor editor{state, window, done};

    // With one unit per pixel the pick tolerance of 6 pixels and the drag threshold of 2 can be
    // written straight into the coordinates.
    EditorTest() { doc.setPixelSize(1.0); }

    // A person frame 20 x 10 with its lower-left corner at (x, y).
    CanvasEntity* personFrame(int32_t id, double x, double y) {
        CanvasEntity* frame = doc.addRect({x, y}, 20, 10);
        frame->setLayer(DgLayer::AttrRect);
        frame->setFillMode(1);
        // PropertyDump expects DataType as item 0 and PersonID as item 1, so the order of these
        // two calls matters to it.
        frame->addExtData(DgXData::DataType, 1070, DgDataType::PersonFrame);
        frame->addExtData(DgXData::PersonID, 1071, id);
        return frame;
    }
    // A picked relation line gets one grip at each end and one in the middle of each segment, so n
    // vertices give n + 1 grips: three vertices make four. The counts expected below follow from
    // that.
    CanvasEntity* relationLine(std::vector<QPointF> v) {
        CanvasEntity* line = doc.addPolyline(v);
        line->setLayer(DgLayer::RelationLine);
        line->addExtData(DgXData::DataType, 1070, DgDataType::RelationLine);
        return line;
    }
    // Turns a freshly added shape into a free figure of the given data type, and hands the same
    // entity back so that the table entries can build and return it in one expression.
    CanvasEntity* free(CanvasEntity* entity, int16_t dataType) {
        entity->setLayer(DgLayer::FreeFigure);
        entity->addExtData(DgXData::DataType, 1070, dataType);
        return entity;
    }
    // These three pass drawing coordinates straight to the editor's handlers. For a move, button
    // may be 0, meaning none is held.
    void press(int button, double x, double y) { editor.VDStd1_MouseDown(button, 0, x, y); }
    void move(int button, double x, double y) { editor.VDStd1_MouseMove(button, 0, x, y); }
    void release(int button, double x, double y) { editor.VDStd1_MouseUp(button, 0, x, y); }
    // Empties the two logs but leaves the preset answers, such as result, missing and open, as the
    // test set them.
    void clearCalls() {
        window.calls.clear();
        done.calls.clear();
    }
};

// ---------------------------------------------------------------- DgClearMode

// The whole state goes, the window's part follows once per call, and a
// second call (or one in mode 0 with a selected person) is as safe.
TEST_F(EditorTest, ClearModeResetsStateThenTheWindow) {
    personFrame(5, 0, 0);
    press(Left, 10, 5);
    ASSERT_EQ(e.SelPersonID, 5);
    // Planted by hand, since the recorded guide procedure adds no guides; without them the zero
    // expected below would prove nothing.
    e.GuideLineCount = 1;
    e.GuideLines.resize(1);
    // SelKind and CanUndo are given values here because they must survive: clearing the mode
    // resets the gesture and the selection, not these two.
    e.SelKind = DgDataType::FreeRect;
    state.CanUndo = 1;
    clearCalls();
    // The second round starts from an already cleared state and must still tell the window, with
    // the same two calls as the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        editor.DgClearMode();
        EXPECT_EQ(e.Mode, Select);
        EXPECT_EQ(e.SelPersonID, 0);
        EXPECT_EQ(e.JointPointCount, 0);
        EXPECT_EQ(e.GuideLineCount, 0);
        EXPECT_EQ(selection.count(), 0);
        EXPECT_EQ(e.SelKind, DgDataType::FreeRect);
        EXPECT_EQ(state.CanUndo, 1);
        // The import window is closed before the window hears that the mode is cleared.
        EXPECT_EQ(window.calls, (QStringList{"close import", "mode cleared"}));
        window.calls.clear();
    }
    // Clearing abandons a gesture; it must not complete one, so no procedure runs.
    EXPECT_TRUE(done.calls.isEmpty());
}

// After DgClearMode a press on a former grip picks the entity under it.
TEST_F(EditorTest, ClearedGripsAreNotHit) {
    // Its grips lie at (0, 0), (50, 0) and (100, 0), and the press at x 50 picks the line because
    // no grips exist yet at that moment.
    relationLine({{0, 0}, {100, 0}});
    press(Left, 50, 0);
    ASSERT_EQ(e.SelKind, DgDataType::RelationLine);
    editor.DgClearMode();
    // Had the old grips survived, this point would hit grip 0 and start RelLineGripDrag.
    press(Left, 0, 0);
    EXPECT_EQ(e.Mode, Select);
    EXPECT_EQ(e.GripIndex, -1);
    EXPECT_EQ(selection.count(), 1) << "the line picked again";
}

// The navigation text is passed on as it is, line break included, and an empty text goes through
// too, which is how a finished command wipes it. The debug menu leaves a running command by
// clearing the mode, then enters Properties; the other way round the clearing would put the mode
// back to Select.
TEST_F(EditorTest, SetNavigationAndDebugMenu) {
    editor.DgSetNavigation(QStringLiteral("【ページ】\r\nクリック"));
    editor.DgSetNavigation(QString());
    e.Mode = AddLine;
    editor.mnuDebug_Click();
    EXPECT_EQ(e.Mode, Properties);
    EXPECT_EQ(window.calls, (QStringList{"nav 【ページ】\r\nクリック", "nav ", "close import", "mode cleared"}));
}

// ---------------------------------------------------------------- pick order

// A selected relation line 0..100 along x with a bend: grips at 0, 25, 50,
// 75 (middles) and the ends; an area box around the middle grips.
TEST_F(EditorTest, PickOrderAreaBoxGripsAndTolerance) {
    // A grip of -1 means no grip is hit; an empty pointer text skips the check for a pure pointer
    // call.
    struct Case {
        const char* name;
        bool area;
        QPointF at;
        int16_t mode;
        int16_t grip;
        QString pointer;
    } cases[] = {
        {"area box over a grip in it", true, {50, 10}, AreaDrag, -1, ""},
        {"area box edge included", true, {60, 20}, AreaDrag, -1, ""},
        {"grip exactly 6 px away on both axes", false, {56, 16}, RelLineGripDrag, 2, "UpDown"},
        {"6.01 px away misses", false, {56.01, 10}, Select, -1, ""},
        {"first end grip", false, {-6, 6}, RelLineGripDrag, 0, "FreeWay"},
        {"last end grip", false, {100, 20}, RelLineGripDrag, 4, "FreeWay"},
        {"odd inner grip in vertical writing", false, {25, 10}, RelLineGripDrag, 1, "LeftRight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entities of the case before go, and the set that referred to them is emptied with
        // them.
        doc.clear();
        selection.clear();
        CanvasEntity* line = relationLine({{0, 0}, {50, 0}, {50, 20}, {100, 20}});
        // Grips: (0,0) (25,0) (50,10) (75,20) (100,20). The vertical middle
        // grip 2 moves its segment sideways: vertical writing, even index:
        // "UpDown".
        press(Left, 0, 0);
        // Four vertices give five grips. If this fails, the positions named in the table no longer
        // mean anything.
        ASSERT_EQ(e.GripCount, 5);
        ASSERT_EQ(e.SelKind, DgDataType::RelationLine);
        // The line's own middle grip is at (25, 0), ten units from where the last case presses. A
        // hit at (25, 10) therefore shows that a press compares against the stored grips, not
        // against the line's vertices.
        e.Grips[1] = {25, 10}; // a grip set where the test wants it
        // The press under test must start from mode 0 whatever the setup press or the previous
        // case left armed.
        e.Mode = Select;
        e.AreaActive = c.area;
        // Left, bottom, right, top: x from 40 to 60 and y from 0 to 20. Grip 2 at (50, 10) is
        // inside, so the first case offers both and the box must win. The second case presses the
        // corner (60, 20), which still counts as inside.
        e.AreaBox[0] = 40;
        e.AreaBox[1] = 0;
        e.AreaBox[2] = 60;
        e.AreaBox[3] = 20;
        clearCalls();
        press(Left, c.at.x(), c.at.y());
        EXPECT_EQ(e.Mode, c.mode);
        EXPECT_EQ(e.GripIndex, c.grip);
        if (!c.pointer.isEmpty()) {
            // Grip 2 at (50, 10) pressed at (56, 16) is off by exactly 6 on both axes and still
            // hits, since the tolerance is tested per axis; the straight distance would be about
            // 8.5.
            EXPECT_EQ(window.calls, QStringList{"pointer " + c.pointer}) << "a grip hit refreshes nothing";
        }
        if (c.mode == AreaDrag) {
            EXPECT_EQ(e.JointPointCount, 5);
            EXPECT_EQ(e.JointPoints[0], (PointData{60, 20})) << "vertical writing starts top right";
            EXPECT_EQ(window.calls, QStringList{"refresh"});
        }
        if (c.mode == Select) {
            // At (56.01, 10) the press is 6.01 from grip 2 and from the segment at x 50, so
            // neither the grip test nor the fresh pick that follows finds anything, and the old
            // selection is dropped.
            EXPECT_EQ(e.SelKind, DgDataType::None) << "the miss picked anew and found nothing";
            EXPECT_EQ(selection.count(), 0);
        }
        (void)line;
    }
}

// Two grips within tolerance: the lower index wins (a short first segment's
// end grip 0 over its middle grip 1).
TEST_F(EditorTest, LowerGripWins) {
    // The grips are (0, 0), (2, 0), (4, 25) and (4, 50).
    relationLine({{0, 0}, {4, 0}, {4, 50}});
    // This press only selects the line: it is 2 units beside the long segment, and the grips come
    // into being with the pick.
    press(Left, 2, 25);
    ASSERT_EQ(e.GripCount, 4);
    // One unit from grip 0 and one from grip 1, so distance cannot decide and the order of the
    // search does.
    press(Left, 1, 0);
    EXPECT_EQ(e.GripIndex, 0);
}

// Grip pointers by kind and writing direction.
TEST_F(EditorTest, GripModesAndPointers) {
    // The document holds no entity here. Kind, grips and count are written into the edit state
    // directly, since a grip hit is decided from these alone. For a relation line the inner grips
    // alternate: in horizontal writing odd ones move up and down and even ones sideways, in
    // vertical writing the reverse, while the two ends move freely.
    struct Case {
        int16_t kind;
        int16_t direction;
        int16_t grip;
        int16_t mode;
        const char* pointer;
    } cases[] = {
        {DgDataType::RelationLine, WritingDirection::Horizontal, 1, RelLineGripDrag, "UpDown"},
        {DgDataType::RelationLine, WritingDirection::Horizontal, 2, RelLineGripDrag, "LeftRight"},
        {DgDataType::RelationLine, WritingDirection::Vertical, 2, RelLineGripDrag, "UpDown"},
        {DgDataType::RelationLine, WritingDirection::Vertical, 3, RelLineGripDrag, "FreeWay"}, // the last
        {DgDataType::FreeLine, 0, 2, LineGripDrag, "FreeWay"},
        {DgDataType::ArrowShaft, 0, 0, ArrowGripDrag, "FreeWay"},
        {DgDataType::FreeRect, 0, 1, RectGripDrag, "LeftRight"},
        {DgDataType::FreeRect, 0, 5, RectGripDrag, "LeftRight"},
        {DgDataType::FreeRect, 0, 3, RectGripDrag, "UpDown"},
        {DgDataType::FreeRect, 0, 7, RectGripDrag, "UpDown"},
        {DgDataType::FreeRect, 0, 4, RectGripDrag, "FreeWay"},
        {DgDataType::FreeCircle, 0, 1, CircleGripDrag, "FreeWay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("kind %1 grip %2 direction %3").arg(c.kind).arg(c.grip).arg(c.direction).toStdString());
        state.Direction = c.direction;
        e.Mode = Select;
        e.SelKind = c.kind;
        e.Grips.clear();
        // With four grips, index 3 is the last, which is the case of a relation line's free end. A
        // rectangle needs eight to reach its grips 4, 5 and 7.
        const int16_t count = c.kind == DgDataType::FreeRect ? 8 : 4;
        // The grips lie 100 units apart, far beyond the tolerance, so a press can hit one of them
        // only.
        for (int16_t i = 0; i < count; ++i)
            e.Grips.push_back({i * 100.0, 0});
        e.GripCount = count;
        window.calls.clear();
        press(Left, c.grip * 100.0, 0);
        EXPECT_EQ(e.Mode, c.mode);
        EXPECT_EQ(e.GripIndex, c.grip);
        EXPECT_EQ(window.calls, QStringList{QStringLiteral("pointer ") + c.pointer});
    }
}

// A text or mark has no grip drag: a press on its grips picks anew. A grip
// drag whose procedure does not exist is not armed either.
TEST_F(EditorTest, GripOfAKindWithoutDragPicksAnew) {
    // Two reasons for the same outcome: FreeText has no drag mode for its grips, while FreeRect
    // has one whose procedure is declared missing here.
    for (int16_t kind : {DgDataType::FreeText, DgDataType::FreeRect}) {
        SCOPED_TRACE(kind);
        if (kind == DgDataType::FreeRect)
            done.missing = {RectGripDrag};
        e.Mode = Select;
        e.SelKind = kind;
        // One grip right under the press. As the document is empty, the fresh pick finds nothing
        // and the kind falls back to None.
        e.Grips = {{0, 0}};
        e.GripCount = 1;
        press(Left, 0, 0);
        EXPECT_EQ(e.Mode, Select);
        EXPECT_EQ(e.GripIndex, -1);
        EXPECT_EQ(e.SelKind, DgDataType::None);
    }
}

// ---------------------------------------------------------------- entity pick

TEST_F(EditorTest, PressOnPersonBox) {
    // The frame covers x 100 to 120 and y 100 to 110; the press below is at its centre.
    personFrame(42, 100, 100);
    e.GuideLineCount = 3;
    e.GuideLines.resize(3);
    press(Left, 110, 105);
    EXPECT_EQ(e.SelPersonID, 42);
    EXPECT_EQ(e.Mode, PersonDrag);
    EXPECT_EQ(e.JointPointCount, 4);
    // The joint points are the frame's corners, and index 2 is the one opposite the lower-left:
    // 100 + 20 and 100 + 10.
    EXPECT_EQ(e.JointPoints[2], (PointData{120, 110}));
    EXPECT_EQ(e.GuideLineCount, 0) << "the old guides go before the new ones are asked for";
    EXPECT_EQ(window.calls, (QStringList{"hide panels", "row 42", "refresh"}));
    EXPECT_EQ(done.calls, QStringList{"DgGetInheritanceGuide 0,42"});
    ASSERT_EQ(selection.count(), 1);
    EXPECT_EQ(selection.item(0)->typeName(), QStringLiteral("VDRECT"));
    // The press point is kept because a release passes on the distance from it, not a position.
    EXPECT_EQ(e.DownX, 110);

    // Without the box move the press only selects.
    done.missing = {PersonDrag};
    e.Mode = Select;
    press(Left, 110, 105);
    EXPECT_EQ(e.SelPersonID, 42);
    EXPECT_EQ(e.Mode, Select);
}

// A press on an unselected relation line selects it and builds its grips, here (0, 0), (0, 25),
// (40, 50) and (80, 50). The press at (0, 20) is only 5 units from the second one, yet no grip
// drag starts, because grips are tested before the pick that creates them.
TEST_F(EditorTest, PressOnRelationLine) {
    relationLine({{0, 0}, {0, 50}, {80, 50}});
    press(Left, 0, 20);
    EXPECT_EQ(e.SelKind, DgDataType::RelationLine);
    EXPECT_EQ(e.GripCount, 4);
    EXPECT_EQ(e.JointPointCount, 3);
    EXPECT_EQ(e.Mode, Select) << "the next press can take a grip";
    EXPECT_EQ(window.calls, (QStringList{"hide panels", "panel 101", "refresh"}));
}

// Each free figure with its partner, joint points, grips, kind, mode and
// panel; an arrow head alone selects nothing.
TEST_F(EditorTest, PressOnFreeFigures) {
    // Each make builds its figure so that the origin, where the press goes, touches it. The field
    // selected counts entities in the selection set, so a figure made of two parts gives 2.
    struct Case {
        const char* name;
        std::function<CanvasEntity*(EditorTest&)> make;
        int selected;
        int16_t joints;
        int16_t grips;
        int16_t kind;
        int16_t mode;
    } cases[] = {
        {"free line",
         [](EditorTest& t) {
             // A free line has a grip on each vertex and none between, unlike a relation line:
             // three vertices, three grips.
             return t.free(t.doc.addPolyline({{0, 0}, {10, 0}, {10, 10}}), 501);
         },
         1, 3, 3, DgDataType::FreeLine, MoveLine},
        {"arrow with its head",
         [](EditorTest& t) {
             // The head is made first because the shaft stores its handle. Both touch the origin,
             // so the press has to settle on the shaft and bring the head in through HArrow.
             CanvasEntity* head = t.free(t.doc.addPolyline({{-5, 3}, {0, 0}, {-5, -3}}), 512);
             CanvasEntity* arrow = t.free(t.doc.addPolyline({{0, 0}, {30, 0}}), 511);
             arrow->addExtData(QStringLiteral("HArrow"), 1000, head->handle());
             return arrow;
         },
         2, 2, 2, DgDataType::ArrowShaft, MoveArrow},
        {"arrow head alone",
         [](EditorTest& t) {
             // The same head without a shaft referring to it: it is under the press, but gives
             // neither a selection nor a kind.
             return t.free(t.doc.addPolyline({{-5, 3}, {0, 0}, {-5, -3}}), 512);
         },
         0, 0, 0, DgDataType::None, Select},
        {"strike-out mark with its other stroke",
         [](EditorTest& t) {
             // This stroke passes about 7 units from the origin, so the press itself reaches the
             // other one only. That both end up selected comes from the stored handle.
             CanvasEntity* other = t.free(t.doc.addLine({0, 10}, {10, 0}), 551);
             CanvasEntity* mark = t.free(t.doc.addLine({0, 0}, {10, 10}), 551);
             mark->addExtData(QStringLiteral("HOtherLine"), 1000, other->handle());
             return mark;
         },
         2, 2, 0, DgDataType::MarkStroke, MoveMark},
        {"mark whose partner handle names nothing",
         [](EditorTest& t) {
             // A handle that leads to no entity must not spoil the pick: the mark is selected
             // alone, with the same joint points and mode as a complete one.
             CanvasEntity* mark = t.free(t.doc.addLine({0, 0}, {10, 10}), 551);
             mark->addExtData(QStringLiteral("HOtherLine"), 1000, QStringLiteral("FFFF"));
             return mark;
         },
         1, 2, 0, DgDataType::MarkStroke, MoveMark},
        {"rectangle",
         [](EditorTest& t) {
             return t.free(t.doc.addRect({0, 0}, 10, 10), 521);
         },
         1, 4, 8, DgDataType::FreeRect, MoveRect},
        {"circle: the centre alone as joint point",
         [](EditorTest& t) {
             // Centre (5, 0) with radius 5 puts the outline through the origin. One joint point
             // cannot describe a circle, so the radius is kept beside it in TempCircleRadius.
             return t.free(t.doc.addCircle({5, 0}, 5), 531);
         },
         1, 1, 4, DgDataType::FreeCircle, MoveCircle},
        {"text",
         [](EditorTest& t) {
             // Placed slightly below and left of the origin so that the press falls within the
             // text.
             return t.free(t.doc.addText(QStringLiteral("注"), {-2, -2}, 4), 541);
         },
         1, 4, 0, DgDataType::FreeText, MoveText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.clear();
        e.Mode = Select;
        // Grips left by the previous figure could otherwise catch the press at the origin before
        // the new figure is picked.
        e.GripCount = 0;
        // Reset so that the 5 expected for the circle can come from this press only.
        e.TempCircleRadius = 0;
        c.make(*this);
        clearCalls();
        press(Left, 0, 0);
        EXPECT_EQ(selection.count(), c.selected);
        EXPECT_EQ(e.JointPointCount, c.joints);
        EXPECT_EQ(e.GripCount, c.grips);
        EXPECT_EQ(e.SelKind, c.kind);
        EXPECT_EQ(e.Mode, c.mode);
        // With nothing selected the edit panels are still hidden and the canvas refreshed; only
        // the figure panel is left out.
        if (c.kind == DgDataType::None)
            EXPECT_EQ(window.calls, (QStringList{"hide panels", "refresh"}));
        else
            EXPECT_EQ(window.calls, (QStringList{"hide panels", QStringLiteral("panel %1").arg(c.kind), "refresh"}));
        if (c.kind == DgDataType::FreeCircle) {
            EXPECT_EQ(e.JointPoints[0], (PointData{5, 0}));
            EXPECT_EQ(e.TempCircleRadius, 5);
        }
    }
}

// ---------------------------------------------------------------- drags

// A drag starts only past 2 pixels in x or in y, with an empty selection;
// the menu's check decides rectangle or lasso.
TEST_F(EditorTest, SelectionDragStart) {
    // The threshold is strict and taken per axis: moving by (2, 2) starts nothing although the
    // path is about 2.8 long, while 2.01 along one axis is enough. The row ending at y 497.99
    // checks that the direction of the movement does not matter.
    struct Case {
        QPointF to;
        bool rect;
        int16_t mode;
    } cases[] = {
        {{502, 502}, true, Select},         {{502.01, 500}, true, SelectRect}, {{500, 497.99}, true, SelectRect},
        {{502.01, 500}, false, SelectFree}, {{502, 500}, false, Select},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.x() * 1000 + c.to.y());
        e.Mode = Select;
        // A lasso leaves its two points behind, which would falsify the count of zero expected in
        // a later row.
        e.RubberBandCount = 0;
        window.selectRect = c.rect;
        press(Left, 500, 500);
        window.calls.clear();
        move(Left, c.to.x(), c.to.y());
        EXPECT_EQ(e.Mode, c.mode);
        // The lasso needs its path from the beginning, so it takes the press point and the current
        // point at once. The rectangle only changes the mode here, since the press point is
        // already kept.
        if (c.mode == SelectFree) {
            ASSERT_EQ(e.RubberBandCount, 2);
            EXPECT_EQ(e.RubberBand[0], (PointData{500, 500}));
            EXPECT_EQ(e.RubberBand[1], (PointData{c.to.x(), c.to.y()}));
            EXPECT_EQ(window.calls, QStringList{"refresh"});
        } else {
            EXPECT_EQ(e.RubberBandCount, 0);
            EXPECT_TRUE(window.calls.isEmpty());
        }
    }
    // With something selected a drag in mode 0 does nothing.
    relationLine({{0, 0}, {100, 0}});
    // The last row above ended in Select, so this press is an ordinary pick.
    press(Left, 50, 0);
    // Ten units across and thirty up are well past the threshold; the selection alone holds the
    // drag back.
    move(Left, 60, 30);
    EXPECT_EQ(e.Mode, Select);
}

// Three situations in one script: a drag previews while the button is held, a tool previews while
// no button is held, and mode 0 previews nothing. Coordinates are shown for each of the four
// moves, whichever applies.
TEST_F(EditorTest, MovesPreviewDragsAndToolsAndShowCoordinates) {
    window.debug = true;
    e.Mode = PersonDrag;
    move(Left, 1.234, -5);
    e.Mode = AddRectSecond;
    move(0, 3, 4);
    move(Left, 3, 4); // a tool waits without a button
    e.Mode = Select;
    move(0, 7, 8);
    // The preview gets the exact position 1.234, while the coordinate text is rounded to two
    // decimals, 1.23.
    EXPECT_EQ(done.calls, (QStringList{"drag preview 1.234,-5", "tool preview 3,4"}));
    // A refresh follows only where a preview was drawn, so the third and the fourth move add a
    // coordinate text and nothing more.
    EXPECT_EQ(window.calls, (QStringList{"coor 1.23, -5.00", "refresh", "coor 3.00, 4.00", "refresh", "coor 3.00, 4.00",
                                         "coor 7.00, 8.00"}));
}

// ---------------------------------------------------------------- mouse-up

// Every completing release, with the procedure reporting True and False:
// the call, the mode after, redraw or refresh, IsModified.
TEST_F(EditorTest, ReleaseCompletesByMode) {
    // One row is one release. Where two rows share a mode they differ in the reported result:
    // mostly a True sets IsModified and redraws, and a False keeps the tool waiting or falls back
    // to a refresh. RelLineGripDrag ignores the result and counts as a change either way; AreaDrag
    // redraws on True without setting IsModified.
    struct Case {
        int16_t mode;
        bool result;
        QString call;
        int16_t modeAfter;
        QStringList window;
        bool modified;
    } cases[] = {
        {PickTitlePage, true, "DgAppointPage 30,40,0", Select, {"pointer ", "nav ", "redraw"}, true},
        {PickTitlePage, false, "DgAppointPage 30,40,0", PickTitlePage, {}, false},
        {PickLastPage, true, "DgAppointPage 30,40,1", Select, {"pointer ", "nav ", "redraw"}, true},
        {PickNotPrint, true, "DgAppointPage 30,40,2", PickNotPrint, {"redraw"}, true},
        {PickNotPrint, false, "DgAppointPage 30,40,2", PickNotPrint, {}, false},
        {RelLineGripDrag, true, "DgEditRelLine 30,40,1", Select, {"redraw", "pointer "}, true},
        {RelLineGripDrag, false, "DgEditRelLine 30,40,1", Select, {"redraw", "pointer "}, true},
        {RelLineAddJoint,
         true,
         "DgAddRelLineJoint 30,40",
         Select,
         {"pointer ", "redraw", "nav ", "optRelLineMove"},
         true},
        {RelLineAddJoint, false, "DgAddRelLineJoint 30,40", RelLineAddJoint, {}, false},
        {RelLineDelJoint,
         true,
         "DgDeleteRelLineJoint 30,40",
         Select,
         {"pointer ", "redraw", "nav ", "optRelLineMove"},
         true},
        {RelLineDelJoint, false, "DgDeleteRelLineJoint 30,40", RelLineDelJoint, {}, false},
        {PersonDrag, true, "DgMoveAttr VDRECT,20,30,1", Select, {"redraw"}, true},
        {PersonDrag, false, "DgMoveAttr VDRECT,20,30,1", Select, {"refresh"}, false},
        {SelectRect, true, "DgSelectRect 10,10,30,40", Select, {"refresh"}, false},
        {SelectFree, true, "DgSelectFree", Select, {"refresh"}, false},
        {AreaDrag, true, "DgMoveAttrArea 20,30,1", Select, {"redraw"}, false},
        {AreaDrag, false, "DgMoveAttrArea 20,30,1", Select, {"refresh"}, false},
        {AddLine, true, "DgAddFreeGeometry 30,40,1,0", AddLine, {}, false},
        {AddRectFirst, true, "DgAddFreeGeometry 30,40,1,0", AddRectFirst, {}, false},
        {AddRectSecond, true, "DgAddFreeGeometry 30,40,1,0", AddRectSecond, {"redraw"}, true},
        {AddRectSecond, false, "DgAddFreeGeometry 30,40,1,0", AddRectSecond, {}, false},
        {AddCircleRadius, true, "DgAddFreeGeometry 30,40,1,0", AddCircleRadius, {"redraw"}, true},
        {AddText, false, "DgAddFreeGeometry 30,40,1,0", AddText, {}, false},
        {MoveRect, true, "DgEditFreeGeometry 30,40,1", Select, {"redraw"}, true},
        {MoveRect, false, "DgEditFreeGeometry 30,40,1", Select, {"refresh"}, false},
        {RectGripDrag, true, "DgEditFreeGeometry 30,40,1", Select, {"redraw", "pointer "}, true},
        {RectGripDrag, false, "DgEditFreeGeometry 30,40,1", Select, {"pointer "}, false},
        {AddVertex, true, "DgEditFreeLinePoint 30,40", AddVertex, {"redraw"}, true},
        {DelVertex, false, "DgEditFreeLinePoint 30,40", DelVertex, {}, false},
        {ImportPlace, true, "ImportPerson 30,40,1", Select, {"close import", "redraw", "nav "}, true},
        {ImportPlace, false, "ImportPerson 30,40,1", ImportPlace, {}, false},
        {CreatorDrag, true, "DgMoveCreator 20,30,1", CreatorWait, {"redraw"}, true},
        {CreatorDrag, false, "DgMoveCreator 20,30,1", CreatorWait, {"redraw"}, false},
        {CreatorWait, true, "", CreatorWait, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("mode %1 result %2").arg(c.mode).arg(c.result).toStdString());
        doc.clear();
        selection.clear();
        // A rectangle, because PersonDrag needs a frame in the selection before it calls its
        // procedure.
        selection.add(doc.addRect({0, 0}, 5, 5));
        state.IsModified = false;
        // Without a double click pending, the last argument of DgAddFreeGeometry is 0, so the
        // click adds to the figure and does not finish it.
        e.DblClick = false;
        // Press at (10, 10), release at (30, 40): the moving procedures get the difference 20,30,
        // the others the release position 30,40.
        e.DownX = 10;
        e.DownY = 10;
        e.Mode = c.mode;
        // Must not be -1, or RelLineGripDrag would return without calling anything. It also makes
        // the reset to -1 checked below visible.
        e.GripIndex = 1;
        // Values other than zero, so that clearing the band, the joint points and the radius can
        // be seen.
        e.RubberBandCount = 3;
        e.JointPointCount = 2;
        e.TempCircleRadius = 4;
        done.result = c.result;
        clearCalls();
        release(Left, 30, 40);
        EXPECT_EQ(done.calls, c.call.isEmpty() ? QStringList{} : QStringList{c.call});
        EXPECT_EQ(e.Mode, c.modeAfter);
        EXPECT_EQ(window.calls, c.window);
        EXPECT_EQ(state.IsModified, c.modified);
        // True for the rows that create, change or import a figure: AddRectSecond,
        // AddCircleRadius, MoveRect, RectGripDrag and ImportPlace, each with a True result. These
        // must leave no band and no joint points behind. The excluded modes are not checked for
        // it, since some, such as the joint edits, rebuild the points instead.
        const bool counts0 = c.result && c.modified && c.mode != PickTitlePage && c.mode != PickLastPage &&
                             c.mode != PickNotPrint && c.mode != AddVertex && c.mode != RelLineGripDrag &&
                             c.mode != RelLineAddJoint && c.mode != RelLineDelJoint && c.mode != PersonDrag &&
                             c.mode != CreatorDrag;
        if (counts0) {
            EXPECT_EQ(e.RubberBandCount, 0);
            EXPECT_EQ(e.JointPointCount, 0);
        }
        if (c.mode == AddCircleRadius) {
            EXPECT_EQ(e.TempCircleRadius, 0);
        }
        // The grip index goes back to -1 whether the procedure succeeded or not, so the next press
        // does not start from an old grip.
        if (c.mode == RelLineGripDrag || c.mode == RectGripDrag || c.mode == AddVertex) {
            EXPECT_EQ(e.GripIndex, -1);
        }
    }
}

// A joint edit rebuilds the selected line's joint points and grips.
TEST_F(EditorTest, JointEditRebuildsLinePoints) {
    CanvasEntity* line = relationLine({{0, 0}, {0, 50}, {80, 50}});
    press(Left, 0, 20);
    // The recording procedure changes no geometry, so the test alters the line itself before the
    // release. The point (0, 20) occurs twice, a segment of no length, and it still counts: five
    // vertices give five joint points and six grips.
    line->setVertices({{0, 0}, {0, 20}, {0, 20}, {0, 50}, {80, 50}}); // as the procedure would
    e.Mode = RelLineAddJoint;
    release(Left, 0, 20);
    EXPECT_EQ(e.JointPointCount, 5);
    EXPECT_EQ(e.GripCount, 6);
}

// Modes 31 and 102 without their grip or frame return at once: DblClick
// stays, the right button is not looked at.
TEST_F(EditorTest, DragWithoutGripOrFrameStops) {
    for (int16_t mode : {RelLineGripDrag, PersonDrag}) {
        SCOPED_TRACE(mode);
        selection.clear();
        // The selection is not empty but holds a line, so the test shows that PersonDrag looks for
        // a rectangle and not just for any entity.
        if (mode == PersonDrag)
            selection.add(doc.addLine({0, 0}, {1, 1}));
        e.Mode = mode;
        e.GripIndex = -1;
        e.DblClick = false;
        clearCalls();
        // The right button is released too. Its cancel would clear the mode and call the window,
        // so an unchanged mode and empty lists show that the handler returned before reaching it.
        release(Left | Right, 5, 5);
        EXPECT_EQ(e.Mode, mode);
        EXPECT_TRUE(window.calls.isEmpty());
        EXPECT_TRUE(done.calls.isEmpty());
    }
}

// ---------------------------------------------------------------- right button

TEST_F(EditorTest, RightButtonSteps) {
    // A right release takes back one step where there is one, and otherwise ends the command. A
    // second corner or a radius goes back to the first click of the same tool.
    struct Case {
        int16_t mode;
        int16_t joints;
        int16_t modeAfter;
        int16_t jointsAfter;
        int16_t bandAfter;
        QStringList window;
    } cases[] = {
        // A line in progress is thrown away whole, the tool kept; with none
        // the tool ends, pointer and all.
        {AddLine, 3, AddLine, 0, 0, {"refresh"}},
        {AddArrow, 1, AddArrow, 0, 0, {"refresh"}},
        {AddLine, 0, Select, 0, 0, {"close import", "mode cleared", "pointer "}},
        {AddArrow, 0, Select, 0, 0, {"close import", "mode cleared", "pointer "}},
        {AddRectSecond, 1, AddRectFirst, 0, 0, {"refresh"}},
        {AddCircleRadius, 1, AddCircleCentre, 0, 0, {"refresh"}},
        {PickNotPrint, 0, Select, 0, 0, {"close import", "mode cleared", "pointer "}},
        {Properties, 0, Select, 0, 0, {"close import", "mode cleared", "pointer "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.joints);
        e.Mode = c.mode;
        // Three points are stored whatever the row says; JointPointCount decides how many are in
        // use, and with it whether a line is in progress.
        e.JointPoints = {{1, 1}, {2, 2}, {3, 3}};
        e.JointPointCount = c.joints;
        e.RubberBandCount = 4;
        e.RubberBandPen = 0;
        e.TempCircleRadius = 5;
        clearCalls();
        release(Right, 9, 8);
        EXPECT_EQ(e.Mode, c.modeAfter);
        EXPECT_EQ(e.JointPointCount, c.jointsAfter);
        EXPECT_EQ(e.RubberBandCount, c.bandAfter);
        // When the command ends, the pointer is reset after the mode is cleared; when only a step
        // is taken back, the pointer stays and a refresh is enough.
        EXPECT_EQ(window.calls, c.window);
        if (c.mode == AddCircleRadius) {
            EXPECT_EQ(e.TempCircleRadius, 0);
        }
    }
}

// A right press clears person, selection, grips and guides, not the mode.
TEST_F(EditorTest, RightPressClearsSelectionNotMode) {
    personFrame(3, 0, 0);
    // Leaves the editor in PersonDrag, which the right press below must not touch.
    press(Left, 5, 5);
    // Guides and grips are planted, since a person box gets none from the recorded procedures.
    e.GuideLineCount = 2;
    e.Grips = {{0, 0}};
    e.GripCount = 1;
    e.GripIndex = 0;
    window.calls.clear();
    press(Right, 5, 5);
    // Ending the mode is left to the release of the right button; the press only empties what is
    // selected.
    EXPECT_EQ(e.Mode, PersonDrag);
    EXPECT_EQ(e.SelPersonID, 0);
    EXPECT_EQ(selection.count(), 0);
    EXPECT_EQ(e.GripCount, 0);
    EXPECT_EQ(e.GripIndex, -1);
    EXPECT_EQ(e.GuideLineCount, 0);
    EXPECT_EQ(window.calls, QStringList{"refresh"});
}

// Both buttons: the press acts as a left press; the release runs the left
// completion, then the right cancel.
TEST_F(EditorTest, BothButtons) {
    personFrame(8, 0, 0);
    press(Left | Right, 5, 5);
    EXPECT_EQ(e.SelPersonID, 8);
    EXPECT_EQ(e.Mode, PersonDrag);
    clearCalls();
    // Pressed at (5, 5) and released at (15, 25), so the move is 10,20.
    release(Left | Right, 15, 25);
    EXPECT_EQ(done.calls, QStringList{"DgMoveAttr VDRECT,10,20,1"});
    // The "redraw" belongs to the completed move and the other three to the cancel. In reverse
    // order the mode would be cleared first and the move lost.
    EXPECT_EQ(window.calls, (QStringList{"redraw", "close import", "mode cleared", "pointer "}));
    EXPECT_EQ(e.Mode, Select);
    EXPECT_EQ(e.SelPersonID, 0);
}

// ---------------------------------------------------------------- double click

// Press, release, double click, release: the person editor runs once, after
// the drag ended; on empty canvas nothing happens.
TEST_F(EditorTest, DoubleClickOnBoxEditsOnce) {
    personFrame(4, 0, 0);
    press(Left, 5, 5);
    // Released where it was pressed: the move procedure still runs, with a distance of 0,0.
    release(Left, 5, 5);
    EXPECT_EQ(e.Mode, Select);
    // The double click only sets a flag. The person editor opens at the release that follows,
    // which also takes the flag back so that it cannot open twice.
    editor.VDStd1_DblClick();
    release(Left, 5, 5);
    EXPECT_EQ(done.calls, (QStringList{"DgGetInheritanceGuide 0,4", "DgMoveAttr VDRECT,0,0,1", "mnuPersonEdit_Click"}));
    EXPECT_FALSE(e.DblClick);

    done.calls.clear();
    // The press on empty canvas drops the selected person, so the double click finds nobody to
    // edit.
    press(Left, 500, 500);
    release(Left, 500, 500);
    editor.VDStd1_DblClick();
    release(Left, 500, 500);
    EXPECT_TRUE(done.calls.isEmpty());
}

// For a line or an arrow the double click sets the finishing argument, the last 1 in the recorded
// call. If the procedure reports False, the two collected points stay, nothing is redrawn and
// IsModified remains false; the grip index is reset in both cases.
TEST_F(EditorTest, DoubleClickFinishesLine) {
    for (bool result : {true, false}) {
        e.Mode = AddArrow;
        e.JointPointCount = 2;
        e.GripIndex = 3;
        state.IsModified = false;
        done.result = result;
        clearCalls();
        editor.VDStd1_DblClick();
        release(Left, 7, 9);
        EXPECT_EQ(done.calls, QStringList{"DgAddFreeGeometry 7,9,1,1"});
        EXPECT_EQ(state.IsModified, result);
        EXPECT_EQ(e.JointPointCount, result ? 0 : 2);
        EXPECT_EQ(window.calls, result ? QStringList{"redraw"} : QStringList{});
        EXPECT_EQ(e.GripIndex, -1);
    }
}

// ---------------------------------------------------------------- creator box, properties

// The creator box on the last page: a press inside starts the drag and
// shows the outline at once; outside nothing happens.
TEST_F(EditorTest, CreatorBoxPressIn611) {
    // The second page begins at x 100 with its top at y 0. The offset 10, 20 counts to the right
    // and downwards, which puts the upper left corner at (110, -20). The height fits 40 divided by
    // the scale 2, so the box ends at y -40.
    state.DrawScale = 2.0;
    state.PaperSetting.creatorHeight = 40;
    state.Pages.SheetsAcross = 2;
    state.Pages.SheetsDown = 1;
    state.Pages.Areas = {{0, -100, 100, 0}, {100, -100, 200, 0}};
    state.Pages.FooterPageNo = 2;
    state.Pages.CreatorBoxOffset = QPointF(10, 20); // box: x 110..164, y -40..-20
    struct Case {
        QPointF at;
        int16_t mode;
    } cases[] = {
        {{110, -20}, CreatorDrag}, {{164, -40}, CreatorDrag}, {{164.5, -30}, CreatorWait}, {{130, -41}, CreatorWait}};
    // The first two presses are on opposite corners and count as inside. The others miss by half a
    // unit on the right and by one unit below.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x());
        e.Mode = CreatorWait;
        done.calls.clear();
        press(Left, c.at.x(), c.at.y());
        EXPECT_EQ(e.Mode, c.mode);
        if (c.mode == CreatorDrag) {
            ASSERT_EQ(e.JointPointCount, 5);
            // The outline runs from the upper left corner, and index 2 is the corner diagonally
            // opposite.
            EXPECT_EQ(e.JointPoints[0], (PointData{110, -20}));
            EXPECT_EQ(e.JointPoints[2], (PointData{164, -40}));
            // The preview is asked for by the press itself, at the pressed point, so the outline
            // shows before the mouse moves.
            EXPECT_EQ(done.calls, QStringList{QStringLiteral("drag preview %1,%2").arg(c.at.x()).arg(c.at.y())});
        } else {
            EXPECT_TRUE(done.calls.isEmpty());
        }
    }
}

// In Properties mode a release picks the entity under it and lists its data in a message box. The
// pick serves the box only: nothing stays selected, and the mode remains so that further entities
// can be asked about.
TEST_F(EditorTest, PropertyDump) {
    ScriptedUi ui;
    CanvasEntity* frame = personFrame(77, 0, 0);
    e.Mode = Properties;
    // The reply has to be scripted before the release, since the box opens while the release is
    // being handled.
    ui.answer(MsgResult::OK);
    release(Left, 5, 5);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("プロパティ確認"));
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Information);
    // Id and handle are read from the frame because the document assigns them; the properties
    // appear in the order personFrame adds them.
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("ID : %1\r\nHandle : %2\r\nType : VDRECT\r\nLayer : AttrRect\r\n"
                                                 "Property:\r\n (0)DataType  201\r\n (1)PersonID  77")
                                      .arg(frame->id())
                                      .arg(frame->handle()));
    EXPECT_EQ(selection.count(), 0);
    EXPECT_EQ(e.Mode, Properties);
    release(Left, 500, 500); // nothing there: no box
    EXPECT_EQ(ui.boxes().size(), 1u);
}

// ---------------------------------------------------------------- keys and wheel

TEST_F(EditorTest, DeleteKey) {
    // Key 46 is the delete key and 45 stands for any other. A selected person comes before a
    // selected figure, and the figure is deleted only if a procedure for it exists.
    struct Case {
        int key;
        int32_t person;
        bool figure;
        bool freeDelete;
        QStringList calls;
    } cases[] = {
        {46, 5, true, true, {"mnuPersonDelete_Click"}},
        {46, 0, true, true, {"mnuMapFreeDelete_Click"}},
        {46, 0, true, false, {}},
        {46, 0, false, true, {}},
        {45, 5, true, true, {}},
    };
    for (const Case& c : cases) {
        selection.clear();
        if (c.figure)
            selection.add(doc.addLine({0, 0}, {1, 1}));
        e.SelPersonID = c.person;
        done.freeDelete = c.freeDelete;
        done.calls.clear();
        editor.VDStd1_KeyDown(c.key, 0);
        EXPECT_EQ(done.calls, c.calls);
    }
    // A person is selected and the key is right, so only the closed diagram can hold the deletion
    // back.
    window.open = false;
    e.SelPersonID = 5;
    done.calls.clear();
    editor.VDStd1_KeyDown(46, 0);
    EXPECT_TRUE(done.calls.isEmpty());
}

// Esc ends whatever command runs, with what it has collected, and puts the
// arrow back; a right click would only step back in these.
TEST_F(EditorTest, EscapeEndsAnyCommand) {
    // The rows with points in progress are the telling ones: with three points in AddLine, a right
    // release keeps the tool, while Esc leaves it.
    struct Case {
        int16_t mode;
        int16_t joints;
    } cases[] = {
        {AddLine, 3},         {AddLine, 0},      {AddArrow, 2},   {AddRectSecond, 1},
        {AddCircleRadius, 1}, {PickNotPrint, 0}, {Properties, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.joints);
        e.Mode = c.mode;
        e.JointPoints = {{1, 1}, {2, 2}, {3, 3}};
        e.JointPointCount = c.joints;
        e.RubberBandCount = 4;
        clearCalls();
        editor.VDStd1_KeyDown(CanvasEditor::EscapeKey, 0);
        EXPECT_EQ(e.Mode, Select);
        EXPECT_EQ(e.JointPointCount, 0);
        EXPECT_EQ(e.RubberBandCount, 0);
        EXPECT_EQ(window.calls, (QStringList{"close import", "mode cleared", "pointer "}));
    }
}

// A step of 1 is refused below a pixel size of 0.02, a step of -1 above 10, and both limits
// themselves are still allowed. Beyond a limit the opposite step goes through, so the user can
// always get back: 0.019 refuses 1 but accepts -1. A step of 0 is not refused.
TEST_F(EditorTest, WheelLimits) {
    struct Case {
        bool open;
        double pixelSize;
        int step;
        bool cancel;
    } cases[] = {
        {true, 0.019, 1, true}, {true, 0.02, 1, false}, {true, 0.019, -1, false}, {true, 10.5, -1, true},
        {true, 10, -1, false},  {true, 10.5, 1, false}, {true, 10.5, 0, false},   {false, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelSize * 10 + c.step);
        window.open = c.open;
        doc.setPixelSize(c.pixelSize);
        // Starts as false because the handler reports a refusal by setting it; without a diagram
        // it is set whatever the size and step.
        bool cancel = false;
        editor.VDStd1_WheelZoom(c.step, cancel);
        EXPECT_EQ(cancel, c.cancel);
    }
}

// Without a diagram only the DblClick reset of a press and the double
// click itself act.
TEST_F(EditorTest, NoDiagramNoEvents) {
    window.open = false;
    personFrame(1, 0, 0);
    // Set by hand so that the reset at the start of a press can be seen even though the rest of
    // the press is skipped.
    e.DblClick = true;
    press(Left, 5, 5);
    EXPECT_FALSE(e.DblClick);
    // A box lies under the press and the move goes far past the threshold, so with a diagram open
    // these events would select and drag.
    move(Left, 50, 50);
    release(Right, 5, 5);
    editor.VDStd1_DblClick();
    // The double click sets its flag without asking for a diagram; the press is what clears it
    // again.
    EXPECT_TRUE(e.DblClick);
    EXPECT_EQ(e.SelPersonID, 0);
    EXPECT_TRUE(window.calls.isEmpty());
}

} // namespace
