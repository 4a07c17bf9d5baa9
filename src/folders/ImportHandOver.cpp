#include "folders/ImportHandOver.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "model/CPerson.h"
#include "model/KeyOrder.h"
#include "platform/canvas/CanvasDocument.h"

#include <algorithm>
#include <utility>

namespace {

const QString RectType = QStringLiteral("VDRECT");

// Person ids gathered first and then only asked: one sorted array, no node
// a person, so that handing over a large family stays a few flat arrays.
class IdSet {
public:
    explicit IdSet(std::vector<int32_t> ids) : m_ids(std::move(ids)) {
        std::sort(m_ids.begin(), m_ids.end());
        m_ids.erase(std::unique(m_ids.begin(), m_ids.end()), m_ids.end());
    }
    bool count(int32_t id) const { return std::binary_search(m_ids.begin(), m_ids.end(), id); }

private:
    std::vector<int32_t> m_ids;
};

// The first live entity in drawing order of each id, among the entities of
// one kind on one layer whose first item of a name is an integer: what a
// look-up of the drawing by that item finds for the id.
class FirstById {
public:
    void add(int32_t id, const CanvasEntity* entity) {
        m_ids.push_back(id);
        m_entities.push_back(entity);
    }
    void finish() { m_at = PlacesById(m_ids, PlacesById::Repeated::First); }
    const CanvasEntity* of(int32_t id) const {
        const int at = m_at.find(id);
        return at < 0 ? nullptr : m_entities[size_t(at)];
    }

private:
    std::vector<int32_t> m_ids;
    std::vector<const CanvasEntity*> m_entities;
    PlacesById m_at;
};

// The person boxes and relation lines of the drawing, gathered in one walk
// in drawing order. Looking each person and relation up alone indexed the
// item names over the whole drawing first and then read a scattered bucket
// and its entities per look-up, which grew faster than the family.
class DrawnBoxesAndLines {
public:
    explicit DrawnBoxesAndLines(const CanvasDocument& document) {
        for (const CanvasEntity* e : document.entities()) {
            if (e->kind() == CanvasEntityKind::Rect && e->layer() == DgLayer::AttrRect)
                addTagged(m_boxes, *e, DgXData::PersonID);
            else if (e->kind() == CanvasEntityKind::Polyline && e->layer() == DgLayer::RelationLine)
                addTagged(m_lines, *e, DgXData::RelationID);
            else if (e->kind() == CanvasEntityKind::Polyline && e->layer() == DgLayer::RelationLineDbl)
                addTagged(m_doubleLines, *e, DgXData::RelationID);
        }
        m_boxes.finish();
        m_lines.finish();
        m_doubleLines.finish();
    }
    // As FindImportBox.
    const CanvasEntity* boxOf(int32_t lngPersonID) const { return m_boxes.of(lngPersonID); }
    // The relation line of a couple or parent-child record: a single line
    // first, then a double one.
    const CanvasEntity* lineOf(int32_t lngID) const {
        const CanvasEntity* line = m_lines.of(lngID);
        return line ? line : m_doubleLines.of(lngID);
    }

private:
    static void addTagged(FirstById& to, const CanvasEntity& e, const QString& itemName) {
        const CanvasXDataItem* item = e.findExtData(itemName);
        if (item && !item->isText())
            to.add(item->number, &e);
    }
    FirstById m_boxes;
    FirstById m_lines;
    FirstById m_doubleLines;
};

// Whether a line's joint names a box that carries the person's id (an
// empty joint, one naming no entity or an entity without a person id
// carries 0). A joint naming the person's own box, as the hand-over found
// it, is answered without reading the box.
bool jointNames(const CanvasDocument& document, const CanvasEntity& line, const QString& joint, int32_t person,
                const DrawnBoxesAndLines& drawn) {
    const CanvasEntity* box = document.findByHandle(GetEntityExtData(line, joint, QString()).toString());
    if (box && box == drawn.boxOf(person))
        return true;
    return (box ? GetEntityExtData(*box, DgXData::PersonID, 0).toInt() : 0) == person;
}

ImportLineData lineRecord(const CanvasEntity& line, int32_t lngID, bool blnReversed) {
    ImportLineData record;
    record.id = lngID;
    record.kind = line.layer() == DgLayer::RelationLine ? 0 : 1;
    record.count = DgGetLinePoints(line, record.points);
    record.points.resize(size_t(record.count));
    if (blnReversed)
        std::reverse(record.points.begin(), record.points.end());
    return record;
}

bool parentMissing(int32_t lngParentID, const IdSet& handed) {
    return lngParentID > 0 && !handed.count(lngParentID);
}

// One id of each record, in list order.
template <typename T, typename Id> std::vector<int32_t> idsOf(const QVector<T>& records, Id id) {
    std::vector<int32_t> ids;
    ids.reserve(size_t(records.size()));
    for (const T& record : records)
        ids.push_back(id(record));
    return ids;
}

template <typename T> int16_t copyOut(const std::vector<T>& from, std::vector<T>& to) {
    if (!from.empty())
        to = from;
    return int16_t(from.size());
}

} // namespace

CanvasEntity* FindImportBox(const CanvasDocument& document, int32_t lngPersonID) {
    return DgFindEntity(document, RectType, DgLayer::AttrRect, DgXData::PersonID, lngPersonID);
}

CanvasBox RectExtent(const CanvasEntity& rect) {
    const QPointF corner = rect.insertionPoint();
    const double x2 = corner.x() + rect.width();
    const double y2 = corner.y() + rect.height();
    return CanvasBox{std::min(corner.x(), x2), std::min(corner.y(), y2), std::max(corner.x(), x2),
                     std::max(corner.y(), y2)};
}

ImportHandOver ImportHandOver::Build(const CPerson& store, const CanvasDocument& document,
                                     const std::vector<int32_t>& checkedIds) {
    ImportHandOver h;
    // Every stored person at once (the list shares the store's storage and
    // is only read) and their places by id in one flat pass: looking each
    // checked person up alone built and searched a hash of the whole store.
    store.GetPersonDataAll(h.m_stored);
    const PlacesById placeOf(idsOf(h.m_stored, [](const PersonData& p) { return p.id; }),
                             PlacesById::Repeated::First);

    const DrawnBoxesAndLines drawn(document);
    bool anyBox = false;
    h.m_ids.reserve(checkedIds.size());
    h.m_places.reserve(checkedIds.size());
    h.m_positions.reserve(checkedIds.size());
    for (const int32_t id : checkedIds) {
        const int at = placeOf.find(id);
        if (at < 0)
            continue;
        ImportPersonPos position;
        const CanvasEntity* box = drawn.boxOf(id);
        if (box) {
            position = {box->insertionPoint().x(), box->insertionPoint().y()};
            const CanvasBox extent = RectExtent(*box);
            if (!anyBox) {
                h.m_area = {extent.minX, extent.minY, extent.maxX, extent.maxY};
                anyBox = true;
            } else {
                h.m_area.minX = std::min(h.m_area.minX, extent.minX);
                h.m_area.minY = std::min(h.m_area.minY, extent.minY);
                h.m_area.maxX = std::max(h.m_area.maxX, extent.maxX);
                h.m_area.maxY = std::max(h.m_area.maxY, extent.maxY);
            }
        }
        h.m_ids.push_back(id);
        h.m_places.push_back(at);
        h.m_positions.push_back(position);
    }
    if (h.m_ids.empty())
        return h;
    const IdSet handed(h.m_ids);

    // A relation goes over with its child when it names a parent and every
    // parent it names goes over too. The relations are taken in the order of
    // the persons handed over, each child's in stored order.
    QVector<RelationData> relations;
    store.GetRelationDataAll(relations);
    const std::vector<int32_t> childIds = idsOf(relations, [](const RelationData& r) { return r.childId; });
    const std::vector<int> byChild = StableOrderByKey(childIds);
    std::vector<int32_t> sortedChildIds;
    sortedChildIds.reserve(byChild.size());
    for (const int at : byChild)
        sortedChildIds.push_back(childIds[size_t(at)]);
    h.m_relations.reserve(h.m_ids.size());
    for (const int32_t id : h.m_ids) {
        const auto [from, to] = std::equal_range(sortedChildIds.begin(), sortedChildIds.end(), id);
        for (auto it = from; it != to; ++it) {
            RelationData relation = std::as_const(relations)[byChild[size_t(it - sortedChildIds.begin())]];
            if (parentMissing(relation.fatherId, handed) || parentMissing(relation.motherId, handed))
                relation.fatherId = relation.motherId = 0;
            if (relation.fatherId > 0 || relation.motherId > 0)
                h.m_relations.push_back(relation);
        }
    }
    QVector<CoupleRelData> couples;
    store.GetCoupleRelDataAll(couples);
    for (const CoupleRelData& couple : std::as_const(couples))
        if (handed.count(couple.husbandId) && handed.count(couple.wifeId))
            h.m_couples.push_back(couple);

    // A relation name means nothing in the open diagram without a relation
    // that came along.
    std::vector<int32_t> relatedIds;
    relatedIds.reserve(3 * h.m_relations.size() + 2 * h.m_couples.size());
    for (const RelationData& r : h.m_relations)
        relatedIds.insert(relatedIds.end(), {r.childId, r.fatherId, r.motherId});
    for (const CoupleRelData& c : h.m_couples)
        relatedIds.insert(relatedIds.end(), {c.husbandId, c.wifeId});
    const IdSet related(std::move(relatedIds));
    h.m_nameKept.reserve(h.m_ids.size());
    for (const int32_t id : h.m_ids)
        h.m_nameKept.push_back(related.count(id));

    // Couple lines run from husband to wife; one drawn the other way round
    // is turned so that the placement can rely on it.
    h.m_lines.reserve(h.m_couples.size() + h.m_relations.size());
    for (const CoupleRelData& couple : h.m_couples) {
        const CanvasEntity* line = drawn.lineOf(couple.id);
        if (!line)
            continue;
        const bool reversed = jointNames(document, *line, DgXData::HJoint2, couple.husbandId, drawn) &&
                              jointNames(document, *line, DgXData::HJoint1, couple.wifeId, drawn);
        h.m_lines.push_back(lineRecord(*line, couple.id, reversed));
    }
    for (const RelationData& relation : h.m_relations)
        if (const CanvasEntity* line = drawn.lineOf(relation.id))
            h.m_lines.push_back(lineRecord(*line, relation.id, false));
    return h;
}

int16_t ImportHandOver::GetImportPerson(std::vector<PersonData>& persons,
                                        std::vector<ImportPersonPos>& positions) const {
    if (m_places.empty())
        return 0;
    positions = m_positions;
    persons.clear();
    persons.reserve(m_places.size());
    for (size_t i = 0; i < m_places.size(); ++i) {
        PersonData& person = persons.emplace_back(std::as_const(m_stored)[m_places[i]]);
        person.representative = 0;
        if (!m_nameKept[i])
            person.relationName.clear();
    }
    return int16_t(m_places.size());
}

int16_t ImportHandOver::GetImportRelation(std::vector<RelationData>& relations) const {
    return copyOut(m_relations, relations);
}

int16_t ImportHandOver::GetImportCoupleRel(std::vector<CoupleRelData>& couples) const {
    return copyOut(m_couples, couples);
}

int16_t ImportHandOver::GetImportLine(std::vector<ImportLineData>& lines) const {
    return copyOut(m_lines, lines);
}
