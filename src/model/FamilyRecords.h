#pragma once
// The records of one diagram's family data. They are plain values: copying a
// record copies its texts, which Qt shares until written, and shares its
// extra items the same way. A record refers to another only by id.
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

// A date as the year * 10000 + month * 100 + day; a month or day of 0 marks
// that part as missing; 0 or less is no date. Dates compare as integers.
using ADDate = int32_t;

// A stored date: era and era year are kept as typed and are what the date is
// written with; adDate alone serves comparisons, ages and ordering.
struct DateData {
    ADDate adDate = 0;
    QString era;         // "" when the date was entered as a western year
    int16_t eraYear = 0; // 1 for the first year of the era; 0 when none
    bool operator==(const DateData& o) const { return adDate == o.adDate && era == o.era && eraYear == o.eraYear; }
};

// One additional dated item of a person.
struct PersonExtraData {
    uint8_t printFlag = 0; // non-zero: written in the person's box
    QString heading;
    DateData date;
    QString content;
    bool operator==(const PersonExtraData& o) const {
        return printFlag == o.printFlag && heading == o.heading && date == o.date && content == o.content;
    }
};

constexpr int MaxExtraItems = 20;

// A person's 20 extra item slots, held apart from the person and shared by
// its copies until one of them writes a slot: lists, searches and imports
// copy whole persons by the thousand, and most persons fill few slots or
// none. Only the slots up to the last one written are stored, so a person
// with two items costs two items, not twenty. Reading never allocates; a
// person without items holds nothing. Slots never written read as empty
// items.
class PersonExtraItems {
public:
    // Walks all 20 slots, stored or not, without making any.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = PersonExtraData;
        using difference_type = std::ptrdiff_t;
        using pointer = const PersonExtraData*;
        using reference = const PersonExtraData&;
        const_iterator(const PersonExtraItems& items, std::size_t slot) : m_items(&items), m_slot(slot) {}
        reference operator*() const { return (*m_items)[m_slot]; }
        pointer operator->() const { return &(*m_items)[m_slot]; }
        const_iterator& operator++() {
            ++m_slot;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++m_slot;
            return before;
        }
        bool operator==(const const_iterator& o) const { return m_items == o.m_items && m_slot == o.m_slot; }
        bool operator!=(const const_iterator& o) const { return !(*this == o); }

    private:
        const PersonExtraItems* m_items;
        std::size_t m_slot;
    };
    using iterator = PersonExtraData*;

    const PersonExtraData& operator[](std::size_t slot) const;
    // Stores the slots up to this one (after a private copy when shared).
    PersonExtraData& operator[](std::size_t slot) { return writableUpTo(slot)[slot]; }
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, std::size_t(MaxExtraItems)}; }
    // Writing through an iterator may touch any slot, so all 20 are stored.
    iterator begin() { return writableUpTo(MaxExtraItems - 1).data(); }
    iterator end() { return begin() + MaxExtraItems; }
    // Slot by slot: a person whose slots were never made equals one whose
    // slots are all empty.
    bool operator==(const PersonExtraItems& o) const;
    bool operator!=(const PersonExtraItems& o) const { return !(*this == o); }
    // Whether this and o read the same slots without a copy between them.
    bool sharesWith(const PersonExtraItems& o) const { return m_slots == o.m_slots; }

private:
    using Stored = std::vector<PersonExtraData>;
    struct Shared : QSharedData {
        Stored items;
    };
    Stored& writableUpTo(std::size_t slot);
    QSharedDataPointer<Shared> m_slots; // null: every slot empty
};

// Person sex codes.
namespace Sex {
constexpr uint8_t NotRecorded = 0;
constexpr uint8_t Male = 1;
constexpr uint8_t Female = 2;
} // namespace Sex

// One person. Flags hold 0 or 1.
struct PersonData {
    int32_t id = 0;
    QString code;
    QString surnameKana;
    QString surname;
    QString givenNameKana;
    QString givenName;
    QString address; // may hold line breaks
    QString postalCode;
    QString phone;
    QString registeredAddress;
    QString domicile;
    DateData birth;
    uint8_t deceased = 0;
    DateData death; // meaningful only while deceased is 1
    uint8_t retired = 0;
    DateData retirement; // meaningful only while retired is 1
    uint8_t isDecedent = 0;
    uint8_t sex = Sex::NotRecorded;
    uint8_t representative = 0;
    QString relationName;
    int16_t attrPrintMode = 0; // 0 automatic, 1 always, 2 never
    QString remarks;
    PersonExtraItems extra;
    int16_t extraCount = 0;
    int32_t shareNumerator = 0;   // derived: recomputed from the inheritance records,
    int32_t shareDenominator = 0; // never stored; 0/0 means no share
    bool operator==(const PersonData& o) const;
};

// FamilyType codes of a parent-child relation.
namespace FamilyType {
constexpr int16_t Legitimate = 0;   // 実子（嫡出子）
constexpr int16_t Adopted = 1;      // 養子
constexpr int16_t Illegitimate = 2; // 実子（非嫡出子）
} // namespace FamilyType

// One parent-child relation: a child with its father and mother (either may be 0).
struct RelationData {
    int32_t id = 0;
    int32_t childId = 0;
    int16_t relationCode = 0; // a child-kind relation code (30-39 sons, 50-59 daughters)
    int16_t familyType = FamilyType::Legitimate;
    int32_t fatherId = 0;
    int32_t motherId = 0;
    bool operator==(const RelationData& o) const {
        return id == o.id && childId == o.childId && relationCode == o.relationCode && familyType == o.familyType &&
               fatherId == o.fatherId && motherId == o.motherId;
    }
};

// CoupleRelCode: 1 夫婦, 2 前夫婦, 3 内縁, 4 愛人.
struct CoupleRelData {
    int32_t id = 0;
    int32_t husbandId = 0;
    int32_t wifeId = 0;
    int16_t coupleRelCode = 1;
    bool operator==(const CoupleRelData& o) const {
        return id == o.id && husbandId == o.husbandId && wifeId == o.wifeId && coupleRelCode == o.coupleRelCode;
    }
};

namespace CivilLawType {
constexpr uint8_t OldHouse = 1;  // 家督相続
constexpr uint8_t Current = 2;
constexpr uint8_t OldEstate = 3; // 遺産相続
} // namespace CivilLawType

// The days on which the civil law's rules of inheritance changed. An
// inheritance date is held against them as a plain integer, so a date
// without its day or month falls on the side its integer falls on.
namespace CivilLawDate {
// The old civil law: house succession and estate succession.
constexpr ADDate OldLawFrom = 18980716;
// The current law, first as the interim law; the old law ended the day before.
constexpr ADDate CurrentLawFrom = 19470503;
// The revised code: a predeceased sibling's whole line represents him.
constexpr ADDate RevisedCodeFrom = 19480101;
// From the amendment of 1962 descendants and renouncers no longer follow
// the rules of estate succession.
constexpr ADDate Amendment1962From = 19620701;
// The amendment of 1981: the spouse's larger shares, and only a sibling's
// children represent him.
constexpr ADDate Amendment1981From = 19810101;
// A child born outside marriage shares equally with a child of a marriage;
// an inheritance opened before gave the former half.
constexpr ADDate IllegitimateEqualShareFrom = 20130905;
// A woman born before this day was 15, the old law's marrying age for a
// woman, before the old law ended: she may have been a house head whose
// husband married into her house (入夫婚姻).
constexpr ADDate MarriageIntoHouseBornBefore = 19320503;
} // namespace CivilLawDate

// The periods of the current law that set the spouse's share beside each
// line and how deep a predeceased sibling's line is represented.
enum class CurrentLawPeriod {
    From1947, // the interim law, up to the revised code
    From1948, // the revised code, up to the amendment of 1981
    From1981, // the amendment of 1981 on, and every other value: an earlier date, no date
};

constexpr CurrentLawPeriod CurrentLawPeriodOf(ADDate date) {
    if (date >= CivilLawDate::CurrentLawFrom && date < CivilLawDate::RevisedCodeFrom)
        return CurrentLawPeriod::From1947;
    if (date >= CivilLawDate::RevisedCodeFrom && date < CivilLawDate::Amendment1981From)
        return CurrentLawPeriod::From1948;
    return CurrentLawPeriod::From1981;
}

namespace InheritanceCause {
constexpr uint8_t Death = 1;
constexpr uint8_t Retirement = 2;
constexpr uint8_t MarriageIntoHouse = 3;
constexpr uint8_t Other = 9;
} // namespace InheritanceCause

namespace HeirCategory {
constexpr int16_t Other = 0;
constexpr int16_t Spouse = 1;
constexpr int16_t Descendant = 2;
constexpr int16_t Ascendant = 3;
constexpr int16_t Sibling = 4;
} // namespace HeirCategory

// The heir kind of a record (InheritanceData::inheritanceKind): the codes
// of the inheritance kind table, whose names CMaterial gives.
namespace InheritanceKind {
constexpr int16_t None = 0;                // その他関係者
constexpr int16_t Owner = 1;               // 所有者
constexpr int16_t Decedent = 2;            // 被相続人
constexpr int16_t LegalHeir = 11;          // 法定相続人
constexpr int16_t HouseHeir = 12;          // 家督相続人
constexpr int16_t Representative = 13;     // 代襲相続人
constexpr int16_t SpecialBeneficiary = 14; // 特別受益者
constexpr int16_t EstateHeir = 15;         // 遺産相続人
constexpr int16_t SpecialConnection = 21;  // 特別縁故者
constexpr int16_t Bequest = 22;            // 遺贈

// The kinds of a descendant's or a sibling's line: the heir in his own right
// and the heir by representation, between which a line changes when the
// date moves across the amendment of 1962.
constexpr bool LineType(int kind) {
    return kind == LegalHeir || kind == Representative;
}
// The kinds of the current law's heirs, who take part in its shares.
constexpr bool TakesPart(int kind) {
    return LineType(kind) || kind == SpecialBeneficiary;
}
// The kinds that split a share by lines when accepted: the current law's
// heirs and the old law's estate heir, whose descendants split as under the
// current law. The house heir takes the whole by a rule of its own.
constexpr bool SharingType(int kind) {
    return TakesPart(kind) || kind == EstateHeir;
}
} // namespace InheritanceKind

// The condition of a record (InheritanceData::condition): the codes of the
// heir condition table, whose names CMaterial gives.
namespace InheritanceCondition {
constexpr int16_t None = 0;
constexpr int16_t Accepted = 1;      // 承認
constexpr int16_t Renounced = 11;    // 放棄
constexpr int16_t Disqualified = 12; // 欠格
constexpr int16_t Disinherited = 13; // 廃除
constexpr int16_t Divided = 17;      // 分割
// 死亡: the older database layout's code of an heir who took his part and
// has since died. Reading that layout stores it as 承認; it is in no list to
// choose from, and a record that holds it is captioned as the heir's death.
constexpr int16_t OldLayoutDied = 14;
} // namespace InheritanceCondition

namespace DataVersion {
constexpr int16_t Old = 100;     // converted from the older database layout; decedent id 0
constexpr int16_t Current = 110;
} // namespace DataVersion

// The passing of one decedent's estate to one heir.
struct InheritanceData {
    int16_t DataVersion = DataVersion::Current;
    int32_t id = 0;
    int32_t decedentId = 0;
    int32_t heirId = 0;
    uint8_t civilLawType = CivilLawType::Current;
    uint8_t inheritanceCause = InheritanceCause::Death;
    int16_t inheritanceKind = InheritanceKind::None;
    int16_t condition = InheritanceCondition::None; // only accepted records count in share totals
    ADDate inheritanceDate = 0;
    QString share;         // "numerator/denominator", not reduced; may be empty
    int16_t heirCategory = HeirCategory::Other;
    int32_t representedId = 0; // for an heir by representation, the person represented
    bool operator==(const InheritanceData& o) const {
        return DataVersion == o.DataVersion && id == o.id && decedentId == o.decedentId && heirId == o.heirId &&
               civilLawType == o.civilLawType && inheritanceCause == o.inheritanceCause &&
               inheritanceKind == o.inheritanceKind && condition == o.condition &&
               inheritanceDate == o.inheritanceDate && share == o.share && heirCategory == o.heirCategory &&
               representedId == o.representedId;
    }
};

// Kanji surname, "　" and kanji given name, blanks trimmed at both ends.
QString PersonDisplayName(const PersonData& person);

// The kind of a new person's first link to the family.
namespace RelType {
constexpr int16_t None = 0;
constexpr int16_t Couple = 1; // the new person is a partner
constexpr int16_t Child = 2;  // the new person is a child of the chosen parents
constexpr int16_t Parent = 3; // the new person is a parent of the chosen child
} // namespace RelType

// One finding of the data check.
struct CheckResultData {
    QString category; // "家族関係" or "相続情報"
    QString message;
    QString hint;
    int32_t personId = 0;
    QString personName; // surname + "　" + given name; "" when personId is 0
};

// The records hold plain values and implicitly shared texts only, so a list
// may move them in memory without running their constructors (a removal from
// the middle of 9000 persons is then one block move).
Q_DECLARE_TYPEINFO(DateData, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(PersonExtraData, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(PersonExtraItems, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(PersonData, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(InheritanceData, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(CheckResultData, Q_RELOCATABLE_TYPE);
