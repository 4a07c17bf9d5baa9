// The family builder of the model tests.
#include "model/support/FamilyBuilder.h"

#include <gtest/gtest.h>

// A name used twice maps to the newer person from then on, while m_names lists it twice; the
// earlier person stays in the store but can no longer be reached by name.
int32_t FamilyBuilder::person(const QString& name, uint8_t sex, ADDate birth) {
    PersonData p;
    p.givenName = name;
    p.sex = sex;
    p.birth.adDate = birth;
    const int32_t id = m_store.AddPersonData(p);
    m_ids.insert(name, id);
    m_names.append(name);
    return id;
}

int32_t FamilyBuilder::decedent(const QString& name, uint8_t sex, ADDate birth) {
    const int32_t newId = person(name, sex, birth);
    PersonData p;
    // Read back first, so that the update carries the new id and the values the store holds, with
    // only the flag changed.
    m_store.GetPersonData(newId, p);
    p.isDecedent = 1;
    m_store.UpdatePersonData(p);
    return newId;
}

// Both parents and the child must have been added before, because names are turned into ids here.
// A refusal shows as id 0; it marks the test as failed but does not stop it, so the caller still
// gets the 0.
int32_t FamilyBuilder::child(const QString& child, const QString& father, const QString& mother, int16_t relationCode,
                             int16_t familyType) {
    RelationData r;
    r.childId = id(child);
    r.fatherId = id(father);
    r.motherId = id(mother);
    r.relationCode = relationCode;
    r.familyType = familyType;
    const int32_t newId = m_store.AddRelationData(r);
    EXPECT_NE(newId, 0) << "relation of " << child.toStdString() << " refused";
    return newId;
}

int32_t FamilyBuilder::couple(const QString& husband, const QString& wife, int16_t coupleRelCode) {
    CoupleRelData c;
    c.husbandId = id(husband);
    c.wifeId = id(wife);
    c.coupleRelCode = coupleRelCode;
    const int32_t newId = m_store.AddCoupleRelData(c);
    EXPECT_NE(newId, 0) << "couple " << husband.toStdString() << "-" << wife.toStdString() << " refused";
    return newId;
}

int32_t FamilyBuilder::inherit(const QString& decedent, const QString& heir, const QString& share, int16_t condition,
                               int16_t kind, const QString& represented) {
    InheritanceData r;
    r.decedentId = id(decedent);
    r.heirId = id(heir);
    r.share = share;
    r.condition = condition;
    r.inheritanceKind = kind;
    r.representedId = id(represented);
    m_store.SetInheritanceData(r);
    // The id is taken from the record after the call, not from a return value, and no refusal is
    // reported here as it is for child and couple.
    return r.id;
}

int32_t FamilyBuilder::id(const QString& name) const {
    if (name.isEmpty())
        return 0;
    const auto it = m_ids.constFind(name);
    if (it == m_ids.cend()) {
        ADD_FAILURE() << "no person named " << name.toStdString();
        // The failure does not stop the test. Returning -1 keeps a mistyped name apart from 0,
        // which stands for nobody.
        return -1;
    }
    return *it;
}

PersonData FamilyBuilder::get(const QString& name) const {
    PersonData p;
    m_store.GetPersonData(id(name), p);
    return p;
}

void FamilyBuilder::setAllRelationNames(const QString& text) {
    for (const QString& name : std::as_const(m_names)) {
        // The whole record is read and written back with one field changed, so the other fields
        // keep what the store holds.
        PersonData p = get(name);
        p.relationName = text;
        m_store.UpdatePersonData(p);
    }
}

// The fraction is shown as stored and not reduced: 2 and 4 give "2/4".
QString FamilyBuilder::share(const QString& name) const {
    const PersonData p = get(name);
    return QStringLiteral("%1/%2").arg(p.shareNumerator).arg(p.shareDenominator);
}
