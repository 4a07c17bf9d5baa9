/*
 * Compares the person frames in the drawing with the store and turns the mismatches into check
 * lines or deletions. The ids gathered by the first function are a plain list that the other two
 * take as given: neither looks at the store again, so a list must be gathered afresh once persons
 * or boxes have changed. Only the deletion alters the document.
 */
#include "drawing/modDgBoxesWithoutPerson.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasEditScope.h"

#include <QSet>

std::vector<int32_t> DgBoxesWithoutPerson(const DiagramState& state) {
    std::vector<int32_t> ids;
    QSet<int32_t> seen;
    PersonData person;
    for (CanvasEntity* e : state.Document.entities()) {
        if (e->kind() != CanvasEntityKind::Rect || e->layer() != DgLayer::AttrRect)
            continue;
        const int32_t id = GetEntityExtData(*e, DgXData::PersonID, 0).toInt();
        // A frame without a person id is no person's box.
        if (id == 0 || seen.contains(id) || state.gclsPerson.GetPersonData(id, person))
            continue;
        // Only ids the store lacks are remembered, so two frames with the same missing id give one
        // entry.
        seen.insert(id);
        ids.push_back(id);
    }
    return ids;
}

void DgCheckBoxesWithoutPerson(const std::vector<int32_t>& ids, QVector<CheckResultData>& results) {
    for (int32_t id : ids) {
        CheckResultData line;
        line.category = QStringLiteral("家族関係");
        line.message = QStringLiteral("人物データのない人物枠が図面にあります（人物ID %1）").arg(id);
        line.hint = QStringLiteral("人物データと図面が合っていません。人物枠を削除してください");
        results.append(line);
    }
}

int DgDeleteBoxesWithoutPerson(DiagramState& state, const std::vector<int32_t>& ids) {
    CanvasEditScope edit(state.Document);
    int removed = 0;
    for (int32_t id : ids) {
        for (CanvasEntity* e : state.Document.indexes().entitiesWithExtData(DgXData::PersonID, id)) {
            e->deleteEntity();
            ++removed;
        }
    }
    edit.commit();
    state.CanUndo = 1;
    return removed;
}
