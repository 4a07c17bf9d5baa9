#pragma once
// The person boxes of one step as the re-join of its relation lines asks
// about them, thousands of times when a whole drawing was renewed: the frame
// a line's joint names, whether a line runs under a box, the boxes near a
// place. Answered from the step's field of boxes and a table of its frames
// by entity id, rather than from the document's look-ups by handle, which
// spell out an entity's handle anew at every call.
#include "drawing/DgPersonBoxField.h"
#include "drawing/modDgLineRoute.h"

#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CanvasDocument;
class CanvasEntity;

class DgRejoinBoxes {
public:
    // Holds on to both; the field stays sealed and unmoved while this is used.
    DgRejoinBoxes(const CanvasDocument& document, const DgPersonBoxField& field);
    DgRejoinBoxes(const DgRejoinBoxes&) = delete;
    DgRejoinBoxes& operator=(const DgRejoinBoxes&) = delete;

    // The id of the entity whose handle a text item of the line holds: its
    // id when the text is a handle as the document spells them (upper-case
    // hexadecimal of a positive id, no leading zero); 0 otherwise.
    static int64_t namedId(const CanvasEntity& line, const QString& item);
    // The live rectangle a joint item (HJoint1, HJoint2) of the line names,
    // as DgJointFrame finds it.
    const CanvasEntity* jointFrame(const CanvasEntity& line, const QString& item) const;
    // DgLineRunsUnderABox among the field's boxes.
    bool lineRunsUnderABox(const CanvasEntity& line) const;
    // The field's boxes that share more than an edge with an area.
    const DgBoxesNear& boxesNear() const { return m_boxesNear; }

private:
    const CanvasDocument& m_document;
    const DgPersonBoxField& m_field;
    std::unordered_map<int64_t, const CanvasEntity*> m_framesById;
    DgBoxesNear m_boxesNear;
    mutable std::vector<int> m_found;
};
