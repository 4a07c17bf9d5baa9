// The explanation diagram's print decorations in both writing directions:
// every entity they make (kind, layer, style, rotation, place, frame
// extents) and what they record for the relation lines and the legend.
#include "output/PrintDecoration.h"

#include "drawing/DgCanvasNames.h"
#include "output/support/DecorationCheck.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// n full-width characters (2 bytes each; a 4.0 text advances 4 per character).
QString Chars(int n, QChar c = QChar(u'相')) {
    return QString(n, c);
}

// At height 4.0 the 17 characters run 17 x 4 = 68, which is the 68 subtracted or added wherever
// the note follows this title.
const QString Title = QStringLiteral("被相続人　山田太郎　相続関係説明図"); // 17 characters
const QString Note = QStringLiteral("作成年月日　令和５年１月２日");        // 14 characters: 42 long at 3.0
const QString Footer = QStringLiteral("上記のとおり相違ありません。");
const QStringList Addresses = {QStringLiteral("本　　　籍　　　　東京都千代田区一番町１番地"),
                               QStringLiteral("最後の住所　　　　東京都千代田区二番町２番２号")};

// The arguments of one decoration call. The defaults put the title block on the first sheet and
// the footer on the second, so a case sets just the fields it is about and its expected values can
// reuse the footer of the default case.
struct Input {
    int16_t headerPage = 0;
    int16_t headerPos = 15;
    QString title = Title;
    QString document;
    QString note = Note;
    QStringList addresses = Addresses;
    // Passed separately from the list, so a case can draw fewer lines than the list holds; 0
    // leaves the addresses out although the list stays filled.
    int16_t addressCount = 2;
    int16_t footerPage = 1;
    int16_t footerPos = 15;
    QString footer = Footer;
};

using Want = DecorationWant;
// x and y are the start of the text, h its height. The style and rotation are not given here,
// since they depend on the writing direction and are checked for the whole drawing in
// ExpectDrawing.
Want T(const QString& text, double x, double y, double h) {
    return WantText(text, x, y, h);
}
// Width and height are signed and count from the corner (x, y). R(195, 277, -8, -257) reaches left
// to 187 and down to 20, while horizontal frames have a positive width and a negative height.
Want R(double x, double y, double w, double h) {
    return WantFrame(x, y, w, h);
}

// The cases fill this by position: the three title values first, then the three footer values. All
// six are int16_t, so a swapped pair still compiles and shows up just as a failed comparison.
struct Recorded {
    int16_t titlePage, titlePosition, titleLines, footerPage, footerPosition, footerLines;
};

// Two A4 portrait sheets at the scale: vertical writing puts the second to
// the left of the first, horizontal writing below it.
void Preview(PrintPreviewState& state, bool vertical, double scale) {
    DgLoadSetting(state);
    // Drawing units are paper millimetres divided by the scale: at 0.5 an A4 sheet becomes 420 x
    // 594. Borders and positions grow with it, while text heights, line pitches and frame
    // thickness keep their numbers, which is why the scale 0.5 cases still expect frames 8 thick.
    const double w = 210 / scale, h = 297 / scale;
    PrintPageData record;
    // The sheets share the edge at x = 0 or y = 0, so everything expected on the second one has a
    // negative x (vertical) or a negative y (horizontal).
    record.pages = {{0, 0, w, h}, vertical ? PageArea{-w, 0, 0, h} : PageArea{0, -h, w, 0}};
    // One flag per page, matching the two entries in pages and the page count.
    record.flags = {0, 0};
    record.pageCount = 2;
    record.scale = scale;
    SetPrintPage(state, record);
    // Values the decorations must overwrite.
    state.titlePage = state.footerPage = state.margins.titleLines = 99;
    // No case expects 99, so a field the decoration call leaves alone fails the comparison. This
    // matters most for an empty footer, where -1, 0 and 0 have to be written and not merely left
    // over.
    state.margins.titlePosition = state.footerPosition = state.footerLines = 99;
}

// Both functions take the same arguments in the same order, so the conditional can pick one and a
// single Input serves either direction.
void Decorate(PrintPreviewState& state, bool vertical, const Input& in) {
    (vertical ? DgSetDecoration : DgSetDecorationH)(state, in.headerPage, in.headerPos, in.title, in.document, in.note,
                                                    in.addresses, in.addressCount, in.footerPage, in.footerPos,
                                                    in.footer);
}

// The style and the rotation go together: the vertical style with the vertical rotation, the plain
// style with none. They are expected for the drawing as a whole, not per text.
void ExpectDrawing(const PrintPreviewState& state, bool vertical, const std::vector<Want>& want) {
    ExpectDecorations(state, vertical ? DgTextStyle::VMSMincho : DgTextStyle::MSMincho,
                      vertical ? DgVerticalTextRotation : 0.0, want);
}

void ExpectRecorded(const PrintPreviewState& s, const Recorded& r) {
    // This is the page index as the caller gave it, even when the block itself was drawn on page
    // 0, as the out of range cases show with 2, -1 and 7.
    EXPECT_EQ(s.titlePage, r.titlePage);
    EXPECT_EQ(s.margins.titlePosition, r.titlePosition);
    EXPECT_EQ(s.margins.titleLines, r.titleLines);
    EXPECT_EQ(s.footerPage, r.footerPage);
    EXPECT_EQ(s.footerPosition, r.footerPosition);
    EXPECT_EQ(s.footerLines, r.footerLines);
}

// The cases are brace-initialised, so the order of these fields is the order in every table below.
struct Case {
    const char* name;
    double scale;
    Input in;
    std::vector<Want> want;
    Recorded recorded;
};

void RunCases(bool vertical, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state for each case, since entities and recorded values left by the previous one
        // would otherwise mix into the comparison.
        PrintPreviewState state;
        // The pages have to be set before decorating: without them the decoration functions throw,
        // as the last test shows.
        Preview(state, vertical, c.scale);
        Decorate(state, vertical, c.in);
        ExpectDrawing(state, vertical, c.want);
        ExpectRecorded(state, c.recorded);
    }
}

// Starts from the default Input and applies the lambda, so each case reads as its difference from
// the first one.
template <typename F> Input With(F change) {
    Input in;
    change(in);
    return in;
}

} // namespace

// Vertical writing on the sheet (0, 0)-(210, 297), its neighbour on the left:
// the title frame's right side 15 from the right edge (X0 195), columns from
// y 273 (4 below the 20 mm border) down to the border at 20; the title wraps
// at 2 x floor(253 / 4.68) = 108 bytes.
TEST(PrintDecoration, VerticalWriting) {
    // The footer position counts from the sheet's left edge to the near side of the frame: -210 +
    // 15 = -195. The frame is 8 wide, so its right side is -195 + 8 = -187, and the text line lies
    // 6.3 inside that at -193.3.
    const Want footerOnLeftPage[] = {T(Footer, -193.3, 273, 4), R(-187, 277, -8, -257)};
    // Takes the list by value, so the footer's two entries are appended to a copy that is then
    // returned as the complete expectation.
    auto withFooter = [&](std::vector<Want> w) {
        w.insert(w.end(), std::begin(footerOnLeftPage), std::end(footerOnLeftPage));
        return w;
    };
    // From the frame side at 195 the first text line lies at 195 - 6.3 = 188.7 and the note 0.5 to
    // its right, starting 10 below the title's end. A frame of n columns is 6n + 2 wide: 8, 14 or
    // 20. The first address is 5 beyond the frame, 195 - 8 - 5 = 182, and each further one another
    // 5.
    RunCases(true,
             {
                 {"title, note, two addresses, footer on the second page",
                  1,
                  Input{},
                  withFooter({T(Title, 188.7, 273, 4), T(Note, 189.2, 273 - 68 - 10, 3), R(195, 277, -8, -257),
                              T(Addresses[0], 182, 273, 3), T(Addresses[1], 177, 273, 3)}),
                  {0, 15, 1, 1, 15, 1}},
                 {"title page out of range: the block on page 0, the index recorded",
                  1,
                  With([](Input& in) {
                      // The valid indexes are 0 and 1, so 2 is the first one past the end.
                      in.headerPage = 2;
                      in.addressCount = 1;
                  }),
                  withFooter({T(Title, 188.7, 273, 4), T(Note, 189.2, 195, 3), R(195, 277, -8, -257),
                              T(Addresses[0], 182, 273, 3)}),
                  {2, 15, 1, 1, 15, 1}},
                 {"title page -1",
                  1,
                  With([](Input& in) {
                      // The index is signed, so the lower bound needs a case of its own; it falls
                      // back to page 0 just like an index that is too large.
                      in.headerPage = -1;
                      in.addressCount = 0;
                  }),
                  withFooter({T(Title, 188.7, 273, 4), T(Note, 189.2, 195, 3), R(195, 277, -8, -257)}),
                  {-1, 15, 1, 1, 15, 1}},
                 {"the title on the left page",
                  1,
                  With([](Input& in) {
                      // The left sheet's right edge is x = 0, so the frame side is 0 - 15 = -15
                      // and the title line -15 - 6.3 = -21.3.
                      in.headerPage = 1;
                      in.addressCount = 0;
                      // With no footer text the record becomes page -1, position 0 and 0 lines,
                      // although the input still asks for page 1 and position 15.
                      in.footer.clear();
                  }),
                  {T(Title, -21.3, 273, 4), T(Note, -20.8, 195, 3), R(-15, 277, -8, -257)},
                  {1, 15, 1, -1, 0, 0}},
                 {"empty title and note: no frame, addresses from 5 left of the title line",
                  1,
                  With([](Input& in) {
                      // With no frame to clear, the addresses start at 195 - 5 = 190 rather than
                      // 182. The recorded number of title lines is nevertheless 1, not 0.
                      in.title.clear();
                      in.note.clear();
                      in.footer.clear();
                  }),
                  {T(Addresses[0], 190, 273, 3), T(Addresses[1], 185, 273, 3)},
                  {0, 15, 1, -1, 0, 0}},
                 {"note only: framed",
                  1,
                  With([](Input& in) {
                      // Nothing precedes the note, so it starts at the top of the column at 273,
                      // without the gap of 10.
                      in.title.clear();
                      in.addressCount = 0;
                      in.footer.clear();
                  }),
                  {T(Note, 189.2, 273, 3), R(195, 277, -8, -257)},
                  {0, 15, 1, -1, 0, 0}},
                 {"footer page out of range: recorded, not drawn",
                  1,
                  With([](Input& in) {
                      // Unlike the title block, a footer with a bad page does not fall back to
                      // page 0. Its line count is still worked out and recorded.
                      in.footerPage = 2;
                      in.addressCount = 0;
                  }),
                  {T(Title, 188.7, 273, 4), T(Note, 189.2, 195, 3), R(195, 277, -8, -257)},
                  {0, 15, 1, 2, 15, 1}},
                 {"footer page -1 with a footer text",
                  1,
                  With([](Input& in) {
                      // Compare the empty footer: the page is -1 in both, but here the position 15
                      // and the line count 1 are kept, so the page alone does not tell the two
                      // apart.
                      in.footerPage = -1;
                      in.addressCount = 0;
                  }),
                  {T(Title, 188.7, 273, 4), T(Note, 189.2, 195, 3), R(195, 277, -8, -257)},
                  {0, 15, 1, -1, 15, 1}},
                 {"a footer of two columns: read from the right, the frame 14 wide",
                  1,
                  With([](Input& in) {
                      // 54 characters are 108 bytes and fill a column exactly; the one after them
                      // starts the second column.
                      in.footer = Chars(54) + QStringLiteral("終");
                      in.addressCount = 0;
                      // The near side is -210 + 25 = -185 and two columns make the frame 14 wide,
                      // so its right side is -171. The columns then lie at -171 - 6.3 = -177.3 and
                      // 6 further left at -183.3.
                      in.footerPos = 25;
                  }),
                  {T(Title, 188.7, 273, 4), T(Note, 189.2, 195, 3), R(195, 277, -8, -257), T(Chars(54), -177.3, 273, 4),
                   T(QStringLiteral("終"), -183.3, 273, 4), R(-171, 277, -14, -257)},
                  {0, 15, 1, 1, 25, 2}},
                 {"a note that fits its column stays in it",
                  1,
                  With([](Input& in) {
                      // The title is 200 long, so the note starts at 273 - 200 - 10 = 63 and ends
                      // at 63 - 42 = 21, just above the border at 20.
                      in.title = Chars(50);
                      in.addressCount = 0;
                      in.footer.clear();
                  }),
                  {T(Chars(50), 188.7, 273, 4), T(Note, 189.2, 63, 3), R(195, 277, -8, -257)},
                  {0, 15, 1, -1, 0, 0}},
                 {"a note that does not fit: a column of its own ending 4 above the border, the frame 6 wider",
                  1,
                  With([](Input& in) {
                      // The title fills its column with 216, so the note would start at 47 and end
                      // at 5, below the border. In its own column it lies at 195 - 12 + 0.5 =
                      // 183.5 and counts as a second line, which also moves the address to 195 -
                      // 14 - 5 = 176.
                      in.title = Chars(54);
                      in.addressCount = 1;
                      in.footer.clear();
                  }),
                  {T(Chars(54), 188.7, 273, 4), T(Note, 183.5, 20 + 42 + 4, 3), R(195, 277, -14, -257),
                   T(Addresses[0], 176, 273, 3)},
                  {0, 15, 2, -1, 0, 0}},
                 {"second text and note both overflow",
                  1,
                  With([](Input& in) {
                      // The title takes 16, so the second text would start at 247 and, being 240
                      // long, end at 7.
                      in.title = QStringLiteral("山田太郎");
                      // 60 characters are 120 bytes, more than the 108 at which a title wraps, yet
                      // this text stays in one piece. From 273 it ends at 33, which leaves no room
                      // for the note, so that takes a third column.
                      in.document = Chars(60, u'書');
                      in.addressCount = 1;
                      in.footer.clear();
                  }),
                  {T(QStringLiteral("山田太郎"), 188.7, 273, 4), T(Chars(60, u'書'), 183, 273, 4),
                   T(Note, 177.5, 66, 3), R(195, 277, -20, -257), T(Addresses[0], 170, 273, 3)},
                  {0, 15, 3, -1, 0, 0}},
                 {"a second text that fits follows the title 10 lower",
                  1,
                  With([](Input& in) {
                      // Each text starts 10 after the end of the one before: 273 - 16 - 10 = 247,
                      // then 247 - 12 - 10 = 225 for the note.
                      in.title = QStringLiteral("山田太郎");
                      in.document = QStringLiteral("説明図");
                      in.addressCount = 0;
                      in.footer.clear();
                  }),
                  {T(QStringLiteral("山田太郎"), 188.7, 273, 4), T(QStringLiteral("説明図"), 188.7, 247, 4),
                   T(Note, 189.2, 225, 3), R(195, 277, -8, -257)},
                  {0, 15, 1, -1, 0, 0}},
                 {"a title of three columns: frame 20",
                  1,
                  With([](Input& in) {
                      // 120 characters split into 54, 54 and 12. The note follows the last piece,
                      // at 273 - 48 - 10 = 215, and not the first.
                      in.title = Chars(120);
                      in.addressCount = 1;
                      in.footer.clear();
                  }),
                  {T(Chars(54), 188.7, 273, 4), T(Chars(54), 182.7, 273, 4), T(Chars(12), 176.7, 273, 4),
                   T(Note, 177.2, 215, 3), R(195, 277, -20, -257), T(Addresses[0], 170, 273, 3)},
                  {0, 15, 3, -1, 0, 0}},
                 // Sheets of 420 x 594 drawing units: border 40, positions 30, texts
                 // still 4.0 and 3.0 with pitches 6 and 5; the title wraps at 216 bytes.
                 {"scale 0.5",
                  0.5,
                  With([](Input& in) { in.title = Chars(108); }),
                  {T(Chars(108), 383.7, 550, 4), T(Note, 384.2, 550 - 432 - 10, 3), R(390, 554, -8, -514),
                   T(Addresses[0], 377, 550, 3), T(Addresses[1], 372, 550, 3), T(Footer, -388.3, 550, 4),
                   R(-382, 554, -8, -514)},
                  {0, 15, 1, 1, 15, 1}},
             });
}

// Horizontal writing on the sheet (0, 0)-(210, 297), its neighbour below:
// the title frame's top 15 below the top edge (YT 282), rows from x 24 (4
// right of the 20 mm border) to the border at 190; the title wraps at
// 2 x floor(166 / 4.68) = 70 bytes; frames are 170 wide.
TEST(PrintDecoration, HorizontalWriting) {
    const Want footerOnLowerPage[] = {T(Footer, 24, -297 + 23 - 6.3, 4), R(20, -297 + 23, 170, -8)};
    auto withFooter = [&](std::vector<Want> w) {
        w.insert(w.end(), std::begin(footerOnLowerPage), std::end(footerOnLowerPage));
        return w;
    };
    // The same layout turned: the title line is at 282 - 6.3 = 275.7, the note 0.8 above that line
    // and 10 right of the title's end. The addresses go down from 282 - 8 - 5 = 269 in steps of 5.
    RunCases(false, {
                        {"title, note, two addresses, footer on the second page",
                         1,
                         Input{},
                         withFooter({T(Title, 24, 275.7, 4), T(Note, 24 + 68 + 10, 276.5, 3), R(20, 282, 170, -8),
                                     T(Addresses[0], 24, 269, 3), T(Addresses[1], 24, 264, 3)}),
                         {0, 15, 1, 1, 15, 1}},
                        {"title page out of range: the block on page 0, the index recorded",
                         1,
                         With([](Input& in) {
                             in.headerPage = 7;
                             in.addressCount = 0;
                         }),
                         withFooter({T(Title, 24, 275.7, 4), T(Note, 102, 276.5, 3), R(20, 282, 170, -8)}),
                         {7, 15, 1, 1, 15, 1}},
                        {"the title on the lower page",
                         1,
                         With([](Input& in) {
                             // The lower sheet's top edge is y = 0, so the frame's top is -15 and
                             // the title line -21.3.
                             in.headerPage = 1;
                             in.addressCount = 0;
                             in.footer.clear();
                         }),
                         {T(Title, 24, -21.3, 4), T(Note, 102, -20.5, 3), R(20, -15, 170, -8)},
                         {1, 15, 1, -1, 0, 0}},
                        {"empty title and note: no frame, addresses from 5 below the title line",
                         1,
                         With([](Input& in) {
                             // Without a frame the rows start right below the title line at 282 -
                             // 5 = 277.
                             in.title.clear();
                             in.note.clear();
                             in.footer.clear();
                         }),
                         {T(Addresses[0], 24, 277, 3), T(Addresses[1], 24, 272, 3)},
                         {0, 15, 1, -1, 0, 0}},
                        {"footer page out of range: recorded, not drawn",
                         1,
                         With([](Input& in) {
                             in.footerPage = 5;
                             in.addressCount = 0;
                         }),
                         {T(Title, 24, 275.7, 4), T(Note, 102, 276.5, 3), R(20, 282, 170, -8)},
                         {0, 15, 1, 5, 15, 1}},
                        {"a footer of two rows, read from the top, the frame 14 high",
                         1,
                         With([](Input& in) {
                             // 35 characters are 70 bytes, exactly one row, so the closing
                             // character goes to a second one.
                             in.footer = Chars(35) + QStringLiteral("終");
                             in.addressCount = 0;
                             // Two rows make the frame 14 high, so its top is 30 + 14 = 44 above
                             // the sheet's bottom edge.
                             in.footerPos = 30;
                         }),
                         {T(Title, 24, 275.7, 4), T(Note, 102, 276.5, 3), R(20, 282, 170, -8),
                          T(Chars(35), 24, -297 + 44 - 6.3, 4), T(QStringLiteral("終"), 24, -297 + 44 - 12.3, 4),
                          R(20, -297 + 44, 170, -14)},
                         {0, 15, 1, 1, 30, 2}},
                        {"a note that does not fit: a row of its own ending 4 left of the border, the frame 6 higher",
                         1,
                         With([](Input& in) {
                             // The title is 140 long, so the note would run from 174 to 216, past
                             // the border at 190. Its own row lies at 282 - 12 + 0.5 = 270.5.
                             in.title = Chars(35);
                             in.addressCount = 1;
                             in.footer.clear();
                         }),
                         {T(Chars(35), 24, 275.7, 4), T(Note, 190 - 42 - 4, 270.5, 3), R(20, 282, 170, -14),
                          T(Addresses[0], 24, 263, 3)},
                         {0, 15, 2, -1, 0, 0}},
                        {"second text and note both overflow",
                         1,
                         With([](Input& in) {
                             in.title = QStringLiteral("山田太郎");
                             // After the title this text would run from 50 to 210. In its own row
                             // it ends at 24 + 160 = 184 and is not split, although its 80 bytes
                             // exceed the title's 70. The note would then start at 194 and needs a
                             // third row.
                             in.document = Chars(40, u'書');
                             in.addressCount = 1;
                             in.footer.clear();
                         }),
                         {T(QStringLiteral("山田太郎"), 24, 275.7, 4), T(Chars(40, u'書'), 24, 270, 4),
                          T(Note, 144, 264.5, 3), R(20, 282, 170, -20), T(Addresses[0], 24, 257, 3)},
                         {0, 15, 3, -1, 0, 0}},
                        {"a title of three rows: frame 20",
                         1,
                         With([](Input& in) {
                             // The pieces are 35, 35 and 10 characters, and the note follows the
                             // last one at 24 + 40 + 10 = 74.
                             in.title = Chars(80);
                             in.addressCount = 0;
                             in.footer.clear();
                         }),
                         {T(Chars(35), 24, 275.7, 4), T(Chars(35), 24, 269.7, 4), T(Chars(10), 24, 263.7, 4),
                          T(Note, 74, 264.5, 3), R(20, 282, 170, -20)},
                         {0, 15, 3, -1, 0, 0}},
                        // Sheets of 420 x 594: border 40, positions 30, texts unchanged; the
                        // title wraps at 2 x floor(336 / 4.68) = 142 bytes.
                        {"scale 0.5",
                         0.5,
                         With([](Input& in) {
                             // 71 characters are exactly the 142 bytes of one row. The note then
                             // runs from 338 to 380, right up to the border at 420 - 40, so this
                             // also shows that a note ending exactly on the border still fits.
                             in.title = Chars(71);
                             in.addressCount = 1;
                         }),
                         {T(Chars(71), 44, 557.7, 4), T(Note, 44 + 284 + 10, 558.5, 3), R(40, 564, 340, -8),
                          T(Addresses[0], 44, 551, 3), T(Footer, 44, -594 + 38 - 6.3, 4), R(40, -594 + 38, 340, -8)},
                         {0, 15, 1, 1, 15, 1}},
                    });
}

// The horizontal frames' width is the page width less the borders rounded
// to a whole unit, halves to the even neighbour.
TEST(PrintDecoration, HorizontalFrameWidthRoundsHalfToEven) {
    // Less the two borders of 20 these are 170.5, 171.5, 170.4 and 170.6. Rounding halves up would
    // give 171 for the first and cutting off would give 171 for the second, so the pair of halves
    // tells the rules apart.
    const struct { double pageWidth, frameWidth; } cases[] = {{210.5, 170}, {211.5, 172}, {210.4, 170}, {210.6, 171}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageWidth);
        PrintPreviewState state;
        DgLoadSetting(state);
        PrintPageData record;
        record.pages = {{0, 0, c.pageWidth, 297}};
        record.flags = {0};
        record.pageCount = 1;
        SetPrintPage(state, record);
        // Title and footer both have text, and both go to page 0 because there is just one sheet,
        // so the drawing holds two frames.
        DgSetDecorationH(state, 0, 15, Title, QString(), QString(), {}, 0, 0, 15, Footer);
        std::vector<double> widths;
        for (const CanvasEntity* e : state.document.entities())
            if (e->typeName() == QStringLiteral("VDRECT"))
                widths.push_back(e->width());
        // Comparing the whole list checks the number of frames as well as the width of both.
        EXPECT_EQ(widths, (std::vector<double>{c.frameWidth, c.frameWidth}));
    }
}

// An address count beyond the lines handed over draws the lines there are;
// a preview without pages is an error for the caller's handler.
TEST(PrintDecoration, AddressCountAndMissingPages) {
    PrintPreviewState state;
    Preview(state, true, 1);
    // With the title, note and footer empty no frame or other text is made, so the entity count is
    // the number of address lines drawn: 2, although 5 were asked for.
    DgSetDecoration(state, 0, 15, QString(), QString(), QString(), Addresses, 5, 0, 15, QString());
    EXPECT_EQ(state.document.entityCount(), 2);

    // The settings are loaded but SetPrintPage is not called, so the page list stays empty and
    // there is no page 0 to fall back to.
    PrintPreviewState empty;
    DgLoadSetting(empty);
    EXPECT_THROW(DgSetDecoration(empty, 0, 15, Title, QString(), Note, {}, 0, 0, 15, Footer), RuntimeError);
    EXPECT_THROW(DgSetDecorationH(empty, 0, 15, Title, QString(), Note, {}, 0, 0, 15, Footer), RuntimeError);
}
