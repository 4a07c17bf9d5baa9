// The exported .docx as LibreOffice lays it out, held against the print of
// the same diagram: the family of six in vertical and in horizontal writing
// and a statutory list of two pages, converted in one LibreOffice run. Every
// text of the print is found whole in the converted document, inside its own
// box and on the page, and the relation lines reach the boxes they join. The
// print's own PDF is read the same way, so that the checks are known to hold
// for the print itself.
#include "output/WordDocumentBuilder.h"
#include "output/WordPageShapes.h"
#include "output/support/PrintToPdf.h"
#include "output/support/WordFamily.h"

#include "drawing/DgCanvasNames.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/word/support/DocxRender.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>

namespace {

double mtp(double mm) {
    return mm * 72.0 / 25.4;
}

// One word as pdftotext finds it, in points from the page's top-left corner.
struct PdfWord {
    QRectF box;
    QString text;
};

struct PdfText {
    QSizeF pageSize;
    std::vector<std::vector<PdfWord>> pages;
};

// The words of every page with their boxes (pdftotext -bbox).
PdfText ReadPdfWords(const QString& pdf, QString& error) {
    PdfText out;
    QString html;
    if (!RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, 60000, html, error))
        return out;
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>|</page>"));
    qsizetype at = 0;
    for (QRegularExpressionMatch p = page.match(html); p.hasMatch(); p = page.match(html, at)) {
        out.pageSize = QSizeF(p.captured(1).toDouble(), p.captured(2).toDouble());
        out.pages.emplace_back();
        at = p.capturedEnd();
        for (QRegularExpressionMatch w = word.match(html, at); w.hasMatch(); w = word.match(html, at)) {
            at = w.capturedEnd();
            if (w.captured(0) == QLatin1String("</page>"))
                break;
            const QRectF box(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                             QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()));
            QString text = w.captured(5);
            text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            out.pages.back().push_back({box, text});
        }
    }
    return out;
}

QString withoutBlanks(QString text) {
    text.remove(QRegularExpression(QStringLiteral("[\\s\\x{3000}]")));
    return text;
}

// A text of the print drawing on one page: what it says, its box and the box
// of the person frame (or the decoration frame) around it, in page points.
struct PrintedText {
    QString text;
    QRectF box;
    QRectF frame;
    bool vertical = false;
};

// A piece of a relation line on a page, in page points.
struct PrintedLine {
    QPointF from, to;
};

struct PrintedPage {
    QRectF window;                  // the printed window
    std::vector<PrintedText> texts; // wholly inside the window
    std::vector<PrintedLine> lines;
    std::vector<QRectF> personFrames;
};

QRectF pageRect(const PrintPreviewState& print, const PageArea& page, const CanvasBox& box) {
    auto point = [&](double x, double y) {
        return QPointF(mtp((x - std::min(page.x1, page.x2)) * print.scale),
                       mtp((std::max(page.y1, page.y2) - y) * print.scale));
    };
    return QRectF(point(box.minX, box.maxY), point(box.maxX, box.minY)).normalized();
}

// What each page left to print shows, read from the print drawing itself.
std::vector<PrintedPage> PrintedPages(const PrintPreviewState& print) {
    std::vector<PrintedPage> out;
    for (size_t i = 0; i < print.pages.size(); ++i) {
        if (print.flags[i] != 0)
            continue;
        const PageArea& page = print.pages[i];
        const CanvasBox window = PrintedWindow(print, page);
        PrintedPage p;
        p.window = pageRect(print, page, window);
        std::vector<QRectF> frames;
        for (const CanvasEntity* e : print.document.entities()) {
            const CanvasBox b = e->boundingBox();
            if (b.maxX < window.minX || b.minX > window.maxX || b.maxY < window.minY || b.minY > window.maxY)
                continue;
            if (e->kind() == CanvasEntityKind::Rect) {
                frames.push_back(pageRect(print, page, b));
                // The print copies the person boxes onto its base layer;
                // decoration frames and legend swatches lie on their own.
                if (e->layer() != PrintLayer::Decoration)
                    p.personFrames.push_back(frames.back());
            } else if (e->kind() == CanvasEntityKind::Text && !withoutBlanks(e->text()).isEmpty() &&
                       b.minX >= window.minX && b.maxX <= window.maxX && b.minY >= window.minY &&
                       b.maxY <= window.maxY) {
                const QRectF box = pageRect(print, page, b);
                p.texts.push_back({e->text(), box, box, box.height() > box.width() * 1.5});
            } else if ((e->kind() == CanvasEntityKind::Line || e->kind() == CanvasEntityKind::Polyline) &&
                       e->lineType() != CanvasLineType::None &&
                       qGray(print.document.palette().color(e->colorIndex()).rgb()) < 128) {
                // Every dark stroke: the relation lines (copied onto the print's
                // own layer), the decorations' rules and the free figures.
                const std::vector<QPointF> v = e->kind() == CanvasEntityKind::Line
                                                   ? std::vector<QPointF>{e->startPoint(), e->endPoint()}
                                                   : e->vertices();
                for (size_t k = 0; k + 1 < v.size(); ++k) {
                    const QRectF a = pageRect(print, page, {v[k].x(), v[k].y(), v[k].x(), v[k].y()});
                    const QRectF b2 = pageRect(print, page, {v[k + 1].x(), v[k + 1].y(), v[k + 1].x(), v[k + 1].y()});
                    p.lines.push_back({a.topLeft(), b2.topLeft()});
                }
            }
        }
        // A text's frame: the smallest frame that holds its box.
        for (PrintedText& t : p.texts) {
            for (const QRectF& f : frames)
                if (f.adjusted(-0.5, -0.5, 0.5, 0.5).contains(t.box) &&
                    (t.frame == t.box || f.width() * f.height() < t.frame.width() * t.frame.height()))
                    t.frame = f;
        }
        out.push_back(std::move(p));
    }
    return out;
}

// How far around a text's box its words are looked for: a point, less for
// texts so small that their rows lie closer.
double SlackOf(const PrintedText& t) {
    return std::min(1.0, 0.4 * (t.vertical ? t.box.width() : t.box.height()));
}

// The words a rendering shows inside a text's box, in reading order, joined.
QString WordsInBox(const std::vector<PdfWord>& words, const PrintedText& t, double slack) {
    std::vector<const PdfWord*> inside;
    for (const PdfWord& w : words)
        if (t.box.adjusted(-slack, -slack, slack, slack).contains(w.box.center()))
            inside.push_back(&w);
    std::sort(inside.begin(), inside.end(), [&](const PdfWord* a, const PdfWord* b) {
        return t.vertical ? a->box.top() < b->box.top() : a->box.left() < b->box.left();
    });
    QString joined;
    for (const PdfWord* w : inside)
        joined += w->text;
    return withoutBlanks(joined);
}

// A character as a rendering shows it: its centre, in page points.
struct PdfCharacter {
    QString text;
    QPointF centre;
};

// The characters of the words a rendering shows inside a text's box, in
// reading order, each at the centre of its share of its word's box: the
// texts held to this are of full-width characters, each one em along the run.
std::vector<PdfCharacter> CharactersInBox(const std::vector<PdfWord>& words, const PrintedText& t, double slack) {
    std::vector<const PdfWord*> inside;
    for (const PdfWord& w : words)
        if (t.box.adjusted(-slack, -slack, slack, slack).contains(w.box.center()))
            inside.push_back(&w);
    std::sort(inside.begin(), inside.end(), [&](const PdfWord* a, const PdfWord* b) {
        return t.vertical ? a->box.top() < b->box.top() : a->box.left() < b->box.left();
    });
    std::vector<PdfCharacter> out;
    for (const PdfWord* w : inside) {
        const QList<uint> codes = withoutBlanks(w->text).toUcs4();
        for (qsizetype k = 0; k < codes.size(); ++k) {
            const double share = (k + 0.5) / double(codes.size());
            const QPointF centre = t.vertical ? QPointF(w->box.center().x(), w->box.top() + share * w->box.height())
                                              : QPointF(w->box.left() + share * w->box.width(), w->box.center().y());
            const char32_t code = codes[k];
            out.push_back({QString::fromUcs4(&code, 1), centre});
        }
    }
    return out;
}

// Every character of the texts that hold characters beyond the basic plane
// (names and the title with 𠮷, an address with 𡈽) where the print shows
// it, within half a millimetre.
void ExpectRegisterTextsAtThePrints(const PdfText& print, const PdfText& word, const std::vector<PrintedPage>& printed,
                                    int& checked) {
    constexpr double HalfMillimetre = 72 / 25.4 / 2;
    ASSERT_EQ(word.pages.size(), printed.size());
    ASSERT_EQ(print.pages.size(), printed.size());
    for (size_t n = 0; n < printed.size(); ++n) {
        for (const PrintedText& t : printed[n].texts) {
            if (!std::any_of(t.text.begin(), t.text.end(), [](QChar c) { return c.isHighSurrogate(); }))
                continue;
            SCOPED_TRACE(t.text.toStdString());
            const std::vector<PdfCharacter> expected = CharactersInBox(print.pages[n], t, SlackOf(t));
            const std::vector<PdfCharacter> got = CharactersInBox(word.pages[n], t, SlackOf(t));
            ASSERT_EQ(got.size(), expected.size());
            for (size_t k = 0; k < got.size(); ++k) {
                EXPECT_EQ(got[k].text, expected[k].text) << k;
                EXPECT_NEAR(got[k].centre.x(), expected[k].centre.x(), HalfMillimetre) << got[k].text.toStdString();
                // Across a horizontal line a PDF reader places a word's box
                // by the font's ascent and descent as each writer gives
                // them, so only the place along the line is held there.
                if (t.vertical) {
                    EXPECT_NEAR(got[k].centre.y(), expected[k].centre.y(), HalfMillimetre) << got[k].text.toStdString();
                }
            }
            checked += t.vertical ? 1 : 0;
        }
    }
}

// Every printed text found whole in its box, its words within its frame,
// and no word beyond the page.
void ExpectTextsInPlace(const PdfText& pdf, const std::vector<PrintedPage>& printed, const char* what,
                        bool onlyInWindow = false) {
    ASSERT_EQ(pdf.pages.size(), printed.size()) << what;
    for (size_t n = 0; n < printed.size(); ++n) {
        for (const PrintedText& t : printed[n].texts) {
            EXPECT_EQ(WordsInBox(pdf.pages[n], t, SlackOf(t)), withoutBlanks(t.text))
                << what << " page " << n + 1 << " text at " << t.box.x() << "," << t.box.y();
        }
        const QRectF paper(QPointF(0, 0), pdf.pageSize);
        for (const PdfWord& w : pdf.pages[n])
            EXPECT_TRUE(paper.contains(w.box)) << what << " page " << n + 1 << ": " << w.text.toStdString();
        // A text the window cuts shows only its characters inside (a PDF's
        // text keeps the characters a clip hides, so the print's is not
        // read so).
        if (onlyInWindow) {
            for (const PdfWord& w : pdf.pages[n])
                EXPECT_TRUE(printed[n].window.adjusted(-1, -1, 1, 1).contains(w.box.center()))
                    << what << " page " << n + 1 << ": " << w.text.toStdString() << " beyond the window";
        }
        // Words that stand in a person box belong to one of its texts.
        for (const QRectF& frame : printed[n].personFrames) {
            for (const PdfWord& w : pdf.pages[n]) {
                if (!frame.contains(w.box.center()))
                    continue;
                EXPECT_TRUE(frame.adjusted(-1, -1, 1, 1).contains(w.box))
                    << what << " page " << n + 1 << ": " << w.text.toStdString() << " crosses its box";
            }
        }
    }
}

// Dark pixels along every line, just inside both its ends (where a relation
// line meets its box's edge) and in its middle, wherever no box covers it.
void ExpectLinesDrawn(const std::vector<QImage>& images, double dpi, const std::vector<PrintedPage>& printed,
                      const char* what) {
    ASSERT_EQ(images.size(), printed.size()) << what;
    const double k = dpi / 72;
    auto dark = [&](const QImage& image, QPointF p) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint at(int(std::lround(p.x() * k)) + dx, int(std::lround(p.y() * k)) + dy);
                if (image.rect().contains(at) && qGray(image.pixel(at)) < 170)
                    return true;
            }
        return false;
    };
    for (size_t n = 0; n < printed.size(); ++n) {
        for (const PrintedLine& l : printed[n].lines) {
            const QPointF d = l.to - l.from;
            const double length = std::hypot(d.x(), d.y());
            if (length < 2)
                continue;
            const QPointF unit = d / length;
            // Just inside each end (a pixel's width), and the middle.
            for (const QPointF& p : {l.from + unit * 0.8, QPointF((l.from + l.to) / 2), l.to - unit * 0.8}) {
                // Under a box the box's fill hides the line, in print as well.
                const bool underABox =
                    std::any_of(printed[n].personFrames.begin(), printed[n].personFrames.end(),
                                [&](const QRectF& f) { return f.adjusted(0.3, 0.3, -0.3, -0.3).contains(p); });
                if (underABox)
                    continue;
                EXPECT_TRUE(dark(images[n], p))
                    << what << " page " << n + 1 << " line " << l.from.x() << "," << l.from.y() << " - " << l.to.x()
                    << "," << l.to.y() << " at " << p.x() << "," << p.y();
            }
        }
    }
}

// The ink of a text's glyphs across its run, in points: the PDF's page
// rendered around the text's box at a resolution fine enough for the
// smallest texts.
double InkAcross(const QString& pdf, size_t page, const PrintedText& t, const QString& prefix, QString& error) {
    constexpr int Dpi = 1200;
    const double k = Dpi / 72.0;
    // Past the first character, 𠮷, whose face a word processor may set a
    // hair aside: the ink of one face.
    const QRectF box = t.vertical ? t.box.adjusted(0, t.box.width(), 0, 0) : t.box.adjusted(t.box.height(), 0, 0, 0);
    const QRect crop = QRectF(box.topLeft() * k, box.bottomRight() * k).toAlignedRect().adjusted(-4, -4, 4, 4);
    QString output;
    if (!RunTool(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-f"), QString::number(page + 1),
                  QStringLiteral("-l"), QString::number(page + 1), QStringLiteral("-x"), QString::number(crop.x()),
                  QStringLiteral("-y"), QString::number(crop.y()), QStringLiteral("-W"), QString::number(crop.width()),
                  QStringLiteral("-H"), QString::number(crop.height()), QStringLiteral("-gray"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, prefix},
                 60000, output, error))
        return 0;
    const QImage image(prefix + QStringLiteral(".png"));
    int first = -1, last = -1;
    const int lines = t.vertical ? image.width() : image.height();
    const int along = t.vertical ? image.height() : image.width();
    for (int a = 0; a < lines; ++a)
        for (int b = 0; b < along; ++b)
            if (qGray(t.vertical ? image.pixel(a, b) : image.pixel(b, a)) < 128) {
                first = first < 0 ? a : first;
                last = a;
                break;
            }
    return first < 0 ? 0 : (last - first + 1) / k;
}

// The decedent's name in his box at the size the print draws it: the
// nearest size a word processor knows (half points), so no more than a
// quarter point off the print's, whatever the scale.
void ExpectNameSizeAsPrinted(const QString& printPdf, const QString& wordPdf, const std::vector<PrintedPage>& printed,
                             const QString& prefix, int& measured) {
    QString error;
    for (size_t n = 0; n < printed.size(); ++n) {
        for (const PrintedText& t : printed[n].texts) {
            // Written vertically, where the glyphs of both faces stand on one
            // centre line: a horizontal line aligns the faces as each word
            // processor chooses.
            if (!t.vertical || withoutBlanks(t.text) != QString::fromUtf16(u"𠮷田太郎"))
                continue;
            const double height = t.vertical ? t.box.width() : t.box.height();
            const double print = InkAcross(printPdf, n, t, prefix + QStringLiteral("-print"), error);
            const double word = InkAcross(wordPdf, n, t, prefix + QStringLiteral("-docx"), error);
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
            ASSERT_GT(print, height / 2) << "the print's name is drawn";
            // The ink is some nine tenths of the size.
            EXPECT_NEAR(word, print, print / height * 0.25 + 0.05) << "a name of " << height << " points";
            ++measured;
        }
    }
}

// A person box that reaches across a window's right edge shows up to the
// edge and nothing beyond it: its frame's top and bottom lines just inside,
// white paper from just beyond the edge to the box's end.
void ExpectBoxesCutAtTheWindow(const std::vector<QImage>& images, double dpi, const std::vector<PrintedPage>& printed,
                               int& cut, const char* what) {
    ASSERT_EQ(images.size(), printed.size()) << what;
    const double k = dpi / 72;
    auto inked = [&](const QImage& image, double x, double y) {
        const QPoint at(int(std::lround(x * k)), int(std::lround(y * k)));
        if (!image.rect().contains(at))
            return false;
        const QRgb c = image.pixel(at);
        return qRed(c) < 230 || qGreen(c) < 230 || qBlue(c) < 230;
    };
    auto inkedNear = [&](const QImage& image, double x, double y) {
        for (double dy = -1; dy <= 1; dy += 0.5)
            if (inked(image, x, y + dy))
                return true;
        return false;
    };
    for (size_t n = 0; n < printed.size(); ++n) {
        const QRectF window = printed[n].window;
        for (const QRectF& frame : printed[n].personFrames) {
            if (frame.left() >= window.right() - 2 || frame.right() <= window.right() + 2)
                continue;
            ++cut;
            for (double y : {frame.top(), frame.bottom()})
                EXPECT_TRUE(inkedNear(images[n], window.right() - 1.5, y))
                    << what << " page " << n + 1 << ": the frame's line at " << y << " inside the window";
            const double end = std::min(frame.right() + 1, images[n].width() / k - 1);
            for (double y = frame.top() - 1; y <= frame.bottom() + 1; y += 0.5) {
                for (double x = window.right() + 0.6; x < end; x += 0.5) {
                    if (inked(images[n], x, y)) {
                        ADD_FAILURE() << what << " page " << n + 1 << ": the box shows at " << x << "," << y
                                      << ", beyond the window's edge at " << window.right();
                        y = frame.bottom() + 1;
                        break;
                    }
                }
            }
        }
    }
}

struct Case {
    const char* name;
    int16_t type;
    int16_t direction;
    int16_t pages;
    bool boxAcrossEdge = false; // the granddaughter's box across page 1's right window edge
    double scale = 0.6;
};

} // namespace

TEST(WordExportInLibreOffice, ShowsWhatThePrintShows) {
    if (SofficeProgram().isEmpty()) {
        if (!qEnvironmentVariableIsEmpty("CI"))
            FAIL() << "soffice not found: libreoffice-writer-nogui is in the package list";
        GTEST_SKIP() << "soffice not found: install libreoffice-writer-nogui";
    }
    const Case cases[] = {
        {"vertical", DiagramKind::Explanation, WritingDirection::Vertical, 1},
        {"horizontal", DiagramKind::Explanation, WritingDirection::Horizontal, 1},
        {"statutory", DiagramKind::StatutoryList, WritingDirection::Horizontal, 2},
        {"page edge", DiagramKind::Explanation, WritingDirection::Horizontal, 2, true},
        // Small texts: a box's rows are about 1.4 points high at 21 %.
        {"vertical at 21 %", DiagramKind::Explanation, WritingDirection::Vertical, 1, false, 0.21},
        {"horizontal at 10 %", DiagramKind::Explanation, WritingDirection::Horizontal, 1, false, 0.1},
    };
    QTemporaryDir dir;
    ScriptedUi ui;
    ui.setInstalledPrinters({QStringLiteral("Office")});
    std::vector<std::unique_ptr<WordFamily>> families;
    std::vector<std::vector<PrintedPage>> printed;
    QStringList docxFiles;
    QStringList printPdfs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        families.push_back(std::make_unique<WordFamily>(c.type, c.direction, c.pages, nullptr, c.scale));
        WordFamily& f = *families.back();
        if (c.boxAcrossEdge)
            f.PlaceAcrossFirstPageEdge(f.personIds[5], 8);
        const QString docx = dir.filePath(QStringLiteral("%1.docx").arg(QLatin1String(c.name)));
        ASSERT_TRUE(ExportWord(f.state(), docx, f.composition()));
        docxFiles << docx;
        PrintPreviewState print;
        ASSERT_TRUE(ComposeWordPrint(f.state(), f.composition(), print));
        printed.push_back(PrintedPages(print));
        ASSERT_EQ(int(printed.back().size()), c.pages);
        const QString pdf = dir.filePath(QStringLiteral("%1-print.pdf").arg(QLatin1String(c.name)));
        ASSERT_TRUE(PrintToPdf(ui, print, pdf));
        printPdfs << pdf;
    }
    QString error;
    const QStringList converted = ConvertDocxToPdf(docxFiles, dir.path(), error);
    ASSERT_EQ(converted.size(), docxFiles.size()) << error.toStdString();

    constexpr int Dpi = 144;
    const QString keep = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const PdfText printText = ReadPdfWords(printPdfs[int(i)], error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        const PdfText wordText = ReadPdfWords(converted[int(i)], error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_NEAR(wordText.pageSize.width(), printText.pageSize.width(), 1.0);
        EXPECT_NEAR(wordText.pageSize.height(), printText.pageSize.height(), 1.0);
        ExpectTextsInPlace(printText, printed[i], "print");
        ExpectTextsInPlace(wordText, printed[i], "docx", true);
        int verticalChecked = 0;
        ExpectRegisterTextsAtThePrints(printText, wordText, printed[i], verticalChecked);
        if (c.direction == WritingDirection::Vertical) {
            EXPECT_GE(verticalChecked, 2) << "the decedent's name and the title, written vertically";
        }

        const std::vector<QImage> printImages =
            RenderPdfPages(printPdfs[int(i)], dir.filePath(QStringLiteral("%1-print").arg(c.name)), Dpi, error);
        const std::vector<QImage> wordImages =
            RenderPdfPages(converted[int(i)], dir.filePath(QStringLiteral("%1-docx").arg(c.name)), Dpi, error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ExpectLinesDrawn(printImages, Dpi, printed[i], "print");
        ExpectLinesDrawn(wordImages, Dpi, printed[i], "docx");
        int names = 0;
        ExpectNameSizeAsPrinted(printPdfs[int(i)], converted[int(i)], printed[i],
                                dir.filePath(QStringLiteral("%1-name").arg(c.name)), names);
        if (c.direction == WritingDirection::Vertical) {
            EXPECT_GE(names, 1) << "the decedent's name measured";
        }
        int cutInPrint = 0, cutInWord = 0;
        ExpectBoxesCutAtTheWindow(printImages, Dpi, printed[i], cutInPrint, "print");
        ExpectBoxesCutAtTheWindow(wordImages, Dpi, printed[i], cutInWord, "docx");
        if (c.boxAcrossEdge) {
            EXPECT_EQ(cutInPrint, 1) << "the box across the edge";
        }
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            QFile::copy(docxFiles[int(i)], QDir(keep).filePath(QFileInfo(docxFiles[int(i)]).fileName()));
            for (size_t n = 0; n < wordImages.size(); ++n) {
                wordImages[n].save(QDir(keep).filePath(QStringLiteral("word-%1-%2.png").arg(c.name).arg(n + 1)));
                if (n < printImages.size())
                    printImages[n].save(QDir(keep).filePath(QStringLiteral("print-%1-%2.png").arg(c.name).arg(n + 1)));
            }
        }
    }
}
