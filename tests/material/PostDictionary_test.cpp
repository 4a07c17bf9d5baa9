#include "PostDictionary.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QByteArray fixture(const char* name) {
    QFile file(qEnvironmentVariable("QUORVANE_TEST_DATA") + QStringLiteral("/post/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
    return file.readAll();
}

// The tables of the small EUC-JP dictionaries in tests/data/post.
class PostDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        tables = BuildPostTables(DecodeDictionary(fixture("SKK-JISYO.zipcode"), QStringLiteral("zipcode")),
                                 DecodeDictionary(fixture("SKK-JISYO.office.zipcode"), QStringLiteral("office")));
    }
    const PostAreaRow* area(const QString& postNo, int nth = 0) const {
        for (const PostAreaRow& row : tables.areas) {
            if (row.postNo == postNo && nth-- == 0)
                return &row;
        }
        ADD_FAILURE() << "no area row " << postNo.toStdString();
        return nullptr;
    }
    int32_t localCodeOf(const QString& city) const {
        for (const PostAreaRow& row : tables.areas) {
            if (row.city == city)
                return row.localCode;
        }
        return -1;
    }
    PostTables tables;
};

} // namespace

// Names a split at the first 市, 町, 村 or 郡 would break stay whole, and a
// town in a district is also known by its name after the 郡.
TEST_F(PostDictionaryTest, SplitsAwkwardMunicipalityNames) {
    struct Case {
        const char* postNo;
        const char* pref;
        const char* city;
        const char* town; // "" for Null
        const char* area; // "" for Null
    } cases[] = {
        {"0010010", "北海道", "札幌市北区", "", "北十条西"},
        {"0460003", "北海道", "余市郡余市町", "余市町", "黒川町"},
        {"9630201", "福島県", "郡山市", "", "大槻町"},
        {"1890001", "東京都", "東村山市", "", "秋津町"},
        {"2080001", "東京都", "武蔵村山市", "", "残堀"},
        {"2720001", "千葉県", "市川市", "", "二俣"},
        {"9480001", "新潟県", "十日町市", "", "大黒沢"},
        {"9300301", "富山県", "中新川郡上市町", "上市町", "旭町"},
        {"5014201", "岐阜県", "郡上市", "", "八幡町"},
        {"5100001", "三重県", "四日市市", "", "八田"},
        {"6781231", "兵庫県", "赤穂郡上郡町", "上郡町", "大持"},
        {"6391101", "奈良県", "大和郡山市", "", "九条町"},
        {"7380001", "広島県", "廿日市市", "", "佐方"},
        {"8380101", "福岡県", "小郡市", "", "小郡"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.postNo);
        const PostAreaRow* row = area(QString::fromLatin1(c.postNo));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->prefName, QString::fromUtf8(c.pref));
        EXPECT_EQ(row->prefNo, PrefectureNames().indexOf(QString::fromUtf8(c.pref)) + 1);
        EXPECT_EQ(row->city, QString::fromUtf8(c.city));
        EXPECT_EQ(row->town, QString::fromUtf8(c.town));
        EXPECT_EQ(row->area, QString::fromUtf8(c.area));
    }
}

// A code with two addresses gives two rows in file order; a municipality's
// own entry has no area; a village with one code of its own (no code ending
// in 00) is a municipality all the same.
TEST_F(PostDictionaryTest, RowsPerAddress) {
    const PostAreaRow* first = area(QStringLiteral("0040000"), 0);
    const PostAreaRow* second = area(QStringLiteral("0040000"), 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->city, QStringLiteral("札幌市厚別区"));
    EXPECT_EQ(second->city, QStringLiteral("札幌市清田区"));
    EXPECT_EQ(second->no, first->no + 1);
    EXPECT_TRUE(first->area.isEmpty() && second->area.isEmpty());

    const PostAreaRow* village = area(QStringLiteral("1000301"));
    ASSERT_TRUE(village);
    EXPECT_EQ(village->city, QStringLiteral("利島村"));
    EXPECT_TRUE(village->area.isEmpty());
    EXPECT_TRUE(village->town.isEmpty());

    const PostAreaRow* tilde = area(QStringLiteral("0010011"));
    ASSERT_TRUE(tilde);
    EXPECT_EQ(tilde->area, QStringLiteral("北十一条西１～３丁目")) << "the wave dash takes its full-width tilde form";
}

// Local-government codes rank the municipalities of a prefecture by their
// lowest code; the reading keys sort by code, then by line; No counts the
// area rows in file order.
TEST_F(PostDictionaryTest, CodesAndSortKeys) {
    EXPECT_EQ(localCodeOf(QStringLiteral("札幌市北区")), 1001);
    EXPECT_EQ(localCodeOf(QStringLiteral("札幌市厚別区")), 1002);
    EXPECT_EQ(localCodeOf(QStringLiteral("札幌市清田区")), 1003);
    EXPECT_EQ(localCodeOf(QStringLiteral("余市郡余市町")), 1004);
    EXPECT_EQ(localCodeOf(QStringLiteral("千代田区")), 13001);
    EXPECT_EQ(localCodeOf(QStringLiteral("利島村")), 13002);
    EXPECT_EQ(localCodeOf(QStringLiteral("東村山市")), 13003);
    EXPECT_EQ(localCodeOf(QStringLiteral("武蔵村山市")), 13004);
    for (size_t i = 0; i < tables.areas.size(); ++i)
        EXPECT_EQ(tables.areas[i].no, int(i + 1));
    // Listed by reading key and No, the rows run by postal code, and rows of
    // one code in file order.
    std::vector<PostAreaRow> byCode = tables.areas;
    std::stable_sort(byCode.begin(), byCode.end(),
                     [](const PostAreaRow& a, const PostAreaRow& b) { return a.postNo < b.postNo; });
    std::vector<PostAreaRow> byKey = tables.areas;
    std::sort(byKey.begin(), byKey.end(), [](const PostAreaRow& a, const PostAreaRow& b) {
        return a.areaKana != b.areaKana ? a.areaKana < b.areaKana : a.no < b.no;
    });
    ASSERT_EQ(byKey.size(), byCode.size());
    for (size_t i = 0; i < byKey.size(); ++i)
        EXPECT_EQ(byKey[i].no, byCode[i].no) << i;
}

// Offices: the name before " @ ", JIS X 0213 characters decoded, the
// municipality from the address, several offices on one line.
TEST_F(PostDictionaryTest, Offices) {
    struct Case {
        const char* postNo;
        const char* name;
        int32_t localCode;
    } cases[] = {
        {"0018501", "㈱　ＯＣＳ", 1001},
        {"0048502", "物流センター厚別Ⅱ", 1002},
        {"1008798", "日本郵便　株式会社", 13001},
        {"1008798", "千代田郵便局", 13001},
        {"1000399", "利島村役場", 13002},
    };
    ASSERT_EQ(tables.offices.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const PostOfficeRow& row = tables.offices[i];
        EXPECT_EQ(row.postNo, QString::fromLatin1(cases[i].postNo));
        EXPECT_EQ(row.name, QString::fromUtf8(cases[i].name));
        EXPECT_EQ(row.localCode, cases[i].localCode);
        EXPECT_TRUE(row.nameKana.startsWith(row.postNo));
    }
    EXPECT_LT(tables.offices[4].nameKana, tables.offices[2].nameKana) << "1000399 sorts before 1008798";
    EXPECT_LT(tables.offices[1].nameKana, tables.offices[2].nameKana);
}

// Dictionaries that do not make a postal database are refused, naming why.
TEST(PostDictionary, RefusesWhatItCannotSplit) {
    const QString area = QStringLiteral("1000000 /東京都千代田区/\n1000001 /東京都千代田区千代田/\n");
    const QString office = QStringLiteral("1008798 /郵便局 @ 東京都千代田区丸の内/\n");
    struct Case {
        const char* what;
        QString area;
        QString office;
    } cases[] = {
        {"not an entry", area + QStringLiteral("100000 /東京都千代田区/\n"), office},
        {"no closing slash", area + QStringLiteral("1000002 /東京都千代田区大手町\n"), office},
        {"no prefecture", area + QStringLiteral("1000002 /千代田区大手町/\n"), office},
        {"no municipality", area + QStringLiteral("1050000 /東京都港区芝/\n"), office},
        {"office without @", area, QStringLiteral("1008798 /郵便局 東京都千代田区丸の内/\n")},
        {"office without municipality", area, QStringLiteral("1058798 /郵便局 @ 東京都港区芝/\n")},
        {"no area entry", QStringLiteral(";; nothing\n"), office},
        {"no office entry", area, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(BuildPostTables(c.area, c.office), PostDataError);
    }
    EXPECT_NO_THROW(BuildPostTables(area, office));
    EXPECT_THROW(DecodeDictionary(QByteArray("1000000 /\x8F\xFF\xFF/\n"), QStringLiteral("bad")), PostDataError);
}
