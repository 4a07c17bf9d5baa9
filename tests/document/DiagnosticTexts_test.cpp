// The special menu's texts: a person's relation-code chain from the decedent
// and the listing of every inheritance record.
#include "document/DiagnosticTexts.h"

#include "model/support/FamilyBuilder.h"

#include <gtest/gtest.h>

namespace {

namespace Kind = InheritanceKind;
namespace Condition = InheritanceCondition;

// The decedent 太郎 with his parents, his younger brother 次郎 and 次郎's son
// 三郎 (a nephew), his son 一郎 and 一郎's daughter 花子 (a grandchild), his
// wife 松子, and 他人, related to nobody.
class DiagnosticTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.person(QStringLiteral("父"), Sex::Male, 19000101);
        f.person(QStringLiteral("母"), Sex::Female, 19020101);
        f.couple(QStringLiteral("父"), QStringLiteral("母"));
        f.decedent(QStringLiteral("太郎"), Sex::Male, 19300101);
        f.child(QStringLiteral("太郎"), QStringLiteral("父"), QStringLiteral("母"), 31);
        f.person(QStringLiteral("次郎"), Sex::Male, 19350101);
        f.child(QStringLiteral("次郎"), QStringLiteral("父"), QStringLiteral("母"), 32);
        f.person(QStringLiteral("三郎"), Sex::Male, 19600101);
        f.child(QStringLiteral("三郎"), QStringLiteral("次郎"), QString(), 31);
        f.person(QStringLiteral("松子"), Sex::Female, 19320101);
        f.couple(QStringLiteral("太郎"), QStringLiteral("松子"));
        f.person(QStringLiteral("一郎"), Sex::Male, 19550101);
        f.child(QStringLiteral("一郎"), QStringLiteral("太郎"), QStringLiteral("松子"), 31);
        f.person(QStringLiteral("花子"), Sex::Female, 19800101);
        f.child(QStringLiteral("花子"), QStringLiteral("一郎"), QString(), 51);
        f.person(QStringLiteral("他人"));
        QVector<PersonData> persons;
        store.GetPersonDataAll(persons);
        for (PersonData& p : persons) {
            p.surname = QStringLiteral("山田");
            store.UpdatePersonData(p);
        }
    }
    QString chainOf(const QString& name) { return RelationChainText(store, material, f.id(name)); }

    CPerson store;
    CMaterial material;
    FamilyBuilder f{store};
};

// One line per code, outward from the decedent: the code, a blank, its name.
TEST_F(DiagnosticTextsTest, ChainTextNamesEachCode) {
    const struct {
        const char* person;
        const char* text;
    } cases[] = {
        {"花子", "31 長男\r\n51 長女\r\n"},   // grandchild: son, then his daughter
        {"三郎", "82 弟\r\n31 長男\r\n"},     // nephew: younger brother, then his son
        {"松子", "21 妻\r\n"},
        {"父", "61 父\r\n"},
        {"太郎", ""},                         // the decedent has no chain
        {"他人", ""},                         // nor has a person the walk never reaches
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.person);
        EXPECT_EQ(chainOf(QString::fromUtf8(c.person)), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(RelationChainText(store, material, 9999), QString());
}

// Without a decedent nobody has a chain.
TEST_F(DiagnosticTextsTest, NoDecedentNoChain) {
    PersonData taro = f.get(QStringLiteral("太郎"));
    taro.isDecedent = 0;
    ASSERT_TRUE(store.UpdatePersonData(taro));
    EXPECT_EQ(chainOf(QStringLiteral("花子")), QString());
}

// Records of two decedents, in store order, with kind and condition names
// and the share as written; a heir no longer stored leaves an empty name.
TEST_F(DiagnosticTextsTest, InheritanceListingOfTwoDecedents) {
    EXPECT_EQ(InheritanceListText(store, material), QString());
    f.inherit(QStringLiteral("太郎"), QStringLiteral("松子"), QStringLiteral("1/2"), Condition::Accepted,
              Kind::LegalHeir);
    f.inherit(QStringLiteral("太郎"), QStringLiteral("一郎"), QStringLiteral("1/2"), Condition::Renounced,
              Kind::LegalHeir);
    f.inherit(QStringLiteral("一郎"), QStringLiteral("花子"), QStringLiteral("1/1"), Condition::Accepted,
              Kind::Representative);
    f.inherit(QStringLiteral("一郎"), QStringLiteral("他人"), QString(), Condition::Divided, Kind::Bequest);
    ASSERT_TRUE(store.DeletePersonData(f.id(QStringLiteral("他人"))));
    EXPECT_EQ(InheritanceListText(store, material),
              QStringLiteral("1 山田　太郎 → 山田　松子 法定相続人 承認 1/2\r\n"
                             "2 山田　太郎 → 山田　一郎 法定相続人 放棄 1/2\r\n"
                             "3 山田　一郎 → 山田　花子 代襲相続人 承認 1/1\r\n"
                             "4 山田　一郎 →  遺贈 分割 \r\n"));
}

} // namespace
