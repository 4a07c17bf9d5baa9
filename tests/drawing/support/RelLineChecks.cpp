#include "drawing/support/RelLineChecks.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasDocument.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double Tolerance = 1e-9;

bool inside(const CanvasBox& b, const QPointF& p) {
    return p.x() >= b.minX - Tolerance && p.x() <= b.maxX + Tolerance && p.y() >= b.minY - Tolerance &&
           p.y() <= b.maxY + Tolerance;
}

} // namespace

void ExpectLinesAttached(DiagramState& state) {
    const CanvasDocument& doc = state.Document;
    for (CanvasEntity* line : doc.entities()) {
        if (line->layer() != DgLayer::RelationLine && line->layer() != DgLayer::RelationLineDbl)
            continue;
        SCOPED_TRACE(testing::Message() << "line " << line->handle().toStdString());
        const std::vector<QPointF> pts = line->vertices();
        ASSERT_GE(pts.size(), 2u);
        for (size_t i = 1; i < pts.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "segment " << i);
            EXPECT_TRUE(std::fabs(pts[i].x() - pts[i - 1].x()) < Tolerance ||
                        std::fabs(pts[i].y() - pts[i - 1].y()) < Tolerance)
                << "(" << pts[i - 1].x() << ", " << pts[i - 1].y() << ") - (" << pts[i].x() << ", " << pts[i].y()
                << ")";
        }
        const auto frameOf = [&](const QString& item) {
            return doc.findByHandle(GetEntityExtData(*line, item, QString()).toString());
        };
        if (const CanvasEntity* first = frameOf(DgXData::HJoint1)) {
            EXPECT_TRUE(inside(first->boundingBox(), pts.front()))
                << "first end (" << pts.front().x() << ", " << pts.front().y() << ") off its frame";
        }
        if (const CanvasEntity* last = frameOf(DgXData::HJoint2)) {
            EXPECT_TRUE(inside(last->boundingBox(), pts.back()))
                << "last end (" << pts.back().x() << ", " << pts.back().y() << ") off its frame";
        }
        if (const CanvasEntity* coupleLine = frameOf(DgXData::HJointLine)) {
            EXPECT_GE(coupleLine->segmentAt(pts.back(), Tolerance), 0)
                << "hanging end (" << pts.back().x() << ", " << pts.back().y() << ") off its couple line";
        }
        if (const CanvasEntity* back = frameOf(DgXData::hLineBack)) {
            EXPECT_EQ(back->vertices(), pts) << "background apart from its line";
        }
    }
}

std::vector<std::pair<QString, std::vector<QPointF>>> DrawingGeometry(const CanvasDocument& document) {
    std::vector<std::pair<QString, std::vector<QPointF>>> out;
    for (const CanvasEntity* e : document.entities())
        out.emplace_back(e->handle(), e->data().points);
    return out;
}
