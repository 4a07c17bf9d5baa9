/*
 * Reads and edits one drawing entity, whose points sit in a single list that each kind reads its
 * own way. Setters of a kind's own members check the kind first; setters of single values then go
 * through assign(), which skips an equal value and otherwise puts the write between beforeChange()
 * and changed(). Edits that reshape a list send the two notices themselves. A detached entity runs
 * the same code, with the notices going nowhere. Boxes, text corners and segment hits are worked
 * out from the stored values at each call, so an edit leaves no cached geometry to refresh.
 */
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/core/VbText.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
template <class T> bool sameValue(const T& a, const T& b) { return a == b; }
// Overload resolution prefers this plain function to the template for points. Without it a very
// small shift of a point could count as equal and be dropped.
bool sameValue(const QPointF& a, const QPointF& b) { return a.x() == b.x() && a.y() == b.y(); }

// count is one past the highest index let through: insertVertex() passes size + 1 to allow an
// insert at the end, and a count of 0 refuses every index.
void checkIndex(int index, size_t count) {
    if (index < 0 || static_cast<size_t>(index) >= count)
        throw RuntimeError::subscriptOutOfRange();
}

// The colour setters call this before assign(), so a refused index throws with the entity
// unchanged and no notice sent.
void checkPaletteIndex(int16_t index) {
    if (index < 0 || index >= CanvasPalette::Count)
        throw RuntimeError::subscriptOutOfRange();
}

// Projects p onto the line through a and b and clamps the foot to the segment. With a = (0,0) and
// b = (10,0), p = (3,4) gives t = 0.3 and distance 4; p = (13,4) gives 1.3, clamped to 1, and
// distance 5 to b.
double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double len2 = dx * dx + dy * dy;
    double t = 0;
    // Two equal end points would make this 0 / 0; t then stays 0 and the result is the distance to
    // a.
    if (len2 > 0)
        t = std::clamp(((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / len2, 0.0, 1.0);
    return std::hypot(p.x() - (a.x() + t * dx), p.y() - (a.y() + t * dy));
}
} // namespace

// Leaves the point list empty; detached() sizes it for the kind. Accessors such as startPoint()
// index the list unchecked, so whoever constructs an entity has to give it its points first.
CanvasEntity::CanvasEntity(CanvasEntityKind kind, CanvasDocument* doc, int64_t id) : m_kind(kind), m_doc(doc), m_id(id) {
    d.layer = defaultLayerName();
}

const QString& CanvasEntity::defaultLayerName() {
    // One shared text for every new entity's layer (drawings hold many thousands).
    static const QString defaultLayer = QString::fromLatin1(CanvasDocument::DefaultLayer);
    return defaultLayer;
}

std::unique_ptr<CanvasEntity> CanvasEntity::detached(CanvasEntityKind kind) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<CanvasEntity> e(new CanvasEntity(kind, nullptr, 0));
    e->d.points.resize(canvasPointCount(kind));
    return e;
}

std::unique_ptr<CanvasEntity> CanvasEntity::clone() const {
    auto copy = detached(m_kind);
    copy->d = d;
    // Sharing the hops record is enough, as it is never changed in place.
    copy->m_hops = m_hops;
    // The deleted flag and the order key describe a place in a document, which the copy does not
    // have: a clone of a deleted entity is a live one.
    copy->d.deleted = false;
    copy->d.order = 0;
    return copy;
}

QString CanvasEntity::handle() const { return m_id == 0 ? QString() : QString::number(m_id, 16).toUpper(); }

int64_t CanvasEntity::idOfHandle(QStringView handle) {
    // Sixteen digits at most, so that the value fits before it is checked.
    if (handle.isEmpty() || handle.size() > 16 || handle.front() == QLatin1Char('0'))
        return 0;
    uint64_t id = 0;
    for (const QChar c : handle) {
        const char16_t u = c.unicode();
        // Lower-case digits are refused, so that an id has one spelling only: "1F" gives 1 * 16 +
        // 15 = 31, "1f" gives 0.
        const int digit = u >= u'0' && u <= u'9' ? u - u'0' : u >= u'A' && u <= u'F' ? u - u'A' + 10 : -1;
        if (digit < 0)
            return 0;
        id = id * 16 + uint64_t(digit);
    }
    // Sixteen hexadecimal digits just fill the 64 unsigned bits, but "8000000000000000" is already
    // one more than int64_t holds and gives 0.
    return id <= uint64_t(std::numeric_limits<int64_t>::max()) ? int64_t(id) : 0;
}

void CanvasEntity::requireKind(CanvasEntityKind a) const {
    if (m_kind != a)
        throw RuntimeError(CanvasError::NotSupported,
                           QStringLiteral("%1 はこのプロパティをサポートしていません。").arg(typeName()));
}

void CanvasEntity::requireKind(CanvasEntityKind a, CanvasEntityKind b) const {
    // A kind equal to b passes at once; for the rest the one-kind check accepts a or throws, so
    // both forms raise the same error.
    if (m_kind != b)
        requireKind(a);
}

// Has to run while the old values are still in place, since an open undo group takes its copy from
// them.
void CanvasEntity::beforeChange(uint8_t parts) {
    if (m_doc)
        m_doc->beforeChange(this, parts);
}

void CanvasEntity::changed(uint8_t parts) {
    if (m_doc)
        m_doc->afterChange(this, parts);
}

// Writes value into field unless the field holds exactly that already (a
// point compared exactly, not by QPointF's forgiving ==): a setter given the
// value it holds changes nothing, records nothing for undo and leaves the
// document's revision where it was.
template <class T> void CanvasEntity::assign(T& field, const T& value, uint8_t parts) {
    if (sameValue(field, value))
        return;
    beforeChange(parts);
    field = value;
    changed(parts);
}

// --- display properties ---

void CanvasEntity::setLayer(const QString& name) {
    // A name of the layer table is kept as the table's own text: the
    // thousands of entities of a layer then share one text instead of a
    // copy each, and restacking finds their layer by the shared text.
    const int known = m_doc ? m_doc->layerIndex(name) : -1;
    // A name the table lacks is stored as given, without an error. A detached entity has no table
    // to ask and takes the same path.
    assign(d.layer, known < 0 ? name : m_doc->layer(known).name);
}

void CanvasEntity::setColorIndex(int16_t index) {
    checkPaletteIndex(index);
    assign(d.colorIndex, index);
}

void CanvasEntity::setLineWeight(int16_t weight) {
    assign(d.lineWeight, weight);
}

void CanvasEntity::setLineType(int16_t type) {
    assign(d.lineType, type);
}

void CanvasEntity::setFillMode(int16_t mode) {
    assign(d.fillMode, mode);
}

void CanvasEntity::setFillColor(int16_t index) {
    checkPaletteIndex(index);
    assign(d.fillColor, index);
}

void CanvasEntity::deleteEntity() {
    if (d.deleted)
        return;
    // Only the flag is written. Points, text and extended data stay in the entity, so resetting
    // the flag is enough to bring it back.
    beforeChange(CanvasEntityParts::Deleted);
    d.deleted = true;
    changed(CanvasEntityParts::Deleted);
}

CanvasBox CanvasEntity::boundingBox() const {
    // Boxes are asked for every entity on each index build: no allocation here.
    auto boxOf = [](const QPointF* first, const QPointF* last) {
        if (first == last)
            return CanvasBox{};
        CanvasBox box{first->x(), first->y(), first->x(), first->y()};
        for (const QPointF* p = first; p != last; ++p) {
            box.minX = std::min(box.minX, p->x());
            box.minY = std::min(box.minY, p->y());
            box.maxX = std::max(box.maxX, p->x());
            box.maxY = std::max(box.maxY, p->y());
        }
        return box;
    };
    switch (m_kind) {
    case CanvasEntityKind::Circle: {
        const QPointF c = d.points[0];
        // A negative radius would otherwise swap the lower and upper edges: centre (10,10) with
        // radius -3 gives 7 to 13 on both axes.
        const double r = std::abs(d.radius);
        return CanvasBox{c.x() - r, c.y() - r, c.x() + r, c.y() + r};
    }
    case CanvasEntityKind::Rect: {
        // Width and height are signed, so the corner may be any of the four; boxOf() sorts them.
        // Corner (10,10) with width -4 and height 3 gives x 6 to 10 and y 10 to 13.
        const QPointF pts[2] = {d.points[0], d.points[0] + QPointF(d.width, d.height)};
        return boxOf(pts, pts + 2);
    }
    case CanvasEntityKind::Text: {
        const auto c = corners();
        return boxOf(c.data(), c.data() + c.size());
    }
    case CanvasEntityKind::Line: {
        CanvasBox box = boxOf(d.points.data(), d.points.data() + d.points.size());
        if (!m_hops || m_hops->centres.empty())
            return box;
        // The half ellipses share one shape, and their box edges grow with
        // their centres: the lowest-leftmost and the highest-rightmost
        // corner of the centres give the box of them all.
        const std::vector<QPointF>& centres = m_hops->centres;
        const CanvasBox c = boxOf(centres.data(), centres.data() + centres.size());
        const double w = m_hops->halfWidth, rise = m_hops->rise;
        // On a falling line the two corners used here are no real centres: (0,5) and (10,0) give
        // (0,0) and (10,5). The box is still right, because each axis has its own extremes.
        return box.united(CanvasHopArcBox({c.minX, c.minY}, w, rise)).united(CanvasHopArcBox({c.maxX, c.maxY}, w, rise));
    }
    default:
        return boxOf(d.points.data(), d.points.data() + d.points.size());
    }
}

void CanvasEntity::move(const QPointF& from, const QPointF& to) {
    const QPointF delta = to - from;
    if (delta.x() == 0 && delta.y() == 0)
        return;
    beforeChange(CanvasEntityParts::Points);
    for (QPointF& p : d.points)
        p += delta;
    if (m_hops) {
        // A clone may share this record, so the shift is made on a copy; moving the centres in
        // place would move the other line's arcs too.
        auto moved = std::make_shared<CanvasLineHops>(*m_hops);
        for (QPointF& c : moved->centres)
            c += delta;
        m_hops = std::move(moved);
    }
    changed(CanvasEntityParts::Points);
}

// Names no part and sends no beforeChange(), as no value is written that undo would have to keep.
void CanvasEntity::update() { changed(0); }

// --- line ---

void CanvasEntity::setHops(std::shared_ptr<const CanvasLineHops> hops) {
    requireKind(CanvasEntityKind::Line);
    m_hops = std::move(hops);
    // Only the after-notice is sent, as undo keeps no hops. It is still needed, because hops can
    // widen boundingBox().
    changed(CanvasEntityParts::Hops);
}

QPointF CanvasEntity::startPoint() const {
    requireKind(CanvasEntityKind::Line);
    return d.points[0];
}

void CanvasEntity::setStartPoint(const QPointF& p) {
    requireKind(CanvasEntityKind::Line);
    assign(d.points[0], p, CanvasEntityParts::Points);
}

QPointF CanvasEntity::endPoint() const {
    requireKind(CanvasEntityKind::Line);
    return d.points[1];
}

void CanvasEntity::setEndPoint(const QPointF& p) {
    requireKind(CanvasEntityKind::Line);
    assign(d.points[1], p, CanvasEntityParts::Points);
}

// --- polyline ---

int16_t CanvasEntity::vertexCount() const {
    requireKind(CanvasEntityKind::Polyline);
    // insertVertex() and setVertices() refuse to go past 32767 vertices, which keeps their lists
    // within this cast.
    return static_cast<int16_t>(d.points.size());
}

QPointF CanvasEntity::vertex(int index) const {
    requireKind(CanvasEntityKind::Polyline);
    checkIndex(index, d.points.size());
    return d.points[index];
}

void CanvasEntity::setVertex(int index, const QPointF& p) {
    requireKind(CanvasEntityKind::Polyline);
    checkIndex(index, d.points.size());
    assign(d.points[index], p, CanvasEntityParts::Points);
}

void CanvasEntity::insertVertex(int index, const QPointF& p) {
    requireKind(CanvasEntityKind::Polyline);
    checkIndex(index, d.points.size() + 1);
    // Tested before the notice, so that an overflow throws with nothing recorded and nothing
    // changed.
    if (d.points.size() >= static_cast<size_t>(std::numeric_limits<int16_t>::max()))
        throw RuntimeError::overflow();
    beforeChange(CanvasEntityParts::Points);
    d.points.insert(d.points.begin() + index, p);
    changed(CanvasEntityParts::Points);
}

void CanvasEntity::appendVertex(const QPointF& p) {
    requireKind(CanvasEntityKind::Polyline);
    insertVertex(static_cast<int>(d.points.size()), p);
}

void CanvasEntity::removeVertex(int index) {
    requireKind(CanvasEntityKind::Polyline);
    checkIndex(index, d.points.size());
    beforeChange(CanvasEntityParts::Points);
    // Later vertices move down by one, so a caller removing several by index should start from the
    // highest. The last vertex may go too, leaving an empty polyline.
    d.points.erase(d.points.begin() + index);
    changed(CanvasEntityParts::Points);
}

const std::vector<QPointF>& CanvasEntity::vertices() const {
    requireKind(CanvasEntityKind::Polyline);
    return d.points;
}

void CanvasEntity::setVertices(const std::vector<QPointF>& points) {
    requireKind(CanvasEntityKind::Polyline);
    if (points.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
        throw RuntimeError::overflow();
    // The lists are not compared, so setting an equal list still sends both notices.
    beforeChange(CanvasEntityParts::Points);
    d.points = points;
    changed(CanvasEntityParts::Points);
}

int CanvasEntity::segmentAt(const QPointF& p, double tolerance) const {
    requireKind(CanvasEntityKind::Polyline);
    // The first hit wins, not the nearest: for (0,0), (10,0), (10,10) and p = (9.5,1) with
    // tolerance 1, segment 0 is returned at distance 1 although segment 1 is 0.5 away. Writing s +
    // 1 < size keeps an empty list from wrapping below zero.
    for (size_t s = 0; s + 1 < d.points.size(); ++s)
        if (distanceToSegment(p, d.points[s], d.points[s + 1]) <= tolerance)
            return static_cast<int>(s);
    return -1;
}

// --- rectangle and text ---

QPointF CanvasEntity::insertionPoint() const {
    requireKind(CanvasEntityKind::Rect, CanvasEntityKind::Text);
    return d.points[0];
}

void CanvasEntity::setInsertionPoint(const QPointF& p) {
    requireKind(CanvasEntityKind::Rect, CanvasEntityKind::Text);
    assign(d.points[0], p, CanvasEntityParts::Points);
}

double CanvasEntity::width() const {
    requireKind(CanvasEntityKind::Rect);
    return d.width;
}

void CanvasEntity::setWidth(double w) {
    requireKind(CanvasEntityKind::Rect);
    assign(d.width, w);
}

double CanvasEntity::height() const {
    requireKind(CanvasEntityKind::Rect, CanvasEntityKind::Text);
    return d.height;
}

void CanvasEntity::setHeight(double h) {
    requireKind(CanvasEntityKind::Rect, CanvasEntityKind::Text);
    // For a text this changes its length as well, since advance() scales with the height.
    assign(d.height, h);
}

// --- circle ---

QPointF CanvasEntity::center() const {
    requireKind(CanvasEntityKind::Circle);
    return d.points[0];
}

void CanvasEntity::setCenter(const QPointF& p) {
    requireKind(CanvasEntityKind::Circle);
    assign(d.points[0], p, CanvasEntityParts::Points);
}

double CanvasEntity::radius() const {
    requireKind(CanvasEntityKind::Circle);
    return d.radius;
}

void CanvasEntity::setRadius(double r) {
    requireKind(CanvasEntityKind::Circle);
    assign(d.radius, r);
}

// --- text ---

const QString& CanvasEntity::text() const {
    requireKind(CanvasEntityKind::Text);
    return d.text;
}

void CanvasEntity::setText(const QString& text) {
    requireKind(CanvasEntityKind::Text);
    assign(d.text, text);
}

double CanvasEntity::rotation() const {
    requireKind(CanvasEntityKind::Text);
    return d.rotation;
}

void CanvasEntity::setRotation(double radians) {
    requireKind(CanvasEntityKind::Text);
    assign(d.rotation, radians);
}

const QString& CanvasEntity::styleName() const {
    requireKind(CanvasEntityKind::Text);
    return d.styleName;
}

void CanvasEntity::setStyleName(const QString& name) {
    requireKind(CanvasEntityKind::Text);
    assign(d.styleName, name);
}

double CanvasEntity::advance() const {
    requireKind(CanvasEntityKind::Text);
    // Three bytes at height 4 give 3 * 4 / 2 = 6.
    return VbText::ansiByteLength(d.text) * d.height / 2.0;
}

std::array<QPointF, 4> CanvasEntity::corners() const {
    const double a = advance();
    // Most texts run horizontally: cos 0 and sin 0 are 1 and 0 exactly.
    const QPointF dir = d.rotation == 0 ? QPointF(1, 0) : QPointF(std::cos(d.rotation), std::sin(d.rotation));
    // The direction turned a quarter counter-clockwise. Insertion point (10,20), advance 6, height
    // 4 and no rotation give (10,20), (16,20), (16,24), (10,24).
    const QPointF up(-dir.y(), dir.x());
    const QPointF c0 = d.points[0];
    const QPointF c1 = c0 + a * dir;
    return {c0, c1, c1 + d.height * up, c0 + d.height * up};
}

// --- extended data ---

int CanvasEntity::xdataIndex(const QString& name) const {
    for (size_t i = 0; i < d.xdata.size(); ++i)
        if (d.xdata[i].hasName(name))
            return static_cast<int>(i);
    return -1;
}

const CanvasXDataItem* CanvasEntity::findExtData(const QString& name) const {
    const int i = xdataIndex(name);
    // Points into the entity's own list, so adding or removing an item can leave it dangling.
    return i < 0 ? nullptr : &d.xdata[i];
}

void CanvasEntity::addExtData(const QString& name, int16_t code, const QVariant& value) {
    // Made before the notice, so a value that cannot be converted throws with the entity
    // untouched.
    CanvasXDataItem item = CanvasXDataItem::make(name, code, value);
    beforeChange(CanvasEntityParts::ExtData | CanvasEntityParts::ItemAdded);
    // A second item makes room for four: a box's frame and texts carry two
    // or three, and a renewal adding one to a full list of two would move
    // them all. An entity of one item keeps room for one.
    if (!d.xdata.empty() && d.xdata.size() == d.xdata.capacity())
        d.xdata.reserve(std::max<size_t>(4, 2 * d.xdata.size()));
    d.xdata.push_back(std::move(item));
    changed(CanvasEntityParts::ExtData | CanvasEntityParts::ItemAdded);
}

void CanvasEntity::setExtData(const QString& name, const QVariant& value) {
    const int i = xdataIndex(name);
    if (i < 0)
        throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("拡張データ %1 がありません。").arg(name));
    // Working on a copy keeps the stored item whole if the conversion throws, and lets the
    // comparison below see the converted value: one that converts to what is already held counts
    // as no change.
    CanvasXDataItem item = d.xdata[i];
    item.assign(value);
    if (item == d.xdata[i])
        return;
    beforeChange(CanvasEntityParts::ExtData);
    d.xdata[i] = std::move(item);
    changed(CanvasEntityParts::ExtData);
}

bool CanvasEntity::removeExtData(const QString& name) {
    const int i = xdataIndex(name);
    if (i < 0)
        return false;
    beforeChange(CanvasEntityParts::ExtData);
    // Takes out the first item of that name only; a later one of the same name is then the one
    // found.
    d.xdata.erase(d.xdata.begin() + i);
    changed(CanvasEntityParts::ExtData);
    return true;
}
