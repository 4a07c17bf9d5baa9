#pragma once
// Builds a family in a store by names, so that a test's table of cases can
// name persons instead of ids. Every person gets its name as given name; the
// builder adds records through the store's own operations, in call order.
#include "model/CPerson.h"

#include <QHash>
#include <QString>

class FamilyBuilder {
public:
    explicit FamilyBuilder(CPerson& store) : m_store(store) {}

    // Adds a person and returns its id; birth is an ADDate (0 = none).
    int32_t person(const QString& name, uint8_t sex = Sex::NotRecorded, ADDate birth = 0);
    // The same, flagged as the decedent.
    int32_t decedent(const QString& name, uint8_t sex = Sex::NotRecorded, ADDate birth = 0);
    // A parent-child relation; "" names no parent (id 0).
    int32_t child(const QString& child, const QString& father, const QString& mother, int16_t relationCode,
                  int16_t familyType = FamilyType::Legitimate);
    int32_t couple(const QString& husband, const QString& wife, int16_t coupleRelCode = 1);
    // An inheritance record; "" names the id 0 (as a converted record's decedent).
    int32_t inherit(const QString& decedent, const QString& heir, const QString& share,
                    int16_t condition = InheritanceCondition::Accepted, int16_t kind = 0,
                    const QString& represented = {});

    // The id of a name given before; "" is 0; an unknown name fails the test and gives -1.
    int32_t id(const QString& name) const;
    // The stored record of a named person (a default record when it is gone).
    PersonData get(const QString& name) const;
    // Writes the relation name of every person built so far.
    void setAllRelationNames(const QString& text);
    // A person's share total as "n/d".
    QString share(const QString& name) const;

private:
    CPerson& m_store;
    QHash<QString, int32_t> m_ids;
    QVector<QString> m_names;
};
