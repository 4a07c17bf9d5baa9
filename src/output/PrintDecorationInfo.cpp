/*
 * Composes the title of each printed page and the creator block of the footer page into the
 * preview's document. DgSetDecorationInfo resets the title records in state, then walks the
 * printed pages: DrawTitle returns its line count, from which state.margins keeps the largest, and
 * DrawCreatorBlock draws its rows downwards and its frame last. Drawing y grows upwards, so a step
 * down the paper subtracts.
 */
#include "output/PrintDecorationInfo.h"

#include "common/modQuorvane_text.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/PageMargins.h"
#include "output/PrintDecoration.h"
#include "output/PrintDrawingPerson.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbText.h"

#include <algorithm>
#include <cmath>

namespace {

// Paper millimetres.
constexpr double TitleHeight = 4;
constexpr double TitleDrop = 0.4; // the title's baseline sits this much lower in its band
constexpr double TitlePitch = 6;  // title height and a gap of 2
constexpr double RowHeight = 3;
constexpr double RowGap = 2;
constexpr double FirstRowDrop = 5;      // first baseline below the frame's top
constexpr double CentreSpare = 4;       // rows are centred only with this much room to spare
constexpr double HeadingColumn = 3;     // "申出人：", "作成日：", "作成者："
constexpr double SubHeadingColumn = 19; // "住所" or "事務所", "氏名"
constexpr double ValueColumn = 32;
constexpr int16_t CreatorWrapBytes = 40;

CanvasEntity* AddText(PrintPreviewState& state, const QString& text, double x, double y, double height) {
    return DgAddText(state, text, x, y, height, DgTextStyle::MSMincho, PrintLayer::Decoration);
}

// The title lines of one page, centred across it; returns their number.
int DrawTitle(PrintPreviewState& state, const PageArea& k, const QStringList& lines, int16_t titlePosition) {
    const double s = state.scale;
    // The first baseline lies titlePosition + 4.4 paper mm below the page's top edge: position 10
    // at scale 0.5 gives 14.4 / 0.5 = 28.8 drawing units.
    double y = k.y2 - (titlePosition + TitleHeight + TitleDrop) / s;
    for (const QString& line : lines) {
        CanvasEntity* e = AddText(state, line, k.x1, y, TitleHeight / s);
        // The width is asked of the entity itself, so the line is added at the left edge first and
        // then moved to half its advance left of the page's middle.
        e->setInsertionPoint({(k.x1 + k.x2) / 2 - e->advance() / 2, y});
        y -= TitlePitch / s;
    }
    return lines.size();
}

QStringList CreatorLines(const QString& text) {
    QStringList lines;
    if (!text.isEmpty())
        SplitTextByByte(text, CreatorWrapBytes, lines);
    return lines;
}

void DrawCreatorBlock(PrintPreviewState& state, const PageArea& k, const QPointF& position,
                      const PrintSettingInfoData& settings, int16_t blockHeight) {
    const double s = state.scale;
    const double X = k.x1 + position.x();
    const double Ytop = k.y2 - position.y();
    const double Hc = blockHeight / s;
    double Ybot = Ytop - Hc;
    const double th = RowHeight / s;
    const double gap = RowGap / s;
    const double c0 = X + HeadingColumn / s;
    const double c1 = X + SubHeadingColumn / s;
    const double c2 = X + ValueColumn / s;
    const QStringList address = CreatorLines(settings.CreatorAddr);
    const QStringList name = CreatorLines(settings.CreatorName);
    const bool applicant = !settings.OfferPersonName.isEmpty();
    // An empty date, address or name still takes its row.
    const int N = (applicant ? 1 : 0) + 1 + std::max<int>(1, address.size()) + std::max<int>(1, name.size());
    // An applicant, two address lines and one name line make N = 5: 4 gaps of 2 and 5 rows of 3,
    // 23 mm on paper.
    const double rowsHeight = (N - 1) * gap + N * th;

    double y = Ytop - FirstRowDrop / s;
    // Those 23 mm are centred in a block of 40 but start from the top in one of 27, since the
    // comparison is strict. Subtracting th turns the rows' upper edge into the first baseline.
    if (settings.CreatorVAlign == 0 && rowsHeight + CentreSpare / s < Hc)
        y = rowsHeight / 2 + (Ytop + Ybot) / 2 - th;
    auto advance = [&] { y -= th + gap; };
    // Leaves y on the last line drawn, or where it was for an empty list, so the caller makes the
    // step to the next row.
    auto values = [&](const QStringList& lines) {
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                advance();
            AddText(state, lines[i], c2, y, th);
        }
    };

    if (applicant) {
        AddText(state, QStringLiteral("申出人："), c0, y, th);
        AddText(state, settings.OfferPersonName, c2, y, th);
        advance();
    }
    AddText(state, QStringLiteral("作成日："), c0, y, th);
    if (!settings.Date.isEmpty())
        AddText(state, settings.Date, c2, y, th);
    advance();
    AddText(state, QStringLiteral("作成者："), c0, y, th);
    AddText(state, settings.CreatorAddrType == 0 ? QStringLiteral("住所") : QStringLiteral("事務所"), c1, y, th);
    values(address);
    advance();
    AddText(state, QStringLiteral("氏名"), c1, y, th);
    values(name);
    // Keeps one gap below the last baseline: five rows from the top end at 5 + 4 × 5 = 25 mm and
    // need 27, so a block of 20 grows to 27. Centred rows have more than 2 mm left here and never
    // move the frame.
    y -= gap;
    // Rows that do not fit take the frame down with them.
    Ybot = std::min(Ybot, y);
    DgAddDecorationFrame(state, {X, Ybot}, ListCreatorBlockWidth / s, Ytop - Ybot);
}

} // namespace

void DgSetDecorationInfo(PrintPreviewState& state, int16_t intTitlePos, int16_t intFooterPageID, double dblCreatorX,
                         double dblCreatorY, const PrintSettingInfoData& settings, int16_t intCreatorHeight) {
    if (state.pageCount < 1 || state.pages.empty())
        throw RuntimeError::subscriptOutOfRange();
    state.titlePage = 0;
    state.footerPage = intFooterPageID;
    state.margins.titleLines = 1;
    state.margins.titlePosition = intTitlePos;

    const std::vector<int> printed = PagesToPrint(state);
    // The wrap width is reckoned on paper, where the title and its borders
    // keep their size at every scale.
    const PageArea& first = state.pages[0];
    const double paperWidth = (first.x2 - first.x1) * state.scale;

    // n numbers the printed pages and k indexes all pages: if pages 0, 2 and 3 print, page 2 is
    // titled as 2 of 3.
    for (size_t n = 0; n < printed.size(); ++n) {
        const int k = printed[n];
        const PageArea& page = state.pages[size_t(k)];
        if (!settings.Title.isEmpty()) {
            const QStringList title = ListTitleLines(settings.Title, paperWidth, int(n) + 1, int(printed.size()));
            const int lines = DrawTitle(state, page, title, intTitlePos);
            state.margins.titleLines = std::max(state.margins.titleLines, lines);
        }
        if (settings.PrintCreator == 1 && k == intFooterPageID)
            DrawCreatorBlock(state, page, {dblCreatorX, dblCreatorY}, settings, intCreatorHeight);
    }
}
