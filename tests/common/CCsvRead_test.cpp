#include "common/CCsvRead.h"
#include "platform/core/RuntimeError.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {
// A temporary folder for the files of one test.
class CsvFiles : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString missing() const { return m_dir.filePath(QStringLiteral("missing.csv")); }

    static QStringList items(const CCsvRead& csv) {
        QStringList out;
        for (int i = 0; i < csv.ItemNum(); ++i)
            out.append(csv.ItemValue(i));
        return out;
    }

    QTemporaryDir m_dir;
};
} // namespace

// The splitting quirks, one line each.
TEST_F(CsvFiles, LineSplitting) {
    struct Case {
        QString line;
        QStringList items;
    } cases[] = {
        {u""_qs, {u""_qs}},
        {u"a,b,"_qs, {u"a"_qs, u"b"_qs, u""_qs}},
        {u",,"_qs, {u""_qs, u""_qs, u""_qs}},
        {u"\"a,b\",c"_qs, {u"a,b"_qs, u"c"_qs}},
        {u"\"a\"xyz,b"_qs, {u"a"_qs, u"b"_qs}},  // text after the closing quote dropped
        {u"x,\"a\"tail"_qs, {u"x"_qs, u"a"_qs}}, // ... also at the end of the line
        {u"\"a\","_qs, {u"a"_qs, u""_qs}},
        {u"\"open,b"_qs, {u"\"open,b"_qs}}, // never closed: the rest, quote included
        {u"a,\"open"_qs, {u"a"_qs, u"\"open"_qs}},
        {u"\"a\"\"b\",c"_qs, {u"a"_qs, u"c"_qs}}, // a doubled quote is no escape
        {u"a\"b,c"_qs, {u"a\"b"_qs, u"c"_qs}},    // a quote inside an item is plain text
        {u"山田,\"東京都,千代田区\""_qs, {u"山田"_qs, u"東京都,千代田区"_qs}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        CCsvRead csv;
        ASSERT_TRUE(csv.OpenFile(write(QStringLiteral("line.csv"), (c.line + u"\r\n"_qs).toUtf8())));
        ASSERT_TRUE(csv.ReadFile(false));
        EXPECT_EQ(items(csv), c.items);
        EXPECT_EQ(csv.ItemValue(csv.ItemNum()), QString());
    }
}

// Line ends of every kind, the end-of-file state and the record count.
TEST_F(CsvFiles, LinesAndEndOfFile) {
    CCsvRead csv;
    EXPECT_TRUE(csv.IsEof());
    EXPECT_FALSE(csv.ReadFile(false));
    ASSERT_TRUE(csv.OpenFile(write(QStringLiteral("a.csv"), "1,2,3\r\nx\r\ry\nlast\r\n")));
    const QStringList expected[] = {{u"1"_qs, u"2"_qs, u"3"_qs}, {u"x"_qs}, {u""_qs}, {u"y"_qs}, {u"last"_qs}};
    int n = 0;
    while (!csv.IsEof()) {
        ASSERT_LT(n, 5);
        ASSERT_TRUE(csv.ReadFile(false));
        EXPECT_EQ(items(csv), expected[n]) << n;
        ++n;
        EXPECT_EQ(csv.RecordNum(), n);
    }
    EXPECT_EQ(n, 5);
    // Items of a longer line read before are cleared by a shorter one.
    EXPECT_EQ(csv.ItemValue(1), QString());
    try {
        csv.ReadFile(false);
        ADD_FAILURE() << "read past the end";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::InputPastEndOfFile);
    }
}

TEST_F(CsvFiles, EmptyFileIsAtItsEnd) {
    CCsvRead csv;
    ASSERT_TRUE(csv.OpenFile(write(QStringLiteral("empty.csv"), "")));
    EXPECT_TRUE(csv.IsOpened());
    EXPECT_TRUE(csv.IsEof());
    EXPECT_EQ(csv.RecordNum(), 0);
}

// A missing file keeps the file opened before; a new one restarts the count.
TEST_F(CsvFiles, OpenAndClose) {
    CCsvRead csv;
    EXPECT_FALSE(csv.OpenFile(missing()));
    EXPECT_FALSE(csv.IsOpened());
    ASSERT_TRUE(csv.OpenFile(write(QStringLiteral("a.csv"), "a\nb\n")));
    ASSERT_TRUE(csv.ReadFile(false));
    EXPECT_FALSE(csv.OpenFile(missing()));
    EXPECT_FALSE(csv.OpenFile(m_dir.path())); // a folder is no file
    EXPECT_TRUE(csv.IsOpened());
    ASSERT_TRUE(csv.ReadFile(false));
    EXPECT_EQ(csv.ItemValue(0), u"b"_qs);
    EXPECT_EQ(csv.RecordNum(), 2);
    ASSERT_TRUE(csv.OpenFile(write(QStringLiteral("b.csv"), "c\n")));
    EXPECT_EQ(csv.RecordNum(), 0);
    EXPECT_FALSE(csv.IsEof());
    ASSERT_TRUE(csv.ReadFile(false));
    EXPECT_EQ(csv.ItemValue(0), u"c"_qs);
    csv.CloseFile();
    EXPECT_FALSE(csv.IsOpened());
    EXPECT_FALSE(csv.ReadFile(false));
    csv.CloseFile(); // closing twice is harmless
}

TEST_F(CsvFiles, SeparatorTrimAndItemRange) {
    CCsvRead csv;
    EXPECT_EQ(csv.SeparateChar(), u","_qs);
    csv.SetSeparateChar(u"\t"_qs);
    csv.SetSeparateChar(QString());
    EXPECT_EQ(csv.SeparateChar(), u"\t"_qs);
    ASSERT_TRUE(csv.OpenFile(write(QStringLiteral("t.txt"), "  a b ,x\t\" q \"\t\t　c　 \n  a b ,x\n")));
    ASSERT_TRUE(csv.ReadFile(true));
    EXPECT_EQ(items(csv), (QStringList{u"a b ,x"_qs, u"q"_qs, u""_qs, u"　c　"_qs}));
    ASSERT_TRUE(csv.ReadFile(false));
    EXPECT_EQ(items(csv), QStringList{u"  a b ,x"_qs});
    for (int index : {-1, 1000, 5000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(csv.ItemValue(index), QString());
    }
}

// A separator of more than one character is skipped whole.
TEST_F(CsvFiles, LongSeparator) {
    CCsvRead csv;
    csv.SetSeparateChar(u"::"_qs);
    ASSERT_TRUE(csv.OpenFile(write(QStringLiteral("s.txt"), "a::b::\"c::d\"::e")));
    ASSERT_TRUE(csv.ReadFile(false));
    EXPECT_EQ(items(csv), (QStringList{u"a"_qs, u"b"_qs, u"c::d"_qs, u"e"_qs}));
}

TEST_F(CsvFiles, ThousandItemsAndNoMore) {
    CCsvRead csv;
    QByteArray line = "x";
    for (int i = 1; i < 1000; ++i)
        line += "," + QByteArray::number(i);
    ASSERT_TRUE(csv.OpenFile(write(QStringLiteral("wide.csv"), line + "\n" + line + ",overflow\n")));
    ASSERT_TRUE(csv.ReadFile(false));
    EXPECT_EQ(csv.ItemNum(), 1000);
    EXPECT_EQ(csv.ItemValue(999), u"999"_qs);
    try {
        csv.ReadFile(false);
        ADD_FAILURE() << "1001 items accepted";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::SubscriptOutOfRange);
    }
}

// UTF-8 with or without a byte-order mark, and CP932 for older files.
TEST_F(CsvFiles, Encodings) {
    const QString text = u"山田,ﾀﾛｳ,〒100－0001"_qs;
    QStringEncoder cp932("windows-31j");
    const QByteArray files[] = {text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8(), cp932(text)};
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        CCsvRead csv;
        ASSERT_TRUE(csv.OpenFile(write(QStringLiteral("enc.csv"), bytes)));
        ASSERT_TRUE(csv.ReadFile(false));
        EXPECT_EQ(items(csv), (QStringList{u"山田"_qs, u"ﾀﾛｳ"_qs, u"〒100－0001"_qs}));
    }
}
