// The inheritance list on the model: what each row shows, the order of the
// decedents, the groups with their hidden rows and shading.
#include "inheritance/InheritanceList.h"

#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"
#include "model/support/FamilyBuilder.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8_t M = Sex::Male;
constexpr uint8_t F = Sex::Female;
constexpr ADDate Alive = 0;
constexpr ADDate UnknownDeath = -1; // deceased without a date

class InheritanceListTest : public ::testing::Test {
protected:
    CPerson store;
    CMaterial material;
    CCalendar calendar;
    FamilyBuilder family{store};
    InheritanceList list;

    // A person with surname 山田, its dates written in the era of the date.
    int32_t Person(const QString& name, uint8_t sex, ADDate birth, ADDate death = Alive, bool flagged = false) {
        const int32_t id = flagged ? family.decedent(name, sex, birth) : family.person(name, sex, birth);
        PersonData p = family.get(name);
        p.surname = QStringLiteral("山田");
        if (birth > 0)
            calendar.ConvADDateToEra(birth, p.birth);
        if (death != Alive) {
            p.deceased = 1;
            if (death > 0)
                calendar.ConvADDateToEra(death, p.death);
        }
        store.UpdatePersonData(p);
        return id;
    }
    void Fill() { list.SetList(store, material, calendar); }
    const ListRows& Rows() const { return list.List(); }
    // Each data row as "被相続人|生年月日|没年月日|相続人|相続種類|相続状態|相続分",
    // "(hidden)" for a hidden row, with "#" before a shaded row.
    QStringList Shown() const {
        QStringList out;
        for (int row = 1; row < Rows().Rows(); ++row) {
            const ListRows::Row& r = Rows().RowAt(row);
            if (r.hidden) {
                out << QStringLiteral("(hidden)");
                continue;
            }
            QString text = r.back == InhListShade ? QStringLiteral("#") : QString();
            if (r.back.isValid() && r.back != InhListShade)
                text = QStringLiteral("?");
            text += r.cells.mid(InhListCol::Decedent, InhListCol::Count - InhListCol::Decedent).join(QLatin1Char('|'));
            out << text;
        }
        return out;
    }
    // The heir column of the shown rows, "-" for a hidden row.
    QStringList Heirs() const {
        QStringList out;
        for (int row = 1; row < Rows().Rows(); ++row)
            out << (Rows().RowAt(row).hidden ? QStringLiteral("-") : Rows().TextMatrix(row, InhListCol::Heir));
        return out;
    }
};

const QColor Blue(0, 0, 0xC0); // the platform's &HC00000
const QColor Red(0xC0, 0, 0);  // &HC0

// The columns as the list's grid shows them: headers, widths, hidden and merged ones.
TEST_F(InheritanceListTest, NoRecordsLeavesTheHeaderAlone) {
    Person(QStringLiteral("太郎"), M, 19300405, 20150101, true);
    Fill();
    EXPECT_EQ(Rows().Rows(), 1);
    struct Col {
        const char* header;
        int width;
        bool shown;
        bool merged;
    } cols[] = {{"Type", 600, false, false},    {"ID", 300, false, false},       {"生年月日", 1080, false, false},
                {"被相続人", 2100, true, true}, {"生年月日", 1800, true, true},  {"没年月日", 1800, true, true},
                {"相続人", 2100, true, false},  {"相続種類", 1200, true, false}, {"相続状態", 1200, true, false},
                {"相続分", 1080, true, false}};
    ASSERT_EQ(Rows().Cols(), 10);
    for (int c = 0; c < 10; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(Rows().ColumnAt(c).header, QString::fromUtf8(cols[c].header));
        EXPECT_EQ(Rows().ColumnAt(c).width, cols[c].width);
        EXPECT_EQ(Rows().ColumnAt(c).shown, cols[c].shown);
        EXPECT_EQ(Rows().ColumnAt(c).merged, cols[c].merged);
    }
    // Filling again after records went starts from the header.
    family.inherit(QStringLiteral("太郎"), QStringLiteral("太郎"), QStringLiteral("1/1"));
    Fill();
    Fill();
    EXPECT_EQ(Rows().Rows(), 2);
}

// One decedent with two heirs: one plain group, the decedent's cells equal
// (so they merge), names in the colours of the sexes, the hidden keys.
TEST_F(InheritanceListTest, OneDecedentIsOneGroup) {
    const int32_t taro = Person(QStringLiteral("太郎"), M, 19300405, 20150101, true);
    Person(QStringLiteral("花子"), F, 19330707);
    Person(QStringLiteral("一郎"), M, 19550505);
    family.inherit(QStringLiteral("太郎"), QStringLiteral("花子"), QStringLiteral("1/2"), 1, 11);
    family.inherit(QStringLiteral("太郎"), QStringLiteral("一郎"), QStringLiteral("1/2"), 1, 13);
    Fill();
    EXPECT_EQ(Shown(),
              (QStringList{
                  QStringLiteral("山田　太郎|昭和 5年 4月 5日|平成27年 1月 1日|山田　花子|法定相続人|○承認|1/2"),
                  QStringLiteral("山田　太郎|昭和 5年 4月 5日|平成27年 1月 1日|山田　一郎|代襲相続人|○承認|1/2"),
              }));
    for (int row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row);
        const ListRows::Row& r = Rows().RowAt(row);
        EXPECT_EQ(r.cells[InhListCol::Type], QStringLiteral("0"));
        EXPECT_EQ(r.cells[InhListCol::ID], QString::number(taro));
        EXPECT_EQ(r.cells[InhListCol::BirthKey], QStringLiteral("19300405"));
        for (int c = InhListCol::Decedent; c <= InhListCol::Death; ++c)
            EXPECT_EQ(r.fore[c], Blue);
        for (int c = InhListCol::Kind; c <= InhListCol::Share; ++c)
            EXPECT_FALSE(r.fore[c].isValid()) << "column " << c << " keeps the grid's colour";
    }
    EXPECT_EQ(Rows().RowAt(1).fore[InhListCol::Heir], Red);
    EXPECT_EQ(Rows().RowAt(2).fore[InhListCol::Heir], Blue);
}

// Three decedents: groups one and three plain, group two shaded, a hidden
// empty row before groups two and three; two decedents with the same name
// and dates stay two groups.
TEST_F(InheritanceListTest, ThreeDecedentsAlternate) {
    Person(QStringLiteral("太郎"), M, 19000101, 19600101, true);
    Person(QStringLiteral("一郎"), M, 19300101, 19900101);
    Person(QStringLiteral("二郎"), M, 19320101, 19950101);
    Person(QStringLiteral("孫"), F, 19600101);
    Person(QStringLiteral("孫二"), F, 19620101);
    family.inherit(QStringLiteral("太郎"), QStringLiteral("一郎"), QStringLiteral("1/2"));
    family.inherit(QStringLiteral("一郎"), QStringLiteral("孫"), QStringLiteral("1/1"));
    family.inherit(QStringLiteral("太郎"), QStringLiteral("二郎"), QStringLiteral("1/2"));
    family.inherit(QStringLiteral("二郎"), QStringLiteral("孫二"), QStringLiteral("1/2"));
    family.inherit(QStringLiteral("二郎"), QStringLiteral("孫"), QStringLiteral("1/2"));
    Fill();
    const QStringList shown = Shown();
    ASSERT_EQ(shown.size(), 7);
    EXPECT_EQ(Heirs(), (QStringList{QStringLiteral("山田　一郎"), QStringLiteral("山田　二郎"), QStringLiteral("-"),
                                    QStringLiteral("山田　孫"), QStringLiteral("-"), QStringLiteral("山田　孫二"),
                                    QStringLiteral("山田　孫")}));
    EXPECT_FALSE(shown[0].startsWith(QLatin1Char('#')));
    EXPECT_FALSE(shown[1].startsWith(QLatin1Char('#')));
    EXPECT_EQ(shown[2], QStringLiteral("(hidden)"));
    EXPECT_TRUE(shown[3].startsWith(QStringLiteral("#山田　一郎|")));
    EXPECT_EQ(shown[4], QStringLiteral("(hidden)"));
    EXPECT_TRUE(shown[5].startsWith(QStringLiteral("山田　二郎|")));
    EXPECT_TRUE(shown[6].startsWith(QStringLiteral("山田　二郎|")));
    for (const int row : {3, 5}) {
        const ListRows::Row& r = Rows().RowAt(row);
        EXPECT_TRUE(r.cells.join(QString()).isEmpty()) << "the hidden row " << row << " is empty";
    }

    // Equal texts in two groups: the hidden row still stands between them.
    Person(QStringLiteral("太郎"), M, 19000101, 19600101, true); // a namesake, born the same day
    PersonData twin = family.get(QStringLiteral("太郎"));
    family.inherit(QStringLiteral("太郎"), QStringLiteral("孫"), QStringLiteral("1/1"));
    Fill();
    EXPECT_EQ(Heirs().mid(0, 4), (QStringList{QStringLiteral("山田　一郎"), QStringLiteral("山田　二郎"),
                                              QStringLiteral("-"), QStringLiteral("山田　孫")}));
    EXPECT_EQ(Rows().TextMatrix(4, InhListCol::ID), QString::number(twin.id));
    EXPECT_EQ(Rows().TextMatrix(4, InhListCol::Decedent), Rows().TextMatrix(1, InhListCol::Decedent));
}

// Flagged decedents first, each set by birth date, a decedent without a
// birth date first within its set; a decedent no longer stored sorts as a
// flagged one without a birth date (after one stored earlier).
TEST_F(InheritanceListTest, DecedentOrder) {
    Person(QStringLiteral("後生"), M, 19500101, 20000101);
    Person(QStringLiteral("中生"), M, 19400101, 20000101);
    Person(QStringLiteral("本人"), M, 19300101, 20000101, true);
    Person(QStringLiteral("不詳"), M, 0, UnknownDeath);
    Person(QStringLiteral("旗不詳"), M, 0, UnknownDeath, true);
    Person(QStringLiteral("消"), M, 19100101, 20000101);
    Person(QStringLiteral("子"), M, 19700101);
    for (const char* decedent : {"後生", "中生", "本人", "不詳", "旗不詳", "消"})
        family.inherit(QString::fromUtf8(decedent), QStringLiteral("子"), QStringLiteral("1/1"));
    store.DeletePersonData(family.id(QStringLiteral("消")));
    Fill();
    QStringList order;
    for (int row = 1; row < Rows().Rows(); ++row)
        if (!Rows().RowAt(row).hidden)
            order << Rows().TextMatrix(row, InhListCol::Decedent);
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("山田　旗不詳"), QString(), QStringLiteral("山田　本人"),
                           QStringLiteral("山田　不詳"), QStringLiteral("山田　中生"), QStringLiteral("山田　後生")}));
    EXPECT_EQ(Rows().TextMatrix(1, InhListCol::Birth), QStringLiteral("不明"));
    EXPECT_EQ(Rows().TextMatrix(1, InhListCol::Death), QStringLiteral("不明"));
    EXPECT_EQ(Rows().TextMatrix(3, InhListCol::Heir), QStringLiteral("山田　子"))
        << "the row of a missing decedent stays";
}

// A person no longer stored leaves its cells empty and the rest of the row
// shown; the condition's mark; a living decedent has no death date.
TEST_F(InheritanceListTest, RowCells) {
    Person(QStringLiteral("隠居"), M, 19000101, Alive, true);
    Person(QStringLiteral("消"), F, 19300101);
    Person(QStringLiteral("一"), M, 19300101);
    Person(QStringLiteral("二"), M, 19300101);
    Person(QStringLiteral("三"), M, 19300101);
    Person(QStringLiteral("四"), M, 19300101);
    family.inherit(QStringLiteral("隠居"), QStringLiteral("消"), QStringLiteral("1/3"), 1, 12);
    family.inherit(QStringLiteral("隠居"), QStringLiteral("一"), QStringLiteral("1/3"), 17, 11);
    family.inherit(QStringLiteral("隠居"), QStringLiteral("二"), QStringLiteral("1/3"), 11, 11);
    family.inherit(QStringLiteral("隠居"), QStringLiteral("三"), QString(), 99, 99);
    family.inherit(QStringLiteral("隠居"), QStringLiteral("四"), QStringLiteral("全部"), 1, 0);
    store.DeletePersonData(family.id(QStringLiteral("消")));
    Fill();
    const QString decedent = QStringLiteral("山田　隠居|明治33年 1月 1日||");
    EXPECT_EQ(Shown(), (QStringList{decedent + QStringLiteral("|家督相続人|○承認|1/3"),
                                    decedent + QStringLiteral("山田　一|法定相続人|×分割|1/3"),
                                    decedent + QStringLiteral("山田　二|法定相続人|×放棄|1/3"),
                                    decedent + QStringLiteral("山田　三||×|"),
                                    decedent + QStringLiteral("山田　四|その他関係者|○承認|全部")}));
    EXPECT_FALSE(Rows().RowAt(1).fore[InhListCol::Heir].isValid()) << "no colour for a missing heir";
}

// Two decedents equal in flag and birth date (both unknown) whose records
// interleave in the store: each decedent stays one group, in the order of
// its first record, its records in store order. Records already grouped
// stay as they are.
TEST_F(InheritanceListTest, TiedDecedentsStayTogether) {
    Person(QStringLiteral("甲"), M, 0, UnknownDeath);
    Person(QStringLiteral("乙"), F, 0, UnknownDeath);
    for (const char* heir : {"1", "2", "3", "4", "5"})
        Person(QString::fromUtf8(heir), M, 19500101);
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> records; // decedent, heir in store order
        QStringList heirs;                                        // as listed, "-" a hidden row
    } cases[] = {
        {"interleaved",
         {{"乙", "1"}, {"甲", "2"}, {"乙", "3"}, {"甲", "4"}, {"乙", "5"}},
         {"山田　1", "山田　3", "山田　5", "-", "山田　2", "山田　4"}},
        {"already grouped", {{"甲", "1"}, {"甲", "2"}, {"乙", "3"}}, {"山田　1", "山田　2", "-", "山田　3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteInheritanceDataAll();
        for (const auto& [decedent, heir] : c.records)
            family.inherit(QString::fromUtf8(decedent), QString::fromUtf8(heir), QStringLiteral("1/1"));
        Fill();
        EXPECT_EQ(Heirs(), c.heirs);
        int hidden = 0;
        for (int row = 1; row < Rows().Rows(); ++row)
            hidden += Rows().RowAt(row).hidden ? 1 : 0;
        EXPECT_EQ(hidden, 1) << "two groups, one name each";
    }
}

} // namespace
