#pragma once
// The question a change of persons or relations asks when it leaves some
// decedent's inheritance records apart from the family: it names the persons
// concerned and offers 相続再設定 for those decedents, the user's conditions
// (放棄 and the like) kept as 相続再設定 keeps them. Without a window: as
// the session's command watch it takes the findings before every diagram
// command and asks after it, so that every command that changes persons,
// relations or records is held against the records without writing it. A
// command that leaves the family as the heir rules read it (records stored
// by the user, names, the applicant) asks nothing: the records it leaves are
// the user's own.
//
// The findings are kept from one command to the next, decedent by decedent,
// with what each decedent's comparison read of the family: a command finds
// them known when the store is as the last check left it, and after it only
// the decedents whose comparison the change can reach are compared anew.
// The findings and the question are those of HeirRecordCheck::CompareAll
// before and after the change.
#include "document/DiagramCommandWatch.h"
#include "inheritance/HeirRecordCheck.h"
#include "model/CPerson.h"

#include <memory>
#include <optional>
#include <vector>

class DiagramSession;
class StoreJournal;
struct DiagramState;

class HeirRecordWatch : public DiagramCommandWatch {
public:
    // The findings before a command, with the store's journal open from then
    // on so that OfferReset can tell what the command changed; it is closed
    // when this goes.
    class Before {
    public:
        Before(Before&& o) noexcept;
        ~Before();
        const std::vector<HeirRecordFinding>& Findings() const { return m_findings; }

    private:
        friend class HeirRecordWatch;
        Before(CPerson& store, uint64_t revision, std::vector<HeirRecordFinding> findings);
        const CPerson* m_store;
        std::unique_ptr<StoreJournal> m_journal;
        uint64_t m_revision; // the store's as the findings describe it
        std::vector<HeirRecordFinding> m_findings;
    };

    HeirRecordWatch();
    ~HeirRecordWatch() override;
    HeirRecordWatch(const HeirRecordWatch&) = delete;
    HeirRecordWatch& operator=(const HeirRecordWatch&) = delete;

    // The findings of every current-law decedent of the open diagram as it
    // stands (CompareAll's, in its order).
    Before TakeFindings(DiagramSession& session);
    // Asks, when the diagram now has findings that before did not hold,
    // whether to run 相続再設定 for their decedents (Yes/No, title
    // "相続再設定"), listing every finding of those decedents by person. Yes
    // stores each decedent's re-set records through the inheritance command
    // (which keeps other decedents' records and renews the boxes). True when
    // records were stored.
    bool OfferReset(DiagramSession& session, Before& before);

    // As the session's command watch: TakeFindings before each command,
    // OfferReset once it is whole.
    void CommandStarting(DiagramSession& session) override;
    void CommandDone(DiagramSession& session) override;
    void CommandUndone(DiagramSession& session) noexcept override;

private:
    // One decedent's findings with what its comparison read.
    struct Entry {
        int32_t decedent = 0;
        std::vector<HeirRecordFinding> findings;
        std::vector<int32_t> reach; // HeirRecordCheck::LastReach
        bool tiedBirths = false;
        bool stale = false;
        QVector<InheritanceData> proposal; // the re-set records, from the comparison just made
    };
    // Brings the entries in line with the store: every decedent compared
    // when the entries describe another store or state, else the stale ones
    // and the new decedents; decedents without records dropped.
    void refresh(const DiagramState& state);
    // Marks stale the entries the changes can reach.
    void markReached(const CPerson& store, const CPerson::Changes& changes);
    std::vector<HeirRecordFinding> findings() const;

    std::unique_ptr<HeirRecordCheck> m_check; // kept: its table's rows are reused
    const CPerson* m_store = nullptr;
    uint64_t m_revision = 0; // the store's revision the entries describe
    std::vector<Entry> m_entries; // by decedent id
    std::optional<Before> m_commandBefore; // the running command's findings before it
};
