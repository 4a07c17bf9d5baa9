#pragma once
// A word-processor document as the export builds it: one page setup, then
// pages, each holding floating shapes (paths, rectangles and ovals; a
// rectangle or oval may carry a text frame) placed in points from the page's
// top-left corner. DocxWriter turns it into a .docx package; nothing here
// knows of families or drawings.
#include <QColor>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

// Millimetres to points, as a word processor converts them.
inline double MillimetersToPoints(double mm) {
    return mm * 72.0 / 25.4;
}

struct WordPageSetup {
    double widthPt = 595.3;
    double heightPt = 841.9;
    double topMarginPt = 72;
    double bottomMarginPt = 72;
    double leftMarginPt = 72;
    double rightMarginPt = 72;
};

struct WordLineFormat {
    bool visible = true;
    QColor color = Qt::black;
    double weightPt = 0.75;
    // Dash and gap lengths in points, alternating, dash first; none for a
    // solid line. Given in lengths, so that a pattern keeps its length on
    // paper whatever the line's width.
    std::vector<double> dashLengthsPt;
};

// A fill's pattern: solid, or hatch lines in the fill colour over a clear
// ground.
enum class WordFillPattern { Solid, UpDiagonal, Cross, DiagonalCross, DownDiagonal, Horizontal, Vertical };

struct WordFillFormat {
    bool visible = true;
    QColor color = Qt::white;
    WordFillPattern pattern = WordFillPattern::Solid;
};

struct WordRun {
    QString text; // a TAB is a tab; no line breaks (each line is a paragraph)
    QString font = QStringLiteral("ＭＳ 明朝");
    double sizePt = 10.5;
    QColor color = Qt::black;
    bool bold = false;
    double letterSpacingPt = 0; // added after every character, along the line
    int widthPercent = 100;     // the characters' width, scaled: 1 to 600
};

// Left aligned, from the frame's top.
struct WordParagraph {
    std::vector<WordRun> runs;
    double lineSpacingPt = 0; // exact spacing; 0 leaves the line height to the font
    double leftIndentPt = 0;
    double spaceBeforePt = 0;
    std::vector<double> tabStopsPt; // left tab stops from the text's start
};

// Its paragraphs from the frame's top-left corner, no insets; each
// paragraph stays one line, however narrow the frame.
struct WordTextFrame {
    bool vertical = false; // East Asian vertical text: columns from the right, glyphs upright
    std::vector<WordParagraph> paragraphs;
};

enum class WordShapeKind { Polyline, Rectangle, Oval };

struct WordShape {
    WordShapeKind kind = WordShapeKind::Rectangle;
    // Rectangles and ovals: their box. Polylines: their points.
    double leftPt = 0;
    double topPt = 0;
    double widthPt = 0;
    double heightPt = 0;
    std::vector<QPointF> points;
    // Polylines: the indices of points that start a further stroke, not
    // joined to the point before; the first stroke starts at 0. Strokes of
    // one pen share a shape, so that a drawing of many short lines stays a
    // document of few shapes.
    std::vector<size_t> strokeStarts;
    // Polylines: each stroke closes on its first point and the shape's fill
    // fills it; an open polyline is never filled.
    bool closed = false;
    double rotationDeg = 0; // rectangles and ovals: clockwise about the box's centre
    WordLineFormat line;
    WordFillFormat fill;
    std::optional<WordTextFrame> text; // rectangles and ovals only

    static WordShape makePolyline(std::vector<QPointF> points) {
        WordShape s;
        s.kind = WordShapeKind::Polyline;
        s.points = std::move(points);
        return s;
    }
    static WordShape makeBox(WordShapeKind kind, double left, double top, double width, double height) {
        WordShape s;
        s.kind = kind;
        s.leftPt = left;
        s.topPt = top;
        s.widthPt = width;
        s.heightPt = height;
        return s;
    }
};

struct WordPage {
    std::vector<WordShape> shapes; // in drawing order: later ones lie above
};

struct WordDocument {
    WordPageSetup pageSetup;
    std::vector<WordPage> pages;
};
