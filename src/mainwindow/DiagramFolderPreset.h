#pragma once
// The factory paper preset of a diagram type as plain values, so that code
// holding the window's paper record can take the model's preset without
// including both paper records in one translation unit.
#include <cstdint>

struct PaperPresetValues {
    int16_t paperCode = 0;
    int16_t orientation = 0;
    int16_t topMargin = 0;
    int16_t bottomMargin = 0;
    int16_t leftMargin = 0;
    int16_t rightMargin = 0;
    int16_t certifyWidth = 0;
    int16_t titlePos = 0;
    int16_t footerPos = 0;
    uint8_t legendPos = 0;
    int16_t creatorHeight = 0;
};

// The preset of intType (0 explanation diagram, 1 statutory list).
PaperPresetValues PaperPreset(int16_t intType);
