#pragma once
// A large drawn family for the drawing and window benchmarks: couples side by
// side in rows, each couple's three sons (and their wives) in the next row;
// every box with its couple line and the child line to the father; the first
// husband (person 1) the root, with inheritance records to every seventh
// person. The canvas is the caller's, set up as the program sets it up
// (DgLoadSetting, or the window's new diagram).
#include "document/DiagramSession.h"
#include "drawing/modDgLoadSetting.h"
#include "drawing/modDgPerson.h"
#include "drawing/modDgRelLine.h"

#include <QFile>
#include <memory>
#include <stdexcept>
#include <vector>

// Adds familySize persons (an even number) to the state's store and canvas.
inline void DrawBenchFamily(DiagramState& state, int familySize) {
    PersonData person;
    person.surname = QStringLiteral("山田");
    person.givenName = QStringLiteral("太郎");
    person.birth.adDate = 19600101;
    person.birth.era = QStringLiteral("昭和");
    person.birth.eraYear = 35;
    int placed = 0;
    auto add = [&](uint8_t sex) {
        person.sex = sex;
        person.id = state.gclsPerson.AddPersonData(person);
        const double x = -20.0 * (placed % 300);
        const double y = -60.0 * (placed / 300);
        ++placed;
        DgAddPerson(state, person, x, y);
        return person.id;
    };
    struct Couple {
        int32_t husband, wife;
    };
    std::vector<Couple> couples;
    auto marry = [&](int32_t husband, int32_t wife) {
        CoupleRelData couple;
        couple.husbandId = husband;
        couple.wifeId = wife;
        const int32_t id = state.gclsPerson.AddCoupleRelData(couple);
        DgAddRelLine(state, id, husband, wife, 0, 1, 1);
        couples.push_back({husband, wife});
    };
    // Husband first: the order of a call's arguments is unspecified.
    const int32_t first = add(Sex::Male);
    marry(first, add(Sex::Female));
    for (size_t next = 0; placed + 2 <= familySize && next < couples.size(); ++next) {
        const Couple parents = couples[next];
        for (int k = 0; k < 3 && placed + 2 <= familySize; ++k) {
            RelationData relation;
            relation.childId = add(Sex::Male);
            relation.fatherId = parents.husband;
            relation.relationCode = int16_t(31 + k); // 長男, 二男, 三男
            const int32_t id = state.gclsPerson.AddRelationData(relation);
            DgAddRelLine(state, id, relation.childId, parents.husband, 0, 2, 0);
            marry(relation.childId, add(Sex::Female));
        }
    }
    for (int i = 0; i < familySize; i += 7) {
        InheritanceData record;
        record.decedentId = first;
        record.heirId = i + 1;
        record.inheritanceKind = 11;
        record.condition = 1;
        record.share = QStringLiteral("1/9");
        state.gclsPerson.SetInheritanceData(record);
    }
}

// A new state with the canvas set up as the program sets it up and the bench
// family of familySize persons drawn on it.
inline std::unique_ptr<DiagramState> NewBenchFamilyState(int familySize) {
    auto state = std::make_unique<DiagramState>();
    if (!DgLoadSetting(state->Document))
        throw std::runtime_error("DgLoadSetting failed");
    DrawBenchFamily(*state, familySize);
    return state;
}

// Gives every person of the store the kana ﾔﾏﾀﾞ ﾀﾛｳ and two extra items, as
// the person searches meet them; persons receives the updated copies.
inline void AddBenchKanaAndItems(CPerson& store, QVector<PersonData>& persons) {
    store.GetPersonDataAll(persons);
    for (PersonData& p : persons) {
        p.surnameKana = QStringLiteral("ﾔﾏﾀﾞ");
        p.givenNameKana = QStringLiteral("ﾀﾛｳ");
        p.extra[0] = {1, QStringLiteral("学歴"), {19700401, QStringLiteral("昭和"), 45}, QStringLiteral("大学卒業")};
        p.extra[1] = {0, QStringLiteral("職歴"), {}, QStringLiteral("会社員")};
        p.extraCount = 2;
        store.UpdatePersonData(p);
    }
}

// Saves the store as a new person database at dbPath, made from the empty
// one the build made (BenchSupport.h's BenchTemplateDb); throws when it cannot.
inline void SaveBenchPersonDb(CPerson& store, const QString& emptyDb, const QString& dbPath) {
    if (emptyDb.isEmpty() || !QFile::copy(emptyDb, dbPath))
        throw std::runtime_error("no empty person database to copy");
    QFile::setPermissions(dbPath, QFile::ReadOwner | QFile::WriteOwner);
    if (!store.SaveToDB(dbPath))
        throw std::runtime_error("SaveToDB failed");
}

// A large descent for the heir-table benchmarks, in the store only: a root
// couple, then generation by generation each couple's two children (a son
// and a daughter, born on the same day) each married to a newcomer, until
// familySize persons are stored. Births rise by 25 years a generation with
// ties inside each generation (five dates a generation); every fifth person
// is deceased. Returns the root's id and sets deepest to a child of the last
// generation.
inline int32_t BuildBenchDescent(CPerson& store, int familySize, int32_t& deepest) {
    int added = 0;
    auto add = [&](uint8_t sex, int generation, int ordinal) {
        PersonData person;
        person.surname = QStringLiteral("山田");
        person.givenName = QStringLiteral("名%1").arg(added);
        person.sex = sex;
        person.birth.adDate = (1800 + 25 * generation) * 10000 + 100 + 1 + (ordinal % 5) * 2;
        if (added % 5 == 4) {
            person.deceased = 1;
            person.death.adDate = person.birth.adDate + 700000;
        }
        ++added;
        return store.AddPersonData(person);
    };
    struct Couple {
        int32_t husband, wife;
        int generation;
    };
    std::vector<Couple> couples;
    auto marry = [&](int32_t husband, int32_t wife, int generation) {
        CoupleRelData couple;
        couple.husbandId = husband;
        couple.wifeId = wife;
        store.AddCoupleRelData(couple);
        couples.push_back({husband, wife, generation});
    };
    const int32_t root = add(Sex::Male, 0, 0);
    marry(root, add(Sex::Female, 0, 0), 0);
    deepest = root;
    for (size_t next = 0; added + 2 <= familySize && next < couples.size(); ++next) {
        const Couple parents = couples[next];
        const int generation = parents.generation + 1;
        for (int k = 0; k < 2 && added + 2 <= familySize; ++k) {
            const uint8_t sex = k == 0 ? Sex::Male : Sex::Female;
            RelationData relation;
            relation.childId = add(sex, generation, int(next));
            relation.fatherId = parents.husband;
            relation.motherId = parents.wife;
            relation.relationCode = int16_t(k == 0 ? 31 : 51);
            store.AddRelationData(relation);
            deepest = relation.childId;
            const int32_t partner = add(k == 0 ? Sex::Female : Sex::Male, generation, int(next) + 1);
            if (k == 0)
                marry(relation.childId, partner, generation);
            else
                marry(partner, relation.childId, generation);
        }
    }
    return root;
}

// A session holding the bench family drawn as the program draws it, its root
// flagged as the decedent.
inline std::unique_ptr<DiagramSession> DrawnBenchSession(int familySize) {
    auto session = std::make_unique<DiagramSession>();
    if (!DgLoadSetting(session->State().Document))
        throw std::runtime_error("DgLoadSetting failed");
    DrawBenchFamily(session->State(), familySize);
    PersonData root;
    session->State().gclsPerson.GetPersonData(1, root);
    root.isDecedent = 1;
    session->State().gclsPerson.UpdatePersonData(root);
    return session;
}
