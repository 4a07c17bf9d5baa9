// 相続再設定 offered after a change that leaves inheritance records stale,
// with the findings kept from one person command to the next.
#include "inheritance/HeirResetOffer.h"

#include "document/DiagramCommandScope.h"
#include "document/DiagramCommands_inheritance.h"
#include "document/DiagramSession.h"
#include "model/PersonName.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");

bool Intersect(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
    for (auto x = a.begin(), y = b.begin(); x != a.end() && y != b.end();) {
        if (*x == *y)
            return true;
        *x < *y ? ++x : ++y;
    }
    return false;
}

// Whether the family as the heir rules read it changed since mark: a person
// who came, went or changed in what the rules read, a relation, a couple, or
// one of their lists replaced or reordered (which tells nothing finer).
// Records alone are the user's to set, and are left out: the record list
// replaced by 相続情報入力 must not hide that the rest stayed as it was.
bool FamilyChangedSince(CPerson& store, const CPerson::JournalMark& mark) {
    CPerson::JournalMark family = mark;
    const StoreJournal now(store);
    family.inheritances = now.mark().inheritances;
    const CPerson::Changes changes = store.ChangesSince(family);
    if (changes.reordered || !changes.ofRelations.isEmpty() || !changes.ofCouples.isEmpty())
        return true;
    return std::any_of(changes.persons.begin(), changes.persons.end(), [](const auto& change) {
        return !change.first || !change.second || !HeirRecordCheck::SameForHeirs(*change.first, *change.second);
    });
}

} // namespace

HeirRecordWatch::Before::Before(CPerson& store, uint64_t revision, std::vector<HeirRecordFinding> findings)
    : m_store(&store), m_journal(std::make_unique<StoreJournal>(store)), m_revision(revision),
      m_findings(std::move(findings)) {}

HeirRecordWatch::Before::Before(Before&& o) noexcept = default;
HeirRecordWatch::Before::~Before() = default;

HeirRecordWatch::HeirRecordWatch() = default;
HeirRecordWatch::~HeirRecordWatch() = default;

void HeirRecordWatch::refresh(const DiagramState& state) {
    const CPerson& store = state.gclsPerson;
    if (!m_check || m_store != &store) {
        m_check = std::make_unique<HeirRecordCheck>(store, state.gclsMaterial, state.gclsCalendar);
        m_store = &store;
        m_revision = 0;
    }
    const bool whole = m_revision != store.Revision();
    std::vector<Entry> entries;
    for (const int32_t decedent : m_check->Decedents()) {
        const auto known = std::lower_bound(m_entries.begin(), m_entries.end(), decedent,
                                            [](const Entry& e, int32_t id) { return e.decedent < id; });
        if (!whole && known != m_entries.end() && known->decedent == decedent && !known->stale) {
            entries.push_back(std::move(*known));
            entries.back().proposal.clear(); // its findings stand: it raises no question
            continue;
        }
        Entry entry;
        entry.decedent = decedent;
        entry.findings = m_check->Compare(decedent);
        entry.reach = m_check->LastReach();
        entry.tiedBirths = m_check->LastTiedBirths();
        entry.proposal = m_check->LastProposedRecords();
        entries.push_back(std::move(entry));
    }
    m_entries = std::move(entries);
    m_revision = store.Revision();
}

void HeirRecordWatch::markReached(const CPerson& store, const CPerson::Changes& changes) {
    if (changes.reordered) {
        m_revision = 0; // the next refresh compares every decedent
        return;
    }
    std::vector<int32_t> touched;
    // A relation, or the birth of a relation's child, that changed may turn
    // the order of children born on one day anywhere in the family.
    bool relationOrder = !changes.ofRelations.isEmpty();
    for (const auto& [was, now] : changes.persons) {
        if (was && now && HeirRecordCheck::SameForHeirs(*was, *now))
            continue;
        touched.push_back(was ? was->id : now->id);
        relationOrder = relationOrder || (was && now && was->birth.adDate != now->birth.adDate);
    }
    for (const QSet<int32_t>* ids : {&changes.ofRelations, &changes.ofCouples, &changes.ofInheritances})
        touched.insert(touched.end(), ids->begin(), ids->end());
    std::sort(touched.begin(), touched.end());
    for (Entry& entry : m_entries)
        entry.stale = entry.stale || (relationOrder && entry.tiedBirths) || Intersect(entry.reach, touched);
    m_revision = store.Revision();
}

std::vector<HeirRecordFinding> HeirRecordWatch::findings() const {
    std::vector<HeirRecordFinding> all;
    for (const Entry& entry : m_entries)
        all.insert(all.end(), entry.findings.begin(), entry.findings.end());
    return all;
}

HeirRecordWatch::Before HeirRecordWatch::TakeFindings(DiagramSession& session) {
    refresh(session.State());
    return Before(session.State().gclsPerson, m_revision, findings());
}

bool HeirRecordWatch::OfferReset(DiagramSession& session, Before& before) {
    CPerson& store = session.State().gclsPerson;
    if (before.m_store != &store || !before.m_journal) {
        m_revision = 0; // another store's findings: the next refresh compares everything
        return false;
    }
    const CPerson::Changes changes = store.ChangesSince(before.m_journal->mark());
    // The entries describe the store as it was when before was taken, or
    // the refresh compares everything.
    if (m_store == &store && m_revision == before.m_revision)
        markReached(store, changes);
    // Findings of records the user set stand as the user's: the next
    // command compares what the change reached before it starts.
    if (!FamilyChangedSince(store, before.m_journal->mark()))
        return false;
    refresh(session.State());
    const std::vector<HeirRecordFinding> after = findings();
    const std::vector<HeirRecordFinding>& was = before.Findings();
    std::vector<int32_t> concerned;
    for (const HeirRecordFinding& f : after)
        if (std::find(was.begin(), was.end(), f) == was.end() &&
            std::find(concerned.begin(), concerned.end(), f.decedentId) == concerned.end())
            concerned.push_back(f.decedentId);
    if (concerned.empty())
        return false;

    // The findings go into the box's list, which scrolls: a large family can
    // name more persons than the screen has lines.
    QStringList list;
    for (const int32_t decedent : concerned) {
        list << QStringLiteral("被相続人 ") + PersonNameOf(store, decedent);
        for (const HeirRecordFinding& f : after)
            if (f.decedentId == decedent)
                list << QStringLiteral("　") + PersonNameOf(store, f.personId) + QStringLiteral("：") +
                            HeirRecordCheck::FaultText(f.fault);
    }
    const QString text = QStringLiteral("家族関係の変更により、相続情報が家族関係と合わなくなりました。") + CrLf +
                         CrLf + QStringLiteral("相続再設定を行いますか？") + CrLf +
                         QStringLiteral("入力されている相続状態（放棄等）は維持されます。");
    if (MsgBoxWithList(text, list.join(CrLf), MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("相続再設定")) !=
        MsgResult::Yes)
        return false;

    // The proposals were made over the family as it stands; storing one
    // decedent's records changes no other decedent's proposal.
    std::vector<QVector<InheritanceData>> proposals;
    for (const int32_t decedent : concerned)
        for (const Entry& entry : m_entries)
            if (entry.decedent == decedent)
                proposals.push_back(entry.proposal);
    const StoreJournal storing(store);
    bool stored = false;
    for (size_t i = 0; i < concerned.size(); ++i)
        if (DiagramCommands::StoreInheritanceData(session, concerned[i], proposals[i], int16_t(proposals[i].size()),
                                                  false))
            stored = true;
    // What the records stored reach is compared at the next use.
    markReached(store, store.ChangesSince(storing.mark()));
    return stored;
}

void HeirRecordWatch::CommandStarting(DiagramSession& session) {
    m_commandBefore.reset();
    m_commandBefore.emplace(TakeFindings(session));
}

void HeirRecordWatch::CommandDone(DiagramSession& session) {
    if (!m_commandBefore)
        return;
    // Let go before the question: its answer runs a command of its own.
    Before before = std::move(*m_commandBefore);
    m_commandBefore.reset();
    OfferReset(session, before);
}

void HeirRecordWatch::CommandUndone(DiagramSession&) noexcept {
    // The store is back as the findings describe it, but its revision moved on.
    m_commandBefore.reset();
}
