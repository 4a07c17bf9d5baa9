#pragma once
// A family given as data, turned into a store and the heir table of its
// decedent, for the tests of the heir table and of the procedures working on
// it. Persons are named; every person's given name is its name, so that a
// row's name column reads "(label)name".
#include "inheritance/HeirTable.h"
#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"
#include "model/support/FamilyBuilder.h"

#include <QString>
#include <QStringList>
#include <vector>

struct HeirFamilyData {
    struct Person {
        QString name;
        uint8_t sex = Sex::NotRecorded;
        ADDate birth = 0;
        ADDate death = 0;      // 0 alive; Unknown: deceased without a date
        ADDate retirement = 0; // 0 not retired; Unknown: retired without a date
    };
    struct Parents {
        QString child;
        QString father; // "" no father
        QString mother; // "" no mother
        int16_t familyType = FamilyType::Legitimate;
    };
    struct Couple {
        QString husband;
        QString wife;
        int16_t code = 1;
    };
    static constexpr ADDate Unknown = -1;

    std::vector<Person> persons; // in store order
    std::vector<Parents> parents;
    std::vector<Couple> couples;
    QString decedent; // flagged as the diagram's decedent; "" none
};

class HeirFamily {
public:
    explicit HeirFamily(const HeirFamilyData& given);

    // Builds the table for the decedent (or another named person).
    HeirTable& Build();
    HeirTable& Build(const QString& name);

    int32_t Id(const QString& name) const { return m_builder.id(name); }
    // Stores an inheritance record of the decedent to the heir; returns its id.
    struct Record {
        QString decedent;
        QString heir;
        int16_t category = HeirCategory::Other;
        int16_t kind = InheritanceKind::LegalHeir;
        int16_t condition = InheritanceCondition::Accepted;
        QString share = {};
        QString represented = {}; // "" none
        uint8_t law = CivilLawType::Current;
        uint8_t cause = InheritanceCause::Death;
        ADDate date = 0;
    };
    int32_t StoreRecord(const Record& record);
    // The stored records of a decedent, in store order.
    QVector<InheritanceData> RecordsOf(const QString& decedent) const;
    CPerson& Store() { return m_store; }
    FamilyBuilder& Builder() { return m_builder; }
    HeirTable& Table() { return m_table; }
    const CCalendar& Calendar() const { return m_calendar; }
    const CMaterial& Material() const { return m_material; }

    // The cells of the given columns of every data row, joined by "|", ids
    // (columns 1 and 12) written as names ("" for 0).
    QStringList Rows(const std::vector<int>& cols) const;
    // The checked columns of the build tests: 0, 1, 7-12, 14-18.
    static const std::vector<int>& BuildColumns();
    // Columns 1, 13 and 19-21 of the rows that hold a record or an heir type.
    QStringList RecordRows() const;

    // One automatic setting over the built table: the kind, the date, the
    // marking, 相続設定, then for a re-set the user's edits and 相続再設定.
    struct AutoRun {
        int kind = HeirKind::Current;
        ADDate date = KindDate; // KindDate: the date the kind chose
        struct Edit {
            QString person; // the first row of that person
            int heirType;
            int condition;
        };
        std::vector<Edit> edits = {}; // applied after 相続設定, before 相続再設定
        bool reset = false;
    };
    static constexpr ADDate KindDate = -1;
    // Builds the decedent's table, runs it and returns "name|6|19|20" of
    // every row but the other persons'.
    QStringList Heirs(const AutoRun& run);
    // As Heirs, with the heir procedure and the shares of the kind (the
    // edits and 相続再設定 for the current law only): "name|19|20|21" of
    // every row but the other persons'.
    QStringList Shares(const AutoRun& run);
    // The row of the first appearance of a person; -1 none.
    int RowOf(const QString& name) const;

private:
    QString nameOf(int32_t id) const;
    // The decedent's table at the run's kind, marked at its date.
    HeirTable& Marked(const AutoRun& run);
    // 相続設定 of the current law, the run's edits and, on request, 相続再設定.
    void SetCurrentLaw(HeirTable& table, const AutoRun& run);
    // "name|…" of the given columns for every row but the other persons'.
    QStringList RowTexts(const HeirTable& table, std::initializer_list<int> columns) const;

    CPerson m_store;
    CMaterial m_material;
    CCalendar m_calendar;
    FamilyBuilder m_builder;
    HeirTable m_table;
    QString m_decedent;
};
