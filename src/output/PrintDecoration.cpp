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

// A writing direction's lines as positions along them and across them (the
// order of the lines), in drawing coordinates: vertical lines run downwards
// and follow one another leftwards, horizontal lines run rightwards and
// follow one another downwards. Along its lines a block keeps the border
// clear of the page's edges.
struct Writing {
    bool vertical;

    QPointF at(double along, double across) const { return vertical ? QPointF(across, along) : QPointF(along, across); }
    double along(const QPointF& p) const { return vertical ? p.y() : p.x(); }
    // The sign of a step along the lines.
    double forward() const { return vertical ? -1 : 1; }
    bool beyond(double along, double end) const { return vertical ? along < end : along > end; }
    // Where a page's lines start and end along them.
    double start(const PageArea& p, double s) const { return vertical ? p.y2 - Border / s : p.x1 + Border / s; }
    double end(const PageArea& p, double s) const { return vertical ? p.y1 + Border / s : p.x2 - Border / s; }
    // The page edges the title and the footer positions are measured from,
    // across the lines.
    double titleEdge(const PageArea& p) const { return vertical ? p.x2 : p.y2; }
    double footerEdge(const PageArea& p) const { return vertical ? p.x1 : p.y1; }
    // Vertical writing sets the second title text and the note a little off
    // the line grid, as its title lines.
    double nudge() const { return vertical ? LineNudge : 0; }

    // A frame over the whole length of a page's lines, from the line side
    // at `across` by depth across them; a horizontal frame is whole units
    // long.
    void frame(PrintPreviewState& state, const PageArea& p, double across, double depth) const {
        const double s = state.scale;
        const double length = vertical ? -std::abs(end(p, s) - start(p, s))
                                       : VbText::roundToLong(std::abs(p.x2 - start(p, s) - Border / s));
        const QPointF size = at(length, -depth);
        DgAddDecorationFrame(state, at(start(p, s), across), size.x(), size.y());
    }
};

// The decorations in one writing direction (see DgSetDecoration and
// DgSetDecorationH).
void SetDecoration(PrintPreviewState& state, const Writing& w, int16_t headerPage, int16_t headerPos,
                   const QString& title, const QString& documentName, const QString& date, const QStringList& addresses,
                   int16_t addressCount, int16_t footerPage, int16_t footerPos, const QString& footer) {
    const PageArea& p = BeginDecoration(state, headerPage, headerPos, footerPage, footer);
    const double s = state.scale;
    const double side = w.titleEdge(p) - headerPos / s; // the title frame's first side
    const double end = w.end(p, s);
    const double lineStart = w.start(p, s) + w.forward() * TitleHeight; // where every line starts
    const int16_t W = WrapWidth(std::abs(end - lineStart));

    int16_t lines = 1;
    double across = side - LinePitch;
    double along = lineStart;
    if (!title.isEmpty()) {
        const QStringList wrapped = Wrap(title, W);
        const CanvasEntity* last =
            AddLines(state, wrapped, w.at(lineStart, across - LineNudge), w.at(0, -LinePitch), w.vertical);
        lines = int16_t(wrapped.size());
        across -= LinePitch * (lines - 1);
        along = w.along(EndOf(last)) + w.forward() * TextGap;
    }
    if (!documentName.isEmpty()) {
        CanvasEntity* e = AddText(state, documentName, w.at(along, across - w.nudge()), TitleHeight, w.vertical);
        if (w.beyond(w.along(EndOf(e)), end)) {
            across -= LinePitch;
            ++lines;
            e->setInsertionPoint(w.at(lineStart, across));
        }
        along = w.along(EndOf(e)) + w.forward() * TextGap;
    }
    if (!date.isEmpty()) {
        CanvasEntity* e = AddText(state, date, w.at(along, across + NoteInset - w.nudge()), NoteHeight, w.vertical);
        if (w.beyond(w.along(EndOf(e)), end)) {
            // A line of its own, ending a little before the border.
            across -= LinePitch;
            ++lines;
            e->setInsertionPoint(w.at(end - w.forward() * e->advance() - w.forward() * EndGap, across + NoteInset));
        }
    }
    state.margins.titleLines = lines;

    double F = 0;
    if (!title.isEmpty() || !date.isEmpty()) {
        F = lines * LinePitch + FrameExtra;
        w.frame(state, p, side, F);
    }
    const int count = std::min<int>(addressCount, addresses.size());
    for (int i = 0; i < count; ++i)
        AddText(state, addresses[i], w.at(lineStart, side - F - AddressPitch - AddressPitch * i), NoteHeight,
                w.vertical);

    // The footer's lines and position are recorded even when its page is
    // no page.
    if (footer.isEmpty())
        return;
    const QStringList footerLines = Wrap(footer, W);
    state.footerLines = int16_t(footerLines.size());
    state.footerPosition = footerPos;
    if (!IsPage(state, footerPage))
        return;
    const PageArea& f = state.pages[footerPage];
    const double depth = footerLines.size() * LinePitch + FrameExtra;
    const double footerSide = w.footerEdge(f) + footerPos / s + depth; // the footer frame's first side
    AddLines(state, footerLines, w.at(w.start(f, s) + w.forward() * TitleHeight, footerSide - LinePitch - LineNudge),
             w.at(0, -LinePitch), w.vertical);
    w.frame(state, f, footerSide, depth);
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
    SetDecoration(state, Writing{true}, intHeaderPageID, intHeaderPos, strPersonName, strDocumentName, strCreateDate,
                  strAddressData, intAddressDataNum, intFooterPageID, intFooterPos, strFooter);
}

void DgSetDecorationH(PrintPreviewState& state, int16_t intHeaderPageID, int16_t intHeaderPos,
                      const QString& strPersonName, const QString& strDocumentName, const QString& strCreateDate,
                      const QStringList& strAddressData, int16_t intAddressDataNum, int16_t intFooterPageID,
                      int16_t intFooterPos, const QString& strFooter) {
    SetDecoration(state, Writing{false}, intHeaderPageID, intHeaderPos, strPersonName, strDocumentName, strCreateDate,
                  strAddressData, intAddressDataNum, intFooterPageID, intFooterPos, strFooter);
}
