// Keeping a statutory list's person boxes whole on its printed pages after
// they grew, moved or were added.
#include "drawing/modDgListPages.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCoveredBoxes.h"
#include "drawing/modDgPageFit.h"
#include "drawing/modDgPerson.h"
#include "drawing/modDgRelLineJoint.h"
#include "drawing/modDgRenew.h"
#include "platform/canvas/CanvasDocument.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

constexpr double Tolerance = 1e-6;

// The printable area the person's frame corner lies in, when the box
// reaches past its right edge.
std::optional<CanvasBox> pastItsRightEdge(const DiagramState& state, const PersonOutline& p) {
    const CanvasEntity* frame = DgPersonFrame(state, p.personId);
    if (!frame)
        return std::nullopt;
    const double scale = state.DrawScale > 0 ? state.DrawScale : 1.0;
    std::optional<CanvasBox> area =
        ListPrintableAreaAt(state.Pages, state.PaperSetting, scale, frame->insertionPoint());
    if (!area || p.outline.maxX <= area->maxX + Tolerance)
        return std::nullopt;
    return area;
}

// The persons among `ids` whose boxes reach past the right edge of the
// printable area their corner point lies in: renewed there, they wrap to
// the room.
std::vector<int32_t> pastTheRightEdge(const DiagramState& state, const std::vector<PersonOutline>& outlines,
                                      const std::vector<bool>& changed) {
    std::vector<int32_t> ids;
    for (size_t i = 0; i < outlines.size(); ++i)
        if (changed[i] && pastItsRightEdge(state, outlines[i]))
            ids.push_back(outlines[i].personId);
    return ids;
}

// Whether each person's frame differs from the one in `before`.
std::vector<bool> changedBoxes(const std::vector<PersonOutline>& outlines, const QHash<int32_t, CanvasBox>& before) {
    std::vector<bool> changed(outlines.size());
    for (size_t i = 0; i < outlines.size(); ++i) {
        const auto was = before.constFind(outlines[i].personId);
        changed[i] = was == before.constEnd() || !(was.value() == outlines[i].frame);
    }
    return changed;
}

// Renews the persons' boxes where they lie.
void renewBoxes(DiagramState& state, const std::vector<int32_t>& ids) {
    for (const int32_t id : ids) {
        PersonData person;
        if (state.gclsPerson.GetPersonData(id, person))
            RenewPersonBox(state, person);
    }
}

// The frames of the boxes, by person, as DgMoveCoveredBoxes takes them.
QHash<int32_t, CanvasBox> framesOf(const std::vector<PersonOutline>& outlines) {
    QHash<int32_t, CanvasBox> frames;
    frames.reserve(qsizetype(outlines.size()));
    for (const PersonOutline& p : outlines)
        frames.insert(p.personId, p.frame);
    return frames;
}

// Renews the boxes where they now lie, `outlines` being the drawing as it
// is, and moves what they then cover.
void renewWhereTheyLie(DiagramState& state, const std::vector<int32_t>& ids,
                       const std::vector<PersonOutline>& outlines) {
    const QHash<int32_t, CanvasBox> before = framesOf(outlines);
    renewBoxes(state, ids);
    DgMoveCoveredBoxes(state, before);
}

// Boxes of the step that still reach past the right edge of the printable
// area their corner lies in go left until they end at it (not past its left
// edge), and what they then cover moves out of their way: the fit moves
// boxes only rightwards and down, and right of the last page column there is
// no room. True when a box moved.
bool backFromTheRightEdge(DiagramState& state, const std::vector<PersonOutline>& outlines,
                          const std::vector<bool>& changed) {
    QHash<int32_t, CanvasBox> before;
    bool moved = false;
    for (size_t i = 0; i < outlines.size(); ++i) {
        if (!changed[i])
            continue;
        const PersonOutline& p = outlines[i];
        const std::optional<CanvasBox> area = pastItsRightEdge(state, p);
        if (!area)
            continue;
        const double by = std::max(area->maxX - p.outline.maxX, area->minX - p.outline.minX);
        if (by >= -Tolerance)
            continue;
        if (!moved)
            before = framesOf(outlines);
        DgMovePersonBox(state, p.personId, QPointF(by, 0));
        moved = true;
    }
    if (moved)
        DgMoveCoveredBoxes(state, before);
    return moved;
}

// The boxes of the step kept on the pages; outlines, the drawing's boxes,
// follow every move. False when a box of the step is left outside the
// rooms: the fit could not place them all.
bool keepOnPages(DiagramState& state, const QHash<int32_t, CanvasBox>& before, const std::vector<PageRoom>& rooms,
                 std::vector<PersonOutline>& outlines) {
    std::vector<bool> changed = changedBoxes(outlines, before);
    if (std::none_of(changed.begin(), changed.end(), [](bool c) { return c; }))
        return true;
    const auto changedOutside = [&] {
        for (size_t i = 0; i < outlines.size(); ++i)
            if (changed[i] && !ListBoxWholeInSomeRoom(outlines[i].outline, rooms))
                return true;
        return false;
    };
    if (!changedOutside())
        return true;
    const std::vector<int32_t> tooWide = pastTheRightEdge(state, outlines, changed);
    if (!tooWide.empty()) {
        renewWhereTheyLie(state, tooWide, outlines);
        outlines = PersonOutlines(state.Document);
        changed = changedBoxes(outlines, before);
        if (!changedOutside())
            return true;
    }
    if (backFromTheRightEdge(state, outlines, changed)) {
        outlines = PersonOutlines(state.Document);
        changed = changedBoxes(outlines, before);
        if (!changedOutside())
            return true;
    }
    // The boxes to fit: those of the step and those on the pages already.
    std::vector<size_t> fitted;
    std::vector<CanvasBox> boxes;
    for (size_t i = 0; i < outlines.size(); ++i)
        if (changed[i] || ListBoxWholeInSomeRoom(outlines[i].outline, rooms)) {
            fitted.push_back(i);
            boxes.push_back(outlines[i].outline);
        }
    if (!FitBoxesToRooms(boxes, rooms))
        return false;
    std::vector<CanvasEntity*> moved;
    for (size_t k = 0; k < fitted.size(); ++k) {
        PersonOutline& p = outlines[fitted[k]];
        const QPointF by(boxes[k].minX - p.outline.minX, boxes[k].minY - p.outline.minY);
        if (std::fabs(by.x()) <= Tolerance && std::fabs(by.y()) <= Tolerance)
            continue;
        DgMovePersonBox(state, p.personId, by);
        p.outline = boxes[k];
        p.frame = {p.frame.minX + by.x(), p.frame.minY + by.y(), p.frame.maxX + by.x(), p.frame.maxY + by.y()};
        if (CanvasEntity* frame = DgPersonFrame(state, p.personId))
            moved.push_back(frame);
    }
    DgRejoinLinesOfBoxes(state, moved);
    return true;
}

} // namespace

bool DgKeepBoxesOnListPages(DiagramState& state, const QHash<int32_t, CanvasBox>& before,
                            const std::vector<PageRoom>& rooms, std::vector<PersonOutline>& outlines) {
    if (!state.IsStatutoryList() || state.IsVertical() || rooms.empty())
        return true;
    return keepOnPages(state, before, rooms, outlines);
}

int DgWrapBoxesPastRightEdge(DiagramState& state) {
    if (!state.IsStatutoryList() || state.IsVertical())
        return 0;
    const std::vector<PersonOutline> outlines = PersonOutlines(state.Document);
    const std::vector<int32_t> ids = pastTheRightEdge(state, outlines, std::vector<bool>(outlines.size(), true));
    renewBoxes(state, ids);
    return int(ids.size());
}

int DgUnwrapListBoxes(DiagramState& state) {
    if (!state.IsStatutoryList() || state.IsVertical())
        return 0;
    std::vector<PersonData> narrowed;
    for (const PersonOutline& p : PersonOutlines(state.Document)) {
        PersonData person;
        const CanvasEntity* frame = DgPersonFrame(state, p.personId);
        if (!frame || !state.gclsPerson.GetPersonData(p.personId, person) ||
            (person.address.isEmpty() && person.domicile.isEmpty()))
            continue;
        QString heading;
        std::vector<PersonAttrDrawData> rows;
        const QPointF corner = frame->insertionPoint();
        const int16_t n = GetPersonBoxRows(state, person, corner, heading, rows, true);
        QStringList full;
        for (const PersonBoxLine& line : LayOutPersonBoxLines(state, corner, heading, rows, n).lines)
            full << line.text;
        QStringList shown;
        for (const CanvasEntity* e : state.Document.indexes().entitiesWithExtData(DgXData::PersonID, person.id))
            if (e->kind() == CanvasEntityKind::Text && e->layer() == DgLayer::AttrText)
                shown << e->text();
        // The applicant's mark is a line of the renewal's own.
        shown.removeOne(QStringLiteral("(申出人)"));
        full.sort();
        shown.sort();
        if (full != shown)
            narrowed.push_back(person);
    }
    for (const PersonData& person : narrowed)
        RenewPersonBox(state, person, true);
    return int(narrowed.size());
}
