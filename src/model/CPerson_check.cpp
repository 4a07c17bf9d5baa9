// CPerson: the checks of the whole store: the data check, relation loops and
// inheritance records left without a giver.
#include "model/CPerson.h"

#include "model/CCalendar.h"
#include "model/CurrentSpouseRule.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/MsgBox.h"

#include <QSet>

namespace {

const QString FamilyCategory = QStringLiteral("家族関係");
const QString InheritanceCategory = QStringLiteral("相続情報");

// The longest gap from a father's death (or an inheritance) to a birth for
// which the child may have been unborn at that moment (胎児).
constexpr int32_t UnbornDays = 280;

// How far below a person a loop is looked for.
constexpr int16_t LoopGenerationLimit = 50;
// How many passes CheckInheritance makes at most.
constexpr int InheritancePassLimit = 100;

bool isDeceased(const PersonData& p) {
    return p.deceased != 0;
}

// Appends a row for a person (surname, "　", given name), or for nobody.
void addFinding(QVector<CheckResultData>& rows, const QString& category, const QString& message, const QString& hint,
                const PersonData* person) {
    if (rows.size() >= INT16_MAX)
        throw RuntimeError::overflow();
    CheckResultData row;
    row.category = category;
    row.message = message;
    row.hint = hint;
    if (person) {
        row.personId = person->id;
        row.personName = person->surname + QStringLiteral("　") + person->givenName;
    }
    rows.append(row);
}

QString unbornMessage(const QString& lead, int32_t days) {
    return lead + QString::number(days) + QStringLiteral("日後)");
}

// The decedent every row of the data check speaks of: the person flagged as
// the decedent, and with several flagged (a store should hold one), the last
// in store order; null without one.
template <class Persons> const PersonData* checkedDecedent(const Persons& persons) {
    const PersonData* last = nullptr;
    for (const PersonData& p : persons)
        if (p.isDecedent == 1)
            last = &p;
    return last;
}

} // namespace

const PersonData* CPerson::findPerson(int32_t lngID) const {
    const int pos = personIndex().byId.first(lngID);
    return pos < 0 ? nullptr : &m_persons[pos];
}

// ---------------------------------------------------------------- The data check

// One run of the data check: each step adds its findings in the fixed order
// of the rows.
struct CPerson::DataCheck {
    const CPerson& store;
    const CCalendar& calendar;
    int16_t intType;
    QVector<CheckResultData>& rows;

    void add(const QString& category, const QString& message, const QString& hint, const PersonData* p) {
        addFinding(rows, category, message, hint, p);
    }

    const PersonData* person(int32_t lngID) const { return lngID > 0 ? store.findPerson(lngID) : nullptr; }

    void relationLoops();
    void parentDates(const PersonData& p);
    // Returns the person's partners for the later steps.
    void currentSpouses(const PersonData& p, QVector<CurrentSpouseCandidate>& spouses);
    // True when it named the person.
    bool withoutRelation(const PersonData& p, const QVector<CurrentSpouseCandidate>& spouses);
    void inheritanceAgainstLife(const PersonData& p);
    void recordsAgainstCivilLaw(const PersonData& p);
    void heirRecordsAgainstLife(const PersonData& p);
    void applicant(int32_t lngOfferID);
    void decedentAndRecords(const PersonData* decedent);
    void apartFromDecedent(const QSet<int32_t>& unrelated);
    void recordsNamingMissingPersons();

private:
    void fatherAgainstChild(const PersonData& p, const RelationData& link, const PersonData& father);
};

void CPerson::DataCheck::relationLoops() {
    if (store.CheckRelationLoop())
        add(FamilyCategory, QStringLiteral("親子関係がループ（循環）している箇所があります"),
                  QStringLiteral("関係を確認してください"), nullptr);
}

void CPerson::DataCheck::fatherAgainstChild(const PersonData& p, const RelationData& link, const PersonData& father) {
    if (father.birth.adDate >= 1 && p.birth.adDate < father.birth.adDate)
        add(FamilyCategory, QStringLiteral("生年月日が子より後になっています"),
                  QStringLiteral("生年月日を確認してください"), &father);
    if (!isDeceased(father) || father.death.adDate < 1 || p.birth.adDate <= father.death.adDate)
        return;
    if (link.familyType == FamilyType::Adopted) {
        add(FamilyCategory, QStringLiteral("出生前に養父が死亡しています"),
                  QStringLiteral("生年月日または養父の死亡日を確認してください"), &p);
        return;
    }
    const int32_t days = calendar.CalcDaysDiff(father.death.adDate, p.birth.adDate);
    if (days > UnbornDays) {
        add(FamilyCategory, QStringLiteral("出生前に父親が死亡しています"),
                  QStringLiteral("生年月日または父親の死亡日を確認してください"), &p);
    } else if (days >= 1) {
        const bool inherited = store.CheckExistInheritance(father.id) || father.isDecedent == 1;
        add(FamilyCategory,
                  unbornMessage(QStringLiteral("父親が死亡した日にまだ生まれていませんが、"
                                               "胎児の可能性があります("),
                                days),
                  inherited ? QStringLiteral("生年月日または父親の死亡日または、"
                                             "相続を確認してください")
                            : QStringLiteral("生年月日または父親の死亡日を確認してください"),
                  &p);
    }
}

// Parents born after the child, and a parent dead before the birth.
void CPerson::DataCheck::parentDates(const PersonData& p) {
    if (p.birth.adDate < 1)
        return;
    store.relationIndex().byChild.findIf(p.id, [&](int pos) {
        const RelationData& link = store.m_relations[pos];
        if (const PersonData* father = person(link.fatherId))
            fatherAgainstChild(p, link, *father);
        if (const PersonData* mother = person(link.motherId)) {
            if (mother->birth.adDate >= 1 && p.birth.adDate < mother->birth.adDate)
                add(FamilyCategory, QStringLiteral("生年月日が子より後になっています"),
                          QStringLiteral("生年月日を確認してください"), mother);
            if (isDeceased(*mother) && mother->death.adDate >= 1 && p.birth.adDate > mother->death.adDate)
                add(FamilyCategory, QStringLiteral("出生前に母親が死亡しています"),
                          QStringLiteral("生年月日または母親の死亡日を確認してください"), &p);
        }
        return false;
    });
}

// Married to two people at once.
void CPerson::DataCheck::currentSpouses(const PersonData& p, QVector<CurrentSpouseCandidate>& spouses) {
    spouses.clear();
    store.coupleIndex().byPerson.findIf(p.id, [&](int pos) {
        const CoupleRelData& couple = store.m_couples[pos];
        const int32_t partner = couple.husbandId == p.id ? couple.wifeId : couple.husbandId;
        spouses.append({couple.coupleRelCode, store.findPerson(partner)});
        return false;
    });
    if (HasSeveralCurrentSpouses(p, spouses))
        add(FamilyCategory, QStringLiteral("配偶者の夫婦関係が２人以上存在します"),
                  QStringLiteral("離婚した場合は、配偶者の関係を「前夫婦」に指定してください　"
                                 "配偶者の死亡後に再婚した場合は、配偶者に死亡および死亡日を設定してください"),
                  &p);
}

bool CPerson::DataCheck::withoutRelation(const PersonData& p, const QVector<CurrentSpouseCandidate>& spouses) {
    const RelationIndex& relations = store.relationIndex();
    if (store.m_persons.size() < 2 || !spouses.isEmpty() || relations.byChild.contains(p.id) ||
        relations.byParent.contains(p.id))
        return false;
    add(FamilyCategory, QStringLiteral("家族関係が入力されていません"),
        QStringLiteral("他の人物との関係を入力してください"), &p);
    return true;
}

// Inheritances passed on by the living, and the deceased's place in the chain.
void CPerson::DataCheck::inheritanceAgainstLife(const PersonData& p) {
    const InheritanceIndex& records = store.inheritanceIndex();
    if (p.isDecedent == 1)
        return;
    if (!isDeceased(p)) {
        const bool inheritedByDeath = records.byDecedent.findIf(
            p.id, [&](int pos) { return store.m_inheritances[pos].inheritanceCause == InheritanceCause::Death; });
        if (inheritedByDeath)
            add(InheritanceCategory, QStringLiteral("死亡していないのに相続が発生しています"),
                      QStringLiteral("相続情報を確認してください"), &p);
    } else if (intType == 0) {
        const bool received = store.CheckExistInheritance(p.id);
        const bool passedOn = records.byDecedent.contains(p.id);
        if (received && !passedOn)
            add(InheritanceCategory, QStringLiteral("相続を受けた後に死亡しています"),
                      QStringLiteral("該当人物を基準に次の相続情報を入力してください"), &p);
        else if (passedOn && !received)
            add(InheritanceCategory, QStringLiteral("相続を受けていないのに相続が発生しています"),
                      QStringLiteral("相続情報を確認してください"), &p);
    }
}

// The person's records as decedent against the civil law of their date.
void CPerson::DataCheck::recordsAgainstCivilLaw(const PersonData& p) {
    int houseSuccessions = 0;
    store.inheritanceIndex().byDecedent.findIf(p.id, [&](int pos) {
        const InheritanceData& r = store.m_inheritances[pos];
        if (r.civilLawType == CivilLawType::OldHouse && r.condition == InheritanceCondition::Accepted)
            ++houseSuccessions;
        if (r.inheritanceDate < 1)
            return false;
        const QString lawHint = QStringLiteral("相続情報の適用民法または相続年月日を確認してください");
        if (r.civilLawType == CivilLawType::Current) {
            if (r.inheritanceDate < CivilLawDate::CurrentLawFrom)
                add(InheritanceCategory, QStringLiteral("現民法は、昭和22年5月3日以降に適用されます"), lawHint, &p);
            if (isDeceased(p) && p.death.adDate >= 1 && p.death.adDate != r.inheritanceDate)
                add(InheritanceCategory, QStringLiteral("相続日と死亡日が異なります"),
                          QStringLiteral("相続情報の相続年月日と死亡日を確認してください"), &p);
        } else if (r.civilLawType == CivilLawType::OldHouse && r.inheritanceDate >= CivilLawDate::CurrentLawFrom) {
            add(InheritanceCategory, QStringLiteral("家督相続（旧民法）は、昭和22年5月2日以前に適用されます"),
                      lawHint, &p);
        } else if (r.civilLawType == CivilLawType::OldEstate && r.inheritanceDate >= CivilLawDate::CurrentLawFrom) {
            add(InheritanceCategory, QStringLiteral("遺産相続（旧民法）は、昭和22年5月2日以前に適用されます"),
                      lawHint, &p);
        }
        return false;
    });
    if (houseSuccessions >= 2)
        add(InheritanceCategory, QStringLiteral("２人以上に家督相続されています"),
                  QStringLiteral("家督相続は１人のみに相続されます"), &p);
}

// The person's records as heir against the person's life.
void CPerson::DataCheck::heirRecordsAgainstLife(const PersonData& p) {
    store.inheritanceIndex().byHeir.findIf(p.id, [&](int pos) {
        const ADDate date = store.m_inheritances[pos].inheritanceDate;
        if (date < 1)
            return false;
        if (p.birth.adDate >= 1 && p.birth.adDate > date) {
            const int32_t days = calendar.CalcDaysDiff(date, p.birth.adDate);
            add(InheritanceCategory,
                      days >= 1 && days <= UnbornDays
                          ? unbornMessage(QStringLiteral("相続を受けた日にまだ生まれていませんが、"
                                                         "胎児の可能性があります("),
                                          days)
                          : QStringLiteral("相続を受けた日にまだ生まれていません"),
                      QStringLiteral("生年月日および相続情報の相続年月日を確認してください"), &p);
        }
        if (isDeceased(p) && p.death.adDate >= 1 && date >= p.death.adDate)
            add(InheritanceCategory, QStringLiteral("相続を受けた日以前に死亡しています"),
                      QStringLiteral("死亡日日および相続情報の相続年月日を確認してください"), &p);
        return false;
    });
}

void CPerson::DataCheck::applicant(int32_t lngOfferID) {
    if (intType != 1 || lngOfferID <= 0 || store.CheckExistInheritance(lngOfferID))
        return;
    // An applicant missing from the store still gets its id on the row.
    PersonData named;
    named.id = lngOfferID;
    if (const PersonData* stored = store.findPerson(lngOfferID))
        named = *stored;
    add(InheritanceCategory, QStringLiteral("相続人ではない人物が申出人になっています"),
              QStringLiteral("申出人は相続人の中から指定してください"), &named);
}

// On a statutory list, persons with relations that still lead to nobody of
// the decedent's family: their boxes print on the list joined to nobody.
// Persons without any relation are named by their own row already.
void CPerson::DataCheck::apartFromDecedent(const QSet<int32_t>& unrelated) {
    if (intType != 1)
        return;
    for (const int32_t id : store.PersonsApartFromDecedent())
        if (!unrelated.contains(id))
            add(FamilyCategory, QStringLiteral("被相続人の家族とつながっていません"),
                QStringLiteral("被相続人の家族との関係を入力するか、人物を削除してください"), person(id));
}

void CPerson::DataCheck::decedentAndRecords(const PersonData* decedent) {
    if (decedent) {
        if (store.m_inheritances.isEmpty() && store.m_persons.size() >= 2 && isDeceased(*decedent))
            add(InheritanceCategory, QStringLiteral("相続情報が入力されていません"),
                      QStringLiteral("相続情報を入力してください"), nullptr);
    } else if (store.m_persons.size() >= 1) {
        add(InheritanceCategory, QStringLiteral("被相続人が指定されていません"),
                  QStringLiteral("誰か１人を被相続人に指定してください"), nullptr);
    }
}

// Records that name a person the store does not hold (a damaged or crafted
// database): each one listed with the ids it names, so that the user can
// find and remove it; the extra items of such a person, which the store
// never shows, by the person's id and their count. An id of 0 names nobody and is no fault; neither is
// the decedent 0 of a record converted from the older layout.
void CPerson::DataCheck::recordsNamingMissingPersons() {
    auto missing = [this](int32_t lngID) { return lngID != 0 && !store.findPerson(lngID); };
    const QString hint = QStringLiteral("存在しない人物を指すデータです。関係または相続情報を削除してください");
    for (const RelationData& r : store.m_relations)
        if (missing(r.childId) || r.childId == 0 || missing(r.fatherId) || missing(r.motherId))
            add(FamilyCategory,
                      QStringLiteral("存在しない人物を指す親子関係があります（関係ID %1：子 %2、父 %3、母 %4）")
                          .arg(r.id)
                          .arg(r.childId)
                          .arg(r.fatherId)
                          .arg(r.motherId),
                      hint, person(r.childId));
    for (const CoupleRelData& c : store.m_couples) {
        if (c.husbandId == c.wifeId)
            add(FamilyCategory,
                      QStringLiteral("同じ人物どうしの夫婦関係があります（関係ID %1：夫 %2、妻 %3）")
                          .arg(c.id)
                          .arg(c.husbandId)
                          .arg(c.wifeId),
                      hint, person(c.husbandId));
        else if (missing(c.husbandId) || missing(c.wifeId))
            add(FamilyCategory,
                      QStringLiteral("存在しない人物を指す夫婦関係があります（関係ID %1：夫 %2、妻 %3）")
                          .arg(c.id)
                          .arg(c.husbandId)
                          .arg(c.wifeId),
                      hint, person(c.husbandId) ? person(c.husbandId) : person(c.wifeId));
    }
    for (const InheritanceData& r : store.m_inheritances)
        if (missing(r.decedentId) || missing(r.heirId) || r.heirId == 0 || missing(r.representedId))
            add(InheritanceCategory,
                      QStringLiteral("存在しない人物を指す相続情報があります（相続ID %1：被相続人 %2、相続人 %3、"
                                     "被代襲者 %4）")
                          .arg(r.id)
                          .arg(r.decedentId)
                          .arg(r.heirId)
                          .arg(r.representedId),
                      hint, person(r.heirId));
    for (const ItemsOfMissingPerson& items : store.m_itemsOfMissingPersons)
        add(FamilyCategory,
            QStringLiteral("存在しない人物の追加情報があります（人物ID %1：%2件）").arg(items.personId).arg(items.count),
            QStringLiteral("人物がいないため表示されません。保存しても削除されずにデータベースに残ります"), nullptr);
}

int16_t CPerson::CheckData(int16_t intType, int32_t lngOfferID, QVector<CheckResultData>& results,
                           const CCalendar& calendar) const {
    try {
        results.clear();
        DataCheck check{*this, calendar, intType, results};
        check.relationLoops();
        QVector<CurrentSpouseCandidate> spouses;
        QSet<int32_t> unrelated;
        for (const PersonData& p : m_persons) {
            check.parentDates(p);
            check.currentSpouses(p, spouses);
            if (check.withoutRelation(p, spouses))
                unrelated.insert(p.id);
            check.inheritanceAgainstLife(p);
            check.recordsAgainstCivilLaw(p);
            check.heirRecordsAgainstLife(p);
        }
        check.apartFromDecedent(unrelated);
        check.applicant(lngOfferID);
        check.decedentAndRecords(checkedDecedent(m_persons));
        check.recordsNamingMissingPersons();
        return static_cast<int16_t>(results.size());
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("CheckData"), e);
        return -1;
    }
}

std::vector<int32_t> CPerson::PersonsApartFromDecedent() const {
    const PersonData* decedent = checkedDecedent(m_persons);
    if (!decedent)
        return {};
    QSet<int32_t> reached{decedent->id};
    std::vector<int32_t> queue{decedent->id};
    const auto reach = [&](int32_t id) {
        if (id > 0 && !reached.contains(id)) {
            reached.insert(id);
            queue.push_back(id);
        }
    };
    const RelationIndex& relations = relationIndex();
    const CoupleIndex& couples = coupleIndex();
    for (size_t next = 0; next < queue.size(); ++next) {
        const int32_t id = queue[next];
        const auto family = [&](int pos) {
            const RelationData& r = m_relations[pos];
            reach(r.childId);
            reach(r.fatherId);
            reach(r.motherId);
            return false;
        };
        relations.byChild.findIf(id, family);
        relations.byParent.findIf(id, family);
        couples.byPerson.findIf(id, [&](int pos) {
            reach(m_couples[pos].husbandId);
            reach(m_couples[pos].wifeId);
            return false;
        });
    }
    std::vector<int32_t> apart;
    for (const PersonData& p : m_persons)
        if (!reached.contains(p.id))
            apart.push_back(p.id);
    return apart;
}

// ---------------------------------------------------------------- Relation loops

// The relations followed down from the current start person: a relation is
// marked when its stamp equals the start's generation, so moving on to the
// next start person costs one increment instead of a fresh array.
struct CPerson::RelationLoopMarks {
    std::vector<uint32_t> stamps; // by slot of the relation list
    uint32_t generation = 0;
    bool isChecked(int slot) const { return stamps[static_cast<size_t>(slot)] == generation; }
    void check(int slot) { stamps[static_cast<size_t>(slot)] = generation; }
};

bool CPerson::CheckRelationLoopR(int32_t lngCheckID, int32_t lngSearchID, RelationLoopMarks& blnChecked,
                                 int16_t intLimit) const {
    if (intLimit < 1)
        return false;
    const bool found = relationIndex().byParent.findIf(lngSearchID, [&](int pos) {
        if (blnChecked.isChecked(pos))
            return false;
        const int32_t child = m_relations[pos].childId;
        if (child == lngCheckID)
            return true;
        blnChecked.check(pos);
        return CheckRelationLoopR(lngCheckID, child, blnChecked, static_cast<int16_t>(intLimit - 1));
    });
    if (found)
        return true;
    // A descendant married to the start person closes a loop too.
    return coupleIndex().byPerson.findIf(lngSearchID, [&](int pos) {
        const CoupleRelData& c = m_couples[pos];
        return (c.husbandId == lngSearchID && c.wifeId == lngCheckID) ||
               (c.wifeId == lngSearchID && c.husbandId == lngCheckID);
    });
}

bool CPerson::CheckRelationLoop() const {
    try {
        if (m_relations.isEmpty())
            return false;
        // The slot numbers stay put while nothing changes the lists.
        relationIndex();
        coupleIndex();
        RelationLoopMarks marks;
        marks.stamps.assign(static_cast<size_t>(m_relations.slotCount()), 0);
        for (const PersonData& p : m_persons) {
            ++marks.generation;
            if (CheckRelationLoopR(p.id, p.id, marks, LoopGenerationLimit))
                return true;
        }
        return false;
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("CheckRelationLoop"), e);
        return false;
    }
}

// ---------------------------------------------------------------- Records left without a giver

bool CPerson::CheckInheritance() {
    try {
        return RemoveUnfoundedInheritance();
    } catch (const RuntimeError& e) {
        ShowErrorBox(QStringLiteral("CheckInheritance"), e);
        return false;
    }
}

bool CPerson::RemoveUnfoundedInheritance() {
    bool removedAny = false;
    for (int pass = 0; pass < InheritancePassLimit; ++pass) {
        bool removed = false;
        // The ids first: a removal may compact the person list under a walk.
        QVector<int32_t> ids;
        ids.reserve(m_persons.size());
        for (const PersonData& p : m_persons)
            ids.append(p.id);
        for (const int32_t id : ids) {
            const PersonData* p = findPerson(id);
            if (!p || p->isDecedent != 0 || CheckExistInheritance(id) || !CheckExistInheritanceData(id, 1))
                continue;
            const QString name = p->surname + p->givenName;
            if (MsgBox(name + QStringLiteral(" は、相続を受けていません。\r\n\r\n") + name +
                           QStringLiteral(" からの相続を削除しますか？"),
                       MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("チェック")) != MsgResult::Yes)
                continue;
            // From the last record to the first; the others keep their order.
            QVector<int32_t> heirs;
            for (const int pos : inheritanceIndex().byDecedent.positions(id))
                heirs.append(m_inheritances[pos].heirId);
            for (auto it = heirs.crbegin(); it != heirs.crend(); ++it)
                DeleteInheritanceDataByPersonID(id, *it);
            removed = true;
            removedAny = true;
        }
        if (!removed)
            break;
    }
    return removedAny;
}
