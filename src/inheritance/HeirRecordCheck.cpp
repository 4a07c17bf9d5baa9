// The stored inheritance records held against 相続再設定 over the family as
// it now stands, person by person.
#include "inheritance/HeirRecordCheck.h"

#include "model/CPerson.h"
#include "model/PersonName.h"

#include <QSet>
#include <algorithm>

namespace {

namespace Kind = InheritanceKind;

// Two share texts of the same value; texts that are no fraction compare as
// texts. The cross products are taken in 128 bits, where two 64-bit parts
// never overflow: a share text of up to 40 characters holds parts up to the
// 64-bit limit.
bool SameShare(const QString& a, const QString& b) {
    const QStringList x = a.split(QLatin1Char('/'));
    const QStringList y = b.split(QLatin1Char('/'));
    bool ok[4] = {};
    if (x.size() == 2 && y.size() == 2) {
        const qint64 xn = x[0].trimmed().toLongLong(&ok[0]), xd = x[1].trimmed().toLongLong(&ok[1]);
        const qint64 yn = y[0].trimmed().toLongLong(&ok[2]), yd = y[1].trimmed().toLongLong(&ok[3]);
        if (ok[0] && ok[1] && ok[2] && ok[3] && xd != 0 && yd != 0)
            return static_cast<__int128>(xn) * yd == static_cast<__int128>(yn) * xd;
    }
    return a.trimmed() == b.trimmed();
}

} // namespace

HeirRecordCheck::HeirRecordCheck(const CPerson& store, const CMaterial& material, const CCalendar& calendar,
                                 bool blnWholeTable)
    : m_store(store), m_table(store, material, calendar) {
    m_table.SetRowsForCheck(!blnWholeTable);
}

std::vector<int32_t> HeirRecordCheck::Decedents() const {
    QVector<InheritanceData> records;
    m_store.GetInheritanceDataAll(records);
    // A decedent's law is that of its first record, as the heir table reads it.
    QSet<int32_t> seen;
    std::vector<int32_t> decedents;
    for (const InheritanceData& r : records) {
        if (seen.contains(r.decedentId))
            continue;
        seen.insert(r.decedentId);
        if (r.decedentId > 0 && r.civilLawType == CivilLawType::Current)
            decedents.push_back(r.decedentId);
    }
    std::sort(decedents.begin(), decedents.end());
    return decedents;
}

bool HeirRecordCheck::propose(int32_t lngDecedentID, std::vector<Cells>& stored) {
    m_proposed = false;
    m_tiedBirths = false;
    QVector<InheritanceData> records;
    const int16_t n = m_store.GetInheritanceDataByDecedentIDExact(lngDecedentID, records);
    m_reach.assign(1, lngDecedentID);
    for (int16_t i = 0; i < n; ++i)
        m_reach.insert(m_reach.end(), {records[i].heirId, records[i].representedId});
    std::sort(m_reach.begin(), m_reach.end());
    if (n < 1 || records[0].civilLawType != CivilLawType::Current)
        return false;
    // The heir table writes a kind into every record it stores; records
    // without any were not set through it and have nothing to compare.
    if (std::none_of(records.begin(), records.begin() + n, [](const InheritanceData& r) { return r.inheritanceKind > 0; }))
        return false;
    m_table.SetPersonData(lngDecedentID);
    if (m_table.Decedent().id != lngDecedentID)
        return false;
    m_table.LoadInheritanceData(records, n);
    noteReach(lngDecedentID, records, n);
    if (m_table.CurrentKindRow() != HeirKind::Current)
        return false;
    stored.assign(size_t(m_table.Rows()), Cells{});
    for (int row = 1; row < m_table.Rows(); ++row)
        stored[size_t(row)] = {int(m_table.ValueMatrix(row, HeirCol::HeirType)),
                               m_table.TextMatrix(row, HeirCol::Share)};
    takeIllegitimateHalf(stored);
    m_table.SetInheritanceNow(false);
    m_table.CalcRate();
    m_proposed = true;
    return true;
}

void HeirRecordCheck::noteReach(int32_t lngDecedentID, const QVector<InheritanceData>& records, int16_t n) {
    m_reach.assign(1, lngDecedentID);
    for (int16_t i = 0; i < n; ++i)
        m_reach.insert(m_reach.end(), {records[i].heirId, records[i].representedId});
    std::vector<int32_t> births;
    for (int row = 1; row < m_table.Rows(); ++row) {
        const std::array<QString, HeirCol::Count>& cells = m_table.RowAt(row).cells;
        const int category = CellInt(cells[HeirCol::Category]);
        if (category == HeirCategory::Other && CellInt(cells[HeirCol::RecordID]) == 0)
            continue;
        m_reach.push_back(CellInt(cells[HeirCol::PersonID]));
        const int32_t birth = CellInt(cells[HeirCol::Birth]);
        if ((category == HeirCategory::Descendant || category == HeirCategory::Sibling) && birth > 0)
            births.push_back(birth);
    }
    std::sort(m_reach.begin(), m_reach.end());
    m_reach.erase(std::unique(m_reach.begin(), m_reach.end()), m_reach.end());
    std::sort(births.begin(), births.end());
    m_tiedBirths = m_table.TiedParentRelations() || std::adjacent_find(births.begin(), births.end()) != births.end();
}

QVector<InheritanceData> HeirRecordCheck::LastProposedRecords() const {
    return m_proposed ? m_table.BuildRecords() : QVector<InheritanceData>();
}

// The user may have set the half share of a child born outside marriage
// against the date's default; the stored shares show it when the shares of
// the recorded heirs come out right only under the other setting.
void HeirRecordCheck::takeIllegitimateHalf(const std::vector<Cells>& stored) {
    const bool byDate = IllegitimateHalfByDate(m_table.InhDate());
    // Without a row of a child born outside marriage the setting changes no
    // share, and the shares need not be found twice to tell.
    bool illegitimate = false;
    for (int row = 1; row < m_table.Rows() && !illegitimate; ++row)
        illegitimate = int(m_table.ValueMatrix(row, HeirCol::FamilyType)) == FamilyType::Illegitimate;
    if (!illegitimate) {
        m_table.SetIllegitimateHalf(byDate);
        return;
    }
    for (const bool half : {byDate, !byDate}) {
        m_table.SetIllegitimateHalf(half);
        m_table.CalcRate();
        bool same = true;
        for (int row = 1; row < m_table.Rows() && same; ++row)
            same = SameShare(stored[size_t(row)].share, m_table.TextMatrix(row, HeirCol::Share));
        if (same)
            return;
    }
    m_table.SetIllegitimateHalf(byDate);
}

std::vector<HeirRecordFinding> HeirRecordCheck::Compare(int32_t lngDecedentID) {
    std::vector<HeirRecordFinding> findings;
    std::vector<Cells> stored;
    if (!propose(lngDecedentID, stored))
        return findings;
    // A person who holds more records than he has rows takes a share twice
    // over: whatever his row says, the records need 相続再設定.
    const std::vector<int32_t>& heirs = m_table.RepeatedHeirs();
    const QSet<int32_t> repeated(heirs.begin(), heirs.end());
    QSet<int32_t> named;
    for (int row = 1; row < m_table.Rows(); ++row) {
        const Cells& was = stored[size_t(row)];
        const int now = int(m_table.ValueMatrix(row, HeirCol::HeirType));
        HeirRecordFault fault;
        if (repeated.contains(int32_t(m_table.ValueMatrix(row, HeirCol::PersonID))))
            fault = HeirRecordFault::Repeated;
        else if (!Kind::TakesPart(was.heirType) && Kind::TakesPart(now))
            fault = HeirRecordFault::Unrecorded;
        else if (Kind::TakesPart(was.heirType) && !Kind::TakesPart(now))
            fault = HeirRecordFault::NoLongerHeir;
        else if (!Kind::TakesPart(was.heirType))
            continue;
        else if (Kind::LineType(was.heirType) && Kind::LineType(now) && was.heirType != now)
            fault = HeirRecordFault::HeirType;
        else if (!SameShare(was.share, m_table.TextMatrix(row, HeirCol::Share)))
            fault = HeirRecordFault::Share;
        else
            continue;
        const int32_t person = int32_t(m_table.ValueMatrix(row, HeirCol::PersonID));
        if (named.contains(person))
            continue;
        named.insert(person);
        findings.push_back({lngDecedentID, person, fault});
    }
    return findings;
}

std::vector<HeirRecordFinding> HeirRecordCheck::CompareAll() {
    std::vector<HeirRecordFinding> findings;
    for (const int32_t decedent : Decedents()) {
        const std::vector<HeirRecordFinding> own = Compare(decedent);
        findings.insert(findings.end(), own.begin(), own.end());
    }
    return findings;
}

QVector<InheritanceData> HeirRecordCheck::ResetRecords(int32_t lngDecedentID) {
    std::vector<Cells> stored;
    if (!propose(lngDecedentID, stored))
        return {};
    return m_table.BuildRecords();
}

QStringList HeirRecordCheck::UnrecordedHeirNames(int32_t lngDecedentID) {
    QStringList names;
    for (const HeirRecordFinding& f : Compare(lngDecedentID))
        if (f.fault == HeirRecordFault::Unrecorded)
            names << PersonNameOf(m_store, f.personId);
    return names;
}

QStringList HeirRecordCheck::UnrecordedHeirNamesOfDecedent() {
    PersonData decedent;
    return m_store.GetInheriteeData(decedent) ? UnrecordedHeirNames(decedent.id) : QStringList();
}

bool HeirRecordCheck::SameForHeirs(const PersonData& a, const PersonData& b) {
    return a.id == b.id && a.sex == b.sex && a.birth == b.birth && a.deceased == b.deceased && a.death == b.death &&
           a.retired == b.retired && a.retirement == b.retirement;
}

QString HeirRecordCheck::FaultText(HeirRecordFault fault) {
    switch (fault) {
    case HeirRecordFault::Unrecorded:
        return QStringLiteral("相続人ですが、相続情報に入っていません");
    case HeirRecordFault::NoLongerHeir:
        return QStringLiteral("相続人ではありませんが、相続情報では相続人です");
    case HeirRecordFault::HeirType:
        return QStringLiteral("相続情報の相続種類が家族関係と合っていません");
    case HeirRecordFault::Share:
        return QStringLiteral("相続情報の相続分が家族関係と合っていません");
    case HeirRecordFault::Repeated:
        return QStringLiteral("相続情報に同じ相続人が重複して入っています");
    }
    return QString();
}

void HeirRecordCheck::AddCheckResults(const CPerson& store, const std::vector<HeirRecordFinding>& findings,
                                      QVector<CheckResultData>& results) {
    for (const HeirRecordFinding& f : findings) {
        CheckResultData row;
        row.category = QStringLiteral("相続情報");
        row.personId = f.personId;
        row.personName = PersonNameOf(store, f.personId);
        row.message = FaultText(f.fault) + QStringLiteral("（被相続人 %1）").arg(PersonNameOf(store, f.decedentId));
        row.hint = QStringLiteral("相続情報入力で相続再設定を行ってください");
        results.append(row);
    }
}
