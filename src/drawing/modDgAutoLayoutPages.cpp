// The alignment of a statutory list onto its printed pages, and the offer of
// a scale or more sheets when the tree does not fit.
#include "drawing/modDgAutoLayoutPages.h"

#include "drawing/modDgPageFit.h"
#include "drawing/modDgPageGrid.h"
#include "platform/ui/MsgBox.h"

#include <cmath>
#include <optional>

namespace {

const QString CommandTitle = QStringLiteral("人物整列");
const QString CrLf = QStringLiteral("\r\n");
// The scales the paper dialog offers.
constexpr double Scales[] = {1.5, 1.38, 1.25, 1.13, 1.0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2};
constexpr int16_t MostSheets = 3;

struct Paper {
    PageGrid pages;
    PaperSettingData paper;
    double scale = 1.0;
};

void tell(const AutoLayoutProgress& progress, AutoLayoutStage stage) {
    if (progress)
        progress(stage);
}

// The fit from where the layout put the tree, else from the first printed
// page's top-left corner.
bool fitOn(const Paper& p, std::vector<CanvasBox>& boxes) {
    const std::vector<PageRoom> rooms = ListPageRooms(p.pages, p.paper, p.scale);
    if (rooms.empty())
        return false;
    std::vector<CanvasBox> tried = boxes;
    if (FitBoxesToRooms(tried, rooms)) {
        boxes = tried;
        return true;
    }
    CanvasBox bounds = boxes.front();
    for (const CanvasBox& b : boxes)
        bounds = bounds.united(b);
    const double dx = rooms.front().printable.minX - bounds.minX;
    const double dy = rooms.front().printable.maxY - bounds.maxY;
    tried = boxes;
    for (CanvasBox& b : tried)
        b = {b.minX + dx, b.minY + dy, b.maxX + dx, b.maxY + dy};
    if (FitBoxesToRooms(tried, rooms)) {
        boxes = tried;
        return true;
    }
    return false;
}

Paper ownPaper(const DiagramState& state) {
    return {state.Pages, state.PaperSetting, state.DrawScale};
}

// The same sheets at another scale, the creator box at its default place.
Paper atScale(const DiagramState& state, double scale) {
    Paper p = ownPaper(state);
    p.scale = scale;
    GetPaperExtents(p.paper.paperCode, p.paper.orientation, scale, p.paper.paperHeight, p.paper.paperWidth);
    DgMakePageArea(p.pages, state.Direction, p.paper.paperWidth, p.paper.paperHeight, state.Pages.SheetsDown,
                   state.Pages.SheetsAcross);
    DgSetCreatorDefaultPos(p.pages, p.paper, scale);
    return p;
}

// More sheets down at the present scale, as the paper dialog would make
// them: every page printed, the last page last.
Paper withSheetsDown(const DiagramState& state, int16_t sheetsDown) {
    Paper p = ownPaper(state);
    DgMakePageArea(p.pages, state.Direction, p.paper.paperWidth, p.paper.paperHeight, sheetsDown,
                   state.Pages.SheetsAcross);
    const auto count = int16_t(p.pages.Areas.size());
    p.pages.PrintFlags.assign(p.pages.Areas.size(), 0);
    p.pages.FooterPageNo = count;
    if (p.pages.TitlePageNo > count)
        p.pages.TitlePageNo = 1;
    DgSetCreatorDefaultPos(p.pages, p.paper, p.scale);
    return p;
}

int percentOf(double scale) {
    return int(std::lround(scale * 100));
}

ListLayoutFit fitted(const Paper& p, std::vector<CanvasBox> boxes, bool changed) {
    ListLayoutFit fit;
    fit.outcome = ListLayoutFit::Outcome::Fitted;
    fit.boxes = std::move(boxes);
    fit.paperChanged = changed;
    fit.pages = p.pages;
    fit.paper = p.paper;
    fit.scale = p.scale;
    return fit;
}

ListLayoutFit notFitted(ListLayoutFit::Outcome outcome) {
    ListLayoutFit fit;
    fit.outcome = outcome;
    return fit;
}

} // namespace

ListLayoutFit FitListLayout(const DiagramState& state, const std::vector<CanvasBox>& outlines,
                            const AutoLayoutProgress& progress) {
    const Paper own = ownPaper(state);
    if (outlines.empty())
        return fitted(own, outlines, false);
    std::vector<CanvasBox> boxes = outlines;
    if (fitOn(own, boxes))
        return fitted(own, boxes, false);

    std::optional<Paper> byScale;
    std::vector<CanvasBox> scaleBoxes;
    for (double scale : Scales) {
        if (scale >= state.DrawScale - 1e-9)
            continue;
        Paper p = atScale(state, scale);
        scaleBoxes = outlines;
        if (fitOn(p, scaleBoxes)) {
            byScale = p;
            break;
        }
    }
    std::optional<Paper> bySheets;
    std::vector<CanvasBox> sheetBoxes;
    for (int16_t down = int16_t(state.Pages.SheetsDown + 1); down <= MostSheets; ++down) {
        Paper p = withSheetsDown(state, down);
        sheetBoxes = outlines;
        if (fitOn(p, sheetBoxes)) {
            bySheets = p;
            break;
        }
    }

    QString text = QStringLiteral("人物が用紙の印刷範囲に収まりません。") + CrLf;
    const QString keep = CrLf + QStringLiteral("（［いいえ］を選ぶと、用紙を変えずに整列します。）");
    tell(progress, AutoLayoutStage::Asking);
    MsgResult answer = MsgResult::Cancel;
    if (byScale) {
        const int percent = percentOf(byScale->scale);
        text += QStringLiteral("縮尺を%1%にすると収まります。").arg(percent);
        if (bySheets)
            text +=
                CrLf + QStringLiteral("縮尺を変えずに用紙を縦%1枚にしても収まります。").arg(bySheets->pages.SheetsDown);
        text += CrLf + CrLf + QStringLiteral("縮尺を%1%に変更して整列しますか？").arg(percent) + keep;
        answer = MsgBox(text, MsgButtons::YesNoCancel, MsgIcon::Question, CommandTitle);
    } else if (bySheets) {
        const int16_t down = bySheets->pages.SheetsDown;
        text += QStringLiteral("用紙を縦%1枚にすると収まります。").arg(down) + CrLf + CrLf +
                QStringLiteral("用紙を縦%1枚に変更して整列しますか？").arg(down) + keep;
        answer = MsgBox(text, MsgButtons::YesNoCancel, MsgIcon::Question, CommandTitle);
    } else {
        text += QStringLiteral("縮尺や用紙の枚数を変えても収まりません。") + CrLf + CrLf +
                QStringLiteral("このまま整列しますか？");
        answer = MsgBox(text, MsgButtons::YesNo, MsgIcon::Exclamation, CommandTitle) == MsgResult::Yes
                     ? MsgResult::No
                     : MsgResult::Cancel;
    }
    if (answer == MsgResult::Cancel)
        return notFitted(ListLayoutFit::Outcome::Cancelled);
    tell(progress, AutoLayoutStage::Started);
    if (answer == MsgResult::No)
        return notFitted(ListLayoutFit::Outcome::Unfitted);
    if (byScale)
        return fitted(*byScale, scaleBoxes, true);
    return fitted(*bySheets, sheetBoxes, true);
}

void ApplyListPaper(DiagramState& state, const ListLayoutFit& fit) {
    state.Pages = fit.pages;
    state.PaperSetting = fit.paper;
    state.DrawScale = fit.scale;
}
