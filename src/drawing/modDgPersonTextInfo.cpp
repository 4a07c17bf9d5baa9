// Person box text, statutory information list: the decedent's last address
// and domicile, each heir's address and birth date, the parenthesised caption
// and the name; persons who are only links of the family keep name and
// caption on the canvas and off the printed page.
#include "drawing/modDgPersonText.h"

#include "common/modQuorvane_text.h"
#include "platform/core/VbText.h"

namespace {

// Name wrap widths by 氏名サイズ: 120 bytes over the name height, cut.
int16_t infoNameWrapWidth(uint8_t bytNameSize) {
    // Size codes other than 1 and 2 take the widest wrap of 48, so an unexpected code still gives
    // a usable width.
    switch (bytNameSize) {
    case 1:
        return 32;
    case 2:
        return 24;
    default:
        return 48;
    }
}

namespace Kind = InheritanceKind;
namespace Condition = InheritanceCondition;

// What the person's records say about the person.
struct HeirStatus {
    // Stays empty when no record gives the person a special standing; the caller then falls back
    // on the relation name or the sex word.
    QString caption;
    bool accepted = false;
    bool renounced = false;
    bool disqualified = false;
    bool removed = false;
    bool divided = false;
    // Set by an accepted Representative record and kept even if a later record replaces the
    // caption.
    bool representative = false;
};

// Folds all of the person's inheritance records into one status. The flags accumulate, so one
// person can be both accepted and renounced through different records; the caption is settled only
// after the loop, once every flag is known. Without records the caption is empty and all flags are
// false.
HeirStatus heirStatus(const CPerson& store, int32_t lngPersonID) {
    HeirStatus status;
    QVector<InheritanceData> records;
    const int16_t n = store.GetInheritanceDataBySuccessorID(lngPersonID, records);
    for (int i = 0; i < n; ++i) {
        const InheritanceData& record = records[i];
        // The kind counts towards the caption only on an accepted record: a renounced HouseHeir
        // record sets the renounced flag but gives no 家督相続人.
        const bool accepted = record.condition == Condition::Accepted;
        // A later record overrides the caption of an earlier one.
        if (accepted && record.inheritanceKind == Kind::Representative) {
            status.caption = QStringLiteral("代襲者");
            status.representative = true;
        } else if (accepted && record.inheritanceKind == Kind::HouseHeir) {
            status.caption = QStringLiteral("家督相続人");
        } else if (accepted && record.inheritanceKind == Kind::EstateHeir) {
            status.caption = QStringLiteral("遺産相続人");
        }
        switch (record.condition) {
        case Condition::Accepted:
            status.accepted = true;
            break;
        case Condition::Renounced:
            status.renounced = true;
            break;
        case Condition::Disqualified:
            status.disqualified = true;
            break;
        case Condition::Disinherited:
            status.removed = true;
            break;
        case Condition::Divided:
            status.divided = true;
            break;
        // Other conditions leave the flags as earlier records set them.
        default:
            break;
        }
    }
    // A lost right outranks any kind; renouncing or dividing only shows
    // without an acceptance.
    if (status.disqualified)
        status.caption = QStringLiteral("欠格");
    else if (status.removed)
        status.caption = QStringLiteral("廃除");
    else if (!status.accepted && status.renounced)
        status.caption = QStringLiteral("放棄");
    else if (!status.accepted && status.divided)
        status.caption = QStringLiteral("分割");
    return status;
}

// The caller tests the result for emptiness to decide whether a birth row is added, so no
// placeholder text may be put in here.
QString wideDate(const DiagramState& state, const DateData& date) {
    return VbText::toWide(state.gclsCalendar.ConvDateDataStr(date, QStringLiteral("0")));
}

QString sexWord(uint8_t bytSex) {
    switch (bytSex) {
    case Sex::Male:
        return QStringLiteral("男");
    case Sex::Female:
        return QStringLiteral("女");
    default:
        // Any other code gives a neutral word, so the parentheses of the caption row are never
        // left empty.
        return QStringLiteral("人");
    }
}

} // namespace

// Collects the rows in the order they are added: address, dates, caption, name. Two flags steer
// the print marks: shown lets the person's details be printed, and represented marks someone whose
// share passed to a representative. Returns the number of rows; earlier contents of rows are
// dropped.
int16_t MakePersonAttrListInfo(const DiagramState& state, const PersonData& person,
                               std::vector<PersonAttrDrawData>& rows, int16_t intPlaceWidth) {
    rows.clear();
    CPersonAttrDrawList list;
    const bool decedent = person.isDecedent != 0;
    bool shown = false;
    bool represented = false;
    QString caption;

    if (decedent) {
        // The decedent is shown whatever attrPrintMode says, and the inheritance records are not
        // consulted.
        shown = true;
        if (!person.address.isEmpty()) {
            // The decedent's headings get a row of their own above the wrapped text, while an
            // heir's 住所 is handed to the wrapping together with the address.
            list.AddAttr2(QStringLiteral("最後の住所"), QString(), PersonRowType::Attr, PersonRowPrint::Printed);
            AddWrappedRows(list, QString(), person.address, intPlaceWidth, PersonRowType::Attr, PersonRowPrint::Printed);
        }
        if (!person.domicile.isEmpty()) {
            list.AddAttr2(QStringLiteral("最後の本籍"), QString(), PersonRowType::Attr, PersonRowPrint::Printed);
            AddWrappedRows(list, QString(), person.domicile, intPlaceWidth, PersonRowType::Attr, PersonRowPrint::Printed);
        }
    } else {
        const HeirStatus status = heirStatus(state.gclsPerson, person.id);
        caption = status.caption;
        // Mode 2 hides the details and mode 1 forces them; any other mode needs an accepted,
        // renounced or divided record. A person whose only record is Disinherited, in mode 0, is
        // therefore not shown but still carries the caption 廃除.
        shown = person.attrPrintMode != 2 &&
                (status.accepted || status.renounced || status.divided || person.attrPrintMode == 1);
        if (!person.address.isEmpty() && shown)
            AddWrappedRows(list, QStringLiteral("住所"), person.address, intPlaceWidth, PersonRowType::Attr,
                           PersonRowPrint::Printed);
        // Someone who accepted as a representative is not marked as represented as well. Otherwise
        // the mark is appended to an existing caption, as in 欠格・被代襲者.
        if (!status.representative && state.gclsPerson.IsSuccessionInStirpsBase(person.id)) {
            represented = true;
            caption = caption.isEmpty() ? QStringLiteral("被代襲者") : caption + QStringLiteral("・被代襲者");
        }
    }

    // A represented person who is not shown gets only these Represented rows; the relation name
    // and any other caption, such as 欠格, are left out. The name row below is still added, for the
    // canvas only.
    if (represented && !shown) {
        list.AddAttr2(QString(), QStringLiteral("被代襲者"), PersonRowType::Wide, PersonRowPrint::Represented);
        if (person.deceased)
            list.AddAttr2(QString(), QStringLiteral("(") + wideDate(state, person.death) + QStringLiteral("死亡)"),
                          PersonRowType::Wide, PersonRowPrint::Represented);
    } else {
        if (shown) {
            // No heading without a date, as no 住所 heading without an address.
            const QString birth = wideDate(state, person.birth);
            if (!birth.isEmpty())
                list.AddAttr2(QStringLiteral("出生"), birth, PersonRowType::Attr, PersonRowPrint::Printed);
            if (decedent && person.retirement.adDate > 0 && person.retired)
                list.AddAttr2(QStringLiteral("隠居"), wideDate(state, person.retirement), PersonRowType::Attr,
                              PersonRowPrint::Printed);
            // An heir's death date appears only when the heir is represented; for other heirs who
            // have died the row is left out.
            if ((decedent || represented) && person.death.adDate > 0 && person.deceased)
                list.AddAttr2(QStringLiteral("死亡"), wideDate(state, person.death), PersonRowType::Attr,
                              PersonRowPrint::Printed);
        }
        if (decedent) {
            list.AddAttr2(QString(), QStringLiteral("(被相続人)"), PersonRowType::Wide, PersonRowPrint::Printed);
        } else {
            QString text = person.relationName;
            // The separator is added only between two texts: 長男 with 代襲者 gives (長男・代襲者), 代襲者 alone
            // gives (代襲者), and with neither the sex word stands in, as in (男).
            if (!caption.isEmpty())
                text += (text.isEmpty() ? QString() : QStringLiteral("・")) + caption;
            if (text.isEmpty())
                text = sexWord(person.sex);
            list.AddAttr2(QString(), QStringLiteral("(") + text + QStringLiteral(")"), PersonRowType::Wide,
                          shown ? PersonRowPrint::Printed : PersonRowPrint::Caption);
        }
    }

    AddWrappedRows(list, QString(), GetPersonBoxName(person), infoNameWrapWidth(state.Config.氏名サイズ),
                   PersonRowType::InfoName, decedent || shown ? PersonRowPrint::Printed : PersonRowPrint::CanvasOnly);

    rows = list.TakeAttrList();
    // Counted after the list has been handed over, so it includes every row that wrapping
    // produced.
    return int16_t(rows.size());
}

QString GetInheritanceCaption(const CMaterial& material, int16_t intKind, int16_t intCondition) {
    if (intKind == Kind::None)
        return QString();
    // These two kinds describe no acquisition with an outcome, so the condition is ignored and the
    // inheritance name is used instead of the print name.
    if (intKind == Kind::Owner || intKind == Kind::Decedent)
        return material.GetInheritanceNameByCode(intKind);
    const QString printName = material.GetInhPrintNameByCode(intKind);
    if (intCondition == Condition::Accepted)
        return printName;
    if (intCondition == Condition::OldLayoutDied)
        return QStringLiteral("死亡（") + printName + QStringLiteral("）");
    // All remaining conditions share this form, with the print name and the condition's name
    // joined by ・ inside the brackets.
    return QStringLiteral("分割（") + printName + QStringLiteral("・") +
           material.GetInhConditionNameByCode(intCondition) + QStringLiteral("）");
}
