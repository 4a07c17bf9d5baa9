// The print drawing's copies of person boxes and free figures, its palette
// and single texts, built on a preview state without a window.
#include "output/PrintDrawingPerson.h"

#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasEntity.h"
#include "output/support/PreviewFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A box frame as the diagram draws it: pen by sex, fill by role.
CanvasEntity* Frame(CanvasDocument& doc, int16_t weight, int16_t pen = 5, int16_t fill = 15, int16_t fillMode = 1) {
    CanvasEntity* e = doc.addRect({10, 20}, 30, -40);
    e->setLayer(DgLayer::AttrRect);
    e->setColorIndex(pen);
    e->setLineWeight(weight);
    e->setFillColor(fill);
    e->setFillMode(fillMode);
    e->addExtData(DgXData::PersonID, CanvasXDataCode::Int32, 1);
    return e;
}

CanvasEntity* BoxText(CanvasDocument& doc, const QString& text, QPointF at, double height, int printType) {
    CanvasEntity* e = doc.addText(text, at, height);
    e->setLayer(DgLayer::AttrText);
    e->setColorIndex(3);
    e->setStyleName(DgTextStyle::MSMincho);
    e->addExtData(DgXData::PersonID, CanvasXDataCode::Int32, 1);
    if (printType >= 0)
        e->addExtData(DgXData::PrintType, CanvasXDataCode::Int16, printType);
    return e;
}

} // namespace

// Each frame mode with a plain and a representative's weight, with and
// without background colour: the look the printed frame gets.
TEST(PrintDrawingPerson, FramesByModeWeightAndPaintFlag) {
    struct Case {
        uint8_t mode;
        int16_t weight;
        uint8_t paint;
        int16_t pen, lineType, printedWeight, fill;
    } cases[] = {
        // Mode 0 still makes the frame, invisible, weight left unset (0).
        {0, 9, 0, 255, 5, 0, 255}, {0, 53, 0, 255, 5, 0, 255}, {0, 9, 1, 255, 5, 0, 15}, {0, 53, 1, 255, 5, 0, 15},
        {1, 9, 0, 7, 0, 25, 255},  {1, 53, 0, 7, 0, 53, 255},  {1, 9, 1, 7, 0, 25, 15},  {1, 53, 1, 7, 0, 53, 15},
        {2, 9, 0, 1, 0, 25, 255},  {2, 53, 0, 1, 0, 53, 255},  {2, 9, 1, 1, 0, 25, 15},  {2, 53, 1, 1, 0, 53, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " weight " << c.weight << " paint "
                                        << int(c.paint));
        CanvasDocument source;
        Frame(source, c.weight, 1, 15, 4); // a woman's frame with an unusual fill style
        PrintPreviewState state;
        ASSERT_TRUE(DgAddPerson(state, source, c.mode, c.paint, 2.5));
        const auto out = All(state.document);
        ASSERT_EQ(out.size(), 1u);
        const CanvasEntity& f = *out[0];
        EXPECT_EQ(f.typeName(), QStringLiteral("VDRECT"));
        EXPECT_EQ(f.colorIndex(), c.pen);
        EXPECT_EQ(f.lineType(), c.lineType);
        EXPECT_EQ(f.lineWeight(), c.printedWeight);
        EXPECT_EQ(f.fillColor(), c.fill);
        EXPECT_EQ(f.fillMode(), 4); // the fill style always stays the source's
        EXPECT_EQ(f.layer(), PrintLayer::Base);
        EXPECT_EQ(f.insertionPoint(), QPointF(10, 20));
        EXPECT_EQ(f.width(), 30);
        EXPECT_EQ(f.height(), -40);
        EXPECT_TRUE(f.extData().empty());
    }
}

// Text lines by print type, with the shift height raised by a 4.0 text from
// the name height 2.5: moved lines go down 2.0; a caption is centred 15 mm
// right of its start. Shapes of the wrong kind on the box layers are neither
// copied nor counted.
TEST(PrintDrawingPerson, TextLinesByPrintType) {
    CanvasDocument source;
    CanvasEntity* name = BoxText(source, QStringLiteral("山田太郎"), {0, 0}, 4.0, -1); // no PrintType: 0
    BoxText(source, QStringLiteral("山田次郎"), {0, -10}, 2.5, 1);
    CanvasEntity* caption = BoxText(source, QStringLiteral("（長男）"), {40, -20}, 2.5, 2);
    CanvasEntity* represented = BoxText(source, QStringLiteral("被代襲者"), {60, -30}, 2.5, 3);
    BoxText(source, QStringLiteral("不明"), {80, -40}, 2.5, 7);
    CanvasEntity* shown = BoxText(source, QStringLiteral("住所"), {90, -50}, 2.5, 0);
    shown->setRotation(DgVerticalTextRotation);
    shown->setStyleName(DgTextStyle::VMSGothic);
    // Wrong kinds on the box layers: a tall rectangle among the texts and a
    // text among the frames.
    CanvasEntity* tallRect = source.addRect({0, 0}, 5, 10);
    tallRect->setLayer(DgLayer::AttrText);
    tallRect->setFillMode(1);
    CanvasEntity* strayText = source.addText(QStringLiteral("枠"), {0, 0}, 9.0);
    strayText->setLayer(DgLayer::AttrRect);

    PrintPreviewState state;
    ASSERT_TRUE(DgAddPerson(state, source, 1, 1, 2.5));
    const auto out = All(state.document);
    ASSERT_EQ(out.size(), 4u);
    struct Expect {
        const CanvasEntity* from;
        QPointF at;
    };
    const auto c = caption->corners();
    const double w = c[1].x() - c[0].x();
    ASSERT_GT(w, 0);
    const Expect expected[] = {
        {name, {0, 0}},
        {caption, {40 + 15 - w / 2, -20 - 2.0}},
        {represented, {60, -30 - 2.0}},
        {shown, {90, -50}},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].from->text().toStdString());
        const CanvasEntity& t = *out[i];
        EXPECT_EQ(t.typeName(), QStringLiteral("VDTEXT"));
        EXPECT_EQ(t.text(), expected[i].from->text());
        EXPECT_DOUBLE_EQ(t.insertionPoint().x(), expected[i].at.x());
        EXPECT_DOUBLE_EQ(t.insertionPoint().y(), expected[i].at.y());
        EXPECT_EQ(t.height(), expected[i].from->height());
        EXPECT_EQ(t.colorIndex(), 3);
        EXPECT_EQ(t.styleName(), expected[i].from->styleName());
        EXPECT_EQ(t.rotation(), expected[i].from->rotation());
        EXPECT_EQ(t.layer(), PrintLayer::Base);
        EXPECT_TRUE(t.extData().empty());
    }
}

// All frames come before any text, whatever the source's order, so that no
// box covers another box's lines.
TEST(PrintDrawingPerson, FramesBeforeTexts) {
    CanvasDocument source;
    BoxText(source, QStringLiteral("一"), {0, 0}, 2.5, 0);
    Frame(source, 9);
    BoxText(source, QStringLiteral("二"), {0, 0}, 2.5, 0);
    Frame(source, 53);
    PrintPreviewState state;
    ASSERT_TRUE(DgAddPerson(state, source, 2, 0, 2.5));
    QStringList kinds;
    for (const CanvasEntity* e : state.document.entities())
        kinds << e->typeName();
    EXPECT_EQ(kinds, (QStringList{"VDRECT", "VDRECT", "VDTEXT", "VDTEXT"}));
}

// Each of the five kinds is copied from FreeFigure only, with its full look
// and geometry and without extended data.
TEST(PrintDrawingPerson, FreeFiguresFromTheirLayerOnly) {
    CanvasDocument source;
    auto tag = [](CanvasEntity* e, const QString& layer) {
        e->setLayer(layer);
        e->setColorIndex(1);
        e->setLineType(CanvasLineType::Dashed);
        e->setLineWeight(35);
        e->addExtData(DgXData::DataType, CanvasXDataCode::Int16, 501);
        return e;
    };
    for (const QString& layer : {DgLayer::AttrRect, DgLayer::FreeFigure, DgLayer::RelationLine}) {
        tag(source.addLine({0, 0}, {10, 5}), layer);
        tag(source.addPolyline({{0, 0}, {5, 5}, {10, 0}}), layer);
        CanvasEntity* r = tag(source.addRect({1, 2}, 3, 4), layer);
        r->setFillMode(2);
        r->setFillColor(13);
        CanvasEntity* c = tag(source.addCircle({5, 6}, 7), layer);
        c->setFillMode(1);
        c->setFillColor(53);
        CanvasEntity* t = tag(source.addText(QStringLiteral("注記"), {8, 9}, 3.0), layer);
        t->setStyleName(QStringLiteral("MSGothic_B"));
        t->setRotation(0.5);
    }
    std::vector<const CanvasEntity*> originals;
    for (const CanvasEntity* e : source.entities())
        if (e->layer() == DgLayer::FreeFigure)
            originals.push_back(e);

    PrintPreviewState state;
    ASSERT_TRUE(DgAddFreeFigure(state, source));
    const auto out = All(state.document);
    ASSERT_EQ(out.size(), originals.size());
    for (size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(originals[i]->typeName().toStdString());
        CanvasEntityData want = originals[i]->data();
        want.layer = PrintLayer::Base;
        want.xdata.clear();
        CanvasEntityData got = out[i]->data();
        got.order = want.order;
        EXPECT_EQ(got.layer, want.layer);
        EXPECT_EQ(got.colorIndex, want.colorIndex);
        EXPECT_EQ(got.lineType, want.lineType);
        EXPECT_EQ(got.lineWeight, want.lineWeight);
        EXPECT_EQ(got.fillMode, want.fillMode);
        EXPECT_EQ(got.fillColor, want.fillColor);
        EXPECT_EQ(got.points, want.points);
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
        EXPECT_EQ(got.radius, want.radius);
        EXPECT_EQ(got.rotation, want.rotation);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.styleName, want.styleName);
        EXPECT_TRUE(got.xdata.empty());
    }
}

TEST(PrintDrawingPerson, EmptyDiagramAddsNothing) {
    CanvasDocument source;
    PrintPreviewState state;
    EXPECT_TRUE(DgAddPerson(state, source, 1, 1, 2.5));
    EXPECT_TRUE(DgAddFreeFigure(state, source));
    EXPECT_EQ(state.document.entityCount(), 0);
}

// Every entry arrives, the last one (255, the box fill of the unpainted
// print) included.
TEST(PrintDrawingPerson, PaletteCopiedToTheLastEntry) {
    CanvasPalette source;
    source.setColor(0, 9, 8, 7);
    source.setColor(53, 200, 100, 50);
    source.setColor(255, 1, 2, 3);
    PrintPreviewState state;
    DgCopyPalette(state, source);
    EXPECT_EQ(state.document.palette(), source);
    EXPECT_EQ(state.document.palette().color(255), QColor(1, 2, 3));
}

// A single text: style and layer as asked, no rotation, the default colour.
TEST(PrintDrawingPerson, AddTextAndRestack) {
    PrintPreviewState state;
    ASSERT_TRUE(DgLoadSetting(state));
    CanvasEntity* title = DgAddText(state, QStringLiteral("相続関係説明図"), 5, 6, 7, QStringLiteral("MSMincho_B"),
                                    PrintLayer::Decoration);
    EXPECT_EQ(title->text(), QStringLiteral("相続関係説明図"));
    EXPECT_EQ(title->insertionPoint(), QPointF(5, 6));
    EXPECT_EQ(title->height(), 7);
    EXPECT_EQ(title->styleName(), QStringLiteral("MSMincho_B"));
    EXPECT_EQ(title->rotation(), 0);
    EXPECT_EQ(title->colorIndex(), 7);
    EXPECT_EQ(title->layer(), PrintLayer::Decoration);

    // The decorations are composed first and must end above the boxes.
    CanvasDocument source;
    Frame(source, 9);
    ASSERT_TRUE(DgAddPerson(state, source, 1, 1, 2.5));
    DgSortPrintDrawing(state);
    EXPECT_EQ(All(state.document).back(), title);
}
