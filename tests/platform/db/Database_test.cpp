#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/core/FileOps.h"

#include "support/ChildProcess.h"
#include "support/FilePermissionsHold.h"

#include <QFile>
#include <QFileInfo>
#include <QFileDevice>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString Schema = QStringLiteral(
    "CREATE TABLE \"人物\" (\"ID\" INTEGER NOT NULL PRIMARY KEY, \"姓ｶﾅ\" TEXT, \"性別ｺｰﾄﾞ\" INTEGER, "
    "\"備考\" TEXT);");

// A temporary folder with one small database made from Schema.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Person11.mdb"));
        Database::create(path, Schema);
    }
    QByteArray fileBytes(const QString& file) const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QString& file, const QByteArray& bytes) const {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    int rowCount() {
        Database db = Database::openReadOnly(path);
        return db.open(QStringLiteral("SELECT count(*) AS n FROM \"人物\"")).readLong(QStringLiteral("n"));
    }
    QTemporaryDir dir;
    QString path;
};

int errorNumberOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

// Opening never creates a file, and refuses a file that is not a database
// before anything is read or written.
TEST_F(DatabaseTest, OpenRefusesMissingAndForeignFilesWithoutTouchingThem) {
    const QString missing = dir.filePath(QStringLiteral("none.mdb"));
    EXPECT_EQ(errorNumberOf([&] { Database::openReadWrite(missing); }), DbError::CantOpen);
    EXPECT_EQ(errorNumberOf([&] { Database::openReadOnly(missing); }), DbError::CantOpen);
    EXPECT_FALSE(QFile::exists(missing)) << "opening created the missing file";
    EXPECT_EQ(errorNumberOf([&] { Database::openReadWrite(dir.path()); }), DbError::CantOpen);

    const QString garbage = dir.filePath(QStringLiteral("garbage.mdb"));
    const QByteArray bytes = QByteArray("Standard Jet DB\0", 16).repeated(300);
    writeFile(garbage, bytes);
    EXPECT_EQ(errorNumberOf([&] { Database::openReadWrite(garbage); }), DbError::NotADb);
    EXPECT_EQ(fileBytes(garbage), bytes) << "a foreign file was changed";
}

TEST_F(DatabaseTest, ReadOnlyFileFailsAtOpenForWriting) {
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    const FilePermissionsHold permissionsHold;
    if (QFile file(path); file.open(QIODevice::ReadWrite))
        GTEST_SKIP() << "the read-only file can still be written: " << permissionsHold.whyNot().toStdString();
    EXPECT_EQ(errorNumberOf([&] { Database::openReadWrite(path); }), DbError::ReadOnly);
    EXPECT_NO_THROW(Database::openReadOnly(path));
}

TEST_F(DatabaseTest, CreateRefusesAnExistingFile) {
    const QByteArray before = fileBytes(path);
    EXPECT_EQ(errorNumberOf([&] { Database::create(path, Schema); }), DbError::CantOpen);
    EXPECT_EQ(fileBytes(path), before);
    const QString bad = dir.filePath(QStringLiteral("bad.mdb"));
    EXPECT_EQ(errorNumberOf([&] { Database::create(bad, QStringLiteral("CREATE TABLE;")); }), DbError::Error);
    EXPECT_FALSE(QFile::exists(bad)) << "a half-made database was left behind";
}

// Values travel bound, so quotes and SQL in a text are just characters, and
// the empty text stays distinct from Null.
TEST_F(DatabaseTest, BoundValuesRoundTripExactly) {
    const QString hostile = QStringLiteral("O'Brien\"); DROP TABLE \"人物\"; --");
    const QString halfKana = QStringLiteral("ﾔﾏﾀﾞ");
    {
        Database db = Database::openReadWrite(path);
        const QString insert = QStringLiteral("INSERT INTO \"人物\" VALUES (?, ?, ?, ?)");
        EXPECT_EQ(db.execute(insert, {1, halfKana, 2, hostile}), 1);
        EXPECT_EQ(db.execute(insert, {2, QString(), DbValue(), DbValue()}), 1);
        EXPECT_EQ(db.execute(insert, {2147483647, QString(""), 0, DbValue::textOrNull(QString())}), 1);
    }
    Database db = Database::openReadOnly(path);
    Recordset rs = db.open(QStringLiteral("SELECT * FROM \"人物\" WHERE \"ID\" = ?"), {1});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.readText(QStringLiteral("姓ｶﾅ")), halfKana);
    EXPECT_EQ(rs.readText(QStringLiteral("備考")), hostile);
    EXPECT_EQ(rs.readByte(QStringLiteral("性別ｺｰﾄﾞ")), 2);

    rs.requery({2});
    ASSERT_FALSE(rs.eof());
    EXPECT_FALSE(rs.isNull(QStringLiteral("姓ｶﾅ"))) << "an empty text was stored as Null";
    EXPECT_EQ(rs.readText(QStringLiteral("姓ｶﾅ")), QString());
    EXPECT_TRUE(rs.isNull(QStringLiteral("備考")));

    rs.requery({2147483647});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.readLong(QStringLiteral("ID")), 2147483647);
    EXPECT_TRUE(rs.isNull(QStringLiteral("備考"))) << "textOrNull stores an empty text as Null";
    EXPECT_EQ(rowCount(), 3);
}

// The typed reads give the record widths and fail loudly where a reader
// takes a column without a Null test.
TEST_F(DatabaseTest, TypedReadsCheckNullRangeAndType) {
    struct Case {
        const char* sql;  // one value, column v
        int kind;         // 0 Long, 1 Integer, 2 Byte, 3 Text
        int error;        // 0: no error
        long long expect; // the value when no error
        const char* text;
    } cases[] = {
        {"SELECT NULL AS v", 0, ErrorNumber::InvalidUseOfNull, 0, ""},
        {"SELECT NULL AS v", 3, ErrorNumber::InvalidUseOfNull, 0, ""},
        {"SELECT 2147483647 AS v", 0, 0, 2147483647, ""},
        {"SELECT 2147483648 AS v", 0, ErrorNumber::Overflow, 0, ""},
        {"SELECT -2147483648 AS v", 0, 0, -2147483648LL, ""},
        {"SELECT 32767 AS v", 1, 0, 32767, ""},
        {"SELECT 32768 AS v", 1, ErrorNumber::Overflow, 0, ""},
        {"SELECT -32769 AS v", 1, ErrorNumber::Overflow, 0, ""},
        {"SELECT 255 AS v", 2, 0, 255, ""},
        {"SELECT 256 AS v", 2, ErrorNumber::Overflow, 0, ""},
        {"SELECT -1 AS v", 2, ErrorNumber::Overflow, 0, ""},
        {"SELECT 2.5 AS v", 1, 0, 2, ""}, // half to even
        {"SELECT 3.5 AS v", 1, 0, 4, ""},
        {"SELECT ' 42 ' AS v", 0, 0, 42, ""},
        {"SELECT 'abc' AS v", 0, ErrorNumber::TypeMismatch, 0, ""},
        {"SELECT 19500101 AS v", 3, 0, 0, "19500101"},
        {"SELECT '平成' AS v", 3, 0, 0, "平成"},
    };
    Database db = Database::openReadOnly(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        Recordset rs = db.open(QString::fromUtf8(c.sql));
        const QString v = QStringLiteral("V"); // names are case-insensitive
        const Recordset::Column found = rs.column(v);
        // Each value read by name, then by the column found before.
        for (const bool byColumn : {false, true}) {
            SCOPED_TRACE(byColumn ? "by column" : "by name");
            long long got = 0;
            QString text;
            const int error = errorNumberOf([&] {
                switch (c.kind) {
                case 0: got = byColumn ? rs.readLong(found) : rs.readLong(v); break;
                case 1: got = byColumn ? rs.readInteger(found) : rs.readInteger(v); break;
                case 2: got = byColumn ? rs.readByte(found) : rs.readByte(v); break;
                default: text = byColumn ? rs.readText(found) : rs.readText(v);
                }
            });
            EXPECT_EQ(error, c.error);
            if (c.error == 0) {
                EXPECT_EQ(got, c.expect);
                EXPECT_EQ(text, QString::fromUtf8(c.text));
            }
        }
    }
}

// A reader finds its columns once, before the first row, and reads every row
// by them: the same values as by name, Null told from an empty text, the
// column named in the error as the reader spelled it, a missing column
// refused when it is looked for, a read past the last row refused.
TEST_F(DatabaseTest, RecordsetColumnsFoundOnceReadEveryRow) {
    Database db = Database::openReadOnly(path);
    Recordset rs = db.open(QStringLiteral("SELECT 1 AS \"n\", 'a' AS \"t\", 7 AS \"N\" "
                                          "UNION ALL SELECT 2, NULL, 8 UNION ALL SELECT NULL, '', 9"));
    const Recordset::Column number = rs.column(QStringLiteral("N")); // the first of two equal names
    const Recordset::Column text = rs.column(QStringLiteral("T"));
    EXPECT_EQ(errorNumberOf([&] { rs.column(QStringLiteral("見出")); }), DbError::Error);
    struct Row {
        bool numberNull;
        int32_t number;
        bool textNull;
        QString text;
    } expected[] = {{false, 1, false, QStringLiteral("a")}, {false, 2, true, QString()}, {true, 0, false, QString()}};
    for (const Row& row : expected) {
        SCOPED_TRACE(row.number);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.isNull(number), row.numberNull);
        EXPECT_EQ(rs.isNull(text), row.textNull);
        EXPECT_EQ(rs.readTextOrEmpty(text), row.text);
        if (row.numberNull) {
            try {
                rs.readLong(number);
                ADD_FAILURE() << "a Null read as a number";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number(), ErrorNumber::InvalidUseOfNull);
                EXPECT_TRUE(e.description().contains(QStringLiteral("(N)"))) << e.description().toStdString();
            }
        } else {
            EXPECT_EQ(rs.readLong(number), row.number);
            EXPECT_EQ(rs.readLong(number), rs.readLong(QStringLiteral("n")));
        }
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(errorNumberOf([&] { rs.value(number); }), DbError::Error) << "read past EOF";
}

TEST_F(DatabaseTest, RecordsetReadsForwardToEofAndNamesMissingColumns) {
    {
        Database db = Database::openReadWrite(path);
        Command insert = db.prepare(QStringLiteral("INSERT INTO \"人物\" (\"ID\", \"性別ｺｰﾄﾞ\") VALUES (?, ?)"));
        for (int id : {3, 1, 2})
            insert.execute({id, id % 2});
    }
    Database db = Database::openReadOnly(path);
    Recordset rs = db.open(QStringLiteral("SELECT * FROM \"人物\" ORDER BY \"ID\""));
    std::vector<int> ids;
    for (; !rs.eof(); rs.moveNext())
        ids.push_back(rs.readLong(QStringLiteral("id")));
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    EXPECT_NE(errorNumberOf([&] { rs.readLong(QStringLiteral("ID")); }), 0) << "read past EOF";
    EXPECT_NE(errorNumberOf([&] { rs.moveNext(); }), 0) << "moved past EOF";

    Recordset empty = db.open(QStringLiteral("SELECT * FROM \"人物\" WHERE \"ID\" = ?"), {99});
    EXPECT_TRUE(empty.eof());
    Recordset one = db.open(QStringLiteral("SELECT * FROM \"人物\""));
    EXPECT_EQ(errorNumberOf([&] { one.value(QStringLiteral("見出")); }), DbError::Error);
}

// Column names are found in any case and stay found row after row; of two
// equal names the first counts; a name the query lacks stays an error however
// often it is asked.
TEST_F(DatabaseTest, RecordsetColumnNamesResolveTheSameOnEveryRow) {
    Database db = Database::openReadOnly(path);
    Recordset rs = db.open(QStringLiteral("SELECT 1 AS \"ab\", 2 AS \"AB\", 3 AS \"名前\" UNION ALL SELECT 4, 5, 6"));
    struct Case {
        const char* name;
        int32_t first, second;
    } cases[] = {{"ab", 1, 4}, {"AB", 1, 4}, {"Ab", 1, 4}, {"名前", 3, 6}};
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(rs.readLong(QString::fromUtf8(c.name)), pass == 0 ? c.first : c.second);
            EXPECT_EQ(rs.readLong(QString::fromUtf8(c.name)), pass == 0 ? c.first : c.second);
        }
        for (int ask = 0; ask < 2; ++ask)
            EXPECT_EQ(errorNumberOf([&] { rs.value(QStringLiteral("abc")); }), DbError::Error);
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
}

// A reader may take the columns in another order on each row, skip some, or
// pass names made afresh whose storage is freed and handed to the next name:
// each read must still give the column it names.
TEST_F(DatabaseTest, RecordsetColumnNamesResolveWhateverOrderAndStorage) {
    Database db = Database::openReadOnly(path);
    Recordset rs = db.open(QStringLiteral("SELECT 1 AS \"a1\", 2 AS \"a2\", 3 AS \"a3\", 4 AS \"a4\""));
    const QString literals[] = {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3"), QStringLiteral("a4")};
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3}, {0, 1, 2, 3}, {3, 2, 1, 0}, {0, 2}, {1, 3, 1, 0}, {2}};
    for (const auto& order : orders) {
        for (int column : order) {
            SCOPED_TRACE(column);
            EXPECT_EQ(rs.readLong(literals[column]), column + 1);
        }
    }
    // Far more fresh names than any cache of asked names holds.
    for (int ask = 0; ask < 300; ++ask) {
        const int column = (ask * 7) % 4;
        SCOPED_TRACE(ask);
        EXPECT_EQ(rs.readLong(QStringLiteral("a") + QString::number(column + 1)), column + 1);
    }
}

// Errors carry SQLite's own code and the program's Japanese words for it,
// never the engine's English.
TEST_F(DatabaseTest, ErrorsCarrySqliteCodeAndAJapaneseMessage) {
    Database db = Database::openReadWrite(path);
    struct Case {
        const char* sql;
        int number;
        const char* message;
    } cases[] = {
        {"SELECT * FROM \"相続情報\"", 1, "データベースの処理でエラーが発生しました。"},
        {"INSERT INTO \"人物\" (\"ID\") VALUES (NULL), (1), (1)", 19, "重複または制約違反"},
        {"SELEKT 1", 1, "データベースの処理でエラーが発生しました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            db.execute(QString::fromUtf8(c.sql));
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.message))) << e.description().toStdString();
            EXPECT_FALSE(e.description().contains(QRegularExpression(QStringLiteral("[A-Za-z]{3}"))))
                << "English in the box: " << e.description().toStdString();
        }
    }
    EXPECT_EQ(errorNumberOf([&] { db.execute(QStringLiteral("SELECT ?"), {}); }), DbError::Error)
        << "a missing value was bound as Null";
}

TEST_F(DatabaseTest, RequireColumnsRefusesAnotherLayout) {
    Database db = Database::openReadOnly(path);
    EXPECT_EQ(db.columnNames(QStringLiteral("人物")),
              (QStringList{"ID", "姓ｶﾅ", "性別ｺｰﾄﾞ", "備考"}));
    EXPECT_TRUE(db.columnNames(QStringLiteral("相続情報")).isEmpty());
    EXPECT_NO_THROW(db.requireColumns(QStringLiteral("人物"), {"id", "姓ｶﾅ"}));
    // The full-width katakana spelling is another column.
    EXPECT_EQ(errorNumberOf([&] { db.requireColumns(QStringLiteral("人物"), {"姓カナ"}); }), DbError::Error);
    EXPECT_EQ(errorNumberOf([&] { db.requireColumns(QStringLiteral("相続情報"), {"ID"}); }), DbError::Error);
}

namespace {
// The warnings logged while it lives.
class LogRecord {
public:
    LogRecord() : m_previous(qInstallMessageHandler(&LogRecord::record)) { lines().clear(); }
    ~LogRecord() { qInstallMessageHandler(m_previous); }
    LogRecord(const LogRecord&) = delete;
    LogRecord& operator=(const LogRecord&) = delete;
    static QStringList& lines() {
        static QStringList recorded;
        return recorded;
    }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; }
    QtMessageHandler m_previous;
};
} // namespace

// A refused file or layout is told in the program's words, without the
// file's path (a box shows it); the engine's words and the path are logged.
TEST_F(DatabaseTest, RefusalsSpeakTheProgramsWordsAndLogTheEngines) {
    const QString missing = dir.filePath(QStringLiteral("none.mdb"));
    const QString readOnly = dir.filePath(QStringLiteral("locked.mdb"));
    ASSERT_TRUE(QFile::copy(path, readOnly));
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    const FilePermissionsHold permissionsHold;
    const bool lockHolds = !QFile(readOnly).open(QIODevice::ReadWrite);
    const struct {
        const char* what;
        std::function<void()> action;
        const char* says;   // the description holds this
        const char* logged; // the log holds this
        QString file;       // and this file, where one is named
        bool needsLock = false;
    } cases[] = {
        {"a missing file opened for reading", [&] { Database::openReadOnly(missing); }, "データベースを開けません。",
         "unable to open", missing},
        {"a missing file opened for writing", [&] { Database::openReadWrite(missing); }, "データベースを開けません。",
         "unable to open", missing},
        {"a read-only file opened for writing", [&] { Database::openReadWrite(readOnly); },
         "データベースに書き込めません。", "readonly", readOnly, true},
        {"a missing table", [&] { Database::openReadOnly(path).requireColumns(QStringLiteral("相続情報"), {"ID"}); },
         "表「相続情報」がありません", "no such table: 相続情報", path},
        {"a missing column",
         [&] {
             Database::openReadOnly(path).requireColumns(QStringLiteral("人物"), {"ID", "続柄"});
         },
         "表「人物」に列「続柄」がありません", "no such column: 人物.続柄", path},
        {"a column a recordset lacks",
         [&] {
             Database db = Database::openReadOnly(path);
             db.open(QStringLiteral("SELECT \"ID\" FROM \"人物\"")).column(QStringLiteral("備考"));
         },
         "列「備考」がありません", "no such column: 備考", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsLock && !lockHolds)
            continue; // root writes the file regardless: permissionsHold.whyNot() says why
        LogRecord log;
        try {
            c.action();
            ADD_FAILURE() << "no error";
            continue;
        } catch (const RuntimeError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.says))) << e.description().toStdString();
            EXPECT_FALSE(e.description().contains(QRegularExpression(QStringLiteral("[A-Za-z]{3}"))))
                << "English in the box: " << e.description().toStdString();
            EXPECT_FALSE(e.description().contains(dir.path())) << e.description().toStdString();
        }
        const QString logged = LogRecord::lines().join(u'\n');
        EXPECT_TRUE(logged.contains(QString::fromUtf8(c.logged))) << logged.toStdString();
        if (!c.file.isEmpty()) {
            EXPECT_TRUE(logged.contains(c.file)) << logged.toStdString();
        }
    }
}

// All or nothing: without commit, even rows written before a failure are gone.
TEST_F(DatabaseTest, TransactionCommitsAllOrRollsBackAll) {
    const QString insert = QStringLiteral("INSERT INTO \"人物\" (\"ID\") VALUES (?)");
    {
        Database db = Database::openReadWrite(path);
        Transaction tx(db);
        db.execute(insert, {1});
        db.execute(insert, {2});
        tx.commit();
    }
    EXPECT_EQ(rowCount(), 2);
    {
        Database db = Database::openReadWrite(path);
        try {
            Transaction tx(db);
            db.execute(insert, {3});
            db.execute(QStringLiteral("DELETE FROM \"人物\" WHERE \"ID\" = ?"), {1});
            db.execute(insert, {2}); // duplicate key fails part-way
            tx.commit();
            FAIL() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 19);
        }
    }
    Database db = Database::openReadOnly(path);
    Recordset rs = db.open(QStringLiteral("SELECT group_concat(\"ID\") AS ids FROM (SELECT \"ID\" FROM \"人物\" "
                                          "ORDER BY \"ID\")"));
    EXPECT_EQ(rs.readText(QStringLiteral("ids")), QStringLiteral("1,2"));
}

// A writer that died mid-write leaves its journal (or its log) beside the
// file; a reader still gets the last committed content.
TEST_F(DatabaseTest, ReaderRecoversFromACrashedWriter) {
    const QString insert = QStringLiteral("INSERT INTO \"人物\" (\"ID\", \"備考\") VALUES (?, ?)");
    {
        Database db = Database::openReadWrite(path);
        for (int id = 1; id <= 3; ++id)
            db.execute(insert, {id, QString(2000, u'旧')});
    }
    struct Case {
        const char* name;
        const char* journalMode;
        const char* leftover; // the file the crash leaves beside the database
        int rowsAfter;        // what a reader sees: rolled back, or the committed log
    } cases[] = {
        {"rollback journal", "DELETE", "-journal", 3},
        {"write-ahead log", "WAL", "-wal", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".mdb"));
        ASSERT_TRUE(QFile::copy(path, file));
        const int code = exitCodeOfChild([&] {
            Database db = Database::openReadWrite(file);
            db.open(QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(c.journalMode)));
            if (QByteArray(c.journalMode) == "WAL")
                db.execute(insert, {4, QStringLiteral("ログにだけある行")});
            // A small cache makes the changes spill into the file before the commit.
            db.execute(QStringLiteral("PRAGMA cache_size = 2"));
            Transaction tx(db);
            db.execute(QStringLiteral("DELETE FROM \"人物\""));
            for (int id = 10; id < 300; ++id)
                db.execute(insert, {id, QString(500, u'新')});
            FileOps::resetOperationCount();
            FileOps::setFaultPlan({1, true});
            tx.commit();
        });
        ASSERT_EQ(code, 86) << "the writer was to die just before its commit";
        const QFileInfo leftover(file + QLatin1String(c.leftover));
        ASSERT_TRUE(leftover.exists() && leftover.size() > 0) << "no leftover to recover from";

        Database db = Database::openReadOnly(file);
        Recordset rs = db.open(QStringLiteral("SELECT count(*) AS n, min(\"ID\") AS first FROM \"人物\""));
        EXPECT_EQ(rs.readLong(QStringLiteral("n")), c.rowsAfter);
        EXPECT_EQ(rs.readLong(QStringLiteral("first")), 1);
    }
}

// Only a real table passes the layout check: a view of the same name and
// columns could compute anything, for ever.
TEST_F(DatabaseTest, RequireColumnsRefusesAViewOfTheName) {
    {
        Database db = Database::openReadWrite(path);
        db.execute(QStringLiteral("CREATE VIEW \"人物ビュー\" AS SELECT * FROM \"人物\""));
    }
    Database db = Database::openReadOnly(path);
    ASSERT_FALSE(db.columnNames(QStringLiteral("人物ビュー")).isEmpty());
    EXPECT_EQ(errorNumberOf([&] { db.requireColumns(QStringLiteral("人物ビュー"), {"ID"}); }), DbError::Error);
    EXPECT_NO_THROW(db.requireColumns(QStringLiteral("人物"), {"ID"}));
}

// A reader that runs past its time limit is stopped with an error; the limit
// is counted per connection, so the next reader has its own.
TEST_F(DatabaseTest, ReaderStopsAtItsTimeLimit) {
    const auto before = Database::readTimeLimit();
    EXPECT_EQ(before, std::chrono::seconds(10));
    Database::setReadTimeLimit(std::chrono::milliseconds(300));
    const QString endless = QStringLiteral(
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) AS n FROM c");
    const auto start = std::chrono::steady_clock::now();
    QString why;
    int number = 0;
    try {
        Database db = Database::openReadOnly(path);
        db.open(endless);
    } catch (const RuntimeError& e) {
        number = e.number();
        why = e.description();
    }
    const auto took = std::chrono::steady_clock::now() - start;
    Database::setReadTimeLimit(before);
    EXPECT_EQ(number, DbError::Interrupt);
    EXPECT_TRUE(why.contains(QStringLiteral("制限時間"))) << why.toStdString();
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_EQ(rowCount(), 0) << "a later reader is not stopped by the earlier one's clock";
}
