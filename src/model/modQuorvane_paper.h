#pragma once
// The paper settings of a diagram and the factory preset of each diagram type.
#include <cstdint>

// Lengths in millimetres. The page extents are the paper's sides as placed
// by the orientation; whoever holds them at a drawing scale says so.
struct PaperSettingData {
    int16_t paperCode = 0;   // a paper size code of the code tables; 14 is A4
    int16_t orientation = 0; // 1 portrait, 2 landscape
    int16_t paperHeight = 0; // vertical extent as placed
    int16_t paperWidth = 0;  // horizontal extent as placed
    int16_t topMargin = 0;
    int16_t bottomMargin = 0;
    int16_t leftMargin = 0;
    int16_t rightMargin = 0;
    int16_t certifyWidth = 0; // the blank field 認証文貼付欄 (statutory list only)
    int16_t titlePos = 0;
    int16_t footerPos = 0;     // footer (explanation diagram) or creator position (statutory list)
    uint8_t legendPos = 0;     // LegendPos: 0 none, 1, 2 or 3
    int16_t creatorHeight = 0; // creator-block height (statutory list only)
};

// The page extents of paper code intCode placed in orientation intOrientation
// (1 portrait: the long side vertical; any other value landscape), each side
// divided by the drawing scale dblScale and rounded to the nearest millimetre,
// a half to the even neighbour (a scale of 1 gives the sides themselves; a
// scale not above 0 counts as 1). An unknown code gives the A4 sides 297 by
// 210 and false. A side beyond 16 bits (a tiny scale) raises RuntimeError 6
// and leaves both outputs as they were.
bool GetPaperExtents(int16_t intCode, int16_t intOrientation, double dblScale, int16_t& intHeight, int16_t& intWidth);

// Fills the preset of a diagram type (0 explanation diagram, 1 statutory
// list; any other type keeps the record's settings) and then, for every type,
// the page extents from the record's paper code and orientation (297 by 210
// when the code is unknown). Fields a type does not use are left as they were.
void SetDefaultPaperSetting(int16_t intType, PaperSettingData& data);
