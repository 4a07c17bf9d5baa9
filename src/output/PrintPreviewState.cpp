/*
 * Fills the preview's state, first with one default page and then from a print record, and works
 * out from it which pages print and which part of each reaches the paper. Pages and flags are
 * parallel lists: one index names a page in both, and pageCount says how many there are.
 * TogglePageAt changes flags that PagesToPrint later reads, while a further SetPrintPage
 * overwrites them, so pages left out by hand are lost with the old set.
 */
#include "output/PrintPreviewState.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgLoadSetting.h"
#include "model/CMaterial.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>

namespace {
constexpr int16_t A4PaperCode = 14;
} // namespace

void PreviewLoadDefaults(PrintPreviewState& state, const CMaterial& material) {
    int16_t longSide = 297;
    int16_t shortSide = 210;
    material.GetPaperSizeByCode(A4PaperCode, longSide, shortSide);
    state.pages = {PageArea{0, 0, double(shortSide), double(longSide)}};
    state.flags = {0};
    state.pageCount = 1;
    state.extents = {0, 0, double(shortSide), double(longSide)};
    state.paperName = QStringLiteral("A4");
    state.orientation = 1;
    state.scale = 1.0;
    state.titlePage = 0;
    state.footerPage = 0;
    state.footerLines = 0;
    // Taken from a fresh record, so the default margins are written down in one place only.
    state.margins = PrintPageData().margins;
    state.title.clear();
    state.imageBaseName.clear();
    state.selectionMode = 0;
}

bool DgLoadSetting(PrintPreviewState& state) {
    // Only RuntimeError is turned into an error box and false; any other exception passes on to
    // the caller.
    try {
        DgAddTextStyles(state.document);
        for (const QString& name : {PrintLayer::Base, DgLayer::BackGround, DgLayer::RelationLine,
                                    DgLayer::RelationLineDblBG, DgLayer::RelationLineDbl, DgLayer::AttrRect,
                                    DgLayer::AttrText, DgLayer::FreeFigure, PrintLayer::Decoration}) {
            state.document.addLayer(name);
        }
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgLoadSetting"), e);
        return false;
    }
    return true;
}

bool SetPrintPage(PrintPreviewState& state, const PrintPageData& record) {
    const int count = record.pageCount;
    // Tested before the first assignment, so a refused record leaves the state whole. Lists longer
    // than the count are accepted and their surplus is ignored.
    if (count < 1 || int(record.pages.size()) < count || int(record.flags.size()) < count)
        return false;
    state.figureType = record.figureType;
    state.title = record.title;
    state.imageBaseName = record.title;
    if (record.orientation == 1 || record.orientation == 2)
        state.orientation = record.orientation;
    state.paperName = record.paperName;

    state.pages.assign(record.pages.begin(), record.pages.begin() + count);
    const PageArea& first = state.pages.front();
    // Starts from the first page, not from an empty box at the origin, which would stretch the
    // extents to (0, 0) when the pages lie elsewhere. Pages spanning x 100 to 310 and 310 to 520
    // give 100 to 520.
    state.extents = {first.x1, first.y1, first.x2, first.y2};
    for (const PageArea& p : state.pages)
        state.extents = state.extents.united({p.x1, p.y1, p.x2, p.y2});
    state.pageCount = record.pageCount;
    state.margins = record.margins;
    state.scale = record.scale;
    // A copy: leaving a page out here never reaches the diagram.
    state.flags.assign(record.flags.begin(), record.flags.begin() + count);
    return true;
}

QString PrintPreviewCaption(const QString& title, const QString& paperName, int orientation) {
    // A diagram not saved yet has no name to show.
    QString caption = QStringLiteral("印刷 - ");
    if (!title.isEmpty())
        caption += title + QStringLiteral(" - ");
    caption += paperName;
    if (orientation == 1)
        caption += QStringLiteral(" 縦");
    else if (orientation == 2)
        caption += QStringLiteral(" 横");
    return caption;
}

int TogglePageAt(PrintPreviewState& state, double x, double y) {
    // Indexes both lists by pageCount without a bounds check, so each must hold at least that many
    // entries. On a shared edge the earlier page wins: x = 210 between pages 0 to 210 and 210 to
    // 420 picks the first.
    for (int i = 0; i < state.pageCount; ++i) {
        const PageArea& p = state.pages[i];
        if (x < p.x1 || x > p.x2 || y < p.y1 || y > p.y2)
            continue;
        PagePrintFlag& flag = state.flags[i];
        if (flag == 0)
            flag = 2;
        else if (flag == 2)
            flag = 0;
        // Returned for a page with flag 1 too, so an index does not prove that a flag changed.
        return i;
    }
    return -1;
}

double PrintedTopMargin(const PrintPreviewState& print) {
    const PageMargins& m = print.margins;
    // A smaller margin lies higher on the paper, hence the minimum: with top 10, a title at 8
    // gives 7, and one at 15 leaves 10.
    return print.figureType == 1 ? std::min(m.top, m.titlePosition - 1) : m.top;
}

CanvasBox PrintedWindow(const PrintPreviewState& print, const PageArea& page) {
    const double top = PrintedTopMargin(print);
    const double s = print.scale;
    // Dividing by the scale turns paper millimetres into drawing millimetres: at scale 0.5 a
    // margin of 10 takes 20 off the page. The scale must not be 0. As y grows upwards, the bottom
    // margin raises the smaller y and the top margin lowers the larger one.
    return {std::min(page.x1, page.x2) + print.margins.left / s, std::min(page.y1, page.y2) + print.margins.bottom / s,
            std::max(page.x1, page.x2) - print.margins.right / s, std::max(page.y1, page.y2) - top / s};
}

std::vector<int> PagesToPrint(const PrintPreviewState& state) {
    std::vector<int> pages;
    // Bounded by the shortest of the three, so a count larger than the lists reads nothing past
    // their ends. Flags 0, 2, 1, 0 give pages 0 and 3.
    const int count = std::min<int>(state.pageCount, int(std::min(state.pages.size(), state.flags.size())));
    for (int i = 0; i < count; ++i)
        if (state.flags[size_t(i)] == 0)
            pages.push_back(i);
    return pages;
}
