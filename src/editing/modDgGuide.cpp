// The inheritance guide lines.
#include "editing/modDgGuide.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasEntity.h"

#include <limits>
#include <unordered_map>

namespace {

// The distance of a guide line's end from the heir box's corner.
constexpr double GuideEndOffset = 10.0;

const QString RectType = QStringLiteral("VDRECT");

} // namespace

int16_t DgGetInheritanceGuide(const DiagramState& state, int16_t intDirection, int32_t lngPersonID,
                              std::vector<GuideLine>& guides) {
    // An id below 1 would list every record of the diagram.
    if (lngPersonID < 1)
        return 0;
    QVector<InheritanceData> records;
    const int16_t n = state.gclsPerson.GetInheritanceDataByInheriteeID(lngPersonID, records);
    if (n < 1)
        return 0;
    const CanvasEntity* own =
        state.Document.indexes().findByExtData(RectType, DgLayer::AttrRect, DgXData::PersonID, lngPersonID);
    if (!own)
        return 0;
    const QPointF corner = own->insertionPoint();
    // Half of the signed width is added, so the centre comes out right for either sign: corner 100
    // and width -30 give 85.
    const double startX = corner.x() + own->width() / 2;
    const double startY = corner.y() + own->height() / 2;

    // Heir id -> condition of that heir's first record, so that one walk of
    // the boxes finds every heir.
    std::unordered_map<int32_t, int16_t> firstCondition;
    firstCondition.reserve(static_cast<size_t>(n));
    // emplace leaves an existing key alone, which is what makes the first record win. Heir 7 with
    // condition 1 and later 2 keeps 1; assigning through the subscript operator would keep the
    // last.
    for (int i = 0; i < n; ++i)
        firstCondition.emplace(records[i].heirId, records[i].condition);

    const double inf = std::numeric_limits<double>::infinity();
    int16_t count = 0;
    // Infinite bounds leave no box of the layer out, wherever it lies on the canvas.
    for (const CanvasEntity* box :
         state.Document.indexes().entitiesInBox(DgLayer::AttrRect, CanvasBox{-inf, -inf, inf, inf})) {
        if (box->kind() != CanvasEntityKind::Rect)
            continue;
        const int32_t id = GetEntityExtData(*box, DgXData::PersonID, 0).toInt();
        const auto found = firstCondition.find(id);
        if (found == firstCondition.end())
            continue;
        // The vector grows by one entry only when the earlier ones are used up and is not shrunk.
        // The reference below must be taken after the resize, which may move the elements.
        if (guides.size() <= static_cast<size_t>(count))
            guides.resize(static_cast<size_t>(count) + 1);
        GuideLine& g = guides[static_cast<size_t>(count)];
        const QPointF at = box->insertionPoint();
        g.x1 = startX;
        g.y1 = startY;
        // For a heir box at (200,100) with width -30 and height -40, the end is (210,80) in
        // horizontal writing and (185,90) in vertical writing.
        if (intDirection != WritingDirection::Vertical) {
            g.x2 = at.x() + GuideEndOffset;
            g.y2 = at.y() + box->height() / 2;
        } else {
            g.x2 = at.x() + box->width() / 2;
            g.y2 = at.y() - GuideEndOffset;
        }
        g.Kind = found->second == InheritanceCondition::Accepted ? 0 : 2;
        ++count;
    }
    return count;
}

void DgShowInheritanceGuide(DiagramState& state, int32_t lngPersonID) {
    CanvasEditState& edit = state.EditState;
    // For an id below 1 only the count drops to 0 and old segments stay in GuideLines, so readers
    // must stop at GuideLineCount and not at the vector's size.
    edit.GuideLineCount = lngPersonID < 1 ? 0 : DgGetInheritanceGuide(state, state.Direction, lngPersonID, edit.GuideLines);
}
