// The name a message gives a person of the store.
#include "model/PersonName.h"

#include "model/CPerson.h"

#include <gtest/gtest.h>

namespace {

// A missing part leaves no full-width blank behind it; half-width blanks
// around a part go, full-width ones typed inside a part stay.
TEST(PersonNameOf, JoinsThePartsThatAreThere) {
    const struct {
        const char16_t* surname;
        const char16_t* givenName;
        const char16_t* name;
    } cases[] = {
        {u"山田", u"太郎", u"山田　太郎"},
        {u"", u"太郎", u"太郎"},
        {u" ", u"太郎", u"太郎"},
        {u"山田", u"", u"山田"},
        {u"", u"", u""},
        {u" 山田 ", u" 太郎 ", u"山田　太郎"},
        {u"山田", u"太郎　一", u"山田　太郎　一"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        CPerson store;
        PersonData person;
        person.surname = QString::fromUtf16(c.surname);
        person.givenName = QString::fromUtf16(c.givenName);
        const int32_t id = store.AddPersonData(person);
        ASSERT_GT(id, 0);
        EXPECT_EQ(PersonNameOf(store, id), QString::fromUtf16(c.name));
    }
}

TEST(PersonNameOf, NobodyForAnIdTheStoreLacks) {
    CPerson store;
    PersonData person;
    person.surname = QStringLiteral("山田");
    const int32_t id = store.AddPersonData(person);
    EXPECT_EQ(PersonNameOf(store, id + 1), QString());
    EXPECT_EQ(PersonNameOf(store, 0), QString());
}

} // namespace
