// The checking program heir_table_cli from outside: a family file in, the
// heir table's rows out; a malformed file refused with status 2.
#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString DataFile(const QString& name) {
    return QDir(qEnvironmentVariable("QUORVANE_TEST_DATA")).filePath(QStringLiteral("heirs/") + name);
}

struct CliRun {
    int status;
    QByteArray out;
    QByteArray err;
};

CliRun RunCli(const QString& file) {
    QProcess cli;
    cli.start(QStringLiteral(HEIR_TABLE_CLI), {file});
    EXPECT_TRUE(cli.waitForFinished(60000));
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1, cli.readAllStandardOutput(),
            cli.readAllStandardError()};
}

QJsonDocument ReadJson(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(file.readAll());
}

// A current-law family with a renunciation and 相続再設定, an estate
// succession with a represented line, and a 1955 inheritance whose sons all
// died first: the five grandchildren inherit in their own right, a fifth each.
TEST(HeirTableCli, FamiliesGiveTheirRows) {
    for (const char* name : {"current_law", "estate", "nearest_degree"}) {
        SCOPED_TRACE(name);
        const CliRun run = RunCli(DataFile(QString::fromUtf8(name) + ".json"));
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QJsonDocument expected = ReadJson(DataFile(QString::fromUtf8(name) + ".expected.json"));
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(QJsonDocument::fromJson(run.out), expected) << run.out.toStdString();
    }
}

TEST(HeirTableCli, MalformedFilesAreRefused) {
    QTemporaryDir dir;
    const struct Case {
        const char* what;
        const char* text;
    } cases[] = {
        {"not JSON", "{\"persons\": ["},
        {"no persons", "{\"decedent\": 1, \"kind_row\": 1, \"date\": 0}"},
        {"unknown decedent", "{\"persons\": [{\"id\": 1, \"name\": \"a b\", \"sex\": 1, \"birth\": 0, \"death\": 0}], "
                             "\"decedent\": 2, \"kind_row\": 1, \"date\": 0}"},
        {"kind row outside 1-6",
         "{\"persons\": [{\"id\": 1, \"name\": \"a b\", \"sex\": 1, \"birth\": 0, \"death\": 0}], "
         "\"decedent\": 1, \"kind_row\": 7, \"date\": 0}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("bad.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        const CliRun run = RunCli(path);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
    }
    EXPECT_EQ(RunCli(dir.filePath(QStringLiteral("missing.json"))).status, 2);
}

} // namespace
