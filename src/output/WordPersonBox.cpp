// Word export: a person box as a framed text box holding the rows the canvas
// box shows, and the line widths of exported figures.
#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPerson.h"
#include "drawing/modDgPersonText.h"
#include "output/WordExport.h"
#include "output/WordShapeParts.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/core/VbText.h"

#include <cmath>

using namespace WordParts;

// Steps are tried in ascending order and the first bound not below the weight wins, so new steps
// must keep the table sorted. A weight of 25 passes 9 and 20, stops at 30 and gives 0.75 pt. A
// weight above 140, or a negative one, gets 4.0 pt.
double GetWordLineWeight(int16_t weight) {
    struct Step {
        int16_t upTo;
        double points;
    };
    static const Step steps[] = {{9, 0.25},   {20, 0.5},   {30, 0.75}, {40, 1.0},  {50, 1.25},
                                 {70, 1.5},   {100, 2.0},  {120, 2.5}, {140, 3.0}};
    if (weight >= 0) {
        for (const Step& step : steps)
            if (weight <= step.upTo)
                return step.points;
    }
    return 4.0;
}

namespace {

// The box fill by the frame's fill colour index; the word processor's
// colours for the four kinds of person, white for any other.
QColor PersonFill(int16_t fillIndex) {
    switch (fillIndex) {
    case PersonBoxColor::FillDecedent:
        return QColor(255, 153, 204);
    case PersonBoxColor::FillHeirDeceased:
        return QColor(204, 204, 0);
    case PersonBoxColor::FillHeirLiving:
        return WordColorFromNumber(0x99FFFF);
    case PersonBoxColor::FillDeceased:
        return WordColorFromNumber(0xCCCCCC);
    default:
        return Qt::white;
    }
}

// Modes other than 1 and 2 hide the outline. The weight is set in every mode, and mode 2 takes its
// colour from the frame entity's own pen.
void SetOutline(const WordExportContext& context, const CanvasEntity& frame, WordLineFormat& line) {
    switch (context.options.frameMode) {
    case 1:
        line.visible = true;
        line.color = WordColorFromNumber(0);
        break;
    case 2:
        line.visible = true;
        line.color = WordColorFromNumber(frame.colorIndex() == PersonBoxColor::PenMale ? 0xFF0000 : 0xFF);
        break;
    default:
        line.visible = false;
        break;
    }
    line.weightPt = frame.lineWeight() >= PersonFrameWeightRepresentative ? 1.5 : 0.5;
}

// The text of one box and the extent it needs across its lines.
struct BoxText {
    std::vector<WordParagraph> paragraphs;
    // Sum of the line spacings, started at 4 pt so that a box without rows still has some depth.
    // It becomes the height of a horizontal box and the width of a vertical one.
    double extent = 4.0;
};

BoxText ComposeBoxText(const WordExportContext& context, const PersonData& person) {
    const DiagramState& state = context.state;
    const WordMetrics& m = context.metrics;
    const bool nameSized = context.options.nameSize != 0;

    QString heading;
    std::vector<PersonAttrDrawData> rows;
    if (state.IsStatutoryList()) {
        // The statutory list gets no heading from this call, so heading stays empty and the box
        // starts with its first row.
        MakePersonAttrListInfo(state, person, rows);
    } else {
        MakePersonAttrList(state, person, heading, rows);
        // Replaces whatever heading MakePersonAttrList gave.
        if (person.isDecedent)
            heading = QStringLiteral("被相続人");
    }

    BoxText out;
    auto paragraph = [&](double spacing) {
        WordParagraph p = Paragraph(spacing);
        // Every paragraph gets the same tab stop, so the tab written between heading and attribute
        // lines the attributes up in one column.
        p.tabStopsPt.push_back(m.tabPosition);
        return p;
    };
    if (!heading.isEmpty()) {
        WordParagraph p = paragraph(m.lineSpacing);
        p.runs.push_back(Run(heading, m.textSize, Gothic));
        out.paragraphs.push_back(p);
        // Nothing has been added yet, so assigning equals adding to the initial 4. With a line
        // spacing of 12, a heading and two ordinary rows come to 16 + 12 + 12 = 40 pt.
        out.extent = m.lineSpacing + 4;
    }

    bool indented = false;
    double nameWidth = 0;
    for (const PersonAttrDrawData& row : rows) {
        const bool nameRow = row.intType == PersonRowType::Name || row.intType == PersonRowType::InfoName;
        const bool large = nameSized && nameRow;
        if (row.intPrintType == PersonRowPrint::CanvasOnly) {
            // The row keeps its place on the paper but prints nothing.
            out.extent += large ? m.nameLineSpacing : m.lineSpacing;
            // Leaving here also keeps the row out of the indent and name width decisions below.
            continue;
        }
        // These rows start at the left edge: neither heading text nor tab is written for them.
        const bool noHeadColumn = row.intType == PersonRowType::InfoName || row.intType == PersonRowType::Wide;
        WordParagraph p = paragraph(large ? m.nameLineSpacing : m.lineSpacing);
        if (large) {
            // The heading column of a name row stays at the text size.
            if (!noHeadColumn && !row.strHed.isEmpty())
                p.runs.push_back(Run(row.strHed, m.textSize));
            // The tab belongs to the name's run and is written even when the heading is empty, so
            // the name still starts at the tab stop.
            p.runs.push_back(Run(noHeadColumn ? row.strAttr : QStringLiteral("\t") + row.strAttr, m.nameSize));
            out.extent += m.nameLineSpacing;
        } else {
            p.runs.push_back(Run(noHeadColumn ? row.strAttr : row.strHed + QStringLiteral("\t") + row.strAttr,
                                 m.textSize));
            out.extent += m.lineSpacing;
        }
        out.paragraphs.push_back(p);
        if (row.intPrintType == PersonRowPrint::Caption)
            indented = true;
        // Estimated, not measured: half the name size for each byte. A name of 16 bytes at 14 pt
        // counts as 16 * 14 / 2 = 112 pt.
        if (row.intType == PersonRowType::InfoName)
            nameWidth = VbText::ansiByteLength(row.strAttr) * m.nameSize / 2;
    }

    if (state.IsStatutoryList() && person.id == state.OfferPersonID) {
        const QString mark = QStringLiteral("(申出人)");
        // The mark shares the last line unless the name is too wide for it. At 14 pt a name of 16
        // bytes (112 pt) keeps it on that line, while one of 24 bytes (168 pt) sends it to a line
        // of its own, which deepens the box. Without an InfoName row the width stays 0 and the
        // mark is appended.
        if (nameWidth > 160) {
            WordParagraph p = paragraph(m.lineSpacing);
            p.runs.push_back(Run(mark, m.textSize));
            out.paragraphs.push_back(p);
            out.extent += m.lineSpacing;
        } else {
            // back() needs an element, so a person without printed rows gets a paragraph just for
            // the mark.
            if (out.paragraphs.empty())
                out.paragraphs.push_back(paragraph(m.lineSpacing));
            out.paragraphs.back().runs.push_back(Run(QStringLiteral(" ") + mark, m.textSize));
        }
    }

    // One caption row indents the whole box, heading and mark included, so this waits until all
    // paragraphs exist. The 10 mm follow the drawing scale: about 28.3 pt at scale 1, half that at
    // 0.5.
    if (indented) {
        const double indent = MillimetersToPoints(10) * state.DrawScale;
        for (WordParagraph& p : out.paragraphs)
            p.leftIndentPt = indent;
    }
    return out;
}

} // namespace

void ExportWordPersonBox(const WordExportContext& context, const WordExportPage& page, const CanvasEntity& frame,
                         WordPage& out) {
    const DiagramState& state = context.state;
    const QPointF corner = frame.insertionPoint();
    // The insertion point alone decides: a frame whose corner lies outside this page's printable
    // area is left out even if part of it reaches in.
    if (!page.printable.contains(corner))
        return;
    const double scale = state.DrawScale;
    const bool vertical = state.IsVertical();
    const double width = MillimetersToPoints(std::fabs(frame.width()) * scale);
    const double height = MillimetersToPoints(std::fabs(frame.height()) * scale);
    const QPointF at = PagePoint(context, page, corner);
    // In vertical writing the insertion point is the right edge, so the left edge lies one width
    // before it.
    const double left = vertical ? at.x() - width : at.x();

    const WordMetrics& m = context.metrics;
    // The margins turn with the writing: frameMargin stands where lines begin (top or left),
    // halfFrameMargin before the first line (right or top).
    WordShape box = vertical ? TextBox(left, at.y(), width, height, 0, m.halfFrameMargin, m.frameMargin, 0, true)
                             : TextBox(left, at.y(), width, height, m.frameMargin, 0, m.halfFrameMargin, 0, false);
    SetOutline(context, frame, box.line);
    box.fill.color = context.options.backgroundFlag != 0 ? PersonFill(frame.fillColor()) : QColor(Qt::white);

    const int32_t personId = GetEntityExtData(frame, DgXData::PersonID, 0).toInt();
    PersonData person;
    // When no person is found for the id, the box is still exported, empty and at the frame's
    // drawn size.
    if (state.gclsPerson.GetPersonData(personId, person)) {
        const BoxText text = ComposeBoxText(context, person);
        box.text->paragraphs = text.paragraphs;
        // The box takes the depth of its text; in vertical writing it grows
        // leftwards from its right edge.
        if (vertical) {
            // Both values change together to hold the right edge: with at.x() 300 and an extent of
            // 40 the box runs from 260 to 300.
            box.leftPt = at.x() - text.extent;
            box.widthPt = text.extent;
        } else {
            box.heightPt = text.extent;
        }
    }
    out.shapes.push_back(std::move(box));
}
