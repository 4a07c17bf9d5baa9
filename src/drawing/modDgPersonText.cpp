// Person box text, explanation diagram: heading of inheritance kinds, name,
// dates with ages, address, domicile, inheritance dates and shares, share
// total and free items; and the name helpers both producers share.
#include "drawing/modDgPersonText.h"

#include "common/modQuorvane_text.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbText.h"

#include <QStringList>
#include <algorithm>
#include <iterator>
#include <utility>

namespace {

const QString FullSpace = QStringLiteral("　");

// Name wrap widths by 氏名サイズ: 100 bytes over the name height, cut.
int16_t nameWrapWidth(uint8_t bytNameSize) {
    switch (bytNameSize) {
    case 1:
        return 26;
    case 2:
        return 20;
    default:
        return 40;
    }
}

// The date style of every date row: digits, kanji or formal kanji numerals.
int16_t dateMode(uint8_t bytOption) {
    switch (bytOption) {
    case 1:
        return DateStrType::Kanji;
    case 2:
        return DateStrType::KanjiFormal;
    default:
        return DateStrType::Plain;
    }
}

// The date style as the calendar's date writer takes it: one digit, the
// same few texts for every box, never formatted anew.
QString dateModeText(int16_t intMode) {
    static const QString digits[] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                     QStringLiteral("3")};
    if (intMode >= 0 && intMode < int16_t(std::size(digits)))
        return digits[intMode];
    return QString::number(intMode);
}

QString ageNumerals(const QString& strAge, uint8_t bytOption) {
    switch (bytOption) {
    case 1:
        return ConvKanjiNumber(strAge, 0);
    case 2:
        return ConvKanjiNumber(strAge, 1);
    default:
        return strAge;
    }
}

// 住所記載 and 本籍記載: 0 never, 1 the living, 2 the deceased, else always.
bool placeShown(uint8_t bytOption, bool blnDeceased) {
    switch (bytOption) {
    case 0:
        return false;
    case 1:
        return !blnDeceased;
    case 2:
        return blnDeceased;
    default:
        return true;
    }
}

QString placeText(const DiagramState& state, const QString& strPlace) {
    QString text = strPlace;
    const uint8_t conv = state.Config.住所数字漢字変換;
    if (conv == 1)
        text = ConvKanjiNumber(text, 0);
    else if (conv != 0)
        text = ConvKanjiNumber(text, 1);
    if (state.IsVertical())
        text = ReplaceHyphen(text);
    return text;
}

// The records whose heir is the person, ordered by inheritance date with the
// exchange sort the boxes have always used (records of one date keep the
// order the exchanges leave them in).
QVector<InheritanceData> heirRecordsByDate(const CPerson& store, int32_t lngPersonID) {
    QVector<InheritanceData> records;
    const int16_t n = store.GetInheritanceDataBySuccessorID(lngPersonID, records);
    records.resize(n);
    for (int i = 0; i < n - 1; ++i)
        for (int j = i + 1; j < n; ++j)
            if (records[j].inheritanceDate < records[i].inheritanceDate)
                std::swap(records[i], records[j]);
    return records;
}

// "kind" or "kind（condition・condition）": records grouped by kind in list
// order, each condition listed once; a group whose only condition is 承認
// shows the kind alone.
QString inheritanceHeading(const CMaterial& material, const QVector<InheritanceData>& records) {
    QString heading;
    std::vector<bool> taken(records.size(), false);
    bool first = true;
    for (int i = 0; i < records.size(); ++i) {
        if (taken[i])
            continue;
        if (!first)
            heading += QStringLiteral("・");
        first = false;
        heading += material.GetInhPrintNameByCode(records[i].inheritanceKind);
        std::vector<int16_t> conditions{records[i].condition};
        for (int j = i + 1; j < records.size(); ++j) {
            if (taken[j] || records[j].inheritanceKind != records[i].inheritanceKind)
                continue;
            taken[j] = true;
            if (std::find(conditions.begin(), conditions.end(), records[j].condition) == conditions.end())
                conditions.push_back(records[j].condition);
        }
        if (conditions.size() == 1 && conditions.front() == InheritanceCondition::Accepted)
            continue;
        QStringList names;
        for (int16_t condition : conditions)
            names << material.GetInhConditionNameByCode(condition);
        heading += QStringLiteral("（") + names.join(QStringLiteral("・")) + QStringLiteral("）");
    }
    return heading;
}

// The name rows: the caption beside the first line when it fits 8 bytes,
// else on a row of its own above the name.
void addNameRows(const DiagramState& state, const PersonData& person, CPersonAttrDrawList& list) {
    QString name = GetPersonBoxName(person);
    if (state.IsVertical())
        name = ReplaceHyphen(name);
    QStringList lines;
    SplitTextByByte(name, nameWrapWidth(state.Config.氏名サイズ), lines);
    const QString& caption = person.relationName;
    if (VbText::ansiByteLength(caption) <= 8) {
        list.AddAttr2(caption, lines.front(), PersonRowType::Name, PersonRowPrint::Printed);
    } else {
        list.AddAttr2(caption, QString(), PersonRowType::Attr, PersonRowPrint::Printed);
        list.AddAttr2(QString(), lines.front(), PersonRowType::Name, PersonRowPrint::Printed);
    }
    for (int i = 1; i < lines.size(); ++i)
        list.AddAttr2(QString(), lines[i], PersonRowType::Name, PersonRowPrint::Printed);
}

void addDateRows(const DiagramState& state, const PersonData& person, int16_t intMode, CPersonAttrDrawList& list) {
    const ConfigData& config = state.Config;
    const CCalendar& calendar = state.gclsCalendar;
    const QString mode = dateModeText(intMode);
    if (person.birth.adDate > 0) {
        QString text = calendar.ConvDateDataStr(person.birth, mode);
        if ((config.年齢記載 & 1) && !person.deceased)
            text += ageNumerals(GetAgeText(person.birth.adDate, false, 0, true), config.年齢表記);
        list.AddAttr2(QStringLiteral("出生"), VbText::toWide(text), PersonRowType::Attr, PersonRowPrint::Printed);
    }
    if (person.retirement.adDate > 0 && person.retired)
        list.AddAttr2(QStringLiteral("隠居"), VbText::toWide(calendar.ConvDateDataStr(person.retirement, mode)),
                      PersonRowType::Attr, PersonRowPrint::Printed);
    if (person.death.adDate > 0 && person.deceased) {
        QString text = calendar.ConvDateDataStr(person.death, mode);
        if (config.年齢記載 & 2)
            text += ageNumerals(GetAgeText(person.birth.adDate, true, person.death.adDate, true), config.年齢表記);
        list.AddAttr2(QStringLiteral("死亡"), VbText::toWide(text), PersonRowType::Attr, PersonRowPrint::Printed);
    }
}

void addPlaceRows(const DiagramState& state, const PersonData& person, CPersonAttrDrawList& list) {
    const bool deceased = person.deceased != 0;
    if (placeShown(state.Config.住所記載, deceased) && !person.address.isEmpty())
        AddWrappedRows(list, QStringLiteral("住所"), placeText(state, person.address), 40, PersonRowType::Attr,
                       PersonRowPrint::Printed);
    if (placeShown(state.Config.本籍記載, deceased) && !person.domicile.isEmpty())
        AddWrappedRows(list, QStringLiteral("本籍"), placeText(state, person.domicile), 40, PersonRowType::Attr,
                       PersonRowPrint::Printed);
}

// One share row group: "decedent's nameの１／２", the share joined to the
// name's last line while line and share fit 40 bytes (the "の" not counted).
QStringList shareLines(const CPerson& store, const InheritanceData& record) {
    const QString share = VbText::toWide(record.share);
    QStringList lines;
    const PersonData* decedent = record.decedentId >= 1 ? store.findPerson(record.decedentId) : nullptr;
    if (decedent)
        SplitTextByByte(GetPersonKanjiName(*decedent), 40, lines);
    if (lines.isEmpty())
        return {share};
    QString& last = lines.last();
    if (VbText::ansiByteLength(last + share) <= 40)
        last += QStringLiteral("の") + share;
    else
        lines << QStringLiteral("の") + share;
    return lines;
}

// Inheritance dates and shares of the accepted and divided records, then the
// share total. The heading "相続" or "相続分" goes on the first of these rows.
void addInheritanceRows(const DiagramState& state, const PersonData& person, const QVector<InheritanceData>& records,
                        int16_t intMode, CPersonAttrDrawList& list) {
    const ConfigData& config = state.Config;
    QString label;
    if (config.相続日記載)
        label = QStringLiteral("相続");
    else if (config.相続分記載 || config.相続分合計記載)
        label = QStringLiteral("相続分");
    auto add = [&](const QString& text) {
        list.AddAttr2(label, text, PersonRowType::Attr, PersonRowPrint::Printed);
        label.clear();
    };
    if (config.相続日記載 || config.相続分記載) {
        for (const InheritanceData& record : records) {
            if (record.condition != InheritanceCondition::Accepted && record.condition != InheritanceCondition::Divided)
                continue;
            if (config.相続日記載 && record.inheritanceDate > 0)
                add(VbText::toWide(state.gclsCalendar.ConvDateStrCode(record.inheritanceDate, intMode)));
            if (config.相続分記載 && !record.share.isEmpty())
                for (const QString& line : shareLines(state.gclsPerson, record))
                    add(line);
        }
    }
    if (config.相続分合計記載 && person.shareNumerator > 0 && person.shareDenominator > 0)
        add(QStringLiteral("計　") + VbText::toWide(QString::number(person.shareNumerator) + QStringLiteral("/") +
                                                    QString::number(person.shareDenominator)));
}

void addFreeItemRows(const DiagramState& state, const PersonData& person, int16_t intMode, CPersonAttrDrawList& list) {
    if (person.extraCount > MaxExtraItems)
        throw RuntimeError::subscriptOutOfRange();
    for (int i = 0; i < person.extraCount; ++i) {
        const PersonExtraData& item = person.extra[i];
        if (!item.printFlag)
            continue;
        QString heading = item.heading;
        QString text;
        if (item.date.adDate > 0)
            text = VbText::toWide(state.gclsCalendar.ConvDateDataStr(item.date, dateModeText(intMode)));
        text = VbText::trim(text + QStringLiteral(" ") + item.content);
        if (state.IsVertical()) {
            heading = ReplaceHyphen(heading);
            text = ReplaceHyphen(text);
        }
        if (heading.isEmpty()) {
            AddWrappedRows(list, QString(), text, 48, PersonRowType::Wide, PersonRowPrint::Printed);
        } else if (VbText::ansiByteLength(heading) <= 8) {
            AddWrappedRows(list, heading, text, 40, PersonRowType::Attr, PersonRowPrint::Printed);
        } else {
            list.AddAttr2(heading, QString(), PersonRowType::Attr, PersonRowPrint::Printed);
            AddWrappedRows(list, QString(), text, 40, PersonRowType::Attr, PersonRowPrint::Printed);
        }
    }
}

} // namespace

QString GetPersonKanjiName(const PersonData& person) {
    QString name;
    name.reserve(person.surname.size() + FullSpace.size() + person.givenName.size());
    name.append(person.surname).append(FullSpace).append(person.givenName);
    return VbText::trim(name);
}

QString GetPersonBoxName(const PersonData& person) {
    const QString name = GetPersonKanjiName(person);
    // Without either name only the separating full-width blank is left.
    if (name.isEmpty() || name == FullSpace)
        return QStringLiteral("？");
    return name;
}

void AddWrappedRows(CPersonAttrDrawList& list, const QString& strHed, const QString& strText, int16_t intLimit,
                    int16_t intType, int16_t intPrintType) {
    QStringList lines;
    SplitTextByByte(strText, intLimit, lines);
    for (int i = 0; i < lines.size(); ++i)
        list.AddAttr2(i == 0 ? strHed : QString(), lines[i], intType, intPrintType);
}

int16_t MakePersonAttrList(const DiagramState& state, const PersonData& person, QString& strHeading,
                           std::vector<PersonAttrDrawData>& rows) {
    rows.clear();
    CPersonAttrDrawList list;
    const QVector<InheritanceData> records = heirRecordsByDate(state.gclsPerson, person.id);
    strHeading = inheritanceHeading(state.gclsMaterial, records);

    const int16_t mode = dateMode(state.Config.日付数字漢字変換);
    addNameRows(state, person, list);
    addDateRows(state, person, mode, list);
    addPlaceRows(state, person, list);
    addInheritanceRows(state, person, records, mode, list);
    addFreeItemRows(state, person, mode, list);

    rows = list.TakeAttrList();
    return int16_t(rows.size());
}
