#pragma once
// The program's manual: its source text and the layout of its pages.
//
// The source is plain UTF-8 text, one item per line:
//   % …                 a comment
//   title: …            the title on the cover (page 1); subtitle: … below it
//   = <page> <title>    a chapter, which begins at the top of that page
//   == <title>          a section heading inside a chapter
//   ・…                 a list item (wrapped with a hanging indent)
//   an empty line       ends a paragraph
//   any other line      paragraph text; lines of one paragraph are joined
// Page 1 is the cover and page 2 the contents, made from the chapters; the
// first chapter begins on page 3 or later. Pages are numbered from 1 as a
// PDF viewer counts them, so the program can open the manual at a chapter by
// its page. A page between the end of a chapter and the next chapter's page
// says that it is left blank.
//
// Lengths are millimetres on an A4 page, y downwards from the top edge.
// Text widths assume the fixed-pitch IPA fonts: a half-width character
// (ASCII, half-width katakana) is half an em, any other a whole em.
#include <QString>
#include <QStringList>
#include <vector>

namespace Manual {

constexpr double PageWidth = 210.0;
constexpr double PageHeight = 297.0;

struct Chapter {
    int page = 0;
    QString title;
    QStringList lines; // the chapter's source lines after its heading
    int sourceLine = 0;
};

struct Source {
    QString title;
    QString subtitle;
    std::vector<Chapter> chapters;
};

// Reads the source text. An error (a chapter without a page number, a
// section or text before the first chapter, pages not rising, a first chapter
// before page 3) gives false with a message naming the source line.
bool ParseSource(const QString& text, Source& source, QString& error);

enum class Style {
    Title,      // cover title (gothic)
    Subtitle,   // cover subtitle (gothic)
    Chapter,    // chapter heading (gothic)
    Section,    // section heading (gothic)
    Body,       // running text and list items (mincho)
    Contents,   // a line of the contents: title left, page number right (mincho)
    Header,     // the chapter's name at the head of a page (gothic, small)
    Footer,     // the page number at the foot (gothic, small)
    Note,       // the note on a blank page (mincho, small)
    Rule,       // a horizontal line of the given width
};

// The em (character height) of a style, in millimetres.
double EmOf(Style style);
bool IsGothic(Style style);

// One piece of a page: text whose baseline starts at (x, y), or a rule from
// (x, y) over width. A contents line carries its page number in number and
// the right edge for it in width.
struct Item {
    Style style = Style::Body;
    double x = 0;
    double y = 0;
    QString text;
    double width = 0;
    int number = 0;
};

struct Page {
    int number = 0;       // 1-based
    QString chapter;      // the chapter it belongs to ("" for cover and contents)
    bool blank = false;   // left blank before the next chapter
    std::vector<Item> items;
};

// The width of a text in ems under the fixed-pitch rule.
double TextEms(const QString& text);

// Lays the manual out page by page. A chapter that does not fit before the
// next chapter's page gives false with a message naming both chapters.
bool LayoutManual(const Source& source, std::vector<Page>& pages, QString& error);

// The text lines a paragraph breaks into at a width in ems: no line begins
// with closing punctuation or ends with an opening bracket, and a run of
// ASCII letters and digits is not split unless it alone is too wide.
QStringList WrapText(const QString& text, double widthEms);

} // namespace Manual
