#pragma once
// How the import window shows another saved diagram, without the window: the
// few Data.ini keys it needs, its page grid (the pages the diagram prints
// on), the page frames with their margins, the overlay of the checked and
// the highlighted boxes, and the boxes a selection window holds.
#include "drawing/DiagramState.h"
#include "platform/canvas/CanvasPaintSurface.h"

#include <QString>
#include <cstdint>
#include <vector>

class CanvasDocument;
class CanvasEntity;
class CanvasSelectionSet;

// Palette indices of the import window's figures.
namespace ImportPen {
constexpr int Checked = 3;   // boxes of the checked persons
constexpr int Page = 5;      // page frames and margins
constexpr int Highlight = 6; // the highlighted box and the selection window
constexpr int Solid = 0;
constexpr int Dashed = 2;
} // namespace ImportPen

struct ImportDiagramSettings {
    int16_t Version = 110;
    QString Name;
    int16_t Direction = 0; // 0 vertical writing, 1 horizontal writing
    // Paper code and orientation; the page extents in drawing units (the
    // paper's sides divided by the scale) and the margins in millimetres.
    PaperSettingData Paper;
    double Scale = 1.0;
    // The pages, laid out as the diagram's own page grid lays them out.
    PageGrid Pages;
};

// Reads the Data.ini of a diagram folder as the diagram itself reads it
// (missing keys take their defaults) and lays out its pages. A scale not
// above 0 counts as 100 %, an unknown paper as 297 x 210; the sheet counts
// are kept to the 1 to 3 the diagram itself allows. A damaged or missing
// Data.ini throws RuntimeError as DataIni::Read does.
ImportDiagramSettings ReadImportSettings(const QString& strIniFile);

// The page frames (solid) and, inside each, the margins (dashed) at their
// millimetres divided by the scale.
void PaintImportPages(const ImportDiagramSettings& settings, CanvasPaintSurface& paint);

// The overlay: the boxes of the checked persons (4 pixels wide), the
// highlighted box (2.5 pixels) and, while blnDragging, the selection window
// from corner1 to corner2 (dashed).
void PaintImportOverlay(const CanvasSelectionSet* checked, const CanvasSelectionSet* highlight, bool blnDragging,
                        const QPointF& corner1, const QPointF& corner2, CanvasPaintSurface& paint);

// The person boxes ("VDRECT" on "AttrRect") that lie wholly inside the window
// spanned by the two corners, edges included, in drawing order.
std::vector<CanvasEntity*> ImportBoxesInWindow(const CanvasDocument& document, const QPointF& corner1,
                                               const QPointF& corner2);
