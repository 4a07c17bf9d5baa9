/*
 * Lets the model fill its default paper record for a diagram type and copies it field by field
 * into a plain struct, so a new preset field must be added here as well.
 */
#include "mainwindow/DiagramFolderPreset.h"

#include "model/modQuorvane_paper.h"

PaperPresetValues PaperPreset(int16_t intType) {
    PaperSettingData data;
    SetDefaultPaperSetting(intType, data);
    PaperPresetValues v;
    v.paperCode = data.paperCode;
    v.orientation = data.orientation;
    v.topMargin = data.topMargin;
    v.bottomMargin = data.bottomMargin;
    v.leftMargin = data.leftMargin;
    v.rightMargin = data.rightMargin;
    v.certifyWidth = data.certifyWidth;
    v.titlePos = data.titlePos;
    v.footerPos = data.footerPos;
    v.legendPos = data.legendPos;
    v.creatorHeight = data.creatorHeight;
    return v;
}
