/*
 * Builds a postal database from the schema script and fills its two tables inside one transaction,
 * numbering the rows so that their given order can be restored by sorting.
 */
#include "entry/support/PostDbFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

QStringList prefectureNames() {
    return QStringLiteral("北海道 青森県 岩手県 宮城県 秋田県 山形県 福島県 茨城県 栃木県 群馬県 埼玉県 千葉県 東京都 "
                          "神奈川県 新潟県 富山県 石川県 福井県 山梨県 長野県 岐阜県 静岡県 愛知県 三重県 滋賀県 京都府 "
                          "大阪府 兵庫県 奈良県 和歌山県 鳥取県 島根県 岡山県 広島県 山口県 徳島県 香川県 愛媛県 高知県 "
                          "福岡県 佐賀県 長崎県 熊本県 大分県 宮崎県 鹿児島県 沖縄県")
        .split(QLatin1Char(' '));
}

void makePostDb(const QString& folder, const std::vector<PostAreaFixture>& areas,
                const std::vector<PostOfficeFixture>& offices) {
    // With the variable at /src/tests/data this becomes /src/material/Post.sql.
    const QString schemaPath =
        QDir::cleanPath(qEnvironmentVariable("QUORVANE_TEST_DATA") + QStringLiteral("/../../material/Post.sql"));
    QFile schema(schemaPath);
    // A failure leaves only this function; the calling test runs on without a database.
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly)) << schemaPath.toStdString();
    Database db = Database::create(folder + QStringLiteral("/Post.mdb"), QString::fromUtf8(schema.readAll()));
    Transaction tx(db);
    const QStringList prefs = prefectureNames();
    int no = 0;
    for (const PostAreaFixture& a : areas) {
        ++no;
        // prefNo must be 1 to 47: 13 reads index 12, 東京都. The sort key is padded to six digits, 7
        // becoming "000007", so that text order equals number order.
        db.execute(QStringLiteral("INSERT INTO \"Post\" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {a.prefNo, prefs[a.prefNo - 1], a.localCode, a.city, DbValue::textOrNull(a.town), a.postNo,
                    DbValue::textOrNull(a.area), QStringLiteral("%1").arg(no, 6, 10, QLatin1Char('0')), no});
    }
    // Offices are numbered from 1 again, independently of the areas.
    no = 0;
    for (const PostOfficeFixture& o : offices)
        db.execute(QStringLiteral("INSERT INTO \"PostOffice\" VALUES (?, ?, ?, ?)"),
                   {o.postNo, o.name, QStringLiteral("%1").arg(++no, 6, 10, QLatin1Char('0')), o.localCode});
    tx.commit();
}
