/*
 * Copies persons, couples and relations from an import source into the diagram's store and draws
 * them around a chosen point. Persons are stored first, because couples and relations need the new
 * person ids, and the tables of old and new ids later lead each saved line shape to its new line.
 * Boxes are drawn next, then lines, which take their saved shapes before being fitted to the
 * boxes. A copy of the store and an edit scope on the canvas together make the import all or
 * nothing. Placement relies on the same anchor corner that the point collection puts first.
 */
#include "drawing/modDgImport.h"

#include "common/CConvID.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgGeometry.h"
#include "drawing/modDgPerson.h"
#include "drawing/modDgRelLine.h"
#include "platform/canvas/CanvasEditScope.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

namespace {

const QString ImportTitle = QStringLiteral("インポート");

// A drawing procedure that failed has shown its own box.
struct Reported {};

} // namespace

bool CheckImportPersonCount(const DiagramState& state, int intCount) {
    // Reaching the limit exactly is allowed; only a total above MaxPersons is refused.
    if (int(state.gclsPerson.PersonNum()) + intCount <= CPerson::MaxPersons)
        return true;
    MsgBox(QStringLiteral("これ以上追加できません。"), MsgButtons::OK, MsgIcon::Exclamation, ImportTitle);
    return false;
}

bool ImportPerson(DiagramState& state, const ImportSource& source, double x, double y, bool blnSnap) {
    // The store as it was, put back after a failure; its lists are shared
    // until the first change, so keeping it costs little.
    const CPerson before = state.gclsPerson;
    // The scope covers the canvas only; leaving without commit() drops the drawing changes, while
    // the store has to be put back from the copy above.
    CanvasEditScope edit(state.Document);
    try {
        double px = x;
        double py = y;
        // Only the anchor point is snapped; the boxes keep their offsets from it and may lie
        // between grid lines. With a grid of 5, x = 12.6 becomes 15.
        if (blnSnap) {
            px = RoundByUnit(x, state.GridUnit, 0);
            py = RoundByUnit(y, state.GridUnit, 0);
        }
        ImportArea area;
        source.GetImportArea(area);
        std::vector<PersonData> persons;
        std::vector<ImportPersonPos> positions;
        const int16_t personCount = source.GetImportPerson(persons, positions);
        std::vector<RelationData> relations;
        const int16_t relationCount = source.GetImportRelation(relations);
        std::vector<CoupleRelData> couples;
        const int16_t coupleCount = source.GetImportCoupleRel(couples);
        // The counts are checked against the vectors before the store is touched. A negative count
        // is treated as 0, and its loop below does not run.
        if (personCount > 0 && (size_t(personCount) > persons.size() || size_t(personCount) > positions.size()))
            throw RuntimeError::subscriptOutOfRange();
        if (size_t(std::max<int16_t>(relationCount, 0)) > relations.size() ||
            size_t(std::max<int16_t>(coupleCount, 0)) > couples.size())
            throw RuntimeError::subscriptOutOfRange();
        if (!CheckImportPersonCount(state, std::max<int16_t>(personCount, 0)))
            return false;

        CConvID personIds;
        CConvID relationIds;
        CPerson& store = state.gclsPerson;
        for (int i = 0; i < personCount; ++i) {
            PersonData& p = persons[size_t(i)];
            // The old id has to be read before the store's new one overwrites it. The record keeps
            // the new id, which the drawing steps below use.
            const int32_t oldId = p.id;
            p.isDecedent = 0;
            p.attrPrintMode = 0;
            p.id = store.AddPersonData(p);
            personIds.AddConvData(oldId, p.id);
        }
        for (int i = 0; i < coupleCount; ++i) {
            CoupleRelData& c = couples[size_t(i)];
            const int32_t oldId = c.id;
            c.husbandId = personIds.ConvertID(c.husbandId, 0);
            c.wifeId = personIds.ConvertID(c.wifeId, 0);
            c.id = store.AddCoupleRelData(c);
            // Couples and relations share one table because a line entry carries a single id for
            // either sort; the lookup needs those ids to be distinct within the source.
            relationIds.AddConvData(oldId, c.id);
        }
        for (int i = 0; i < relationCount; ++i) {
            RelationData& r = relations[size_t(i)];
            const int32_t oldId = r.id;
            r.childId = personIds.ConvertID(r.childId, 0);
            // A parent id of 0 or below stands for no parent and is kept as it is, not looked up.
            if (r.fatherId > 0)
                r.fatherId = personIds.ConvertID(r.fatherId, 0);
            if (r.motherId > 0)
                r.motherId = personIds.ConvertID(r.motherId, 0);
            r.id = store.AddRelationData(r);
            relationIds.AddConvData(oldId, r.id);
        }

        // The anchor corner of the area lands on the point: the top right
        // in vertical writing, the top left in horizontal writing.
        const double anchorX = state.Direction == WritingDirection::Vertical ? area.maxX : area.minX;
        // In vertical writing, with area.maxX = 300, area.maxY = 200 and the point (1000, 500), a
        // corner at (250, 180) lands on (950, 480). Boxes and line points both go through this
        // shift, so they stay aligned.
        const auto placed = [&](double ox, double oy) { return PointData{ox - anchorX + px, oy - area.maxY + py}; };
        for (int i = 0; i < personCount; ++i) {
            const PointData corner = placed(positions[size_t(i)].x, positions[size_t(i)].y);
            if (!DgAddPerson(state, persons[size_t(i)], corner.x, corner.y))
                throw Reported();
        }
        for (int i = 0; i < coupleCount; ++i) {
            const CoupleRelData& c = couples[size_t(i)];
            DgAddRelLineInDirection(state, c.id, c.husbandId, c.wifeId, 0, DgRelationType::Couple,
                                    CoupleLineStyle(c.coupleRelCode));
        }
        for (int i = 0; i < relationCount; ++i) {
            const RelationData& r = relations[size_t(i)];
            DgAddRelLineInDirection(state, r.id, r.childId, r.fatherId, r.motherId, DgRelationType::ParentChild,
                                    ChildLineStyle(r.familyType));
        }

        // The lines take the shapes they had, moved like the boxes.
        std::vector<ImportLineData> lines;
        const int16_t lineCount = source.GetImportLine(lines);
        for (int i = 0; i < lineCount; ++i) {
            const ImportLineData& line = lines.at(size_t(i));
            const int32_t newId = relationIds.ConvertID(line.id, 0);
            // The line is searched for on one layer and then the other; the entry's kind is not
            // consulted. An entry whose line is found on neither is skipped.
            CanvasEntity* polyline = DgFindEntity(state.Document, QStringLiteral("VDPOLYLINE"), DgLayer::RelationLine,
                                                  DgXData::RelationID, newId);
            if (!polyline)
                polyline = DgFindEntity(state.Document, QStringLiteral("VDPOLYLINE"), DgLayer::RelationLineDbl,
                                        DgXData::RelationID, newId);
            if (!polyline)
                continue;
            if (size_t(std::max<int16_t>(line.count, 0)) > line.points.size())
                throw RuntimeError::subscriptOutOfRange();
            std::vector<PointData> points;
            points.reserve(size_t(std::max<int16_t>(line.count, 0)));
            for (int k = 0; k < line.count; ++k)
                points.push_back(placed(line.points[size_t(k)].x, line.points[size_t(k)].y));
            DgModifyRelLine(polyline, points, line.count);
        }

        // Fitting has to follow the copying of the saved shapes, which would otherwise overwrite
        // the fitted points.
        for (int i = 0; i < personCount; ++i) {
            if (CanvasEntity* frame = DgFindEntity(state.Document, QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                   DgXData::PersonID, persons[size_t(i)].id))
                DgFitRelLineToPerson(state, *frame);
        }
        DgSortLayerOrder(state.Document);
        edit.commit();
    } catch (const Reported&) {
        state.gclsPerson = before;
        return false;
    } catch (const RuntimeError& e) {
        // Nothing of the import stays: no person without a box or a row.
        state.gclsPerson = before;
        ShowErrorBox(QStringLiteral("ImportPerson"), e);
        return false;
    }
    // The observer is told only after the commit, when store and drawing agree; having no observer
    // is allowed.
    if (state.Observer)
        state.Observer->personsReordered();
    return true;
}

// The first point must be the same corner that ImportPerson uses as its anchor, so the two choices
// by direction have to change together. A longer vector is not shortened, which makes
// JointPointCount, not the vector's size, the number of valid points.
void SetImportAreaPoints(CanvasEditState& edit, int16_t intDirection, const ImportArea& area) {
    if (edit.JointPoints.size() < 2)
        edit.JointPoints.resize(2);
    if (intDirection == WritingDirection::Vertical) {
        edit.JointPoints[0] = {area.maxX, area.maxY};
        edit.JointPoints[1] = {area.minX, area.minY};
    } else {
        edit.JointPoints[0] = {area.minX, area.maxY};
        edit.JointPoints[1] = {area.maxX, area.minY};
    }
    edit.JointPointCount = 2;
}
