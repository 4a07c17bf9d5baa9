// The check of a statutory list's composed pages before printing: each kind
// of fault found and named by person, the question it asks, and the print,
// the preview's 印刷 and the Word export stopping on No. Then real lists
// laid out by 人物整列 and printed to PDF: the check finds nothing and the
// PDF's text holds every person, 作成日 and 作成者.
#include "output/PrintPageCheck.h"

#include "drawing/PageMargins.h"
#include "drawing/modDgAutoLayout.h"
#include "drawing/support/ListFamily.h"
#include "output/ImageExport.h"
#include "output/PrintDecoration.h"
#include "output/PrintOut.h"
#include "output/WordDocumentBuilder.h"
#include "output/support/PrintToPdf.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/word/support/DocxRender.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString Taro = QStringLiteral("山田　太郎");
const QString Hanako = QStringLiteral("山田　花子");
const QString Ichiro = QStringLiteral("山田　一郎");

// Two A4 portrait pages stacked as the page grid lays them (page 2 300
// below page 1), both printed, page 2 the last; the list's preset margins
// (10/31/10/20, certification band 50, title at 25); the creator block
// drawn on page 2 where it stands by default (x 87 to 195, 224 to 246
// below the page's top); 太郎 on page 1 and 花子 on page 2, both well inside.
void TwoPageList(PrintPreviewState& s) {
    s.figureType = DiagramKind::StatutoryList;
    s.pages = {{0, -297, 210, 0}, {0, -597, 210, -300}};
    s.flags = {0, 0};
    s.pageCount = 2;
    s.scale = 1.0;
    s.margins.left = 10;
    s.margins.top = 31;
    s.margins.right = 10;
    s.margins.bottom = 20;
    s.margins.certification = 50;
    s.margins.titlePosition = 25;
    s.margins.titleLines = 1;
    s.footerPage = 1;
    DgAddDecorationFrame(s, {87, -546}, 108, 22);
    s.personBoxes = {{Taro, {20, -80, 60, -40}}, {Hanako, {20, -400, 60, -360}}};
}

QString Kinds(const std::vector<PrintFault>& faults, const PrintPreviewState& s) {
    QStringList out;
    for (const PrintFault& f : faults) {
        QString line = QString::number(int(f.kind)) + u' ' + s.personBoxes[size_t(f.box)].name;
        if (f.other >= 0)
            line += u' ' + s.personBoxes[size_t(f.other)].name;
        out << line;
    }
    return out.join(u'|');
}

} // namespace

// Each kind of fault, with 一郎 (or a page left out) making it; the message
// names the person on the line of that kind.
TEST(PrintPageCheck, FindsEachFaultAndNamesThePerson) {
    using K = PrintFaultKind;
    struct Case {
        const char* what;
        CanvasBox ichiro;        // 一郎's box; empty: none
        PagePrintFlag page2Flag; // 2: page 2 left out of this print
        K kind;
        const char* line; // the message's line naming the person
    } cases[] = {
        {"across page 1's bottom edge", {20, -310, 60, -280}, 0, K::Cut, "用紙の端や余白で切れる：山田　一郎"},
        {"in page 1's bottom margin", {20, -290, 60, -270}, 0, K::Cut, "用紙の端や余白で切れる：山田　一郎"},
        {"beside the pages", {230, -100, 270, -60}, 0, K::OffPage, "印刷するページにない：山田　一郎"},
        {"on a page left out", {}, 2, K::OffPage, "印刷するページにない：山田　花子"},
        {"on 太郎's box", {40, -90, 80, -50}, 0, K::Overlap, "ほかの人物と重なる：山田　太郎と山田　一郎"},
        {"in page 2's title", {20, -335, 60, -320}, 0, K::Title, "タイトルに重なる：山田　一郎"},
        {"in the creator block", {100, -540, 140, -500}, 0, K::Creator, "作成者欄に重なる：山田　一郎"},
        {"in the certification band", {20, -580, 60, -550}, 0, K::Certification, "認証文貼付欄に重なる：山田　一郎"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintPreviewState s;
        TwoPageList(s);
        s.flags[1] = c.page2Flag;
        if (c.ichiro.maxX > c.ichiro.minX)
            s.personBoxes.push_back({Ichiro, c.ichiro});
        const std::vector<PrintFault> faults = CheckPrintPages(s);
        ASSERT_EQ(faults.size(), 1u) << Kinds(faults, s).toStdString();
        EXPECT_EQ(faults[0].kind, c.kind) << Kinds(faults, s).toStdString();
        const QString message = PrintFaultMessage(s, faults, QStringLiteral("印刷"));
        EXPECT_TRUE(message.split(QStringLiteral("\r\n")).contains(QString::fromUtf8(c.line))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral("このまま印刷しますか？"))) << message.toStdString();

        // The question: No goes back, Yes goes on; the box at fault is
        // marked either way.
        for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
            ScriptedUi ui;
            ui.answer(answer);
            EXPECT_EQ(ConfirmPrintPages(s, QStringLiteral("印刷"), QStringLiteral("印刷"), nullptr),
                      answer == MsgResult::Yes);
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(ui.boxes()[0].defaultButton, 2) << "going back is the default";
            EXPECT_TRUE(ui.boxes()[0].text.contains(QString::fromUtf8(c.line)));
            EXPECT_FALSE(s.faultyBoxes.empty());
        }
    }
}

// The list ends at its last closing note 「以下余白」 (the lowest on the last
// page, in print order, that has one): a box whose top lies below it, or on
// a later page, is named; the notes of an older list, one on every page, do
// not name the boxes of the pages after them. A person apart from the
// decedent's family is named wherever the box lies.
TEST(PrintPageCheck, NamesBoxesAfterTheClosingNoteAndPersonsApart) {
    struct Case {
        const char* what;
        std::vector<double> noteBaselines; // x 40 each
        bool hanakoApart;
        const char* named; // the message's line, or "" for no finding
    } cases[] = {
        {"a note on every page, the last above the creator block", {-270, -522}, false, ""},
        {"the last note just below 花子", {-270, -407}, false, ""},
        {"the last note moved above 花子", {-270, -355}, false, "「以下余白」より後にある：山田　花子"},
        {"one note on page 1, 花子 on page 2", {-100}, false, "「以下余白」より後にある：山田　花子"},
        {"花子 apart from the family", {-407}, true, "被相続人の家族とつながっていない：山田　花子"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintPreviewState s;
        TwoPageList(s);
        for (double y : c.noteBaselines)
            s.document.addText(QStringLiteral("以下余白"), {40, y}, 4.0);
        s.personBoxes[1].apart = c.hanakoApart;
        const std::vector<PrintFault> faults = CheckPrintPages(s);
        if (!*c.named) {
            EXPECT_TRUE(faults.empty()) << Kinds(faults, s).toStdString();
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << Kinds(faults, s).toStdString();
        const QString message = PrintFaultMessage(s, faults, QStringLiteral("印刷"));
        EXPECT_TRUE(message.split(QStringLiteral("\r\n")).contains(QString::fromUtf8(c.named)))
            << message.toStdString();
    }
}

// A page left to print on which no person box lies is named by its number
// in print order, the number the print gives it, beside what is named of
// the persons; the question comes for it alone too. A page left out is no
// page of the print.
TEST(PrintPageCheck, NamesAPageWithoutAPerson) {
    struct Case {
        const char* what;
        bool thirdPage;          // a third page below page 2, printed last
        PagePrintFlag page2Flag; // 2: page 2 left out of this print
        CanvasBox hanako;        // 花子's box
        const char* heading;     // the message's first line
        const char* pages;       // the line naming the empty pages
    } cases[] = {
        {"花子 moved onto page 1", false, 0, {20, -120, 60, -90},
         "このまま印刷すると、人物のないページが印刷されます。", "人物のないページ：２ページ目"},
        {"花子 in page 1's bottom margin", false, 0, {20, -290, 60, -270},
         "このまま印刷すると、次の人物が正しく印刷されません。", "人物のないページ：２ページ目"},
        {"a third page, nobody on it", true, 0, {20, -400, 60, -360},
         "このまま印刷すると、人物のないページが印刷されます。", "人物のないページ：３ページ目"},
        {"a third page, page 2 left out", true, 2, {20, -120, 60, -90},
         "このまま印刷すると、人物のないページが印刷されます。", "人物のないページ：２ページ目"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintPreviewState s;
        TwoPageList(s);
        if (c.thirdPage) {
            s.pages.push_back({0, -897, 210, -600});
            s.flags.push_back(0);
            s.pageCount = 3;
            s.footerPage = 2;
        }
        s.flags[1] = c.page2Flag;
        s.personBoxes[1].outline = c.hanako;
        const QStringList lines =
            PrintFaultMessage(s, CheckPrintPages(s), QStringLiteral("印刷")).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.front(), QString::fromUtf8(c.heading)) << lines.join(u'|').toStdString();
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.pages))) << lines.join(u'|').toStdString();
        EXPECT_EQ(lines.back(), QStringLiteral("このまま印刷しますか？"));

        ScriptedUi ui;
        ui.answer(MsgResult::No);
        EXPECT_FALSE(ConfirmPrintPages(s, QStringLiteral("印刷"), QStringLiteral("印刷"), nullptr));
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_TRUE(ui.boxes()[0].text.contains(QString::fromUtf8(c.pages)));
    }
}

// One question per print: once the user chose to print with the findings
// (the question before the preview), the preview's 印刷 does not ask about
// the same boxes again; findings that differ (a page left out since) and a
// question answered No ask again.
TEST(PrintPageCheck, AsksOnceAboutTheSameFindings) {
    struct Case {
        const char* what;
        MsgResult first;
        PagePrintFlag page2Flag; // page 2's flag at the second check
        const char* secondVerb;  // the action of the second check
        bool askedAgain;         // answered Yes where asked
    } cases[] = {
        {"the same findings after Yes", MsgResult::Yes, 0, "印刷", false},
        {"the same findings for the images after Yes", MsgResult::Yes, 0, "出力", false},
        {"another person at fault after Yes", MsgResult::Yes, 2, "印刷", true},
        {"the same findings after No", MsgResult::No, 0, "印刷", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintPreviewState s;
        TwoPageList(s);
        s.personBoxes.push_back({Ichiro, {20, -290, 60, -270}}); // in page 1's bottom margin
        ScriptedUi ui;
        ui.answer(c.first);
        EXPECT_EQ(ConfirmPrintPages(s, QStringLiteral("印刷"), QStringLiteral("印刷"), nullptr),
                  c.first == MsgResult::Yes);
        s.flags[1] = c.page2Flag;
        if (c.askedAgain)
            ui.answer(MsgResult::Yes);
        EXPECT_TRUE(ConfirmPrintPages(s, QStringLiteral("印刷"), QString::fromUtf8(c.secondVerb), nullptr));
        EXPECT_EQ(ui.boxes().size(), c.askedAgain ? 2u : 1u);
        EXPECT_FALSE(s.faultyBoxes.empty()) << "the boxes stay marked";
    }
}

// Boxes that print as they should, boxes that only touch, and an
// explanation diagram: nothing found, nothing asked, nothing marked.
TEST(PrintPageCheck, SoundPagesPassWithoutAQuestion) {
    PrintPreviewState s;
    TwoPageList(s);
    s.personBoxes.push_back({Ichiro, {60, -80, 100, -40}});                        // touches 太郎's right side
    s.personBoxes.push_back({QStringLiteral("山田　次郎"), {10, -277, 50, -250}}); // on the margins' lines
    s.faultyBoxes = {{0, 0, 1, 1}};
    EXPECT_TRUE(CheckPrintPages(s).empty()) << Kinds(CheckPrintPages(s), s).toStdString();
    ScriptedUi ui;
    EXPECT_TRUE(ConfirmPrintPages(s, QStringLiteral("印刷"), QStringLiteral("印刷"), nullptr));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_TRUE(s.faultyBoxes.empty()) << "the marks of an earlier check go";

    s.figureType = DiagramKind::Explanation;
    s.personBoxes.push_back({Ichiro, {230, -100, 270, -60}});
    EXPECT_TRUE(CheckPrintPages(s).empty());
}

namespace {

QString WithoutBlanks(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("[\\s\\x{3000}]")));
}

// A run of the PDF's text at its place on the page (points, y downwards):
// the words of one line that follow each other closely, as one text of a
// box prints (a digit of the other width splits it into words).
struct PlacedWord {
    int page = 0;
    double x = 0, y = 0, right = 0;
    QString text;
};

// The words of the PDF joined into runs.
std::vector<PlacedWord> PlacedWords(const std::vector<PdfWord>& pdfWords) {
    constexpr double SameLine = 0.5;
    constexpr double WordGap = 4; // points: closer than a box's column gap
    std::vector<PlacedWord> words;
    for (const PdfWord& p : pdfWords) {
        const PlacedWord w{p.page, p.left, p.top, p.right, p.text};
        if (!words.empty() && words.back().page == w.page && std::fabs(words.back().y - w.y) <= SameLine &&
            w.x >= words.back().right && w.x - words.back().right <= WordGap) {
            words.back().text += w.text;
            words.back().right = w.right;
        } else {
            words.push_back(w);
        }
    }
    return words;
}

// Whether the text is printed whole: it starts a word and goes on in the
// words that start at the same left edge on the lines below, as a box's
// wrapped address does. Digits count alike in either width, as the list
// writes them full-width.
bool PrintedWhole(const std::vector<PlacedWord>& words, const QString& text) {
    constexpr double SameEdge = 0.5;
    constexpr double NextLine = 16; // points: under two lines of box text
    const auto plain = [](const QString& s) { return WithoutBlanks(s).normalized(QString::NormalizationForm_KC); };
    const QString wanted = plain(text);
    for (const PlacedWord& first : words) {
        QString got = plain(first.text);
        if (got.isEmpty() || !wanted.startsWith(got))
            continue;
        double y = first.y;
        while (got.size() < wanted.size()) {
            const PlacedWord* next = nullptr;
            for (const PlacedWord& w : words)
                if (w.page == first.page && std::fabs(w.x - first.x) <= SameEdge && w.y > y && w.y - y <= NextLine &&
                    (!next || w.y < next->y))
                    next = &w;
            if (!next)
                break;
            got += plain(next->text);
            y = next->y;
        }
        if (got == wanted)
            return true;
    }
    return false;
}

} // namespace

// Ten children entered one under the other run off the page: the Word
// export, the preview's 印刷 and its image export ask first, and No writes
// and prints nothing.
TEST(PrintPageCheck, WordExportAndPrintStopOnNo) {
    ListFamily f(1);
    f.TenChildren();
    const PrintComposition texts = ListTexts(f.state());
    QTemporaryDir dir;
    const QString docx = dir.filePath(QStringLiteral("list.docx"));
    {
        ScriptedUi ui;
        ui.answer(MsgResult::No);
        EXPECT_FALSE(ExportWord(f.state(), docx, texts));
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("Word出力"));
        EXPECT_TRUE(
            ui.boxes()[0].text.startsWith(QStringLiteral("このまま出力すると、次の人物が正しく出力されません。")));
        EXPECT_TRUE(ui.boxes()[0].text.endsWith(QStringLiteral("このまま出力しますか？")));
        EXPECT_TRUE(ui.boxes()[0].text.contains(f.names.back())) << ui.boxes()[0].text.toStdString();
        EXPECT_FALSE(QFile::exists(docx));
    }
    {
        ScriptedUi ui;
        ui.answer(MsgResult::Yes);
        EXPECT_TRUE(ExportWord(f.state(), docx, texts));
        EXPECT_TRUE(QFile::exists(docx));
    }

    PrintPreviewState print;
    ASSERT_TRUE(ComposeWordPrint(f.state(), texts, print));
    ASSERT_FALSE(print.personBoxes.empty()) << "the composition records the boxes";
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    ScriptedUi ui;
    ui.setInstalledPrinters({QStringLiteral("PDF")});
    ui.answer(MsgResult::No);
    CanvasPrintDevice printer;
    PrinterMemory memory;
    EXPECT_FALSE(PrintOut(print, printer, memory, nullptr));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("印刷"));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(print.faultyBoxes.empty()) << "the preview marks them";

    // The preview's image export asks as well, before its dialog.
    ScriptedUi images;
    images.answer(MsgResult::No);
    ImageExportMemory imageMemory;
    mnuFileExportImage(print, imageMemory, nullptr);
    ASSERT_EQ(images.boxes().size(), 1u);
    EXPECT_EQ(images.boxes()[0].title, QStringLiteral("画像出力"));
    EXPECT_TRUE(images.boxes()[0].text.endsWith(QStringLiteral("このまま出力しますか？")));
    EXPECT_FALSE(imageMemory.confirmed) << "no image dialog was answered";
}

// Lists laid out by 人物整列 and printed to PDF: the check finds nothing,
// and the PDF's text holds every person the list names, 作成日 and 作成者;
// the ten children on two pages and on one at the scale offered, sixteen
// persons on the two sheets offered, the grandchildren with long addresses
// on one page at 100 % (the addresses wrapped to it), and the grandchildren laid out before
// 相続設定, whose renewal then gives the heirs their addresses (the
// granddaughter's too long for the room right of her box). Every heir's
// address is in the text whole. QUORVANE_SCREENSHOTS keeps the pages as
// PNG and PDF.
TEST(PrintPageCheck, AlignedListsPrintEveryHeir) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not found: install poppler-utils";
    enum class Family { Children, Grandchildren, HeirsSetAfterAlignment };
    struct Case {
        const char* name;
        int16_t sheets;
        Family family;
        int children;                    // the sons, for Family::Children
        const char* offer;               // the button taken from the alignment's offer; "" for none
        std::vector<const char*> absent; // persons the list shows without a name
    } cases[] = {
        {"ten-children", 2, Family::Children, 10, "", {}},
        {"ten-children-one-page", 1, Family::Children, 10, "縮尺を70%にする", {}},
        {"sixteen-two-pages-offered", 1, Family::Children, 14, "用紙を縦2枚にする", {}},
        {"grandchildren", 1, Family::Grandchildren, 0, "", {"山田　一郎"}},
        {"heirs-set-after-alignment", 1, Family::HeirsSetAfterAlignment, 0, "", {"山田　一郎"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListFamily f(c.sheets);
        if (c.family == Family::Children)
            f.Children(c.children);
        else if (c.family == Family::Grandchildren)
            f.Grandchildren();
        else
            f.GrandchildrenWithoutHeirs();
        {
            ScriptedUi ui;
            ui.answer(MsgResult::Yes);
            if (*c.offer)
                ui.answerChoice(QString::fromUtf8(c.offer));
            mnuMapAutoLayout_Click(f.state());
        }
        if (c.family == Family::HeirsSetAfterAlignment)
            f.SetGrandchildrenHeirs();
        PrintPreviewState print;
        ASSERT_TRUE(ComposeWordPrint(f.state(), ListTexts(f.state()), print));
        EXPECT_EQ(Kinds(CheckPrintPages(print), print), QString());

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
        {
            ScriptedUi ui;
            ui.setInstalledPrinters({QStringLiteral("PDF")});
            ASSERT_TRUE(PrintToPdf(ui, print, pdf));
            EXPECT_TRUE(ui.boxes().empty()) << "no fault to ask about";
        }
        QString text, error;
        // Laid out as printed, so that a name's surname and given name, two
        // texts of one row, come out on one line.
        ASSERT_TRUE(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, 60000,
                            text, error))
            << error.toStdString();
        const QString flat = WithoutBlanks(text);
        // Every word at its place, for the lines of a wrapped address.
        const std::optional<std::vector<PdfWord>> placed = PdfWords(pdf);
        ASSERT_TRUE(placed);
        const std::vector<PlacedWord> words = PlacedWords(*placed);
        for (size_t k = 0; k < f.names.size(); ++k) {
            const bool named = std::none_of(c.absent.begin(), c.absent.end(),
                                            [&](const char* a) { return f.names[k] == QString::fromUtf8(a); });
            if (named) {
                EXPECT_TRUE(flat.contains(WithoutBlanks(f.names[k]))) << f.names[k].toStdString();
            }
            PersonData person;
            ASSERT_TRUE(f.state().gclsPerson.GetPersonData(f.personIds[k], person));
            if (named && !person.address.isEmpty()) {
                EXPECT_TRUE(PrintedWhole(words, person.address)) << person.address.toStdString();
            }
        }
        for (const QString& expected :
             {QStringLiteral("作成日"), QStringLiteral("作成者"), QStringLiteral("令和６年４月１日"),
              QStringLiteral("鈴木一郎"), QStringLiteral("以下余白")})
            EXPECT_EQ(flat.count(expected), 1) << expected.toStdString();

        const QString keep = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            const QString kept = QDir(keep).filePath(QStringLiteral("list-%1.pdf").arg(QString::fromUtf8(c.name)));
            QFile::remove(kept);
            QFile::copy(pdf, kept);
            QString out;
            RunTool(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdf,
                     QDir(keep).filePath(QStringLiteral("list-%1").arg(QString::fromUtf8(c.name)))},
                    60000, out, error);
        }
    }
}

// A title the user made long enough to wrap onto a second line takes that
// line's room on every page: 人物整列 lays no box into it, and the check of
// the composed pages, reading the same band, finds nothing. The title
// carries the page's ordinal, "(1/2)", on every page, and the boxes that
// start a page below the first come up against its band.
TEST(PrintPageCheck, AlignedListsKeepClearOfAWrappedTitle) {
    const QString title =
        QStringLiteral("被相続人　山田太郎　法定相続情報（令和六年四月一日相続開始　東京都千代田区）");
    struct Case {
        const char* name;
        int16_t sheets;
        int children;
    } cases[] = {
        {"two-pages", 2, 10},
        {"three-pages", 3, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListFamily f(c.sheets);
        f.Children(c.children);
        f.state().PrintSettingInfo.TitleEdited = 1;
        f.state().PrintSettingInfo.Title = title;
        {
            ScriptedUi ui;
            ui.answer(MsgResult::Yes);
            mnuMapAutoLayout_Click(f.state());
        }
        const DiagramState& state = f.state();
        PrintComposition texts;
        texts.info = state.PrintSettingInfo;
        texts.info.PrintCreator = 1;
        PrintPreviewState print;
        ASSERT_TRUE(ComposeWordPrint(state, MakeOutputComposition(state, texts), print));
        ASSERT_GE(print.margins.titleLines, 2) << "the title does not wrap";
        EXPECT_EQ(Kinds(CheckPrintPages(print), print), QString());

        // The band the layout kept free is the band the check reads.
        const PageMargins laid = ListMarginsOf(state.PaperSetting, state.Pages, state.DrawScale, title);
        ASSERT_EQ(print.pages.size(), state.Pages.Areas.size());
        for (size_t k = 0; k < print.pages.size(); ++k) {
            const CanvasBox checked = ListTitleBand(print.pages[k], print.margins, print.scale);
            const CanvasBox kept = ListTitleBand(print.pages[k], laid, state.DrawScale);
            EXPECT_DOUBLE_EQ(kept.minY, checked.minY) << "page " << k;
            EXPECT_DOUBLE_EQ(kept.maxY, checked.maxY) << "page " << k;
        }
    }
}

// At 50 % the pages are twice as large in drawing units and the 10 mm
// margins 20 units wide: a box 5 units past the right margin is cut, one 5
// units inside it prints.
TEST(PrintPageCheck, MarginsFollowTheScale) {
    PrintPreviewState s;
    TwoPageList(s);
    s.scale = 0.5;
    s.pages = {{0, -594, 420, 0}, {0, -1194, 420, -600}};
    s.document.clear();
    s.personBoxes = {{Taro, {370, -100, 395, -70}}, {Ichiro, {380, -200, 405, -170}}};
    const std::vector<PrintFault> faults = CheckPrintPages(s);
    ASSERT_EQ(faults.size(), 1u) << Kinds(faults, s).toStdString();
    EXPECT_EQ(faults[0].kind, PrintFaultKind::Cut);
    EXPECT_EQ(s.personBoxes[size_t(faults[0].box)].name, Ichiro);
}
