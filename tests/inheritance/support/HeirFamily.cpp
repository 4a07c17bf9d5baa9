// The heir-table family of the inheritance tests.
#include "inheritance/support/HeirFamily.h"

// Turns a family given by names into stored persons, parent links and couples, and drives one heir
// table over that store. The persons are stored before the links that name them, and deaths and
// retirements are added to the records the builder made. Heirs and Shares both start with Marked,
// which builds the table and sets kind, date and marks, then run the heir procedure and read the
// rows back as text. The builds work on the same m_table, so a reference returned earlier shows
// the state of the latest build.
HeirFamily::HeirFamily(const HeirFamilyData& given)
    : m_builder(m_store), m_table(m_store, m_material, m_calendar), m_decedent(given.decedent) {
    for (const HeirFamilyData::Person& p : given.persons) {
        const int32_t id = p.name == given.decedent ? m_builder.decedent(p.name, p.sex, p.birth)
                                                    : m_builder.person(p.name, p.sex, p.birth);
        // The builder has already stored a person who is alive and not retired, so nothing is left
        // to add.
        if (p.death == 0 && p.retirement == 0)
            continue;
        PersonData stored;
        // The stored record is read first and written back whole, so that the name, sex and birth
        // set by the builder survive the update.
        m_store.GetPersonData(id, stored);
        if (p.death != 0) {
            stored.deceased = 1;
            // Unknown is -1 and must not reach the store as a date: the flag alone says that the
            // person died, and the date stays 0.
            stored.death.adDate = p.death == HeirFamilyData::Unknown ? 0 : p.death;
        }
        if (p.retirement != 0) {
            stored.retired = 1;
            stored.retirement.adDate = p.retirement == HeirFamilyData::Unknown ? 0 : p.retirement;
        }
        m_store.UpdatePersonData(stored);
    }
    for (const HeirFamilyData::Parents& r : given.parents)
        m_builder.child(r.child, r.father, r.mother, 30, r.familyType);
    for (const HeirFamilyData::Couple& c : given.couples)
        m_builder.couple(c.husband, c.wife, c.code);
}

HeirTable& HeirFamily::Build() {
    return Build(m_decedent);
}

HeirTable& HeirFamily::Build(const QString& name) {
    m_table.SetPersonData(m_builder.id(name));
    return m_table;
}

QString HeirFamily::nameOf(int32_t id) const {
    PersonData p;
    // An id the store does not know is shown as its number, so a wrong id appears in a failed
    // comparison instead of vanishing.
    return id != 0 && m_store.GetPersonData(id, p) ? p.givenName : QString::number(id);
}

QStringList HeirFamily::Rows(const std::vector<int>& cols) const {
    QStringList rows;
    // Row 0 is not a data row; the loops over the table in this class start at 1.
    for (int row = 1; row < m_table.Rows(); ++row) {
        QStringList cells;
        for (const int c : cols) {
            const QString text = m_table.TextMatrix(row, c);
            // Both columns hold person ids. A "0", nobody, is passed on as it stands and not
            // looked up.
            if ((c == HeirCol::PersonID || c == HeirCol::RepresentedID) && text != QLatin1String("0"))
                cells << nameOf(text.toInt());
            else
                cells << text;
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

const std::vector<int>& HeirFamily::BuildColumns() {
    static const std::vector<int> cols = {0, 1, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18};
    return cols;
}

QStringList HeirFamily::RecordRows() const {
    QStringList rows;
    for (int row = 1; row < m_table.Rows(); ++row) {
        // A row is left out only when it has neither a record id nor a heir type above 0, so a
        // stored record still shows when its person is no heir.
        if (m_table.TextMatrix(row, HeirCol::RecordID).isEmpty() && m_table.ValueMatrix(row, HeirCol::HeirType) <= 0)
            continue;
        rows << QStringList{nameOf(m_table.TextMatrix(row, HeirCol::PersonID).toInt()),
                            m_table.TextMatrix(row, HeirCol::Category),
                            m_table.TextMatrix(row, HeirCol::RecordID),
                            m_table.TextMatrix(row, HeirCol::HeirType),
                            m_table.TextMatrix(row, HeirCol::Condition),
                            m_table.TextMatrix(row, HeirCol::Share)}
                    .join(QLatin1Char('|'));
    }
    return rows;
}

int32_t HeirFamily::StoreRecord(const Record& record) {
    InheritanceData r;
    r.decedentId = m_builder.id(record.decedent);
    r.heirId = m_builder.id(record.heir);
    r.heirCategory = record.category;
    r.inheritanceKind = record.kind;
    r.condition = record.condition;
    r.share = record.share;
    r.representedId = m_builder.id(record.represented);
    r.civilLawType = record.law;
    r.inheritanceCause = record.cause;
    r.inheritanceDate = record.date;
    m_store.SetInheritanceData(r);
    return r.id;
}

QVector<InheritanceData> HeirFamily::RecordsOf(const QString& decedent) const {
    QVector<InheritanceData> records;
    m_store.GetInheritanceDataByDecedentIDExact(m_builder.id(decedent), records);
    return records;
}

// A person can stand in several rows, for instance as representing different people; the search
// runs downwards and the first row wins.
int HeirFamily::RowOf(const QString& name) const {
    const QString id = QString::number(m_builder.id(name));
    for (int row = 1; row < m_table.Rows(); ++row)
        if (m_table.TextMatrix(row, HeirCol::PersonID) == id)
            return row;
    return -1;
}

// The kind is selected before the law and cause are read, because they follow from it, and both
// are needed again for marking at another date.
HeirTable& HeirFamily::Marked(const AutoRun& run) {
    HeirTable& table = Build();
    table.SelectKindRow(run.kind);
    int16_t law = 0, cause = 0;
    table.GetLawType(law, cause);
    // KindDate keeps the date that came with the kind. With another date the marks are set again
    // after it, since they depend on who was alive then.
    if (run.date != KindDate) {
        table.SetInhDate(run.date, QString());
        table.SetHeirMark(law, cause);
    }
    return table;
}

// The edits go in between the two passes: the first pass would otherwise set its own values over
// them, and the second has to start from them.
void HeirFamily::SetCurrentLaw(HeirTable& table, const AutoRun& run) {
    table.SetInheritanceNow(true);
    for (const AutoRun::Edit& edit : run.edits) {
        // An edited person must have a row in the table, as RowOf gives -1 for a missing one.
        const int row = RowOf(edit.person);
        table.SetTextMatrix(row, HeirCol::HeirType, QString::number(edit.heirType));
        table.SetTextMatrix(row, HeirCol::Condition, QString::number(edit.condition));
    }
    // Without a reset the edits remain plain cell changes, which a share calculation afterwards
    // still reads.
    if (run.reset)
        table.SetInheritanceNow(false);
}

QStringList HeirFamily::RowTexts(const HeirTable& table, std::initializer_list<int> columns) const {
    QStringList rows;
    for (int row = 1; row < table.Rows(); ++row) {
        if (table.TextMatrix(row, HeirCol::Category) == QLatin1String("0"))
            continue;
        QStringList cells{nameOf(table.TextMatrix(row, HeirCol::PersonID).toInt())};
        for (int col : columns)
            cells << table.TextMatrix(row, col);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Runs the current-law procedure whatever kind the run names, and computes no shares.
QStringList HeirFamily::Heirs(const AutoRun& run) {
    HeirTable& table = Marked(run);
    SetCurrentLaw(table, run);
    return RowTexts(table, {HeirCol::Alive, HeirCol::HeirType, HeirCol::Condition});
}

QStringList HeirFamily::Shares(const AutoRun& run) {
    HeirTable& table = Marked(run);
    // The heirs are set before the shares in each branch, because the shares are divided among the
    // heirs found. The house marriage kind has its own heir procedure but shares CalcRateHouse
    // with the kinds of the default branch.
    switch (table.CurrentKindRow()) {
    case HeirKind::Current:
        SetCurrentLaw(table, run);
        table.CalcRate();
        break;
    case HeirKind::HouseMarriage:
        table.SetInheritanceMarriage();
        table.CalcRateHouse();
        break;
    case HeirKind::Estate:
        table.SetInheritanceLegacy();
        table.CalcRateLegacy();
        break;
    default:
        table.SetInheritanceHouse();
        table.CalcRateHouse();
        break;
    }
    return RowTexts(table, {HeirCol::HeirType, HeirCol::Condition, HeirCol::Share});
}
