#include "output/PrintDecoration.h"

#include "common/modQuorvane_text.h"
#include "drawing/DgCanvasNames.h"
#include "output/PrintDrawingPerson.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbText.h"

#include <algorithm>
#include <cmath>

namespace {

// Paper millimetres kept free at the page's edges across the title and the
// footer frames.
constexpr double Border = 20;
// Drawing units.
constexpr double TitleHeight = 4.0; // title, second title text, footer lines
constexpr double NoteHeight = 3.0;  // creation note, address lines
constexpr double LinePitch = 6;     // title and footer lines: 4.0 and a gap of 2
constexpr double AddressPitch = 5;  // address lines: 3.0 and a gap of 2
constexpr double FrameExtra = 2;    // a frame is lines x pitch + 2 thick
constexpr double TextGap = 10;      // between the texts that share a line
constexpr double EndGap = 4;        // a moved note ends this far before the border
// A 3.0 note sits in the middle of a 4.0 line.
constexpr double NoteInset = (TitleHeight - NoteHeight) / 2;
// Title lines sit this far off the line grid, towards the frame's middle.
constexpr double LineNudge = 0.3;
// The character width the wrap width is reckoned with: a little wider than
// the 4.0 text's advance per two bytes, so lines keep clear of the border.
constexpr double WrapCharWidth = 4.68;

constexpr int16_t FramePen = 7;
constexpr int16_t FrameWeight = 20;

bool IsPage(const PrintPreviewState& state, int index) {
    return index >= 0 && index < state.pageCount && index < int(state.pages.size());
}

// Records what both directions record before they draw and gives the page
// the title block goes on: the title page when it is a page, else page 0.
const PageArea& BeginDecoration(PrintPreviewState& state, int16_t headerPage, int16_t headerPos, int16_t footerPage,
                                const QString& footer) {
    if (state.pageCount < 1 || state.pages.empty())
        throw RuntimeError::subscriptOutOfRange();
    state.titlePage = headerPage;
    state.footerPage = footer.isEmpty() ? int16_t(-1) : footerPage;
    state.margins.titlePosition = headerPos;
    state.margins.titleLines = 1;
    state.footerPosition = 0;
    state.footerLines = 0;
    return IsPage(state, headerPage) ? state.pages[headerPage] : state.pages[0];
}

// Wrap width in bytes for a usable line length of the title page.
int16_t WrapWidth(double length) {
    return CheckedInt16(2 * int64_t(std::floor(length / WrapCharWidth)));
}

QStringList Wrap(const QString& text, int16_t wrapWidth) {
    QStringList lines;
    SplitTextByByte(text, wrapWidth, lines);
    return lines;
}

// Wraps the footer and records its lines and position; no lines without a
// footer text.
QStringList FooterLines(PrintPreviewState& state, const QString& footer, int16_t wrapWidth, int16_t footerPos) {
    if (footer.isEmpty())
        return {};
    const QStringList lines = Wrap(footer, wrapWidth);
    state.footerLines = int16_t(lines.size());
    state.footerPosition = footerPos;
    return lines;
}

CanvasEntity* AddText(PrintPreviewState& state, const QString& text, const QPointF& at, double height, bool vertical) {
    CanvasEntity* e = DgAddText(state, text, at.x(), at.y(), height,
                                vertical ? DgTextStyle::VMSMincho : DgTextStyle::MSMincho, PrintLayer::Decoration);
    if (vertical)
        e->setRotation(DgVerticalTextRotation);
    return e;
}

// Lines one after another from `first`, each `step` further on; returns the
// last.
const CanvasEntity* AddLines(PrintPreviewState& state, const QStringList& lines, const QPointF& first,
                             const QPointF& step, bool vertical) {
    const CanvasEntity* last = nullptr;
    for (int i = 0; i < lines.size(); ++i)
        last = AddText(state, lines[i], first + step * i, TitleHeight, vertical);
    return last;
}

// The end of a text's baseline.
QPointF EndOf(const CanvasEntity* text) {
    return text->corners()[1];
}

} // namespace

CanvasEntity* DgAddDecorationFrame(PrintPreviewState& state, const QPointF& corner, double width, double height) {
    CanvasEntity* frame = state.document.addRect(corner, width, height);
    frame->setColorIndex(FramePen);
    frame->setLineType(CanvasLineType::Solid);
    frame->setLineWeight(FrameWeight);
    frame->setFillMode(0);
    frame->setLayer(PrintLayer::Decoration);
    return frame;
}

void DgSetDecoration(PrintPreviewState& state, int16_t intHeaderPageID, int16_t intHeaderPos,
                     const QString& strPersonName, const QString& strDocumentName, const QString& strCreateDate,
                     const QStringList& strAddressData, int16_t intAddressDataNum, int16_t intFooterPageID,
                     int16_t intFooterPos, const QString& strFooter) {
    const PageArea& p = BeginDecoration(state, intHeaderPageID, intHeaderPos, intFooterPageID, strFooter);
    const double s = state.scale;
    const double X0 = p.x2 - intHeaderPos / s; // the title frame's right side
    const double Ytop = p.y2 - Border / s;
    const double Ybot = p.y1 + Border / s;
    const double Ystart = Ytop - TitleHeight; // where every column starts
    const int16_t W = WrapWidth(std::abs(Ybot - Ystart));

    // Columns leftwards, each read downwards.
    int16_t columns = 1;
    double x = X0 - LinePitch;
    double y = Ystart;
    if (!strPersonName.isEmpty()) {
        const QStringList lines = Wrap(strPersonName, W);
        const CanvasEntity* last = AddLines(state, lines, {x - LineNudge, Ystart}, {-LinePitch, 0}, true);
        columns = int16_t(lines.size());
        x -= LinePitch * (columns - 1);
        y = EndOf(last).y() - TextGap;
    }
    if (!strDocumentName.isEmpty()) {
        CanvasEntity* e = AddText(state, strDocumentName, {x - LineNudge, y}, TitleHeight, true);
        if (EndOf(e).y() < Ybot) {
            x -= LinePitch;
            ++columns;
            e->setInsertionPoint({x, Ystart});
        }
        y = EndOf(e).y() - TextGap;
    }
    if (!strCreateDate.isEmpty()) {
        CanvasEntity* e = AddText(state, strCreateDate, {x + NoteInset - LineNudge, y}, NoteHeight, true);
        if (EndOf(e).y() < Ybot) {
            // A column of its own, ending a little above the border.
            x -= LinePitch;
            ++columns;
            e->setInsertionPoint({x + NoteInset, Ybot + e->advance() + EndGap});
        }
    }
    state.margins.titleLines = columns;

    double F = 0;
    if (!strPersonName.isEmpty() || !strCreateDate.isEmpty()) {
        F = columns * LinePitch + FrameExtra;
        DgAddDecorationFrame(state, {X0, Ytop}, -F, -std::abs(Ybot - Ytop));
    }
    const int addresses = std::min<int>(intAddressDataNum, strAddressData.size());
    for (int i = 0; i < addresses; ++i)
        AddText(state, strAddressData[i], {X0 - F - AddressPitch - AddressPitch * i, Ystart}, NoteHeight, true);

    const QStringList footer = FooterLines(state, strFooter, W, intFooterPos);
    if (footer.isEmpty() || !IsPage(state, intFooterPageID))
        return;
    const PageArea& f = state.pages[intFooterPageID];
    const double Xl = f.x1 + intFooterPos / s;
    const double Ytf = f.y2 - Border / s;
    const double Wf = footer.size() * LinePitch + FrameExtra;
    const double Xr = Xl + Wf;
    AddLines(state, footer, {Xr - LinePitch - LineNudge, Ytf - TitleHeight}, {-LinePitch, 0}, true);
    DgAddDecorationFrame(state, {Xr, Ytf}, -Wf, -std::abs(f.y1 + Border / s - Ytf));
}

void DgSetDecorationH(PrintPreviewState& state, int16_t intHeaderPageID, int16_t intHeaderPos,
                      const QString& strPersonName, const QString& strDocumentName, const QString& strCreateDate,
                      const QStringList& strAddressData, int16_t intAddressDataNum, int16_t intFooterPageID,
                      int16_t intFooterPos, const QString& strFooter) {
    const PageArea& p = BeginDecoration(state, intHeaderPageID, intHeaderPos, intFooterPageID, strFooter);
    const double s = state.scale;
    const double XL = p.x1 + Border / s;
    const double XR = p.x2 - Border / s;
    const double YT = p.y2 - intHeaderPos / s; // the title frame's top
    const double Xstart = XL + TitleHeight;    // where every row starts
    const int16_t W = WrapWidth(std::abs(XR - Xstart));

    // Rows downwards, each read rightwards.
    int16_t rows = 1;
    double x = Xstart;
    double y = YT - LinePitch;
    if (!strPersonName.isEmpty()) {
        const QStringList lines = Wrap(strPersonName, W);
        const CanvasEntity* last = AddLines(state, lines, {Xstart, y - LineNudge}, {0, -LinePitch}, false);
        rows = int16_t(lines.size());
        y -= LinePitch * (rows - 1);
        x = EndOf(last).x() + TextGap;
    }
    if (!strDocumentName.isEmpty()) {
        CanvasEntity* e = AddText(state, strDocumentName, {x, y}, TitleHeight, false);
        if (EndOf(e).x() > XR) {
            y -= LinePitch;
            ++rows;
            e->setInsertionPoint({Xstart, y});
        }
        x = EndOf(e).x() + TextGap;
    }
    if (!strCreateDate.isEmpty()) {
        CanvasEntity* e = AddText(state, strCreateDate, {x, y + NoteInset}, NoteHeight, false);
        if (EndOf(e).x() > XR) {
            // A row of its own, ending a little left of the border.
            y -= LinePitch;
            ++rows;
            e->setInsertionPoint({XR - e->advance() - EndGap, y + NoteInset});
        }
    }
    state.margins.titleLines = rows;

    double F = 0;
    if (!strPersonName.isEmpty() || !strCreateDate.isEmpty()) {
        F = rows * LinePitch + FrameExtra;
        DgAddDecorationFrame(state, {XL, YT}, VbText::roundToLong(std::abs(p.x2 - XL - Border / s)), -F);
    }
    const int addresses = std::min<int>(intAddressDataNum, strAddressData.size());
    for (int i = 0; i < addresses; ++i)
        AddText(state, strAddressData[i], {Xstart, YT - F - AddressPitch - AddressPitch * i}, NoteHeight, false);

    const QStringList footer = FooterLines(state, strFooter, W, intFooterPos);
    if (footer.isEmpty() || !IsPage(state, intFooterPageID))
        return;
    const PageArea& f = state.pages[intFooterPageID];
    const double XLf = f.x1 + Border / s;
    const double YB = f.y1 + intFooterPos / s; // the footer frame's bottom
    const double Hf = footer.size() * LinePitch + FrameExtra;
    const double YTf = YB + Hf;
    AddLines(state, footer, {XLf + TitleHeight, YTf - LinePitch - LineNudge}, {0, -LinePitch}, false);
    DgAddDecorationFrame(state, {XLf, YTf}, VbText::roundToLong(std::abs(f.x2 - XLf - Border / s)), -Hf);
}
