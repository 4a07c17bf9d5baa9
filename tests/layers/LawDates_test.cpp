// The days on which the civil law changed are written once, as the
// CivilLawDate constants beside the heir codes: a rule that spells one of
// them out again, or the day before it for a "<=", drifts from the others
// the day one of them is corrected. Every file below src/ is read.
#include "model/FamilyRecords.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString SourceRoot() {
    return QStringLiteral(QUORVANE_SOURCE_DIR "/src");
}

// The day and the day before it, as the integers a rule would write.
QStringList Spellings(ADDate day) {
    const QDate date(day / 10000, day / 100 % 100, day % 100);
    const QDate before = date.addDays(-1);
    return {QString::number(day), QString::number(before.year() * 10000 + before.month() * 100 + before.day())};
}

TEST(LawDates, EachDayIsWrittenOnlyWhereItIsDeclared) {
    const ADDate days[] = {
        CivilLawDate::OldLawFrom,         CivilLawDate::CurrentLawFrom,
        CivilLawDate::RevisedCodeFrom,    CivilLawDate::Amendment1962From,
        CivilLawDate::Amendment1981From,  CivilLawDate::IllegitimateEqualShareFrom,
        CivilLawDate::MarriageIntoHouseBornBefore,
    };
    QStringList spellings;
    for (const ADDate day : days)
        spellings += Spellings(day);
    const QRegularExpression written(QStringLiteral("(?<![0-9])(%1)(?![0-9])").arg(spellings.join(u'|')));
    ASSERT_TRUE(written.isValid());

    const QString declared = QDir::cleanPath(SourceRoot() + QStringLiteral("/model/FamilyRecords.h"));
    ASSERT_TRUE(QFile::exists(declared)) << declared.toStdString();
    int read = 0;
    QDirIterator it(SourceRoot(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir::cleanPath(it.next());
        if (path == declared)
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++read;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            const QRegularExpressionMatch m = written.match(lines[i]);
            EXPECT_FALSE(m.hasMatch()) << path.toStdString() << ":" << i + 1 << " writes "
                                       << m.captured(1).toStdString() << ": use the CivilLawDate constant";
        }
    }
    ASSERT_GT(read, 0) << "no source found below " << SourceRoot().toStdString();
}

} // namespace
