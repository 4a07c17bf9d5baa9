// Person box: drawing a new box, its rows and heading, its colours.
#include "drawing/modDgPerson.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/PageMargins.h"
#include "drawing/modDgPersonText.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>
#include <cmath>

using namespace PersonBoxLayout;

namespace {

// Narrower than this an address would take more lines than it saves room.
constexpr int16_t NarrowestPlaceRow = PlaceRowWidth / 2;

// The width in bytes of the address rows of a list's box with its corner
// point there: what the room to the right edge of the page's printable area
// leaves a row text, which starts in the text column and ends the frame's
// tail before its right edge.
int16_t placeRowWidth(const DiagramState& state, const QPointF& corner) {
    // A scale that is zero or negative counts as 1.0, so the lookup is never asked with an
    // unusable one.
    const std::optional<CanvasBox> area =
        ListPrintableAreaAt(state.Pages, state.PaperSetting, state.DrawScale > 0 ? state.DrawScale : 1.0, corner);
    // A corner outside every printable area leaves nothing to fit into, so the usual width stands.
    if (!area)
        return PlaceRowWidth;
    // The frame's right edge lies HorizontalTail - HeadColumn = 2.0 beyond the end of the longest
    // row text, because that text is measured from the heading column while the frame starts at
    // the corner. The room is therefore the distance to the area's edge less 13.5 and 2.0.
    const double room = area->maxX - corner.x() - TextColumn - (HorizontalTail - HeadColumn);
    // A byte takes half a row height, 1.25. With 60 from corner to edge the room is 44.5, which
    // gives 35.6 and is cut to 35 bytes.
    const double bytes = std::floor(room / (RowHeight / 2));
    // The clamp works on the double, before the cast, so an extreme room cannot overflow int16_t.
    // A corner close to the edge, even with negative room, still gets 20 bytes, and its box may
    // then reach past the area.
    return int16_t(std::clamp<double>(bytes, NarrowestPlaceRow, PlaceRowWidth));
}

} // namespace

int16_t GetPersonBoxRows(const DiagramState& state, const PersonData& person, const QPointF& corner,
                         QString& strHeading, std::vector<PersonAttrDrawData>& rows, bool fullRows) {
    // The list's producer gives no heading, so the caller's string is emptied here lest an earlier
    // text survive in it.
    if (state.IsStatutoryList()) {
        strHeading.clear();
        return MakePersonAttrListInfo(state, person, rows, fullRows ? PlaceRowWidth : placeRowWidth(state, corner));
    }
    // The kinds go into a local first: they become the heading only for a person who is not the
    // decedent.
    QString kinds;
    const int16_t n = MakePersonAttrList(state, person, kinds, rows);
    if (!person.isDecedent)
        strHeading = kinds;
    else if (!person.deceased && state.Config.被相続人生存時表記 == 1)
        strHeading = QStringLiteral("所有者");
    else
        strHeading = QStringLiteral("被相続人");
    return n;
}

int16_t GetPersonBoxPenColor(uint8_t bytSex) {
    switch (bytSex) {
    case Sex::Male:
        return PersonBoxColor::PenMale;
    case Sex::Female:
        return PersonBoxColor::PenFemale;
    default:
        return PersonBoxColor::PenOther;
    }
}

int16_t GetPersonFrameWeight(const PersonData& person) {
    return person.representative ? PersonFrameWeightRepresentative : PersonFrameWeight;
}

// Walks once through the rows, moving p by each line's height and gap. p falls in both writing
// directions, since down and left are both negative here. n must not exceed rows.size(), as the
// rows are indexed without a check.
PersonBoxLines LayOutPersonBoxLines(const DiagramState& state, const QPointF& corner, const QString& strHeading,
                                    const std::vector<PersonAttrDrawData>& rows, int16_t n) {
    const bool vertical = state.IsVertical();
    PersonBoxLines out;
    // The heading line, and at most a heading and a text per row.
    out.lines.reserve(size_t(1 + 2 * std::max<int>(n, 0)));
    // p runs across the lines: the baseline (horizontal) or the column
    // (vertical); along the lines a text starts at `head` or `body`.
    double p = vertical ? corner.x() : corner.y();
    const double head = vertical ? corner.y() - HeadColumn : corner.x() + HeadColumn;
    const double body = vertical ? corner.y() - TextColumn : corner.x() + TextColumn;
    auto point = [vertical](double across, double along) {
        return vertical ? QPointF(across, along) : QPointF(along, across);
    };

    if (!strHeading.isEmpty() && state.Config.相続種別記載 == 1) {
        // With the heading line p ends 3.5 from the corner and an ordinary first row follows at
        // 7.5; without it that row sits at 4.0.
        p = p - RowHeight - HeadingGap;
        out.lines.push_back({PersonBoxLine::Role::Heading, strHeading, point(p, head), RowHeight, true, 0});
    }

    const double nameHeight = GetNameTextHeight(state.Config.氏名サイズ);
    for (int i = 0; i < n; ++i) {
        const PersonAttrDrawData& row = rows[i];
        const bool nameRow = row.intType == PersonRowType::Name || row.intType == PersonRowType::InfoName;
        const double t = nameRow ? nameHeight : RowHeight;
        // The step comes before the texts are placed, because p marks the far side of the line. It
        // is taken even for a row whose heading and text are both empty, which then leaves a blank
        // line.
        p = p - t - RowGap;
        if (!row.strHed.isEmpty()) {
            // A row heading is centred on a taller name line.
            out.lines.push_back({PersonBoxLine::Role::RowHeading, row.strHed, point(p + (t - RowHeight) / 2, head),
                                 RowHeight, false, row.intPrintType});
        }
        // The index is reset with the height, so that a last name row without text does not point
        // to the text of an earlier name row.
        if (nameRow) {
            out.lastNameHeight = t;
            out.lastNameText = -1;
        }
        if (!row.strAttr.isEmpty()) {
            const bool wide = row.intType == PersonRowType::InfoName || row.intType == PersonRowType::Wide;
            out.lines.push_back(
                {PersonBoxLine::Role::RowText, row.strAttr, point(p, wide ? head : body), t, false, row.intPrintType});
            if (nameRow)
                out.lastNameText = int(out.lines.size()) - 1;
        }
    }
    // Without a heading line or rows this is still the corner's own coordinate, and the frame is
    // then only EndMargin deep.
    out.across = p;
    return out;
}

void SetPersonBoxTextLook(const DiagramState& state, CanvasEntity& text, const PersonBoxLine& line) {
    const bool rowLine = line.role == PersonBoxLine::Role::RowHeading || line.role == PersonBoxLine::Role::RowText;
    // A renewed box reuses its old texts, so a text that stops being a row
    // line of horizontal writing must lose the row's print type too.
    if (rowLine && !state.IsVertical())
        SetEntityExtData(text, DgXData::PrintType, CanvasXDataCode::Int16, line.printType);
    else
        text.removeExtData(DgXData::PrintType);
    if (state.IsVertical()) {
        text.setStyleName(line.gothic ? DgTextStyle::VMSGothic : DgTextStyle::VMSMincho);
        text.setRotation(DgVerticalTextRotation);
    } else {
        text.setStyleName(line.gothic ? DgTextStyle::MSGothic : DgTextStyle::MSMincho);
        text.setRotation(0);
    }
}

CanvasEntity* AddPersonBoxFrame(DiagramState& state, int32_t lngPersonID, const QPointF& corner) {
    // The signs set the side of the corner on which the box grows; SizePersonBoxFrame keeps the
    // same signs when it replaces this first size.
    CanvasEntity* frame = state.IsVertical() ? state.Document.addRect(corner, -RowHeight, -MinLength)
                                             : state.Document.addRect(corner, MinLength, -RowHeight);
    frame->setLayer(DgLayer::AttrRect);
    frame->setFillMode(1);
    SetEntityExtData(*frame, DgXData::DataType, CanvasXDataCode::Int16, DgDataType::PersonFrame);
    SetEntityExtData(*frame, DgXData::PersonID, CanvasXDataCode::Int32, lngPersonID);
    return frame;
}

CanvasEntity* AddPersonBoxText(DiagramState& state, int32_t lngPersonID, const PersonBoxLine& line) {
    CanvasEntity* text = state.Document.addText(line.text, line.at, line.height);
    text->setLayer(DgLayer::AttrText);
    SetEntityExtData(*text, DgXData::DataType, CanvasXDataCode::Int16, DgDataType::PersonText);
    SetEntityExtData(*text, DgXData::PersonID, CanvasXDataCode::Int32, lngPersonID);
    SetPersonBoxTextLook(state, *text, line);
    return text;
}

namespace {
// Vertical lines run along y and horizontal ones along x, so the writing direction picks the side
// of the bounding box to measure.
double textLength(const DiagramState& state, const CanvasBox& box) {
    return state.IsVertical() ? std::fabs(box.maxY - box.minY) : std::fabs(box.maxX - box.minX);
}
} // namespace

double GetPersonBoxTextLength(const DiagramState& state, const CanvasEntity& text) {
    return textLength(state, text.boundingBox());
}

double MeasurePersonBoxLine(const DiagramState& state, const CanvasEntity& text, PersonBoxLine::Role role,
                            const QPointF& corner) {
    // One box per line: every line of every box is measured on each renewal.
    const CanvasBox box = text.boundingBox();
    const double extent = textLength(state, box);
    const bool vertical = state.IsVertical();
    // Each case returns a length comparable with the others, as the caller keeps only the largest
    // and adds a single tail to it.
    switch (role) {
    case PersonBoxLine::Role::RowHeading:
        return extent;
    case PersonBoxLine::Role::Heading:
        return vertical ? extent : extent + TextIndent;
    case PersonBoxLine::Role::RowText:
    case PersonBoxLine::Role::Note:
        break;
    }
    if (vertical)
        return extent + TextIndent;
    // Measuring to the text's right end covers both starting columns: a text 50 long counts about
    // 62.5 from the text column but about 50 from the heading column.
    return std::fabs(box.maxX - (corner.x() + HeadColumn));
}

void SizePersonBoxFrame(const DiagramState& state, CanvasEntity& frame, double across, double longest) {
    // The insertion point must still be the box's corner, since both sizes are reckoned from it.
    const QPointF corner = frame.insertionPoint();
    if (state.IsVertical()) {
        frame.setWidth(across - EndMargin - corner.x());
        // The minimum is applied to the positive length and the sign after it; a longest line of
        // 40 gives -42, one of 10 gives -32.
        frame.setHeight(-std::max(longest + VerticalTail, MinLength));
    } else {
        frame.setHeight(across - EndMargin - corner.y());
        frame.setWidth(std::max(longest + HorizontalTail, MinLength));
    }
}

// The rows are made before anything is added, so an error in their making leaves the drawing
// untouched; a later one leaves the entities added so far. The filled frame goes in ahead of its
// texts so that they are drawn over it.
void AddPersonBox(DiagramState& state, const PersonData& person, double x, double y) {
    QString heading;
    std::vector<PersonAttrDrawData> rows;
    const int16_t n = GetPersonBoxRows(state, person, QPointF(x, y), heading, rows);

    int16_t fill = PersonBoxColor::FillLiving;
    // The decedent is tested first, so a decedent who is also marked deceased keeps the decedent's
    // fill.
    if (person.isDecedent)
        fill = PersonBoxColor::FillDecedent;
    else if (person.deceased)
        fill = PersonBoxColor::FillDeceased;

    // The pointer is used again after all texts have been added, so the document must keep its
    // entities in place while it grows.
    CanvasEntity* frame = AddPersonBoxFrame(state, person.id, QPointF(x, y));
    frame->setColorIndex(GetPersonBoxPenColor(person.sex));
    frame->setFillColor(fill);
    frame->setLineWeight(GetPersonFrameWeight(person));

    const PersonBoxLines layout = LayOutPersonBoxLines(state, QPointF(x, y), heading, rows, n);
    double longest = 0;
    for (const PersonBoxLine& line : layout.lines) {
        const CanvasEntity* text = AddPersonBoxText(state, person.id, line);
        longest = std::max(longest, MeasurePersonBoxLine(state, *text, line.role, QPointF(x, y)));
    }
    // The frame can be sized only now: its depth comes from the layout, its length from the texts
    // as measured on the canvas.
    SizePersonBoxFrame(state, *frame, layout.across, longest);
    // Reached only when the whole box is drawn; an error on the way leaves CanUndo as it was.
    state.CanUndo = 0;
}

// Only a RuntimeError becomes a message box and false; an exception of another type passes on to
// the caller.
bool DgAddPerson(DiagramState& state, const PersonData& person, double x, double y) {
    try {
        AddPersonBox(state, person, x, y);
        return true;
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgAddPerson"), e);
        return false;
    }
}
