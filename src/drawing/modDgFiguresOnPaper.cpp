// Free figures kept inside the printable areas of a statutory list's pages.
#include "drawing/modDgFiguresOnPaper.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/PageMargins.h"
#include "platform/canvas/CanvasDocument.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A figure: its entities and the box that holds them all.
struct Figure {
    // Pointers to the document's own entities, so a Figure is good only while those entities
    // exist.
    std::vector<CanvasEntity*> parts;
    CanvasBox extent;
};

// The slack absorbs floating-point rounding: a figure just shifted flush against a margin still
// counts as inside on the next run and is not moved again.
bool holds(const CanvasBox& area, const CanvasBox& box) {
    constexpr double Slack = 1e-6;
    return box.minX >= area.minX - Slack && box.maxX <= area.maxX + Slack && box.minY >= area.minY - Slack &&
           box.maxY <= area.maxY + Slack;
}

// One area has to hold the whole box, so a figure straddling two pages counts as off the paper
// even if each half is printable.
bool insideSomeArea(const std::vector<CanvasBox>& areas, const CanvasBox& box) {
    return std::any_of(areas.begin(), areas.end(), [&](const CanvasBox& area) { return holds(area, box); });
}

// The shortest shift along one axis that puts [low, high] within
// [areaLow, areaHigh]; a stretch longer than the area goes to areaLow.
double shiftInto(double low, double high, double areaLow, double areaHigh) {
    // For the area [10, 50], the stretch [5, 8] gives 5, [45, 60] gives -10, and [0, 60], being
    // too long, gives 10 so that its low end meets the area's.
    if (high - low > areaHigh - areaLow || low < areaLow)
        return areaLow - low;
    if (high > areaHigh)
        return areaHigh - high;
    return 0;
}

// The shift into the area; the top-left corner when the box is larger.
QPointF shiftInto(const CanvasBox& box, const CanvasBox& area) {
    // For dy the coordinates are negated, which makes the top the low end that an oversized box is
    // aligned to. A box from y = 0 to 80 in an area from 10 to 60 gives 20, negated to -20, and
    // its top moves from 80 to 60.
    const double dx = shiftInto(box.minX, box.maxX, area.minX, area.maxX);
    // y runs upwards: a box taller than the area keeps its top at the area's.
    const double dy = -shiftInto(-box.maxY, -box.minY, -area.maxY, -area.minY);
    return QPointF(dx, dy);
}

// There must be at least one area, since the first is the starting choice. The result refers into
// the caller's vector and lives no longer than it does.
const CanvasBox& nearestArea(const std::vector<CanvasBox>& areas, const CanvasBox& box) {
    const QPointF centre((box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2);
    const CanvasBox* best = &areas.front();
    double bestDistance = std::numeric_limits<double>::max();
    for (const CanvasBox& area : areas) {
        // Each term is the gap from the box's centre to the area along one axis, or 0 when the
        // centre lies within the area's range there.
        const double dx = std::max({area.minX - centre.x(), 0.0, centre.x() - area.maxX});
        const double dy = std::max({area.minY - centre.y(), 0.0, centre.y() - area.maxY});
        const double distance = std::hypot(dx, dy);
        // The strict comparison leaves a tie with the earlier page.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &area;
        }
    }
    return *best;
}

// The free figures in drawing order, an entity and the partner it names
// (an arrow's head, a mark's other stroke) making one figure.
std::vector<Figure> freeFigures(const CanvasDocument& document) {
    std::vector<Figure> figures;
    // Holds the handles of entities already seen and also of partners named but not yet reached,
    // so a pair is joined whichever of the two is drawn first. If a shaft A1 names a head A2, both
    // handles lead to one figure; if A2 comes first, A1 finds it through its partner name.
    QHash<QString, size_t> figureOfHandle;
    for (CanvasEntity* e : document.entities()) {
        if (e->isDeleted() || e->layer() != DgLayer::FreeFigure)
            continue;
        QString partner;
        for (const QString& item : {DgXData::HArrow, DgXData::HOtherLine})
            if (const CanvasXDataItem* x = e->findExtData(item); x && x->isText())
                partner = x->text;
        auto found = figureOfHandle.constFind(e->handle());
        if (found == figureOfHandle.constEnd() && !partner.isEmpty())
            found = figureOfHandle.constFind(partner);
        // An index stays valid when push_back moves the figures in memory; a pointer or reference
        // might not.
        size_t index;
        if (found != figureOfHandle.constEnd()) {
            index = found.value();
            figures[index].extent = figures[index].extent.united(e->boundingBox());
        } else {
            index = figures.size();
            figures.push_back({{}, e->boundingBox()});
        }
        figures[index].parts.push_back(e);
        figureOfHandle.insert(e->handle(), index);
        if (!partner.isEmpty())
            figureOfHandle.insert(partner, index);
    }
    return figures;
}

void moveFigure(const Figure& figure, const QPointF& by) {
    if (by.isNull())
        return;
    for (CanvasEntity* e : figure.parts) {
        e->move(QPointF(0, 0), by);
        e->update();
    }
}

} // namespace

std::vector<CanvasBox> DgPrintableAreas(const DiagramState& state) {
    const PaperSettingData& paper = state.PaperSetting;
    const PageGrid& grid = state.Pages;
    // The scale is a divisor below, so a value of 0 or less is replaced by 1.
    const double s = state.DrawScale > 0 ? state.DrawScale : 1.0;
    const size_t lastPage =
        grid.FooterPageNo >= 1 && size_t(grid.FooterPageNo) <= grid.Areas.size() ? size_t(grid.FooterPageNo - 1) : 0;
    const PageMargins margins = PageMarginsOf(paper);
    std::vector<CanvasBox> areas;
    areas.reserve(grid.Areas.size());
    for (size_t i = 0; i < grid.Areas.size(); ++i) {
        const PageArea& page = grid.Areas[i];
        CanvasBox area = ListPrintableArea(page, margins, s, false);
        // The taller of the two fields sets the lower limit, turned from paper into drawing units
        // by the scale. With certifyWidth 20, creatorHeight 15, footerPos 8 and s = 0.5, the limit
        // is 23 / 0.5 = 46 above page.y1.
        if (i == lastPage && state.IsStatutoryList())
            area.minY = page.y1 + std::max<int>(paper.certifyWidth, paper.creatorHeight + paper.footerPos) / s;
        areas.push_back(area);
    }
    return areas;
}

int DgBringFiguresOntoPaper(DiagramState& state) {
    const std::vector<CanvasBox> areas = DgPrintableAreas(state);
    if (areas.empty())
        return 0;
    std::vector<Figure> off;
    for (Figure& figure : freeFigures(state.Document))
        if (!insideSomeArea(areas, figure.extent))
            off.push_back(std::move(figure));
    if (off.empty())
        return 0;
    CanvasBox block = off.front().extent;
    for (const Figure& figure : off)
        block = block.united(figure.extent);
    // Measured from the centre of the joint block, so a single figure may be nearer to another
    // page than the one chosen for the group.
    const CanvasBox& area = nearestArea(areas, block);
    const bool fitsTogether =
        block.maxX - block.minX <= area.maxX - area.minX && block.maxY - block.minY <= area.maxY - area.minY;
    if (fitsTogether) {
        const QPointF by = shiftInto(block, area);
        for (const Figure& figure : off)
            moveFigure(figure, by);
    } else {
        // Each figure picks its own nearest area here, so the figures may end on different pages
        // and their spacing may change.
        for (const Figure& figure : off)
            moveFigure(figure, shiftInto(figure.extent, nearestArea(areas, figure.extent)));
    }
    return int(off.size());
}
