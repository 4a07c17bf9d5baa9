// The room of a statutory list's printed pages and the fit of laid-out boxes
// into it.
#include "drawing/modDgPageFit.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasEntity.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>

namespace {

// Paper millimetres: the closing note's baseline above the creator block.
constexpr double NoteDrop = 5;
// Drawing units: the closing note's height and the gap kept above it.
constexpr double NoteHeight = 4.0;
constexpr double NoteClearance = 2.0;

constexpr double Tolerance = 1e-6;
// Drawing units between the last sheet and the boxes that fit on none.
constexpr double OffPaperGap = 10.0;

// A stretch along one axis, lo before hi.
struct Span {
    double lo = 0;
    double hi = 0;
    double size() const { return hi - lo; }
};

bool holds(const Span& room, const Span& s) {
    return s.lo >= room.lo - Tolerance && s.hi <= room.hi + Tolerance;
}

// The parts of the room left when the cut is taken out.
void subtract(std::vector<Span>& rooms, const Span& cut) {
    // A cut outside every room, the usual case, changes nothing.
    if (std::none_of(rooms.begin(), rooms.end(), [&](const Span& r) { return cut.lo < r.hi && r.lo < cut.hi; }))
        return;
    std::vector<Span> out;
    for (const Span& r : rooms) {
        if (cut.hi <= r.lo || cut.lo >= r.hi) {
            out.push_back(r);
            continue;
        }
        if (cut.lo > r.lo)
            out.push_back({r.lo, cut.lo});
        if (cut.hi < r.hi)
            out.push_back({cut.hi, r.hi});
    }
    rooms = std::move(out);
}

// Fills the rooms of one span (the buffer is reused from span to span).
using RoomsOf = std::function<void(size_t, std::vector<Span>&)>;

// Pushes spans forward until each lies in one of its rooms: the first span
// (in order of its start) that fits nowhere goes to the next room that holds
// it, and every span starting at or after it goes as far. A span that fits
// in no room beyond its place goes, with those after it, to start at
// `beyond` (past every sheet), where the push ends.
void pushIntoRooms(std::vector<Span>& spans, const RoomsOf& roomsOf, double beyond) {
    std::vector<size_t> order(spans.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return spans[a].lo < spans[b].lo; });
    auto moveFrom = [&](double from, double shift) {
        for (Span& other : spans)
            if (other.lo >= from - Tolerance) {
                other.lo += shift;
                other.hi += shift;
            }
    };
    // Every move is forward to a room's start, so the moves are few; the cap
    // only guards against a cycle of ties.
    size_t movesLeft = 8 * spans.size() + 64;
    size_t i = 0;
    std::vector<Span> rooms;
    while (i < order.size()) {
        const Span s = spans[order[i]];
        rooms.clear();
        roomsOf(order[i], rooms);
        if (std::any_of(rooms.begin(), rooms.end(), [&](const Span& r) { return holds(r, s); })) {
            ++i;
            continue;
        }
        std::sort(rooms.begin(), rooms.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
        double target = 0;
        bool found = false;
        for (const Span& r : rooms) {
            const double start = std::max(r.lo, s.lo);
            if (start + s.size() <= r.hi + Tolerance && start > s.lo) {
                target = start;
                found = true;
                break;
            }
        }
        if (!found || movesLeft-- == 0) {
            moveFrom(s.lo, std::max(0.0, beyond - s.lo));
            return;
        }
        moveFrom(s.lo, target - s.lo);
        // Spans that started with this one moved too: look at them again.
        while (i > 0 && spans[order[i - 1]].lo >= target - Tolerance)
            --i;
    }
}

CanvasBox blockedAcross(const PageArea& page, double bottom, double top) {
    return {page.x1, bottom, page.x2, top};
}

} // namespace

std::vector<PersonOutline> PersonOutlines(const CanvasDocument& document) {
    std::vector<PersonOutline> out;
    QHash<int32_t, size_t> indexOf;
    QHash<int32_t, CanvasBox> texts;
    for (const CanvasEntity* e : document.entities()) {
        const bool frame = e->kind() == CanvasEntityKind::Rect && e->layer() == DgLayer::AttrRect;
        const bool text = e->kind() == CanvasEntityKind::Text && e->layer() == DgLayer::AttrText;
        if (!frame && !text)
            continue;
        const int32_t id = GetEntityExtData(*e, DgXData::PersonID, 0).toInt();
        if (id <= 0)
            continue;
        const CanvasBox box = e->boundingBox();
        if (text) {
            const auto it = texts.find(id);
            texts.insert(id, it == texts.end() ? box : it.value().united(box));
        } else if (const auto it = indexOf.constFind(id); it != indexOf.constEnd()) {
            out[it.value()].outline = out[it.value()].outline.united(box);
            out[it.value()].frame = box;
        } else {
            indexOf.insert(id, out.size());
            out.push_back({id, box, box});
        }
    }
    for (PersonOutline& p : out)
        if (const auto it = texts.constFind(p.personId); it != texts.constEnd())
            p.outline = p.outline.united(it.value());
    return out;
}

std::vector<PageRoom> ListPageRooms(const PageGrid& grid, const PaperSettingData& paper, double scale,
                                    const QString& title) {
    const PageMargins margins = ListMarginsOf(paper, grid, scale, title);
    std::vector<PageRoom> rooms;
    for (size_t i = 0; i < grid.Areas.size(); ++i) {
        if (i < grid.PrintFlags.size() && grid.PrintFlags[i] != 0)
            continue;
        const PageArea& page = grid.Areas[i];
        const bool last = int(i) + 1 == grid.FooterPageNo;
        PageRoom room;
        room.printable = ListPrintableArea(page, margins, scale, last);
        room.sheet = {std::min(page.x1, page.x2), std::min(page.y1, page.y2), std::max(page.x1, page.x2),
                      std::max(page.y1, page.y2)};
        room.blocked.push_back(ListTitleBand(page, margins, scale));
        if (last) {
            // The closing note stands at the left just above the creator
            // block: the band is kept free across the page.
            const CanvasBox creator = ListCreatorBlock(page, grid.CreatorBoxOffset, paper.creatorHeight, scale);
            const double noteTop = creator.maxY + NoteDrop / scale + NoteHeight + NoteClearance;
            room.blocked.push_back(blockedAcross(page, creator.minY, noteTop));
        }
        rooms.push_back(room);
    }
    return rooms;
}

bool ListBoxWholeInRoom(const CanvasBox& box, const PageRoom& room) {
    const CanvasBox& p = room.printable;
    if (box.minX < p.minX - Tolerance || box.maxX > p.maxX + Tolerance || box.minY < p.minY - Tolerance ||
        box.maxY > p.maxY + Tolerance)
        return false;
    return std::none_of(room.blocked.begin(), room.blocked.end(), [&](const CanvasBox& b) {
        return box.minX < b.maxX - Tolerance && b.minX < box.maxX - Tolerance && box.minY < b.maxY - Tolerance &&
               b.minY < box.maxY - Tolerance;
    });
}

bool ListBoxWholeInSomeRoom(const CanvasBox& box, const std::vector<PageRoom>& rooms) {
    return std::any_of(rooms.begin(), rooms.end(), [&](const PageRoom& room) { return ListBoxWholeInRoom(box, room); });
}

bool FitBoxesToRooms(std::vector<CanvasBox>& boxes, const std::vector<PageRoom>& rooms, size_t* offPaper) {
    if (rooms.empty()) {
        if (offPaper)
            *offPaper = boxes.size();
        return boxes.empty();
    }
    // Along x: the page columns, each the printable width of its pages.
    std::vector<Span> columns;
    double right = rooms.front().sheet.maxX;
    double bottom = rooms.front().sheet.minY;
    for (const PageRoom& room : rooms) {
        const Span c{room.printable.minX, room.printable.maxX};
        if (std::none_of(columns.begin(), columns.end(), [&](const Span& o) { return holds(o, c) && holds(c, o); }))
            columns.push_back(c);
        right = std::max(right, room.sheet.maxX);
        bottom = std::min(bottom, room.sheet.minY);
    }
    std::vector<Span> across(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i)
        across[i] = {boxes[i].minX, boxes[i].maxX};
    pushIntoRooms(
        across, [&](size_t, std::vector<Span>& out) { out.assign(columns.begin(), columns.end()); },
        right + OffPaperGap);
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i].maxX += across[i].lo - boxes[i].minX;
        boxes[i].minX = across[i].lo;
    }

    // Down the pages of each box's column, measured downwards from y = 0 so
    // that the push runs forward. A box already right of the sheets may lie
    // anywhere.
    std::vector<Span> down(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i)
        down[i] = {-boxes[i].maxY, -boxes[i].minY};
    std::vector<Span> page;
    auto roomsOf = [&](size_t i, std::vector<Span>& out) {
        const CanvasBox& box = boxes[i];
        if (box.minX >= right) {
            out.push_back({-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()});
            return;
        }
        for (const PageRoom& room : rooms) {
            const CanvasBox& p = room.printable;
            if (box.minX < p.minX - Tolerance || box.maxX > p.maxX + Tolerance)
                continue;
            page.assign(1, {-p.maxY, -p.minY});
            for (const CanvasBox& b : room.blocked)
                if (box.minX < b.maxX && b.minX < box.maxX)
                    subtract(page, {-b.maxY, -b.minY});
            out.insert(out.end(), page.begin(), page.end());
        }
    };
    pushIntoRooms(down, roomsOf, -bottom + OffPaperGap);
    size_t off = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i].minY = -down[i].hi;
        boxes[i].maxY = -down[i].lo;
        off += boxes[i].minX >= right || boxes[i].maxY <= bottom ? 1 : 0;
    }
    if (offPaper)
        *offPaper = off;
    return off == 0;
}
