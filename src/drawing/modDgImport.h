#pragma once
// Placing persons imported from another saved diagram: what the import
// window hands over (the picked persons with the corners of their boxes,
// the bounding box of those boxes, their relations and the vertex lists of
// their relation lines) and the placement that adds them to the open
// diagram at a clicked point, keeping their layout.
#include "common/modQuorvane_geometry.h"
#include "drawing/DiagramState.h"
#include "model/FamilyRecords.h"

#include <QString>
#include <cstdint>
#include <vector>

// The bounding box of the picked persons' boxes in the other diagram.
struct ImportArea {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
};

// The corner point of one picked person's box in the other diagram.
struct ImportPersonPos {
    double x = 0;
    double y = 0;
};

// One relation line of the other diagram: the relation or couple id, the
// line kind (0 on "RelationLine", 1 on "RelationLineDbl"), the point count
// and the points in the other diagram's coordinates.
struct ImportLineData {
    int32_t id = 0;
    int16_t kind = 0;
    int16_t count = 0;
    std::vector<PointData> points;
};

// The import window as the import command and the placement see it. The
// getters copy out what the window's OK step prepared; none fails.
class ImportSource {
public:
    virtual ~ImportSource() = default;

    // Shows the persons of the diagram folder strDataFolder of the group
    // folder; the result tells whether it could be read.
    virtual bool OpenData(const QString& strDataFolder) = 0;
    // Runs the window modally; afterwards IsOK says whether the user
    // confirmed a choice of persons.
    virtual void Show() = 0;
    virtual bool IsOK() const = 0;

    virtual void GetImportArea(ImportArea& area) const = 0;
    // The picked persons (representative flag cleared) and, at the same
    // index, the corner of each one's box; returns the count. A count of 0
    // leaves both vectors untouched.
    virtual int16_t GetImportPerson(std::vector<PersonData>& persons,
                                    std::vector<ImportPersonPos>& positions) const = 0;
    // The relations of picked children whose every non-zero parent is picked.
    virtual int16_t GetImportRelation(std::vector<RelationData>& relations) const = 0;
    // The couple relations whose husband and wife are both picked.
    virtual int16_t GetImportCoupleRel(std::vector<CoupleRelData>& couples) const = 0;
    // One entry for each handed-over couple or relation with a drawn line.
    virtual int16_t GetImportLine(std::vector<ImportLineData>& lines) const = 0;
};

// True when intCount more persons keep the diagram within the most persons
// a diagram holds; otherwise shows "これ以上追加できません。" (exclamation,
// title "インポート") and returns false.
bool CheckImportPersonCount(const DiagramState& state, int intCount);

// Adds the source's persons, couples and relations to the store under new
// ids and draws their boxes and lines with the area's anchor corner (top
// right in vertical writing, top left in horizontal writing) at (x, y),
// snapped to the grid when blnSnap. All or nothing: after a refusal (the
// person limit) or a run-time error (its box, titled "ImportPerson", or the
// box of the drawing procedure that failed) the store and the drawing are
// as before and the result is false. On success the observer hears once
// that the person list is new; the caller redraws.
bool ImportPerson(DiagramState& state, const ImportSource& source, double x, double y, bool blnSnap);

// The two collected points of the placement mode: the area's anchor corner
// (top right (max x, max y) in vertical writing, top left (min x, max y) in
// horizontal writing) first, the opposite corner second.
void SetImportAreaPoints(CanvasEditState& edit, int16_t intDirection, const ImportArea& area);
