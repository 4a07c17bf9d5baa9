// The person boxes of a step as the re-join asks about them: a joint names
// the frame the document's own look-up by handle names, and a line runs
// under a box exactly when it does among the document's boxes.
#include "drawing/DgCanvasNames.h"
#include "drawing/DgRejoinBoxes.h"
#include "drawing/support/DrawingFixture.h"
#include "platform/canvas/CanvasDocument.h"

#include <random>
#include <gtest/gtest.h>

namespace {

CanvasEntity* AddFrame(CanvasDocument& document, double x, double y, double width, double height) {
    CanvasEntity* frame = document.addRect(QPointF(x, y), width, height);
    frame->setLayer(DgLayer::AttrRect);
    return frame;
}

CanvasEntity* AddLine(CanvasDocument& document, const std::vector<QPointF>& vertices) {
    CanvasEntity* line = document.addPolyline(vertices);
    line->setLayer(DgLayer::RelationLine);
    return line;
}

// Every joint spelling a user's drawing or a damaged file can hold: the frame
// found is the one DgJointFrame finds, whether or not the step's field holds it.
TEST(DgRejoinBoxes, JointNamesTheFrameTheDocumentNames) {
    DrawingFixture f;
    CanvasDocument& document = f.state().Document;
    // Handles from A0 on, with a letter whose case can differ.
    while (document.addLine(QPointF(0, 0), QPointF(1, 0))->id() < 0x9F)
        ;
    CanvasEntity* filed = AddFrame(document, 0, 0, 30, -10);
    ASSERT_NE(filed->handle().toLower(), filed->handle());
    CanvasEntity* unfiled = AddFrame(document, 40, 0, 30, -10);
    CanvasEntity* deleted = AddFrame(document, 80, 0, 30, -10);
    deleted->deleteEntity();
    CanvasEntity* text = document.addText(QStringLiteral("太郎"), QPointF(0, 20), 3);
    DgPersonBoxField field;
    field.add(1, filed, DgFrameBox(*filed));
    field.seal();
    const DgRejoinBoxes boxes(document, field);

    const struct {
        const char* name;
        int16_t code;
        QVariant value;
        const CanvasEntity* frame;
        const CanvasEntity* named; // whose id namedId reads
    } cases[] = {
        {"a frame in the field", CanvasXDataCode::Text, filed->handle(), filed, filed},
        {"a frame the field lacks", CanvasXDataCode::Text, unfiled->handle(), unfiled, unfiled},
        {"a deleted frame", CanvasXDataCode::Text, deleted->handle(), nullptr, deleted},
        {"a text, no frame", CanvasXDataCode::Text, text->handle(), nullptr, text},
        {"lower case", CanvasXDataCode::Text, filed->handle().toLower(), nullptr, nullptr},
        {"a leading zero", CanvasXDataCode::Text, QStringLiteral("0") + filed->handle(), nullptr, nullptr},
        {"no handle at all", CanvasXDataCode::Text, QStringLiteral("G1"), nullptr, nullptr},
        {"too long for an id", CanvasXDataCode::Text, QStringLiteral("10000000000000000"), nullptr, nullptr},
        {"beyond the largest id", CanvasXDataCode::Text, QStringLiteral("FFFFFFFFFFFFFFFF"), nullptr, nullptr},
        {"empty", CanvasXDataCode::Text, QString(), nullptr, nullptr},
        {"a number", CanvasXDataCode::Int32, QVariant(int(filed->id())), nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasEntity* line = AddLine(document, {QPointF(5, -5), QPointF(50, -5)});
        line->addExtData(DgXData::HJoint1, c.code, c.value);
        EXPECT_EQ(boxes.jointFrame(*line, DgXData::HJoint1), c.frame);
        EXPECT_EQ(boxes.jointFrame(*line, DgXData::HJoint1), DgJointFrame(document, *line, DgXData::HJoint1));
        EXPECT_EQ(DgRejoinBoxes::namedId(*line, DgXData::HJoint1), c.named ? c.named->id() : 0);
        EXPECT_EQ(boxes.jointFrame(*line, DgXData::HJoint2), nullptr) << "no such item";
    }
}

// A child's box and a parent's box with a third box between them: which
// pieces of a line count, whichever piece runs under the third box.
TEST(DgRejoinBoxes, LinesUnderTheBoxBetween) {
    DrawingFixture f;
    CanvasDocument& document = f.state().Document;
    CanvasEntity* childBox = AddFrame(document, 0, 0, 10, -40);
    CanvasEntity* parentBox = AddFrame(document, 100, 0, 10, -40);
    CanvasEntity* between = AddFrame(document, 50, -20, 10, -10); // x 50-60, y -30 to -20
    DgPersonBoxField field;
    int32_t id = 0;
    for (CanvasEntity* frame : {childBox, parentBox, between})
        field.add(++id, frame, DgFrameBox(*frame));
    field.seal();
    const DgRejoinBoxes boxes(document, field);
    const struct {
        const char* name;
        std::vector<QPointF> vertices;
        bool joinedToParent;
        bool under;
    } cases[] = {
        {"clear of it", {{5, -5}, {105, -5}}, true, false},
        {"its first piece", {{5, -25}, {70, -25}, {70, -5}, {105, -5}}, true, true},
        {"its middle piece", {{5, -5}, {55, -5}, {55, -35}, {105, -35}}, true, true},
        {"its last piece", {{5, -5}, {30, -5}, {30, -25}, {105, -25}}, true, true},
        {"along its edge", {{5, -20}, {105, -20}}, true, false},
        {"into a box it is not joined to", {{5, -5}, {105, -5}}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasEntity* line = AddLine(document, c.vertices);
        line->addExtData(DgXData::HJoint1, CanvasXDataCode::Text, childBox->handle());
        if (c.joinedToParent)
            line->addExtData(DgXData::HJoint2, CanvasXDataCode::Text, parentBox->handle());
        EXPECT_EQ(boxes.lineRunsUnderABox(*line), c.under);
        EXPECT_EQ(DgLineRunsUnderABox(document, *line, DgDocumentBoxesNear(document)), c.under);
    }
}

// Boxes on a coarse grid, so that lines often run along their edges or end
// on them, and lines joined to two of them: each line runs under a
// box among the field's boxes exactly when it does among the document's.
TEST(DgRejoinBoxes, LineRunsUnderABoxAsAmongTheDocumentsBoxes) {
    DrawingFixture f;
    CanvasDocument& document = f.state().Document;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> place(0, 60);
    std::uniform_int_distribution<int> size(1, 6);
    DgPersonBoxField field;
    std::vector<CanvasEntity*> frames;
    for (int32_t id = 1; id <= 50; ++id) {
        CanvasEntity* frame = AddFrame(document, 5.0 * place(random), -5.0 * place(random), 5.0 * size(random),
                                       -5.0 * size(random));
        field.add(id, frame, DgFrameBox(*frame));
        frames.push_back(frame);
    }
    field.seal();
    const DgRejoinBoxes boxes(document, field);
    const DgBoxesNear documentBoxes = DgDocumentBoxesNear(document);

    std::uniform_int_distribution<size_t> pick(0, frames.size() - 1);
    int under = 0, clear = 0;
    for (int k = 0; k < 400; ++k) {
        SCOPED_TRACE(k);
        std::vector<QPointF> vertices{QPointF(5.0 * place(random), -5.0 * place(random))};
        // Every third line with a slanting piece, whose box is no measure of it.
        for (int bend = 0; bend < 3; ++bend) {
            const QPointF& at = vertices.back();
            const QPointF any(5.0 * place(random), -5.0 * place(random));
            vertices.push_back(k % 3 == 0 && bend == 1 ? any
                               : bend % 2 == 0         ? QPointF(any.x(), at.y())
                                                       : QPointF(at.x(), any.y()));
        }
        CanvasEntity* line = AddLine(document, vertices);
        if (k % 4 != 0)
            line->addExtData(DgXData::HJoint1, CanvasXDataCode::Text, frames[pick(random)]->handle());
        if (k % 5 != 0)
            line->addExtData(DgXData::HJoint2, CanvasXDataCode::Text, frames[pick(random)]->handle());
        const bool expected = DgLineRunsUnderABox(document, *line, documentBoxes);
        EXPECT_EQ(boxes.lineRunsUnderABox(*line), expected);
        ++(expected ? under : clear);
    }
    EXPECT_GT(under, 40);
    EXPECT_GT(clear, 40);
}

} // namespace
