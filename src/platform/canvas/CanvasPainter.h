#pragma once
// Paints a canvas document, and the page and overlay figures of the program,
// onto any QPainter: the view's widget, an image or a printer page.
//
// Contract:
// - Positions, radii and text heights are drawing millimetres (y upwards),
//   mapped by the CanvasViewTransform given at construction.
// - Entity line weights are 1/100 mm on the output (they do not grow with
//   the zoom) and at least one device pixel; weight 0 is the thinnest line.
// - Outlines, dashes, fills and hatches as CanvasEntityLook reads an
//   entity's style.
// - Texts fill exactly the box the document's text geometry gives
//   (CanvasEntity::corners()): each character takes its code-page bytes x
//   height / 2 along the run. Faces "ＭＳ ゴシック" and "ＭＳ 明朝" (and styles
//   named after them) are drawn in IPAGothic and IPAMincho; a style with a
//   vertical face ("@…") stacks full-width characters upright, one em each,
//   along the run (at rotation 1.5 pi: top to bottom), and turns half-width
//   characters, brackets, long-vowel marks and dashes a quarter.
// - Texts smaller than MinTextPixels on the device are drawn as a thin mark
//   along their run; entities whose box lies off the device are skipped.
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasEntityLook.h"
#include "platform/canvas/CanvasPageSurface.h"
#include "platform/canvas/CanvasPageWalk.h"
#include "platform/canvas/CanvasPaintSurface.h"
#include "platform/canvas/CanvasPainterIndex.h"
#include "platform/canvas/CanvasViewTransform.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPen>
#include <QPolygonF>
#include <QVector>
#include <vector>

class CanvasPainterText;
class QPainter;

class CanvasPainter : public CanvasPaintSurface, private CanvasPageSurface {
public:
    // Below this height in device pixels a text is a mark, not glyphs.
    static constexpr double MinTextPixels = 2.0;

    CanvasPainter(QPainter& painter, const CanvasDocument& document, const CanvasViewTransform& transform);
    ~CanvasPainter() override;
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;

    // Every live entity in drawing order, off-device ones skipped; with an
    // index (kept by a view from one paint to the next) only the entities
    // on the device are visited.
    void paintDocument(CanvasPainterIndex* index = nullptr);
    // One entity as the document draws it; it may be detached (a preview).
    void paintEntity(const CanvasEntity& entity);

    // --- the paint object of the view's page and overlay callbacks ---
    // Pen for the calls below: the program's line-type code (0 solid,
    // 2 dotted, others as for entities), a palette index and a width in
    // drawing units (0: the thinnest line of the device).
    void setPen(int lineType, int colorIndex, double width) override;
    void line(const QPointF& from, const QPointF& to) override;
    void circle(const QPointF& center, double radius) override;
    // A text in the named style; the anchor is the lower-left corner of the
    // text's box (its insertion point). The placement code is accepted for the
    // callers' sake; every code places the same way.
    void text(const QString& string, const QPointF& anchor, const QString& styleName, double height,
              int placement = 8) override;
    // Black device pixels at the drawing points, in one batch.
    void setPixels(const std::vector<QPointF>& points) override;
    // Drawing units per device pixel.
    double pixelSize() const override { return m_transform.pixelSize(); }
    CanvasBox visibleBox() const override { return m_transform.visibleBox(); }
    const CanvasViewTransform& transform() const { return m_transform; }
    const CanvasDocument& document() const { return m_document; }

    // The pen of an outline on a device of that many pixels to the
    // millimetre: flat ends, square corners, its dashes from their phase.
    static QPen devicePen(const QColor& color, double widthPx, const CanvasDashes& dashes, double pixelsPerMm);

    // Draws a text run: the glyph placement behind text entities and text().
    void paintText(const QString& string, const QPointF& insertion, double height, double rotation,
                   const QString& styleName, const QColor& color);

private:
    // How an entity's style inks on this device, worked out in one place
    // for the entity path and the index's records alike: the pen, the fill,
    // and whether pixel spans written directly may stand in for the painter.
    struct Ink {
        QColor color;        // outline, text and text marks
        QRgb pixel;          // the same as a pixel
        double widthPx;      // the outline's width on the device
        bool visible;        // whether it has an outline
        CanvasDashes dashes; // the outline's pattern
        CanvasFillLook fill;
        bool outlineSpans;   // an outline that spans may draw
        bool fillSpans;      // no fill, or one that spans may draw
    };
    // The ink of the last style asked for is kept: a drawing's figures come
    // in runs of one style, and a repaint at "view all" meets tens of
    // thousands of them. Kept by measurement: worked out at every figure, a
    // repaint at "view all" of the 9000-person drawing took 16.0 ms against
    // 13.7 ms (13 % more instructions, the arranged family too), and the
    // print preview's whole opening 2 % more instructions.
    const Ink& inkOf(const CanvasEntityStyle& style);
    // Whether pixel spans of that colour may be written instead of painted.
    bool canFillSpans(const QColor& color) const;
    QColor paletteColor(int index) const;
    // The outline's pen, made once per painter and handed to QPainter as the
    // same object, which it takes again without a change of state.
    const QPen& keptPen(const Ink& ink);
    QBrush fillBrush(const CanvasFillLook& fill) const;
    void setAntialiasing(bool on);
    // The pen and brush of a box or circle in that ink (none where it has no
    // outline or fill).
    void setOutlineAndFill(const Ink& ink);
    // --- the page surface the walk draws an entity with ---
    void beginEntity(const CanvasEntity& entity) override;
    void path(const QPointF* points, int count, const CanvasEntityStyle& style) override;
    void hopPiece(const CanvasLinePiece& piece, const CanvasEntityStyle& style) override;
    void hopArc(const QPointF& centre, const CanvasLineHops& hops, const CanvasEntityStyle& arcStyle) override;
    void box(const QPointF& corner, double width, double height, const CanvasEntityStyle& style) override;
    void circle(const QPointF& centre, double radius, const CanvasEntityStyle& style) override;
    void textRun(const CanvasEntity& text) override;

    // An outline through the points (drawing units) in that ink.
    void paintOutline(const QPointF* vertices, int count, const Ink& ink);
    // A polyline in device pixels in the ink's outline.
    void strokeDevicePolyline(const QPointF* points, int count, const Ink& ink);
    // How far past its box an entity may still leave ink (thick lines, text
    // marks), beside its line weight.
    double cullMargin() const { return 4 * m_transform.pixelSize(); }
    // Whether a box, grown by that margin and a line weight (1/100 mm),
    // meets the device: what lies off it is not painted.
    bool reachesDevice(const CanvasBox& box, int16_t weight) const;
    // `pixel` is worked out once a figure, not once a span.
    void fillSpan(const QRect& span, QRgb pixel);
    bool fillAxisAlignedHairline(const QPointF* points, int count, QRgb pixel);
    void paintRect(const CanvasPainterIndex::RectRecord& box);
    bool fillRectAsSpans(const QRectF& rect, const Ink& ink);
    // An item drawn from its record in the index as paintEntity() draws its
    // entity; false when it has none, or needs what the record does not keep
    // (a text's glyphs).
    bool paintRecord(const CanvasPainterIndex& index, int item);
    // A text drawn from its record as paintEntity() draws it; false when it
    // needs its glyphs (drawn from the entity instead).
    bool paintTextRecord(const CanvasPainterIndex::TextRecord& text);
    // The mark of a text too small to read: a thin line along the middle of
    // its box, gathered with the marks around it.
    void paintTextMark(const QPointF& insertion, double height, double rotation, int ansiBytes, const QColor& color);
    void flushMarks();

    QPainter& m_painter;
    const CanvasDocument& m_document;
    CanvasEntityLook m_look;
    CanvasViewTransform m_transform;
    CanvasBox m_visible;
    QPen m_pen;
    std::unique_ptr<CanvasPainterText> m_text;
    QPolygonF m_devicePoints;
    // Marks of small texts, gathered while the document is painted and drawn
    // together (they lie on one layer, so nothing drawn between them is hidden).
    bool m_gatherMarks = false;
    QVector<QLineF> m_marks;
    QColor m_markColor;
    struct KeptPen {
        QColor color;
        double widthPx;
        CanvasDashes dashes;
        QPen pen;
    };
    std::vector<KeptPen> m_keptPens; // the last few made, oldest first
    double m_markRotation = 0;
    QPointF m_markDirection{1, 0};
    // True while the document is painted: nothing else draws between its
    // figures, so spans may be written into the image and a hop drawn once.
    bool m_trackState = false;
    // The image the painter draws into when thin straight lines can be
    // written into it as spans of pixels; null otherwise.
    QImage* m_spanImage = nullptr;
    QRgb* m_spanPixels = nullptr; // its pixels, taken at the first span
    int m_spanStride = 0;         // pixels per row
    CanvasPageWalk m_walk;
    CanvasDrawnHops m_drawnHops;
    CanvasEntityStyle m_inkStyle;
    Ink m_ink;
    bool m_inkKnown = false;
    // Room kept from one hop to the next.
    std::vector<QPointF> m_hopArc;
};

// The document's region (two corners) fitted into an image of the given
// size on a background; `dpi` sets the physical size of line weights.
QImage renderCanvasImage(const CanvasDocument& document, const CanvasBox& region, const QSize& pixels,
                         double dpi = CanvasViewTransform::ScreenDpi, const QColor& background = Qt::white);
// The same into the whole of an image made by the caller (and reused from
// one region to the next), through the index when one is given. Threads may
// paint one document that does not change at the same time, each into its
// own image, through the document's index brought up to date beforehand.
void paintCanvasImage(QImage& image, const CanvasDocument& document, const CanvasBox& region, double dpi,
                      CanvasPainterIndex* index, const QColor& background = Qt::white);

// Prints the document's region (two corners) at `paperMmPerUnit` paper
// millimetres per drawing unit, its top-left corner placed `topLeftMm` from
// the top-left of the painter's device (a QPrinter's printable area unless
// it prints full page); what falls outside the region is not printed. The
// pages of one job share the document's spatial index.
void printCanvasRegion(QPainter& painter, const CanvasDocument& document, const CanvasBox& region,
                       const QPointF& topLeftMm, double paperMmPerUnit);
