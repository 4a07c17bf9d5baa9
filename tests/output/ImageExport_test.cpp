// The image export of the preview: file names, pixel sizes, the resolution
// each file records, the dialog's checks in their order, the memory of the
// program run, the size limit, protected files refused, and failures at
// every file operation that keep earlier files and are told with their cause.
#include "output/ImageExport.h"

#include "output/frmDgExportImage.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasPainter.h"
#include "platform/core/FileOps.h"
#include "platform/core/support/SmallDisk.h"
#include "platform/ui/widgets/InputLimit.h"
#include "support/ScriptedUi.h"
#include "support/Screenshot.h"

#include "support/FailuresSoFar.h"
#include "support/FileContent.h"
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

std::unique_ptr<PrintPreviewState> Pages(int count, double width = 210, double height = 297) {
    auto s = std::make_unique<PrintPreviewState>();
    for (int i = 0; i < count; ++i)
        s->pages.push_back({width * i, 0, width * (i + 1), height});
    s->flags.assign(s->pages.size(), 0);
    s->pageCount = int16_t(count);
    s->imageBaseName = QStringLiteral("山田家");
    return s;
}

int32_t littleEndianAt(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<int32_t>(bytes.constData() + offset);
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}


// The resolution an image file records, in dots per metre across and down:
// a PNG's pHYs chunk (its unit the metre), a BMP's two header fields; 0 when
// there is none.
std::pair<int32_t, int32_t> recordedPerMetre(const QByteArray& bytes) {
    if (bytes.startsWith("BM"))
        return {littleEndianAt(bytes, 38), littleEndianAt(bytes, 42)};
    const qsizetype at = bytes.indexOf("pHYs");
    if (at < 0 || bytes.size() < at + 13 || bytes[at + 12] != 1)
        return {0, 0};
    return {qFromBigEndian<int32_t>(bytes.constData() + at + 4), qFromBigEndian<int32_t>(bytes.constData() + at + 8)};
}

// Answers the export dialog with these entries and OK.
std::function<void(QDialog&)> fillDialog(const QString& path, const QString& name, int type, const QString& dpi) {
    return [=](QDialog& d) {
        auto& dialog = dynamic_cast<frmDgExportImage&>(d);
        dialog.txtPath->setText(path);
        dialog.txtFileName->setText(name);
        dialog.cmbImageType->setCurrentIndex(type);
        dialog.cmbResolution->setEditText(dpi);
        dialog.cmdOK_Click();
    };
}

} // namespace

TEST(ImageExport, NamesSizesAndResolutionFields) {
    EXPECT_EQ(ExportImageFileName(QStringLiteral("/out/"), QStringLiteral("山田家"), 1, 1, 0), QStringLiteral("/out/山田家.bmp"));
    EXPECT_EQ(ExportImageFileName(QStringLiteral("/out/"), QStringLiteral("a"), 3, 4, 1), QStringLiteral("/out/a003.png"));
    const struct {
        double width, height, scale;
        int dpi;
        QSize pixels;
    } sizes[] = {
        {210, 297, 1.0, 300, {2480, 3508}},
        {210, 297, 1.0, 72, {595, 842}},
        {420, 594, 0.5, 300, {2480, 3508}},
    };
    for (const auto& s : sizes)
        EXPECT_EQ(ExportImagePixels({0, 0, s.width, s.height}, s.scale, s.dpi), s.pixels) << s.dpi;
    EXPECT_EQ(BmpPixelsPerMetre(300), 11816);
    EXPECT_EQ(BmpPixelsPerMetre(4800), 189051);
}

// Written files: numbered pages with one left out, and the BMP's two
// pixels-per-metre fields at their offsets.
TEST(ImageExport, WritesNumberedFilesWithResolution) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    auto s = Pages(4, 20, 30);
    s->flags[1] = 2;
    s->document.addRect({5, 5}, 10, 10)->setFillMode(1);
    ASSERT_TRUE(WritePageImages(*s, folder, QStringLiteral("p"), 0, 300).whole);
    EXPECT_EQ(filesIn(dir.path()), (QStringList{"p001.bmp", "p002.bmp", "p003.bmp"}));
    for (int dpi : {300, 4800}) {
        ASSERT_TRUE(WritePageImages(*s, folder, QStringLiteral("r"), 0, dpi).whole);
        QFile bmp(folder + QStringLiteral("r001.bmp"));
        ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
        const QByteArray bytes = bmp.readAll();
        EXPECT_EQ(littleEndianAt(bytes, 14), 40) << "an information header of 40 bytes";
        EXPECT_EQ(littleEndianAt(bytes, 38), BmpPixelsPerMetre(dpi));
        EXPECT_EQ(littleEndianAt(bytes, 42), BmpPixelsPerMetre(dpi));
    }
    ASSERT_TRUE(WritePageImages(*s, folder, QStringLiteral("n"), 1, 72).whole);
    const QImage png(folder + QStringLiteral("n001.png"));
    EXPECT_EQ(png.size(), QSize(57, 85));
}

// A page image past the limit is not made at all; a failed write stops the
// export and keeps the files written before.
TEST(ImageExport, LimitAndFailedWrite) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    auto a4 = Pages(1);
    EXPECT_FALSE(WritePageImages(*a4, folder, QStringLiteral("big"), 0, 4800).whole);
    EXPECT_TRUE(filesIn(dir.path()).isEmpty());

    auto three = Pages(3, 20, 30);
    FileOps::resetOperationCount();
    FileOps::setFaultPlan({5, false}); // the second file's first write point
    const ImageExportResult result = WritePageImages(*three, folder, QStringLiteral("f"), 1, 100);
    FileOps::setFaultPlan({});
    EXPECT_FALSE(result.whole);
    EXPECT_EQ(result.written, QStringList{folder + QStringLiteral("f001.png")});
    EXPECT_EQ(filesIn(dir.path()), QStringList{"f001.png"});
}

namespace {

// Three pages side by side with what a page of a diagram holds: filled and
// hatched boxes, thick and dashed lines, a hopped line, a circle, texts
// across, upright and bold, and figures that cross from one page to the next.
std::unique_ptr<PrintPreviewState> DrawnPages() {
    auto s = Pages(3, 60, 40);
    CanvasDocument& d = s->document;
    CanvasTextStyle& vertical = d.addTextStyle(QStringLiteral("VMSMincho"));
    vertical.fontFace = QStringLiteral("@ＭＳ 明朝");
    CanvasTextStyle& bold = d.addTextStyle(QStringLiteral("MSGothic_B"));
    bold.fontFace = QStringLiteral("ＭＳ ゴシック");
    bold.fontStyle = 2;
    for (int page = 0; page < 3; ++page) {
        const double x = page * 60.0;
        CanvasEntity* box = d.addRect({x + 4, 4}, 20, 12);
        box->setFillMode(int16_t(1 + page * 2));
        box->setFillColor(int16_t(3 + page));
        box->setLineWeight(int16_t(20 * page));
        d.addText(QStringLiteral("山田 太郎%1").arg(page), {x + 4, 30}, 4)->setColorIndex(int16_t(1 + page));
        CanvasEntity* upright = d.addText(QStringLiteral("（被相続人）𠮷ー"), {x + 40, 36}, 3);
        upright->setStyleName(QStringLiteral("VMSMincho"));
        upright->setRotation(1.5 * 3.14159265358979);
        d.addText(QStringLiteral("相続人"), {x + 30, 8}, 2.5)->setStyleName(QStringLiteral("MSGothic_B"));
        d.addCircle({x + 50, 20}, 5)->setLineType(int16_t(page == 1 ? 2 : 0));
        d.addText(QStringLiteral("小さな注記"), {x + 30, 2}, 0.2);
    }
    CanvasEntity* across = d.addPolyline({{10, 20}, {170, 20}, {170, 35}});
    across->setLineWeight(50);
    across->setLineType(1);
    CanvasEntity* hopped = d.addLine({5, 25}, {175, 25});
    auto hops = std::make_shared<CanvasLineHops>();
    hops->lineWeight = 20;
    hops->centres = {{50, 25}, {110, 25}};
    hopped->setHops(hops);
    d.addLine({59, 0}, {61, 40})->setColorIndex(1);
    return s;
}

} // namespace

// The exported pages are the pictures the canvas paints of them one by one,
// pixel for pixel, in both formats and at two resolutions, though they are
// painted through the spatial index on several threads at once.
TEST(ImageExport, PagesArePixelEqualToTheCanvasPicture) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    auto s = DrawnPages();
    for (int dpi : {150, 400}) {
        for (uint8_t type : {uint8_t(0), uint8_t(1)}) {
            SCOPED_TRACE(dpi * 10 + type);
            const QString base = QStringLiteral("d%1").arg(dpi);
            ASSERT_TRUE(WritePageImages(*s, folder, base, type, dpi).whole);
            for (int page = 0; page < 3; ++page) {
                const PageArea& p = s->pages[size_t(page)];
                const QImage expected = renderCanvasImage(s->document, {p.x1, p.y1, p.x2, p.y2},
                                                          ExportImagePixels(p, s->scale, dpi), dpi)
                                            .convertToFormat(QImage::Format_RGB32);
                const QImage written(ExportImageFileName(folder, base, page + 1, 3, type));
                ASSERT_FALSE(written.isNull()) << page;
                EXPECT_FALSE(written.hasAlphaChannel()) << page;
                EXPECT_TRUE(written.convertToFormat(QImage::Format_RGB32) == expected) << "page " << page;
                if (dpi == 400 && type == 1 && !qEnvironmentVariableIsEmpty("QUORVANE_SCREENSHOTS"))
                    written.save(QDir(qEnvironmentVariable("QUORVANE_SCREENSHOTS"))
                                     .filePath(QStringLiteral("image-export-page%1.png").arg(page + 1)));
            }
        }
    }
}

// A cancel stops the export between files: those written before are whole
// pictures, no later page and no temporary file is left behind; a cancel
// while the first page is still being made leaves nothing at all.
TEST(ImageExport, CancelLeavesOnlyWholeFiles) {
    auto s = DrawnPages();
    const struct {
        int cancelAt; // the number of files written when the cancel comes
        QStringList files;
    } cases[] = {
        {0, {}},
        {1, {"c001.png"}},
        {2, {"c001.png", "c002.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cancelAt);
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        std::vector<std::pair<int, int>> told;
        const ImageExportResult result =
            WritePageImages(*s, folder, QStringLiteral("c"), 1, 300, [&](int done, int total) {
                told.emplace_back(done, total);
                return done < c.cancelAt || (c.cancelAt > 0 && done == 0);
            });
        EXPECT_FALSE(result.whole);
        EXPECT_TRUE(result.failure.isEmpty()) << "a cancel is no failure";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), c.files);
        for (const QString& file : c.files) {
            const QImage image(folder + file);
            EXPECT_EQ(image.size(), ExportImagePixels(s->pages[0], s->scale, 300)) << file.toStdString();
        }
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back().second, 3);
    }
}

// The dialog's checks in order, each leaving it open with its message.
TEST(ImageExport, DialogChecks) {
    ScriptedUi ui;
    QTemporaryDir dir;
    const QString existing = dir.path();
    const struct {
        QString path, name, dpi, message;
    } cases[] = {
        {"", "a", "300", "出力先を指定してください。"},
        {existing, "a", "", "解像度を入力してください。"},
        {existing, "a", "3x0", "解像度は数字で入力してください。"},
        {existing + "/a?b", "a", "300", "出力先が不正です。"},
        {existing + "/missing", "a", "300", "フォルダが存在しません。"},
        {existing, "", "300", "ファイル名を入力してください。"},
        {existing, "a?b", "300", "ファイル名に、? は使用できません。"},
        {existing, "a?\\b", "300", "ファイル名に、\\ は使用できません。"},
        {existing, "a", "49", "解像度は、50以上で入力してください。"},
        {existing, "a", "4801", "解像度は、4800以下で入力してください。"},
        {existing, "a", "9e99", "解像度は、4800以下で入力してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        frmDgExportImage dialog;
        ui.clearRecord();
        ui.answer(MsgResult::OK);
        fillDialog(c.path, c.name, 0, c.dpi)(dialog);
        EXPECT_FALSE(dialog.IsOK());
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, c.message);
        EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("画像出力"));
        EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
    }
    for (const QString& dpi : {QStringLiteral("50"), QStringLiteral("4800")}) {
        for (const QString& path : {existing, existing + QLatin1Char('/')}) {
            frmDgExportImage dialog;
            fillDialog(path, QStringLiteral("a"), 1, dpi)(dialog);
            ASSERT_TRUE(dialog.IsOK()) << dpi.toStdString();
            QString outPath, outName;
            uint8_t type = 9;
            int resolution = 0;
            dialog.GetSetting(outPath, outName, type, resolution);
            EXPECT_EQ(outPath, existing + QLatin1Char('/'));
            EXPECT_EQ(outName, QStringLiteral("a"));
            EXPECT_EQ(type, 1);
            EXPECT_EQ(resolution, dpi.toInt());
        }
    }
}

// The file name box takes no line break or other control character: a
// paste has them removed with a word at the box, and the files are named
// without them. A name pasted longer than the box holds is cut with a word
// as well.
TEST(ImageExport, PastedFileNamesAreCleanedAndCutWithAWord) {
    ScriptedUi ui;
    QTemporaryDir dir;
    ImageExportMemory memory;
    QString eighty;
    for (int i = 0; i < 80; ++i)
        eighty += QChar(u'一' + i);
    const QString quiet = QStringLiteral("(quiet)");
    const struct {
        const char* name;
        QString pasted;
        QString kept;
        QString notice;
    } cases[] = {
        {"a line break", QStringLiteral("山田\n家"), QStringLiteral("山田家"), InputLimit::controlNotice(false)},
        {"CR LF and a tab", QStringLiteral("鈴木\r\n\t家"), QStringLiteral("鈴木家"), InputLimit::controlNotice(false)},
        {"eighty kanji", eighty, eighty.left(64), InputLimit::cutNotice(64, false, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Pages(1, 20, 30);
        ui.clearRecord();
        ui.thenDialog([&](QDialog& d) {
            auto& dialog = dynamic_cast<frmDgExportImage&>(d);
            dialog.show();
            dialog.txtPath->setText(dir.path());
            dialog.cmbImageType->setCurrentIndex(1);
            QToolTip::showText(QPoint(0, 0), quiet);
            QGuiApplication::clipboard()->setText(c.pasted);
            dialog.txtFileName->selectAll();
            dialog.txtFileName->paste();
            EXPECT_EQ(dialog.txtFileName->text(), c.kept);
            EXPECT_EQ(QToolTip::text(), c.notice);
            KeepScreenPicture(QStringLiteral("frmDgExportImage_paste_") + QString::number(&c - cases));
            dialog.cmdOK_Click();
        });
        ui.answer(MsgResult::OK);
        mnuFileExportImage(*s, memory, nullptr);
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("画像ファイルを出力しました。"));
        EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(c.kept + QStringLiteral(".png"))))
            << filesIn(dir.path()).join(QLatin1Char(' ')).toStdString();
    }
    for (const QString& name : filesIn(dir.path()))
        EXPECT_EQ(name, InputLimit::withoutControls(name)) << "a file named with a control character";
    QToolTip::hideText();
}

// The command: the first run proposes 300 and no folder, the second the
// confirmed values and the name used last; the closing messages.
TEST(ImageExport, CommandRemembersAndReports) {
    ScriptedUi ui;
    QTemporaryDir dir;
    ImageExportMemory memory;
    auto s = Pages(1, 20, 30);

    ui.thenDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<frmDgExportImage&>(d);
        EXPECT_EQ(dialog.cmbResolution->currentText(), QStringLiteral("300"));
        EXPECT_TRUE(dialog.txtPath->text().isEmpty());
        EXPECT_EQ(dialog.txtFileName->text(), QStringLiteral("山田家"));
        fillDialog(dir.path(), QStringLiteral("first"), 1, QStringLiteral("72"))(d);
    });
    ui.answer(MsgResult::OK);
    mnuFileExportImage(*s, memory, nullptr);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("画像ファイルを出力しました。"));
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Information);
    EXPECT_EQ(filesIn(dir.path()), QStringList{"first.png"});
    EXPECT_EQ(s->imageBaseName, QStringLiteral("first"));

    ui.clearRecord();
    ui.thenDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<frmDgExportImage&>(d);
        EXPECT_EQ(dialog.cmbResolution->currentText(), QStringLiteral("72"));
        EXPECT_EQ(dialog.txtPath->text(), dir.path() + QLatin1Char('/'));
        EXPECT_EQ(dialog.txtFileName->text(), QStringLiteral("first"));
        EXPECT_EQ(dialog.cmbImageType->currentText(), QStringLiteral("PNG"));
        dialog.cmdCancel_Click();
    });
    mnuFileExportImage(*s, memory, nullptr);
    EXPECT_TRUE(ui.boxes().empty()) << "a cancel says nothing";

    // A page too large to make: the failure message and no file.
    auto a4 = Pages(1);
    ui.thenDialog(fillDialog(dir.path(), QStringLiteral("huge"), 0, QStringLiteral("4800")));
    ui.answer(MsgResult::OK);
    mnuFileExportImage(*a4, memory, nullptr);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("画像ファイルの出力に失敗しました。\n\n"
                                                 "ページの画像が大きすぎます。解像度を下げてください。\n\n"
                                                 "出力したファイルはありません。"));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"first.png"});

    // Nothing to export: no dialog.
    ui.clearRecord();
    s->flags[0] = 2;
    ui.answer(MsgResult::OK);
    mnuFileExportImage(*s, memory, nullptr);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("印刷するページを指定してください。"));
    EXPECT_TRUE(ui.shownDialogs().isEmpty());
}

// Every exported image records the resolution chosen: a PNG in its pHYs
// chunk, a BMP in its header, across and down.
TEST(ImageExport, EveryImageRecordsItsResolution) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    auto s = Pages(2, 20, 30);
    const struct {
        uint8_t type;
        int dpi;
        int32_t perMetre;
    } cases[] = {{1, 300, 11811}, {1, 72, 2835}, {1, 4800, 188976}, {0, 300, 11816}, {0, 72, 2836}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.dpi);
        ASSERT_TRUE(WritePageImages(*s, folder, QStringLiteral("r"), c.type, c.dpi).whole);
        for (int page = 1; page <= 2; ++page) {
            const QByteArray bytes = contentOf(ExportImageFileName(folder, QStringLiteral("r"), page, 2, c.type));
            EXPECT_EQ(recordedPerMetre(bytes), std::make_pair(c.perMetre, c.perMetre)) << page;
        }
    }
    EXPECT_EQ(PngPixelsPerMetre(300), 11811);
}

// A fault at each file operation of an export of three pages over the
// files of an earlier export, in both formats: done with every file a whole
// picture, or told with the failing file's name, the files before it new and
// whole, the others as they were; never a temporary file left.
TEST(ImageExport, WholeOrToldAtEveryFault) {
    auto s = Pages(3, 20, 30);
    s->document.addRect({5, 5}, 10, 10)->setFillMode(1);
    const QSize pixels = ExportImagePixels(s->pages[0], s->scale, 100);
    for (uint8_t type : {uint8_t(0), uint8_t(1)}) {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        QStringList names;
        for (int page = 1; page <= 3; ++page)
            names << ExportImageFileName(folder, QStringLiteral("e"), page, 3, type);
        int tried = 0, whole = 0, told = 0;
        for (int point = 1;; ++point) {
            SCOPED_TRACE(testing::Message() << (type == 0 ? "BMP" : "PNG") << ", point " << point);
            const int failuresBefore = FailuresSoFar();
            for (const QString& name : names)
                putContent(name, "earlier");
            FileOps::resetOperationCount();
            FileOps::setFaultPlan({point, false});
            const ImageExportResult result = WritePageImages(*s, folder, QStringLiteral("e"), type, 100);
            const bool fired = FileOps::operationCount() >= point;
            FileOps::setFaultPlan({});
            EXPECT_EQ(result.whole, result.failure.isEmpty());
            EXPECT_EQ(result.written, names.mid(0, result.written.size()));
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(i);
                if (i < result.written.size()) {
                    EXPECT_EQ(QImage(names[i]).size(), pixels);
                } else {
                    EXPECT_EQ(contentOf(names[i]), "earlier");
                }
            }
            if (!result.whole) {
                EXPECT_TRUE(fired) << "failed without a fault";
                EXPECT_TRUE(result.failure.contains(names[result.written.size()])) << result.failure.toStdString();
            }
            EXPECT_EQ(namesIn(dir.path()), (QStringList{"e001" + names[0].right(4), "e002" + names[0].right(4),
                                                        "e003" + names[0].right(4)}));
            if (!fired)
                break;
            ++tried;
            (result.whole ? whole : told) += FailuresSoFar() == failuresBefore;
        }
        EXPECT_GE(tried, 12) << "four points a file";
        std::printf("images (%s): %d fault points tried, %d whole, %d told right\n", type == 0 ? "BMP" : "PNG", tried,
                    whole, told);
    }
}

// Files the user protected, a read-only one or a folder of that name, are
// refused by name before anything is written, though the first page's
// file could have been.
TEST(ImageExport, ProtectedFilesAreRefusedBeforeAnythingIsWritten) {
    auto s = Pages(3, 20, 30);
    const struct {
        const char* what;
        int page;
        const char* cause;
    } cases[] = {{"read-only", 2, "読み取り専用"}, {"folder", 3, "同じ名前のフォルダー"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        const QString first = ExportImageFileName(folder, QStringLiteral("p"), 1, 3, 1);
        const QString protectedName = ExportImageFileName(folder, QStringLiteral("p"), c.page, 3, 1);
        putContent(first, "earlier");
        if (c.page == 2) {
            putContent(protectedName, "kept");
            QFile::setPermissions(protectedName, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        } else {
            QDir().mkpath(protectedName);
        }
        const ImageExportResult result = WritePageImages(*s, folder, QStringLiteral("p"), 1, 100);
        EXPECT_FALSE(result.whole);
        EXPECT_TRUE(result.written.isEmpty());
        EXPECT_TRUE(result.failure.contains(protectedName) && result.failure.contains(QString::fromUtf8(c.cause)))
            << result.failure.toStdString();
        EXPECT_EQ(contentOf(first), "earlier");
        if (c.page == 2) {
            EXPECT_EQ(contentOf(protectedName), "kept");
        }
    }
}

// The failure message says why the export stopped and which files it wrote;
// on a real full disk the cause is the full disk.
TEST(ImageExport, FailureSaysTheCauseAndTheFilesWritten) {
    ScriptedUi ui;
    ImageExportMemory memory;
    auto s = Pages(3, 20, 30);
    const struct {
        int failAt; // the file operation that fails; 0: a real full disk with room for one file
        const char* failing;
        const char* cause;
        const char* written;
    } cases[] = {
        {1, "f001.png", " の読み書き中に装置のエラーが発生しました。", "出力したファイルはありません。"},
        {5, "f002.png", " の読み書き中に装置のエラーが発生しました。", "出力したファイル: f001.png"},
        {9, "f003.png", " の読み書き中に装置のエラーが発生しました。", "出力したファイル: f001.png ～ f002.png（2 ファイル）"},
        {0, "f002.png", " を書き込めません。ディスクの空き容量が不足しています。", "出力したファイル: f001.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failAt);
        QTemporaryDir dir;
        QString folder = dir.path();
        std::unique_ptr<SmallDisk> disk;
        if (c.failAt == 0) {
            folder = dir.filePath(QStringLiteral("small"));
            disk = std::make_unique<SmallDisk>(folder);
            if (!disk->ready()) {
                std::printf("%s\n", qPrintable(disk->whyNot()));
                continue;
            }
            disk->fill();
            // One memory page free: the first small picture fits, the second not.
            QFile filler(disk->filePath(QStringLiteral("filler")));
            filler.resize((filler.size() + 4095) / 4096 * 4096 - 4096);
        }
        ui.clearRecord();
        ui.thenDialog(fillDialog(folder, QStringLiteral("f"), 1, QStringLiteral("50")));
        ui.answer(MsgResult::OK);
        FileOps::resetOperationCount();
        FileOps::setFaultPlan({c.failAt, false});
        mnuFileExportImage(*s, memory, nullptr);
        FileOps::setFaultPlan({});
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("画像ファイルの出力に失敗しました。\n\nファイル %1%2\n\n%3")
                                          .arg(QDir(folder).filePath(QString::fromUtf8(c.failing)),
                                               QString::fromUtf8(c.cause), QString::fromUtf8(c.written)));
        EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
    }
}
