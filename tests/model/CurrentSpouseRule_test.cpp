// The current-spouse rule shared by the data check and the relation editor.
#include "model/CurrentSpouseRule.h"

#include <gtest/gtest.h>

namespace {
PersonData personDied(ADDate death, uint8_t deceased = 1) {
    PersonData p;
    p.deceased = deceased;
    p.death.adDate = death;
    return p;
}
PersonData living() { return PersonData{}; }
} // namespace

// One couple relation against the person: code, partner presence and both
// deaths. "Outlived" means the partner died on or after the person.
TEST(CurrentSpouseRule, OneRelation) {
    struct Case {
        const char* what;
        PersonData person;
        int16_t code;
        bool partnerExists;
        PersonData partner;
        bool counts;
    } cases[] = {
        {"living partner of a living person", living(), 1, true, living(), true},
        {"former couple never counts", living(), 2, true, living(), false},
        {"common-law partner never counts", living(), 3, true, living(), false},
        {"partner missing from the store", living(), 1, false, living(), false},
        {"deceased partner of a living person", living(), 1, true, personDied(19900303), false},
        {"partner died after the person", personDied(20000101), 1, true, personDied(20050505), true},
        {"partner died the same day", personDied(20000101), 1, true, personDied(20000101), true},
        {"partner died before the person", personDied(20000101), 1, true, personDied(19900303), false},
        {"partner deceased without a death date", personDied(20000101), 1, true, personDied(0), false},
        {"person deceased without a death date", personDied(0), 1, true, personDied(20050505), false},
        // A missing day compares as earlier than any day of that month.
        {"partner's death with a missing day", personDied(20000101), 1, true, personDied(20000100), false},
        // A death date left over while the flag is clear is not a death.
        {"stale death date of a living person", personDied(20000101, 0), 1, true, personDied(20050505), false},
        {"stale death date of a living partner", personDied(20000101), 1, true, personDied(19900303, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsCurrentSpouse(c.person, c.code, c.partnerExists ? &c.partner : nullptr), c.counts);
    }
}

// Two current marriages at once are what both callers refuse; one living and
// one deceased partner, or a widow's partner without a death date, pass.
TEST(CurrentSpouseRule, SeveralCurrentSpouses) {
    const PersonData man = living();
    const PersonData wifeAlive = living();
    const PersonData secondAlive = living();
    const PersonData wifeDeadNoDate = personDied(0);
    const PersonData wifeDead = personDied(19950101);
    EXPECT_TRUE(HasSeveralCurrentSpouses(man, {{1, &wifeAlive}, {1, &secondAlive}}));
    EXPECT_FALSE(HasSeveralCurrentSpouses(man, {{1, &wifeAlive}, {2, &secondAlive}}));
    EXPECT_FALSE(HasSeveralCurrentSpouses(man, {{1, &wifeDeadNoDate}, {1, &wifeAlive}}));
    EXPECT_FALSE(HasSeveralCurrentSpouses(man, {{1, &wifeDead}, {1, &wifeAlive}}));
    EXPECT_FALSE(HasSeveralCurrentSpouses(man, {}));

    const PersonData died2000 = personDied(20000101);
    const PersonData outlived = personDied(20050505);
    const PersonData diedBefore = personDied(19900303);
    const PersonData diedSameDay = personDied(20000101);
    EXPECT_FALSE(HasSeveralCurrentSpouses(died2000, {{1, &outlived}, {1, &diedBefore}}));
    EXPECT_TRUE(HasSeveralCurrentSpouses(died2000, {{1, &outlived}, {1, &diedSameDay}}));
    EXPECT_EQ(CountCurrentSpouses(died2000, {{1, &outlived}, {1, &diedSameDay}, {1, nullptr}}), 2);
}
