#pragma once
// The family store of one open diagram: ordered lists of persons, parent-child
// relations, couple relations and inheritance records, the ids of persons,
// relations and couple relations deleted since the last load or save, and
// four edited flags.
//
// Contract for callers:
// - Records go in as copies and come out as copies; nobody keeps a reference
//   into the store. The person list's order is the order every window shows.
// - A query that hands out a list fills the caller's QVector with exactly the
//   records found, in list order, and returns their count. When nothing is
//   found the caller's vector is left as it was and 0 is returned, so callers
//   use the returned count, never the vector's own size.
// - Where several records match, the first one in list order counts.
// - Refusals are results (0 or false), never exceptions. A list passing 32767
//   records or an id passing 2147483647 raises RuntimeError::overflow(); a
//   person record holding more than 20 extra items raises
//   RuntimeError::subscriptOutOfRange(). Either is raised before anything
//   changes.
// - Single-threaded: the user-interface thread only; queries are const but
//   may rebuild the internal indexes.
//
// Other operations of this class live in their own source files
// (CPerson_<theme>.cpp) and add their declarations in the section of their
// theme below. They may read the lists (m_persons, m_relations, m_couples,
// m_inheritances) directly, walking them in order or through dense() for
// positions, but change them only through the operations of this header, so
// that the indexes stay in step with the lists.
#include "model/FamilyRecords.h"
#include "model/RecordIndex.h"
#include "model/RecordList.h"
#include <QSet>
#include <QString>
#include <QVector>
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class CCalendar;
class Database;
class Recordset;

class CPerson {
public:
    CPerson();

    // ---------------------------------------------------------------- Counts and state

    // The most persons a diagram holds; the commands that add persons keep it.
    static constexpr int16_t MaxPersons = 9000;

    int16_t PersonNum() const { return static_cast<int16_t>(m_persons.size()); }
    int16_t GetPersonNum() const { return PersonNum(); }
    // True when any of the four edited flags is set.
    bool IsEdit() const;
    // Empties the four lists and the three deleted-id lists and clears the edited flags.
    void InitData();

    // ---------------------------------------------------------------- Persons

    // Appends a copy with a new id (1 + the highest id among the persons and
    // the deleted persons; the record's own id is ignored); returns the id.
    int32_t AddPersonData(const PersonData& person);
    // Replaces the person with the record's id, in its place; false when none has it.
    bool UpdatePersonData(const PersonData& person);
    // Removes the person and remembers its id. Relations, couple relations
    // and inheritance records naming the person stay: the caller removes them.
    bool DeletePersonData(int32_t lngID);
    // Swaps the two persons in the order; false unless both exist. Equal ids
    // change nothing but still count as an edit.
    bool ChangePersonOrder(int32_t lngID1, int32_t lngID2);
    // Copies the person into person; false (person untouched) when none has the id.
    bool GetPersonData(int32_t lngID, PersonData& person) const;
    // The person with that id, or nullptr; no copy. Valid until the store
    // changes.
    const PersonData* findPerson(int32_t lngID) const;
    int16_t GetPersonDataAll(QVector<PersonData>& persons) const;
    // Every person in store order, without a copy and without squeezing the
    // list's gaps (which would move every record and make the store rebuild
    // its indexes). Valid until the store changes.
    std::vector<const PersonData*> PersonsInOrder() const;
    // The first person flagged as the decedent.
    bool GetInheriteeData(PersonData& person) const;
    bool CheckExistInheritee() const;
    // True when a person other than lngID has exactly this kanji surname and
    // given name (case and width significant; empty equals empty).
    bool CheckExistSameName(const QString& strSurname, const QString& strGivenName, int32_t lngID) const;
    // True when a person other than lngID has exactly this personal code.
    bool CheckExistSameCode(const QString& strCode, int32_t lngID) const;

    // ---------------------------------------------------------------- Parent-child relations

    // Appends a copy with a new id from the sequence shared with couple
    // relations; 0 (nothing changes) when the child id is below 1 or a
    // relation with the same child, father and mother exists.
    int32_t AddRelationData(const RelationData& relation);
    // Replaces the relation with the record's id; the content is not tested.
    bool UpdateRelationData(const RelationData& relation);
    bool DeleteRelationData(int32_t lngID);
    // Removes every relation whose child is the person (relations in which the
    // person is a parent stay); true when at least one was removed.
    bool DeleteRelationDataByPerson(int32_t lngPersonID);
    int16_t GetRelationDataByChild(int32_t lngChildID, QVector<RelationData>& relations) const;
    // The relations in which the person is father or mother, in order.
    int16_t GetRelationDataByParent(int32_t lngParentID, QVector<RelationData>& relations) const;
    // The relations in which the person is child, father or mother, in order.
    int16_t GetRelationDataByPerson(int32_t lngPersonID, QVector<RelationData>& relations) const;
    int16_t GetRelationDataAll(QVector<RelationData>& relations) const;
    // Every relation in store order, as PersonsInOrder gives the persons.
    std::vector<const RelationData*> RelationsInOrder() const;
    // Changes with every change of the relations and never comes back, not
    // even in another store.
    uint64_t RelationsRevision() const { return m_relations.revision(); }
    // True when the person is child, father or mother of a relation, or
    // husband or wife of a couple relation.
    bool CheckExistRelation(int32_t lngPersonID) const;

    // ---------------------------------------------------------------- Couple relations

    // Appends a copy with a new id from the shared sequence; 0 (nothing
    // changes) when a couple relation with the same husband and the same wife
    // exists (exchanged roles are not a duplicate).
    int32_t AddCoupleRelData(const CoupleRelData& couple);
    bool UpdateCoupleRelData(const CoupleRelData& couple);
    bool DeleteCoupleRelData(int32_t lngID);
    // Removes every couple relation in which the person is husband or wife.
    bool DeleteCoupleRelDataByPerson(int32_t lngPersonID);
    int16_t GetCoupleRelDataByPerson(int32_t lngPersonID, QVector<CoupleRelData>& couples) const;
    int16_t GetCoupleRelDataAll(QVector<CoupleRelData>& couples) const;
    // True when a couple relation has exactly this husband and this wife.
    bool IsCouple(int32_t lngHasbandID, int32_t lngWifeID) const;

    // ---------------------------------------------------------------- Inheritance records

    // Replaces the record with the same id when the id is 1 or more and such a
    // record exists; otherwise appends it with id 1 + the highest inheritance
    // id and writes that id into the caller's record. Always true.
    bool SetInheritanceData(InheritanceData& inheritance);
    // Removes the record with that id; no id is remembered.
    bool DeleteInheritanceData(int32_t lngID);
    // Removes the first record with that decedent and that heir.
    bool DeleteInheritanceDataByPersonID(int32_t lngInheriteeID, int32_t lngSuccessorID);
    // Removes every record whose heir is the person.
    bool DeleteInheritanceDataBySuccessorID(int32_t lngSuccessorID);
    // Keeps only the records of the first flagged decedent (decedent id 0
    // when nobody is flagged, which keeps records converted from the older
    // layout); true when at least one was removed.
    bool DeleteInheritanceDataExceptInheritee();
    // Removes every record; sets the inheritance-edited flag when there was one.
    void DeleteInheritanceDataAll();
    // For an id of 1 or more the records of that decedent; for 0 or less every record.
    int16_t GetInheritanceDataByInheriteeID(int32_t lngInheriteeID, QVector<InheritanceData>& records) const;
    // The records whose decedent id is exactly lngDecedentID, 0 and below included.
    int16_t GetInheritanceDataByDecedentIDExact(int32_t lngDecedentID, QVector<InheritanceData>& records) const;
    int16_t GetInheritanceDataBySuccessorID(int32_t lngSuccessorID, QVector<InheritanceData>& records) const;
    // Every inheritance record in store order (a list sharing the store's, cheap to take).
    int16_t GetInheritanceDataAll(QVector<InheritanceData>& records) const;
    // True when the person is the heir of an accepted record (condition 1, 承認).
    bool CheckExistInheritance(int32_t lngPersonID) const;
    // bytType 0: decedent or heir of some record; 1: decedent; 2: heir; other values: false.
    bool CheckExistInheritanceData(int32_t lngPersonID, uint8_t bytType) const;
    // True when some record was converted from the older layout.
    bool CheckExistInheritanceDataOld() const;

private:
    // Ids removed since the last load or save, with the highest of them so
    // that a new id needs no scan.
    struct DeletedIds {
        QVector<int32_t> ids;
        int32_t highest = 0;
        void remember(int32_t id) {
            ids.append(id);
            highest = std::max(highest, id);
        }
        void clear() {
            ids.clear();
            highest = 0;
        }
    };

public:
    // ---------------------------------------------------------------- Undo journal (CPerson_journal.cpp)
    // A command that must be whole or not at all opens a journal before it
    // changes the store. Meanwhile each change keeps just what it
    // overwrote, so that opening one costs nothing however large the
    // family, and the journal also tells which records the command changed.
    // Journals nest; closing one (by EndJournal or RollbackJournal) closes
    // any left open inside it.

    struct JournalMark {
        RecordList<PersonData>::JournalMark persons;
        RecordList<RelationData>::JournalMark relations;
        RecordList<CoupleRelData>::JournalMark couples;
        RecordList<InheritanceData>::JournalMark inheritances;
        DeletedIds deletedPersons, deletedRelations, deletedCouples;
        bool personsEdited = false, relationsEdited = false, couplesEdited = false, inheritancesEdited = false;
    };
    JournalMark BeginJournal();
    // Keeps the changes made since mark.
    void EndJournal(const JournalMark& mark);
    // Puts the store back exactly as it was at mark: records, their order,
    // the deleted-id lists and the edited flags.
    void RollbackJournal(const JournalMark& mark);
    // The ids of the persons whose record now differs from the one they had
    // at mark, or who came since, or who are named in also, in list order:
    // what a comparison of the whole list with a copy taken at mark would
    // find. After a replacement of the whole list (a load), every person.
    QVector<int32_t> PersonsChangedSince(const JournalMark& mark, const QSet<int32_t>& also = {}) const;
    // The persons named (as decedent, heir or represented person) by an
    // inheritance record that went, changed or came since mark, in both its
    // old and its new state.
    QSet<int32_t> PersonsOfInheritanceChangedSince(const JournalMark& mark) const;

    // What changed since mark, for a reader that keeps facts derived from
    // the persons and their links and must tell which of them went stale.
    struct Changes {
        // A list was replaced (a load) or records changed places: nothing
        // finer is told.
        bool reordered = false;
        // Each person whose record came, went or now differs from its state
        // at mark: that state (null: the person came since) and the state
        // now (null: the person went). The pointers hold until the store
        // changes again.
        std::vector<std::pair<const PersonData*, const PersonData*>> persons;
        // The persons named by a relation, a couple or an inheritance record
        // that came, went or changed, in its old and its new state.
        QSet<int32_t> ofRelations, ofCouples, ofInheritances;
    };
    Changes ChangesSince(const JournalMark& mark) const;
    // Changes with every change of the store (records, their order, a load)
    // and never comes back, not even in another store.
    uint64_t Revision() const {
        return std::max({m_persons.revision(), m_relations.revision(), m_couples.revision(),
                         m_inheritances.revision()});
    }

    // ---------------------------------------------------------------- Database: save and load (CPerson_db.cpp)

    // Writes the store into the existing person database strDBFile (it is
    // never created) in one transaction: persons with their order and items,
    // relations and couple relations by id, inheritance records by position
    // 1 … n; removes the rows of the remembered deleted ids, items beyond each
    // person's count and inheritance rows beyond the record count; other rows
    // stay. Only after the commit are the deleted-id lists emptied and the
    // edited flags cleared. On failure the file keeps its previous content,
    // the store is unchanged, a box has been shown ("SaveToDB") and the
    // result is false.
    bool SaveToDB(const QString& strDBFile);
    // SaveToDB in two halves, for a caller whose save is complete only once
    // more than the database is in place: WriteToDB writes the rows and
    // keeps the deleted-id lists and edited flags, MarkSaved empties and
    // clears them once the whole save has succeeded.
    bool WriteToDB(const QString& strDBFile) const;
    void MarkSaved();
    // MarkSaved for a save into a fresh database (the diagram saved as
    // another one): the extra items of persons the loaded file lacks stayed
    // behind in that file, and the check no longer names them.
    void MarkSavedIntoNewDatabase();
    // Replaces the store with the content of the person database strDBFile:
    // persons in saved order with at most 20 items each, relations and couple
    // relations by id, inheritance records in saved order with ids 1 … n;
    // edited flags clear. Item rows of a person the file lacks are counted
    // for the data check and left in the file by every save; no person
    // added later takes an id that a loaded record names. On any failure a box has been shown ("LoadFromDB"),
    // the store is left empty (as after InitData) and the result is false.
    bool LoadFromDB(const QString& strDBFile);
    // LoadFromDB without its box, for a caller that tells of the failure in
    // its own words: throws the RuntimeError the box would show (53 for a
    // missing file), the store left empty.
    void ReadFromDB(const QString& strDBFile);

    // Finds persons by name in any person database file without loading it
    // (the store is neither read nor changed). A non-empty surname text must
    // begin (intMethod 0) or occur in (any other method) the kanji or the kana
    // surname, a non-empty given-name text likewise the kanji or the kana
    // given name; both empty select every person. The texts are matched
    // literally ("%", "_" and quotes are ordinary characters) and, as the
    // database compares, ignoring the case of Latin letters. records receives
    // the rows in saved order (順番, then ID), each filled as a load fills a
    // person; with intReadExData other than 0 also its items (at most 20),
    // otherwise none. Returns the count: 0 without a box for a missing file;
    // 0 after the error box titled "SearchPersonDB" for a file that cannot be
    // read or a person with more than 20 items.
    static int16_t SearchPersonDB(const QString& strDBFile, const QString& strSearchNameF,
                                  const QString& strSearchNameL, int16_t intMethod, int16_t intReadExData,
                                  QVector<PersonData>& records);

    // ---------------------------------------------------------------- Older layout
    // Replaces the store with the content of a person database of the older
    // layout (Person.mdb): one western date column per date (the era comes
    // from calendar), the memo as the person's only item (print flag 1), and
    // the person's part in an inheritance as columns of its row. Kind 1 or 2
    // marks the decedent; any other kind but 0 (a Null kind is 0) gives one
    // inheritance record of DataVersion 100 with decedent 0, ids 1 … n in row
    // order. Relations and couple relations are read as LoadFromDB reads
    // them. Edited flags clear. On any failure a box has been shown
    // ("LoadFromDB_old"), the store is left empty and the result is false.
    bool LoadFromDB_old(const QString& strDBFile, const CCalendar& calendar);
    // LoadFromDB_old without its box, as ReadFromDB.
    void ReadFromDB_old(const QString& strDBFile, const CCalendar& calendar);

    // ---------------------------------------------------------------- Kinship chains (CPerson_chain.cpp)
    // A chain gives, read outward from the decedent (the first person flagged
    // as such), the relation code of each next person: 30-39 son, 50-59
    // daughter (the code stored in the child's relation), 11-14 husband and
    // 21-24 wife (by couple code 1-4), 61 father, 71 mother, and in the list
    // only 80-82 brother and 90-92 sister (age unknown, elder, younger).

    // A chain holds at most this many codes; a person farther away has none.
    static constexpr int MaxRelationChain = 21;
    using RelationChain = std::array<int16_t, MaxRelationChain>;

    // The chain from the decedent to the person, found by climbing from the
    // person through the first parent relation (the parent with the shorter
    // chain, the father on a tie) or else the first couple relation. Returns
    // its length and replaces intRelList with its codes; 0 (intRelList
    // untouched) for the decedent, without a decedent or when the climb does
    // not meet the decedent. Traps run-time errors with an error box.
    int16_t GetRelationChain(int32_t lngPersonID, QVector<int16_t>& intRelList) const;
    // A chain for every person, by a walk outward from the decedent over
    // children, partners and parents (the first route in walk order wins),
    // with a parent code followed by a child code merged into a sibling code.
    // Fills the person count, the ids in person order, each person's codes
    // (unused positions 0) and lengths; the length is 0 for the decedent, for
    // everyone the walk does not reach within MaxRelationChain codes, and for
    // everyone when there is no decedent.
    void GetRelationChainList(int16_t& intPersonNum, QVector<int32_t>& lngPersonIDList,
                              QVector<RelationChain>& intRelList, QVector<int16_t>& intRelNum) const;

private:
    struct RelationChainTables;
    struct RelationChainSearch;
    // Appends to the search's chain the codes from the person up to the
    // target, the person's own code first; false when it does not lead there.
    bool SearchRelationChain(int32_t lngPersonID, int16_t intDepth, RelationChainSearch& search) const;
    // Gives chains to the persons next to lngPersonID, then expands them.
    bool GetRelationChainAll(int32_t lngPersonID, RelationChainTables& tables) const;

public:
    // ---------------------------------------------------------------- Relation names (CPerson_names.cpp)
    // FigureType is the diagram type: 0 the explanation diagram (each person
    // named by its own link: "長男", "父", "妻"), 1 the statutory information
    // list (named as it stands to the decedent: "孫", "祖父", "兄", "女").

    // Recomputes the relation name of every person reachable from the
    // decedent through partners, five generations of descendants and of
    // ascendants and the siblings, and writes each back at once. Others keep
    // their text. False, changing nothing, when no person is the decedent.
    bool SetRelationNameAll(int16_t FigureType);

private:
    struct RelationNaming;
    // The three passes share the run's list of persons already named.
    void SetRelationNameCouple(int32_t lngPersonID, bool blnInheritee, int16_t intDepth, RelationNaming& run);
    void SetRelationNameDescendant(int32_t lngPersonID, int16_t intGeneration, RelationNaming& run);
    void SetRelationNameAscendant(int32_t lngPersonID, int16_t intGeneration, RelationNaming& run);
    void WriteRelationName(int32_t lngPersonID, const QString& strName);

public:
    // ---------------------------------------------------------------- Share totals (CPerson_share.cpp)

    // Follows every accepted record (condition 1) from the decedent (the last
    // person flagged as such; without one, the records whose decedent id is
    // 0) down through the later inheritances of its heirs, and stores in each
    // heir the reduced sum of the fractions of the first estate it receives;
    // everybody else gets 0/0. A record whose heir already stands on the path
    // above is skipped, so cyclic records end. A level whose total would not
    // fit in 32 bits ends there, keeping what it wrote.
    void CalcInhRateTotal();
    // True when lngID stands on the parent line of an accepted representation
    // record (kind 13, condition 1) between its heir and its decedent, that
    // line starting with the record's represented person: the 被代襲者.
    bool IsSuccessionInStirpsBase(int32_t lngID) const;
    // Whether any record could make IsSuccessionInStirpsBase true: without an
    // accepted representation record it is false for everyone.
    bool CheckExistRepresentation() const;

private:
    struct ShareWalk;
    bool CalcInhRateR(int32_t lngInheriteeID, int64_t lngNumerator, int64_t lngDenominator, ShareWalk& walk);
    // 1 when the climb from lngPersonID reached the decedent as a parent, 2
    // when it reached a parent of the decedent, 0 otherwise; sets blnFound
    // when lngAskedID is a parent on the successful climb whose climb gave 1.
    int16_t SearchSuccessionInStirps(int32_t lngInheriteeID, int32_t lngPersonID, int32_t lngRepresentedID,
                                     int32_t lngAskedID, int16_t intDepth, bool& blnFound) const;

public:
    // ---------------------------------------------------------------- Checks (CPerson_check.cpp)

    // The plausibility check of the whole diagram: family relations against
    // birth and death dates, current spouses, persons without any relation,
    // inheritance records against the lives and the civil law in force, the
    // applicant of a statutory list (intType 1, lngOfferID above 0), the
    // presence of a decedent and of records, and last the records that name
    // a person the store does not hold (or a couple of one person with
    // itself), each with the ids it names. Changes nothing. Replaces
    // results with one row per finding, in a fixed order, and returns their
    // number. After a run-time error it shows the box "CheckData" and returns
    // -1, so that a failed check is never taken for a clean one; the rows
    // found until then stay in results.
    int16_t CheckData(int16_t intType, int32_t lngOfferID, QVector<CheckResultData>& results,
                      const CCalendar& calendar) const;
    // The persons joined by no chain of parent, child or couple records to the
    // decedent as CheckData takes it (with several flagged, the last in store
    // order), in store order; none without a decedent. Linear in the records.
    std::vector<int32_t> PersonsApartFromDecedent() const;
    // True when the parent-child relations run in a circle (a person is their
    // own descendant) or a person is married to one of their descendants,
    // looking at most 50 generations down from each person and following
    // each relation once per start person. Traps run-time errors with the box
    // "CheckRelationLoop" and then gives false.
    bool CheckRelationLoop() const;
    // Asks, person by person, whether to delete the records passed on by
    // someone who is not the decedent and received no accepted inheritance,
    // and repeats while a pass deleted something, at most 100 passes. True
    // when a record was deleted. Traps run-time errors with the box
    // "CheckInheritance" and then gives false (deletions made stay).
    bool CheckInheritance();
    // The same for a caller that is whole or not at all: a run-time error
    // (a question that fails) passes to the caller.
    bool RemoveUnfoundedInheritance();

private:
    struct DataCheck; // the steps of CheckData, in the order of its rows
    struct RelationLoopMarks;
    // Whether a relation below lngSearchID leads back to lngCheckID, or a
    // person on the way is lngCheckID's partner; intLimit generations at most.
    bool CheckRelationLoopR(int32_t lngCheckID, int32_t lngSearchID, RelationLoopMarks& blnChecked,
                            int16_t intLimit) const;

private:
    friend struct CPersonTestPeer; // tests reach the loader access below

    // Appends the relation and couple relation tables' rows as loaded records.
    void readRelationTables(Database& db);
    // Reads the extra item table into the loaded persons; counts the rows of
    // persons the file lacks.
    void readLoadedExtraItems(Database& db);
    // After a load: the highest person id any loaded record names.
    void noteNamedPersonIds();

    // ---------------------------------------------------------------- Loader and saver access
    // For the loaders and SaveToDB of this class. The appends keep the
    // record's own id, set no edited flag and obey the limits (count,
    // extra items); ids are not tested for duplicates.

    void appendLoadedPerson(PersonData person);
    void appendLoadedRelation(const RelationData& relation);
    void appendLoadedCouple(const CoupleRelData& couple);
    void appendLoadedInheritance(const InheritanceData& inheritance);
    // The ids removed since the last load or save, in the order of removal (a
    // removal of several records adds theirs from the last record to the first).
    const QVector<int32_t>& deletedPersonIds() const { return m_deletedPersons.ids; }
    const QVector<int32_t>& deletedRelationIds() const { return m_deletedRelations.ids; }
    const QVector<int32_t>& deletedCoupleIds() const { return m_deletedCouples.ids; }
    // A save forgets each list once the database rows of its ids are gone.
    void clearDeletedPersonIds() { m_deletedPersons.clear(); }
    void clearDeletedRelationIds() { m_deletedRelations.clear(); }
    void clearDeletedCoupleIds() { m_deletedCouples.clear(); }
    // After a successful load or save.
    void clearEditedFlags();

    // ---------------------------------------------------------------- Storage and indexes

    // Each list's indexes, holding slot numbers of the list. Appends,
    // removals, swaps and key changes keep them in step; a removal of many
    // records at once, forgotten entries piling up or the list renumbering
    // its slots marks them stale, and they are rebuilt from the list on next use.
    struct ListIndex {
        int32_t maxId = 0;       // the highest record id (0 when none is higher)
        bool maxIdStale = false; // the highest record left: recount on use
        bool stale = false;
        uint64_t layout = 0; // the list's layout() the slot numbers belong to
        // Whether it holds the present slot numbers of a list of that layout.
        bool inStepWith(uint64_t listLayout) const { return !stale && layout == listLayout; }
    };
    struct PersonIndex : ListIndex {
        RecordIndex byId;
        template <class F> void forEachIndex(F f) { f(byId); }
        template <class F> void forEachKey(const PersonData& p, F f) { f(byId, p.id); }
    };
    struct RelationIndex : ListIndex {
        RecordIndex byId, byChild, byParent;
        template <class F> void forEachIndex(F f) {
            f(byId);
            f(byChild);
            f(byParent);
        }
        template <class F> void forEachKey(const RelationData& r, F f) {
            f(byId, r.id);
            f(byChild, r.childId);
            f(byParent, r.fatherId);
            if (r.motherId != r.fatherId)
                f(byParent, r.motherId);
        }
    };
    struct CoupleIndex : ListIndex {
        RecordIndex byId, byPerson;
        template <class F> void forEachIndex(F f) {
            f(byId);
            f(byPerson);
        }
        template <class F> void forEachKey(const CoupleRelData& c, F f) {
            f(byId, c.id);
            f(byPerson, c.husbandId);
            if (c.wifeId != c.husbandId)
                f(byPerson, c.wifeId);
        }
    };
    struct InheritanceIndex : ListIndex {
        RecordIndex byId, byDecedent, byHeir;
        // The accepted representation records, all under one key: each box's
        // 被代襲者 question walks these few instead of every record.
        RecordIndex acceptedRepresentations;
        static constexpr int32_t RepresentationKey = 0;
        template <class F> void forEachIndex(F f) {
            f(byId);
            f(byDecedent);
            f(byHeir);
            f(acceptedRepresentations);
        }
        template <class F> void forEachKey(const InheritanceData& r, F f) {
            f(byId, r.id);
            f(byDecedent, r.decedentId);
            f(byHeir, r.heirId);
            if (isAcceptedRepresentation(r))
                f(acceptedRepresentations, RepresentationKey);
        }
    };
    static bool isAcceptedRepresentation(const InheritanceData& r);

    // The indexes of a list, rebuilt first when stale.
    const PersonIndex& personIndex() const;
    const RelationIndex& relationIndex() const;
    const CoupleIndex& coupleIndex() const;
    const InheritanceIndex& inheritanceIndex() const;
    int32_t nextPersonId() const;
    int32_t nextRelationSequenceId() const;
    int32_t nextInheritanceId() const;

    RecordList<PersonData> m_persons;
    RecordList<RelationData> m_relations;
    RecordList<CoupleRelData> m_couples;
    RecordList<InheritanceData> m_inheritances;

    DeletedIds m_deletedPersons;

    // The extra item rows of the loaded file whose person it lacks (a
    // damaged or hand-edited file): nothing shows them, so the data check
    // names them; a save leaves them in the file.
    struct ItemsOfMissingPerson {
        int32_t personId = 0;
        int count = 0;
    };
    QVector<ItemsOfMissingPerson> m_itemsOfMissingPersons;
    // The highest person id a loaded record names, held or not: a new person
    // never takes an id that records already point at, or it would inherit
    // them without a word.
    int32_t m_highestNamedPersonId = 0;
    DeletedIds m_deletedRelations;
    DeletedIds m_deletedCouples;

    bool m_personsEdited = false;
    bool m_relationsEdited = false;
    bool m_couplesEdited = false;
    bool m_inheritancesEdited = false;

    mutable PersonIndex m_personIndex;
    mutable RelationIndex m_relationIndex;
    mutable CoupleIndex m_coupleIndex;
    mutable InheritanceIndex m_inheritanceIndex;
};
