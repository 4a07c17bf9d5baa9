// The statutory list's print decorations: the numbered titles of the printed
// pages, the title's wrap width on paper, the creator block and what they
// record.
#include "output/PrintDecorationInfo.h"

#include "drawing/DgCanvasNames.h"
#include "output/support/DecorationCheck.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString Title = QStringLiteral("被相続人　山田太郎　　法定相続情報"); // 34 bytes

QString Chars(int n) {
    return QString(n, QChar(u'相'));
}

// Pages of A4 portrait paper at the scale, one under the other.
void Preview(PrintPreviewState& state, const std::vector<PagePrintFlag>& flags, double scale = 1) {
    DgLoadSetting(state);
    const double w = 210 / scale, h = 297 / scale;
    PrintPageData record;
    for (size_t k = 0; k < flags.size(); ++k)
        record.pages.push_back({0, -h * k, w, h - h * k});
    record.flags = flags;
    record.pageCount = int16_t(flags.size());
    record.scale = scale;
    SetPrintPage(state, record);
}

using Want = DecorationWant;
Want T(const QString& text, double x, double y, double h) {
    return WantText(text, x, y, h);
}
Want R(double x, double y, double w, double h) {
    return WantFrame(x, y, w, h);
}

void ExpectDrawing(const PrintPreviewState& state, const std::vector<Want>& want) {
    ExpectDecorations(state, DgTextStyle::MSMincho, 0.0, want);
}

PrintSettingInfoData TitleOnly(const QString& title) {
    PrintSettingInfoData settings;
    settings.Title = title;
    return settings;
}

} // namespace

// Titles stand on every printed page, centred 15 + 4.4 below its top; from
// two printed pages on they carry the page's ordinal among the printed pages.
TEST(PrintDecorationInfo, TitlesOfThePrintedPages) {
    const QString one = QStringLiteral("  （１／２）"), two = QStringLiteral("  （２／２）");
    const struct {
        const char* name;
        std::vector<PagePrintFlag> flags;
        QString title;
        double scale;
        std::vector<Want> want;
    } cases[] = {
        {"one page: no number", {0}, Title, 1, {T(Title, 105 - 34, 277.6, 4)}},
        {"one printed page of two: no number", {1, 0}, Title, 1, {T(Title, 71, -297 + 277.6, 4)}},
        {"three pages, the second not printed",
         {0, 1, 0},
         Title,
         1,
         // 46 bytes: 92 long at height 4.
         {T(Title + one, 105 - 46, 277.6, 4), T(Title + two, 105 - 46, -594 + 277.6, 4)}},
        {"three printed pages",
         {0, 0, 0},
         QStringLiteral("相続"),
         1,
         {T(QStringLiteral("相続  （１／３）"), 105 - 16, 277.6, 4),
          T(QStringLiteral("相続  （２／３）"), 105 - 16, -297 + 277.6, 4),
          T(QStringLiteral("相続  （３／３）"), 105 - 16, -594 + 277.6, 4)}},
        {"empty title", {0, 0}, QString(), 1, {}},
        // Everything on paper keeps its size: height 8, 38.8 below the top.
        {"scale 0.5", {0}, Title, 0.5, {T(Title, 210 - 68, 594 - 38.8, 8)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintPreviewState state;
        Preview(state, c.flags, c.scale);
        DgSetDecorationInfo(state, 15, 0, 0, 0, TitleOnly(c.title), 50);
        ExpectDrawing(state, c.want);
        EXPECT_EQ(state.margins.titleLines, 1);
    }
}

// The title wraps at a width measured on paper, so that it keeps 20 mm from
// both edges of the sheet at every scale: on A4 portrait 72 bytes at 50 %,
// 100 % and 200 % alike, each line centred and the next 6 mm lower on paper.
TEST(PrintDecorationInfo, TitleWrapsAtTheSameWidthOnPaperAtEveryScale) {
    for (double scale : {0.5, 1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const double w = 210 / scale, top = 297 / scale;
        {
            PrintPreviewState state;
            Preview(state, {0}, scale);
            DgSetDecorationInfo(state, 15, 0, 0, 0, TitleOnly(Chars(36)), 50);
            ExpectDrawing(state, {T(Chars(36), w / 2 - 72 / scale, top - 19.4 / scale, 4 / scale)});
        }
        PrintPreviewState state;
        Preview(state, {0}, scale);
        DgSetDecorationInfo(state, 15, 0, 0, 0, TitleOnly(Chars(36) + QStringLiteral("x")), 50);
        // 36 full-width characters are 144 mm on paper: 33 mm from each edge.
        ExpectDrawing(state, {T(Chars(36), 33 / scale, top - 19.4 / scale, 4 / scale),
                              T(QStringLiteral("x"), w / 2 - 1 / scale, top - 25.4 / scale, 4 / scale)});
        EXPECT_EQ(state.margins.titleLines, 2);
    }
    // A4 landscape at 100 %: 2 x floor(257 / 4.68) = 108 bytes.
    PrintPreviewState state;
    DgLoadSetting(state);
    PrintPageData record;
    record.pages = {{0, 0, 297, 210}};
    record.flags = {0};
    record.pageCount = 1;
    SetPrintPage(state, record);
    DgSetDecorationInfo(state, 15, 0, 0, 0, TitleOnly(Chars(55)), 50);
    ExpectDrawing(state, {T(Chars(54), 148.5 - 108, 210 - 19.4, 4), T(Chars(1), 148.5 - 2, 210 - 25.4, 4)});
}

// What is recorded for the relation lines and printing: title page 0, the
// footer page as passed, the most title lines of a page (numbers counted),
// and the footer's position and lines left alone.
TEST(PrintDecorationInfo, RecordsTitleAndFooterPages) {
    const struct {
        std::vector<PagePrintFlag> flags;
        QString title;
        int16_t footerPage;
        int16_t titleLines;
    } cases[] = {
        {{0, 0}, Chars(36), 1, 2}, // 72 bytes and the page number: two lines
        {{0, 1}, Chars(36), 1, 1}, // one printed page, no number: one line
        {{0, 0}, QString(), 9, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.footerPage);
        PrintPreviewState state;
        Preview(state, c.flags);
        state.titlePage = 5;
        state.margins.titleLines = 7;
        state.footerPosition = 7;
        state.footerLines = 3;
        DgSetDecorationInfo(state, 25, c.footerPage, 0, 0, TitleOnly(c.title), 50);
        EXPECT_EQ(state.titlePage, 0);
        EXPECT_EQ(state.footerPage, c.footerPage);
        EXPECT_EQ(state.margins.titlePosition, 25);
        EXPECT_EQ(state.margins.titleLines, c.titleLines);
        EXPECT_EQ(state.footerPosition, 7);
        EXPECT_EQ(state.footerLines, 3);
    }
    PrintPreviewState empty;
    EXPECT_THROW(DgSetDecorationInfo(empty, 15, 0, 0, 0, TitleOnly(Title), 50), RuntimeError);
}

// The creator block on the footer page, 108 wide from the creator box's
// corner (90, 200 below the top): headings at +3, sub-headings at +19,
// values at +32, rows 5 apart.
TEST(PrintDecorationInfo, CreatorBlock) {
    PrintSettingInfoData full;
    full.OfferPersonName = QStringLiteral("山田一郎");
    full.Date = QStringLiteral("令和５年１月２日");
    full.CreatorAddr = QStringLiteral("東京都千代田区一番町１番地");
    full.CreatorName = QStringLiteral("山田花子");
    full.PrintCreator = 1;
    full.CreatorVAlign = 1;
    auto rows = [&](double x, double top, double s, std::vector<double> y) {
        return std::vector<Want>{
            T(QStringLiteral("申出人："), x + 3 / s, y[0], 3 / s), T(full.OfferPersonName, x + 32 / s, y[0], 3 / s),
            T(QStringLiteral("作成日："), x + 3 / s, y[1], 3 / s), T(full.Date, x + 32 / s, y[1], 3 / s),
            T(QStringLiteral("作成者："), x + 3 / s, y[2], 3 / s), T(QStringLiteral("住所"), x + 19 / s, y[2], 3 / s),
            T(full.CreatorAddr, x + 32 / s, y[2], 3 / s),          T(QStringLiteral("氏名"), x + 19 / s, y[3], 3 / s),
            T(full.CreatorName, x + 32 / s, y[3], 3 / s),          R(x, top - 50 / s, 108 / s, 50 / s)};
    };
    auto with = [&](auto change) {
        PrintSettingInfoData s = full;
        change(s);
        return s;
    };

    std::vector<Want> longAddress = {T(QStringLiteral("作成日："), 93, 92, 3), T(full.Date, 122, 92, 3),
                                     T(QStringLiteral("作成者："), 93, 87, 3), T(QStringLiteral("住所"), 109, 87, 3)};
    for (int i = 0; i < 5; ++i)
        longAddress.push_back(T(Chars(20), 122, 87 - 5 * i, 3));
    longAddress.push_back(T(QStringLiteral("氏名"), 109, 62, 3));
    longAddress.push_back(T(full.CreatorName, 122, 62, 3));
    longAddress.push_back(R(90, 60, 108, 37)); // grown 7 below the 30 of the block

    const struct {
        const char* name;
        std::vector<PagePrintFlag> flags;
        int16_t footerPage;
        double scale;
        PrintSettingInfoData settings;
        int16_t height;
        std::vector<Want> want;
    } cases[] = {
        {"top alignment: first baseline 5 below the top", {0}, 0, 1, full, 50, rows(90, 97, 1, {92, 87, 82, 77})},
        // 4 rows take 18 of the 50: centred about the block's middle, 72.
        {"centred", {0}, 0, 1, with([](auto& s) { s.CreatorVAlign = 0; }), 50, rows(90, 97, 1, {78, 73, 68, 63})},
        {"centring needs 4 to spare: 22 high stays at the top",
         {0},
         0,
         1,
         with([](auto& s) { s.CreatorVAlign = 0; }),
         22,
         [&] {
             auto w = rows(90, 97, 1, {92, 87, 82, 77});
             w.back() = R(90, 75, 108, 22);
             return w;
         }()},
        {"on the second page",
         {0, 0},
         1,
         1,
         with([](auto& s) { s.CreatorVAlign = 1; }),
         50,
         rows(90, -200, 1, {-205, -210, -215, -220})},
        {"scale 0.5: every length doubled, the box position kept",
         {0},
         0,
         0.5,
         full,
         50,
         rows(90, 594 - 200, 0.5, {384, 374, 364, 354})},
        {"an address of 200 bytes: five rows, the frame grows downwards",
         {0},
         0,
         1,
         with([](auto& s) {
             s.OfferPersonName.clear();
             s.CreatorAddr = Chars(100);
             s.CreatorVAlign = 0;
         }),
         30,
         longAddress},
        // Three rows still counted for the centring: 13 high about 72.
        {"empty date, address and name keep their headings",
         {0},
         0,
         1,
         with([](auto& s) {
             s.OfferPersonName.clear();
             s.Date.clear();
             s.CreatorAddr.clear();
             s.CreatorName.clear();
             s.CreatorAddrType = 1;
             s.CreatorVAlign = 0;
         }),
         50,
         {T(QStringLiteral("作成日："), 93, 75.5, 3), T(QStringLiteral("作成者："), 93, 70.5, 3),
          T(QStringLiteral("事務所"), 109, 70.5, 3), T(QStringLiteral("氏名"), 109, 65.5, 3), R(90, 47, 108, 50)}},
        {"the footer page does not print", {0, 1}, 1, 1, full, 50, {}},
        {"print-creator flag off", {0}, 0, 1, with([](auto& s) { s.PrintCreator = 0; }), 50, {}},
        {"footer page out of range", {0}, 1, 1, full, 50, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintPreviewState state;
        Preview(state, c.flags, c.scale);
        // The box position is in drawing units, as the canvas keeps it.
        DgSetDecorationInfo(state, 15, c.footerPage, 90, 200, c.settings, c.height);
        ExpectDrawing(state, c.want);
    }
}

// With a title, each printed page has its title, and the footer page the
// block after it.
TEST(PrintDecorationInfo, TitleThenBlockOnTheFooterPage) {
    PrintPreviewState state;
    Preview(state, {0, 0});
    PrintSettingInfoData settings = TitleOnly(Title);
    settings.PrintCreator = 1;
    DgSetDecorationInfo(state, 15, 1, 90, 200, settings, 50);
    std::vector<QString> texts;
    for (const CanvasEntity* e : state.document.entities())
        texts.push_back(e->typeName() == QStringLiteral("VDRECT") ? QStringLiteral("frame") : e->text());
    EXPECT_EQ(texts,
              (std::vector<QString>{Title + QStringLiteral("  （１／２）"), Title + QStringLiteral("  （２／２）"),
                                    QStringLiteral("作成日："), QStringLiteral("作成者："), QStringLiteral("住所"),
                                    QStringLiteral("氏名"), QStringLiteral("frame")}));
}
