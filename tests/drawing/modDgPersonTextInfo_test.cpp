// Rows of a statutory information list's person box: who is shown, the
// caption's precedence, the represented person's rows, print types.
#include "drawing/modDgPersonText.h"
#include "drawing/support/DrawingFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Returns each row as "heading|text|number|number". In the tables here the first number is 0 for
// heading and text rows, 2 for name rows and 3 for caption rows. The second is 0 for a shown
// person; for a hidden one it is 1 on the name, 2 on the caption and 3 on the rows of a
// represented person.
QStringList InfoRows(DrawingFixture& f, const PersonData& person) {
    // The list starts with a stale row, so a function that appended instead of replacing would
    // fail both the count and the text comparison.
    std::vector<PersonAttrDrawData> rows{PersonAttrDrawData{U("stale"), U("stale"), 0, 0}};
    const int16_t n = MakePersonAttrListInfo(f.state(), person, rows);
    EXPECT_EQ(n, static_cast<int16_t>(rows.size()));
    return RowTexts(rows);
}

// A decedent (id 1) with a son (id 2); everything else is added by the case.
struct Family {
    DrawingFixture f;
    PersonData decedent;
    PersonData son;
    Family() {
        f.state().DiagramType = 1;
        f.state().Direction = 1;
        PersonData d = DrawingFixture::Person(U("甲野"), U("太郎"));
        d.isDecedent = 1;
        d.deceased = 1;
        d.death = EraDate(20200110, U("令和"), 2);
        // Add's return value is kept because its id is what the links and inheritance records
        // refer to.
        decedent = f.Add(d);
        PersonData s = DrawingFixture::Person(U("甲野"), U("一郎"), Sex::Male, U("長男"));
        s.address = U("東京都1-2");
        s.birth = EraDate(19600315, U("昭和"), 35);
        son = f.Add(s);
        f.AddChild(son.id, decedent.id, 0);
    }
};

} // namespace

// The decedent: last address and domicile on rows of their own, dates in
// digits, "(被相続人)", everything printed.
TEST(MakePersonAttrListInfo, DecedentRows) {
    struct Case {
        const char* name;
        const char* address;
        const char* domicile;
        bool birth, retired;
        std::vector<const char*> rows;
    } cases[] = {
        {"everything",
         "東京都1-2",
         "京都府",
         true,
         true,
         {"最後の住所||0|0", "|東京都1-2|0|0", "最後の本籍||0|0", "|京都府|0|0", "出生|大正５年３月１５日|0|0",
          "隠居|昭和５０年４月１日|0|0", "死亡|令和２年１月１０日|0|0", "|(被相続人)|3|0", "|甲野　太郎|2|0"}},
        {"nothing recorded but the death",
         "",
         "",
         false,
         false,
         {"死亡|令和２年１月１０日|0|0", "|(被相続人)|3|0", "|甲野　太郎|2|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Family fam;
        // The case edits a copy that goes straight to InfoRows; the decedent stored in the fixture
        // stays as Family made it.
        PersonData d = fam.decedent;
        d.address = U(c.address);
        d.domicile = U(c.domicile);
        if (c.birth)
            d.birth = EraDate(19160315, U("大正"), 5);
        // The retirement date is filled in for both cases and only the flag differs, so the second
        // case shows that a date without the flag gives no 隠居 row.
        d.retired = c.retired;
        d.retirement = EraDate(19750401, U("昭和"), 50);
        EXPECT_EQ(InfoRows(fam.f, d), U(c.rows));
    }
}

// Heirs and links: who is shown (address and birth, neither heading without
// its text), the caption by the records with 欠格 and 廃除 first, and the
// print types of hidden persons.
TEST(MakePersonAttrListInfo, HeirCaptionsAndShownPersons) {
    struct Rec {
        int16_t kind, condition;
    };
    // With printMode 0 the records decide: conditions 1, 11 and 17 show the son, while 12, 13 or
    // 14 alone hide him. Adding {12, 1} to {11, 12} shows him again, yet the caption still says
    // 欠格. Modes 1 and 2 override the records, to always and never shown.
    struct Case {
        const char* name;
        std::vector<Rec> records;
        int16_t printMode;
        std::vector<const char*> rows;
        // Defaults to false, so only the one case that needs a missing birth date has to name it.
        bool undated = false;
    } cases[] = {
        {"accepted heir without a birth date",
         {{11, 1}},
         0,
         {"住所|東京都1-2|0|0", "|(長男)|3|0", "|甲野　一郎|2|0"},
         true},
        {"accepted heir",
         {{11, 1}},
         0,
         {"住所|東京都1-2|0|0", "出生|昭和３５年３月１５日|0|0", "|(長男)|3|0", "|甲野　一郎|2|0"}},
        {"renounced",
         {{11, 11}},
         0,
         {"住所|東京都1-2|0|0", "出生|昭和３５年３月１５日|0|0", "|(長男・放棄)|3|0", "|甲野　一郎|2|0"}},
        {"divided",
         {{11, 17}},
         0,
         {"住所|東京都1-2|0|0", "出生|昭和３５年３月１５日|0|0", "|(長男・分割)|3|0", "|甲野　一郎|2|0"}},
        {"accepted and renounced",
         {{11, 1}, {11, 11}},
         0,
         {"住所|東京都1-2|0|0", "出生|昭和３５年３月１５日|0|0", "|(長男)|3|0", "|甲野　一郎|2|0"}},
        {"accepted and disqualified",
         {{12, 1}, {11, 12}},
         0,
         {"住所|東京都1-2|0|0", "出生|昭和３５年３月１５日|0|0", "|(長男・欠格)|3|0", "|甲野　一郎|2|0"}},
        {"disqualified only", {{11, 12}}, 0, {"|(長男・欠格)|3|2", "|甲野　一郎|2|1"}},
        // Written 廃除, as the condition table and the law write it.
        {"removed only", {{11, 13}}, 0, {"|(長男・廃除)|3|2", "|甲野　一郎|2|1"}},
        {"disqualified before removed", {{11, 13}, {11, 12}}, 0, {"|(長男・欠格)|3|2", "|甲野　一郎|2|1"}},
        {"never shown", {{11, 1}}, 2, {"|(長男)|3|2", "|甲野　一郎|2|1"}},
        {"always shown",
         {},
         1,
         {"住所|東京都1-2|0|0", "出生|昭和３５年３月１５日|0|0", "|(長男)|3|0", "|甲野　一郎|2|0"}},
        {"house heir",
         {{12, 1}},
         0,
         {"住所|東京都1-2|0|0", "出生|昭和３５年３月１５日|0|0", "|(長男・家督相続人)|3|0", "|甲野　一郎|2|0"}},
        {"later kind overrides",
         {{12, 1}, {15, 1}},
         0,
         {"住所|東京都1-2|0|0", "出生|昭和３５年３月１５日|0|0", "|(長男・遺産相続人)|3|0", "|甲野　一郎|2|0"}},
        {"kind not accepted gives no kind caption",
         {{12, 11}},
         0,
         {"住所|東京都1-2|0|0", "出生|昭和３５年３月１５日|0|0", "|(長男・放棄)|3|0", "|甲野　一郎|2|0"}},
        {"other condition only", {{11, 14}}, 0, {"|(長男)|3|2", "|甲野　一郎|2|1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Family fam;
        PersonData son = fam.son;
        son.attrPrintMode = c.printMode;
        if (c.undated)
            son.birth = DateData();
        // Records are added in table order, which matters when reading the cases: 廃除 added before
        // 欠格 still yields 欠格, so being entered first does not win.
        for (const Rec& r : c.records)
            fam.f.AddInheritance(fam.decedent.id, son.id, r.kind, r.condition);
        EXPECT_EQ(InfoRows(fam.f, son), U(c.rows));
    }
}

// Without a relationship caption or records the caption row names the sex.
TEST(MakePersonAttrListInfo, CaptionBySexWithoutRelationName) {
    // With no record the person is hidden, hence the 2 and 1 at the row ends; the two empty name
    // parts come out as a single "？".
    struct Case {
        uint8_t sex;
        const char* caption;
    } cases[] = {{Sex::Male, "|(男)|3|2"}, {Sex::Female, "|(女)|3|2"}, {Sex::NotRecorded, "|(人)|3|2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sex);
        Family fam;
        const PersonData person = fam.f.Add(DrawingFixture::Person(QString(), QString(), c.sex));
        EXPECT_EQ(InfoRows(fam.f, person), U({c.caption, "|？|2|1"}));
    }
}

// The represented person (被代襲者): its own rows when hidden, the caption
// suffix when shown; the representative heir is "代襲者" and never
// represented.
TEST(MakePersonAttrListInfo, RepresentedAndRepresentative) {
    // In the first three cases the son has no record of his own and is hidden, so he gets the 被代襲者
    // rows. The "hidden, living" case has a death date but no deceased flag, and the death row
    // must then be absent.
    struct Case {
        const char* name;
        int16_t printMode;
        uint8_t deceased;
        bool deathDate;
        bool ownHouseRecord;
        std::vector<const char*> rows;
    } cases[] = {
        {"hidden, deceased", 0, 1, true, false, {"|被代襲者|3|3", "|(平成３０年５月１日死亡)|3|3", "|甲野　一郎|2|1"}},
        {"hidden, deceased without date", 0, 1, false, false, {"|被代襲者|3|3", "|(死亡)|3|3", "|甲野　一郎|2|1"}},
        {"hidden, living", 0, 0, true, false, {"|被代襲者|3|3", "|甲野　一郎|2|1"}},
        {"shown",
         1,
         1,
         true,
         false,
         {"住所|東京都1-2|0|0", "出生|昭和３５年３月１５日|0|0", "死亡|平成３０年５月１日|0|0", "|(長男・被代襲者)|3|0",
          "|甲野　一郎|2|0"}},
        {"shown with a house record",
         0,
         1,
         true,
         true,
         {"住所|東京都1-2|0|0", "出生|昭和３５年３月１５日|0|0", "死亡|平成３０年５月１日|0|0",
          "|(長男・家督相続人・被代襲者)|3|0", "|甲野　一郎|2|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Family fam;
        PersonData son = fam.son;
        son.attrPrintMode = c.printMode;
        son.deceased = c.deceased;
        if (c.deathDate)
            son.death = EraDate(20180501, U("平成"), 30);
        // The edited son is stored as well as passed in, so a lookup by id agrees with the copy
        // given to InfoRows.
        fam.f.state().gclsPerson.UpdatePersonData(son);
        PersonData grandchild = fam.f.Add(DrawingFixture::Person(U("甲野"), U("孫男"), Sex::Male, U("孫")));
        fam.f.AddChild(grandchild.id, son.id, 0);
        const int32_t id = fam.f.AddInheritance(fam.decedent.id, grandchild.id, 13, 1);
        InheritanceData record;
        QVector<InheritanceData> records;
        // Exactly one record must come back before records[0] is read; the id check then confirms
        // it is the one just added.
        ASSERT_EQ(fam.f.state().gclsPerson.GetInheritanceDataBySuccessorID(grandchild.id, records), 1);
        record = records[0];
        ASSERT_EQ(record.id, id);
        // This link is what makes the son a represented person. AddInheritance is not given it, so
        // the record is read back, completed and written again.
        record.representedId = son.id;
        fam.f.state().gclsPerson.SetInheritanceData(record);
        // An accepted record of kind 12 is enough to show the son at printMode 0, and it puts
        // 家督相続人 between the relationship and the 被代襲者 suffix.
        if (c.ownHouseRecord)
            fam.f.AddInheritance(fam.decedent.id, son.id, 12, 1);

        EXPECT_EQ(InfoRows(fam.f, son), U(c.rows));
        EXPECT_EQ(InfoRows(fam.f, grandchild), U({"|(孫・代襲者)|3|0", "|甲野　孫男|2|0"}))
            << "no birth date, no 出生 heading";
    }
}

// Name rows wrap at 48, 32 or 24 bytes by name size.
TEST(MakePersonAttrListInfo, NameWrapBySize) {
    // The full name is 27 double-byte characters: 10 for the surname, one wide space and 16 for
    // the given name. At 48 bytes a row holds 24 of them and leaves 3; at 32 it holds 16 and
    // leaves 11; at 24 the split is 12, 12 and 3. Size 9, outside the listed sizes, wraps like
    // size 0.
    struct Case {
        uint8_t size;
        std::vector<const char*> rows;
    } cases[] = {
        {0, {"|寿限無寿限無五劫の擦　切海砂利水魚の水行末雲来末|2|1", "|風来末|2|1"}},
        {1, {"|寿限無寿限無五劫の擦　切海砂利水|2|1", "|魚の水行末雲来末風来末|2|1"}},
        {2, {"|寿限無寿限無五劫の擦　切|2|1", "|海砂利水魚の水行末雲来末|2|1", "|風来末|2|1"}},
        {9, {"|寿限無寿限無五劫の擦　切海砂利水魚の水行末雲来末|2|1", "|風来末|2|1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Family fam;
        fam.f.state().Config.氏名サイズ = c.size;
        const PersonData person =
            fam.f.Add(DrawingFixture::Person(U("寿限無寿限無五劫の擦"), U("切海砂利水魚の水行末雲来末風来末")));
        QStringList rows = InfoRows(fam.f, person);
        // removeFirst needs a non-empty list. The caption is the first row here because this
        // person is hidden and so has no address or birth rows before it.
        ASSERT_FALSE(rows.isEmpty());
        rows.removeFirst(); // the caption row
        EXPECT_EQ(rows, U(c.rows));
    }
}

// Kinds 0 and 99 give an empty caption whatever the condition, and kind 1 stays 所有者 even with
// condition 11. For heirs the condition changes the form: 11 with 1 is plain 相続人, 14 wraps the
// kind as 死亡（相続人）, and 11 or 13 wrap it in 分割（…） with the condition's own word after the kind, as
// in 分割（代襲相続人・廃除）.
TEST(GetInheritanceCaption, ByKindAndCondition) {
    struct Case {
        int16_t kind, condition;
        const char* caption;
    } cases[] = {
        {0, 1, ""},
        {0, 11, ""},
        {1, 11, "所有者"},
        {2, 1, "被相続人"},
        {11, 1, "相続人"},
        {11, 14, "死亡（相続人）"},
        {11, 11, "分割（相続人・放棄）"},
        {13, 13, "分割（代襲相続人・廃除）"},
        {99, 1, ""},
    };
    CMaterial material;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.condition));
        EXPECT_EQ(GetInheritanceCaption(material, c.kind, c.condition), U(c.caption));
    }
}
