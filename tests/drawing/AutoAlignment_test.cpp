// The alignment command (人物整列) on a canvas: where the boxes go in both
// writing directions, the root it climbs to, what it leaves alone, its
// questions, and that it is one undoable edit that lands whole or not at all.
#include "drawing/modDgAutoLayout.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgRelLine.h"
#include "drawing/support/FamilyCanvas.h"
#include "model/support/FamilyBuilder.h"
#include "platform/canvas/CanvasEditScope.h"
#include "platform/core/RuntimeError.h"
#include "support/RecordingObserver.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

// A family whose boxes are plain frames of chosen size, each with one text,
// drawn as the program draws them: the corner point top-right in vertical
// writing (the box extends left and down), top-left in horizontal writing
// (right and down).
class AlignCanvas : public FamilyCanvas {
public:
    explicit AlignCanvas(int16_t direction) : FamilyCanvas(direction), family(state().gclsPerson) {
        state().Observer = &observer;
    }

    // A box with `along` on the sibling axis and `depth` on the generation axis.
    void box(const QString& name, QPointF corner, double along = 12, double depth = 12) {
        const int32_t id = family.id(name);
        CanvasDocument& doc = state().Document;
        CanvasEntity* frame = vertical() ? doc.addRect(corner, -along, -depth) : doc.addRect(corner, depth, -along);
        frame->setLayer(DgLayer::AttrRect);
        SetEntityExtData(*frame, DgXData::DataType, CanvasXDataCode::Int16, DgDataType::PersonFrame);
        SetEntityExtData(*frame, DgXData::PersonID, CanvasXDataCode::Int32, id);
        CanvasEntity* text = doc.addText(name, corner + QPointF(-2, -3), 2.5);
        text->setLayer(DgLayer::AttrText);
        SetEntityExtData(*text, DgXData::DataType, CanvasXDataCode::Int16, DgDataType::PersonText);
        SetEntityExtData(*text, DgXData::PersonID, CanvasXDataCode::Int32, id);
    }
    // Draws every relation line of the store, as the program would have.
    void drawLines() {
        QVector<CoupleRelData> couples;
        state().gclsPerson.GetCoupleRelDataAll(couples);
        for (const CoupleRelData& c : couples)
            CoupleLine(c.id);
        QVector<RelationData> relations;
        state().gclsPerson.GetRelationDataAll(relations);
        for (const RelationData& r : relations)
            if (r.fatherId > 0 || r.motherId > 0)
                ChildLine(r.id);
    }

    QPointF corner(const QString& name) const { return Frame(family.id(name))->insertionPoint(); }

    // Runs the command answering its question; records the stages.
    // okBoxes: boxes after the question, each answered OK.
    void align(MsgResult answer = MsgResult::Yes, const AutoLayoutProgress& extra = {}, int okBoxes = 0) {
        ScriptedUi ui;
        ui.answer(answer);
        for (int i = 0; i < okBoxes; ++i)
            ui.answer(MsgResult::OK);
        mnuMapAutoLayout_Click(state(), [&](AutoLayoutStage stage) {
            stages << int(stage);
            if (extra)
                extra(stage);
        });
        boxes = ui.boxes();
    }

    // Every live entity: handle, kind, layer, geometry and extended data.
    QStringList drawing() {
        QStringList out;
        for (CanvasEntity* e : state().Document.entities()) {
            QString line = e->handle() + u'|' + e->typeName() + u'|' + e->layer();
            for (const QPointF& p : e->data().points)
                line += QStringLiteral("|%1,%2").arg(p.x()).arg(p.y());
            out << line + u'|' + XData(*e).join(u',');
        }
        return out;
    }

    FamilyBuilder family;
    RecordingObserver observer;
    QList<int> stages;
    std::vector<ScriptedUi::Box> boxes;
};

const char* Name(int16_t direction) {
    return direction == 0 ? "vertical" : "horizontal";
}

// A point given as (position on the sibling axis, row on the generation
// axis) as the corner point of a box in that direction.
QPointF Corner(int16_t direction, double position, double row) {
    return direction == 0 ? QPointF(position, row) : QPointF(-row, position);
}

// The root, its wife and their child: siblings run from the root's place
// towards smaller positions, the wife two gaps beyond the joint child, and
// the next row lies the root row's deepest box (12.4, snapped to 12) plus
// three grid units lower. Texts move with their frames; lines are drawn
// again to the new places.
TEST(AutoAlignment, ArrangesAFamilyInBothDirections) {
    for (int16_t direction : {0, 1}) {
        SCOPED_TRACE(Name(direction));
        AlignCanvas f(direction);
        f.family.decedent("夫", Sex::Male, 19300101);
        f.family.person("妻", Sex::Female, 19320101);
        f.family.person("子", Sex::Male, 19600101);
        f.family.couple("夫", "妻");
        const int32_t toParents = f.family.child("子", "夫", "妻", 31);
        f.box("夫", Corner(direction, 100, 50), 12, 12.4);
        f.box("妻", Corner(direction, -40, 200));
        f.box("子", Corner(direction, 300, -300), 12, 24);
        f.drawLines();
        const int32_t child = f.family.id("子");
        const QPointF textOffset = f.Texts(child)[0]->insertionPoint() - f.corner("子");

        f.align();
        EXPECT_EQ(f.corner("夫"), Corner(direction, 100, 50)) << "the root keeps its place";
        EXPECT_EQ(f.corner("妻"), Corner(direction, 72, 50));
        EXPECT_EQ(f.corner("子"), Corner(direction, 88, 26)) << "12.4 snaps to 12, plus 3 x 4";
        EXPECT_EQ(f.Texts(child)[0]->insertionPoint() - f.corner("子"), textOffset);

        const std::vector<CanvasEntity*> lines = f.Lines();
        ASSERT_EQ(lines.size(), 3u) << "a double couple line (two polylines) and one child line";
        const CanvasEntity* childLine = DgFindEntity(f.state().Document, QStringLiteral("VDPOLYLINE"),
                                                     DgLayer::RelationLine, DgXData::RelationID, toParents);
        ASSERT_NE(childLine, nullptr);
        EXPECT_EQ(TextItem(*childLine, DgXData::HJoint1), f.Handle(child));
        const CanvasBox edges = f.Edges(child);
        const QPointF start = Vertices(*childLine).front();
        EXPECT_TRUE(start.x() >= edges.minX && start.x() <= edges.maxX && start.y() >= edges.minY &&
                    start.y() <= edges.maxY);
        EXPECT_EQ(f.state().CanUndo, 1);
        EXPECT_TRUE(f.state().IsModified);
        EXPECT_EQ(f.observer.notices, (QStringList{"mode cleared", "redraw"}));
        EXPECT_EQ(f.stages, (QList<int>{int(AutoLayoutStage::Started), int(AutoLayoutStage::BoxesMoved),
                                        int(AutoLayoutStage::Finished)}));
        EXPECT_EQ(f.state().Document.undoHistory().undoStepCount(), 1);
        EXPECT_EQ(f.state().Document.undoHistory().undoGroupDepth(), 0);
    }
}

// A single person stays where it is; every relation line is still deleted
// and drawn again from the store (here: a stray line no record stands for).
TEST(AutoAlignment, OnePersonStaysAndLinesAreRedrawn) {
    AlignCanvas f(0);
    f.family.person("一人");
    f.box("一人", QPointF(40, -20));
    f.state().Document.addPolyline({QPointF(0, 0), QPointF(10, 0)})->setLayer(DgLayer::RelationLine);
    f.align();
    EXPECT_EQ(f.corner("一人"), QPointF(40, -20));
    EXPECT_TRUE(f.Lines().empty());
    EXPECT_EQ(f.state().CanUndo, 1);
}

// The root: the decedent's first parent record leads to the father, and only
// a record without a father to the mother; the climb stops at a parent id
// that names nobody (the decedent then stays the root). Without a decedent
// the first person in birth order starts the climb. Relatives the root does
// not reach keep their boxes.
TEST(AutoAlignment, ClimbsToTheRoot) {
    struct Case {
        const char* what;
        std::function<void(FamilyBuilder&, CPerson&)> relate;
        const char* root;
        std::vector<std::pair<const char*, QPointF>> placed; // corners after the alignment
        std::vector<const char*> unmoved;
    };
    auto addRelation = [](CPerson& store, int32_t child, int32_t father, int32_t mother) {
        RelationData r;
        r.childId = child;
        r.fatherId = father;
        r.motherId = mother;
        EXPECT_NE(store.AddRelationData(r), 0);
    };
    const Case cases[] = {
        {"father first, then a mother-only record",
         [&](FamilyBuilder& b, CPerson& store) {
             b.couple("父", "母");
             addRelation(store, b.id("本人"), b.id("父"), b.id("母"));
             addRelation(store, b.id("本人"), b.id("他人"), 0); // second record: not followed
             addRelation(store, b.id("父"), 0, b.id("祖母"));
         },
         "祖母",
         {{"父", QPointF(0, -24)}, {"母", QPointF(-28, -24)}, {"本人", QPointF(-12, -48)}},
         {"他人"}},
        {"a parent id that names nobody",
         [&](FamilyBuilder& b, CPerson& store) {
             addRelation(store, b.id("本人"), 999, b.id("母"));
             addRelation(store, b.id("他人"), b.id("本人"), 0);
         },
         "本人",
         {{"他人", Corner(0, 300, 300 - 24)}},
         {"父", "母", "祖母"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlignCanvas f(0);
        f.family.person("祖母", Sex::Female, 19000101);
        f.family.person("父", Sex::Male, 19300101);
        f.family.person("母", Sex::Female, 19310101);
        f.family.decedent("本人", Sex::Male, 19600101);
        f.family.person("他人", Sex::Male, 19700101);
        c.relate(f.family, f.state().gclsPerson);
        const std::pair<const char*, QPointF> start[] = {{"祖母", QPointF(0, 0)},
                                                         {"父", QPointF(-100, -100)},
                                                         {"母", QPointF(-200, 50)},
                                                         {"本人", QPointF(300, 300)},
                                                         {"他人", QPointF(500, -500)}};
        QHash<QString, QPointF> before;
        for (const auto& [name, at] : start) {
            f.box(QString::fromUtf8(name), at);
            before.insert(QString::fromUtf8(name), at);
        }
        f.align();
        EXPECT_EQ(f.corner(QString::fromUtf8(c.root)), before.value(QString::fromUtf8(c.root)));
        for (const auto& [name, at] : c.placed)
            EXPECT_EQ(f.corner(QString::fromUtf8(name)), at) << name;
        for (const char* name : c.unmoved)
            EXPECT_EQ(f.corner(QString::fromUtf8(name)), before.value(QString::fromUtf8(name))) << name;
        EXPECT_TRUE(f.boxes.size() == 1) << "only the question";
    }
}

// Which person starts the climb: the decedent, else the first in birth order
// (a person without a birth date after every dated one).
TEST(AutoAlignment, StartsFromTheDecedentOrTheFirstBorn) {
    struct Case {
        const char* what;
        ADDate lateBirth; // birth of 遅生, who has no relatives
        bool lateIsDecedent;
        bool childMoves; // 子 is placed under 親 when the start climbs to 親
    } cases[] = {
        {"no decedent: the earliest birth date", 20000101, false, true},
        {"no decedent: a person without a birth date comes last", 0, false, true},
        {"the decedent", 20000101, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlignCanvas f(0);
        f.family.person("親", Sex::Male, 19900101);
        f.family.person("子", Sex::Male, 19300101);
        const int32_t late = f.family.person("遅生", Sex::Male, c.lateBirth);
        if (c.lateIsDecedent) {
            PersonData p = f.family.get("遅生");
            p.isDecedent = 1;
            f.state().gclsPerson.UpdatePersonData(p);
        }
        f.family.child("子", "親", "", 31);
        f.box("親", QPointF(0, 0));
        f.box("子", QPointF(-100, -100));
        f.box("遅生", QPointF(100, 100));
        f.align();
        EXPECT_EQ(f.corner("子"), c.childMoves ? QPointF(0, -24) : QPointF(-100, -100));
        EXPECT_EQ(f.Frame(late)->insertionPoint(), QPointF(100, 100));
    }
}

// A wife whose parents the root does not reach: her parents' boxes stay, and
// her line to them is drawn again from her new place to their couple line.
TEST(AutoAlignment, UnreachedRelativesKeepTheirBoxes) {
    AlignCanvas f(0);
    f.family.decedent("夫", Sex::Male, 19300101);
    f.family.person("妻", Sex::Female, 19320101);
    f.family.person("妻の父", Sex::Male, 19000101);
    f.family.person("妻の母", Sex::Female, 19010101);
    f.family.couple("夫", "妻");
    f.family.couple("妻の父", "妻の母");
    const int32_t toParents = f.family.child("妻", "妻の父", "妻の母", 51);
    f.box("夫", QPointF(0, 0));
    f.box("妻", QPointF(-60, -40), 12, 24);
    f.box("妻の父", QPointF(-200, 100));
    f.box("妻の母", QPointF(-240, 100));
    f.drawLines();
    f.align();
    EXPECT_EQ(f.corner("妻"), QPointF(-20, 0));
    EXPECT_EQ(f.corner("妻の父"), QPointF(-200, 100));
    EXPECT_EQ(f.corner("妻の母"), QPointF(-240, 100));
    const CanvasEntity* line = DgFindEntity(f.state().Document, QStringLiteral("VDPOLYLINE"), DgLayer::RelationLine,
                                            DgXData::RelationID, toParents);
    ASSERT_NE(line, nullptr);
    const CanvasBox wife = f.Edges(f.family.id("妻"));
    const QPointF start = Vertices(*line).front();
    EXPECT_TRUE(start.x() >= wife.minX && start.x() <= wife.maxX && start.y() >= wife.minY && start.y() <= wife.maxY);
    EXPECT_FALSE(TextItem(*line, DgXData::HJointLine).isEmpty()) << "it hangs on her parents' couple line";
}

// No persons: a warning and nothing else. Answering No: nothing at all, not
// even the end of the running canvas command.
TEST(AutoAlignment, AsksFirstAndNoChangesNothing) {
    {
        AlignCanvas f(0);
        ScriptedUi ui;
        ui.answer(MsgResult::OK);
        mnuMapAutoLayout_Click(f.state());
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("人物が存在しません。"));
        EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("人物整列"));
        EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
        EXPECT_TRUE(f.observer.notices.isEmpty());
    }
    AlignCanvas f(0);
    f.family.person("夫");
    f.family.person("子");
    f.family.child("子", "夫", "", 31);
    f.box("夫", QPointF(0, 0));
    f.box("子", QPointF(50, 50));
    f.drawLines();
    const QStringList before = f.drawing();
    f.align(MsgResult::No);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].text, QStringLiteral("人物の位置を整列します。よろしいですか？"));
    EXPECT_EQ(f.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(f.boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(f.boxes[0].title, QStringLiteral("人物整列"));
    EXPECT_EQ(f.drawing(), before);
    EXPECT_EQ(f.state().Document.undoHistory().undoStepCount(), 0);
    EXPECT_EQ(f.state().CanUndo, 0);
    EXPECT_FALSE(f.state().IsModified);
    EXPECT_TRUE(f.observer.notices.isEmpty());
    EXPECT_TRUE(f.stages.isEmpty());
}

// The whole alignment is one undo step; a failure part-way leaves the
// drawing exactly as it was, the earlier undo step still the one to take
// back, and reports the error under the command's name.
TEST(AutoAlignment, OneUndoStepOrNothing) {
    auto family = [](AlignCanvas& f) {
        f.family.decedent("夫", Sex::Male, 19300101);
        f.family.person("妻", Sex::Female, 19320101);
        f.family.person("子", Sex::Male, 19600101);
        f.family.couple("夫", "妻");
        f.family.child("子", "夫", "妻", 31);
        f.box("夫", QPointF(0, 0));
        f.box("妻", QPointF(-80, 30));
        f.box("子", QPointF(90, -90));
        f.drawLines();
    };
    {
        AlignCanvas f(0);
        family(f);
        const QStringList before = f.drawing();
        f.align();
        ASSERT_NE(f.drawing(), before);
        EXPECT_TRUE(f.state().Document.undoHistory().undoLast());
        EXPECT_EQ(f.drawing(), before);
    }
    AlignCanvas f(0);
    family(f);
    {
        CanvasEditScope earlier(f.state().Document); // an edit before, still to be undone
        f.state().Document.addCircle(QPointF(5, 5), 1)->setLayer(DgLayer::FreeFigure);
        earlier.commit();
    }
    const QStringList before = f.drawing();
    f.align(
        MsgResult::Yes,
        [](AutoLayoutStage stage) {
            if (stage == AutoLayoutStage::BoxesMoved)
                throw RuntimeError(ErrorNumber::Overflow, QStringLiteral("オーバーフローしました。"));
        },
        1);
    EXPECT_EQ(f.drawing(), before);
    EXPECT_EQ(f.state().Document.undoHistory().undoGroupDepth(), 0);
    EXPECT_EQ(f.state().Document.undoHistory().undoStepCount(), 1);
    EXPECT_EQ(f.state().CanUndo, 0);
    EXPECT_FALSE(f.state().IsModified);
    EXPECT_EQ(f.stages.back(), int(AutoLayoutStage::Finished));
    ASSERT_EQ(f.boxes.size(), 2u);
    EXPECT_EQ(f.boxes[1].text, QStringLiteral("6 オーバーフローしました。"));
    EXPECT_EQ(f.boxes[1].title, QStringLiteral("人物整列"));
    EXPECT_EQ(f.boxes[1].icon, MsgIcon::Critical);
    EXPECT_TRUE(f.state().Document.undoHistory().undoLast()) << "the earlier edit";
    EXPECT_EQ(f.state().Document.entityCount(), int(before.size()) - 1);
}

} // namespace
