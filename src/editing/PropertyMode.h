#pragma once
// The property check: every click shows the properties of the entity under
// it in a box, and selects nothing.
#include "editing/CanvasModeFamily.h"

#include <array>

class PropertyMode : public CanvasModeFamily {
public:
    static constexpr std::array<int16_t, 1> Codes{CanvasModeCode::Properties};

    using CanvasModeFamily::CanvasModeFamily;

    bool release(double x, double y) override;

    // The property dump's text of an entity: id, handle, type, layer and the
    // extended data items in order.
    static QString PropertyText(const CanvasEntity& entity);
};
