#include "platform/core/FileOps.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/support/SmallDisk.h"

#include "support/ChildProcess.h"
#include "support/FilePermissionsHold.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void putFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Every name in the folder, hidden ones included, so that a left temporary shows.
QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The error number thrown by f, 0 when it returns.
int errorOf(const std::function<void()>& f, QString* description = nullptr) {
    try {
        f();
    } catch (const RuntimeError& e) {
        if (description)
            *description = e.description();
        return e.number();
    }
    return 0;
}

const QByteArray& Earlier() {
    static const QByteArray bytes("the user's earlier file");
    return bytes;
}

class FileOpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        FileOps::setFaultPlan({});
        FileOps::resetOperationCount();
    }
    void TearDown() override { FileOps::setFaultPlan({}); }

    // The operation points one call passes when nothing fails.
    int pointsOf(const std::function<void()>& f) {
        FileOps::resetOperationCount();
        f();
        return FileOps::operationCount();
    }
    // Arms the plan for the next call.
    void failAt(int point, bool kill = false) {
        FileOps::resetOperationCount();
        FileOps::setFaultPlan({point, kill});
    }
    QString path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
};

} // namespace

// A new file appears whole; a rewrite keeps the old file's permissions and
// leaves nothing else in the folder.
TEST_F(FileOpsTest, WriteAtomicallyReplacesWholeAndKeepsPermissions) {
    const QString file = path("Data.ini");
    FileOps::writeAtomically(file, "first");
    EXPECT_EQ(readFile(file), "first");
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0640), 0);

    const QByteArray big(300000, 'x');
    FileOps::writeAtomically(file, big);
    EXPECT_EQ(readFile(file), big);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(namesIn(m_dir.path()), QStringList{QStringLiteral("Data.ini")});

    FileOps::writeAtomically(file, QByteArray());
    EXPECT_EQ(QFileInfo(file).size(), 0) << "an empty content is a content too";
}

// A file that cannot be made is error 75 naming the path.
TEST_F(FileOpsTest, UnwritablePathIsErrorSeventyFive) {
    const QString file = path("missing/Data.ini");
    QString why;
    EXPECT_EQ(errorOf([&] { FileOps::writeAtomically(file, "x"); }, &why), ErrorNumber::PathFileAccessError);
    EXPECT_TRUE(why.contains(file)) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("フォルダー %1 が存在しません").arg(path("missing")))) << why.toStdString();
    EXPECT_EQ(errorOf([&] { FileOps::writeNew(file, "x"); }, &why), ErrorNumber::PathFileAccessError);
    EXPECT_TRUE(why.contains(QStringLiteral("フォルダー %1 が存在しません").arg(path("missing")))) << why.toStdString();
}

// A folder made for a save: a name already taken (by a folder or a file)
// answers false and changes nothing, which a caller trying names in turn
// relies on; a folder made in a folder that is not there names that folder
// and says so. Neither counts as an operation point.
TEST_F(FileOpsTest, MakeFolderTellsATakenNameFromAFailure) {
    putFile(path("taken file"), "a file");
    ASSERT_TRUE(QDir().mkdir(path("taken folder")));
    putFile(path("taken folder/inside"), "kept");
    FileOps::resetOperationCount();
    EXPECT_TRUE(FileOps::makeFolder(path("new")));
    EXPECT_TRUE(QFileInfo(path("new")).isDir());
    EXPECT_FALSE(FileOps::makeFolder(path("taken file")));
    EXPECT_EQ(readFile(path("taken file")), "a file");
    EXPECT_FALSE(FileOps::makeFolder(path("taken folder")));
    EXPECT_EQ(namesIn(path("taken folder")), QStringList{"inside"});
    QString why;
    EXPECT_EQ(errorOf([&] { FileOps::makeFolder(path("missing/new")); }, &why), ErrorNumber::PathFileAccessError);
    EXPECT_EQ(why, QStringLiteral("フォルダー %1 が存在しません。").arg(path("missing")));
    EXPECT_EQ(FileOps::operationCount(), 0);
}

// Each operation point of an atomic write failing in turn: before the rename
// the old file stays as it was and the temporary is gone; a failed folder
// sync after the rename is still reported, with the new content whole.
TEST_F(FileOpsTest, FailureAtEachPointKeepsTheOldFile) {
    const QString file = path("Diagram.vdf");
    putFile(file, "old content");
    const int points = pointsOf([&] { FileOps::writeAtomically(file, "new content"); });
    ASSERT_EQ(points, 4) << "write, file sync, rename, folder sync";

    for (int k = 1; k <= points; ++k) {
        SCOPED_TRACE(k);
        putFile(file, "old content");
        failAt(k);
        EXPECT_EQ(errorOf([&] { FileOps::writeAtomically(file, "new content"); }), ErrorNumber::PathFileAccessError);
        EXPECT_EQ(readFile(file), k < points ? "old content" : "new content");
        EXPECT_EQ(namesIn(m_dir.path()), QStringList{QStringLiteral("Diagram.vdf")});
    }
}

// A crash at any point leaves the old file or the new one, never a cut one.
TEST_F(FileOpsTest, CrashAtEachPointLeavesOldOrNew) {
    const QString file = path("Diagram.vdf");
    const QByteArray fresh(100000, 'n');
    putFile(file, "old content");
    const int points = pointsOf([&] { FileOps::writeAtomically(file, fresh); });
    const int renamePoint = 3;
    for (int k = 1; k <= points; ++k) {
        SCOPED_TRACE(k);
        putFile(file, "old content");
        EXPECT_EQ(exitCodeOfChild([&] {
                      failAt(k, true);
                      FileOps::writeAtomically(file, fresh);
                  }),
                  86);
        EXPECT_EQ(readFile(file), k <= renamePoint ? QByteArray("old content") : fresh);
    }
}

// writeNew writes the path itself (shorter than what was there); a failure
// removes what it wrote, so that no caller renames it into place.
TEST_F(FileOpsTest, WriteNewTruncatesAndRemovesItsFileOnFailure) {
    const QString file = path("Diagram.vdf.new");
    putFile(file, QByteArray(5000, 'o'));
    const int points = pointsOf([&] { FileOps::writeNew(file, "short"); });
    EXPECT_EQ(readFile(file), "short");
    ASSERT_EQ(points, 2) << "write, file sync";
    for (int k = 1; k <= points; ++k) {
        SCOPED_TRACE(k);
        failAt(k);
        EXPECT_EQ(errorOf([&] { FileOps::writeNew(file, "again"); }), ErrorNumber::PathFileAccessError);
        EXPECT_FALSE(QFile::exists(file));
    }
}

TEST_F(FileOpsTest, RenameReplacesAndReportsAMissingSource) {
    putFile(path("a"), "A");
    putFile(path("b"), "B");
    FileOps::rename(path("a"), path("b"));
    EXPECT_EQ(readFile(path("b")), "A");
    EXPECT_FALSE(QFile::exists(path("a")));

    QString why;
    EXPECT_EQ(errorOf([&] { FileOps::rename(path("a"), path("c")); }, &why), ErrorNumber::PathFileAccessError);
    EXPECT_TRUE(why.contains(path("a"))) << why.toStdString();

    putFile(path("a"), "A2");
    failAt(1);
    EXPECT_EQ(errorOf([&] { FileOps::rename(path("a"), path("b")); }), ErrorNumber::PathFileAccessError);
    EXPECT_EQ(readFile(path("b")), "A") << "an injected failure must not rename";
}

// A taken name is a plain "no"; the source and the taken name are untouched.
TEST_F(FileOpsTest, RenameNoReplaceNeverReplaces) {
    struct Case {
        const char* name;
        std::function<void(const QString& target)> prepare;
        bool renamed;
    } cases[] = {
        {"free name", [](const QString&) {}, true},
        {"file there", [](const QString& t) { putFile(t, "taken"); }, false},
        {"empty folder there", [](const QString& t) { QDir().mkpath(t); }, false},
        {"full folder there",
         [](const QString& t) {
             QDir().mkpath(t);
             putFile(t + QStringLiteral("/inside"), "x");
         },
         false},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = path("src") + QString::number(i);
        const QString target = path("dst") + QString::number(i++);
        putFile(source, "moving");
        c.prepare(target);
        EXPECT_EQ(FileOps::renameNoReplace(source, target), c.renamed);
        EXPECT_EQ(QFile::exists(source), !c.renamed);
        if (c.renamed) {
            EXPECT_EQ(readFile(target), "moving");
        } else if (QFileInfo(target).isFile()) {
            EXPECT_EQ(readFile(target), "taken");
        }
    }
    EXPECT_EQ(errorOf([&] { FileOps::renameNoReplace(path("none"), path("other")); }),
              ErrorNumber::PathFileAccessError);
    putFile(path("src"), "x");
    failAt(1);
    EXPECT_EQ(errorOf([&] { FileOps::renameNoReplace(path("src"), path("free")); }), ErrorNumber::PathFileAccessError);
    EXPECT_FALSE(QFile::exists(path("free")));
}

TEST_F(FileOpsTest, RemoveAcceptsAMissingFileOnly) {
    putFile(path("old"), "x");
    FileOps::remove(path("old"));
    EXPECT_FALSE(QFile::exists(path("old")));
    EXPECT_EQ(errorOf([&] { FileOps::remove(path("old")); }), 0) << "already gone is fine";

    QDir().mkpath(path("folder"));
    EXPECT_EQ(errorOf([&] { FileOps::remove(path("folder")); }), ErrorNumber::PathFileAccessError);

    putFile(path("kept"), "x");
    failAt(1);
    EXPECT_EQ(errorOf([&] { FileOps::remove(path("kept")); }), ErrorNumber::PathFileAccessError);
    EXPECT_TRUE(QFile::exists(path("kept")));
}

TEST_F(FileOpsTest, SyncsReportMissingTargetsAndInjectedFaults) {
    putFile(path("f"), "x");
    struct Case {
        const char* name;
        std::function<void()> call;
        int expected;
    } cases[] = {
        {"file", [&] { FileOps::syncFile(path("f")); }, 0},
        {"folder", [&] { FileOps::syncFolder(m_dir.path()); }, 0},
        {"missing file", [&] { FileOps::syncFile(path("none")); }, ErrorNumber::PathFileAccessError},
        {"missing folder", [&] { FileOps::syncFolder(path("none")); }, ErrorNumber::PathFileAccessError},
        {"file as folder", [&] { FileOps::syncFolder(path("f")); }, ErrorNumber::PathFileAccessError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf(c.call), c.expected);
        if (c.expected == 0) {
            failAt(1);
            EXPECT_EQ(errorOf(c.call), ErrorNumber::PathFileAccessError) << "the sync is an operation point";
            FileOps::setFaultPlan({});
        }
    }
}

// Another layer's step is one point: counted, failing or ending the process
// when the plan says so, and firing once per reset.
TEST_F(FileOpsTest, CountPointFollowsThePlan) {
    FileOps::countPoint("a");
    FileOps::countPoint("b");
    EXPECT_EQ(FileOps::operationCount(), 2);

    failAt(2);
    EXPECT_EQ(errorOf([] { FileOps::countPoint("first"); }), 0);
    QString why;
    EXPECT_EQ(errorOf([] { FileOps::countPoint("database commit"); }, &why), ErrorNumber::PathFileAccessError);
    EXPECT_TRUE(why.contains(QStringLiteral("database commit"))) << why.toStdString();
    EXPECT_EQ(errorOf([] { FileOps::countPoint("third"); }), 0) << "the plan fires once";

    EXPECT_EQ(exitCodeOfChild([this] {
                  failAt(1, true);
                  FileOps::countPoint("crash");
              }),
              86);
}

// A real full disk: a small memory file system, filled up.
TEST_F(FileOpsTest, FullDiskIsErrorSixtyOneAndKeepsTheOldFile) {
    SmallDisk disk(path("small"));
    if (!disk.ready())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString file = disk.filePath(QStringLiteral("Data.ini"));
    putFile(file, "old content");
    disk.fill();

    const QByteArray fresh(16384, 'n');
    QString why;
    EXPECT_EQ(errorOf([&] { FileOps::writeAtomically(file, fresh); }, &why), ErrorNumber::DiskFull);
    EXPECT_EQ(why, QStringLiteral("ディスクの空き容量が不足しています。"));
    EXPECT_EQ(readFile(file), "old content");
    EXPECT_EQ(namesIn(path("small")), (QStringList{QStringLiteral("Data.ini"), QStringLiteral("filler")}));

    const QString fresh2 = disk.filePath(QStringLiteral("new"));
    EXPECT_EQ(errorOf([&] { FileOps::writeNew(fresh2, fresh); }), ErrorNumber::DiskFull);
    EXPECT_FALSE(QFile::exists(fresh2));
}

// The cause of a failure in the program's words, with the file's name: a
// failing device, a folder of the target's name, a folder the user may not
// write in.
TEST_F(FileOpsTest, FailuresNameTheFileAndTheCause) {
    FilePermissionsHold permissions;
    if (!permissions.ready())
        GTEST_SKIP() << permissions.whyNot().toStdString();
    const QString locked = path("locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0555), 0);
    ASSERT_TRUE(QDir().mkpath(path("taken")));
    const struct {
        const char* what;
        QString target;
        int failAt;
        const char* cause;
    } cases[] = {
        {"device error", path("device.pdf"), 1, "装置のエラー"},
        {"folder in the way", path("taken"), 0, "同じ名前のフォルダー"},
        {"no permission", locked + QStringLiteral("/page.png"), 0, "権限がありません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        failAt(c.failAt);
        QString why;
        EXPECT_EQ(errorOf([&] { FileOps::writeAtomically(c.target, "x"); }, &why), ErrorNumber::PathFileAccessError);
        FileOps::setFaultPlan({});
        EXPECT_TRUE(why.contains(c.target)) << why.toStdString();
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.cause))) << why.toStdString();
    }
    chmod(QFile::encodeName(locked).constData(), 0755);
}

// A file the user made read-only and a folder of the target's name are not
// replaced by an output, even where the system would let the program do it
// (as root does): refused by name before anything is written.
TEST_F(FileOpsTest, OutputRefusesReadOnlyFilesAndFolders) {
    const QString readOnly = path("ro.png");
    putFile(readOnly, "the user's");
    ASSERT_EQ(chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    const QString folder = path("folder.png");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString writable = path("rw.png");
    putFile(writable, "old");
    const struct {
        QString target;
        const char* refusal; // empty: written
    } cases[] = {
        {readOnly, "読み取り専用"},
        {folder, "同じ名前のフォルダー"},
        {writable, ""},
        {path("new.png"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const QString before = FileOps::whyNotReplaceable(c.target);
        QString why;
        FileOps::resetOperationCount();
        const int error = errorOf([&] { FileOps::writeOutput(c.target, "new"); }, &why);
        if (*c.refusal == 0) {
            EXPECT_TRUE(before.isEmpty()) << before.toStdString();
            EXPECT_EQ(error, 0);
            EXPECT_EQ(readFile(c.target), "new");
            continue;
        }
        EXPECT_EQ(before, why);
        EXPECT_EQ(error, ErrorNumber::PathFileAccessError);
        EXPECT_TRUE(why.contains(c.target) && why.contains(QString::fromUtf8(c.refusal))) << why.toStdString();
        EXPECT_EQ(FileOps::operationCount(), 0) << "refused before anything was written";
    }
    EXPECT_EQ(readFile(readOnly), "the user's");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(namesIn(m_dir.path()), (QStringList{"folder.png", "new.png", "ro.png", "rw.png"}));
}

// An output failing at each of its points: reported with the earlier file
// as it was, or, once the new file is in its place, done; never a temporary
// left. A crash at each point leaves the earlier file or the new one, and
// the temporary a crash leaves goes with the next output of that file.
TEST_F(FileOpsTest, OutputIsWholeOrToldAndCleansAfterACrash) {
    const QString file = path("family.pdf");
    const QByteArray fresh(50000, 'n');
    putFile(file, "earlier");
    const int points = pointsOf([&] { FileOps::writeOutput(file, fresh); });
    ASSERT_EQ(points, 4) << "write, file sync, rename, folder sync";
    const int renamePoint = 3;
    for (int k = 1; k <= points; ++k) {
        SCOPED_TRACE(k);
        putFile(file, "earlier");
        failAt(k);
        const int error = errorOf([&] { FileOps::writeOutput(file, fresh); });
        FileOps::setFaultPlan({});
        if (k <= renamePoint) {
            EXPECT_EQ(error, ErrorNumber::PathFileAccessError);
            EXPECT_EQ(readFile(file), "earlier");
        } else {
            EXPECT_EQ(error, 0) << "the file is whole under its name: done";
            EXPECT_EQ(readFile(file), fresh);
        }
        EXPECT_EQ(namesIn(m_dir.path()), QStringList{"family.pdf"});

        putFile(file, "earlier");
        EXPECT_EQ(exitCodeOfChild([&] {
                      failAt(k, true);
                      FileOps::writeOutput(file, fresh);
                  }),
                  86);
        EXPECT_EQ(readFile(file), k <= renamePoint ? QByteArray("earlier") : fresh);
        FileOps::writeOutput(file, "next");
        EXPECT_EQ(namesIn(m_dir.path()), QStringList{"family.pdf"}) << "the next output cleans what the crash left";
    }
}

// Only what a write of that very file leaves is cleaned: the user's own
// hidden files and another file's temporaries stay.
TEST_F(FileOpsTest, OnlyTheFilesOwnTemporariesAreCleaned) {
    const QStringList kept = {".a.pdf.1234567.tmp", ".a.pdf.123456789.tmp", ".a.pdf.1234567g.tmp", ".b.pdf.12345678.tmp",
                              ".a.pdf.12345678.tmp.keep", ".a.pdf"};
    for (const QString& name : kept)
        putFile(m_dir.filePath(name), "mine");
    putFile(m_dir.filePath(QStringLiteral(".a.pdf.0badcafe.tmp")), "left");
    FileOps::removeLeftTemporaries(path("a.pdf"));
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(namesIn(m_dir.path()), expected);
}

// A real full disk for an output: 61, naming the file; the earlier file as
// it was and nothing else left.
TEST_F(FileOpsTest, OutputOnAFullDiskNamesTheFile) {
    SmallDisk disk(path("small"));
    if (!disk.ready())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString file = disk.filePath(QStringLiteral("家系図.png"));
    putFile(file, "earlier");
    disk.fill();
    QString why;
    EXPECT_EQ(errorOf([&] { FileOps::writeOutput(file, QByteArray(16384, 'n')); }, &why), ErrorNumber::DiskFull);
    EXPECT_TRUE(why.contains(file)) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("ディスクの空き容量が不足しています。"))) << why.toStdString();
    EXPECT_EQ(readFile(file), "earlier");
    EXPECT_EQ(namesIn(path("small")), (QStringList{QStringLiteral("filler"), QStringLiteral("家系図.png")}));
}

// A name the file system takes is written however long it is: the temporary
// beside it, which adds 14 bytes, is cut to fit. A crash leaves a temporary
// of the cut form that the next output of that name removes; a name beyond
// the file system's limit is told as too long.
TEST_F(FileOpsTest, OutputOfALongNameIsWritten) {
    const QString kanji80 = QString(80, QChar(u'漢')) + QStringLiteral(".pdf"); // 244 bytes
    const QString kanji85 = QString(85, QChar(u'漢'));                          // 255 bytes, the limit
    for (const QString& name : {kanji80, kanji85}) {
        SCOPED_TRACE(QFile::encodeName(name).size());
        QTemporaryDir dir;
        const QString file = dir.filePath(name);
        putFile(file, "earlier");
        QString why;
        EXPECT_EQ(errorOf([&] { FileOps::writeOutput(file, "new"); }, &why), 0) << why.toStdString();
        EXPECT_EQ(readFile(file), "new");
        EXPECT_EQ(namesIn(dir.path()), QStringList{name});

        EXPECT_EQ(exitCodeOfChild([&] {
                      failAt(2, true); // the file sync: the temporary is there, whole
                      FileOps::writeOutput(file, "cut short");
                  }),
                  86);
        EXPECT_EQ(namesIn(dir.path()).size(), 2) << "the crash left its temporary";
        FileOps::writeOutput(file, "next");
        EXPECT_EQ(readFile(file), "next");
        EXPECT_EQ(namesIn(dir.path()), QStringList{name}) << "the next output removes it";
    }
    QString why;
    const QString tooLong = path("") + QString(86, QChar(u'漢'));
    EXPECT_EQ(errorOf([&] { FileOps::writeOutput(tooLong, "x"); }, &why), ErrorNumber::PathFileAccessError);
    EXPECT_TRUE(why.contains(tooLong) && why.contains(QStringLiteral("名前が長すぎます"))) << why.toStdString();
}

// Two outputs of one name at once, from this program (another window) and
// from another process (another user of a shared folder): the second,
// starting at each point of the first, leaves the first one's temporary
// alone; both are done, the file holds whichever was renamed last, whole,
// and no temporary is left.
TEST_F(FileOpsTest, TwoOutputsOfOneNameAtOnceAreBothDone) {
    const QString file = path("family.pdf");
    const QByteArray first(50000, 'a'), second(40000, 'b');
    const int points = pointsOf([&] { FileOps::writeOutput(file, first); });
    const int renamePoint = 3;
    const struct {
        const char* who;
        bool otherProcess;
    } others[] = {{"another window", false}, {"another process", true}};
    for (const auto& other : others) {
        for (int k = 1; k <= points; ++k) {
            SCOPED_TRACE(testing::Message() << other.who << ", at point " << k);
            putFile(file, "earlier");
            int secondError = -1;
            FileOps::resetOperationCount();
            FileOps::setMeanwhile(k, [&] {
                const auto write = [&] { FileOps::writeOutput(file, second); };
                secondError = other.otherProcess ? exitCodeOfChild(write) : errorOf(write);
            });
            QString why;
            const int firstError = errorOf([&] { FileOps::writeOutput(file, first); }, &why);
            FileOps::setMeanwhile(0, {});
            EXPECT_EQ(firstError, 0) << why.toStdString();
            EXPECT_EQ(secondError, 0);
            EXPECT_EQ(readFile(file), k <= renamePoint ? first : second);
            EXPECT_EQ(namesIn(m_dir.path()), QStringList{"family.pdf"});
        }
    }
}

// A temporary file that another program removes while it is written (one
// that knows nothing of the lock): the output is told as losing it, and
// does not claim the earlier file is unchanged.
TEST_F(FileOpsTest, ALostTemporaryIsToldAsThat) {
    const QString file = path("family.pdf");
    const int renamePoint = 3;
    for (int k = 1; k <= renamePoint; ++k) {
        SCOPED_TRACE(k);
        putFile(file, "earlier");
        FileOps::resetOperationCount();
        FileOps::setMeanwhile(k, [&] {
            for (const QString& name : namesIn(m_dir.path()))
                if (name.endsWith(QStringLiteral(".tmp")))
                    QFile::remove(m_dir.filePath(name));
        });
        QString why;
        const int error = errorOf([&] { FileOps::writeOutput(file, "new"); }, &why);
        FileOps::setMeanwhile(0, {});
        EXPECT_EQ(error, ErrorNumber::PathFileAccessError);
        EXPECT_TRUE(why.contains(file)) << why.toStdString();
        EXPECT_TRUE(why.contains(QStringLiteral("一時ファイルが、ほかのプログラムによって削除されました")))
            << why.toStdString();
        EXPECT_FALSE(why.contains(QStringLiteral("変更されていません"))) << why.toStdString();
        EXPECT_EQ(namesIn(m_dir.path()), QStringList{"family.pdf"});
    }
}

// A target that is a symbolic link is written through it: the link stays,
// the file at the end of its links takes the new bytes with its own
// permissions, and its temporary was beside it (none left in either
// folder). A link to a file not there yet makes that file; a loop of links
// is told.
TEST_F(FileOpsTest, OutputThroughASymbolicLink) {
    ASSERT_TRUE(QDir().mkpath(path("real")));
    ASSERT_TRUE(QDir().mkpath(path("links")));
    const QString real = path("real/家系図.pdf");
    const struct {
        const char* what;
        const char* link; // in links/
        const char* to;   // what it holds
        bool realThere;
    } cases[] = {
        {"absolute", "abs.pdf", nullptr, true},
        {"relative", "rel.pdf", "../real/家系図.pdf", true},
        {"a link to a link", "chain.pdf", "rel.pdf", true},
        {"to a file not there yet", "new.pdf", "../real/家系図.pdf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString link = path("links/") + QString::fromUtf8(c.link);
        const QByteArray to = c.to ? QByteArray(c.to) : QFile::encodeName(real);
        ::unlink(QFile::encodeName(link).constData());
        ASSERT_EQ(::symlink(to.constData(), QFile::encodeName(link).constData()), 0);
        QFile::remove(real);
        if (c.realThere) {
            putFile(real, "earlier");
            ASSERT_EQ(chmod(QFile::encodeName(real).constData(), 0640), 0);
        }
        QString why;
        EXPECT_EQ(errorOf([&] { FileOps::writeOutput(link, "new"); }, &why), 0) << why.toStdString();
        char held[4096] = {};
        EXPECT_EQ(::readlink(QFile::encodeName(link).constData(), held, sizeof held - 1), to.size())
            << "the link was replaced by a plain file";
        EXPECT_EQ(QByteArray(held), to);
        EXPECT_EQ(readFile(real), "new");
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(real).constData(), &st), 0);
        if (c.realThere) {
            EXPECT_EQ(st.st_mode & 07777, 0640u);
        }
        EXPECT_EQ(namesIn(path("real")), QStringList{"家系図.pdf"});
    }
    EXPECT_EQ(namesIn(path("links")), (QStringList{"abs.pdf", "chain.pdf", "new.pdf", "rel.pdf"}));

    ASSERT_EQ(::symlink("loop2.pdf", QFile::encodeName(path("links/loop1.pdf")).constData()), 0);
    ASSERT_EQ(::symlink("loop1.pdf", QFile::encodeName(path("links/loop2.pdf")).constData()), 0);
    EXPECT_EQ(errorOf([&] { FileOps::writeOutput(path("links/loop1.pdf"), "x"); }), ErrorNumber::PathFileAccessError);
    EXPECT_TRUE(QFileInfo(path("links/loop1.pdf")).isSymLink());
}

// An output whose folder is not there (nor anything, or a file in its
// place) or whose path leads through links in a loop says so, naming the
// file, and is refused before anything is made or written.
TEST_F(FileOpsTest, OutputNamesAMissingFolderOrALinkLoop) {
    putFile(path("plain"), "a file, not a folder");
    ASSERT_EQ(::symlink("loop2.pdf", QFile::encodeName(path("loop1.pdf")).constData()), 0);
    ASSERT_EQ(::symlink("loop1.pdf", QFile::encodeName(path("loop2.pdf")).constData()), 0);
    ASSERT_EQ(::symlink("hop2", QFile::encodeName(path("hop1")).constData()), 0);
    ASSERT_EQ(::symlink("hop1", QFile::encodeName(path("hop2")).constData()), 0);
    const QString missingCause = QStringLiteral("フォルダー %1 が存在しません。");
    const QString loopCause = QStringLiteral("リンクが循環していて、たどれません。");
    const struct {
        const char* what;
        QString target;
        QString cause;
    } cases[] = {
        {"no folder", path("none/家系図.pdf"), missingCause.arg(path("none"))},
        {"no folder two levels down", path("none/deeper/家系図.pdf"), missingCause.arg(path("none/deeper"))},
        {"a file where the folder should be", path("plain/家系図.pdf"), missingCause.arg(path("plain"))},
        {"a link to itself through another", path("loop1.pdf"), loopCause},
        {"a folder that is a loop of links", path("hop1/家系図.pdf"), loopCause},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString why;
        FileOps::resetOperationCount();
        EXPECT_EQ(errorOf([&] { FileOps::writeOutput(c.target, "x"); }, &why), ErrorNumber::PathFileAccessError);
        EXPECT_TRUE(why.contains(c.target)) << why.toStdString();
        EXPECT_TRUE(why.contains(c.cause)) << why.toStdString();
        EXPECT_FALSE(why.contains(QStringLiteral("アクセスできません"))) << why.toStdString();
        EXPECT_EQ(FileOps::operationCount(), 0) << "refused before anything was written";
        EXPECT_EQ(FileOps::whyNotReplaceable(c.target), why) << "an export of pages refuses it before the first page";
    }
    EXPECT_EQ(namesIn(m_dir.path()), (QStringList{"hop1", "hop2", "loop1.pdf", "loop2.pdf", "plain"}));
}

// The failed output's word on the earlier file holds only while the name
// still holds it: where another output of the name (another window, another
// process) put its file there while this one was failing, at its write or
// at its rename, the earlier file is not said to be unchanged.
TEST_F(FileOpsTest, TheEarlierFileIsSaidUnchangedOnlyWhileItIsThere) {
    const QString file = path("family.pdf");
    const QByteArray first(30000, 'a'), second(20000, 'b');
    const int writePoint = 1, renamePoint = 3;
    enum Other { Nobody, AnotherWindow, AnotherProcess };
    const struct {
        const char* what;
        bool earlierThere;
        Other other;
        bool sentence;         // 同じ名前の以前のファイルは変更されていません。
        const QByteArray* now; // what the name holds afterwards; null: nothing
    } cases[] = {
        {"nobody else", true, Nobody, true, &Earlier()},
        {"another window", true, AnotherWindow, false, &second},
        {"another process", true, AnotherProcess, false, &second},
        {"no earlier file, another window", false, AnotherWindow, false, &second},
        {"no earlier file, nobody else", false, Nobody, false, nullptr},
    };
    for (const int point : {writePoint, renamePoint}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", failing at point " << point);
            QFile::remove(file);
            if (c.earlierThere)
                putFile(file, Earlier());
            int secondError = -1;
            FileOps::resetOperationCount();
            FileOps::setFaultPlan({point, false});
            if (c.other != Nobody) {
                FileOps::setMeanwhile(point, [&] {
                    const auto write = [&] { FileOps::writeOutput(file, second); };
                    secondError = c.other == AnotherProcess ? exitCodeOfChild(write) : errorOf(write);
                });
            }
            QString why;
            const int firstError = errorOf([&] { FileOps::writeOutput(file, first); }, &why);
            FileOps::setMeanwhile(0, {});
            FileOps::setFaultPlan({});
            EXPECT_EQ(firstError, ErrorNumber::PathFileAccessError);
            if (c.other != Nobody) {
                EXPECT_EQ(secondError, 0);
            }
            EXPECT_EQ(why.contains(QStringLiteral("同じ名前の以前のファイルは変更されていません。")), c.sentence)
                << why.toStdString();
            if (c.now) {
                EXPECT_EQ(readFile(file), *c.now);
            } else {
                EXPECT_FALSE(QFile::exists(file));
            }
            EXPECT_EQ(namesIn(m_dir.path()), c.now ? QStringList{"family.pdf"} : QStringList());
        }
    }
}

// Outputs killed while writing into a folder the user may write in but not
// list (0300), or over a file the user may write but not read (0200), each
// leave a temporary; the next output of that name removes them all. The
// permissions are made to hold for root too (its capabilities to pass them
// dropped for the test's thread).
TEST_F(FileOpsTest, KilledOutputsAreCleanedWhereTheFolderOrTheFileCannotBeRead) {
    const struct {
        const char* what;
        mode_t folderMode;
        mode_t fileMode;
    } cases[] = {
        {"folder written, not listed", 0300, 0644},
        {"file written, not read", 0755, 0200},
        {"both", 0300, 0200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = path(c.what);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/家系図.png");
        putFile(file, "earlier");
        ASSERT_EQ(chmod(QFile::encodeName(file).constData(), c.fileMode), 0);
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        {
            FilePermissionsHold permissions;
            if (!permissions.ready())
                GTEST_SKIP() << permissions.whyNot().toStdString();
            ASSERT_EQ(namesIn(folder).isEmpty(), (c.folderMode & 0400) == 0) << "the permissions do not hold";
            for (int kill = 0; kill < 3; ++kill) {
                EXPECT_EQ(exitCodeOfChild([&] {
                              failAt(2, true); // the file sync: the temporary is there, whole
                              FileOps::writeOutput(file, "cut short");
                          }),
                          86);
            }
            QString why;
            EXPECT_EQ(errorOf([&] { FileOps::writeOutput(file, "next"); }, &why), 0) << why.toStdString();
        }
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
        EXPECT_EQ(namesIn(folder), QStringList{"家系図.png"}) << "temporaries of the killed outputs are left";
        ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0644), 0);
        EXPECT_EQ(readFile(file), "next");
    }
}
