// Word export: the print-only decorations of a page as text boxes. An
// explanation diagram's title block (title, creation date, the decedent's
// addresses) and footer; a statutory list's title line with the page number
// and its creator block.
#include "common/modQuorvane_text.h"
#include "output/WordExport.h"
#include "output/WordShapeParts.h"
#include "platform/core/VbText.h"

#include <cmath>

using namespace WordParts;

namespace {

// The texts' sizes grow with the drawing scale; a .docx keeps no extra inner
// margin, so the margins written 0 here are 0.
struct DecorationFrame {
    double S, W, H;
    double A; // the length of a box along its lines: the area inside the margins less 10 mm a side
    double m; // the inner margin where the lines start
    bool vertical;
};

DecorationFrame FrameOf(const WordExportContext& context) {
    const PaperSettingData& paper = context.state.PaperSetting;
    DecorationFrame f;
    f.S = context.state.DrawScale;
    f.W = context.metrics.pageWidth;
    f.H = context.metrics.pageHeight;
    f.vertical = context.state.IsVertical();
    f.A = f.vertical ? f.H - MillimetersToPoints(paper.topMargin + paper.bottomMargin + 20)
                     : f.W - MillimetersToPoints(paper.leftMargin + paper.rightMargin + 20);
    f.m = MillimetersToPoints(4 * f.S);
    return f;
}

// A box across the page's lines at `across` (left edge in vertical writing,
// top edge in horizontal writing), thickness t, running along the area.
WordShape LineBox(const WordExportContext& context, const DecorationFrame& f, double across, double t) {
    const PaperSettingData& paper = context.state.PaperSetting;
    if (f.vertical)
        return TextBox(across, MillimetersToPoints(paper.topMargin + 10), t, f.A, 0, 0, f.m, 0, true);
    return TextBox(MillimetersToPoints(paper.leftMargin + 10), across, f.A, t, f.m, 0, 0, 0, false);
}

// Thickens a box to t: leftwards from its right edge in vertical writing,
// downwards in horizontal writing.
void SetThickness(const DecorationFrame& f, WordShape& box, double rightEdge, double t) {
    if (f.vertical) {
        box.leftPt = rightEdge - t;
        box.widthPt = t;
    } else {
        box.heightPt = t;
    }
}

// The title and the creation-date note; returns the box's thickness.
double AddTitleBox(const WordExportContext& context, const DecorationFrame& f, WordPage& out) {
    const PaperSettingData& paper = context.state.PaperSetting;
    const WordDecorationData& d = context.decoration;
    const double S = f.S;
    const double right = f.W - MillimetersToPoints(paper.titlePos);
    WordShape box = LineBox(context, f, f.vertical ? right : MillimetersToPoints(paper.titlePos), 22 * S);
    const double usable = f.A - 2 * f.m;
    double t = 22 * S;

    std::vector<WordParagraph>& paragraphs = box.text->paragraphs;
    paragraphs.push_back(Paragraph(18 * S));
    if (!d.title.isEmpty())
        paragraphs.back().runs.push_back(Run(d.title, 14 * S));
    if (!d.note.isEmpty()) {
        const QString note = QStringLiteral("　　　　") + d.note;
        // A note that does not fit beside the title starts a line of its own.
        if (note.size() * 10 * S > usable - d.title.size() * 14 * S) {
            paragraphs.push_back(Paragraph(18 * S));
            t += 18 * S;
        }
        paragraphs.back().runs.push_back(Run(note, 10 * S));
    }
    SetThickness(f, box, right, t);
    out.shapes.push_back(std::move(box));
    return t;
}

// The decedent's registered address, domicile and last address in one column
// after their headings; nothing when all three are empty.
void AddAddressBox(const WordExportContext& context, const DecorationFrame& f, double titleThickness,
                   WordPage& out) {
    const PaperSettingData& paper = context.state.PaperSetting;
    const WordDecorationData& d = context.decoration;
    const std::pair<QString, QString> addresses[] = {{QStringLiteral("登記簿上の住所"), d.registeredAddress},
                                                     {QStringLiteral("本　　　籍"), d.domicile},
                                                     {QStringLiteral("最後の住所"), d.lastAddress}};
    if (d.registeredAddress.isEmpty() && d.domicile.isEmpty() && d.lastAddress.isEmpty())
        return;
    const double S = f.S;
    const double size = 10 * S;
    const double right = f.W - MillimetersToPoints(paper.titlePos) - titleThickness - MillimetersToPoints(1);
    const double across =
        f.vertical ? right : MillimetersToPoints(paper.titlePos) + titleThickness + MillimetersToPoints(1);
    WordShape box = LineBox(context, f, across, 140 * S);
    box.fill.visible = false;
    box.line.visible = false;
    // Characters of the box's line; the heading column takes nine of them.
    const int perLine = int(std::nearbyint((f.A - 2 * f.m) / size));
    const int16_t limit = int16_t(2 * perLine - 18);

    double t = 4 * S;
    for (const auto& [heading, address] : addresses) {
        if (address.isEmpty())
            continue;
        QStringList lines;
        SplitTextByByte(address, limit, lines);
        for (int i = 0; i < lines.size(); ++i) {
            WordParagraph p = Paragraph(14 * S);
            p.tabStopsPt.push_back(90 * S);
            const QString line = f.vertical ? ReplaceHyphen(lines[i]) : lines[i];
            p.runs.push_back(Run((i == 0 ? heading : QString()) + QStringLiteral("\t") + line, size));
            box.text->paragraphs.push_back(p);
            t += 14 * S;
        }
    }
    SetThickness(f, box, right, t);
    out.shapes.push_back(std::move(box));
}

void AddFooterBox(const WordExportContext& context, const DecorationFrame& f, WordPage& out) {
    const PaperSettingData& paper = context.state.PaperSetting;
    const double S = f.S;
    // In horizontal writing the footer position is the box's distance from
    // the paper's bottom edge.
    WordShape box = LineBox(context, f,
                            f.vertical ? MillimetersToPoints(paper.footerPos)
                                       : f.H - MillimetersToPoints(paper.footerPos) - 22 * S,
                            22 * S);
    WordParagraph p = Paragraph(18 * S);
    if (!context.decoration.footer.isEmpty())
        p.runs.push_back(Run(context.decoration.footer, 14 * S));
    box.text->paragraphs.push_back(p);
    out.shapes.push_back(std::move(box));
}

} // namespace

void ExportWordDecoration(const WordExportContext& context, const WordExportPage&, int mode, WordPage& out) {
    const DecorationFrame f = FrameOf(context);
    if (mode == 1 || mode == 3) {
        const double t = AddTitleBox(context, f, out);
        AddAddressBox(context, f, t, out);
    }
    if (mode == 2 || mode == 3)
        AddFooterBox(context, f, out);
}

namespace {

void AddInfoTitle(const WordExportContext& context, const WordExportPage& page, WordPage& out) {
    const PaperSettingData& paper = context.state.PaperSetting;
    const WordDecorationData& d = context.decoration;
    WordShape box = TextBox(MillimetersToPoints(paper.leftMargin + 10), MillimetersToPoints(paper.titlePos),
                            context.metrics.pageWidth - MillimetersToPoints(paper.leftMargin + paper.rightMargin + 20),
                            22, MillimetersToPoints(4), 0, 0, 0, false);
    box.fill.visible = false;
    box.line.visible = false;
    WordParagraph p = Paragraph(18, WordAlignment::Center);
    if (!d.title.isEmpty()) {
        QString title = d.title;
        if (context.printedCount > 1)
            title += QStringLiteral("  ") +
                     VbText::toWide(QStringLiteral("(%1/%2)").arg(page.ordinal).arg(context.printedCount));
        p.runs.push_back(Run(title, 14));
    }
    box.text->paragraphs.push_back(p);
    out.shapes.push_back(std::move(box));
}

// The creator block: applicant, date, the creator's address and name in three
// columns; it grows when its lines need more than its configured height.
void AddCreatorBlock(const WordExportContext& context, WordPage& out) {
    const DiagramState& state = context.state;
    const WordDecorationData& d = context.decoration;
    const double S = state.DrawScale;
    const QPointF offset = state.Pages.CreatorBoxOffset;
    WordShape box = TextBox(MillimetersToPoints(offset.x() * S), MillimetersToPoints(offset.y() * S),
                            MillimetersToPoints(108), MillimetersToPoints(state.PaperSetting.creatorHeight),
                            MillimetersToPoints(4), 0, 0, 0, false);
    box.text->anchor = d.verticalAlignment != 0 ? WordVerticalAnchor::Top : WordVerticalAnchor::Middle;

    QStringList lines;
    if (!d.applicant.isEmpty())
        lines << QStringLiteral("申出人\t\t") + d.applicant;
    lines << QStringLiteral("作成日：\t\t") + d.date;
    QStringList wrapped;
    SplitTextByByte(d.creatorAddress, 40, wrapped);
    for (int i = 0; i < wrapped.size(); ++i)
        lines << (i == 0 ? QStringLiteral("作成者：\t") +
                               (d.creatorAddressType == 0 ? QStringLiteral("住所") : QStringLiteral("事務所")) +
                               QStringLiteral("\t")
                         : QStringLiteral("\t\t")) +
                     wrapped[i];
    SplitTextByByte(d.creatorName, 40, wrapped);
    for (int i = 0; i < wrapped.size(); ++i)
        lines << (i == 0 ? QStringLiteral("\t氏名\t") : QStringLiteral("\t\t")) + wrapped[i];

    for (const QString& line : lines) {
        WordParagraph p = Paragraph(14);
        p.tabStopsPt = {45, 85};
        p.runs.push_back(Run(line, 10));
        box.text->paragraphs.push_back(p);
    }
    // Lines of 14 points and 2 points above and below; the block never shrinks.
    const double needed = lines.size() * 14.0 + 4;
    if (needed > box.heightPt)
        box.heightPt = needed;
    out.shapes.push_back(std::move(box));
}

} // namespace

void ExportWordDecorationInfo(const WordExportContext& context, const WordExportPage& page, int mode, WordPage& out) {
    if (mode == 1 || mode == 3)
        AddInfoTitle(context, page, out);
    if (mode == 3 && context.decoration.printCreator == 1)
        AddCreatorBlock(context, out);
}
