// Rows of an explanation diagram's person box, option by option, in both
// writing directions.
#include "drawing/modDgPersonText.h"
#include "drawing/support/DrawingFixture.h"
#include "platform/core/RuntimeError.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The rows of the person, and the heading through strHeading.
QStringList Rows(DrawingFixture& f, const PersonData& person, QString* strHeading = nullptr) {
    QString heading = U("garbage");
    std::vector<PersonAttrDrawData> rows{PersonAttrDrawData{U("stale"), U("stale"), 0, 0}};
    const int16_t n = MakePersonAttrList(f.state(), person, heading, rows);
    EXPECT_EQ(n, static_cast<int16_t>(rows.size()));
    if (strHeading)
        *strHeading = heading;
    return RowTexts(rows);
}

// Every row after the single name row.
QStringList RowsAfterName(DrawingFixture& f, const PersonData& person) {
    QStringList rows = Rows(f, person);
    EXPECT_FALSE(rows.isEmpty());
    rows.removeFirst();
    return rows;
}

} // namespace

// The heading lists the kinds by inheritance date, each with its conditions
// once; a group of accepted records alone shows just the kind.
TEST(MakePersonAttrList, HeadingGroupsKindsAndListsEachConditionOnce) {
    struct Rec {
        int16_t kind, condition;
        ADDate date;
    };
    struct Case {
        const char* name;
        std::vector<Rec> records;
        const char* heading;
    } cases[] = {
        {"no record", {}, ""},
        {"accepted", {{11, 1, 0}}, "相続人"},
        {"renounced", {{11, 11, 0}}, "相続人（放棄）"},
        {"accepted and renounced", {{11, 1, 0}, {11, 11, 0}}, "相続人（承認・放棄）"},
        // The condition 放棄 appears once, not once per record.
        {"repeated condition", {{11, 1, 0}, {11, 11, 0}, {11, 11, 0}}, "相続人（承認・放棄）"},
        {"repeat after another", {{11, 11, 0}, {11, 1, 0}, {11, 11, 0}, {11, 1, 0}}, "相続人（放棄・承認）"},
        {"two accepted of one kind", {{11, 1, 0}, {11, 1, 0}}, "相続人"},
        // Sorted by date: the later record, stored first, comes second.
        {"kinds by date", {{12, 1, 19500101}, {11, 12, 19400101}}, "相続人（欠格）・家督相続人"},
        {"kind regrouped",
         {{11, 1, 19300101}, {12, 1, 19400101}, {11, 11, 19500101}},
         "相続人（承認・放棄）・家督相続人"},
        {"unknown kind", {{11, 1, 0}, {99, 1, 0}}, "相続人・"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingFixture f;
        const PersonData decedent = f.Add(DrawingFixture::Person(U("甲野"), U("太郎")));
        const PersonData heir = f.Add(DrawingFixture::Person(U("甲野"), U("一郎")));
        for (const Rec& r : c.records)
            f.AddInheritance(decedent.id, heir.id, r.kind, r.condition, r.date);
        QString heading;
        Rows(f, heir, &heading);
        EXPECT_EQ(heading, U(c.heading));
    }
}

// The name rows: "？" for a nameless person, the caption beside the first
// line up to 8 bytes, wrapping by name size, hyphens in vertical writing.
TEST(MakePersonAttrList, NameRows) {
    const char* s = "寿限無寿限無五劫の擦"; // 10 characters each
    const char* g = "切海砂利水魚の水行末";
    struct Case {
        const char* name;
        const char* surname;
        const char* given;
        const char* caption;
        uint8_t nameSize;
        int16_t direction;
        std::vector<const char*> rows;
    } cases[] = {
        {"plain", "山田", "太郎", "長男", 0, 1, {"長男|山田　太郎|1|0"}},
        {"no names", "", "", "長男", 0, 1, {"長男|？|1|0"}},
        {"blank names", " ", " ", "", 0, 0, {"|？|1|0"}},
        {"surname only", "山田", "", "", 0, 1, {"|山田　|1|0"}},
        {"given name only", "", "太郎", "", 0, 1, {"|　太郎|1|0"}},
        {"caption of 8 bytes", "山田", "太郎", "九男以降", 0, 1, {"九男以降|山田　太郎|1|0"}},
        {"caption of 10 bytes", "山田", "太郎", "配偶者の子", 0, 1, {"配偶者の子||0|0", "|山田　太郎|1|0"}},
        {"wrap at 40", s, g, "", 0, 1, {"|寿限無寿限無五劫の擦　切海砂利水魚の水行|1|0", "|末|1|0"}},
        {"wrap at 26", s, g, "", 1, 1, {"|寿限無寿限無五劫の擦　切海|1|0", "|砂利水魚の水行末|1|0"}},
        {"wrap at 20", s, g, "", 2, 1, {"|寿限無寿限無五劫の擦|1|0", "|　切海砂利水魚の水行|1|0", "|末|1|0"}},
        {"unknown size wraps at 40", s, g, "", 7, 1, {"|寿限無寿限無五劫の擦　切海砂利水魚の水行|1|0", "|末|1|0"}},
        {"hyphen kept in horizontal writing", "山－田", "太郎", "長－男", 0, 1, {"長－男|山－田　太郎|1|0"}},
        // The caption is never changed, the name is.
        {"hyphen in vertical writing", "山－田", "太郎", "長－男", 0, 0, {"長－男|山‐田　太郎|1|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingFixture f;
        f.state().Config.氏名サイズ = c.nameSize;
        f.state().Direction = c.direction;
        const PersonData person = f.Add(DrawingFixture::Person(U(c.surname), U(c.given), 1, U(c.caption)));
        const QStringList expected = U(c.rows);
        EXPECT_EQ(Rows(f, person), expected);
    }
}

// Birth, retirement and death rows: date style, ages by the two age bits and
// their numerals; ages never on retirement.
TEST(MakePersonAttrList, DateRowsWithAges) {
    struct Case {
        const char* name;
        uint8_t dateOption, ageBits, ageStyle;
        bool deceased, retired;
        std::vector<const char*> rows;
    } cases[] = {
        {"living, no age", 0, 0, 0, false, false, {"出生|明治４４年３月１５日|0|0"}},
        {"living, age", 0, 1, 0, false, false, {"出生|明治４４年３月１５日（１１３歳）|0|0"}},
        {"living, age in kanji", 0, 1, 1, false, false, {"出生|明治４４年３月１５日（一一三歳）|0|0"}},
        {"living, age in formal kanji", 0, 1, 2, false, false, {"出生|明治４４年３月１５日（壱壱参歳）|0|0"}},
        {"living, age style out of range", 0, 1, 9, false, false, {"出生|明治４４年３月１５日（１１３歳）|0|0"}},
        {"living, death age only", 0, 2, 0, false, false, {"出生|明治４４年３月１５日|0|0"}},
        {"deceased, living age only",
         0,
         1,
         0,
         true,
         false,
         {"出生|明治４４年３月１５日|0|0", "死亡|令和３年６月１日|0|0"}},
        {"deceased, death age",
         0,
         2,
         0,
         true,
         false,
         {"出生|明治４４年３月１５日|0|0", "死亡|令和３年６月１日（享年１１０歳）|0|0"}},
        {"deceased, both bits",
         0,
         3,
         2,
         true,
         false,
         {"出生|明治４４年３月１５日|0|0", "死亡|令和３年６月１日（享年壱壱〇歳）|0|0"}},
        {"kanji dates",
         1,
         0,
         0,
         true,
         true,
         {"出生|明治四四年三月一五日|0|0", "隠居|平成二年四月一日|0|0", "死亡|令和三年六月一日|0|0"}},
        {"formal kanji dates",
         2,
         0,
         0,
         true,
         true,
         {"出生|明治四四年参月壱五日|0|0", "隠居|平成弐年四月壱日|0|0", "死亡|令和参年六月壱日|0|0"}},
        {"date option out of range",
         5,
         0,
         0,
         false,
         true,
         {"出生|明治４４年３月１５日|0|0", "隠居|平成２年４月１日|0|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingFixture f;
        f.state().Config.日付数字漢字変換 = c.dateOption;
        f.state().Config.年齢記載 = c.ageBits;
        f.state().Config.年齢表記 = c.ageStyle;
        PersonData person = DrawingFixture::Person(U("山田"), U("太郎"));
        person.birth = EraDate(19110315, U("明治"), 44);
        person.retirement = EraDate(19900401, U("平成"), 2);
        person.retired = c.retired;
        person.death = EraDate(20210601, U("令和"), 3);
        person.deceased = c.deceased;
        const QStringList expected = U(c.rows);
        EXPECT_EQ(RowsAfterName(f, f.Add(person)), expected);
    }
}

// A date without its flag, or a flag without a date, writes no row.
TEST(MakePersonAttrList, DatesNeedBothDateAndFlag) {
    DrawingFixture f;
    PersonData person = DrawingFixture::Person(U("山田"), U("太郎"));
    person.retirement = EraDate(19900401, U("平成"), 2); // retired flag 0
    person.death = EraDate(20210601, U("令和"), 3);      // deceased flag 0
    EXPECT_TRUE(RowsAfterName(f, f.Add(person)).isEmpty());
    PersonData flagged = DrawingFixture::Person(U("山田"), U("次郎"));
    flagged.retired = 1;
    flagged.deceased = 1;
    EXPECT_TRUE(RowsAfterName(f, f.Add(flagged)).isEmpty());
}

// Address and domicile rows by their options for the living and the dead,
// digits by the conversion option, hyphens in vertical writing, 40-byte wrap.
TEST(MakePersonAttrList, AddressAndDomicileRows) {
    struct Case {
        const char* name;
        uint8_t addressOption, domicileOption, conversion;
        bool deceased;
        int16_t direction;
        std::vector<const char*> rows;
    } cases[] = {
        {"never", 0, 0, 0, false, 1, {}},
        {"living only, living", 1, 1, 0, false, 1, {"住所|東京都3丁目12番－5|0|0", "本籍|京都府1番地|0|0"}},
        {"living only, deceased", 1, 1, 0, true, 1, {}},
        {"deceased only, living", 2, 2, 0, false, 1, {}},
        {"deceased only, deceased", 2, 0, 0, true, 1, {"住所|東京都3丁目12番－5|0|0"}},
        {"always", 3, 9, 0, true, 1, {"住所|東京都3丁目12番－5|0|0", "本籍|京都府1番地|0|0"}},
        {"kanji digits", 3, 0, 1, false, 1, {"住所|東京都三丁目一二番－五|0|0"}},
        {"formal kanji digits", 3, 0, 2, false, 1, {"住所|東京都参丁目壱弐番－五|0|0"}},
        {"other conversion is formal", 3, 0, 7, false, 1, {"住所|東京都参丁目壱弐番－五|0|0"}},
        {"vertical hyphen", 3, 3, 0, false, 0, {"住所|東京都3丁目12番‐5|0|0", "本籍|京都府1番地|0|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingFixture f;
        f.state().Config.住所記載 = c.addressOption;
        f.state().Config.本籍記載 = c.domicileOption;
        f.state().Config.住所数字漢字変換 = c.conversion;
        f.state().Direction = c.direction;
        PersonData person = DrawingFixture::Person(U("山田"), U("太郎"));
        person.address = U("東京都3丁目12番－5");
        person.domicile = U("京都府1番地");
        person.deceased = c.deceased;
        const QStringList expected = U(c.rows);
        EXPECT_EQ(RowsAfterName(f, f.Add(person)), expected);
    }
}

TEST(MakePersonAttrList, LongAddressWrapsAt40Bytes) {
    DrawingFixture f;
    f.state().Config.住所記載 = 3;
    f.state().Config.住所数字漢字変換 = 0;
    PersonData person = DrawingFixture::Person(U("山田"), U("太郎"));
    person.address = U("北海道札幌市中央区北一条西二丁目一番地三号室ABCDE");
    EXPECT_EQ(RowsAfterName(f, f.Add(person)),
              U({"住所|北海道札幌市中央区北一条西二丁目一番地三|0|0", "|号室ABCDE|0|0"}));
}

// Inheritance date and share rows of accepted and divided records, and the
// share total, with the heading 相続 or 相続分 on the first of them.
TEST(MakePersonAttrList, InheritanceAndShareRows) {
    struct Case {
        const char* name;
        uint8_t dates, shares, total, dateOption;
        int16_t condition;
        std::vector<const char*> rows;
    } cases[] = {
        {"all three", 1, 1, 1, 0, 1, {"相続|令和２年１月１０日|0|0", "|甲野　太郎の１／２|0|0", "|計　１／２|0|0"}},
        {"shares only", 0, 1, 0, 0, 1, {"相続分|甲野　太郎の１／２|0|0"}},
        {"total only", 0, 0, 1, 0, 1, {"相続分|計　１／２|0|0"}},
        {"dates only", 1, 0, 0, 0, 1, {"相続|令和２年１月１０日|0|0"}},
        {"kanji date", 1, 0, 0, 1, 1, {"相続|令和二年一月一〇日|0|0"}},
        {"nothing", 0, 0, 0, 0, 1, {}},
        {"divided record", 1, 1, 0, 0, 17, {"相続|令和２年１月１０日|0|0", "|甲野　太郎の１／２|0|0"}},
        {"renounced record", 1, 1, 0, 0, 11, {}},
        {"renounced record, total", 1, 1, 1, 0, 11, {"相続|計　１／２|0|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingFixture f;
        f.state().Config.相続日記載 = c.dates;
        f.state().Config.相続分記載 = c.shares;
        f.state().Config.相続分合計記載 = c.total;
        f.state().Config.日付数字漢字変換 = c.dateOption;
        const PersonData decedent = f.Add(DrawingFixture::Person(U("甲野"), U("太郎")));
        PersonData heir = f.Add(DrawingFixture::Person(U("甲野"), U("一郎")));
        f.AddInheritance(decedent.id, heir.id, 11, c.condition, 20200110, U("1/2"));
        heir.shareNumerator = 1;
        heir.shareDenominator = 2;
        const QStringList expected = U(c.rows);
        EXPECT_EQ(RowsAfterName(f, heir), expected);
    }
}

// The share joins the decedent name's last line while line and share fit 40
// bytes ("の" not counted); records come in date order; a missing decedent
// leaves the share alone; a total needs both parts above 0.
TEST(MakePersonAttrList, ShareRowLayout) {
    DrawingFixture f;
    f.state().Config.相続日記載 = 0;
    f.state().Config.相続分記載 = 1;
    f.state().Config.相続分合計記載 = 1;
    const PersonData fits = f.Add(DrawingFixture::Person(U("寿限無寿限無五劫"), U("擦切海砂利水魚の"))); // 17 chars
    const PersonData spills = f.Add(DrawingFixture::Person(U("寿限無寿限無五劫"), U("擦切海砂利水魚の水行"))); // 19
    PersonData heir = f.Add(DrawingFixture::Person(U("甲野"), U("一郎")));
    f.AddInheritance(spills.id, heir.id, 11, 1, 20200202, U("1/3"));
    f.AddInheritance(fits.id, heir.id, 11, 1, 20200101, U("1/2"));
    f.AddInheritance(0, heir.id, 11, 1, 20200303, U("1/4"));
    f.AddInheritance(999, heir.id, 11, 1, 20200404, U("1/5"));
    f.AddInheritance(fits.id, heir.id, 11, 1, 20200505, QString()); // no share text: no row
    heir.shareNumerator = 0;
    heir.shareDenominator = 3;
    EXPECT_EQ(RowsAfterName(f, heir), U({
                                          "相続分|寿限無寿限無五劫　擦切海砂利水魚のの１／２|0|0",
                                          "|寿限無寿限無五劫　擦切海砂利水魚の水行|0|0",
                                          "|の１／３|0|0",
                                          "|１／４|0|0",
                                          "|１／５|0|0",
                                      }));
}

// Printed free items: heading up to 8 bytes beside the text, a longer one on
// its own row, none at all a full-width row wrapped at 48 bytes.
TEST(MakePersonAttrList, FreeItemRows) {
    struct Item {
        uint8_t print;
        const char* heading;
        DateData date;
        const char* content;
    };
    const DateData none;
    const DateData date = EraDate(20200401, U("令和"), 2);
    struct Case {
        const char* name;
        int16_t direction;
        Item item;
        std::vector<const char*> rows;
    } cases[] = {
        {"short heading", 1, {1, "職業", none, "会社員"}, {"職業|会社員|0|0"}},
        {"not printed", 1, {0, "職業", none, "会社員"}, {}},
        {"dated", 1, {1, "職業", date, "就職"}, {"職業|令和二年四月一日 就職|0|0"}},
        {"long heading", 1, {1, "最終学歴の学校", none, "大学"}, {"最終学歴の学校||0|0", "|大学|0|0"}},
        {"long heading, empty text", 1, {1, "最終学歴の学校", none, ""}, {"最終学歴の学校||0|0", "||0|0"}},
        {"no heading, nothing", 1, {1, "", none, ""}, {"||3|0"}},
        {"no heading wraps at 48",
         1,
         {1, "", none, "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"},
         {"|あいうえおかきくけこさしすせそたちつてとなにぬね|3|0", "|のはひふへほ|3|0"}},
        {"heading wraps at 40",
         1,
         {1, "備考", none, "あいうえおかきくけこさしすせそたちつてとなにぬね"},
         {"備考|あいうえおかきくけこさしすせそたちつてと|0|0", "|なにぬね|0|0"}},
        {"hyphen kept", 1, {1, "番－号", none, "１－２"}, {"番－号|１－２|0|0"}},
        {"vertical hyphen", 0, {1, "番－号", none, "１－２"}, {"番‐号|１‐２|0|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingFixture f;
        f.state().Direction = c.direction;
        PersonData person = DrawingFixture::Person(U("山田"), U("太郎"));
        person.extra[0] = PersonExtraData{c.item.print, U(c.item.heading), c.item.date, U(c.item.content)};
        person.extra[1] = PersonExtraData{1, U("後"), none, U("二番目")};
        person.extraCount = 2;
        QStringList expected = U(c.rows);
        expected << U("後|二番目|0|0");
        EXPECT_EQ(RowsAfterName(f, f.Add(person)), expected);
    }
}

// A count above the record's 20 items is an error for the caller to report,
// and leaves the caller's rows empty.
TEST(MakePersonAttrList, ExtraCountAbove20IsAnError) {
    DrawingFixture f;
    PersonData person = DrawingFixture::Person(U("山田"), U("太郎"));
    person.extraCount = 21;
    QString heading;
    std::vector<PersonAttrDrawData> rows{PersonAttrDrawData{}};
    EXPECT_THROW(MakePersonAttrList(f.state(), person, heading, rows), RuntimeError);
    EXPECT_TRUE(rows.empty());
}

// Everything in one box, in the order the box shows it.
TEST(MakePersonAttrList, RowOrder) {
    DrawingFixture f;
    f.state().Config.住所記載 = 3;
    f.state().Config.本籍記載 = 3;
    f.state().Config.相続日記載 = 1;
    f.state().Config.相続分合計記載 = 1;
    f.state().Config.住所数字漢字変換 = 0;
    const PersonData decedent = f.Add(DrawingFixture::Person(U("甲野"), U("太郎")));
    PersonData heir = DrawingFixture::Person(U("甲野"), U("一郎"), 1, U("長男"));
    heir.birth = EraDate(19600101, U("昭和"), 35);
    heir.address = U("東京都");
    heir.domicile = U("京都府");
    heir.extra[0] = PersonExtraData{1, U("職業"), DateData{}, U("医師")};
    heir.extraCount = 1;
    heir = f.Add(heir);
    f.AddInheritance(decedent.id, heir.id, 11, 1, 20200110, U("1/1"));
    heir.shareNumerator = 1;
    heir.shareDenominator = 1;
    EXPECT_EQ(Rows(f, heir),
              U({"長男|甲野　一郎|1|0", "出生|昭和三五年一月一日|0|0", "住所|東京都|0|0", "本籍|京都府|0|0",
                 "相続|令和二年一月一〇日|0|0", "|甲野　太郎の１／１|0|0", "|計　１／１|0|0", "職業|医師|0|0"}));
}
