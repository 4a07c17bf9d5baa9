// The checking program heir_table_cli from outside: a family file in, the
// heir table's rows out; a malformed file refused with status 2.
#include "model/FamilyRecords.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <vector>

namespace {

// Starts the heir table program as a separate process and checks its exit status and output
// streams. Fixture families are compared with stored expected documents, malformed texts must end
// in status 2, and one generated family is run through the renunciation cases. The tests go
// through RunCli, which turns the end of the process into a CliRun, and the generated inputs are
// written to a temporary directory and closed before the program reads them. The renunciation test
// builds its file with RenouncingFamilyJson, whose person ids are list positions plus one, and
// uses the same rule to turn output rows back into names.
QString DataFile(const QString& name) {
    return QDir(qEnvironmentVariable("QUORVANE_TEST_DATA")).filePath(QStringLiteral("heirs/") + name);
}

// The status is the exit code, or -1 when the process crashed, so a crash cannot pass for the
// statuses 0 and 2 that the tests expect.
struct CliRun {
    int status;
    QByteArray out;
    QByteArray err;
};

CliRun RunCli(const QString& file) {
    QProcess cli;
    // The path is passed as one list element with no shell between, so blanks in it do not split
    // the argument.
    cli.start(QStringLiteral(HEIR_TABLE_CLI), {file});
    // The limit is 60 seconds. A program that cannot be started or runs longer fails the test
    // here; EXPECT is used because ASSERT cannot return from a function with a result.
    EXPECT_TRUE(cli.waitForFinished(60000));
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1, cli.readAllStandardOutput(),
            cli.readAllStandardError()};
}

QJsonDocument ReadJson(const QString& path) {
    QFile file(path);
    // A failed open is recorded but does not stop the function: the read then gives no bytes and
    // the caller gets a null document, which it has to check for.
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
        // The rows are worth comparing only after a successful run, so a failure ends the test and
        // prints what the program wrote to its error stream.
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QJsonDocument expected = ReadJson(DataFile(QString::fromUtf8(name) + ".expected.json"));
        // Text that is not JSON also parses to a null document. Without this check an unreadable
        // expected file and garbage output would compare equal and the test would pass.
        ASSERT_FALSE(expected.isNull());
        // Parsed documents are compared, so blanks and the order of keys do not matter, but the
        // order of the rows in their array does.
        EXPECT_EQ(QJsonDocument::fromJson(run.out), expected) << run.out.toStdString();
    }
}

TEST(HeirTableCli, MalformedFilesAreRefused) {
    QTemporaryDir dir;
    // Apart from the unfinished text of the first case, each text breaks a single rule and is
    // otherwise complete, so that the refusal can be traced to the rule named. The unknown
    // decedent, for example, is id 2 in a file whose one person has id 1.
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
        // Closing writes out the buffered text; the program is another process and would otherwise
        // find an empty or partial file.
        file.close();
        const CliRun run = RunCli(path);
        EXPECT_EQ(run.status, 2);
        // A refusal must leave standard output empty, so that a caller reading it never takes a
        // partial table for a result; the reason belongs on the error stream.
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
    }
    // No case writes this name, so the path does not exist. A file that cannot be read ends with
    // the same status as a malformed one.
    EXPECT_EQ(RunCli(dir.filePath(QStringLiteral("missing.json"))).status, 2);
}

// One family for the renunciation cases: the decedent D, his wife W, their
// daughters A, B and C, C's children G1 and G2, D's parents Fa and Mo, Fa's
// father FF, and D's brother Br and sister Si. Each case names who died
// before the decedent (in 1930) and who renounced.
const char* const RenouncingFamily[] = {"D", "W", "A", "B", "C", "G1", "G2", "Fa", "Mo", "FF", "Br", "Si"};

// The id is the position in RenouncingFamily plus one: D is 1, W is 2, C is 5 and Si is 12. Zero
// stays free to mean nobody in the parent and represented fields.
int FamilyId(const QString& name) {
    for (int i = 0; i < int(std::size(RenouncingFamily)); ++i)
        if (name == QLatin1String(RenouncingFamily[i]))
            return i + 1;
    // A mistyped name in a case would otherwise turn silently into "nobody" and change the family
    // under test.
    ADD_FAILURE() << "no person " << name.toStdString();
    return 0;
}

// Builds the whole input text for one case. The family and its links stay the same; the kind, the
// date, the earlier deaths and the renunciations vary.
QByteArray RenouncingFamilyJson(int kindRow, int date, const std::set<QString>& dead, const QStringList& renouncers) {
    // Dates are written as yyyymmdd and stand in the order of RenouncingFamily, so a person added
    // there needs an entry here and in sexes. The youngest, G2, is born on 1947-01-01, before the
    // earliest date used by a case, 1947-04-01.
    const int births[] = {18900101, 18950101, 19200101, 19220101, 19240101, 19450101,
                          19470101, 18600101, 18650101, 18350101, 18920101, 18940101};
    // 1 marks the men and 2 the women, again by position in RenouncingFamily.
    const int sexes[] = {1, 2, 2, 2, 2, 1, 2, 1, 2, 1, 1, 2};
    QJsonArray persons;
    for (int i = 0; i < int(std::size(RenouncingFamily)); ++i) {
        const QString name = QLatin1String(RenouncingFamily[i]);
        // The decedent dies on the date of the inheritance whatever the set holds. The others get
        // the fixed 1930 date when named in it, and 0, alive, when not.
        const int death = i == 0 ? date : dead.count(name) ? 19300101 : 0;
        persons.append(QJsonObject{{"id", i + 1},
                                   {"name", QStringLiteral("山田 ") + name},
                                   {"sex", sexes[i]},
                                   {"birth", births[i]},
                                   {"death", death}});
    }
    QJsonArray links;
    // An empty parent name becomes 0 without a call to FamilyId, which would report it as an
    // unknown person.
    auto link = [&](const char* child, const char* father, const char* mother) {
        links.append(QJsonObject{{"child", FamilyId(child)},
                                 {"father", *father ? FamilyId(father) : 0},
                                 {"mother", *mother ? FamilyId(mother) : 0},
                                 {"family_type", 0}});
    };
    for (const char* daughter : {"A", "B", "C"})
        link(daughter, "D", "W");
    // The grandchildren are linked through C alone, so they reach the decedent only as her
    // descendants.
    link("G1", "", "C");
    link("G2", "", "C");
    link("D", "Fa", "Mo");
    link("Fa", "FF", "");
    // Both share the two parents of the decedent, which makes them siblings of the full blood with
    // equal shares.
    link("Br", "Fa", "Mo");
    link("Si", "Fa", "Mo");
    QJsonArray edits;
    for (const QString& name : renouncers) {
        // A renouncing grandchild is looked up in the row where it stands in for C, so the edit
        // has to name her. The other renouncers stand in their own right and get 0.
        const bool grandchild = name.startsWith(QLatin1Char('G'));
        // The category is part of what identifies the row to edit. Names not listed here, the
        // daughters and grandchildren, fall through to Descendant.
        const int category = name == "W"                                    ? HeirCategory::Spouse
                             : name == "Fa" || name == "Mo" || name == "FF" ? HeirCategory::Ascendant
                             : name == "Br" || name == "Si"                 ? HeirCategory::Sibling
                                                                            : HeirCategory::Descendant;
        // Condition 11 is the one the expected rows show for a renouncer, as in "B|11|11|", where
        // the share stays empty.
        edits.append(QJsonObject{{"person", FamilyId(name)},
                                 {"heir_category", category},
                                 {"represented", grandchild ? FamilyId("C") : 0},
                                 {"condition", 11}});
    }
    const QJsonObject root{{"persons", persons},
                           {"parent_child", links},
                           {"couples", QJsonArray{QJsonObject{{"husband", 1}, {"wife", 2}, {"code", 1}}}},
                           {"decedent", 1},
                           {"kind_row", kindRow},
                           {"date", date},
                           {"edits", edits}};
    return QJsonDocument(root).toJson();
}

// Before 1962 (from 1947-05-03 under the current law, and under estate
// succession of the old law) a renounced share goes to the other heirs in
// proportion to their shares, the wife included, and nobody new becomes an
// heir while one of them is left; with only renouncers left the heirs are
// found again without them. From 1962-07-01 a renouncer is as if he had
// never been an heir. The rows holding an heir type, "name|type|condition|share".
TEST(HeirTableCli, RenouncedSharesGoToTheCoHeirsBefore1962) {
    // These two lists empty the earlier ranks of heirs: without descendants the parents come next,
    // and without ascendants too the brother and sister do.
    const char* const noChildren = "A B C G1 G2";
    const char* const noKin = "A B C G1 G2 Fa Mo FF";
    // In the 1952 case W starts with 1/3 and each daughter with 2/9. B and C give up 4/9, which
    // goes to W and A as 3 to 2: W gets 1/3 + 4/15 = 3/5 and A gets 2/9 + 8/45 = 2/5. With C dead
    // and G2 renouncing in 1955, G2's 1/9 is spread over W, A, B and G1 as 3, 2, 2 and 1, hence
    // the eighths.
    struct Case {
        const char* what;
        int kindRow;
        int date;
        const char* dead; // names, blank-separated
        const char* renouncers;
        // Compared as text and in row order, so a share has to be given with the denominator the
        // program prints: 2/8 does not match 1/4.
        QStringList heirs;
    } cases[] = {
        {"the Court's family: a wife and three daughters in 1952, two renounce", 1, 19520101, "", "B C",
         {"W|11|1|3/5", "A|11|1|2/5", "B|11|11|", "C|11|11|"}},
        {"the same family in the interim law of 1947", 1, 19471001, "", "B C",
         {"W|11|1|3/5", "A|11|1|2/5", "B|11|11|", "C|11|11|"}},
        {"the same family on 1962-07-01", 1, 19620701, "", "B C",
         {"W|11|1|1/3", "A|11|1|2/3", "B|11|11|", "C|11|11|"}},
        {"a wife and two children in 1955, one renounces", 1, 19550101, "C G1 G2", "B",
         {"W|11|1|1/2", "A|11|1|1/2", "B|11|11|"}},
        {"the same family on 1962-07-01", 1, 19620701, "C G1 G2", "B",
         {"W|11|1|1/3", "A|11|1|2/3", "B|11|11|"}},
        {"the only child beside the wife renounces in 1955: the wife takes the whole", 1, 19550101, "A B", "C",
         {"W|11|1|1/1", "C|11|11|"}},
        {"the same on 1962-07-01: the parents inherit with the wife", 1, 19620701, "A B", "C",
         {"W|11|1|1/2", "C|11|11|", "Fa|11|1|1/4", "Mo|11|1|1/4"}},
        {"the sole heir renounces in 1955: the heirs are found again, her children in their own right", 1,
         19550101, "W A B", "C",
         {"C|11|11|", "G1|11|1|1/2", "G2|11|1|1/2"}},
        {"the wife renounces in 1955", 1, 19550101, "C G1 G2", "W",
         {"W|11|11|", "A|11|1|1/2", "B|11|1|1/2"}},
        {"the wife and the only child renounce in 1955: the heirs are found again", 1, 19550101, "A B", "W C",
         {"W|11|11|", "C|11|11|", "G1|11|1|1/2", "G2|11|1|1/2"}},
        {"the father renounces in 1955: his share goes to the wife and the mother", 1, 19550101, noChildren, "Fa",
         {"W|11|1|2/3", "Fa|11|11|", "Mo|11|1|1/3"}},
        {"the same on 1962-07-01", 1, 19620701, noChildren, "Fa",
         {"W|11|1|1/2", "Fa|11|11|", "Mo|11|1|1/2"}},
        {"both parents renounce in 1955: the grandfather does not inherit beside the wife", 1, 19550101,
         noChildren, "Fa Mo",
         {"W|11|1|1/1", "Fa|11|11|", "Mo|11|11|"}},
        {"the same on 1962-07-01: the grandfather inherits", 1, 19620701, noChildren, "Fa Mo",
         {"W|11|1|1/2", "Fa|11|11|", "Mo|11|11|", "FF|11|1|1/2"}},
        {"the sister renounces in 1955: her share goes to the wife and the brother", 1, 19550101, noKin, "Si",
         {"W|11|1|4/5", "Br|11|1|1/5", "Si|11|11|"}},
        {"the same on 1962-07-01", 1, 19620701, noKin, "Si",
         {"W|11|1|2/3", "Br|11|1|1/3", "Si|11|11|"}},
        {"a representing grandchild renounces in 1955: his share goes to every other heir", 1, 19550101, "C", "G2",
         {"W|11|1|3/8", "A|11|1|2/8", "B|11|1|2/8", "G1|13|1|1/8", "G2|13|11|"}},
        {"the same on 1962-07-01", 1, 19620701, "C", "G2",
         {"W|11|1|1/3", "A|11|1|2/9", "B|11|1|2/9", "G1|13|1|2/9", "G2|13|11|"}},
        {"estate succession before the interim law: a representing grandchild renounces", 6, 19470401, "C", "G2",
         {"A|15|1|2/5", "B|15|1|2/5", "G1|13|1|1/5", "G2|13|11|"}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("family.json"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Skipping empty parts makes "" an empty list. Otherwise it would give one person with an
        // empty name, which FamilyId reports as a failure when it comes from the renouncers.
        const QStringList dead = QString::fromUtf8(c.dead).split(' ', Qt::SkipEmptyParts);
        file.write(RenouncingFamilyJson(c.kindRow, c.date, {dead.begin(), dead.end()},
                                        QString::fromUtf8(c.renouncers).split(' ', Qt::SkipEmptyParts)));
        file.close();
        const CliRun run = RunCli(path);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        QStringList heirs;
        // A missing or wrongly typed "rows" reads as an empty array and then fails the comparison
        // below.
        for (const QJsonValue& v : QJsonDocument::fromJson(run.out).object().value("rows").toArray()) {
            const QJsonObject row = v.toObject();
            // Heir type 0 marks persons of the table who are not heirs. Renouncers keep their heir
            // type and so stay in the comparison with an empty share.
            if (row.value("heir_type").toInt() == 0)
                continue;
            // Reverses FamilyId, so a row with an heir type must carry an id from 1 to 12.
            heirs << QStringList{QLatin1String(RenouncingFamily[row.value("person").toInt() - 1]),
                                 QString::number(row.value("heir_type").toInt()),
                                 QString::number(row.value("condition").toInt()), row.value("share").toString()}
                         .join('|');
        }
        EXPECT_EQ(heirs, c.heirs) << run.out.toStdString();
    }
}

} // namespace
