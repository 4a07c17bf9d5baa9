// Person box: drawing a new box, its rows and heading, its colours.
#include "drawing/modDgPerson.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPersonText.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace PersonBoxLayout;

// One text line of a box: layer, style and rotation by writing direction,
// DataType and PersonID; PrintType only where the caller asks.
CanvasEntity* addBoxText(DiagramState& state, int32_t lngPersonID, const QString& strText, const QPointF& at,
                         double dblHeight, bool blnGothic) {
    CanvasEntity* text = state.Document.addText(strText, at, dblHeight);
    text->setLayer(DgLayer::AttrText);
    if (state.IsVertical()) {
        text->setStyleName(blnGothic ? DgTextStyle::VMSGothic : DgTextStyle::VMSMincho);
        text->setRotation(DgVerticalTextRotation);
    } else {
        text->setStyleName(blnGothic ? DgTextStyle::MSGothic : DgTextStyle::MSMincho);
        text->setRotation(0);
    }
    SetEntityExtData(*text, DgXData::DataType, CanvasXDataCode::Int16, DgDataType::PersonText);
    SetEntityExtData(*text, DgXData::PersonID, CanvasXDataCode::Int32, lngPersonID);
    return text;
}

// A text's length along its lines, from its bounding box.
double measuredLength(const CanvasEntity& text, bool blnVertical) {
    const CanvasBox box = text.boundingBox();
    return blnVertical ? std::fabs(box.maxY - box.minY) : std::fabs(box.maxX - box.minX);
}

} // namespace

int16_t GetPersonBoxRows(const DiagramState& state, const PersonData& person, QString& strHeading,
                         std::vector<PersonAttrDrawData>& rows) {
    if (state.IsStatutoryList()) {
        strHeading.clear();
        return MakePersonAttrListInfo(state, person, rows);
    }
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

bool DgAddPerson(DiagramState& state, const PersonData& person, double x, double y) {
    try {
        QString heading;
        std::vector<PersonAttrDrawData> rows;
        const int16_t n = GetPersonBoxRows(state, person, heading, rows);

        int16_t fill = PersonBoxColor::FillLiving;
        if (person.isDecedent)
            fill = PersonBoxColor::FillDecedent;
        else if (person.deceased)
            fill = PersonBoxColor::FillDeceased;

        const bool vertical = state.IsVertical();
        CanvasEntity* frame = vertical ? state.Document.addRect(QPointF(x, y), -RowHeight, -MinLength)
                                       : state.Document.addRect(QPointF(x, y), MinLength, -RowHeight);
        frame->setLayer(DgLayer::AttrRect);
        frame->setColorIndex(GetPersonBoxPenColor(person.sex));
        frame->setFillColor(fill);
        frame->setFillMode(1);
        frame->setLineWeight(GetPersonFrameWeight(person));
        SetEntityExtData(*frame, DgXData::DataType, CanvasXDataCode::Int16, DgDataType::PersonFrame);
        SetEntityExtData(*frame, DgXData::PersonID, CanvasXDataCode::Int32, person.id);

        // p runs across the lines: the baseline (horizontal) or the column
        // (vertical); along the lines a text starts at `head` or `text`.
        double p = vertical ? x : y;
        const double head = vertical ? y - HeadColumn : x + HeadColumn;
        const double body = vertical ? y - TextColumn : x + TextColumn;
        auto point = [vertical](double across, double along) {
            return vertical ? QPointF(across, along) : QPointF(along, across);
        };
        double longest = 0;

        if (!heading.isEmpty() && state.Config.相続種別記載 == 1) {
            p = p - RowHeight - HeadingGap;
            addBoxText(state, person.id, heading, point(p, head), RowHeight, true);
        }

        const double nameHeight = GetNameTextHeight(state.Config.氏名サイズ);
        for (int i = 0; i < n; ++i) {
            const PersonAttrDrawData& row = rows[i];
            const bool nameRow = row.intType == 1 || row.intType == 2;
            const double t = nameRow ? nameHeight : RowHeight;
            p = p - t - RowGap;
            if (!row.strHed.isEmpty()) {
                CanvasEntity* text =
                    addBoxText(state, person.id, row.strHed, point(p + (t - RowHeight) / 2, head), RowHeight, false);
                if (!vertical)
                    SetEntityExtData(*text, DgXData::PrintType, CanvasXDataCode::Int16, row.intPrintType);
                longest = std::max(longest, measuredLength(*text, vertical));
            }
            if (!row.strAttr.isEmpty()) {
                const double start = row.intType == 2 || row.intType == 3 ? head : body;
                CanvasEntity* text = addBoxText(state, person.id, row.strAttr, point(p, start), t, false);
                if (!vertical)
                    SetEntityExtData(*text, DgXData::PrintType, CanvasXDataCode::Int16, row.intPrintType);
                longest = std::max(longest, measuredLength(*text, vertical) + TextIndent);
            }
        }

        if (vertical) {
            frame->setWidth(p - EndMargin - x);
            if (longest + VerticalTail > MinLength)
                frame->setHeight(-(longest + VerticalTail));
        } else {
            frame->setHeight(p - EndMargin - y);
            if (longest + HorizontalTail > MinLength)
                frame->setWidth(longest + HorizontalTail);
        }
        state.CanUndo = 0;
        return true;
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("DgAddPerson"), e);
        return false;
    }
}
