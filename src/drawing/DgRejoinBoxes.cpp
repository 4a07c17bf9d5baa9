#include "drawing/DgRejoinBoxes.h"

#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasDocument.h"

DgRejoinBoxes::DgRejoinBoxes(const CanvasDocument& document, const DgPersonBoxField& field)
    : m_document(document), m_field(field) {
    m_framesByHandle.reserve(qsizetype(field.size()));
    for (int box = 0; box < int(field.size()); ++box)
        if (const CanvasEntity* frame = field.frame(box))
            m_framesByHandle.insert(frame->handle(), frame);
    m_boxesNear = [this](const CanvasBox& area, std::vector<CanvasBox>& boxes) {
        m_field.overlapping(area, -1, m_found);
        boxes.clear();
        for (const int box : m_found)
            boxes.push_back(m_field.extent(box));
    };
}

const CanvasEntity* DgRejoinBoxes::jointFrame(const CanvasEntity& line, const QString& item) const {
    const CanvasXDataItem* joint = line.findExtData(item);
    if (!joint || !joint->isText())
        return nullptr;
    // The field's frames are live rectangles; any other is sought in the document.
    if (const CanvasEntity* frame = m_framesByHandle.value(joint->text))
        return frame;
    return DgJointFrame(m_document, line, item);
}

bool DgRejoinBoxes::lineRunsUnderABox(const CanvasEntity& line) const {
    return DgAnyPieceBetweenJoints(line, jointFrame(line, DgXData::HJoint1), jointFrame(line, DgXData::HJoint2),
                                   [this](const QPointF& a, const QPointF& b, const CanvasBox& reach) {
                                       return m_field.anyOverlapping(reach, [&](const CanvasBox& box) {
                                           return DgPieceRunsInside(a, b, box);
                                       });
                                   });
}
