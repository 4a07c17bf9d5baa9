// The alignment of a statutory list onto its printed pages, and the offer of
// a scale or more sheets when the tree does not fit.
#include "drawing/modDgAutoLayoutPages.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPageFit.h"
#include "drawing/modDgPageGrid.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/ui/MsgBox.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace {

const QString CommandTitle = QStringLiteral("人物整列");
const QString CrLf = QStringLiteral("\r\n");
// The scales the paper dialog offers.
constexpr double Scales[] = {1.5, 1.38, 1.25, 1.13, 1.0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2};
// The smallest box text a clerk reads on a certified copy, in points.
constexpr double ReadablePoints = 5.0;
// The points a box text prints at for each drawing unit of its height at
// 100 %: the faces draw their em at about nine tenths of a text's height, so
// a row 2.5 units high prints at 6.4 pt.
constexpr double PointsPerUnit = 6.4 / 2.5;

struct Paper {
    PageGrid pages;
    PaperSettingData paper;
    double scale = 1.0;
    QString title; // the title printed across the top of every page
};

// A paper the tree was tried on, with the boxes as the fit left them.
struct Trial {
    Paper paper;
    std::vector<CanvasBox> boxes;
    size_t offPaper = 0;
};

void tell(const AutoLayoutProgress& progress, AutoLayoutStage stage) {
    if (progress)
        progress(stage);
}

// The fit from where the layout put the tree, else from the first printed
// page's top-left corner; where neither fits, the one that leaves fewer
// boxes off the paper.
Trial fitOn(const Paper& p, const std::vector<CanvasBox>& outlines) {
    const std::vector<PageRoom> rooms = ListPageRooms(p.pages, p.paper, p.scale, p.title);
    Trial where{p, outlines, 0};
    FitBoxesToRooms(where.boxes, rooms, &where.offPaper);
    if (where.offPaper == 0 || rooms.empty())
        return where;
    CanvasBox bounds = outlines.front();
    for (const CanvasBox& b : outlines)
        bounds = bounds.united(b);
    const double dx = rooms.front().printable.minX - bounds.minX;
    const double dy = rooms.front().printable.maxY - bounds.maxY;
    Trial corner{p, outlines, 0};
    for (CanvasBox& b : corner.boxes)
        b = {b.minX + dx, b.minY + dy, b.maxX + dx, b.maxY + dy};
    FitBoxesToRooms(corner.boxes, rooms, &corner.offPaper);
    return corner.offPaper < where.offPaper ? corner : where;
}

// The diagram's sheets at the scale and sheetsDown pages down, as the paper
// dialog would make them: a new count of pages prints every page, the last
// page last; the creator box at its default place.
Paper paperAt(const DiagramState& state, double scale, int16_t sheetsDown) {
    Paper p{state.Pages, state.PaperSetting, state.DrawScale, ListPrintTitle(state)};
    if (scale != state.DrawScale) {
        p.scale = scale;
        GetPaperExtents(p.paper.paperCode, p.paper.orientation, scale, p.paper.paperHeight, p.paper.paperWidth);
    }
    DgMakePageArea(p.pages, state.Direction, p.paper.paperWidth, p.paper.paperHeight, sheetsDown,
                   state.Pages.SheetsAcross);
    if (sheetsDown != state.Pages.SheetsDown) {
        const auto count = int16_t(p.pages.Areas.size());
        p.pages.PrintFlags.assign(p.pages.Areas.size(), 0);
        p.pages.FooterPageNo = count;
        if (p.pages.TitlePageNo > count)
            p.pages.TitlePageNo = 1;
    }
    DgSetCreatorDefaultPos(p.pages, p.paper, p.scale);
    return p;
}

bool everyRoomHoldsABox(const std::vector<PageRoom>& rooms, const std::vector<CanvasBox>& boxes) {
    return std::all_of(rooms.begin(), rooms.end(), [&](const PageRoom& room) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const CanvasBox& b) {
            return b.minX < room.sheet.maxX && room.sheet.minX < b.maxX && b.minY < room.sheet.maxY &&
                   room.sheet.minY < b.maxY;
        });
    });
}

// Whether the trial leaves no sheet without a person: one that does would
// print only its title (and, the last, the creator block).
bool everyPageHoldsABox(const Trial& t) {
    return everyRoomHoldsABox(ListPageRooms(t.paper.pages, t.paper.paper, t.paper.scale, t.paper.title), t.boxes);
}

int percentOf(double scale) {
    return int(std::lround(scale * 100));
}

// The smallest text height of the person boxes in drawing units; 0 without
// any.
double smallestBoxText(const CanvasDocument& document) {
    double smallest = std::numeric_limits<double>::infinity();
    for (const CanvasEntity* e : document.entities())
        if (e->kind() == CanvasEntityKind::Text && e->layer() == DgLayer::AttrText && e->height() > 0)
            smallest = std::min(smallest, e->height());
    return std::isfinite(smallest) ? smallest : 0.0;
}

// The paper whose scale is offered: the largest of the dialog's scales below
// the present one that holds the tree on the present sheets.
std::optional<Trial> smallerScale(const DiagramState& state, const std::vector<CanvasBox>& outlines) {
    for (double scale : Scales) {
        if (scale >= state.DrawScale - 1e-9)
            continue;
        Trial t = fitOn(paperAt(state, scale, state.Pages.SheetsDown), outlines);
        if (t.offPaper == 0)
            return t;
    }
    return std::nullopt;
}

// The paper whose sheets are offered: the fewest more sheets down that hold
// the tree at the present scale, else at the largest smaller scale whose box
// text stays readable, above the scale offered alone (above 0: none).
std::optional<Trial> moreSheets(const DiagramState& state, const std::vector<CanvasBox>& outlines,
                                const std::function<bool(double)>& readable, double scaleOffered) {
    std::vector<double> scales{state.DrawScale};
    for (double scale : Scales)
        if (scale < state.DrawScale - 1e-9 && scale > scaleOffered + 1e-9 && readable(scale))
            scales.push_back(scale);
    for (double scale : scales)
        for (auto down = int16_t(state.Pages.SheetsDown + 1); down <= MostListSheetsDown; ++down) {
            Trial t = fitOn(paperAt(state, scale, down), outlines);
            if (t.offPaper == 0 && everyPageHoldsABox(t))
                return t;
        }
    return std::nullopt;
}

ListLayoutFit laid(const Trial& t, bool changed) {
    ListLayoutFit fit;
    fit.outcome = ListLayoutFit::Outcome::Fitted;
    fit.boxes = t.boxes;
    fit.offPaper = t.offPaper;
    fit.paperChanged = changed;
    fit.pages = t.paper.pages;
    fit.paper = t.paper.paper;
    fit.scale = t.paper.scale;
    return fit;
}

ListLayoutFit cancelled() {
    ListLayoutFit fit;
    fit.outcome = ListLayoutFit::Outcome::Cancelled;
    return fit;
}

// The outlines fitted onto the diagram's own paper as it is.
Trial onItsPaper(const DiagramState& state, const std::vector<CanvasBox>& outlines) {
    const Paper own{state.Pages, state.PaperSetting, state.DrawScale, ListPrintTitle(state)};
    return outlines.empty() ? Trial{own, outlines, 0} : fitOn(own, outlines);
}

} // namespace

bool ListPaperCouldHold(const DiagramState& state, const std::vector<CanvasBox>& outlines) {
    const auto area = [](const CanvasBox& b) { return (b.maxX - b.minX) * (b.maxY - b.minY); };
    double room = 0;
    for (const PageRoom& r : ListPageRooms(state.Pages, state.PaperSetting, state.DrawScale, ListPrintTitle(state)))
        room += area(r.printable);
    double boxes = 0;
    for (const CanvasBox& b : outlines)
        boxes += area(b);
    return boxes <= room;
}

std::optional<ListLayoutFit> FitListLayoutOnItsPaper(const DiagramState& state,
                                                     const std::vector<CanvasBox>& outlines) {
    const Trial kept = onItsPaper(state, outlines);
    if (kept.offPaper == 0)
        return laid(kept, false);
    return std::nullopt;
}

ListLayoutFit ListPaperWithSheetsDown(const DiagramState& state, int16_t sheetsDown) {
    return laid(Trial{paperAt(state, state.DrawScale, sheetsDown), {}, 0}, true);
}

bool EveryListPageHoldsABox(const DiagramState& state, const std::vector<CanvasBox>& boxes) {
    return everyRoomHoldsABox(
        ListPageRooms(state.Pages, state.PaperSetting, state.DrawScale, ListPrintTitle(state)), boxes);
}

ListLayoutFit FitListLayout(const DiagramState& state, const std::vector<CanvasBox>& outlines,
                            const AutoLayoutProgress& progress, const std::optional<ListLayoutFit>& sheetsAtItsScale) {
    const Trial kept = onItsPaper(state, outlines);
    if (kept.offPaper == 0)
        return laid(kept, false);

    const double textHeight = smallestBoxText(state.Document);
    auto pointsAt = [textHeight](double scale) { return textHeight * scale * PointsPerUnit; };
    auto readable = [&](double scale) { return textHeight <= 0 || pointsAt(scale) >= ReadablePoints - 1e-9; };
    const std::optional<Trial> byScale = smallerScale(state, outlines);
    // Sheets at a smaller scale only where the scale that fits alone is too
    // small to read.
    const double scaleOffered = !byScale                         ? 0.0
                                : readable(byScale->paper.scale) ? state.DrawScale
                                                                 : byScale->paper.scale;
    std::optional<Trial> bySheets;
    if (sheetsAtItsScale)
        bySheets = Trial{{sheetsAtItsScale->pages, sheetsAtItsScale->paper, sheetsAtItsScale->scale,
                          ListPrintTitle(state)},
                         {},
                         0};
    else
        bySheets = moreSheets(state, outlines, readable, scaleOffered);

    QString text = QStringLiteral("人物が用紙の印刷範囲に収まりません。") + CrLf;
    QStringList buttons;
    int defaultButton = 1;
    if (byScale) {
        const int percent = percentOf(byScale->paper.scale);
        if (readable(byScale->paper.scale))
            text += QStringLiteral("縮尺を%1%にすると収まります。").arg(percent);
        else
            text += QStringLiteral(
                        "縮尺を%1%にすると収まりますが、人物の文字が%2ポイントと小さくなり、読みにくくなります。")
                        .arg(percent)
                        .arg(pointsAt(byScale->paper.scale), 0, 'f', 1);
        buttons << QStringLiteral("縮尺を%1%にする").arg(percent);
        if (bySheets && !readable(byScale->paper.scale))
            defaultButton = 2;
    }
    if (bySheets) {
        const int16_t down = bySheets->paper.pages.SheetsDown;
        const bool sameScale = bySheets->paper.scale == state.DrawScale;
        const QString also = byScale ? QStringLiteral("しても") : QStringLiteral("すると");
        const int percent = percentOf(bySheets->paper.scale);
        if (byScale)
            text += CrLf;
        if (sameScale && byScale)
            text += QStringLiteral("縮尺を変えずに用紙を縦%1枚に%2収まります。").arg(down).arg(also);
        else if (sameScale)
            text += QStringLiteral("用紙を縦%1枚に%2収まります。").arg(down).arg(also);
        else
            text += QStringLiteral("縮尺を%1%にして用紙を縦%2枚に%3収まります。").arg(percent).arg(down).arg(also);
        buttons << (sameScale ? QStringLiteral("用紙を縦%1枚にする").arg(down)
                              : QStringLiteral("縮尺%1%・用紙縦%2枚にする").arg(percent).arg(down));
    }

    tell(progress, AutoLayoutStage::Asking);
    const QString offPaper = QStringLiteral("収まらない人物は用紙の外に置きます。");
    bool keep = false;
    std::optional<Trial> chosen;
    bool sheetsChosen = false;
    if (buttons.isEmpty()) {
        text += QStringLiteral("縮尺や用紙の枚数を変えても収まりません。") + CrLf + CrLf +
                QStringLiteral("このまま整列しますか？") + CrLf + QStringLiteral("（%1）").arg(offPaper);
        keep = MsgBox(text, MsgButtons::YesNo, MsgIcon::Exclamation, CommandTitle) == MsgResult::Yes;
    } else {
        const QString keepButton = QStringLiteral("用紙を変えずに整列");
        text += CrLf + CrLf + QStringLiteral("どのように整列しますか？") + CrLf +
                QStringLiteral("（［%1］では、%2）").arg(keepButton, offPaper);
        buttons << keepButton << QStringLiteral("キャンセル");
        const int answer = MsgChoice(text, buttons, MsgIcon::Question, CommandTitle, defaultButton);
        const int keepAt = int(buttons.size()) - 2;
        keep = answer == keepAt;
        if (answer >= 0 && answer < keepAt) {
            sheetsChosen = !(answer == 0 && byScale);
            chosen = sheetsChosen ? bySheets : byScale;
        }
    }
    if (!keep && !chosen)
        return cancelled();
    tell(progress, AutoLayoutStage::Started);
    if (!chosen)
        return laid(kept, false);
    ListLayoutFit fit = laid(*chosen, true);
    fit.callersSheets = sheetsAtItsScale && sheetsChosen;
    return fit;
}

void ApplyListPaper(DiagramState& state, const ListLayoutFit& fit) {
    state.Pages = fit.pages;
    state.PaperSetting = fit.paper;
    state.DrawScale = fit.scale;
}
