/*
 * Answers the re-join's questions about one line from the sealed box field, which narrows each
 * search to nearby boxes before an exact test.
 */
#include "drawing/DgRejoinBoxes.h"

#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasDocument.h"

DgRejoinBoxes::DgRejoinBoxes(const CanvasDocument& document, const DgPersonBoxField& field)
    : m_document(document), m_field(field) {
    // The function captures this object's address, so a copied object would carry one that still
    // reads the first.
    m_boxesNear = [this](const CanvasBox& area, std::vector<CanvasBox>& boxes) {
        // Boxes are numbered from 0, so -1 leaves none out; m_found is overwritten by each query.
        m_field.overlapping(area, -1, m_found);
        boxes.clear();
        for (const int box : m_found)
            boxes.push_back(m_field.extent(box));
    };
}

int64_t DgRejoinBoxes::namedId(const CanvasEntity& line, const QString& item) {
    const CanvasXDataItem* named = line.findExtData(item);
    return named && named->isText() ? CanvasEntity::idOfHandle(named->text) : 0;
}

bool DgRejoinBoxes::lineRunsUnderABox(const CanvasEntity& line) const {
    // The search ends at the first piece found inside a box.
    return DgAnyPieceBetweenJoints(line, jointFrame(line, DgXData::HJoint1), jointFrame(line, DgXData::HJoint2),
                                   [this](const QPointF& a, const QPointF& b, const CanvasBox& reach) {
                                       return m_field.anyOverlapping(reach, [&](const CanvasBox& box) {
                                           return DgPieceRunsInside(a, b, box);
                                       });
                                   });
}
