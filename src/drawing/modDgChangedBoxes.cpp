/*
 * Rebuilds the boxes of given persons and compares each frame's extent before and after, so that
 * the drawing-wide settling runs only when one differs. The observer hears of the result last,
 * once the boxes lie in their final places.
 */
#include "drawing/modDgChangedBoxes.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCoveredBoxes.h"
#include "drawing/modDgRenew.h"
#include "drawing/modDgSettle.h"
#include "platform/canvas/CanvasDocument.h"

#include <algorithm>
#include <optional>

namespace {

std::optional<CanvasBox> frameExtent(const DiagramState& state, int32_t lngPersonID) {
    const CanvasEntity* frame = state.Document.indexes().findLastByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                                           DgXData::PersonID, lngPersonID);
    if (!frame)
        return std::nullopt;
    const QPointF p = frame->insertionPoint();
    // Width and height may be negative, so the corners are sorted: y 50 with height -20 gives minY
    // 30, maxY 50.
    const double x2 = p.x() + frame->width(), y2 = p.y() + frame->height();
    return CanvasBox{std::min(p.x(), x2), std::min(p.y(), y2), std::max(p.x(), x2), std::max(p.y(), y2)};
}

} // namespace

void RenewListedPersonBoxes(DiagramState& state, const QVector<int32_t>& personIds, bool settle) {
    QVector<PersonData> changed;
    changed.reserve(personIds.size());
    // The listed boxes as they stood: only when one of them grew or moved is
    // the whole drawing looked at for what it now covers.
    QHash<int32_t, CanvasBox> listedBefore;
    for (int32_t id : personIds)
        if (const std::optional<CanvasBox> box = frameExtent(state, id))
            listedBefore.insert(id, *box);
    for (int32_t id : personIds) {
        PersonData person;
        if (!state.gclsPerson.GetPersonData(id, person))
            continue;
        RenewPersonBox(state, person);
        changed.push_back(person);
    }
    bool grown = false;
    for (auto i = listedBefore.constBegin(); i != listedBefore.constEnd() && !grown; ++i) {
        const std::optional<CanvasBox> now = frameExtent(state, i.key());
        // Any difference counts, a shrunken or vanished frame included; a person who had no frame
        // before is not compared.
        grown = !now || !(*now == i.value());
    }
    if (grown && settle) {
        // Taken after the renewal, so unlisted boxes enter with their present extents; the loop
        // below puts back the earlier extents of the listed ones, which alone can then differ.
        QHash<int32_t, CanvasBox> before = PersonBoxExtents(state);
        for (auto i = listedBefore.constBegin(); i != listedBefore.constEnd(); ++i)
            before.insert(i.key(), i.value());
        DgSettleBoxes(state, before);
    }
    if (state.Observer) {
        if (!changed.isEmpty())
            state.Observer->personsChanged(changed);
        state.Observer->redrawNeeded();
    }
    // Not reached when a renewal throws.
    state.CanUndo = 0;
}
