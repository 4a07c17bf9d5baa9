#pragma once
// The Word export's pages made from the composed print drawing, so that the
// document shows exactly what the print shows: every page left to print
// becomes one document page, and every entity of the print drawing that
// meets the page's printed window becomes one shape of it, in drawing order.
//
// - Lines and polylines are cut to the window as the print cuts them, each
//   piece one stroke; a polyline stays one stroke while it runs inside.
//   Consecutive solid strokes of one pen share a path shape, each stroke
//   starting afresh, so that the many relation line pieces and hops of a
//   large family stay few shapes.
// - Rectangles and circles keep their outline, fill and hatch.
// - A text is a frame of exactly its box with one line, a run for each
//   stretch of characters in the face the print draws them in, its height as
//   the font size and as the exact line spacing, no insets and no wrapping; vertical texts stand in East Asian
//   vertical frames. A word processor then lays every line where the print
//   lays it.
// - Line widths are the paper weights in points, dash patterns the print's
//   own lengths, colours the print drawing's palette.
//
// Geometry: the print drawing is drawing millimetres (y upwards); a page's
// points run from its top-left corner at the print's scale.
#include "output/PrintPreviewState.h"
#include "platform/canvas/CanvasLineHops.h"
#include "platform/canvas/CanvasPageWalk.h"
#include "platform/canvas/CanvasPainterText.h"
#include "platform/word/WordDocument.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <map>
#include <utility>
#include <vector>

class CanvasEntity;

// What the shapes of many entities are worked out with, kept from one entity
// to the next: a large family's print drawing has hundreds of thousands of
// small pieces and a few text styles.
struct WordShapeWork {
    struct Strokes {
        std::vector<QPointF> run;    // a piece inside the window, drawing millimetres
        std::vector<QPointF> mapped; // the same in page points
        std::vector<char> keep;
        std::vector<std::pair<size_t, size_t>> spans;
    };
    std::map<QString, CanvasTextFace> faces; // by style name
    Strokes strokes;
    // Shapes of a page already written, cleared but keeping their room, so
    // that the next page's paths and text frames reuse it.
    std::vector<WordShape> sparePaths;
    std::vector<WordShape> spareTexts;
    CanvasDrawnHops drawnHops; // the page's hops written so far
    CanvasPageWalk walk;
    std::vector<QPointF> arc; // a hop's half ellipse
    // The outline of the last style asked for: a drawing's figures come in
    // runs of one style.
    const WordLineFormat& lineOf(const PrintPreviewState& print, const CanvasEntityStyle& style);
    CanvasEntityStyle lineStyle;
    WordLineFormat line;
    double linePhasePt = 0; // how far into its pattern the print starts the line
    bool lineKnown = false;
    size_t pointsMade = 0;     // points added to paths, for the caller to weigh what it holds

    // The texts written last, one after another and close together (the
    // rows of a person's box), gathered into one frame, the page's last
    // shape: a word processor lays out each frame on its own, and a large
    // family's pages of thousands of one-line frames took LibreOffice
    // minutes to open.
    struct BoxText {
        QRectF box;  // the text's own box, page points
        double em = 0;
        std::vector<WordRun> runs;
    };
    // The rectangles written one after another so far, as indices into the
    // shapes being made: each a rectangle, or a path of rectangles of one
    // fill and outline that a further one of those joins (a large family's
    // person boxes, written in a row, become a few paths instead of a
    // thousand shapes, which took LibreOffice half a minute to place). Any
    // other shape ends the run; so does handing the shapes out.
    std::vector<size_t> rectangleRun;

    struct BoxFrame {
        bool open = false; // the page's last shape is the frame of these texts
        bool vertical = false;
        std::vector<BoxText> texts;
    } boxFrame;
};

// Empties page, keeping its paths and text frames in work for the shapes
// made next. What the page has drawn (its hops) is the caller's to forget.
void RecycleWordShapes(WordShapeWork& work, WordPage& page);

// A page's top-left corner in drawing millimetres.
QPointF PageCorner(const PageArea& page);

// The document's page setup: the first page's size at the print's scale,
// the print's margins; the default setup when the print has no pages.
WordPageSetup WordPageSetupOf(const PrintPreviewState& print);

// Adds to out the shapes of one live entity on a page whose top-left corner
// is pageCorner, cut to window; the caller has found that the entity's box
// meets the window. Nothing when the entity draws nothing there.
void AddWordEntityShapes(const PrintPreviewState& print, const CanvasEntity& entity, const QPointF& pageCorner,
                         const CanvasBox& window, WordShapeWork& work, WordPage& out);
