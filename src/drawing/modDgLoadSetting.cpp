#include "drawing/modDgLoadSetting.h"

#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

namespace {

struct StyleSetting {
    const char* name;
    const char* fontFace; // a face beginning with "@" writes vertically
    int16_t fontStyle;    // 2 bold
};

const StyleSetting TextStyles[] = {
    {"MSGothic", "ＭＳ ゴシック", 0},     {"MSMincho", "ＭＳ 明朝", 0},       {"VMSGothic", "@ＭＳ ゴシック", 0},
    {"VMSMincho", "@ＭＳ 明朝", 0},       {"MSGothic_B", "ＭＳ ゴシック", 2}, {"MSMincho_B", "ＭＳ 明朝", 2},
    {"VMSGothic_B", "@ＭＳ ゴシック", 2}, {"VMSMincho_B", "@ＭＳ 明朝", 2},
};

struct PaletteSetting {
    int index, red, green, blue;
};

// Two pastel rings from red through yellow, green, cyan and blue to magenta:
// the indices ending in 3 the stronger one, those ending in 5 the paler one.
// 15 fills the decedent's box, 53 a living heir's.
const PaletteSetting Pastels[] = {
    {13, 255, 167, 167},  {33, 255, 191, 167},  {43, 255, 215, 167},  {53, 255, 255, 167},  {63, 223, 255, 167},
    {73, 191, 255, 167},  {93, 167, 255, 167},  {113, 167, 255, 191}, {123, 167, 255, 215}, {133, 167, 255, 255},
    {143, 167, 215, 255}, {153, 167, 191, 255}, {173, 167, 167, 255}, {193, 191, 167, 255}, {203, 215, 167, 255},
    {213, 255, 167, 255}, {233, 255, 191, 255}, {15, 255, 207, 207},  {35, 255, 223, 207},  {45, 255, 239, 207},
    {55, 255, 255, 207},  {65, 239, 255, 207},  {75, 223, 255, 207},  {95, 207, 255, 207},  {115, 207, 255, 223},
    {125, 207, 255, 239}, {135, 207, 255, 255}, {145, 207, 239, 255}, {155, 207, 223, 255}, {175, 207, 207, 255},
    {195, 223, 207, 255}, {205, 239, 207, 255}, {215, 255, 207, 255}, {235, 255, 223, 255},
};

void AddStylesAndLayers(CanvasDocument& document) {
    DgAddTextStyles(document);
    // Creation order is drawing order, bottom to top.
    for (const QString& name : {DgLayer::BackGround, DgLayer::RelationLine, DgLayer::RelationLineDblBG,
                                DgLayer::RelationLineDbl, DgLayer::AttrRect, DgLayer::AttrText, DgLayer::FreeFigure}) {
        document.addLayer(name);
    }
    // Background strokes and box texts are never picked: a pick goes to the
    // line or the frame they belong to.
    document.setLayerLocked(DgLayer::RelationLineDblBG, true);
    document.setLayerLocked(DgLayer::AttrText, true);
}

} // namespace

void DgAddTextStyles(CanvasDocument& document) {
    for (const StyleSetting& s : TextStyles) {
        CanvasTextStyle& style = document.addTextStyle(QString::fromUtf8(s.name));
        style.fontFace = QString::fromUtf8(s.fontFace);
        style.fontStyle = s.fontStyle;
    }
}

bool DgLoadStylesAndLayers(CanvasDocument& document) {
    try {
        AddStylesAndLayers(document);
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgLoadSetting"), e);
        return false;
    }
    return true;
}

bool DgLoadSetting(CanvasDocument& document) {
    try {
        // The ids boxes and lines are found by stay indexed as the diagram
        // is drawn or opened, so that an edit never walks the whole drawing.
        document.indexes().keepIndexed({DgXData::PersonID, DgXData::RelationID, DgXData::HJoint1, DgXData::HJoint2});
        AddStylesAndLayers(document);
        for (const PaletteSetting& p : Pastels)
            document.palette().setColor(p.index, p.red, p.green, p.blue);
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgLoadSetting"), e);
        return false;
    }
    return true;
}
