#pragma once
// The Word export's document builder: the open diagram as a .docx document,
// one document page per printed page of the page grid, in print order. The
// builder draws each page's relation lines itself, cut to the page's
// printable area, and hands the person boxes, free figures, decorations and
// legend of the page to their own builders (WordExport.h).
//
// Geometry: the page list, the printable areas and the relation segments are
// drawing millimetres (y upwards); everything in the document is points from
// the top-left corner of its page (ConvWordPoint).
#include "output/WordExport.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// What kind of stroke a relation segment is drawn with.
namespace WordSegmentKind {
constexpr int16_t Plain = 0;
constexpr int16_t Double = 1;   // a double line (couples): 2 pt thin-thin
constexpr int16_t Adoption = 2; // an adopted child's line: dashed in an explanation diagram
} // namespace WordSegmentKind

// One straight piece of a relation line.
struct WordRelationSegment {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    int16_t kind = WordSegmentKind::Plain;
};

// The pages of the grid in print order (vertical writing row by row, each
// row from column 0; horizontal writing column by column, each from the top)
// with their corners, printable areas (the page less the paper margins over
// the scale, as printing has them), print flags, title and footer marks and
// the ordinals of the printed pages.
std::vector<WordExportPage> MakeWordPageList(const DiagramState& state);

// The document's metrics for the diagram's paper and scale and the name size
// 氏名サイズ; false (metrics untouched) when the paper code is not in the
// code tables.
bool MakeWordMetrics(const DiagramState& state, uint8_t nameSize, WordMetrics& metrics);

// Every vertex pair of the relation lines (layers RelationLine and
// RelationLineDbl; a double line's background is not drawn), in drawing
// order, each piece once whichever way round it was drawn, and without the
// pieces that lie wholly inside a person frame (edges included).
std::vector<WordRelationSegment> CollectWordRelationSegments(const CanvasDocument& document);

// The builders the page loop calls; a test puts recording ones in.
struct WordPageBuilders {
    std::function<void(const WordExportContext&, const WordExportPage&, const CanvasEntity&, WordPage&)> personBox =
        ExportWordPersonBox;
    std::function<void(const WordExportContext&, const WordExportPage&, const CanvasEntity&, WordPage&)>
        freeFigure = ExportWordFreeFigure;
    std::function<void(const WordExportContext&, const WordExportPage&, int, WordPage&)> decoration =
        ExportWordDecoration;
    std::function<void(const WordExportContext&, const WordExportPage&, int, WordPage&)> decorationInfo =
        ExportWordDecorationInfo;
    std::function<void(const WordExportContext&, const WordExportPage&, WordPage&)> legend = ExportWordLegend;
};

// The whole document: page setup from the paper (a statutory list's top
// margin is its title position), then per printed page the relation lines,
// the person boxes and free figures anchored in its printable area, the
// decorations (a statutory list's on every page, an explanation diagram's on
// its title and footer pages) and the legend. Nothing when the paper code is
// not in the code tables. Run-time errors pass to the caller.
std::optional<WordDocument> MakeWordDocument(const DiagramState& state, const WordOptionData& options,
                                             const WordDecorationData& decoration,
                                             const WordPageBuilders& builders = WordPageBuilders());

// Builds the document and saves it as a .docx at strFilePath, replacing a
// file there whole or not at all. A run-time error shows the error box
// titled "ExportWord" and gives false with no file written; a paper code not
// in the code tables gives false without a box.
bool ExportWord(const DiagramState& state, const QString& strFilePath, const WordOptionData& options,
                const WordDecorationData& decoration, QWidget* owner = nullptr);
