#pragma once
// One entity of a canvas document: a line, polyline, rectangle, circle or
// text, with its display properties and its ordered extended data.
//
// Contract:
// - Coordinates are drawing millimetres, y upwards; rotation is radians,
//   counter-clockwise, stored exactly as given (1.5 * 3.14159265358979 stays
//   that double).
// - An entity of a document is owned by the document and stays a valid object
//   until the document is cleared or loads a file: deleting it (or undoing its
//   creation) only marks it deleted, so pointers held across a delete or an
//   undo do not dangle. Its handle never changes and is never given to
//   another entity of that document.
// - A detached entity (clone(), detached()) belongs to no document, has handle
//   "" and id 0; it serves previews and as a source for CanvasDocument::addCopy.
// - Asking a member of a kind that has no such member (a radius of a text)
//   throws RuntimeError 438.
// - Every change goes through the document's change notice, so that an open
//   undo group and the indexes see it.
#include "platform/canvas/CanvasLineHops.h"
#include "platform/canvas/CanvasXDataItem.h"
#include <array>
#include <memory>
#include <vector>

class CanvasDocument;

// How an entity's outline, fill and text are inked: what every output needs
// of an entity beside its geometry. The outputs draw the look that
// CanvasEntityLook reads from it (colours, widths, dashes and their phase,
// fills), and the painter's index and both of its paths take it whole, so a
// new property of how an entity is drawn is added here (with its setter), to
// the drawing file and to CanvasEntityLook, and nowhere else.
struct CanvasEntityStyle {
    int16_t colorIndex = 7;
    int16_t lineWeight = 0; // 1/100 mm
    int16_t lineType = CanvasLineType::Solid;
    int16_t fillMode = 0;   // 0 none, 1 solid, 2-7 hatch patterns
    int16_t fillColor = 7;  // palette index
};

// An entity's plain values: everything but its geometry points, its extended
// data, its drawing order and its deleted flag. Undo keeps and restores
// them as one whole, so a new plain property is added here (to the style
// above when it changes how the entity is inked), to the drawing file and
// where it is drawn, and nowhere else.
struct CanvasEntityPlain : CanvasEntityStyle {
    QString layer;
    double width = 0;   // rect: signed width
    double height = 0;  // rect: signed height; text: text height
    double radius = 0;  // circle
    double rotation = 0; // text, radians
    QString text;
    QString styleName; // text style name
};

// Everything about an entity that an edit can change.
struct CanvasEntityData : CanvasEntityPlain {
    int64_t order = 0; // drawing order key: a larger key is drawn later (above)
    bool deleted = false;
    // Line: start, end. Polyline: vertices. Rect: corner. Circle: centre.
    // Text: insertion point.
    std::vector<QPointF> points;
    std::vector<CanvasXDataItem> xdata;
};

// The parts of an entity a change writes, as the document's change notice
// tells them. An undo group keeps a copy of the Copied parts only when it
// changes them; the deleted flag it always keeps, so that a group that only
// deletes an entity keeps no copy of it.
namespace CanvasEntityParts {
constexpr uint8_t Points = 1;
constexpr uint8_t ExtData = 2;
constexpr uint8_t Plain = 4; // the plain values (CanvasEntityPlain)
constexpr uint8_t Copied = Points | ExtData | Plain;
constexpr uint8_t Deleted = 8;
constexpr uint8_t Order = 16;   // the drawing-order key
constexpr uint8_t Hops = 32;    // the line's hops: its box, nothing undo keeps
constexpr uint8_t Created = 64; // a new entity, all of it
// With ExtData: an item appended, the others left as they were.
constexpr uint8_t ItemAdded = 128;
} // namespace CanvasEntityParts

// Four whole cache lines: unaligned, the entities would lie across line
// boundaries and a pass over the first line of each would read two.
class alignas(64) CanvasEntity {
public:
    CanvasEntity(const CanvasEntity&) = delete;
    CanvasEntity& operator=(const CanvasEntity&) = delete;

    // A detached entity of the given kind with one or two zero points as its
    // kind needs (a polyline starts without vertices).
    static std::unique_ptr<CanvasEntity> detached(CanvasEntityKind kind);
    // A detached copy with geometry, display properties and extended data.
    std::unique_ptr<CanvasEntity> clone() const;

    CanvasEntityKind kind() const { return m_kind; }
    QString typeName() const { return canvasTypeName(m_kind); }
    // Upper-case hexadecimal text of id(); "" for a detached entity.
    QString handle() const;
    int64_t id() const { return m_id; }
    // The id a handle text names when spelled as handle() spells them
    // (upper-case hexadecimal of a positive id, no leading zero); 0 for any
    // other text. Reads the text without making one.
    static int64_t idOfHandle(QStringView handle);
    CanvasDocument* document() const { return m_doc; }

    // --- display properties (every kind) ---
    const QString& layer() const { return d.layer; }
    void setLayer(const QString& name);
    int16_t colorIndex() const { return d.colorIndex; }
    void setColorIndex(int16_t index); // 0-255, else RuntimeError 9
    int16_t lineWeight() const { return d.lineWeight; }
    void setLineWeight(int16_t weight);
    int16_t lineType() const { return d.lineType; }
    void setLineType(int16_t type);
    // Fill of a rectangle or circle (kept, and ignored, on other kinds).
    int16_t fillMode() const { return d.fillMode; }
    void setFillMode(int16_t mode);
    int16_t fillColor() const { return d.fillColor; }
    void setFillColor(int16_t index);

    bool isDeleted() const { return d.deleted; }
    // Marks the entity deleted: walks, handle look-ups and selection sets no
    // longer meet it. Inside an undo group the undo brings it back.
    void deleteEntity();

    // Smallest box holding the geometry (a text's four corners, a circle's
    // square, a line's half ellipses over its gaps); line weights are not
    // counted.
    CanvasBox boundingBox() const;
    // Translates every point by (to - from).
    void move(const QPointF& from, const QPointF& to);
    // Geometry is derived when read, so nothing is stale; update() tells the
    // document's views that the entity changed.
    void update();

    // --- line ---
    QPointF startPoint() const;
    void setStartPoint(const QPointF& p);
    QPointF endPoint() const;
    void setEndPoint(const QPointF& p);

    // --- hops of a line (the print drawing's crossing arcs) ---
    // The line's hops, or nullptr when it has none. The record is shared
    // and never changed in place: setHops gives the line a new one.
    const CanvasLineHops* hops() const { return m_hops.get(); }
    // Gives a line its hops (nullptr: none). Hops belong to the print
    // drawing, which is built once and neither edited nor saved: undo groups
    // and the drawing file do not keep them; move() carries them along.
    void setHops(std::shared_ptr<const CanvasLineHops> hops);

    // --- polyline (vertex indexes from 0; a count beyond 32767 overflows) ---
    int16_t vertexCount() const;
    QPointF vertex(int index) const; // RuntimeError 9 outside 0..count-1
    void setVertex(int index, const QPointF& p);
    void insertVertex(int index, const QPointF& p); // index 0..count
    void appendVertex(const QPointF& p);
    void removeVertex(int index);
    const std::vector<QPointF>& vertices() const;
    void setVertices(const std::vector<QPointF>& points);
    // Index s of the first segment (vertex s to s + 1) whose distance to p is
    // at most tolerance; -1 when none.
    int segmentAt(const QPointF& p, double tolerance) const;

    // --- rectangle (corner, signed width and height) and text (insertion) ---
    QPointF insertionPoint() const;
    void setInsertionPoint(const QPointF& p);
    double width() const; // rectangle
    void setWidth(double w);
    double height() const; // rectangle (signed) or text height
    void setHeight(double h);

    // --- circle ---
    QPointF center() const;
    void setCenter(const QPointF& p);
    double radius() const;
    void setRadius(double r);

    // --- text ---
    const QString& text() const;
    void setText(const QString& text);
    double rotation() const;
    void setRotation(double radians);
    const QString& styleName() const;
    void setStyleName(const QString& name);
    // Advance of the text along its direction: code-page bytes x height / 2
    // (a full-width character 2 bytes, a half-width one 1), independent of
    // any font.
    double advance() const;
    // The four corners of the text's box, in this fixed order, with
    // dir = (cos r, sin r) and up = (-sin r, cos r) for rotation r:
    //   c0 = the insertion point
    //   c1 = c0 + advance * dir   (end of the baseline)
    //   c2 = c1 + height * up
    //   c3 = c0 + height * up
    // Horizontal text (r = 0): c0 bottom-left, c1 bottom-right, c2 top-right,
    // c3 top-left. Vertical text (r = 1.5 pi, running downwards): c0 top-left,
    // c1 bottom-left, c2 bottom-right, c3 top-right.
    std::array<QPointF, 4> corners() const;

    // --- extended data, in insertion order ---
    const std::vector<CanvasXDataItem>& extData() const { return d.xdata; }
    // The item of that exact name, or nullptr.
    const CanvasXDataItem* findExtData(const QString& name) const;
    // Appends an item (an existing item of the same name stays; the first one
    // is the one found). Value conversion errors as CanvasXDataItem::make.
    void addExtData(const QString& name, int16_t code, const QVariant& value);
    // Sets the value of the named item, keeping its code; RuntimeError 5 when
    // there is no such item.
    void setExtData(const QString& name, const QVariant& value);
    // Removes the named item; false when there was none.
    bool removeExtData(const QString& name);

    // The whole changeable state (file writing, undo, copies).
    const CanvasEntityData& data() const { return d; }

private:
    friend class CanvasDocument;
    friend class CanvasDocumentIndexes;
    friend class CanvasUndoHistory;
    friend class CanvasFile;
    friend class CanvasEntityArena;
    CanvasEntity(CanvasEntityKind kind, CanvasDocument* doc, int64_t id);
    static const QString& defaultLayerName();

    void requireKind(CanvasEntityKind a) const;
    void requireKind(CanvasEntityKind a, CanvasEntityKind b) const;
    // The document's change notice, before and after a change of these parts.
    void beforeChange(uint8_t parts);
    void changed(uint8_t parts);
    template <class T> void assign(T& field, const T& value, uint8_t parts = CanvasEntityParts::Plain);
    int xdataIndex(const QString& name) const;

    // What a pass over many entities reads (kind, undo marks, order key,
    // deleted flag) is laid out in the first 64 bytes.
    CanvasEntityKind m_kind;
    // Waiting in the indexes' list of entities the layer grids refile.
    bool m_gridDirty = false;
    CanvasDocument* m_doc;
    int64_t m_id;
    // The undo history's open group (by its serial number) that created this entity,
    // kept its drawing-order key or kept its data: one look at the entity
    // instead of a look-up in the group per change.
    uint64_t m_createdInStep = 0;
    uint64_t m_orderSavedInStep = 0;
    CanvasEntityData d;
    uint64_t m_savedInStep = 0;
    size_t m_savedAt = 0; // its place in that group's saved states
    std::shared_ptr<const CanvasLineHops> m_hops;
};
