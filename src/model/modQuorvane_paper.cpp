// Paper defaults.
#include "model/modQuorvane_paper.h"

#include "model/CMaterial.h"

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
    static const CMaterial material; // the tables are fixed, one copy serves every call
    int16_t longSide = 297;
    int16_t shortSide = 210;
    material.GetPaperSizeByCode(data.paperCode, longSide, shortSide);
    data.paperHeight = data.orientation == 1 ? longSide : shortSide;
    data.paperWidth = data.orientation == 1 ? shortSide : longSide;
}
