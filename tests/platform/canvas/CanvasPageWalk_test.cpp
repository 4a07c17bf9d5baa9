// The figures an entity is drawn with, as every output of a page receives
// them: a recording surface stands for the painter and the Word pages.
#include "platform/canvas/CanvasPageWalk.h"

#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasEntity.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every call as one line: the figure, its style's line type and weight.
class RecordingSurface : public CanvasPageSurface {
public:
    std::vector<std::string> calls;

    void beginEntity(const CanvasEntity&) override { calls.push_back("begin"); }
    void endEntity() override { calls.push_back("end"); }
    void path(const QPointF*, int count, const CanvasEntityStyle& s) override {
        record("path" + std::to_string(count), s);
    }
    void hopPiece(const CanvasLinePiece&, const CanvasEntityStyle& s) override { record("piece", s); }
    void hopArc(const QPointF&, const CanvasLineHops&, const CanvasEntityStyle& s) override { record("arc", s); }
    void box(const QPointF&, double, double, const CanvasEntityStyle& s) override { record("box", s); }
    void circle(const QPointF&, double, const CanvasEntityStyle& s) override { record("circle", s); }
    void textRun(const CanvasEntity& text) override { record("text", text.data()); }

private:
    void record(const std::string& figure, const CanvasEntityStyle& s) {
        calls.push_back(figure + " type" + std::to_string(s.lineType) + " weight" + std::to_string(s.lineWeight) +
                        " colour" + std::to_string(s.colorIndex));
    }
};

} // namespace

// Each kind becomes its figure in its own style; a line with two hops
// becomes its three pieces in its own outline (none for type 5) and then
// the two half ellipses, solid at the hops' weight in the line's colour.
TEST(CanvasPageWalk, FiguresOfEachKind) {
    const struct {
        const char* name;
        std::function<CanvasEntity*(CanvasDocument&)> add;
        std::vector<std::string> calls;
    } cases[] = {
        {"line", [](CanvasDocument& d) { return d.addLine({0, 0}, {10, 0}); },
         {"begin", "path2 type1 weight25 colour5", "end"}},
        {"polyline", [](CanvasDocument& d) { return d.addPolyline({{0, 0}, {5, 0}, {5, 5}}); },
         {"begin", "path3 type1 weight25 colour5", "end"}},
        {"rectangle", [](CanvasDocument& d) { return d.addRect({0, 0}, 4, 3); },
         {"begin", "box type1 weight25 colour5", "end"}},
        {"circle", [](CanvasDocument& d) { return d.addCircle({0, 0}, 2); },
         {"begin", "circle type1 weight25 colour5", "end"}},
        {"text", [](CanvasDocument& d) { return d.addText(QStringLiteral("山田"), {0, 0}, 3); },
         {"begin", "text type1 weight25 colour5", "end"}},
        {"hopped line",
         [](CanvasDocument& d) {
             CanvasEntity* line = d.addLine({0, 0}, {30, 0});
             line->setHops(std::make_shared<const CanvasLineHops>(CanvasLineHops{1, 1, 13, {{10, 0}, {20, 0}}}));
             return line;
         },
         {"begin", "piece type1 weight25 colour5", "piece type1 weight25 colour5", "piece type1 weight25 colour5",
          "arc type0 weight13 colour5", "arc type0 weight13 colour5", "end"}},
        {"hopped line without outline",
         [](CanvasDocument& d) {
             CanvasEntity* line = d.addLine({0, 0}, {30, 0});
             line->setHops(std::make_shared<const CanvasLineHops>(CanvasLineHops{1, 1, 13, {{10, 0}, {20, 0}}}));
             line->setLineType(CanvasLineType::None);
             return line;
         },
         {"begin", "arc type0 weight13 colour5", "arc type0 weight13 colour5", "end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasDocument document;
        CanvasEntity* entity = c.add(document);
        entity->setColorIndex(5);
        entity->setLineWeight(25);
        if (entity->lineType() == CanvasLineType::Solid)
            entity->setLineType(CanvasLineType::Dashed);
        RecordingSurface surface;
        CanvasPageWalk().draw(*entity, surface);
        EXPECT_EQ(surface.calls, c.calls);
    }
}
