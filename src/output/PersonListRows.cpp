/*
 * Builds the person list as rows of text cells, with the headings and the remarks text that go
 * with them. The persons are read once from the store and walked in birth order, and inheritance
 * records and relation chains are looked up for each by id. The decedent is moved to the top only
 * after that walk, and the numbers are given last.
 */
#include "output/PersonListRows.h"

#include "common/modQuorvane_text.h"
#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"
#include "output/BirthOrder.h"
#include "output/CalcAge.h"
#include "platform/core/VbText.h"

#include <utility>

const QStringList& PersonListHeadings() {
    static const QStringList headings = {
        QStringLiteral("No"),         QStringLiteral("相続種類"),  QStringLiteral("相続状態"),
        QStringLiteral("氏名"),       QStringLiteral("カナ名"),    QStringLiteral("性別"),
        QStringLiteral("関係"),       QStringLiteral("生年月日"),  QStringLiteral("生死"),
        QStringLiteral("死亡年月日"), QStringLiteral("年齢"),      QStringLiteral("住所"),
        QStringLiteral("郵便番号"),   QStringLiteral("電話番号"),  QStringLiteral("本籍"),
        QStringLiteral("備考"),       QStringLiteral("個人コード")};
    return headings;
}

// Each item reads heading, date, content, parted by spaces, and the items are joined by a slash:
// "H D C/H2 D2 C2". The trim removes the space left over when the date or the content is empty.
// extraCount is also capped at MaxExtraItems, so a larger stored count can't read past that limit.
QString PersonListRemarks(const PersonData& data, const CCalendar& calendar) {
    QStringList items;
    for (int k = 0; k < data.extraCount && k < MaxExtraItems; ++k) {
        const PersonExtraData& extra = data.extra[size_t(k)];
        QString item;
        if (!extra.heading.isEmpty())
            item = extra.heading + QLatin1Char(' ');
        item +=
            VbText::trim(calendar.ConvDateDataStr(extra.date, QStringLiteral("0")) + QLatin1Char(' ') + extra.content);
        // A content may hold several lines; the copy joins cells with TAB and
        // rows with CR LF, so the item is kept on one line.
        items << RemoveCrLfTab(item);
    }
    return items.join(QLatin1Char('/'));
}

QVector<PersonListRow> PersonListRows(const CPerson& person, const CMaterial& material, const CCalendar& calendar,
                                      ADDate lngToday) {
    QVector<PersonData> persons;
    person.GetPersonDataAll(persons);
    // These are positions in persons, not person ids.
    const QVector<int> order = BirthOrder(persons);

    QVector<PersonListRow> rows;
    rows.reserve(persons.size());
    int decedentRow = -1;
    QVector<InheritanceData> records;
    QVector<int16_t> chain;
    const QString blank = QStringLiteral(" ");
    for (int index : order) {
        const PersonData& p = persons.at(index); // read only: the store's list stays shared
        PersonListRow row;
        row.sex = p.sex;
        QStringList& c = row.cells;
        // Filling all the columns first lets the code below assign by index in any order; a cell
        // it skips stays blank.
        for (int k = 0; k < PersonListCol::Count; ++k)
            c << QString();
        if (p.isDecedent) {
            c[1] = QStringLiteral("被相続人");
            decedentRow = int(rows.size());
        } else {
            // The list is reused from person to person, so it is emptied to keep the previous
            // one's records out of this row.
            records.clear();
            person.GetInheritanceDataBySuccessorID(p.id, records);
            QStringList kinds, conditions;
            // Both lists get one entry per record, so the kinds and the conditions appear in the
            // same order in their two cells.
            for (const InheritanceData& r : std::as_const(records)) {
                kinds << material.GetInhPrintNameByCode(r.inheritanceKind);
                conditions << material.GetInhConditionNameByCode(r.condition);
            }
            c[1] = kinds.join(blank);
            c[2] = conditions.join(blank);
        }
        c[3] = VbText::trim(p.surname + QChar(0x3000) + p.givenName);
        c[4] = VbText::trim(p.surnameKana + blank + p.givenNameKana);
        if (p.sex == Sex::Male)
            c[PersonListCol::Sex] = QStringLiteral("男");
        else if (p.sex == Sex::Female)
            c[PersonListCol::Sex] = QStringLiteral("女");
        chain.clear();
        if (person.GetRelationChain(p.id, chain) > 0) {
            QStringList names;
            for (int16_t code : std::as_const(chain))
                names << material.GetRelationNameByCode(code);
            // Names X and Y in the chain give "XのY"; an empty chain leaves the cell blank.
            c[6] = names.join(QStringLiteral("の"));
        }
        c[7] = calendar.ConvDateDataStr(p.birth, QStringLiteral("0"));
        c[8] = p.deceased ? QStringLiteral("死") : QStringLiteral("生");
        if (p.deceased)
            c[9] = calendar.ConvDateDataStr(p.death, QStringLiteral("0"));
        // The age is taken at death for the deceased and at lngToday for the living; a result of
        // zero or less leaves the cell blank.
        const int32_t age = CalcAge(p.birth.adDate, p.deceased ? p.death.adDate : lngToday);
        if (age > 0)
            c[PersonListCol::Age] = QString::number(age);
        c[11] = RemoveCrLfTab(p.address);
        c[12] = p.postalCode;
        c[13] = p.phone;
        c[14] = RemoveCrLfTab(p.domicile);
        c[PersonListCol::Remarks] = PersonListRemarks(p, calendar);
        c[16] = p.code;
        rows.push_back(std::move(row));
    }
    // Index 0 needs no move and -1 means no decedent was met. The others keep their birth order:
    // A, B, D, C with the decedent D at index 2 becomes D, A, B, C.
    if (rows.size() > 1 && decedentRow > 0) {
        PersonListRow moved = rows.takeAt(decedentRow);
        rows.insert(0, std::move(moved));
    }
    // Numbering must follow the move, so that the decedent gets 1 and the numbers run in the order
    // shown.
    for (int i = 0; i < rows.size(); ++i)
        rows[i].cells[PersonListCol::No] = QString::number(i + 1);
    return rows;
}
