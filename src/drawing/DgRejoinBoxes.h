#pragma once
// The person boxes of one step as the re-join of its relation lines asks
// about them, thousands of times when a whole drawing was renewed: the frame
// a line's joint names, whether a line runs under a box, the boxes near a
// place. Whether a line runs under a box is answered from the step's field
// of boxes rather than a walk of the document's.
#include "drawing/DgPersonBoxField.h"
#include "drawing/modDgLineRoute.h"

#include <QString>
#include <cstdint>
#include <vector>

class CanvasDocument;
class CanvasEntity;

class DgRejoinBoxes {
public:
    // Holds on to both; the field stays sealed and unmoved while this is used.
    DgRejoinBoxes(const CanvasDocument& document, const DgPersonBoxField& field);
    DgRejoinBoxes(const DgRejoinBoxes&) = delete;
    DgRejoinBoxes& operator=(const DgRejoinBoxes&) = delete;

    // The id of the entity whose handle a text item of the line holds
    // (CanvasEntity::idOfHandle); 0 when there is none.
    static int64_t namedId(const CanvasEntity& line, const QString& item);
    // The live rectangle a joint item (HJoint1, HJoint2) of the line names.
    const CanvasEntity* jointFrame(const CanvasEntity& line, const QString& item) const {
        return DgJointFrame(m_document, line, item);
    }
    // DgLineRunsUnderABox among the field's boxes.
    bool lineRunsUnderABox(const CanvasEntity& line) const;
    // The field's boxes that share more than an edge with an area.
    const DgBoxesNear& boxesNear() const { return m_boxesNear; }

private:
    const CanvasDocument& m_document;
    const DgPersonBoxField& m_field;
    DgBoxesNear m_boxesNear;
    mutable std::vector<int> m_found;
};
