// Rectangle and lasso selection over a small drawing of person boxes (frame
// and text), a relation line, an arrow and a strike-out mark: what each
// drag takes, the partners it brings, and the selected person or area box.
#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/support/DrawingFixture.h"
#include "editing/DgSelect.h"
#include "editing/support/CanvasDoubles.h"

#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasSelectionSet.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Builds a small drawing, drags a rectangle or lasso over it with DgSelectRect or DgSelectFree,
// and checks what ends up in the selection set. The window double records the person rows it is
// told to select, and a map from entity to name turns the selection into readable lists. Selecting
// one person's box reports a row and sets no area box, while a larger selection activates the area
// box and reports no row.
class RowWindow : public QuietWindow {
public:
    QStringList rows;
    void selectPersonRow(int32_t id) override { rows << QString::number(id); }
};

class Selection : public ::testing::Test {
protected:
    DrawingFixture f;
    DiagramState& state = f.state();
    CanvasDocument& doc = state.Document;
    RowWindow window;
    std::map<const CanvasEntity*, QString> names;

    CanvasEntity* named(CanvasEntity* entity, const QString& name, const QString& layer, int dataType) {
        entity->setLayer(layer);
        SetEntityExtData(*entity, DgXData::DataType, 1070, dataType);
        names[entity] = name;
        return entity;
    }
    // A person box: its frame (x, y, 10 wide, 5 down) and one text line.
    void box(const QString& name, int32_t personId, double x, double y) {
        // The height is negative because the box hangs down from y: box A covers 0 to 10 across
        // and -5 to 0.
        CanvasEntity* frame = named(doc.addRect({x, y}, 10, -5), name, DgLayer::AttrRect, DgDataType::PersonFrame);
        SetEntityExtData(*frame, DgXData::PersonID, 1071, personId);
        CanvasEntity* text = named(doc.addText(QStringLiteral("ab"), {x + 1, y - 4}, 2), name + QStringLiteral(".text"),
                                   DgLayer::AttrText, 202);
        SetEntityExtData(*text, DgXData::PersonID, 1071, personId);
    }
    void link(CanvasEntity* from, const QString& item, const CanvasEntity* to) {
        SetEntityExtData(*from, item, 1000, to->handle());
    }

    void SetUp() override {
        box(QStringLiteral("A"), 1, 0, 0);
        box(QStringLiteral("B"), 2, 20, 0);
        box(QStringLiteral("C"), 3, 40, 0);
        named(doc.addPolyline({{5, -5}, {5, -10}, {25, -10}, {25, -5}}), QStringLiteral("rel"), DgLayer::RelationLine,
              DgDataType::RelationLine);
        CanvasEntity* shaft = named(doc.addLine({0, -20}, {10, -20}), QStringLiteral("shaft"), DgLayer::FreeFigure, 511);
        CanvasEntity* head = named(doc.addPolyline({{10, -20}, {12, -21}, {12, -19}, {10, -20}}), QStringLiteral("head"),
                                   DgLayer::FreeFigure, 512);
        // The link runs one way, from shaft to head: taking the shaft brings the head along, but
        // the head alone takes nothing. The two strokes of the mark below point at each other, so
        // either brings both.
        link(shaft, QStringLiteral("HArrow"), head);
        CanvasEntity* s1 = named(doc.addLine({30, -20}, {34, -24}), QStringLiteral("mark1"), DgLayer::FreeFigure, 551);
        CanvasEntity* s2 = named(doc.addLine({29, -25}, {35, -19}), QStringLiteral("mark2"), DgLayer::FreeFigure, 551);
        link(s1, QStringLiteral("HOtherLine"), s2);
        link(s2, QStringLiteral("HOtherLine"), s1);
        // Must exist before selected() runs, which uses the set without testing for null.
        doc.addSelectionSet(QStringLiteral("Selection"));
    }

    QStringList selected() {
        QStringList out;
        // An entity that was not registered in names comes out as an empty string and so fails the
        // comparison.
        for (const CanvasEntity* e : doc.selectionSet(QStringLiteral("Selection"))->items())
            out << names[e];
        return out;
    }
    QString area() const {
        const CanvasEditState& e = state.EditState;
        if (!e.AreaActive)
            return QStringLiteral("none");
        return QStringLiteral("%1,%2,%3,%4").arg(e.AreaBox[0]).arg(e.AreaBox[1]).arg(e.AreaBox[2]).arg(e.AreaBox[3]);
    }
};

// Touching the border counts as inside, but a rectangle starting at x 0.01 cuts A's left edge at 0
// and misses it. Partners are added even when they lie outside, and the area box grows to hold
// them: the arrow's head reaches 12 though the drag ends at 10.5. Text lines and the relation line
// are not taken.
TEST_F(Selection, RectangleTakesWhatLiesWhollyInside) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        bool result;
        QStringList taken;
        QString area;
        QStringList rows;
    } cases[] = {
        {"two boxes", -1, 1, 31, -6, true, {"A", "B"}, "0,-5,30,0", {}},
        {"two boxes, dragged the other way", 31, -6, -1, 1, true, {"A", "B"}, "0,-5,30,0", {}},
        {"a box touching every border", 0, 0, 10, -5, true, {"A"}, "none", {"1"}},
        {"a box crossed by the border", 0.01, 0, 10, -5, false, {}, "none", {}},
        {"text lines only", 0.5, -0.5, 9.5, -4.5, false, {}, "none", {}},
        {"arrow with its head outside", -1, -18, 10.5, -22, true, {"shaft", "head"}, "0,-21,12,-19", {}},
        {"arrow head alone", 9.5, -18, 13, -22, false, {}, "none", {}},
        {"one stroke of a mark", 29.5, -19.5, 34.5, -24.5, true, {"mark1", "mark2"}, "29,-25,35,-19", {}},
        {"both strokes, each once", 28, -18, 36, -26, true, {"mark1", "mark2"}, "29,-25,35,-19", {}},
        {"a box and a figure", -1, 1, 12.5, -22, true, {"A", "shaft", "head"}, "0,-21,12,0", {}},
        {"the relation line's span alone", 4, -4.5, 26, -11, false, {}, "none", {}},
    };
    for (const Case& c : cases) {
        // Rows and person ID are reset here but the selection is not, so the exact lists also show
        // that a drag empties the old one.
        window.rows.clear();
        state.EditState.SelPersonID = 0;
        EXPECT_EQ(DgSelectRect(state, window, c.x1, c.y1, c.x2, c.y2), c.result) << c.name;
        EXPECT_EQ(selected(), c.taken) << c.name;
        EXPECT_EQ(area(), c.area) << c.name;
        EXPECT_EQ(window.rows, c.rows) << c.name;
        EXPECT_EQ(state.EditState.SelPersonID, c.rows.isEmpty() ? 0 : c.rows[0].toInt()) << c.name;
    }
}

// Rounding to the nearest multiple would turn -9.5 into -8 and cut the box off; outward it becomes
// -12, and 9.5 becomes 12.
TEST_F(Selection, SnappedAreaBoxWidensOutwardOnEverySide) {
    // Boxes above and right of the page origin as well as below and left:
    // every edge moves outward to a multiple of 4.
    box(QStringLiteral("up"), 7, 1.5, 9.5);
    box(QStringLiteral("down"), 8, -9.5, -2.5);
    window.snap = true;
    EXPECT_TRUE(DgSelectRect(state, window, -10, 10, 12, -8));
    EXPECT_EQ(selected(), QStringList({"A", "up", "down"}));
    // Unsnapped: x -9.5 .. 11.5, y -7.5 .. 9.5.
    EXPECT_EQ(area(), QStringLiteral("-12,-8,12,12"));
    window.snap = false;
    EXPECT_TRUE(DgSelectRect(state, window, -10, 10, 12, -8));
    EXPECT_EQ(area(), QStringLiteral("-9.5,-7.5,11.5,9.5"));
}

// The corners decide, not the edges: a notch that leaves B's corner at 30,0 outside drops B, while
// one that only cuts its top edge between x 24 and 26 keeps it. Points in either loop of a
// self-crossing lasso count as inside. The empty lasso comes after one that took the arrow, so it
// must clear that selection.
TEST_F(Selection, LassoTakesWhatLiesWhollyInsideAndEmptiesTheOldSelection) {
    CanvasEditState& e = state.EditState;
    struct Case {
        const char* name;
        std::vector<PointData> lasso;
        bool result;
        QStringList taken;
    } cases[] = {
        {"around A and B", {{-1, 1}, {31, 1}, {31, -6}, {-1, -6}}, true, {"A", "B"}},
        {"a notch over B's corner", {{-1, 1}, {28, 1}, {28, -3}, {32, -3}, {32, 1}, {33, 1}, {33, -6}, {-1, -6}}, true,
         {"A"}},
        {"a notch between B's corners", {{-1, 1}, {24, 1}, {24, -3}, {26, -3}, {26, 1}, {31, 1}, {31, -6}, {-1, -6}},
         true, {"A", "B"}},
        {"self-crossing bow tie, A's corners in both loops", {{-1, 1}, {11, -6}, {11, 1}, {-1, -6}}, true, {"A"}},
        {"the arrow's shaft", {{-1, -19}, {10.5, -19}, {10.5, -21}, {-1, -21}}, true, {"shaft", "head"}},
        {"empty", {}, false, {}},
    };
    for (const Case& c : cases) {
        window.rows.clear();
        e.AreaActive = true; // left from before: every drag resets it
        e.RubberBand = c.lasso;
        // Leaves spare points behind the lasso; only RubberBandCount tells where it ends, and
        // reading further would add corners that were not drawn.
        e.RubberBand.resize(2000);
        e.RubberBandCount = static_cast<int16_t>(c.lasso.size());
        EXPECT_EQ(DgSelectFree(state, window), c.result) << c.name;
        EXPECT_EQ(selected(), c.taken) << c.name;
        EXPECT_EQ(e.AreaActive, c.taken.size() > 1) << c.name;
        EXPECT_EQ(window.rows, c.taken == QStringList({"A"}) ? QStringList({"1"}) : QStringList()) << c.name;
    }
}

} // namespace
