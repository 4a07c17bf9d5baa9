#pragma once
// A layer of a canvas document: a name and a lock flag. Entities refer to
// their layer by name; the layer table's order is its creation order.
#include <QString>

struct CanvasLayer {
    QString name;
    // Entities of a locked layer are drawn but cannot be picked with the mouse.
    bool locked = false;
};
