#include "drawing/DgRejoinBoxes.h"

#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasDocument.h"

DgRejoinBoxes::DgRejoinBoxes(const CanvasDocument& document, const DgPersonBoxField& field)
    : m_document(document), m_field(field) {
    m_framesById.reserve(field.size());
    for (int box = 0; box < int(field.size()); ++box)
        if (const CanvasEntity* frame = field.frame(box); frame && frame->id() > 0)
            m_framesById.emplace(frame->id(), frame);
    m_boxesNear = [this](const CanvasBox& area, std::vector<CanvasBox>& boxes) {
        m_field.overlapping(area, -1, m_found);
        boxes.clear();
        for (const int box : m_found)
            boxes.push_back(m_field.extent(box));
    };
}

int64_t DgRejoinBoxes::namedId(const CanvasEntity& line, const QString& item) {
    const CanvasXDataItem* named = line.findExtData(item);
    if (!named || !named->isText())
        return 0;
    const QString& text = named->text;
    // Sixteen digits at most, so that the value fits before it is checked.
    if (text.isEmpty() || text.size() > 16 || text.front() == QLatin1Char('0'))
        return 0;
    uint64_t id = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const int digit = u >= u'0' && u <= u'9' ? u - u'0' : u >= u'A' && u <= u'F' ? u - u'A' + 10 : -1;
        if (digit < 0)
            return 0;
        id = id * 16 + uint64_t(digit);
    }
    return id <= uint64_t(INT64_MAX) ? int64_t(id) : 0;
}

const CanvasEntity* DgRejoinBoxes::jointFrame(const CanvasEntity& line, const QString& item) const {
    // The field's frames are live rectangles; any other is sought in the document.
    const auto found = m_framesById.find(namedId(line, item));
    if (found != m_framesById.end())
        return found->second;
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
