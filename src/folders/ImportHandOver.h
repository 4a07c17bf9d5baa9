#pragma once
// What an accepted import hands to the open diagram, built from the other
// diagram's store and drawing without any window: copies of the checked
// persons with the corners of their boxes, the bounding box of those boxes,
// the relations and couple relations among them and the vertex lists of the
// lines that join them. The store and the drawing are only read.
#include "drawing/modDgImport.h"

#include <QVector>
#include <cstdint>
#include <vector>

class CanvasDocument;
class CanvasEntity;
class CPerson;

// The person box of that id: the first "VDRECT" on "AttrRect" whose PersonID
// is the id, nullptr when the drawing has none.
CanvasEntity* FindImportBox(const CanvasDocument& document, int32_t lngPersonID);

// The true extent of a rectangle drawn with a signed width and height.
CanvasBox RectExtent(const CanvasEntity& rect);

class ImportHandOver {
public:
    // The hand-over of the persons with these ids (the checked rows, in list
    // order; each id once). Persons the store does not hold are skipped.
    // Empty (no person) when nothing was checked.
    static ImportHandOver Build(const CPerson& store, const CanvasDocument& document,
                                const std::vector<int32_t>& checkedIds);

    bool empty() const { return m_ids.empty(); }

    // The getters copy out and leave the hand-over as it is, so they may be
    // called in any order and any number of times. An empty list gives 0 and
    // leaves the caller's vectors as they were.
    void GetImportArea(ImportArea& area) const { area = m_area; }
    int16_t GetImportPerson(std::vector<PersonData>& persons, std::vector<ImportPersonPos>& positions) const;
    int16_t GetImportRelation(std::vector<RelationData>& relations) const;
    int16_t GetImportCoupleRel(std::vector<CoupleRelData>& couples) const;
    int16_t GetImportLine(std::vector<ImportLineData>& lines) const;

private:
    ImportArea m_area;
    // The persons handed over are copied out only by GetImportPerson: the
    // hand-over keeps the store's list (shared, not copied) and their places
    // in it, so that accepting the import touches no person's texts. The
    // store is not edited while a hand-over is kept (the import window's
    // store is only read), so the list is never copied on its behalf.
    QVector<PersonData> m_stored;
    std::vector<int32_t> m_ids;     // in hand-over order
    std::vector<int> m_places;      // beside m_ids, in m_stored
    std::vector<bool> m_nameKept;   // beside m_ids: false when the relation name is emptied
    std::vector<ImportPersonPos> m_positions;
    std::vector<RelationData> m_relations;
    std::vector<CoupleRelData> m_couples;
    std::vector<ImportLineData> m_lines;
};
