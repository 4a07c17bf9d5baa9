// Build-time maker of the program's read-only databases in "Material":
//   make_material person <schema.sql> <Person11.mdb>   the empty person database
//   make_material names <SKK-JISYO.jinmei> <Name.sql> <Name.mdb>
//                                                      the surname readings
//   make_material post <SKK-JISYO.zipcode> <SKK-JISYO.office.zipcode> <Post.sql> <Post.mdb>
//                                                      the postal codes
// Each output is built under a temporary name and renamed into place only
// when complete, so that a failed build never leaves a half-made file that
// looks up to date.
#include "PostDictionary.h"
#include "platform/core/RuntimeError.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringDecoder>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "make_material: %s\n", message.toLocal8Bit().constData());
    std::exit(1);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

QString tempPathOf(const QString& outPath) {
    const QString temp = outPath + QStringLiteral(".tmp");
    QFile::remove(temp);
    return temp;
}

void moveIntoPlace(const QString& tempPath, const QString& outPath) {
    QFile::remove(outPath);
    if (!QFile::rename(tempPath, outPath))
        fail(QStringLiteral("cannot rename %1 to %2").arg(tempPath, outPath));
}

// Half-width katakana of one hiragana (or the long-vowel mark), the form the
// person editor's surname-kana field holds; empty for anything else.
QString narrowKatakana(QChar c) {
    static const QHash<QChar, QString> table = [] {
        QHash<QChar, QString> t;
        const QString hira = QStringLiteral(
            "ぁあぃいぅうぇえぉおかきくけこさしすせそたちっつてとなにぬねのはひふへほまみむめもゃやゅゆょよらりるれろゎわゐゑをん");
        const QString kata = QStringLiteral(
            "ｧｱｨｲｩｳｪｴｫｵｶｷｸｹｺｻｼｽｾｿﾀﾁｯﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓｬﾔｭﾕｮﾖﾗﾘﾙﾚﾛﾜﾜｲｴｦﾝ");
        for (int i = 0; i < hira.size(); ++i)
            t.insert(hira[i], QString(kata[i]));
        const QString voiced = QStringLiteral("がぎぐげござじずぜぞだぢづでどばびぶべぼ");
        const QString voicedBase = QStringLiteral("ｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎ");
        for (int i = 0; i < voiced.size(); ++i)
            t.insert(voiced[i], QString(voicedBase[i]) + QChar(0xFF9E));
        const QString semi = QStringLiteral("ぱぴぷぺぽ");
        const QString semiBase = QStringLiteral("ﾊﾋﾌﾍﾎ");
        for (int i = 0; i < semi.size(); ++i)
            t.insert(semi[i], QString(semiBase[i]) + QChar(0xFF9F));
        t.insert(QChar(0x3094), QStringLiteral("ｳﾞ")); // ゔ
        t.insert(QChar(0x30FC), QStringLiteral("ｰ"));  // ー
        return t;
    }();
    return table.value(c);
}

// The reading in half-width katakana, or empty when it holds anything but
// hiragana and the long-vowel mark (romaji keys, okurigana markers).
QString readingToKana(const QString& reading) {
    QString kana;
    for (const QChar c : reading) {
        const QString k = narrowKatakana(c);
        if (k.isEmpty())
            return QString();
        kana += k;
    }
    return kana;
}

// Whether an annotation marks the word as a surname: a word "姓" of its own
// ("姓", "名,姓", "人名 姓", "姓&地名"), not a part of a longer one ("力士姓名").
bool isSurnameAnnotation(const QString& annotation) {
    static const QRegularExpression separators(QStringLiteral("[,、\\s&()（）‖]+"));
    return annotation.split(separators, Qt::SkipEmptyParts).contains(QStringLiteral("姓"));
}

void makePerson(const QString& schemaPath, const QString& outPath) {
    const QString temp = tempPathOf(outPath);
    Database::create(temp, QString::fromUtf8(readFile(schemaPath)));
    moveIntoPlace(temp, outPath);
}

// The surname rows of SKK dictionary lines "reading /word;annotation/…/", in
// dictionary order, each pair once.
int insertSurnames(const QString& dictionary, Database& db) {
    Command insert = db.prepare(QStringLiteral("INSERT INTO \"苗字\" (\"苗字漢字\", \"苗字ｶﾅ\") VALUES (?, ?)"));
    QSet<QString> seen;
    int rows = 0;
    for (const QString& line : dictionary.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char(';')))
            continue;
        const int blank = line.indexOf(QLatin1Char(' '));
        const QString kana = blank > 0 ? readingToKana(line.left(blank)) : QString();
        if (kana.isEmpty())
            continue;
        for (const QString& candidate : line.mid(blank + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            const int semicolon = candidate.indexOf(QLatin1Char(';'));
            if (semicolon <= 0 || !isSurnameAnnotation(candidate.mid(semicolon + 1)))
                continue;
            const QString surname = candidate.left(semicolon).trimmed();
            if (surname.isEmpty() || surname.startsWith(QLatin1Char('(')))
                continue; // an SKK expression, not a word
            const QString key = surname + QLatin1Char('\t') + kana;
            if (seen.contains(key))
                continue;
            seen.insert(key);
            insert.execute({surname, kana});
            ++rows;
        }
    }
    return rows;
}

void makeNames(const QString& dictPath, const QString& schemaPath, const QString& outPath) {
    QStringDecoder decode("EUC-JP");
    if (!decode.isValid())
        fail(QStringLiteral("no EUC-JP decoder"));
    const QString dictionary = decode(readFile(dictPath));
    if (decode.hasError())
        fail(QStringLiteral("%1 is not EUC-JP text").arg(dictPath));

    const QString temp = tempPathOf(outPath);
    int rows = 0;
    {
        Database db = Database::create(temp, QString::fromUtf8(readFile(schemaPath)));
        Transaction tx(db);
        rows = insertSurnames(dictionary, db);
        tx.commit();
    }
    if (rows == 0)
        fail(QStringLiteral("no surnames found in %1").arg(dictPath));
    moveIntoPlace(temp, outPath);
    std::printf("make_material: %d surname readings\n", rows);
}

void makePost(const QString& areaPath, const QString& officePath, const QString& schemaPath, const QString& outPath) {
    PostTables tables;
    try {
        tables = BuildPostTables(DecodeDictionary(readFile(areaPath), areaPath),
                                 DecodeDictionary(readFile(officePath), officePath));
    } catch (const PostDataError& e) {
        fail(QString::fromStdString(e.what()));
    }
    const QString temp = tempPathOf(outPath);
    {
        Database db = Database::create(temp, QString::fromUtf8(readFile(schemaPath)));
        Transaction tx(db);
        WritePostTables(tables, db);
        tx.commit();
    }
    moveIntoPlace(temp, outPath);
    std::printf("make_material: %zu postal areas, %zu business offices\n", tables.areas.size(), tables.offices.size());
}

} // namespace

int main(int argc, char** argv) try {
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("person") && argc == 4)
        makePerson(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    else if (mode == QLatin1String("names") && argc == 5)
        makeNames(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    else if (mode == QLatin1String("post") && argc == 6)
        makePost(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                 QString::fromLocal8Bit(argv[5]));
    else
        fail(QStringLiteral("usage: make_material person <schema.sql> <out.mdb> | names <SKK-JISYO.jinmei> "
                            "<schema.sql> <out.mdb> | post <SKK-JISYO.zipcode> <SKK-JISYO.office.zipcode> "
                            "<schema.sql> <out.mdb>"));
    return 0;
} catch (const RuntimeError& e) {
    fail(QStringLiteral("%1 %2").arg(e.number()).arg(e.description()));
}
