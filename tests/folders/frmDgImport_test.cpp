// The import window over diagram folders saved in a temporary group folder:
// the pages it lays out (the same as the diagram's own), opening what is
// there and nothing more, the person list, checking persons by click, window
// and list with the highlight, the zoom limits, and OK with its refusal.
// With QUORVANE_SCREENSHOTS set, a picture of the window with persons checked.
#include "common/AppPaths.h"
#include "document/DiagramSession.h"
#include "document/support/SessionDiagram.h"
#include "document/support/DiagramFolderFixture.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPerson.h"
#include "drawing/modDgRelLine.h"
#include "folders/frmDgImport.h"
#include "folders/support/FormDriver.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/grid/GridControl.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <set>
#include <sys/stat.h>

namespace {

// The lines a paint draws, as "lineType/colour/width x1,y1 x2,y2".
class RecordedLines : public CanvasPaintSurface {
public:
    // Segments are kept in drawing order, so comparing two lists also checks the order in which
    // the page painter works.
    QStringList lines;
    // The pen is kept as a text prefix that later line() calls put in front of their points, so a
    // wrong or late setPen shows up as a wrong line.
    void setPen(int type, int color, double width) override { m_pen = QStringLiteral("%1/%2/%3").arg(type).arg(color).arg(width); }
    void line(const QPointF& a, const QPointF& b) override {
        // QString::arg writes a double with six significant digits, so 10 / 0.3 is recorded as
        // 33.3333. Expected strings must go through the same formatting, as box() does.
        lines << QStringLiteral("%1 %2,%3 %4,%5").arg(m_pen).arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y());
    }
    // Circles, texts and pixels are dropped, so a test that compares lines says nothing about
    // them.
    void circle(const QPointF&, double) override {}
    void text(const QString&, const QPointF&, const QString&, double, int) override {}
    void setPixels(const std::vector<QPointF>&) override {}
    double pixelSize() const override { return 0.5; }
    // The visible box is far larger than the pages used here, so a painter that skips what is out
    // of view would still draw them.
    CanvasBox visibleBox() const override { return {-1e6, -1e6, 1e6, 1e6}; }
    // The four sides start at the lower left corner and run up, right, down and back left. Start
    // and direction matter because the sides are compared as text: "0,0 0,5" and "0,5 0,0" are the
    // same segment but do not match.
    static QStringList box(const QString& pen, double l, double b, double r, double t) {
        auto p = [&](double x1, double y1, double x2, double y2) {
            return QStringLiteral("%1 %2,%3 %4,%5").arg(pen).arg(x1).arg(y1).arg(x2).arg(y2);
        };
        return {p(l, b, l, t), p(l, t, r, t), p(r, t, r, b), p(r, b, l, b)};
    }

private:
    QString m_pen;
};

// Fixture that pairs the temporary group folder of its base with one import window. Tests write or
// save a diagram folder, open it in the window, drive it through the view's signals, the list and
// the buttons, and read the outcome back from the check marks and the named selection sets.
class ImportWindowTest : public DiagramFolderTest {
protected:
    void SetUp() override {
        // The base comes first and the window is built on top of it; TearDown undoes this in
        // reverse.
        DiagramFolderTest::SetUp();
        m_frm = std::make_unique<frmDgImport>();
        m_frm->resize(1100, 700);
    }
    void TearDown() override {
        // Without this reset the window would live until the fixture object is destroyed, which is
        // after the base has torn down its folder.
        m_frm.reset();
        DiagramFolderTest::TearDown();
    }

    // A diagram folder with the given Data.ini lines, the empty person
    // database and an empty drawing.
    void writeFolder(const QString& folder, const QString& iniLines) {
        const QDir dir(QDir(group()).filePath(folder));
        // A failed ASSERT leaves only this helper, not the calling test, which then fails at its
        // own OpenData check.
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        // [Diagram] is the last section written, so the caller's lines become its keys. An empty
        // string leaves the section without keys, which the NoKeys case uses.
        writeBytes(dir.filePath(QStringLiteral("Data.ini")),
                   (QStringLiteral("[Data]\nVersion=110\n名称=他の図\n名称カナ=ﾎｶ\n[Diagram]\n") + iniLines).toUtf8());
        ASSERT_TRUE(QFile::copy(QDir(MaterialFolder()).filePath(QStringLiteral("Person11.mdb")),
                                dir.filePath(QStringLiteral("Person11.mdb"))));
        CanvasDocument empty;
        ASSERT_TRUE(empty.saveAs(dir.filePath(QStringLiteral("Diagram.vdf"))));
    }

    // A saved horizontal diagram 佐藤家 of persons 1 一郎 (male, the
    // decedent), 2 花子 (female) and their son 3 次郎 drawn with their lines,
    // 4 四郎 without a box, a box drawn with a negative width for 5 五郎,
    // and a box whose person id no person has.
    QString saveFamily() {
        // The checks in here are EXPECT and not ASSERT because gtest allows ASSERT only in
        // functions returning void, and this one returns the folder name.
        DiagramSession session;
        EXPECT_TRUE(NewSessionDiagram(session, WritingDirection::Horizontal));
        DiagramState& s = session.State();
        auto add = [&](const QString& given, uint8_t sex, bool decedent, const QString& relation) {
            PersonData p;
            p.surname = QStringLiteral("佐藤");
            p.givenName = given;
            p.sex = sex;
            p.isDecedent = decedent ? 1 : 0;
            p.relationName = relation;
            // The store hands out the id, and it is copied into the returned record because the
            // boxes and relations below refer to persons by it. The tests count on ids 1 to 5 in
            // the order of these calls.
            p.id = s.gclsPerson.AddPersonData(p);
            return p;
        };
        const PersonData ichiro = add(QStringLiteral("一郎"), Sex::Male, true, QString());
        const PersonData hanako = add(QStringLiteral("花子"), Sex::Female, false, QStringLiteral("妻"));
        const PersonData jiro = add(QStringLiteral("次郎"), Sex::Male, false, QStringLiteral("長男"));
        add(QStringLiteral("四郎"), Sex::NotRecorded, false, QStringLiteral("二男"));
        // The leading space in the given name is deliberate test data: the list must show it
        // unchanged after the full-width space that follows the surname.
        add(QStringLiteral(" 五郎"), Sex::Male, false, QStringLiteral("三男"));
        // The point is the upper left corner of the box: 20, -20 comes back in the OK test as the
        // person's position and as the left and top limits of the import area.
        EXPECT_TRUE(DgAddPerson(s, ichiro, 20, -20));
        EXPECT_TRUE(DgAddPerson(s, hanako, 80, -20));
        EXPECT_TRUE(DgAddPerson(s, jiro, 50, -80));
        CoupleRelData couple{0, ichiro.id, hanako.id, 1};
        // A relation is stored before its line is drawn, since the line takes the id that the
        // store returns.
        const int32_t coupleId = s.gclsPerson.AddCoupleRelData(couple);
        EXPECT_NE(DgAddRelLineH(s, coupleId, ichiro.id, hanako.id, 0, DgRelationType::Couple, 0), nullptr);
        RelationData child;
        child.childId = jiro.id;
        child.fatherId = ichiro.id;
        child.motherId = hanako.id;
        child.relationCode = 31;
        const int32_t childId = s.gclsPerson.AddRelationData(child);
        EXPECT_NE(DgAddRelLineH(s, childId, jiro.id, ichiro.id, hanako.id, DgRelationType::ParentChild, 0), nullptr);
        // Draws a bare rectangle by hand. The AttrRect layer and the PersonID data tie it to a
        // person; the height of -15 makes it hang down from the corner, so y -80 gives an extent
        // of -95 to -80.
        auto rect = [&](int32_t person, QPointF corner, double width) {
            CanvasEntity* r = s.Document.addRect(corner, width, -15);
            r->setLayer(DgLayer::AttrRect);
            r->setFillMode(1);
            r->addExtData(DgXData::PersonID, 1071, person);
        };
        rect(5, {180, -80}, -30); // extent 150 .. 180
        // The window can find this box by its id, but no list row belongs to it. It serves to test
        // a highlight without a check.
        rect(99, {200, -80}, 30);
        EXPECT_TRUE(SaveSessionDiagram(session, QStringLiteral("佐藤家"), QStringLiteral("ｻﾄｳｹ")));
        return session.DataFolder;
    }

    // Opens the family at a pixel size of exactly 0.25 around its boxes.
    void openFamily() {
        ASSERT_TRUE(m_frm->OpenData(saveFamily()));
        m_frm->show();
        // The view height in pixels is read below, so the window has to be on screen and laid out
        // first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frm.get()));
        view()->setViewCenter({110, -60});
        // The pixel size is the view height in drawing units divided by its height in pixels: 600
        // pixels give 150 units and so 0.25. As a power of two, 0.25 can be compared exactly in
        // the next check.
        view()->setViewHeight(0.25 * view()->height());
        ASSERT_EQ(view()->pixelSize(), 0.25);
    }

    CanvasView* view() const { return control<CanvasView>(*m_frm, "VDStd1"); }
    GridControl* list() const { return control<GridControl>(*m_frm, "vsfgPerson"); }
    // Gives null for a person without a box, such as 4 in the family.
    CanvasEntity* boxOf(int32_t person) const { return FindImportBox(m_frm->Document(), person); }
    // Takes the middle of the normalised extent, so box 5 with its width of -30 gives x = (150 +
    // 180) / 2 = 165. The box must exist, since the pointer is used unchecked; do not call this
    // for person 4.
    QPointF centre(int32_t person) const {
        const CanvasBox e = RectExtent(*boxOf(person));
        return {(e.minX + e.maxX) / 2, (e.minY + e.maxY) / 2};
    }
    std::set<int32_t> checkedIds() const {
        std::set<int32_t> ids;
        // Row 0 is the header, so persons start at row 1 and a list with rows() == 1 is empty. The
        // id is read from the hidden column 0.
        for (int row = 1; row < list()->rows(); ++row)
            if (list()->cellChecked(row, 1) == GridControl::Checked)
                ids.insert(list()->textMatrix(row, 0).toInt());
        return ids;
    }
    // Turns a named selection set of the document into person ids. "Import" goes with the check
    // marks, "Selection" with the highlight.
    std::set<int32_t> setIds(const char* name) const {
        std::set<int32_t> ids;
        for (const CanvasEntity* e : m_frm->Document().selectionSet(QString::fromLatin1(name))->items())
            ids.insert(GetPersonId(*e));
        return ids;
    }
    static int32_t GetPersonId(const CanvasEntity& e) {
        const CanvasXDataItem* item = e.findExtData(DgXData::PersonID);
        // An entity without the person data counts as id 0, so a stray entity in a selection set
        // shows up as an extra 0 and fails the comparison.
        return item ? item->value().toInt() : 0;
    }
    // Sends the view's own mouse signals in drawing units, which avoids rounding to whole pixels
    // and allows windows that meet a box edge exactly. The move is left out when both points
    // agree, so that is a press and release on the spot.
    void press(int button, QPointF from, QPointF to) {
        emit view()->mouseDown(button, 0, from.x(), from.y());
        if (from != to)
            emit view()->mouseMove(button, 0, to.x(), to.y());
        emit view()->mouseUp(button, 0, to.x(), to.y());
    }

    std::unique_ptr<frmDgImport> m_frm;
};

// ---------------------------------------------------------------- pages

struct PageCase {
    // Becomes the last part of the test name, so gtest accepts only letters, digits and
    // underscores here, and each name must be unique within the suite.
    const char* name;
    const char* ini;
    // Paper size in drawing units, after the scale: A4 at 50 percent is 210 / 0.5 = 420 by 297 /
    // 0.5 = 594.
    int16_t width, height;
    int pages;
    // The last page by its lower left and upper right corners. Together with the page count it
    // fixes the pitch between pages.
    PageArea last;
    CanvasBox extents;
};

class ImportPages : public ImportWindowTest, public ::testing::WithParamInterface<PageCase> {};

// The pages lie where the diagram's own grid puts them: the same pitch, so
// that a box shows on the sheet it prints on.
TEST_P(ImportPages, LayOutTheDiagramsOwnPages) {
    const PageCase& c = GetParam();
    writeFolder(QStringLiteral("DATA0007"), QString::fromUtf8(c.ini));
    // The import window reads the folder first, then the session opens the same folder, so both
    // work from the same settings.
    ASSERT_TRUE(m_frm->OpenData(QStringLiteral("DATA0007")));
    const ImportDiagramSettings& s = m_frm->Settings();
    EXPECT_EQ(s.Paper.paperWidth, c.width);
    EXPECT_EQ(s.Paper.paperHeight, c.height);
    ASSERT_EQ(int(s.Pages.Areas.size()), c.pages);
    const PageArea& last = s.Pages.Areas.back();
    EXPECT_EQ(std::vector<double>({last.x1, last.y1, last.x2, last.y2}),
              std::vector<double>({c.last.x1, c.last.y1, c.last.x2, c.last.y2}));
    EXPECT_EQ(s.Pages.Extents, c.extents);
    EXPECT_EQ(view()->pageExtents(), c.extents);

    DiagramSession main;
    ASSERT_TRUE(main.Open(QStringLiteral("DATA0007")));
    const std::vector<PageArea>& mine = s.Pages.Areas;
    const std::vector<PageArea>& theirs = main.State().Pages.Areas;
    // The sizes must agree before the loop, which indexes both lists with one counter.
    ASSERT_EQ(mine.size(), theirs.size());
    for (size_t i = 0; i < mine.size(); ++i)
        EXPECT_EQ(std::vector<double>({mine[i].x1, mine[i].y1, mine[i].x2, mine[i].y2}),
                  std::vector<double>({theirs[i].x1, theirs[i].y1, theirs[i].x2, theirs[i].y2}))
            << "page " << i + 1;
}

// The gaps can be read off the numbers. Two pages down: the second starts at -300, 3 units below
// the first one's edge at -297. Two across in the vertical format: pages run left from 0, with 6
// units between -210 and -216. At half scale the gaps are 4 across (420 to 424) and 6 down (-594
// to -600). A zero or negative scale is laid out as full scale and an unknown paper as A4; without
// keys the page lies left of 0, as in the vertical format.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportPages,
    ::testing::Values(
        PageCase{"HorizontalTwoDown", "図面書式=1\n用紙枚数縦=2\n", 210, 297, 2, {0, -597, 210, -300}, {0, -597, 210, 0}},
        PageCase{"VerticalTwoAcross", "図面書式=0\n用紙枚数横=2\n", 210, 297, 2, {-426, -297, -216, 0}, {-426, -297, 0, 0}},
        PageCase{"HalfScale", "図面書式=1\n縮尺=50\n用紙枚数縦=2\n用紙枚数横=2\n", 420, 594, 4, {424, -1194, 844, -600},
                 {0, -1194, 844, 0}},
        PageCase{"ScaleZero", "図面書式=1\n縮尺=0\n", 210, 297, 1, {0, -297, 210, 0}, {0, -297, 210, 0}},
        PageCase{"ScaleNegative", "図面書式=1\n縮尺=-50\n", 210, 297, 1, {0, -297, 210, 0}, {0, -297, 210, 0}},
        PageCase{"UnknownPaper", "図面書式=1\n用紙サイズ=999\n", 210, 297, 1, {0, -297, 210, 0}, {0, -297, 210, 0}},
        PageCase{"Landscape", "図面書式=1\n用紙方向=2\n", 297, 210, 1, {0, -210, 297, 0}, {0, -210, 297, 0}},
        PageCase{"NoKeys", "", 210, 297, 1, {-210, -297, 0, 0}, {-210, -297, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Needs no window, because the painter works from the settings and a surface alone. Margins are
// divided by the scale: at 0.5 the left line lies at 0 + 10 / 0.5 = 20, the right at 420 - 30 /
// 0.5 = 360, the bottom at -594 + 20 / 0.5 = -554 and the top at -15 / 0.5 = -30.
TEST(ImportPagePaint, FramesSolidMarginsDashedAtTheScale) {
    ImportDiagramSettings s;
    s.Scale = 0.5;
    s.Paper.leftMargin = 10;
    s.Paper.bottomMargin = 20;
    s.Paper.rightMargin = 30;
    s.Paper.topMargin = 15;
    s.Pages.Areas = {PageArea{0, -594, 420, 0}, PageArea{424, -594, 844, 0}};
    RecordedLines paint;
    PaintImportPages(s, paint);
    QStringList expected;
    // Each page gives its frame and then its margins before the next page begins.
    expected << RecordedLines::box("0/5/0", 0, -594, 420, 0) << RecordedLines::box("2/5/0", 20, -554, 360, -30)
             << RecordedLines::box("0/5/0", 424, -594, 844, 0) << RecordedLines::box("2/5/0", 444, -554, 784, -30);
    EXPECT_EQ(paint.lines, expected);

    // A margin that the scale does not divide evenly is not rounded.
    s.Scale = 0.3;
    s.Pages.Areas.resize(1);
    RecordedLines thirds;
    PaintImportPages(s, thirds);
    // The first four lines are the frame and are skipped. The left margin line is expected at
    // 33.3333; rounding to whole units would give 33 and fail.
    EXPECT_EQ(thirds.lines.mid(4), RecordedLines::box("2/5/0", 10 / 0.3, -594 + 20 / 0.3, 420 - 30 / 0.3, -15 / 0.3));
}

// ---------------------------------------------------------------- opening

TEST_F(ImportWindowTest, OpensTheListWithNamesRelationsAndColours) {
    EXPECT_EQ(m_frm->windowTitle(), QStringLiteral("インポート"));
    EXPECT_EQ(control<QLabel>(*m_frm, "lblInfo")->text(),
              QStringLiteral("表または図面から、インポートしたい人物を選択してください。"));
    ASSERT_TRUE(m_frm->OpenData(saveFamily()));
    EXPECT_EQ(m_frm->windowTitle(), QStringLiteral("インポート - 佐藤家"));
    // The header plus five persons. Person 99 exists only as a box and gets no row.
    ASSERT_EQ(list()->rows(), 6);
    EXPECT_TRUE(list()->colHidden(0));
    const QStringList names = {"佐藤　一郎", "佐藤　花子", "佐藤　次郎", "佐藤　四郎", "佐藤　 五郎"};
    // The first person was saved with an empty relation name; the list shows 被相続人 for him because
    // he is the decedent.
    const QStringList relations = {"被相続人", "妻", "長男", "二男", "三男"};
    // The name's colour follows the recorded sex: blue for male, red for female, black where none
    // is recorded, as for 四郎.
    const QList<QColor> colours = {QColor(0, 0, 192), QColor(192, 0, 0), QColor(0, 0, 192), QColor(0, 0, 0),
                                   QColor(0, 0, 192)};
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(list()->textMatrix(row, 0), QString::number(row));
        EXPECT_EQ(list()->cellChecked(row, 1), GridControl::Unchecked) << row;
        EXPECT_EQ(list()->textMatrix(row, 2), names[row - 1]);
        EXPECT_EQ(list()->textMatrix(row, 3), relations[row - 1]);
        EXPECT_EQ(list()->cellForeColor(row, 2), colours[row - 1]) << row;
    }
    // Only person boxes can be picked.
    for (int i = 0; i < m_frm->Document().layerCount(); ++i) {
        const QString name = m_frm->Document().layer(i).name;
        // The lock is checked on each layer of the document, so a layer added later has to be
        // locked as well or this fails.
        EXPECT_EQ(m_frm->Document().isLayerLocked(name), name != DgLayer::AttrRect) << name.toStdString();
    }
    EXPECT_TRUE(m_ui.boxes().empty());
}

TEST_F(ImportWindowTest, MissingFolderChangesNothingAndOkRefuses) {
    EXPECT_FALSE(m_frm->OpenData(QStringLiteral("DATA0404")));
    EXPECT_FALSE(m_frm->OpenData(QString()));
    EXPECT_EQ(m_frm->windowTitle(), QStringLiteral("インポート"));
    EXPECT_EQ(list()->rows(), 1);
    // A folder that does not exist, or an empty name, fails without a message, unlike a folder
    // whose settings or drawing cannot be read.
    EXPECT_TRUE(m_ui.boxes().empty());
    m_frm->show();
    // The answer has to be queued before the click, because the message box opens and closes
    // inside it.
    m_ui.answer(MsgResult::OK);
    click(*m_frm, "cmdOK");
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("インポートしたい人物を選択してください。"));
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("インポート"));
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(m_frm->IsOK());
    EXPECT_TRUE(m_frm->isVisible());
}

// A diagram whose Data.ini is missing, a FIFO or a link to /dev/zero opens
// nothing, at once and with the box of a damaged file, instead of hanging
// the import window or reading without end.
TEST_F(ImportWindowTest, SettingsThatAreNoFileOpenNothingAndSayWhy) {
    const QString folder = saveFamily();
    const QString ini = QDir(group()).filePath(folder + QStringLiteral("/Data.ini"));
    // The good bytes are kept so that each round starts from an intact file and the folder can be
    // opened again at the end.
    const QByteArray good = readBytes(ini);
    const struct {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"missing", [] {}},
        {"a FIFO", [&ini] { ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0); }},
        {"a link to /dev/zero", [&ini] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), ini)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The regular file has to go first, since neither mkfifo nor a new link replaces an
        // existing one. For the "missing" case this removal is the whole damage.
        ASSERT_TRUE(QFile::remove(ini));
        c.damage();
        m_ui.clearRecord();
        m_ui.answer(MsgResult::OK);
        // Opening a FIFO for reading normally waits for a writer, and none comes here, so
        // returning at all is part of what is tested.
        EXPECT_FALSE(m_frm->OpenData(folder));
        ASSERT_EQ(m_ui.boxes().size(), 1u);
        EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("OpenData"));
        EXPECT_TRUE(m_ui.boxes()[0].text.startsWith(QStringLiteral("321 "))) << m_ui.boxes()[0].text.toStdString();
        EXPECT_EQ(m_frm->windowTitle(), QStringLiteral("インポート"));
        EXPECT_EQ(list()->rows(), 1);
        // What stands in for the file is removed before the good bytes go back: writing through
        // the link would end in /dev/zero, and writing to the FIFO would wait for a reader.
        QFile::remove(ini);
        writeBytes(ini, good);
    }
    // The same window opens the folder after three refusals, so a failed attempt must not leave it
    // unusable.
    ASSERT_TRUE(m_frm->OpenData(folder));
}

TEST_F(ImportWindowTest, MissingDatabaseStillShowsTheDrawing) {
    const QString folder = saveFamily();
    ASSERT_TRUE(QFile::remove(QDir(group()).filePath(folder + QStringLiteral("/Person11.mdb"))));
    m_ui.answer(MsgResult::OK); // the loader's own box
    // The lost database costs one message but not the opening: the list stays at its header while
    // the boxes come from the drawing.
    ASSERT_TRUE(m_frm->OpenData(folder));
    EXPECT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(list()->rows(), 1);
    EXPECT_NE(boxOf(1), nullptr);
    m_frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frm.get()));
    // A click on a box finds no row and checks nothing.
    press(1, centre(1), centre(1));
    EXPECT_TRUE(setIds("Import").empty());
    m_ui.answer(MsgResult::OK);
    click(*m_frm, "cmdOK");
    // The record was not cleared in between, so this counts the loader's box and the refusal of OK
    // together.
    EXPECT_EQ(m_ui.boxes().size(), 2u);
    EXPECT_FALSE(m_frm->IsOK());
}

// A damaged drawing is refused as File > 開く refuses it (a damaged file,
// 321, named by its diagram without its path), with nothing listed and no
// window title of the diagram; a missing one likewise. A good drawing opens again afterwards.
TEST_F(ImportWindowTest, UnreadableDrawingIsRefusedAsOpenRefusesIt) {
    const QString folder = saveFamily();
    const QString drawing = QDir(group()).filePath(folder + QStringLiteral("/Diagram.vdf"));
    const QByteArray good = readBytes(drawing);
    const struct {
        const char* what;
        QByteArray bytes; // empty: no file
        const char* number;
    } cases[] = {
        {"garbage", "garbage", "321 "},
        {"truncated", good.left(good.size() / 2), "321 "},
        {"missing", QByteArray(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed in each round, so the "missing" case really finds no file, not even the damaged
        // one of the round before.
        QFile::remove(drawing);
        if (!c.bytes.isEmpty())
            writeBytes(drawing, c.bytes);
        m_ui.clearRecord();
        m_ui.answer(MsgResult::OK);
        EXPECT_FALSE(m_frm->OpenData(folder));
        ASSERT_EQ(m_ui.boxes().size(), 1u);
        EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("OpenData"));
        const QString text = m_ui.boxes()[0].text;
        EXPECT_TRUE(text.startsWith(QString::fromLatin1(c.number))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("図面「佐藤家」の図面ファイル"))) << text.toStdString();
        EXPECT_FALSE(text.contains(u'/')) << "a path in the box: " << text.toStdString();
        // Nothing half read may stay behind: the document is empty, the list has only its header
        // and the title names no diagram.
        EXPECT_EQ(m_frm->Document().entityCount(), 0);
        EXPECT_EQ(list()->rows(), 1) << "no person listed from a diagram that was refused";
        EXPECT_EQ(m_frm->windowTitle(), QStringLiteral("インポート"));
    }
    QFile::remove(drawing);
    writeBytes(drawing, good);
    m_ui.clearRecord();
    ASSERT_TRUE(m_frm->OpenData(folder));
    EXPECT_TRUE(m_ui.boxes().empty());
    EXPECT_EQ(list()->rows(), 6);
}

// ---------------------------------------------------------------- selection

enum class Act { Click, Drag, Window, WindowShort, Right, Empty };
// One mouse action of a scripted sequence. A person of 0 means that no box is involved, as for
// Empty.
struct Step {
    Act act;
    int32_t person; // the box acted on (Window: the first corner's box)
    int32_t other;  // Window: the second corner's box
};
struct SelectionCase {
    const char* name;
    std::vector<Step> steps;
    // Ids of the rows checked once all steps are done, not after each one.
    std::set<int32_t> checked;
    int32_t highlighted; // the person id of the highlighted box; 0: none
};

class ImportSelection : public ImportWindowTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(ImportSelection, ChecksByClickAndWindow) {
    openFamily();
    // The size is 0.25 here, so the two-pixel drag below moves 0.5 units right and 0.5 down.
    const double px = view()->pixelSize();
    for (const Step& step : GetParam().steps) {
        // The centre is looked up only for a real id, because there is no box for 0 to take it
        // from.
        const QPointF at = step.person ? centre(step.person) : QPointF();
        switch (step.act) {
        case Act::Click:
            press(1, at, at);
            break;
        case Act::Drag: // two pixels is still a click
            press(1, at, at + QPointF(2 * px, -2 * px));
            break;
        case Act::Empty:
            // The point lies above the boxes, whose top edges are at -20 or lower.
            press(1, {110, 0}, {110, 0});
            break;
        case Act::Right:
            press(2, at, at);
            break;
        case Act::Window:
        case Act::WindowShort: {
            const CanvasBox a = RectExtent(*boxOf(step.person));
            const CanvasBox b = RectExtent(*boxOf(step.other));
            // Half a pixel at 0.25 units a pixel. It pulls the window's right edge inside the box,
            // so the box is no longer wholly enclosed; with no inset the edges coincide and the
            // box still counts.
            const double inset = step.act == Act::WindowShort ? 0.125 : 0;
            // Dragged from the bottom right to the top left.
            press(1, {std::max(a.maxX, b.maxX) - inset, std::min(a.minY, b.minY)},
                  {std::min(a.minX, b.minX), std::max(a.maxY, b.maxY)});
            break;
        }
        }
    }
    EXPECT_EQ(checkedIds(), GetParam().checked);
    // "Import" holds exactly the boxes of the checked rows.
    std::set<int32_t> withBoxes;
    for (int32_t id : GetParam().checked)
        if (boxOf(id))
            withBoxes.insert(id);
    // Rows without a box are left out of the expectation, since "Import" can hold only entities of
    // the drawing.
    EXPECT_EQ(setIds("Import"), withBoxes);
    EXPECT_EQ(setIds("Selection"),
              GetParam().highlighted ? std::set<int32_t>{GetParam().highlighted} : std::set<int32_t>{});
}

// Check and highlight are separate states. A second click on person 1 takes the check away but
// leaves the highlight; a window adds checks and leaves the highlight as it was, so clicking 1 and
// then drawing a window round 1 and 2 ends with both checked and 1 highlighted. Box 99 can be
// highlighted, but with no row to check it never enters "Import".
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportSelection,
    ::testing::Values(
        SelectionCase{"ClickChecks", {{Act::Click, 1, 0}}, {1}, 1},
        SelectionCase{"TwoPixelDragIsAClick", {{Act::Drag, 2, 0}}, {2}, 2},
        SelectionCase{"SecondClickUnchecks", {{Act::Click, 1, 0}, {Act::Click, 1, 0}}, {}, 1},
        SelectionCase{"WindowEdgesInclusive", {{Act::Window, 3, 3}}, {3}, 0},
        SelectionCase{"WindowShortOfAnEdge", {{Act::WindowShort, 2, 2}}, {}, 0},
        SelectionCase{"NegativeWidthBoxByItsExtent", {{Act::Window, 5, 5}}, {5}, 0},
        SelectionCase{"WindowNeverUnchecks", {{Act::Click, 1, 0}, {Act::Window, 1, 2}}, {1, 2}, 1},
        SelectionCase{"RightClickClearsOnlyTheHighlight", {{Act::Click, 3, 0}, {Act::Right, 3, 0}}, {3}, 0},
        SelectionCase{"ClickOnNothingClearsTheHighlight", {{Act::Click, 3, 0}, {Act::Empty, 0, 0}}, {3}, 0},
        SelectionCase{"BoxWithoutRowHighlightsOnly", {{Act::Click, 99, 0}, {Act::Window, 99, 99}}, {}, 99}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImportWindowTest, ClickMakesTheBoxRowCurrentAndKeysHighlightEachBox) {
    openFamily();
    press(1, centre(3), centre(3));
    EXPECT_EQ(list()->row(), 3);
    // Moving through the list highlights each person's box; a person
    // without a box highlights nothing.
    for (int row = 1; row <= 5; ++row) {
        // Only the current row changes here, as it would with the arrow keys, so the highlight has
        // to follow the row and not a click. Rows and ids agree because the family is listed in id
        // order.
        list()->setRow(row);
        EXPECT_EQ(setIds("Selection"), row == 4 ? std::set<int32_t>{} : std::set<int32_t>{row}) << row;
    }
    // Walking through the list has left the check from the first click alone.
    EXPECT_EQ(checkedIds(), std::set<int32_t>{3});
}

TEST_F(ImportWindowTest, ListClickCountsOnlyOnTheCheckColumn) {
    openFamily();
    QTableView* table = list()->table();
    auto clickCell = [&](int row, int col) {
        // The table model has no header row, so grid row 1 is model row 0; columns agree.
        // visualRect is in viewport coordinates, hence the click goes to the viewport.
        const QRect cell = table->visualRect(table->model()->index(row - 1, col));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    };
    clickCell(2, 1);
    EXPECT_EQ(checkedIds(), std::set<int32_t>{2});
    EXPECT_EQ(setIds("Import"), std::set<int32_t>{2});
    // Column 2 is the name: this click may make the row current but must not check it.
    clickCell(3, 2);
    clickCell(4, 1); // no box: only the check
    EXPECT_EQ(checkedIds(), (std::set<int32_t>{2, 4}));
    EXPECT_EQ(setIds("Import"), std::set<int32_t>{2});
    // Clicking the check again takes both the mark and the box out; person 4 stays checked
    // although "Import" is now empty.
    clickCell(2, 1);
    EXPECT_EQ(checkedIds(), std::set<int32_t>{4});
    EXPECT_TRUE(setIds("Import").empty());
}

// ---------------------------------------------------------------- zoom

TEST_F(ImportWindowTest, ZoomKeysKeepTheirLimits) {
    openFamily();
    QToolBar* bar = control<QToolBar>(*m_frm, "Toolbar1");
    auto key = [&](const char* name) { bar->findChild<QAction*>(QStringLiteral("Toolbar1_") + name)->trigger(); };
    const double rows = view()->height();
    const CanvasBox area = m_frm->Settings().Pages.Extents;

    key("ZoomAll");
    EXPECT_EQ(view()->viewCenter(), QPointF((area.minX + area.maxX) / 2, (area.minY + area.maxY) / 2));
    const double all = view()->viewHeight();
    // The whole area is shown with a tenth to spare. Whether height or width sets the limit
    // depends on the shape of the view, so either is accepted; the width is converted to a height
    // by the view's ratio of pixels.
    EXPECT_TRUE(std::abs(all - 1.1 * (area.maxY - area.minY)) < 1e-9 ||
                std::abs(all - 1.1 * (area.maxX - area.minX) * rows / view()->width()) < 1e-9);
    for (int i = 0; i < 3; ++i)
        key("ZoomIn");
    EXPECT_DOUBLE_EQ(view()->viewHeight(), all * 0.7 * 0.7 * 0.7);
    // Three steps in leave 0.343 of the full view, which is 0.377 of the area because the full
    // view is 1.1 times the area. Doubled that is 0.755, still inside. After the step out it is
    // 0.604, doubled 1.207, so the next step shows all.
    key("ZoomOut"); // twice the view still within the area: out by 1.6
    EXPECT_DOUBLE_EQ(view()->viewHeight(), all * 0.7 * 0.7 * 0.7 * 1.6);
    key("ZoomOut"); // twice the view passes the area: all again
    EXPECT_DOUBLE_EQ(view()->viewHeight(), all);

    // Zooming in stops below 0.02 units a pixel.
    view()->setViewHeight(0.02 * rows);
    key("ZoomIn");
    // The limit is tested before the step: from exactly 0.02 one more step is allowed and lands on
    // 0.014, from where the next does nothing.
    EXPECT_DOUBLE_EQ(view()->viewHeight(), 0.02 * rows * 0.7);
    key("ZoomIn");
    EXPECT_DOUBLE_EQ(view()->viewHeight(), 0.02 * rows * 0.7);

    // A starting pixel size, a wheel step (1 zooms in, -1 out) and whether the window stops it.
    // Both limits are inclusive, and beyond one of them only the step leading further away is
    // stopped: at 0.0199 zooming out still works.
    struct Wheel {
        double pixel;
        int step;
        bool cancelled;
    };
    for (const Wheel w : {Wheel{0.02, 1, false}, Wheel{0.0199, 1, true}, Wheel{0.0199, -1, false},
                          Wheel{10, -1, false}, Wheel{10.01, -1, true}, Wheel{10.01, 1, false}}) {
        view()->setViewHeight(w.pixel * rows);
        bool cancel = false;
        // cancel is passed by reference; the window's handler sets it to true to stop the view
        // from zooming.
        emit view()->wheelZoom(w.step, cancel);
        EXPECT_EQ(cancel, w.cancelled) << w.pixel << " " << w.step;
    }
}

TEST(ImportWindowClosed, ZoomAndWheelDoNothingWithoutADiagram) {
    frmDgImport frm;
    CanvasView* view = control<CanvasView>(frm, "VDStd1");
    // At 0.001 units a pixel a step in would be cancelled if a diagram were open, so the false
    // below shows that the limits are not applied. The max keeps the view height above 0 in a
    // window not yet laid out.
    view->setViewHeight(0.001 * std::max(1, view->height()));
    const double before = view->viewHeight();
    control<QToolBar>(frm, "Toolbar1")->findChild<QAction*>(QStringLiteral("Toolbar1_ZoomAll"))->trigger();
    EXPECT_EQ(view->viewHeight(), before);
    bool cancel = false;
    emit view->wheelZoom(1, cancel);
    EXPECT_FALSE(cancel);
}

// ---------------------------------------------------------------- OK

TEST_F(ImportWindowTest, OkHandsOverTheCheckedPersonsWithTheirLines) {
    openFamily();
    press(1, centre(1), centre(1));
    press(1, centre(2), centre(2));
    press(1, centre(3), centre(3));
    // The picture is taken before OK, because OK hides the window.
    if (const QString shots = qEnvironmentVariable("QUORVANE_SCREENSHOTS"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        m_frm->grab().save(QDir(shots).filePath(QStringLiteral("import_window_checked.png")));
    }
    click(*m_frm, "cmdOK");
    EXPECT_TRUE(m_frm->IsOK());
    EXPECT_FALSE(m_frm->isVisible());
    std::vector<PersonData> persons;
    std::vector<ImportPersonPos> positions;
    ASSERT_EQ(m_frm->GetImportPerson(persons, positions), 3);
    EXPECT_EQ(std::make_pair(positions[0].x, positions[0].y), std::make_pair(20.0, -20.0));
    std::vector<RelationData> relations;
    std::vector<CoupleRelData> couples;
    std::vector<ImportLineData> lines;
    EXPECT_EQ(m_frm->GetImportRelation(relations), 1);
    EXPECT_EQ(m_frm->GetImportCoupleRel(couples), 1);
    // Two lines: that of the couple and that of the child. Both come along because all the persons
    // they join are checked.
    EXPECT_EQ(m_frm->GetImportLine(lines), 2);
    ImportArea area;
    m_frm->GetImportArea(area);
    // The left and top limits both come from person 1 at 20, -20; the other two boxes lie further
    // right or lower.
    EXPECT_EQ(area.minX, 20);
    EXPECT_EQ(area.maxY, -20);
    // The window's own store keeps its records as loaded.
    PersonData stored;
    ASSERT_TRUE(m_frm->Store().GetPersonData(2, stored));
    EXPECT_EQ(stored.relationName, QStringLiteral("妻"));
}

TEST_F(ImportWindowTest, CancelAndTheCloseBoxHandOverNothing) {
    openFamily();
    press(1, centre(1), centre(1));
    click(*m_frm, "cmdCancel");
    EXPECT_FALSE(m_frm->IsOK());
    EXPECT_FALSE(m_frm->isVisible());
    m_frm->show();
    // For a QDialog the close box ends in reject(), so calling it stands in for that button.
    m_frm->reject();
    EXPECT_FALSE(m_frm->IsOK());
    std::vector<PersonData> persons;
    std::vector<ImportPersonPos> positions;
    // Person 1 was checked before Cancel, yet nothing is handed over: without OK the check marks
    // do not count.
    EXPECT_EQ(m_frm->GetImportPerson(persons, positions), 0);
}

} // namespace
