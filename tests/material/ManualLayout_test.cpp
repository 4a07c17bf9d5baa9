// The manual's layout: the chapters the program opens by page begin on
// exactly those pages, nothing runs off a page, a chapter that outgrows its
// pages stops the build, and the built PDF holds every page.
#include "ManualLayout.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace Manual;

constexpr double RightEdge = PageWidth - 25.0; // the text area's right margin
constexpr double LowestBaseline = 272.0;

QString readText(const char* path) {
    QFile file(QString::fromUtf8(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll());
}

bool laidOut(const QString& text, std::vector<Page>& pages, QString& error) {
    Source source;
    return ParseSource(text, source, error) && LayoutManual(source, pages, error);
}

// The first chapter heading on a page, or "".
QString headingOn(const Page& page) {
    for (const Item& item : page.items)
        if (item.style == Style::Chapter)
            return item.text;
    return QString();
}

class ManualLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(laidOut(readText(QUORVANE_MANUAL_SOURCE), m_pages, error)) << error.toStdString();
    }
    std::vector<Page> m_pages;
};

// Every page the program's help items and help buttons open begins the
// chapter that describes that window or command.
TEST_F(ManualLayoutTest, ChaptersBeginOnThePagesTheProgramOpens) {
    const struct {
        int page;
        const char* heading;
    } cases[] = {
        {13, "相続図作成"},   {14, "画面の説明"}, {17, "図面表示操作"}, {24, "関係入力"},
        {32, "人物情報"},     {38, "関係情報"},   {42, "相続情報入力"}, {60, "印刷"},
        {66, "環境設定"},     {74, "インポート"}, {76, "法定相続分"},
    };
    ASSERT_GE(m_pages.size(), 76u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const Page& page = m_pages[size_t(c.page - 1)];
        EXPECT_EQ(page.number, c.page);
        EXPECT_FALSE(page.blank);
        const QString heading = headingOn(page);
        EXPECT_TRUE(heading.startsWith(QString::fromUtf8(c.heading))) << heading.toStdString();
        // The heading is the first thing on its page, and the page before
        // belongs to another chapter.
        EXPECT_EQ(page.chapter, heading);
        EXPECT_NE(m_pages[size_t(c.page - 2)].chapter, heading);
    }
    // Page 1 is the cover, page 2 the contents listing every chapter's page.
    EXPECT_TRUE(headingOn(m_pages[0]).isEmpty());
    EXPECT_EQ(headingOn(m_pages[1]), QStringLiteral("目次"));
    int listed = 0;
    for (const Item& item : m_pages[1].items)
        if (item.style == Style::Contents) {
            ++listed;
            EXPECT_EQ(m_pages[size_t(item.number - 1)].chapter, item.text) << item.number;
        }
    EXPECT_GE(listed, 11);
}

// No text crosses the right margin by more than a hanging full stop, and no
// text sinks below the text area.
TEST_F(ManualLayoutTest, TextStaysInsideThePage) {
    for (const Page& page : m_pages) {
        for (const Item& item : page.items) {
            if (item.style == Style::Rule || item.style == Style::Footer || item.style == Style::Contents)
                continue;
            SCOPED_TRACE(QStringLiteral("page %1: %2").arg(page.number).arg(item.text).toStdString());
            const double em = EmOf(item.style);
            EXPECT_LE(item.x + TextEms(item.text) * em, RightEdge + em + 1e-6);
            EXPECT_GE(item.x, 0.0);
            if (item.style == Style::Body || item.style == Style::Section) {
                EXPECT_LE(item.y, LowestBaseline + 1e-6);
            }
        }
    }
}

// A chapter too long for the pages before the next chapter is refused with
// both chapters named, instead of moving the next chapter off its page.
TEST(ManualLayout, ChapterOutgrowingItsPagesIsRefused) {
    QString text = QStringLiteral("title: T\n= 3 長い章\n");
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("段落の文です。\n\n");
    text += QStringLiteral("= 4 次の章\n本文\n");
    std::vector<Page> pages;
    QString error;
    EXPECT_FALSE(laidOut(text, pages, error));
    EXPECT_TRUE(error.contains(QStringLiteral("長い章")) && error.contains(QStringLiteral("次の章")))
        << error.toStdString();

    // With room enough, the gap is filled with pages marked blank.
    text.replace(QStringLiteral("= 4 "), QStringLiteral("= 7 "));
    ASSERT_TRUE(laidOut(text, pages, error)) << error.toStdString();
    ASSERT_EQ(pages.size(), 7u);
    EXPECT_EQ(pages[3].chapter, QStringLiteral("長い章"));
    EXPECT_TRUE(pages[4].blank);
    EXPECT_TRUE(pages[5].blank);
    EXPECT_EQ(headingOn(pages[6]), QStringLiteral("次の章"));
}

// Source mistakes name their line.
TEST(ManualLayout, SourceErrorsNameTheirLine) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"title: T\nこんにちは\n= 3 章\n", "line 2"},           // text before the first chapter
        {"= 3 章\n本文\n= 章二\n", "line 3"},                   // no page
        {"= 5 章\n本文\n= 5 次\n", "line 3"},                   // pages do not rise
        {"= 2 章\n", "line 1"},                                  // page 2 is the contents
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Source source;
        QString error;
        EXPECT_FALSE(ParseSource(QString::fromUtf8(c.text), source, error));
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.line))) << error.toStdString();
    }
}

// Line breaking: closing marks never begin a line (a full stop hangs, other
// marks take a character along), an opening bracket never ends one, and an
// ASCII word stays whole.
TEST(ManualLayout, WrapKeepsJapaneseLineRules) {
    const struct {
        const char* text;
        double width;
        std::vector<const char*> lines;
    } cases[] = {
        {"あいうえお。かき", 5, {"あいうえお。", "かき"}},
        {"あいうえおー", 5, {"あいうえ", "おー"}},
        {"あいうえお」か", 5, {"あいうえ", "お」か"}},
        {"あいうえ「お」", 5, {"あいうえ", "「お」"}},
        {"abc Quorvane.ini", 6, {"abc", "Quorvane.ini"}},  // ASCII counts half an em
        {"あいQuorvane.iniう", 4, {"あいQuor", "vane.ini", "う"}}, // too wide: cut
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QStringList expected;
        for (const char* line : c.lines)
            expected << QString::fromUtf8(line);
        EXPECT_EQ(WrapText(QString::fromUtf8(c.text), c.width), expected);
    }
}

// The PDF made at build time: a PDF file with one page per laid-out page.
TEST_F(ManualLayoutTest, BuiltPdfHoldsEveryPage) {
    QFile file(QString::fromUtf8(QUORVANE_MANUAL_PDF));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << QUORVANE_MANUAL_PDF;
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    const QString latin = QString::fromLatin1(pdf);
    const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("/Count (\\d+)")).match(latin);
    ASSERT_TRUE(count.hasMatch());
    EXPECT_EQ(count.captured(1).toInt(), int(m_pages.size()));
    EXPECT_EQ(latin.count(QRegularExpression(QStringLiteral("/Type /Page\\b(?!s)"))), int(m_pages.size()));
    EXPECT_GE(m_pages.size(), 76u);
}

} // namespace
