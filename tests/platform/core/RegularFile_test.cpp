// Reading a user's file whole: only a regular file within the limit is read;
// a FIFO, a device or a file beyond the limit is refused without blocking
// and without reading it.
#include "platform/core/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using Status = RegularFile::Status;

TEST(RegularFile, ReadsOnlyRegularFilesWithinTheLimit) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString small = dir.filePath("small.txt");
    {
        QFile f(small);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
    }
    // Larger than one read of an unknown size, its bytes all different in
    // turn, so that a piece read twice or left out shows.
    QByteArray big;
    for (int i = 0; i < 200003; ++i)
        big.append(char(i % 251));
    {
        QFile f(dir.filePath("big.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(big);
        QFile e(dir.filePath("empty"));
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero")));
    ASSERT_TRUE(QFile::link(small, dir.filePath("link")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));

    const struct {
        const char* name;
        qint64 limit;
        Status status;
        QByteArray bytes;
    } cases[] = {
        {"small.txt", 10, Status::Read, "0123456789"}, {"small.txt", 9, Status::TooLarge, ""},
        {"link", 100, Status::Read, "0123456789"}, // a link to a regular file is read
        {"fifo", 100, Status::NotRegular, ""},         {"zero", 100, Status::NotRegular, ""},
        {"folder", 100, Status::NotRegular, ""},       {"missing", 100, Status::Missing, ""},
        {"missing/below", 100, Status::Missing, ""},
        {"big.bin", 1 << 20, Status::Read, big},       {"big.bin", 200003, Status::Read, big},
        {"big.bin", 200002, Status::TooLarge, ""},     {"empty", 100, Status::Read, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = "left over";
        EXPECT_EQ(RegularFile::read(dir.filePath(c.name), c.limit, bytes), c.status);
        EXPECT_EQ(bytes, c.bytes);
    }
}

} // namespace
