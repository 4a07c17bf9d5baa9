// Every output of a print (a PDF file, a page image, a .docx) told the same
// way when its file cannot be written over an earlier file of that name: the
// file named, and the earlier file said to be unchanged, which it is byte
// for byte; nothing else left in the folder.
#include "output/ImageExport.h"
#include "output/WordPrintPages.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/view/CanvasViewPrinter.h"
#include "platform/core/FileOps.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/support/SmallDisk.h"
#include "platform/word/DocxWriter.h"
#include "support/FileContent.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One A4 page with a filled box and a name.
std::unique_ptr<PrintPreviewState> onePage() {
    auto s = std::make_unique<PrintPreviewState>();
    s->pages.push_back({0, 0, 210, 297});
    s->flags.assign(1, 0);
    s->pageCount = 1;
    s->paperName = QStringLiteral("A4");
    s->document.addRect({20, 240}, 60, 20)->setFillMode(1);
    s->document.addText(QStringLiteral("山田太郎"), {25, 250}, 8);
    return s;
}

// What an output of the page to the file at path said: empty when done.
using Output = std::function<QString(const PrintPreviewState& print, const QString& path)>;

QString toldBy(const std::function<void()>& write) {
    try {
        write();
    } catch (const RuntimeError& e) {
        return e.description();
    }
    return QString();
}

const struct OutputCase {
    const char* what;
    const char16_t* name;
    Output write;
} Outputs[] = {
    {"PDF", u"家系図.pdf",
     [](const PrintPreviewState& print, const QString& path) {
         return toldBy([&] {
             CanvasViewPrinter printer;
             printer.device().setOutputFormat(QPrinter::PdfFormat);
             printer.device().setOutputFileName(path);
             printer.selectPaper(QStringLiteral("A4"));
             printer.setPrintScale(1, 1);
             printer.printPages(print.document, {{0, 0, 210, 297}});
         });
     }},
    {"page image", u"家系図.png",
     [](const PrintPreviewState& print, const QString& path) {
         const QFileInfo file(path);
         return WritePageImages(print, file.path() + QLatin1Char('/'), file.completeBaseName(), 1, 100).failure;
     }},
    {".docx", u"家系図.docx",
     [](const PrintPreviewState& print, const QString& path) {
         return toldBy([&] { DocxWriter::save(MakeWordDocumentFromPrint(print), path); });
     }},
};

const QByteArray Earlier = "the user's earlier file";

// The failure told as every output tells it, with the earlier file kept.
void expectToldWithTheEarlierFile(const QString& said, const QString& path) {
    EXPECT_TRUE(said.contains(path)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("同じ名前の以前のファイルは変更されていません。"))) << said.toStdString();
    EXPECT_EQ(contentOf(path), Earlier);
}

class OutputFailures : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void TearDown() override { FileOps::setFaultPlan({}); }
    QTemporaryDir m_dir;
};

} // namespace

// A fault at each file operation of each output: done, or told the one way.
TEST_F(OutputFailures, AFaultAtEachPointIsToldTheSameWay) {
    const auto print = onePage();
    for (const OutputCase& c : Outputs) {
        const QString name = QString::fromUtf16(c.name);
        const QString folder = m_dir.filePath(QString::fromUtf8(c.what));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QLatin1Char('/') + name;
        int told = 0;
        for (int point = 1;; ++point) {
            SCOPED_TRACE(testing::Message() << c.what << ", point " << point);
            putContent(path, Earlier);
            FileOps::resetOperationCount();
            FileOps::setFaultPlan({point, false});
            const QString said = c.write(*print, path);
            const bool fired = FileOps::operationCount() >= point;
            FileOps::setFaultPlan({});
            if (!said.isEmpty()) {
                EXPECT_TRUE(fired) << "failed without a fault: " << said.toStdString();
                expectToldWithTheEarlierFile(said, path);
                ++told;
            }
            EXPECT_EQ(namesIn(folder), QStringList{name});
            if (!fired)
                break;
        }
        EXPECT_GE(told, 3) << c.what << ": write, file sync and rename fail with the earlier file kept";
    }
}

// A real full disk under each output: told the one way, with the disk's words.
TEST_F(OutputFailures, AFullDiskIsToldTheSameWay) {
    const auto print = onePage();
    for (const OutputCase& c : Outputs) {
        SCOPED_TRACE(c.what);
        const QString folder = m_dir.filePath(QString::fromUtf8(c.what));
        SmallDisk disk(folder);
        if (!disk.ready())
            GTEST_SKIP() << disk.whyNot().toStdString();
        const QString name = QString::fromUtf16(c.name);
        const QString path = disk.filePath(name);
        putContent(path, Earlier);
        disk.fill();
        const QString said = c.write(*print, path);
        expectToldWithTheEarlierFile(said, path);
        EXPECT_TRUE(said.contains(QStringLiteral("ディスクの空き容量が不足しています。"))) << said.toStdString();
        EXPECT_EQ(namesIn(folder), (QStringList{QStringLiteral("filler"), name}));
    }
}

// Each output into a folder that is not there, or through links that lead in
// a loop, says that, naming the file, and makes nothing.
TEST_F(OutputFailures, AMissingFolderOrALinkLoopIsNamedByEachOutput) {
    const auto print = onePage();
    for (const OutputCase& c : Outputs) {
        const QString name = QString::fromUtf16(c.name);
        const QString folder = m_dir.filePath(QString::fromUtf8(c.what));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString loop = folder + QStringLiteral("/loop");
        ASSERT_TRUE(QFile::link(folder + QStringLiteral("/loop2"), loop));
        ASSERT_TRUE(QFile::link(loop, folder + QStringLiteral("/loop2")));
        const struct {
            const char* what;
            QString path;
            QString cause;
        } cases[] = {
            {"missing folder", folder + QStringLiteral("/なし/") + name,
             QStringLiteral("フォルダー %1/なし が存在しません。").arg(folder)},
            {"folder through a link loop", loop + QLatin1Char('/') + name,
             QStringLiteral("リンクが循環していて、たどれません。")},
        };
        for (const auto& k : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << k.what);
            const QString said = c.write(*print, k.path);
            EXPECT_TRUE(said.contains(k.path)) << said.toStdString();
            EXPECT_TRUE(said.contains(k.cause)) << said.toStdString();
        }
        EXPECT_EQ(namesIn(folder), (QStringList{QStringLiteral("loop"), QStringLiteral("loop2")}));
    }
}
