// Paper defaults.
#include "model/modQuorvane_paper.h"

#include "model/CMaterial.h"
#include "platform/core/RuntimeError.h"

#include <cmath>

bool GetPaperExtents(int16_t intCode, int16_t intOrientation, double dblScale, int16_t& intHeight, int16_t& intWidth) {
    static const CMaterial material; // the tables are fixed, one copy serves every call
    // Kept when the code is unknown, so the caller still gets A4 along with false.
    int16_t longSide = 297;
    int16_t shortSide = 210;
    const bool known = material.GetPaperSizeByCode(intCode, longSide, shortSide);
    const double scale = dblScale > 0 ? dblScale : 1.0;
    const bool portrait = intOrientation == 1;
    // nearbyint rounds a half to the even neighbour; a side beyond 16 bits
    // is an overflow, never a wrapped number.
    auto side = [scale](int16_t millimetres) {
        const double units = std::nearbyint(millimetres / scale);
        // The range is tested before the cast, which has no defined result for an oversized value:
        // 297 at scale 0.009 is 33000 and throws.
        if (!(units >= INT16_MIN && units <= INT16_MAX))
            throw RuntimeError::overflow();
        return static_cast<int16_t>(units);
    };
    // Both sides are worked out before either output is written, so a throw from the second leaves
    // the caller's values untouched.
    const int16_t height = side(portrait ? longSide : shortSide);
    const int16_t width = side(portrait ? shortSide : longSide);
    intHeight = height;
    intWidth = width;
    return known;
}

void SetDefaultPaperSetting(int16_t intType, PaperSettingData& data) {
    if (intType == 0) {
        data.paperCode = 14;
        data.orientation = 1;
        data.topMargin = 10;
        data.bottomMargin = 10;
        data.leftMargin = 10;
        data.rightMargin = 10;
        data.titlePos = 15;
        data.footerPos = 15;
        data.legendPos = 1;
    } else if (intType == 1) {
        data.paperCode = 14;
        data.orientation = 1;
        data.topMargin = 31;
        data.bottomMargin = 20;
        data.leftMargin = 10;
        data.rightMargin = 10;
        data.certifyWidth = 50;
        data.titlePos = 25;
        data.footerPos = 51;
        data.legendPos = 0;
        data.creatorHeight = 22;
    }
    // Must follow the branches, since it reads the code and orientation they set: both presets
    // give 297 high by 210 wide. For another type it works from the record's own values.
    GetPaperExtents(data.paperCode, data.orientation, 1.0, data.paperHeight, data.paperWidth);
}
