#pragma once
// The Word export of the open diagram (ファイル > エクスポート > Word出力):
// what the command hands to the document builder, and what the builder
// hands to the builders of each exported page (person boxes, free figures,
// decorations, legend). Every shape is placed in points from the top-left
// corner of its page (platform/word).
#include "drawing/DiagramState.h"
#include "platform/word/WordDocument.h"

#include <QPointF>
#include <QString>
#include <cstdint>

class CanvasEntity;

// The options the builders read, from the settings and the dialog.
struct WordOptionData {
    uint8_t nameSize = 0;       // 氏名サイズ 0, 1, 2
    uint8_t frameMode = 0;      // 人物枠線印刷: 0 none, 1 black, 2 by sex (statutory list: 0)
    uint8_t backgroundFlag = 0; // 人物背景印刷: 0 white boxes (statutory list: 0)
    uint8_t legendPos = 0;      // the legend's corner after the dialog (statutory list: 0)
};

// The texts of the decorations, as the command gathered them; fields a
// diagram kind does not use stay empty or 0.
struct WordDecorationData {
    QString title;
    QString note;              // explanation diagram
    QString registeredAddress; // explanation diagram; CR, LF and TAB removed
    QString domicile;          // explanation diagram; CR, LF and TAB removed
    QString lastAddress;       // explanation diagram, deceased decedent only
    QString footer;            // explanation diagram
    QString applicant;         // statutory list
    QString date;              // statutory list
    uint8_t creatorAddressType = 0; // 0 住所, 1 事務所
    QString creatorAddress;
    QString creatorName;
    uint8_t printCreator = 0;
    int16_t verticalAlignment = 0; // 0 centre, 1 top
};

// The document's metrics in points; the five text metrics are at least 1.0,
// the frame margins are not raised (the half frame margin is 0 in a .docx).
struct WordMetrics {
    double textSize = 0;        // 8 × S
    double lineSpacing = 0;     // 10 × S
    double tabPosition = 0;     // 12.5 mm × S
    double nameSize = 0;        // 氏名サイズ 1: 12 × S, 2: 16 × S, else the text size
    double nameLineSpacing = 0; // 氏名サイズ 1: 14 × S, 2: 18 × S, else the line spacing
    double frameMargin = 0;     // 1 mm × S
    double halfFrameMargin = 0;
    double pageWidth = 0;       // the paper as placed
    double pageHeight = 0;
};

// One page of the page list, in print order.
struct WordExportPage {
    double cornerX = 0; // vertical writing: the top-right corner; horizontal: the top-left
    double cornerY = 0;
    CanvasBox printable; // the page less its margins (paper mm / S), drawing units
    bool skip = false;   // not printed
    bool titlePage = false;
    bool footerPage = false;
    int ordinal = 0; // 1, 2 … among the printed pages
};

// What every builder of a page reads.
struct WordExportContext {
    const DiagramState& state;
    WordOptionData options;
    WordDecorationData decoration;
    WordMetrics metrics;
    int printedCount = 0; // pages printed in all
};

// Drawing millimetres to the page's points: x from the page corner (plus the
// page width in vertical writing, whose corner is the right edge), y down
// from it; MillimetersToPoints((x − x0) × S) and ((y0 − y) × S).
QPointF ConvWordPoint(double x0, double y0, double pageWidthPt, int16_t direction, double scale, double x, double y);

// A canvas line weight as a word processor's line width in points.
double GetWordLineWeight(int16_t weight);

// The builders of one page; each adds its shapes to page.
void ExportWordPersonBox(const WordExportContext& context, const WordExportPage& page, const CanvasEntity& frame,
                         WordPage& out);
void ExportWordFreeFigure(const WordExportContext& context, const WordExportPage& page, const CanvasEntity& figure,
                          WordPage& out);
// mode 1 the title block (title page), 2 the footer (footer page), 3 both.
void ExportWordDecoration(const WordExportContext& context, const WordExportPage& page, int mode, WordPage& out);
// mode 1 the title line, 3 the title line and the creator block (footer page).
void ExportWordDecorationInfo(const WordExportContext& context, const WordExportPage& page, int mode, WordPage& out);
void ExportWordLegend(const WordExportContext& context, const WordExportPage& page, WordPage& out);
