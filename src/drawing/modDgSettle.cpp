// The settling step that ends every command placing, growing or moving
// person boxes.
#include "drawing/modDgSettle.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/DgPersonBoxField.h"
#include "drawing/modDgCoveredBoxes.h"
#include "drawing/modDgLineRoute.h"
#include "drawing/modDgListPages.h"
#include "drawing/modDgMarginInfo.h"
#include "drawing/modDgPageFit.h"
#include "drawing/modDgRelLineJoint.h"
#include "platform/canvas/CanvasDocument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr double Tolerance = 1e-6;
// The nearest places a box looking for room tries, one after another.
constexpr size_t PlacesTried = 6;
// At most this many boxes a step look for free room on their page: more
// boxes than that on the bands mean a tree too large for its paper, which
// the alignment's question or the check before printing is there for.
constexpr size_t MostBoxesRehoused = 16;
// Grid units the search for free room goes out from a box's place, each
// way: a move further than that takes a box out of its part of the tree.
constexpr int FarthestRing = 40;

bool meets(const CanvasBox& a, const CanvasBox& b) {
    return a.minX < b.maxX - Tolerance && b.minX < a.maxX - Tolerance && a.minY < b.maxY - Tolerance &&
           b.minY < a.maxY - Tolerance;
}

CanvasBox grown(const CanvasBox& box, double by) {
    return {box.minX - by, box.minY - by, box.maxX + by, box.maxY + by};
}

CanvasBox shifted(const CanvasBox& box, double dx, double dy) {
    return {box.minX + dx, box.minY + dy, box.maxX + dx, box.maxY + dy};
}

double overlapArea(const CanvasBox& a, const CanvasBox& b) {
    const double w = std::min(a.maxX, b.maxX) - std::max(a.minX, b.minX);
    const double h = std::min(a.maxY, b.maxY) - std::max(a.minY, b.minY);
    return w > 0 && h > 0 ? w * h : 0;
}

// The printed page the box lies on most; null when it lies on none.
const PageRoom* pageOf(const CanvasBox& box, const std::vector<PageRoom>& rooms) {
    const PageRoom* best = nullptr;
    double most = 0;
    for (const PageRoom& room : rooms) {
        const double area = overlapArea(box, room.sheet);
        if (area > most) {
            most = area;
            best = &room;
        }
    }
    return best;
}

// The creator block and the certification band of the last printed page:
// no box belongs there, whoever put it there.
std::vector<CanvasBox> footBands(const DiagramState& state, double scale) {
    std::vector<CanvasBox> bands;
    const PageGrid& grid = state.Pages;
    const int footer = grid.FooterPageNo - 1;
    if (footer < 0 || size_t(footer) >= grid.Areas.size())
        return bands;
    const PageArea& page = grid.Areas[size_t(footer)];
    const PageMargins margins = ListMarginsOf(state.PaperSetting, grid, scale, ListPrintTitle(state));
    bands.push_back(ListCreatorBlock(page, grid.CreatorBoxOffset, state.PaperSetting.creatorHeight, scale));
    bands.push_back(ListCertificationBand(page, margins, scale));
    return bands;
}

// The pieces of the relation lines on a page that a box moved there must
// not cover: all but the lines joined to that box.
struct LinePiece {
    QPointF a, b;
    QString first, last; // the handles of the boxes the line joins
};

std::vector<LinePiece> linePiecesOn(const CanvasDocument& document, const CanvasBox& sheet) {
    std::vector<LinePiece> pieces;
    for (const QString& layer : {DgLayer::RelationLine, DgLayer::RelationLineDbl})
        for (const CanvasEntity* line : document.indexes().entitiesInBox(layer, sheet)) {
            if (line->kind() != CanvasEntityKind::Polyline)
                continue;
            const QString first = GetEntityExtData(*line, DgXData::HJoint1, QString()).toString();
            const QString last = GetEntityExtData(*line, DgXData::HJoint2, QString()).toString();
            const std::vector<QPointF> v = line->vertices();
            for (size_t i = 0; i + 1 < v.size(); ++i)
                pieces.push_back({v[i], v[i + 1], first, last});
        }
    return pieces;
}

bool inSomePrintableArea(const QPointF& p, const std::vector<PageRoom>& rooms) {
    return std::any_of(rooms.begin(), rooms.end(), [&](const PageRoom& room) {
        const CanvasBox& a = room.printable;
        return p.x() >= a.minX - Tolerance && p.x() <= a.maxX + Tolerance && p.y() >= a.minY - Tolerance &&
               p.y() <= a.maxY + Tolerance;
    });
}

// Whether the relation lines joined to the frame run under no box they do
// not join and, where both their ends print, bend nowhere outside the
// pages' printable areas, where the print would cut them off.
bool linesInSight(CanvasDocument& document, const CanvasEntity& frame, const std::vector<PageRoom>& rooms) {
    const DgBoxesNear near = DgDocumentBoxesNear(document);
    const auto onPaper = [&](const QPointF& p) { return inSomePrintableArea(p, rooms); };
    for (const QString& item : {DgXData::HJoint1, DgXData::HJoint2})
        for (const CanvasEntity* line : document.indexes().entitiesWithExtData(item, frame.handle())) {
            if (line->kind() != CanvasEntityKind::Polyline)
                continue;
            const std::vector<QPointF> v = line->vertices();
            if ((!v.empty() && onPaper(v.front()) && onPaper(v.back()) && !std::all_of(v.begin(), v.end(), onPaper)) ||
                DgLineRunsUnderABox(document, *line, near))
                return false;
        }
    return true;
}

// Moves the listed boxes (indexes into outlines) each to the nearest place
// of its page where it lies whole in the room, one grid unit clear of every
// other box and of every line it does not join. A move up or to the right
// counts as half as far as one down or to the left: the tree grows down and
// rightwards, and a box pushed below it or back into it would read as out of
// its order. A place from which the box's own lines would run under another
// box, or bend outside the printable areas between ends that print, is
// passed over. The lines of a box moved are joined anew where it
// lies. Returns the frames of the boxes moved.
std::vector<CanvasEntity*> rehouse(DiagramState& state, const std::vector<PageRoom>& rooms,
                                   std::vector<PersonOutline>& outlines, const std::vector<size_t>& homeless) {
    std::vector<CanvasEntity*> moved;
    const double unit = state.GridUnit > 0 ? state.GridUnit : 1.0;
    // The person boxes for the re-joins of every place tried, built once
    // the first place is found (a crowded page has none): each try moves
    // one box there and back, and its entry follows it.
    std::optional<DgPersonBoxField> field;
    for (const size_t i : homeless) {
        PersonOutline& p = outlines[i];
        const PageRoom* room = pageOf(p.outline, rooms);
        CanvasEntity* frame = DgPersonFrame(state, p.personId);
        if (!room || !frame)
            continue;
        const QString handle = frame->handle();
        // What lies within the search's reach of the box.
        const CanvasBox& s = room->sheet;
        const int reach =
            std::min(FarthestRing, int(std::ceil(std::max(s.maxX - s.minX, s.maxY - s.minY) / unit)) + 1);
        const CanvasBox searched = grown(p.outline, (reach + 1) * unit);
        std::vector<CanvasBox> others;
        for (size_t k = 0; k < outlines.size(); ++k)
            if (k != i && meets(outlines[k].outline, searched))
                others.push_back(grown(outlines[k].outline, unit));
        // The lines are gathered only once a place clear of the boxes is
        // found: on a page crowded with boxes there is none to look at.
        std::optional<std::vector<LinePiece>> linesNear;
        const auto freeAt = [&](const CanvasBox& at) {
            if (!ListBoxWholeInRoom(at, *room))
                return false;
            for (const CanvasBox& o : others)
                if (meets(at, o))
                    return false;
            if (!linesNear) {
                linesNear = linePiecesOn(state.Document, searched);
                linesNear->erase(std::remove_if(linesNear->begin(), linesNear->end(),
                                                [&](const LinePiece& l) { return l.first == handle || l.last == handle; }),
                                 linesNear->end());
            }
            const std::vector<LinePiece>& lines = *linesNear;
            const CanvasBox reach = grown(at, unit / 2);
            for (const LinePiece& l : lines)
                if (DgSegmentPartWithin(l.a, l.b, reach, 0))
                    return false;
            return true;
        };
        const auto cost = [](double dx, double dy) {
            const double wx = dx < 0 ? 2 * dx : dx, wy = dy < 0 ? 2 * dy : dy;
            return std::hypot(wx, wy);
        };
        // Rings of whole grid units round the box's place, nearest first;
        // past the ring as far out as the farthest of the places kept, none
        // is nearer.
        std::vector<std::pair<double, QPointF>> places; // the nearest few, nearest first
        const auto farthestKept = [&] {
            return places.size() < PlacesTried ? std::numeric_limits<double>::infinity() : places.back().first;
        };
        for (int r = 1; r <= reach && r * unit <= farthestKept(); ++r)
            for (int dx = -r; dx <= r; ++dx)
                for (int dy = -r; dy <= r; ++dy) {
                    if (std::max(std::abs(dx), std::abs(dy)) != r)
                        continue;
                    const double c = cost(dx * unit, dy * unit);
                    if (c >= farthestKept() || !freeAt(shifted(p.outline, dx * unit, dy * unit)))
                        continue;
                    const std::pair<double, QPointF> place(c, QPointF(dx * unit, dy * unit));
                    places.insert(std::upper_bound(places.begin(), places.end(), place,
                                                   [](const auto& x, const auto& y) { return x.first < y.first; }),
                                  place);
                    if (places.size() > PlacesTried)
                        places.pop_back();
                }
        // The nearest place from which the box's own lines reach their
        // ends in sight, under no other box and on the paper: a place the
        // lines cannot reach in sight would only trade a box on the block,
        // or off the page, for a person joined to nobody on paper.
        if (places.empty())
            continue;
        if (!field)
            field.emplace(DgPersonBoxFieldOf(state.Document));
        const int fieldBox = field->boxOf(p.personId);
        const auto moveBy = [&](const QPointF& by) {
            DgMovePersonBox(state, p.personId, by);
            if (fieldBox >= 0)
                field->moveTo(fieldBox, DgFrameBox(*field->frame(fieldBox)));
            DgRejoinLinesOfBoxes(state, {frame}, *field);
        };
        for (const auto& [c, by] : places) {
            moveBy(by);
            if (linesInSight(state.Document, *frame, rooms)) {
                p.outline = shifted(p.outline, by.x(), by.y());
                p.frame = shifted(p.frame, by.x(), by.y());
                moved.push_back(frame);
                break;
            }
            moveBy(-by);
        }
    }
    return moved;
}

} // namespace

void DgSettleBoxes(DiagramState& state, const QHash<int32_t, CanvasBox>& before, DgSettleScope scope) {
    const bool stepMovedBoxes = DgMoveCoveredBoxes(state, before);
    if (!state.IsStatutoryList() || state.IsVertical())
        return;
    // A step that grew, moved or added no box has none to keep on the pages
    // or to find room for, and leaves the foot as it was: the outlines of
    // the whole list need not be taken (人物編集 OK with nothing changed).
    if (!stepMovedBoxes && scope == DgSettleScope::Step)
        return;
    const double scale = state.DrawScale > 0 ? state.DrawScale : 1.0;
    const std::vector<PageRoom> rooms = ListPageRooms(state.Pages, state.PaperSetting, scale, ListPrintTitle(state));
    std::vector<PersonOutline> outlines = PersonOutlines(state.Document);
    bool changed = false;
    if (!rooms.empty()) {
        DgKeepBoxesOnListPages(state, before, rooms, outlines);
        // The boxes left on a page where no box prints whole: those of the
        // step, unless so many that the tree is too large for its paper,
        // and for the whole list whichever stand on the creator block or the
        // certification band.
        const std::vector<CanvasBox> foot = footBands(state, scale);
        std::vector<size_t> homeless;
        for (size_t i = 0; i < outlines.size(); ++i) {
            const PersonOutline& p = outlines[i];
            const auto was = before.constFind(p.personId);
            const bool ofTheStep = was == before.constEnd() || !(was.value() == p.frame);
            changed = changed || ofTheStep;
            if (ListBoxWholeInSomeRoom(p.outline, rooms) || !pageOf(p.outline, rooms))
                continue;
            const bool onFoot =
                std::any_of(foot.begin(), foot.end(), [&](const CanvasBox& b) { return meets(p.outline, b); });
            if (ofTheStep || (onFoot && scope == DgSettleScope::WholeList))
                homeless.push_back(i);
        }
        if (homeless.size() > MostBoxesRehoused) {
            // A tree too large for its paper: only the boxes on the foot.
            homeless.erase(std::remove_if(homeless.begin(), homeless.end(),
                                          [&](size_t i) {
                                              return std::none_of(foot.begin(), foot.end(), [&](const CanvasBox& b) {
                                                  return meets(outlines[i].outline, b);
                                              });
                                          }),
                           homeless.end());
            homeless.resize(std::min(homeless.size(), MostBoxesRehoused));
        }
        if (!homeless.empty()) {
            changed = !rehouse(state, rooms, outlines, homeless).empty() || changed;
        }
    }
    // A step that changed no box leaves the list's foot as it was.
    if (scope == DgSettleScope::WholeList)
        DgPlaceMarginInfo(state, outlines);
    else if (changed)
        DgMoveMarginInfo(state, outlines);
}
