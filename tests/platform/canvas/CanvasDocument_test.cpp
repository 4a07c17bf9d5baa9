#include "platform/canvas/CanvasDocument.h"
#include <gtest/gtest.h>
#include <cmath>
#include <set>

namespace {
std::vector<QString> handlesInOrder(const CanvasDocument& doc) {
    std::vector<QString> out;
    for (const CanvasEntity* e : doc.entities())
        out.push_back(e->handle());
    return out;
}

std::vector<QString> layersInOrder(const CanvasDocument& doc) {
    std::vector<QString> out;
    for (const CanvasEntity* e : doc.entities())
        out.push_back(e->layer());
    return out;
}
} // namespace

// Every kind is created with its geometry, its type name and a fresh handle,
// and comes last in drawing order.
TEST(CanvasDocument, AddsEveryKindLastWithItsGeometry) {
    CanvasDocument doc;
    CanvasEntity* line = doc.addLine({1, 2}, {3, 4});
    CanvasEntity* poly = doc.addPolyline({{0, 0}, {10, 0}, {10, 5}});
    CanvasEntity* rect = doc.addRect({5, 5}, -4, 2);
    CanvasEntity* circle = doc.addCircle({1, 1}, 2.5);
    CanvasEntity* text = doc.addText(QStringLiteral("山田"), {7, 8}, 2.5);

    EXPECT_EQ(line->typeName(), "VDLINE");
    EXPECT_EQ(poly->typeName(), "VDPOLYLINE");
    EXPECT_EQ(rect->typeName(), "VDRECT");
    EXPECT_EQ(circle->typeName(), "VDCIRCLE");
    EXPECT_EQ(text->typeName(), "VDTEXT");
    EXPECT_EQ(line->endPoint(), QPointF(3, 4));
    EXPECT_EQ(poly->vertexCount(), 3);
    EXPECT_EQ(rect->width(), -4);
    EXPECT_EQ(circle->radius(), 2.5);
    EXPECT_EQ(text->text(), QStringLiteral("山田"));
    EXPECT_EQ(text->layer(), "0");

    // A negative width extends the box to -x.
    EXPECT_EQ(rect->boundingBox(), (CanvasBox{1, 5, 5, 7}));
    EXPECT_EQ(circle->boundingBox(), (CanvasBox{-1.5, -1.5, 3.5, 3.5}));
    EXPECT_EQ(doc.entityCount(), 5);
    EXPECT_EQ(handlesInOrder(doc),
              (std::vector<QString>{line->handle(), poly->handle(), rect->handle(), circle->handle(), text->handle()}));
    std::set<QString> distinct;
    for (const QString& h : handlesInOrder(doc))
        distinct.insert(h);
    EXPECT_EQ(distinct.size(), 5u);
}

// A member asked of the wrong kind is an error, not a silent zero.
TEST(CanvasDocument, WrongKindMemberThrows) {
    CanvasDocument doc;
    CanvasEntity* text = doc.addText("A", {0, 0}, 1);
    CanvasEntity* rect = doc.addRect({0, 0}, 1, 1);
    try {
        text->radius();
        FAIL() << "a text has no radius";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), CanvasError::NotSupported);
    }
    EXPECT_THROW(rect->vertexCount(), RuntimeError);
    EXPECT_THROW(rect->setRotation(1), RuntimeError);
    EXPECT_NO_THROW(rect->insertionPoint());
    EXPECT_NO_THROW(text->height());
}

// Handles are never given again, not after delete; find by handle refuses
// the empty, unknown, deleted and non-canonical spellings.
TEST(CanvasDocument, HandlesAreNeverReusedAndFindByHandleEdgeCases) {
    CanvasDocument doc;
    CanvasEntity* a = doc.addLine({0, 0}, {1, 1});
    CanvasEntity* b = doc.addLine({0, 0}, {2, 2});
    const QString deletedHandle = b->handle();
    b->deleteEntity();
    CanvasEntity* c = doc.addLine({0, 0}, {3, 3});
    EXPECT_NE(c->handle(), deletedHandle);
    EXPECT_NE(c->handle(), a->handle());

    EXPECT_EQ(doc.findByHandle(a->handle()), a);
    EXPECT_EQ(doc.findByHandle(deletedHandle), nullptr);
    EXPECT_EQ(doc.findByHandle(""), nullptr);
    EXPECT_EQ(doc.findByHandle("FFFF"), nullptr);
    EXPECT_EQ(doc.findByHandle("zz"), nullptr);
    EXPECT_EQ(doc.findByHandle("0" + a->handle()), nullptr);
    EXPECT_EQ(doc.findByHandle("-" + a->handle()), nullptr);
    // The deleted entity is still a valid object that knows it is deleted.
    EXPECT_TRUE(b->isDeleted());
    EXPECT_EQ(doc.entityCount(), 2);
}

// The walk meets each live entity once even when the loop deletes entities
// ahead of it, brings the current one to the front or adds new ones.
TEST(CanvasDocument, WalkIsSafeAgainstDeletingRestackingAndAdding) {
    CanvasDocument doc;
    std::vector<CanvasEntity*> made;
    for (int i = 0; i < 6; ++i)
        made.push_back(doc.addCircle({double(i), 0}, 1));
    std::vector<CanvasEntity*> met;
    for (CanvasEntity* e : doc.entities()) {
        met.push_back(e);
        if (e == made[0])
            made[3]->deleteEntity(); // ahead of the walk: must not be met
        doc.bringToFront(e);         // would be met again by a naive live walk
        doc.addText("x", {0, 0}, 1); // added during the walk: not met
    }
    EXPECT_EQ(met, (std::vector<CanvasEntity*>{made[0], made[1], made[2], made[4], made[5]}));
    // A later walk no longer meets the deleted one.
    int circles = 0;
    for (CanvasEntity* e : doc.entities())
        circles += e->kind() == CanvasEntityKind::Circle;
    EXPECT_EQ(circles, 5);
}

TEST(CanvasDocument, BringToFrontAndSendToBack) {
    CanvasDocument doc;
    CanvasEntity* a = doc.addLine({0, 0}, {1, 0});
    CanvasEntity* b = doc.addLine({0, 0}, {2, 0});
    CanvasEntity* c = doc.addLine({0, 0}, {3, 0});
    doc.bringToFront(a);
    EXPECT_EQ(handlesInOrder(doc), (std::vector<QString>{b->handle(), c->handle(), a->handle()}));
    doc.sendToBack(c);
    EXPECT_EQ(handlesInOrder(doc), (std::vector<QString>{c->handle(), b->handle(), a->handle()}));
}

// Restacking by the layer table: table order, each layer keeping its inner
// order, the default layer and unknown layers lowest in their own order.
TEST(CanvasDocument, SortByLayerOrderIsStableWithUnknownLayersLowest) {
    CanvasDocument doc;
    for (const char* name : {"BackGround", "RelationLine", "AttrRect", "AttrText", "FreeFigure"})
        doc.addLayer(name);
    struct Item { const char* layer; const char* tag; } items[] = {
        {"FreeFigure", "f1"}, {"AttrText", "t1"}, {"Unknown", "u1"}, {"AttrRect", "r1"}, {"FreeFigure", "f2"},
        {"0", "d1"},          {"RelationLine", "l1"}, {"AttrText", "t2"}, {"Unknown", "u2"},
    };
    for (const Item& it : items) {
        CanvasEntity* e = doc.addText(it.tag, {0, 0}, 1);
        e->setLayer(it.layer);
    }
    doc.sortByLayerOrder();
    std::vector<QString> tags;
    for (const CanvasEntity* e : doc.entities())
        tags.push_back(e->text());
    EXPECT_EQ(tags, (std::vector<QString>{"u1", "d1", "u2", "l1", "r1", "t1", "t2", "f1", "f2"}));

    // A free figure sent to the back of everything is lifted above the other
    // layers again but stays the lowest free figure.
    CanvasEntity* f2 = nullptr;
    for (CanvasEntity* e : doc.entities())
        if (e->text() == "f2")
            f2 = e;
    doc.sendToBack(f2);
    doc.sortByLayerOrder();
    tags.clear();
    for (const CanvasEntity* e : doc.entities())
        tags.push_back(e->text());
    EXPECT_EQ(tags, (std::vector<QString>{"u1", "d1", "u2", "l1", "r1", "t1", "t2", "f2", "f1"}));
    // Order keeps working after the restack.
    doc.bringToFront(f2);
    EXPECT_EQ(layersInOrder(doc).back(), "FreeFigure");
}

// A copy takes geometry and display properties, never the extended data.
TEST(CanvasDocument, AddCopyTakesPropertiesButNotExtendedData) {
    CanvasDocument doc;
    CanvasEntity* src = doc.addText(QStringLiteral("長男"), {3, 4}, 2.5);
    src->setLayer("AttrText");
    src->setColorIndex(5);
    src->setLineWeight(53);
    src->setStyleName("VMSMincho");
    src->setRotation(1.5 * 3.14159265358979);
    src->addExtData("PersonID", CanvasXDataCode::Int32, 12);
    src->addExtData("HJointLine", CanvasXDataCode::Text, QStringLiteral("1F"));

    CanvasEntity* copy = doc.addCopy(*src);
    EXPECT_NE(copy->handle(), src->handle());
    EXPECT_EQ(copy->text(), src->text());
    EXPECT_EQ(copy->insertionPoint(), src->insertionPoint());
    EXPECT_EQ(copy->layer(), "AttrText");
    EXPECT_EQ(copy->colorIndex(), 5);
    EXPECT_EQ(copy->lineWeight(), 53);
    EXPECT_EQ(copy->styleName(), "VMSMincho");
    EXPECT_EQ(copy->rotation(), 1.5 * 3.14159265358979);
    EXPECT_TRUE(copy->extData().empty());
    EXPECT_EQ(doc.indexes().findByExtData("VDTEXT", "AttrText", "PersonID", 12), src);

    // From a detached clone, into another document.
    CanvasDocument other;
    auto detached = src->clone();
    EXPECT_EQ(detached->handle(), "");
    EXPECT_EQ(detached->extData().size(), 2u);
    CanvasEntity* imported = other.addCopy(*detached);
    EXPECT_EQ(imported->document(), &other);
    EXPECT_TRUE(imported->extData().empty());
}

// Polyline vertices: insert, append, remove, bounds and the segment hit test.
TEST(CanvasDocument, PolylineVerticesAndSegmentHitTest) {
    CanvasDocument doc;
    CanvasEntity* p = doc.addPolyline({{0, 0}, {10, 0}});
    p->appendVertex({10, 10});
    p->insertVertex(1, {5, 0});
    EXPECT_EQ(p->vertices(), (std::vector<QPointF>{{0, 0}, {5, 0}, {10, 0}, {10, 10}}));
    p->removeVertex(1);
    EXPECT_EQ(p->vertexCount(), 3);
    EXPECT_THROW(p->vertex(3), RuntimeError);
    EXPECT_THROW(p->insertVertex(5, {0, 0}), RuntimeError);

    struct Case { QPointF at; double tol; int segment; } cases[] = {
        {{5, 0.4}, 0.5, 0},    // near the first segment
        {{9.8, 5}, 0.5, 1},    // near the second
        {{10.3, 0}, 0.5, 0},   // the shared vertex belongs to the first segment met
        {{5, 2}, 0.5, -1},     // nowhere near
        {{15, 0}, 0.5, -1},    // beyond the end of the first segment on its line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("(%1, %2)").arg(c.at.x()).arg(c.at.y()).toStdString());
        EXPECT_EQ(p->segmentAt(c.at, c.tol), c.segment);
    }
}

// Text geometry: advance = code-page bytes x height / 2; corners in the
// documented order for horizontal and vertical writing.
TEST(CanvasDocument, TextCornersForHorizontalAndVerticalWriting) {
    CanvasDocument doc;
    CanvasEntity* h = doc.addText(QStringLiteral("山田A"), {10, 20}, 4); // 2 + 2 + 1 bytes
    EXPECT_DOUBLE_EQ(h->advance(), 10.0);
    auto c = h->corners();
    EXPECT_EQ(c[0], QPointF(10, 20));
    EXPECT_EQ(c[1], QPointF(20, 20));
    EXPECT_EQ(c[2], QPointF(20, 24));
    EXPECT_EQ(c[3], QPointF(10, 24));
    EXPECT_EQ(h->boundingBox(), (CanvasBox{10, 20, 20, 24}));

    CanvasEntity* v = doc.addText(QStringLiteral("長男"), {10, 20}, 2.5);
    v->setRotation(1.5 * 3.14159265358979); // runs downwards
    c = v->corners();
    const double eps = 1e-9;
    EXPECT_EQ(c[0], QPointF(10, 20));
    EXPECT_NEAR(c[1].x(), 10, eps);
    EXPECT_NEAR(c[1].y(), 15, eps); // 4 bytes x 2.5 / 2 down
    EXPECT_NEAR(c[2].x(), 12.5, eps);
    EXPECT_NEAR(c[2].y(), 15, eps);
    EXPECT_NEAR(c[3].x(), 12.5, eps);
    EXPECT_NEAR(c[3].y(), 20, eps);
    const CanvasBox box = v->boundingBox();
    EXPECT_NEAR(box.minY, 15, eps);
    EXPECT_NEAR(box.maxX, 12.5, eps);
    // The rotation reads back exactly as given.
    EXPECT_EQ(v->rotation(), 1.5 * 3.14159265358979);
}

TEST(CanvasDocument, MoveTranslatesEveryPoint) {
    CanvasDocument doc;
    CanvasEntity* p = doc.addPolyline({{0, 0}, {1, 1}});
    CanvasEntity* r = doc.addRect({2, 2}, 3, -1);
    p->move({1, 1}, {3, 0});
    r->move({1, 1}, {3, 0});
    EXPECT_EQ(p->vertices(), (std::vector<QPointF>{{2, -1}, {3, 0}}));
    EXPECT_EQ(r->insertionPoint(), QPointF(4, 1));
    EXPECT_EQ(r->width(), 3);
}

// Extended data: ordered, exact names, typed values and typed comparison.
TEST(CanvasDocument, ExtendedDataIsOrderedAndTyped) {
    CanvasDocument doc;
    CanvasEntity* e = doc.addPolyline({});
    e->addExtData("DataType", CanvasXDataCode::Int16, 101);
    e->addExtData("RelationID", CanvasXDataCode::Int32, 70000);
    e->addExtData("hLineBack", CanvasXDataCode::Text, QString());
    ASSERT_EQ(e->extData().size(), 3u);
    EXPECT_EQ(e->extData()[0].name, "DataType");
    EXPECT_EQ(e->extData()[2].name, "hLineBack");
    EXPECT_EQ(e->findExtData("HLineBack"), nullptr); // names are exact

    struct Case { const char* name; QVariant arg; bool equal; } cases[] = {
        {"DataType", QVariant(101), true},                      // 16-bit item, 32-bit argument
        {"DataType", QVariant(qint64(101)), true},
        {"DataType", QVariant(101.0), true},
        {"DataType", QVariant(QStringLiteral("101")), false},   // text is not a number
        {"RelationID", QVariant(70000), true},
        {"RelationID", QVariant(short(4464)), false},           // no truncation to 16 bits
        {"hLineBack", QVariant(QString()), true},
        {"hLineBack", QVariant(0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(e->findExtData(c.name)->equals(c.arg), c.equal);
    }

    // Setting keeps the stored code; a wrong type or range is refused.
    e->setExtData("DataType", 102);
    EXPECT_EQ(e->findExtData("DataType")->code, CanvasXDataCode::Int16);
    EXPECT_EQ(e->findExtData("DataType")->value(), QVariant(102));
    struct Bad { const char* name; int16_t code; QVariant value; int number; } bad[] = {
        {"X", CanvasXDataCode::Int16, QVariant(40000), ErrorNumber::Overflow},
        {"X", CanvasXDataCode::Int16, QVariant(QStringLiteral("12")), ErrorNumber::TypeMismatch},
        {"X", CanvasXDataCode::Text, QVariant(12), ErrorNumber::TypeMismatch},
        {"X", 1040, QVariant(1.5), ErrorNumber::InvalidProcedureCall},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.number);
        try {
            e->addExtData(b.name, b.code, b.value);
            ADD_FAILURE() << "accepted";
        } catch (const RuntimeError& err) {
            EXPECT_EQ(err.number(), b.number);
        }
    }
    EXPECT_EQ(e->extData().size(), 3u);
    EXPECT_THROW(e->setExtData("Missing", 1), RuntimeError);
    EXPECT_TRUE(e->removeExtData("RelationID"));
    EXPECT_FALSE(e->removeExtData("RelationID"));
    EXPECT_EQ(e->extData()[1].name, "hLineBack");
}

// Running the set-up twice leaves one layer or style of each name, with the
// settings of the second run.
TEST(CanvasDocument, AddingAnExistingLayerOrStyleKeepsOne) {
    CanvasDocument doc;
    auto setUp = [&] {
        for (const char* name : {"BackGround", "RelationLine", "RelationLineDblBG", "AttrText"})
            doc.addLayer(name);
        doc.setLayerLocked("RelationLineDblBG", true);
        doc.addTextStyle("MSGothic").fontFace = QStringLiteral("ＭＳ ゴシック");
        CanvasTextStyle& bold = doc.addTextStyle("VMSGothic_B");
        bold.fontFace = QStringLiteral("@ＭＳ ゴシック");
        bold.fontStyle = 2;
    };
    setUp();
    doc.setLayerLocked("AttrText", true);
    doc.findTextStyle("MSGothic")->fontStyle = 2;
    setUp();
    ASSERT_EQ(doc.layerCount(), 5);
    EXPECT_EQ(doc.layer(0).name, "0");
    EXPECT_EQ(doc.layer(3).name, "RelationLineDblBG");
    EXPECT_TRUE(doc.isLayerLocked("RelationLineDblBG"));
    EXPECT_FALSE(doc.isLayerLocked("AttrText")); // re-adding reset it
    EXPECT_FALSE(doc.isLayerLocked("NoSuchLayer"));
    EXPECT_THROW(doc.setLayerLocked("NoSuchLayer", true), RuntimeError);
    ASSERT_EQ(doc.textStyleCount(), 2);
    EXPECT_FALSE(doc.textStyle(0).isBold());
    EXPECT_TRUE(doc.textStyle(1).isBold());
    EXPECT_TRUE(doc.textStyle(1).isVertical());
    EXPECT_EQ(doc.textStyle(1).baseFace(), QStringLiteral("ＭＳ ゴシック"));
}

// The default palette: the CAD colour-index convention on a white sheet.
TEST(CanvasDocument, DefaultPaletteAndEntries) {
    CanvasPalette pal;
    struct Case { int index; QRgb rgb; } cases[] = {
        {1, qRgb(255, 0, 0)},   {2, qRgb(255, 255, 0)}, {3, qRgb(0, 255, 0)},     {4, qRgb(0, 255, 255)},
        {5, qRgb(0, 0, 255)},   {6, qRgb(255, 0, 255)}, {7, qRgb(0, 0, 0)},       {10, qRgb(255, 0, 0)},
        {11, qRgb(255, 127, 127)}, {52, qRgb(204, 204, 0)}, {254, qRgb(204, 204, 204)}, {255, qRgb(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(pal.color(c.index).rgb(), c.rgb);
    }
    pal.setColor(15, 255, 207, 207);
    EXPECT_EQ(pal.color(15), QColor(255, 207, 207));
    EXPECT_EQ(pal.colorValue(15), 0xCFCFFF); // 0x00BBGGRR
    EXPECT_EQ(pal.count(), 256);
    EXPECT_THROW(pal.color(256), RuntimeError);
    EXPECT_THROW(pal.setColor(-1, 0, 0, 0), RuntimeError);
}

// Selection sets: ordered, no duplicates, deleted entities leave them.
TEST(CanvasDocument, SelectionSetsKeepOrderWithoutDuplicates) {
    CanvasDocument doc;
    CanvasSelectionSet& sel = doc.addSelectionSet("Selection");
    EXPECT_EQ(&doc.addSelectionSet("Selection"), &sel);
    CanvasEntity* a = doc.addLine({0, 0}, {1, 0});
    CanvasEntity* b = doc.addLine({0, 0}, {2, 0});
    CanvasEntity* c = doc.addLine({0, 0}, {3, 0});
    sel.add(b);
    sel.add(a);
    sel.add(b);
    sel.add(c);
    EXPECT_EQ(sel.items(), (std::vector<CanvasEntity*>{b, a, c}));
    EXPECT_EQ(sel.item(0), b);
    EXPECT_THROW(sel.item(3), RuntimeError);
    EXPECT_TRUE(sel.remove(a));
    EXPECT_FALSE(sel.remove(a));
    c->deleteEntity();
    EXPECT_EQ(sel.items(), (std::vector<CanvasEntity*>{b}));
    sel.add(c); // a deleted entity is not selectable
    EXPECT_EQ(sel.count(), 1);
    sel.clear();
    EXPECT_EQ(sel.count(), 0);
    doc.removeSelectionSet("Selection");
    EXPECT_EQ(doc.selectionSet("Selection"), nullptr);
}

TEST(CanvasDocument, ClearKeepsSelectionSetsAndHandleCounter) {
    CanvasDocument doc;
    doc.addLayer("AttrRect");
    doc.addTextStyle("MSGothic");
    doc.palette().setColor(7, 1, 2, 3);
    doc.addSelectionSet("Selection").add(doc.addLine({0, 0}, {1, 1}));
    const int64_t next = doc.nextHandle();
    doc.clear();
    EXPECT_EQ(doc.entityCount(), 0);
    EXPECT_EQ(doc.layerCount(), 1);
    EXPECT_EQ(doc.textStyleCount(), 0);
    EXPECT_EQ(doc.palette().color(7), QColor(0, 0, 0));
    ASSERT_NE(doc.selectionSet("Selection"), nullptr);
    EXPECT_EQ(doc.selectionSet("Selection")->count(), 0);
    EXPECT_EQ(doc.nextHandle(), next);
    EXPECT_THROW(doc.setPixelSize(0), RuntimeError);
}
