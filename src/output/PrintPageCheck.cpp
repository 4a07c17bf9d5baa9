/*
 * Judges where the person boxes of a statutory list would land in print, words the findings as a
 * question and asks the user whether to go on. GatherPrintPersonBoxes takes outlines, names and
 * two flags from the diagram; the checks read them from the print state, so they must be recorded
 * there first. CheckPrintPages gives its findings as indexes into personBoxes, which
 * MarkPrintFaults turns into outlines and PrintFaultMessage into names, so that list must not be
 * reordered in between. Coordinates grow upward: lower on a page means a smaller y.
 */
#include "output/PrintPageCheck.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/PageMargins.h"
#include "drawing/modDgLineRoute.h"
#include "drawing/modDgMarginInfo.h"
#include "drawing/modDgPageFit.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/core/VbText.h"
#include "platform/ui/MsgBox.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <numeric>
#include <optional>

namespace {

const QString CrLf = QStringLiteral("\r\n");
// Slack for rounding, in drawing units. Both tests below use it in the box's favour: overlaps asks
// for more than this much, within forgives this much.
constexpr double Tolerance = 1e-6;

// Overlapping with some area; boxes that only touch do not.
bool overlaps(const CanvasBox& a, const CanvasBox& b) {
    // With a ending at x = 10 and b starting at 10, 10 < 10 - Tolerance fails, so neighbours
    // sharing an edge pass.
    return a.minX < b.maxX - Tolerance && b.minX < a.maxX - Tolerance && a.minY < b.maxY - Tolerance &&
           b.minY < a.maxY - Tolerance;
}

// Edges that coincide count as inside, so a box may fill the outer one exactly.
bool within(const CanvasBox& inner, const CanvasBox& outer) {
    return inner.minX >= outer.minX - Tolerance && inner.maxX <= outer.maxX + Tolerance &&
           inner.minY >= outer.minY - Tolerance && inner.maxY <= outer.maxY + Tolerance;
}

// A page's two corners may come in either order; the comparisons here need the smaller value as
// the minimum.
CanvasBox boxOf(const PageArea& page) {
    return {std::min(page.x1, page.x2), std::min(page.y1, page.y2), std::max(page.x1, page.x2),
            std::max(page.y1, page.y2)};
}

// The frames the composition drew on the Decoration layer: the creator block.
std::vector<CanvasBox> creatorBlocks(const PrintPreviewState& print) {
    // Kind and layer alone identify a block: a rectangle on the Decoration layer counts whichever
    // page it lies on.
    std::vector<CanvasBox> out;
    for (const CanvasEntity* e : print.document.entities())
        if (e->kind() == CanvasEntityKind::Rect && e->layer() == PrintLayer::Decoration)
            out.push_back(e->boundingBox());
    return out;
}

// Where one box lies; false when it prints as it should.
bool placeFault(const PrintPreviewState& print, const std::vector<int>& pages, const std::vector<CanvasBox>& creators,
                const CanvasBox& box, PrintFaultKind& kind) {
    // Gathers what holds on the pages the box touches, then reports one kind by precedence. kind
    // is left unset when the result is false.
    const PageMargins& margins = print.margins;
    bool onPage = false, inside = false, title = false, certification = false;
    for (int k : pages) {
        const PageArea& page = print.pages[size_t(k)];
        if (!overlaps(boxOf(page), box))
            continue;
        onPage = true;
        // The certification band is tested on the footer page alone, and the printable area is
        // asked for with the same distinction.
        const bool last = k == print.footerPage;
        title = title || overlaps(ListTitleBand(page, margins, print.scale), box);
        certification = certification || (last && overlaps(ListCertificationBand(page, margins, print.scale), box));
        // One page that holds the box whole is enough. A box lying across two pages fits inside
        // neither and ends up as Cut.
        inside = inside || within(box, ListPrintableArea(page, margins, print.scale, last));
    }
    const bool creator =
        std::any_of(creators.begin(), creators.end(), [&](const CanvasBox& c) { return overlaps(c, box); });
    // The order decides which kind is named when several hold. Cut comes last, so a box that is in
    // a band and also outside the printable area is reported by the band.
    if (!onPage)
        kind = PrintFaultKind::OffPage;
    else if (title)
        kind = PrintFaultKind::Title;
    else if (creator)
        kind = PrintFaultKind::Creator;
    else if (certification)
        kind = PrintFaultKind::Certification;
    else if (!inside)
        kind = PrintFaultKind::Cut;
    else
        return false;
    return true;
}

// The closing note that ends the list: the last in print order of the
// pages to print, the lowest on its page.
struct ClosingNote {
    size_t order = 0; // position in the pages to print
    CanvasBox box;
};

// Gives nothing when no text entity reads exactly DgMarginInfoText on a page to print; the
// after-note check is then skipped.
std::optional<ClosingNote> closingNote(const PrintPreviewState& print, const std::vector<int>& pages) {
    std::optional<ClosingNote> last;
    for (const CanvasEntity* e : print.document.entities()) {
        if (e->kind() != CanvasEntityKind::Text || e->text() != DgMarginInfoText)
            continue;
        const CanvasBox box = e->boundingBox();
        // The middle point places the note, so one that hangs over a page's edge still belongs to
        // a single page.
        const QPointF middle((box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2);
        for (size_t k = 0; k < pages.size(); ++k) {
            const CanvasBox page = boxOf(print.pages[size_t(pages[k])]);
            if (middle.x() < page.minX || middle.x() > page.maxX || middle.y() < page.minY || middle.y() > page.maxY)
                continue;
            // A later page wins over an earlier one, and on the same page the lower top wins: of
            // two notes with tops at 120 and 80, the one at 80 is kept.
            if (!last || k > last->order || (k == last->order && box.maxY < last->box.maxY))
                last = ClosingNote{k, box};
            break;
        }
    }
    return last;
}

// Whether the box prints after the note: on its page with its top below the
// note's top, or on a later page to print.
bool afterNote(const PrintPreviewState& print, const std::vector<int>& pages, const ClosingNote& note,
               const CanvasBox& box) {
    // A box across several pages counts as after the note as soon as one of them says so. With the
    // note's top at 80, a box on its page with its top at 75 is after it, one at 80 or 90 is not.
    for (size_t k = 0; k < pages.size(); ++k) {
        if (!overlaps(boxOf(print.pages[size_t(pages[k])]), box))
            continue;
        if (k > note.order || (k == note.order && box.maxY < note.box.maxY - Tolerance))
            return true;
    }
    return false;
}

// The kinds of finding with their headings, in the order the message lists
// them.
const std::pair<PrintFaultKind, const char16_t*> FaultHeadings[] = {
    {PrintFaultKind::Cut, u"用紙の端や余白で切れる"},
    {PrintFaultKind::OffPage, u"印刷するページにない"},
    {PrintFaultKind::Overlap, u"ほかの人物と重なる"},
    {PrintFaultKind::Title, u"タイトルに重なる"},
    {PrintFaultKind::Creator, u"作成者欄に重なる"},
    {PrintFaultKind::Certification, u"認証文貼付欄に重なる"},
    {PrintFaultKind::AfterNote, u"「以下余白」より後にある"},
    {PrintFaultKind::Apart, u"被相続人の家族とつながっていない"},
    {PrintFaultKind::LineHidden, u"線がほかの人物の下を通る"},
};

// The persons whose relation lines (drawn from their boxes) run under a
// box they do not join, found through the document's look-up of places.
QSet<int32_t> personsWithHiddenLines(const CanvasDocument& document) {
    QSet<int32_t> persons;
    // Built once and shared by the whole loop, which leaves the document unchanged.
    const DgBoxesNear near = DgDocumentBoxesNear(document);
    for (const CanvasEntity* line : document.entities()) {
        // The cheap tests on kind, layer and data come first, so the search for boxes runs for
        // relation lines alone.
        if (line->kind() != CanvasEntityKind::Polyline ||
            (line->layer() != DgLayer::RelationLine && line->layer() != DgLayer::RelationLineDbl) ||
            !line->findExtData(DgXData::RelationType) || !DgLineRunsUnderABox(document, *line, near))
            continue;
        // The line is charged to the person at its HJoint1 end; the box at the other end gets no
        // mark from it. A line without a frame there is passed over.
        if (const CanvasEntity* frame = DgJointFrame(document, *line, DgXData::HJoint1))
            persons.insert(GetEntityExtData(*frame, DgXData::PersonID, 0).toInt());
    }
    return persons;
}

} // namespace

// The order of the outlines becomes the order of personBoxes, and so the numbering the findings
// use.
std::vector<PrintPersonBox> GatherPrintPersonBoxes(const DiagramState& state) {
    const std::vector<int32_t> apartIds = state.gclsPerson.PersonsApartFromDecedent();
    const QSet<int32_t> apart(apartIds.begin(), apartIds.end());
    // CheckPrintPages reports nothing for other kinds of diagram, so the search is spared there.
    const QSet<int32_t> hidden =
        state.IsStatutoryList() ? personsWithHiddenLines(state.Document) : QSet<int32_t>();
    std::vector<PrintPersonBox> out;
    for (const PersonOutline& p : PersonOutlines(state.Document)) {
        PersonData person;
        QString name;
        // A box whose person has no data is still recorded, with an empty name, so that its
        // position is checked too.
        if (state.gclsPerson.GetPersonData(p.personId, person))
            name = VbText::trim(person.surname + QChar(0x3000) + person.givenName);
        out.push_back({name, p.outline, apart.contains(p.personId), hidden.contains(p.personId)});
    }
    return out;
}

std::vector<PrintFault> CheckPrintPages(const PrintPreviewState& print) {
    std::vector<PrintFault> faults;
    if (print.figureType != DiagramKind::StatutoryList)
        return faults;
    const std::vector<CanvasBox> creators = creatorBlocks(print);
    const std::vector<int> pages = PagesToPrint(print);
    const std::vector<PrintPersonBox>& boxes = print.personBoxes;
    const std::optional<ClosingNote> note = closingNote(print, pages);
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Holds a value only after placeFault returns true.
        PrintFaultKind kind;
        if (placeFault(print, pages, creators, boxes[i].outline, kind))
            faults.push_back({kind, int(i), -1});
        else if (note && afterNote(print, pages, *note, boxes[i].outline))
            faults.push_back({PrintFaultKind::AfterNote, int(i), -1});
        // Apart and LineHidden do not depend on the position, so a box can carry them besides a
        // finding on where it lies.
        if (boxes[i].apart)
            faults.push_back({PrintFaultKind::Apart, int(i), -1});
        if (boxes[i].lineHidden)
            faults.push_back({PrintFaultKind::LineHidden, int(i), -1});
    }
    // Overlaps by a sweep along x.
    std::vector<int> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return boxes[size_t(a)].outline.minX < boxes[size_t(b)].outline.minX; });
    std::vector<PrintFault> pairs;
    for (size_t a = 0; a < order.size(); ++a) {
        const CanvasBox& first = boxes[size_t(order[a])].outline;
        for (size_t b = a + 1; b < order.size(); ++b) {
            const CanvasBox& second = boxes[size_t(order[b])].outline;
            // The boxes are sorted by left edge, so nothing further on can reach back. If first
            // spans 0 to 30 and the next ones start at 20 and 45, the one at 20 is compared and
            // the one at 45 ends the loop.
            if (second.minX >= first.maxX)
                break;
            // The smaller index goes first whichever box the sweep met first, which gives each
            // pair one form to sort by.
            if (overlaps(first, second))
                pairs.push_back({PrintFaultKind::Overlap, std::min(order[a], order[b]), std::max(order[a], order[b])});
        }
    }
    // Back from the sweep's left-to-right order to the order of the boxes, so that the message
    // does not follow positions on the page.
    std::sort(pairs.begin(), pairs.end(), [](const PrintFault& x, const PrintFault& y) {
        return x.box != y.box ? x.box < y.box : x.other < y.other;
    });
    faults.insert(faults.end(), pairs.begin(), pairs.end());
    return faults;
}

std::vector<int> EmptyPrintPages(const PrintPreviewState& print) {
    std::vector<int> empty;
    if (print.figureType != DiagramKind::StatutoryList || print.personBoxes.empty())
        return empty;
    const std::vector<int> pages = PagesToPrint(print);
    // k counts the pages to print, not the state's pages: if pages 0, 2 and 3 print and page 2 is
    // empty, the number given is 2.
    for (size_t k = 0; k < pages.size(); ++k) {
        const CanvasBox page = boxOf(print.pages[size_t(pages[k])]);
        if (std::none_of(print.personBoxes.begin(), print.personBoxes.end(),
                         [&](const PrintPersonBox& b) { return overlaps(page, b.outline); }))
            empty.push_back(int(k) + 1);
    }
    return empty;
}

QString PrintFaultMessage(const PrintPreviewState& print, const std::vector<PrintFault>& faults, const QString& verb) {
    auto nameOf = [&](int index) { return print.personBoxes[size_t(index)].name; };
    const std::vector<int> emptyPages = EmptyPrintPages(print);
    // Pages alone are no person printed wrongly: the heading says what they are.
    const bool pagesOnly = faults.empty() && print.unrecordedHeirs.isEmpty() && !emptyPages.empty();
    // An empty verb is allowed; ConfirmPrintPages uses it to get a text that is the same for every
    // action.
    QString text = (pagesOnly ? QStringLiteral("このまま%1すると、人物のないページが%1されます。")
                              : QStringLiteral("このまま%1すると、次の人物が正しく%1されません。"))
                       .arg(verb) +
                   CrLf;
    for (const auto& [kind, heading] : FaultHeadings) {
        QStringList names;
        for (const PrintFault& f : faults) {
            if (f.kind != kind)
                continue;
            const QString entry = kind == PrintFaultKind::Overlap
                                      ? nameOf(f.box) + QStringLiteral("と") + nameOf(f.other)
                                      : nameOf(f.box);
            // Entries are compared as text, so boxes with the same name appear once under a
            // heading.
            if (!names.contains(entry))
                names << entry;
        }
        if (!names.isEmpty())
            text += CrLf + QString::fromUtf16(heading) + QStringLiteral("：") + names.join(QStringLiteral("、"));
    }
    if (!emptyPages.empty()) {
        QStringList pages;
        for (int page : emptyPages)
            pages << VbText::toWide(QString::number(page)) + QStringLiteral("ページ目");
        text += CrLf + QStringLiteral("人物のないページ：") + pages.join(QStringLiteral("、"));
    }
    if (!print.unrecordedHeirs.isEmpty())
        text += CrLf + QStringLiteral("相続人ですが相続情報に入っていない（相続再設定が必要）：") +
                print.unrecordedHeirs.join(QStringLiteral("、"));
    // arg applies to the closing question alone, so a "%1" inside a person's name is left as it
    // is.
    return text + CrLf + CrLf + QStringLiteral("このまま%1しますか？").arg(verb);
}

std::vector<PrintFault> MarkPrintFaults(PrintPreviewState& print) {
    const std::vector<PrintFault> faults = CheckPrintPages(print);
    // Cleared first, so marks of an earlier check vanish even when nothing is found now. A box
    // with several findings is entered once for each.
    print.faultyBoxes.clear();
    for (const PrintFault& f : faults) {
        print.faultyBoxes.push_back(print.personBoxes[size_t(f.box)].outline);
        if (f.other >= 0)
            print.faultyBoxes.push_back(print.personBoxes[size_t(f.other)].outline);
    }
    return faults;
}

bool ConfirmPrintPages(PrintPreviewState& print, const QString& title, const QString& verb, QWidget* owner) {
    // The marks are renewed before any early return, so the preview gets them also when no
    // question is asked.
    const std::vector<PrintFault> faults = MarkPrintFaults(print);
    if (faults.empty() && print.unrecordedHeirs.isEmpty() && EmptyPrintPages(print).empty())
        return true;
    // The findings without the action's verb: a Yes before printing also
    // covers the images and the PDF of the same pages.
    const QString findings = PrintFaultMessage(print, faults, QString());
    if (findings == print.acceptedFaults)
        return true;
    if (MsgBox(PrintFaultMessage(print, faults, verb), MsgButtons::YesNo, MsgIcon::Exclamation, title, 2, owner) !=
        MsgResult::Yes)
        return false;
    // One set of findings is held at a time: after a Yes to a different set, the earlier one is
    // asked about again.
    print.acceptedFaults = findings;
    return true;
}
