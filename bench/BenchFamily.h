#pragma once
// A large drawn family for the drawing and window benchmarks: couples side by
// side in rows, each couple's three sons (and their wives) in the next row;
// every box with its couple line and the child line to the father; the first
// husband (person 1) the root, with inheritance records to every seventh
// person. The canvas is the caller's, set up as the program sets it up
// (DgLoadSetting, or the window's new diagram).
#include "drawing/modDgPerson.h"
#include "drawing/modDgRelLine.h"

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
