// No function in src/ runs over 150 lines: a longer one does several things
// that want names of their own. A function counts from the line of its name
// to its closing brace, lambdas and local classes inside it included. The
// bodies are found by their braces once comments, string and character
// literals and preprocessor lines are blanked out; the first test holds the
// counter to the shapes of code that could mislead it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int LongestFunction = 150;

bool IdentifierChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Whether the R at pos opens a raw string literal: alone, or after an
// encoding prefix.
bool RawStringAt(const QString& s, qsizetype pos) {
    qsizetype start = pos;
    while (start > 0 && IdentifierChar(s[start - 1]))
        --start;
    static const QStringList prefixes{QString(), QStringLiteral("u8"), QStringLiteral("u"), QStringLiteral("U"),
                                      QStringLiteral("L")};
    return prefixes.contains(s.mid(start, pos - start));
}

// Overwrites [from, to) of text with blanks, keeping its line breaks.
void Blank(QString& text, qsizetype from, qsizetype to) {
    for (qsizetype k = from; k < to; ++k)
        if (text[k] != u'\n')
            text[k] = u' ';
}

// The source with comments, string and character literals (raw ones
// included) and preprocessor lines blanked, so that only code braces remain.
QString CodeOnly(const QString& source) {
    QString s = source;
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto lineStartsAt = [&](qsizetype pos) {
        for (qsizetype k = pos - 1; k >= 0 && s[k] != u'\n'; --k)
            if (!s[k].isSpace())
                return false;
        return true;
    };
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c == u'/' && next == u'/') {
            qsizetype end = s.indexOf(u'\n', i);
            end = end < 0 ? n : end;
            Blank(s, i, end);
            i = end;
        } else if (c == u'/' && next == u'*') {
            qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            Blank(s, i, end);
            i = end;
        } else if (c == u'R' && next == u'"' && RawStringAt(s, i)) {
            const qsizetype open = s.indexOf(u'(', i + 2);
            const QString close = u')' + s.mid(i + 2, open - i - 2) + u'"';
            qsizetype end = s.indexOf(close, open);
            end = end < 0 ? n : end + close.size();
            Blank(s, i, end);
            i = end;
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && IdentifierChar(s[i - 1]) && IdentifierChar(next) &&
                                                 (i + 2 >= n || s[i + 2] != u'\'')))) {
            qsizetype end = i + 1;
            while (end < n && s[end] != c && s[end] != u'\n')
                end += s[end] == u'\\' ? 2 : 1;
            end = std::min(end + 1, n);
            Blank(s, i, end);
            i = end;
        } else if (c == u'#' && lineStartsAt(i)) {
            qsizetype end = i;
            while (true) {
                end = s.indexOf(u'\n', end);
                if (end < 0 || s[end - 1] != u'\\')
                    break;
                ++end;
            }
            end = end < 0 ? n : end;
            Blank(s, i, end);
            i = end;
        } else {
            ++i;
        }
    }
    return s;
}

struct FunctionBody {
    QString name;
    int firstLine = 0; // 1-based: the line of the name
    int lastLine = 0;  // the line of the closing brace
    int lines() const { return lastLine - firstLine + 1; }
};

// Every function body outside another function's, in file order.
std::vector<FunctionBody> FunctionBodies(const QString& source) {
    static const QRegularExpression scope(QStringLiteral(R"(\b(namespace|class|struct|union|enum)\b)"));
    // A brace after a value: a member's or a variable's initialiser.
    static const QRegularExpression initialiser(QStringLiteral(R"([\w>\]=,({]\s*$)"));
    static const QRegularExpression blockWord(QStringLiteral(R"(\b(else|do|try)\s*$)"));
    // The end of a function's head: qualifiers, a trailing return type, or
    // a member initialiser list, whose last initialiser closes it.
    static const QRegularExpression signatureEnd(
        QStringLiteral(R"(\)((\s*(const|volatile|noexcept|override|final|mutable|&&|&))*)\s*(->[^{]*|:[^{]*\))?\s*$)"));
    static const QRegularExpression nested(QStringLiteral(R"(\{[^{}]*\})"));
    static const QRegularExpression nameBeforeParen(QStringLiteral(R"(([~\w:]+)\s*\()"));

    const QString s = CodeOnly(source);
    std::vector<int> lineOf(size_t(s.size()) + 1, 1);
    for (qsizetype k = 0; k < s.size(); ++k)
        lineOf[size_t(k) + 1] = lineOf[size_t(k)] + (s[k] == u'\n' ? 1 : 0);

    enum class Kind { Function, Scope, Initialiser, Other };
    struct Open {
        Kind kind;
        FunctionBody body;
    };
    std::vector<Open> open;
    std::vector<FunctionBody> bodies;
    qsizetype headerStart = 0;
    for (qsizetype pos = 0; pos < s.size(); ++pos) {
        const QChar c = s[pos];
        if (c == u';') {
            headerStart = pos + 1;
        } else if (c == u'{') {
            bool inFunction = false, inInitialiser = false;
            for (const Open& o : open) {
                inFunction = inFunction || o.kind == Kind::Function;
                inInitialiser = inInitialiser || o.kind == Kind::Initialiser;
            }
            if (inFunction) {
                open.push_back({Kind::Other, {}});
                headerStart = pos + 1;
                continue;
            }
            const QString raw = s.mid(headerStart, pos - headerStart);
            QString header = raw.simplified();
            while (header.contains(nested))
                header.replace(nested, QStringLiteral("()"));
            const QString beforeParen = header.section(u'(', 0, 0);
            const bool isScope = beforeParen.contains(scope);
            const bool isSignature = !isScope && header.contains(signatureEnd);
            if (inInitialiser ||
                (!isScope && !isSignature && header.contains(initialiser) && !header.contains(blockWord))) {
                open.push_back({Kind::Initialiser, {}}); // part of the header that follows
                continue;
            }
            const Kind kind = isScope ? Kind::Scope : isSignature ? Kind::Function : Kind::Other;
            FunctionBody body;
            if (kind == Kind::Function) {
                const QRegularExpressionMatch name = nameBeforeParen.match(raw);
                body.name = name.hasMatch() ? name.captured(1) : header.left(40);
                const qsizetype at = name.hasMatch() ? headerStart + name.capturedStart(1) : headerStart;
                body.firstLine = lineOf[size_t(at)];
            }
            open.push_back({kind, body});
            headerStart = pos + 1;
        } else if (c == u'}') {
            if (open.empty())
                continue;
            const Open closed = open.back();
            open.pop_back();
            if (closed.kind == Kind::Initialiser)
                continue;
            if (closed.kind == Kind::Function) {
                FunctionBody body = closed.body;
                body.lastLine = lineOf[size_t(pos)];
                bodies.push_back(body);
            }
            headerStart = pos + 1;
        }
    }
    return bodies;
}

// The counter on the shapes that could hide a body or cut one short.
TEST(FunctionLength, TheCounterFindsEachBodyWhole) {
    struct Case {
        const char* name;
        const char* source;
        QStringList bodies; // "name:first-last"
    } cases[] = {
        {"a plain function", "int f(int a) {\n    return a;\n}\n", {"f:1-3"}},
        {"the return type on a line of its own",
         "std::vector<int>\nNames::all() const {\n    return {};\n}\n",
         {"Names::all:2-4"}},
        {"braces in strings, characters, comments and a raw string",
         "void f() {\n    g(\"}\", '{', u'}');\n    // }\n    /* { */\n    h(R\"x(}})x\");\n}\nvoid k() {}\n",
         {"f:1-6", "k:7-7"}},
        {"a digit separator is no character literal", "int f() {\n    return 1'000 + '}';\n}\n", {"f:1-3"}},
        {"a constructor with braced member initialisers",
         "Foo::Foo(int a)\n    : m_a{a}, m_b{{1, 2}}, m_c(a) {\n    run();\n}\n",
         {"Foo::Foo:1-4"}},
        {"lambdas, local classes and blocks belong to their function",
         "void f() {\n    auto g = [] {\n        return 1;\n    };\n    struct L { int x{0}; };\n    if (g()) {\n"
         "    } else {\n    }\n}\n",
         {"f:1-9"}},
        {"members defined in a class, after access labels and a macro",
         "namespace n {\nclass C : public B {\n    Q_OBJECT\npublic:\n    int a() const override {\n        return "
         "m_a;\n    }\nprivate:\n    int m_a{0};\n    enum class E { X, Y };\n};\n} // namespace n\n",
         {"a:5-7"}},
        {"tables and initialisers at namespace scope are no functions",
         "const int table[] = {1, 2, 3};\nstruct Row { int a; };\nconst Row rows[] = {\n    {1},\n    {2},\n};\n"
         "void f() {\n}\n",
         {"f:7-8"}},
        {"a preprocessor line with a brace", "#define OPEN {\nvoid f() {\n}\n", {"f:2-3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList found;
        for (const FunctionBody& b : FunctionBodies(QString::fromUtf8(c.source)))
            found << QStringLiteral("%1:%2-%3").arg(b.name).arg(b.firstLine).arg(b.lastLine);
        EXPECT_EQ(found.join(u' ').toStdString(), c.bodies.join(u' ').toStdString());
    }
}

TEST(FunctionLength, NoFunctionInSrcIsLongerThanTheLimit) {
    const QString root = QStringLiteral(QUORVANE_SOURCE_DIR "/src");
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    QStringList tooLong;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        for (const FunctionBody& b : FunctionBodies(QString::fromUtf8(file.readAll())))
            if (b.lines() > LongestFunction)
                tooLong << QStringLiteral("%1:%2 %3 (%4 lines)")
                               .arg(QDir(root).relativeFilePath(path))
                               .arg(b.firstLine)
                               .arg(b.name)
                               .arg(b.lines());
    }
    ASSERT_GT(files, 0) << "no sources below " << root.toStdString();
    EXPECT_TRUE(tooLong.isEmpty()) << "split by what they do:\n" << tooLong.join(u'\n').toStdString();
}

} // namespace
