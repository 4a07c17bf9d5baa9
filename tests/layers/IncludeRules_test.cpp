// The layering of src/: every #include of a project header points to a
// folder that the including folder may use (tests/layers/LayerTable.h), and
// the widget-free folders include no Qt Widgets or Print Support header.
// Every file below src/ is read, so a wrong-way include fails here even when
// the build happens to find the header through some other link.
#include "layers/LayerTable.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

QString SourceRoot() {
    return QStringLiteral(QUORVANE_SOURCE_DIR "/src");
}

QString QtHeadersRoot() {
    return QStringLiteral(QUORVANE_QT_HEADERS_DIR);
}

struct IncludeLine {
    int line; // 1-based
    QString name;
    bool angled;
};

std::vector<IncludeLine> ReadIncludes(const QString& text) {
    static const QRegularExpression directive(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    std::vector<IncludeLine> out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = directive.match(lines[i]);
        if (m.hasMatch())
            out.push_back({i + 1, m.captured(2).trimmed(), m.captured(1) == QLatin1String("<")});
    }
    return out;
}

// The folder of a path relative to src/ ("drawing/modDgPerson.h" ->
// "drawing"); "." for a file directly in src/.
QString FolderOf(const QString& relativePath) {
    return QFileInfo(relativePath).path();
}

// The layer table with what each folder may include, the folders its listed
// folders may include counted in.
class Layers {
public:
    explicit Layers(const std::vector<LayerRow>& table) {
        for (const LayerRow& row : table) {
            QStringList deps;
            for (const char* d : row.mayInclude)
                deps << QString::fromUtf8(d);
            m_direct.insert(QString::fromUtf8(row.folder), deps);
            if (row.widgetFree)
                m_widgetFree.insert(QString::fromUtf8(row.folder));
        }
    }

    QStringList folders() const { return m_direct.keys(); }
    bool knows(const QString& folder) const { return m_direct.contains(folder); }
    bool widgetFree(const QString& folder) const { return m_widgetFree.contains(folder); }
    QStringList direct(const QString& folder) const { return m_direct.value(folder); }

    // Every folder reachable through the listed ones; the folder itself only
    // when the table runs in a circle back to it.
    QSet<QString> reachable(const QString& folder) const {
        QSet<QString> seen;
        QStringList todo = m_direct.value(folder);
        while (!todo.isEmpty()) {
            const QString next = todo.takeLast();
            if (seen.contains(next))
                continue;
            seen.insert(next);
            todo << m_direct.value(next);
        }
        return seen;
    }

    bool mayInclude(const QString& from, const QString& to) const { return from == to || reachable(from).contains(to); }

private:
    QHash<QString, QStringList> m_direct;
    QSet<QString> m_widgetFree;
};

// Whether an include names a header of Qt Widgets or Qt Print Support: a
// "QtWidgets/…" path, or a name found in those modules' folders. The few
// names those folders keep only to forward to Qt GUI (qaction.h and the
// like) count as Qt GUI's.
class WidgetHeaders {
public:
    explicit WidgetHeaders(const QString& qtHeadersRoot) : m_root(qtHeadersRoot) {}

    bool contains(const QString& name) const {
        for (const char* module : {"QtWidgets/", "QtPrintSupport/"})
            if (name.startsWith(QLatin1String(module)))
                return true;
        if (name.contains(QLatin1Char('/')))
            return false;
        const bool inWidgets = exists("QtWidgets", name) || exists("QtPrintSupport", name);
        return inWidgets && !exists("QtGui", name) && !exists("QtCore", name);
    }

private:
    bool exists(const char* module, const QString& name) const {
        return QFileInfo::exists(m_root + QLatin1Char('/') + QLatin1String(module) + QLatin1Char('/') + name);
    }
    QString m_root;
};

struct SourceFile {
    QString relativePath; // to src/
    std::vector<IncludeLine> includes;
};

std::vector<SourceFile> ReadSources(const QString& root) {
    std::vector<SourceFile> files;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            continue;
        }
        files.push_back({base.relativeFilePath(path), ReadIncludes(QString::fromUtf8(file.readAll()))});
    }
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.relativePath < b.relativePath; });
    return files;
}

// The folder of the project header an include names, relative to src/;
// empty when it names none. A quoted name is looked up from src/ first, then
// beside the including file.
QString ProjectFolder(const QString& root, const QString& includingFolder, const IncludeLine& include) {
    const QDir base(root);
    if (QFileInfo::exists(base.filePath(include.name)))
        return FolderOf(QDir::cleanPath(include.name));
    if (!include.angled) {
        const QString beside = QDir::cleanPath(includingFolder + QLatin1Char('/') + include.name);
        if (QFileInfo::exists(base.filePath(beside)))
            return FolderOf(beside);
    }
    return QString();
}

std::string Joined(QStringList names) {
    names.sort();
    return names.join(QStringLiteral(", ")).toStdString();
}

class IncludeRules : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_files = new std::vector<SourceFile>(ReadSources(SourceRoot())); }
    static void TearDownTestSuite() {
        delete s_files;
        s_files = nullptr;
    }

    // A wrong path would leave nothing to check and every rule passing.
    void SetUp() override {
        ASSERT_TRUE(QFileInfo(SourceRoot() + QStringLiteral("/CMakeLists.txt")).isFile()) << SourceRoot().toStdString();
        ASSERT_GT(s_files->size(), 50u) << "the sources below " << SourceRoot().toStdString() << " were not found";
    }

    Layers layers{LayerTable()};
    static std::vector<SourceFile>* s_files;
};
std::vector<SourceFile>* IncludeRules::s_files = nullptr;

} // namespace

// The table itself: every folder that holds sources has a row, every listed
// folder has one too, nothing runs in a circle, and a widget-free folder
// reaches only widget-free folders.
TEST_F(IncludeRules, EveryFolderIsPlaced) {
    QSet<QString> unplaced;
    for (const SourceFile& f : *s_files)
        if (!layers.knows(FolderOf(f.relativePath)))
            unplaced.insert(FolderOf(f.relativePath));
    EXPECT_TRUE(unplaced.isEmpty()) << "folders missing from tests/layers/LayerTable.h: "
                                    << Joined(QStringList(unplaced.begin(), unplaced.end()));

    for (const QString& folder : layers.folders()) {
        SCOPED_TRACE(folder.toStdString());
        for (const QString& dep : layers.direct(folder))
            EXPECT_TRUE(layers.knows(dep)) << "lists " << dep.toStdString() << ", which has no row";
        const QSet<QString> reachable = layers.reachable(folder);
        EXPECT_FALSE(reachable.contains(folder)) << "the table leads back to the folder itself";
        if (layers.widgetFree(folder)) {
            for (const QString& dep : reachable)
                EXPECT_TRUE(layers.widgetFree(dep)) << "a widget-free folder reaches " << dep.toStdString();
        }
    }
}

// What the table allows, the listed folders' own allowances included.
TEST_F(IncludeRules, TableAllowsDownwardsOnly) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        {"drawing", "drawing", true},
        {"drawing", "model", true},
        {"drawing", "platform/core", true}, // through model and common
        {"model", "drawing", false},
        {"drawing", "document", false},
        {"drawing", "platform/grid", false},
        {"document", "platform/canvas/view", false},
        {"platform/canvas", "platform/canvas/view", false},
        {"platform/canvas/view", "platform/canvas", true},
        {"common", "common/widgets", false},
        {"common/widgets", "platform/db", true},
        {"entry", "document", false},
        {"mainwindow", "drawing", true},
        {"mainwindow", "editing", true},
        {"editing", "mainwindow", false},
        {"editing", "platform/canvas/view", false},
        {"app", "platform/canvas/view", true},
        {"platform/core", "platform/ini", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(layers.mayInclude(QString::fromUtf8(c.from), QString::fromUtf8(c.to)), c.allowed);
    }
}

// Only directive lines count; their name and bracket kind are read.
TEST(IncludeLines, AreReadWithNameLineAndBracket) {
    const QString text = QStringLiteral("// #include \"drawing/Commented.h\"\n"
                                        "#include \"drawing/modDgPerson.h\"\n"
                                        "#pragma once\n"
                                        "  #  include <QWidget>\n"
                                        "#include_next <QString>\n"
                                        "const char* s = \"#include <QLabel>\";\n"
                                        "#include<QtWidgets/QLabel>\n");
    const std::vector<IncludeLine> got = ReadIncludes(text);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].line, 2);
    EXPECT_EQ(got[0].name, QStringLiteral("drawing/modDgPerson.h"));
    EXPECT_FALSE(got[0].angled);
    EXPECT_EQ(got[1].line, 4);
    EXPECT_EQ(got[1].name, QStringLiteral("QWidget"));
    EXPECT_TRUE(got[1].angled);
    EXPECT_EQ(got[2].line, 7);
    EXPECT_EQ(got[2].name, QStringLiteral("QtWidgets/QLabel"));
}

// Widget headers are told from Qt Core and Qt GUI ones by the installed
// module folders; a wrong folder would call every header harmless.
TEST(WidgetHeaderNames, AreToldByTheModuleFolders) {
    const WidgetHeaders widgets(QtHeadersRoot());
    struct Case {
        const char* name;
        bool widget;
    } cases[] = {
        {"QWidget", true},
        {"QMainWindow", true},
        {"qwidget.h", true},
        {"QPrinter", true},
        {"QPrintDialog", true},
        {"QtWidgets", true},
        {"QtWidgets/QLabel", true},
        {"QtPrintSupport/qprinter.h", true},
        {"QString", false},
        {"QPainter", false},
        {"QImage", false},
        {"QAction", false},   // Qt GUI's since Qt 6
        {"qaction.h", false}, // kept in QtWidgets only to forward to Qt GUI
        {"QtGui/QPainter", false},
        {"sqlite3.h", false},
        {"drawing/modDgPerson.h", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(widgets.contains(QString::fromUtf8(c.name)), c.widget);
    }
}

// Every project include points to the including folder itself or to one it
// may use.
TEST_F(IncludeRules, ProjectIncludesPointDownwards) {
    int projectIncludes = 0;
    for (const SourceFile& f : *s_files) {
        const QString folder = FolderOf(f.relativePath);
        if (!layers.knows(folder))
            continue; // reported by EveryFolderIsPlaced
        const std::string file = "src/" + f.relativePath.toStdString();
        for (const IncludeLine& inc : f.includes) {
            const QString target = ProjectFolder(SourceRoot(), folder, inc);
            if (target.isEmpty())
                continue;
            ++projectIncludes;
            if (layers.mayInclude(folder, target))
                continue;
            const QSet<QString> allowed = layers.reachable(folder);
            ADD_FAILURE_AT(file.c_str(), inc.line)
                << "#include \"" << inc.name.toStdString() << "\": " << folder.toStdString()
                << " may not include headers of " << target.toStdString() << " (it may include "
                << Joined(QStringList(allowed.begin(), allowed.end())) << ")";
        }
    }
    EXPECT_GT(projectIncludes, 100) << "project includes were not recognised";
}

// The widget-free folders build without Qt Widgets and Print Support.
TEST_F(IncludeRules, WidgetFreeFoldersIncludeNoWidgetHeaders) {
    const WidgetHeaders widgets(QtHeadersRoot());
    ASSERT_TRUE(widgets.contains(QStringLiteral("QWidget")))
        << "no QtWidgets folder below " << QtHeadersRoot().toStdString();
    for (const SourceFile& f : *s_files) {
        const QString folder = FolderOf(f.relativePath);
        if (!layers.widgetFree(folder))
            continue;
        const std::string file = "src/" + f.relativePath.toStdString();
        for (const IncludeLine& inc : f.includes)
            if (ProjectFolder(SourceRoot(), folder, inc).isEmpty() && widgets.contains(inc.name))
                ADD_FAILURE_AT(file.c_str(), inc.line)
                    << "#include " << (inc.angled ? "<" : "\"") << inc.name.toStdString() << (inc.angled ? ">" : "\"")
                    << ": " << folder.toStdString()
                    << " is widget-free and may not include Qt Widgets or Print Support";
    }
}
