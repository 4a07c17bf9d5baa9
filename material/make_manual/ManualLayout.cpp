/*
 * Reads the marked-up source of a manual and places its text on numbered pages. ParseSource fills
 * a Source, and LayoutManual sets the cover, the contents and then each chapter, which must begin
 * on the page its source line names. A Typesetter carries the current page and height through
 * these steps, and WrapText breaks paragraphs by counting character widths without asking a font.
 * Heads and page numbers come last, when all pages exist. Both entry functions return false with a
 * message in error when the source cannot be used.
 */
#include "ManualLayout.h"

#include <QRegularExpression>
#include <cmath>

namespace Manual {

namespace {

constexpr double MarginLeft = 25.0;
constexpr double MarginRight = 25.0;
constexpr double TextTop = 32.0;     // the first baseline's top of the text area
constexpr double TextBottom = 272.0; // no baseline below this
constexpr double TextWidth = PageWidth - MarginLeft - MarginRight;
constexpr double HeaderY = 16.0;
constexpr double FooterY = 285.0;

// Distance from one baseline to the next, per style.
double leadOf(Style style) {
    switch (style) {
    case Style::Chapter: return 14.0;
    case Style::Section: return 9.0;
    case Style::Contents: return 8.0;
    default: return 6.4;
    }
}

const QString NoLineStart = QStringLiteral("、。，．,.)）」』】〕〉》・ー？！?!:;：；");
const QString NoLineEnd = QStringLiteral("(（「『【〔〈《");
// Each of these marks must also be in NoLineStart, because WrapText looks here only after
// isClosing has accepted the unit.
const QString HangingMarks = QStringLiteral("、。，．,.");

// A unit made of marks that may not begin a line ("。", "」", "...").
bool isClosing(const QString& unit) {
    for (QChar c : unit)
        if (!NoLineStart.contains(c))
            return false;
    return !unit.isEmpty();
}

bool isHalfWidth(QChar c) {
    const char16_t u = c.unicode();
    // Besides ASCII, the range FF61 to FF9F holds the half-width katakana and their punctuation.
    return u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F);
}

// The extra signs keep file names, paths and version numbers whole: "~/a-1.txt" is a single unit.
bool isWordChar(QChar c) {
    return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') ||
                                  c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('~'));
}

// The text broken into units that stay together: an ASCII word, or one character.
QStringList unitsOf(const QString& text) {
    QStringList units;
    for (int i = 0; i < text.size();) {
        // A unit has at least one character, so the loop moves on even at a space or a Japanese
        // character. "版2.0を" gives "版", "2.0" and "を".
        int j = i + 1;
        if (isWordChar(text[i]))
            while (j < text.size() && isWordChar(text[j]))
                ++j;
        units << text.mid(i, j - i);
        i = j;
    }
    return units;
}

// Places the pages one after the other.
class Typesetter {
public:
    // Works on the caller's vector, which must outlive it. newPage has to be called before page()
    // or anything that adds an item, since page() takes the last element.
    explicit Typesetter(std::vector<Page>& pages) : m_pages(pages) {}

    Page& page() { return m_pages.back(); }
    int pageNumber() const { return static_cast<int>(m_pages.size()); }

    void newPage(const QString& chapter) {
        Page p;
        // The number is always the position in the vector plus one, which LayoutManual relies on
        // when it compares pages.
        p.number = pageNumber() + 1;
        p.chapter = chapter;
        m_pages.push_back(p);
        m_y = TextTop;
    }
    bool fits(double lead) const { return m_y + lead <= TextBottom; }
    // Makes room for lines of a lead (a new page of the same chapter when full).
    void room(double lead, int lines = 1) {
        if (!fits(lead * lines))
            newPage(page().chapter);
    }
    // Moves down first and then places the text, so y is the baseline: the first body line of a
    // page stands at 32 + 6.4 = 38.4. It does not look for the end of the page; callers use room
    // for that.
    void put(Style style, double x, const QString& text) {
        m_y += leadOf(style);
        page().items.push_back(Item{style, x, m_y, text, 0, 0});
    }
    // Draws just below the last baseline and leaves the height as it is, so the caller adds the
    // space that follows.
    void rule(double width) { page().items.push_back(Item{Style::Rule, MarginLeft, m_y + 2.5, QString(), width, 0}); }
    void space(double mm) { m_y += mm; }
    double y() const { return m_y; }
    // True while the last thing set was a list item; setParagraph uses it to widen the gap after a
    // list.
    bool afterItem = false;

private:
    std::vector<Page>& m_pages;
    double m_y = TextTop;
};

// Sets a paragraph: a list item hangs its lines under its first text.
void setParagraph(Typesetter& t, const QString& text) {
    const bool item = text.startsWith(QStringLiteral("・"));
    // A list stands apart from the text that follows it.
    if (!item && t.afterItem)
        t.space(1.8);
    t.afterItem = item;
    const double em = EmOf(Style::Body);
    // The mark "・" is one em wide, so indenting by one em puts the following lines exactly under
    // the first line's text.
    const double indent = item ? em : 0.0;
    const QString body = item ? text.mid(1) : text;
    const QStringList lines = WrapText(body, (TextWidth - indent) / em);
    for (int i = 0; i < lines.size(); ++i) {
        // Keep a paragraph's last line with the one before it.
        t.room(leadOf(Style::Body), i + 2 == lines.size() ? 2 : 1);
        if (i == 0 && item) {
            t.put(Style::Body, MarginLeft, QStringLiteral("・") + lines[i]);
            continue;
        }
        t.put(Style::Body, MarginLeft + indent, lines[i]);
    }
    // Items stand close together with 0.6 between them. The first ordinary paragraph after a list
    // adds 1.8, which brings that gap to the usual 2.4.
    t.space(item ? 0.6 : 2.4);
}

void setChapter(Typesetter& t, const Chapter& chapter) {
    // Needs no call to room, because LayoutManual has just begun a new page for the chapter.
    t.put(Style::Chapter, MarginLeft, chapter.title);
    t.rule(TextWidth);
    t.space(4.0);
    QString paragraph;
    // Sets the lines collected so far as one paragraph. It does nothing when there are none, so
    // several empty lines in a row add no space.
    auto flush = [&] {
        if (!paragraph.isEmpty())
            setParagraph(t, paragraph);
        paragraph.clear();
    };
    for (const QString& line : chapter.lines) {
        if (line.startsWith(QStringLiteral("=="))) {
            flush();
            // A heading never stands alone at the foot of a page.
            t.room(leadOf(Style::Section) + 2 * leadOf(Style::Body));
            t.space(2.0);
            t.put(Style::Section, MarginLeft, line.mid(2).trimmed());
            t.space(1.5);
            // The heading brings its own space, so the extra gap after a list is not wanted here.
            t.afterItem = false;
        } else if (line.trimmed().isEmpty()) {
            flush();
        } else if (line.startsWith(QStringLiteral("・"))) {
            // An item is one source line: the text before it is set first, and an unmarked line
            // after it starts a new paragraph.
            flush();
            paragraph = line.trimmed();
            flush();
        } else {
            // Source lines are joined with nothing between them, as Japanese text has no spaces
            // between words.
            paragraph += line.trimmed();
        }
    }
    flush();
}

void setCover(Typesetter& t, const Source& source) {
    auto centred = [](Style style, const QString& text) {
        return (PageWidth - TextEms(text) * EmOf(style)) / 2.0;
    };
    t.newPage(QString());
    t.space(80.0);
    t.put(Style::Title, centred(Style::Title, source.title), source.title);
    t.space(6.0);
    t.put(Style::Subtitle, centred(Style::Subtitle, source.subtitle), source.subtitle);
}

void setContents(Typesetter& t, const Source& source) {
    const QString title = QStringLiteral("目次");
    t.newPage(QString());
    t.put(Style::Chapter, MarginLeft, title);
    t.rule(TextWidth);
    t.space(4.0);
    for (const Chapter& c : source.chapters) {
        // Moves down without turning the page; LayoutManual checks afterwards whether the list
        // still fits.
        t.space(leadOf(Style::Contents));
        // The page number comes from the source, before the chapter is set. It holds because
        // LayoutManual fails if a chapter cannot begin there. The value before it is the position
        // of the right edge, not a width as for a rule.
        t.page().items.push_back(
            Item{Style::Contents, MarginLeft + 4.0, t.y(), c.title, PageWidth - MarginRight - 4.0, c.page});
    }
}

void setHeadsAndFeet(std::vector<Page>& pages) {
    for (Page& p : pages) {
        // The cover gets neither number nor head.
        if (p.number == 1)
            continue;
        const QString number = QString::number(p.number);
        p.items.push_back(Item{Style::Footer, (PageWidth - TextEms(number) * EmOf(Style::Footer)) / 2.0, FooterY,
                               number, 0, 0});
        if (p.blank) {
            const QString note = QStringLiteral("（このページは空白です）");
            p.items.push_back(
                Item{Style::Note, (PageWidth - TextEms(note) * EmOf(Style::Note)) / 2.0, PageHeight / 2, note, 0, 0});
        }
        // The cover, the contents and blank pages have no chapter name and so no head; pages that
        // room adds take over the name of the page before.
        if (!p.chapter.isEmpty()) {
            p.items.push_back(Item{Style::Header, MarginLeft, HeaderY, p.chapter, 0, 0});
            p.items.push_back(Item{Style::Rule, MarginLeft, HeaderY + 2.0, QString(), TextWidth, 0});
        }
    }
}

} // namespace

double EmOf(Style style) {
    switch (style) {
    case Style::Title: return 11.0;
    case Style::Subtitle: return 7.0;
    case Style::Chapter: return 6.5;
    case Style::Section: return 4.6;
    case Style::Contents: return 4.0;
    case Style::Header:
    case Style::Footer:
    case Style::Note: return 3.0;
    default: return 3.7;
    }
}

bool IsGothic(Style style) {
    return style != Style::Body && style != Style::Contents && style != Style::Note;
}

// Counts in widths of a full-width character: "版2.0" is 1 + 3 * 0.5 = 2.5.
double TextEms(const QString& text) {
    double ems = 0;
    for (QChar c : text)
        ems += isHalfWidth(c) ? 0.5 : 1.0;
    return ems;
}

// Fills lines unit by unit and keeps to the Japanese rules on which marks may not begin or end a
// line. A line may be wider than widthEms by a hanging mark. Blank text gives an empty list.
QStringList WrapText(const QString& text, double widthEms) {
    QStringList lines;
    QString line;
    double used = 0;
    // Ends the current line and starts the next with any opening brackets taken from its end, so
    // line and used may not be empty afterwards. A line of spaces only is not added.
    auto breakLine = [&] {
        // An opening bracket moves down with what it opens.
        QString carried;
        while (!line.isEmpty() && NoLineEnd.contains(line.back())) {
            carried.prepend(line.back());
            line.chop(1);
        }
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
        line = carried;
        used = TextEms(carried);
    };
    for (QString unit : unitsOf(text)) {
        const double w = TextEms(unit);
        // The small tolerance keeps rounding in the caller's division from pushing out a unit that
        // fits exactly.
        if (used + w <= widthEms + 1e-9) {
            // A space at the start of a line is dropped.
            if (!(line.isEmpty() && unit == QLatin1String(" "))) {
                line += unit;
                used += w;
            }
            continue;
        }
        if (isClosing(unit) && !line.isEmpty()) {
            // A comma or full stop hangs past the edge; other closing marks
            // take the character before them down to the next line.
            if (HangingMarks.contains(unit[0])) {
                // At a width of 5, "あいうえお。" stays one line although it measures 6.
                line += unit;
                breakLine();
                continue;
            }
            // At a width of 5, "あいうえお」" becomes "あいうえ" and "お」", so the bracket does not begin a
            // line.
            const QString last = line.right(1);
            line.chop(1);
            breakLine();
            line += last + unit;
            // Measured anew, because breakLine may have left an opening bracket in front of the
            // two.
            used = TextEms(line);
            continue;
        }
        if (w > widthEms) {
            // A word wider than a line is cut where the line ends.
            for (QChar c : unit) {
                const double cw = TextEms(QString(c));
                if (used + cw > widthEms + 1e-9)
                    breakLine();
                line += c;
                used += cw;
            }
            continue;
        }
        breakLine();
        // The space that caused the break is not carried to the new line.
        if (unit == QLatin1String(" "))
            continue;
        line += unit;
        used += w;
    }
    breakLine();
    return lines;
}

// Clears source first and fills it line by line, so after a failure it may hold the chapters read
// so far. The error text is set only on failure.
bool ParseSource(const QString& text, Source& source, QString& error) {
    source = Source();
    const QStringList lines = text.split(QLatin1Char('\n'));
    static const QRegularExpression chapterLine(QStringLiteral("^=\\s*(\\d+)\\s+(\\S.*)$"));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        // A line starting with % is left out everywhere, also inside a chapter, and does not end a
        // paragraph as an empty line would.
        if (line.startsWith(QLatin1Char('%')))
            continue;
        // Recognised anywhere in the source, so a chapter's text cannot have a line beginning with
        // this word and colon; the last such line counts.
        if (line.startsWith(QStringLiteral("title:"))) {
            source.title = line.mid(6).trimmed();
            continue;
        }
        if (line.startsWith(QStringLiteral("subtitle:"))) {
            source.subtitle = line.mid(9).trimmed();
            continue;
        }
        // A line with two equal signs is a section heading; it passes on to the chapter's lines,
        // where setChapter handles it.
        if (line.startsWith(QLatin1Char('=')) && !line.startsWith(QStringLiteral("=="))) {
            const QRegularExpressionMatch m = chapterLine.match(line);
            if (!m.hasMatch()) {
                error = where + QStringLiteral("a chapter needs its page and title (\"= 13 title\")");
                return false;
            }
            Chapter c;
            // A number too large for an int gives 0, which the check of the lowest page then
            // refuses.
            c.page = m.captured(1).toInt();
            c.title = m.captured(2).trimmed();
            c.sourceLine = i + 1;
            // The cover and the contents take pages 1 and 2, so the first chapter can begin on
            // page 3 at the earliest; each later one needs a higher page than the chapter before.
            const int least = source.chapters.empty() ? 3 : source.chapters.back().page + 1;
            if (c.page < least) {
                error = where + QStringLiteral("chapter \"%1\" on page %2: pages must rise, the first from 3")
                                    .arg(c.title)
                                    .arg(c.page);
                return false;
            }
            source.chapters.push_back(c);
            continue;
        }
        if (source.chapters.empty()) {
            if (line.trimmed().isEmpty())
                continue;
            error = where + QStringLiteral("text before the first chapter");
            return false;
        }
        // Empty lines are kept too, since setChapter ends a paragraph at them.
        source.chapters.back().lines << line;
    }
    if (source.chapters.empty()) {
        error = QStringLiteral("the manual has no chapter");
        return false;
    }
    return true;
}

bool LayoutManual(const Source& source, std::vector<Page>& pages, QString& error) {
    pages.clear();
    Typesetter t(pages);
    setCover(t, source);
    setContents(t, source);
    // The list of contents starts from 32 + 14 + 4 = 50 and takes 8 for each chapter. With 27
    // chapters it ends at 266, while 28 would reach 274, past the limit of 272.
    if (!t.fits(0.0)) {
        error = QStringLiteral("the contents of %1 chapters do not fit on page 2").arg(source.chapters.size());
        return false;
    }
    for (size_t i = 0; i < source.chapters.size(); ++i) {
        const Chapter& c = source.chapters[i];
        // The last page set must lie before the chapter's own page; otherwise the chapter before
        // it, or the contents, is too long.
        if (t.pageNumber() >= c.page) {
            const QString before = i == 0 ? QStringLiteral("the contents") : source.chapters[i - 1].title;
            error = QStringLiteral("\"%1\" runs onto page %2, where \"%3\" is to begin")
                        .arg(before)
                        .arg(t.pageNumber())
                        .arg(c.title);
            return false;
        }
        // Fills the gap with blank pages: when the last chapter ended on page 5 and the next
        // begins on 8, pages 6 and 7 are added here and page 8 below.
        while (t.pageNumber() + 1 < c.page) {
            t.newPage(QString());
            t.page().blank = true;
        }
        t.newPage(c.title);
        setChapter(t, c);
    }
    setHeadsAndFeet(pages);
    return true;
}

} // namespace Manual
