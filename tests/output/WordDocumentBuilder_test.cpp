// The Word export's document as a whole: the texts it carries are the texts
// the print draws, page by page, under every option that decides the boxes'
// content (the heading line switched off or on, address and date digits as
// kanji or kept); a save that fails shows the error box; a paper outside the
// code tables writes nothing.
#include "output/WordDocumentBuilder.h"

#include "output/WordPageShapes.h"
#include "output/WordPrintPages.h"
#include "output/support/WordFamily.h"
#include "platform/canvas/CanvasEntity.h"
#include "support/ScriptedUi.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The texts of each document page, sorted.
std::vector<QStringList> DocumentTexts(const WordDocument& document) {
    std::vector<QStringList> pages;
    for (const WordPage& page : document.pages) {
        QStringList texts;
        // A frame may hold several texts: a line each, further texts of a
        // line after a tab.
        for (const WordShape& shape : page.shapes) {
            if (!shape.text)
                continue;
            for (const WordParagraph& p : shape.text->paragraphs) {
                QString line;
                for (const WordRun& r : p.runs)
                    line += r.text;
                texts << line.split(QLatin1Char('\t'));
            }
        }
        texts.sort();
        pages.push_back(texts);
    }
    return pages;
}

// The texts the print drawing shows on each page left to print, sorted.
std::vector<QStringList> PrintTexts(const PrintPreviewState& print) {
    std::vector<QStringList> pages;
    for (size_t i = 0; i < print.pages.size(); ++i) {
        if (print.flags[i] != 0)
            continue;
        const CanvasBox w = PrintedWindow(print, print.pages[i]);
        QStringList texts;
        for (const CanvasEntity* e : print.document.entities()) {
            const CanvasBox b = e->boundingBox();
            if (e->kind() == CanvasEntityKind::Text && !e->text().isEmpty() && e->height() > 0 && b.maxX >= w.minX &&
                b.minX <= w.maxX && b.maxY >= w.minY && b.minY <= w.maxY)
                texts << e->text();
        }
        texts.sort();
        pages.push_back(texts);
    }
    return pages;
}

bool AnyContains(const std::vector<QStringList>& pages, const QString& part) {
    for (const QStringList& texts : pages)
        for (const QString& t : texts)
            if (t.contains(part))
                return true;
    return false;
}

} // namespace

// The document's texts are the print's, page by page, whatever the options
// that shape the boxes say; the heading line appears only when switched on,
// and address digits read as the print reads them.
TEST(WordDocumentBuilder, TextsAreThePrintsUnderEveryOption) {
    const struct {
        const char* name;
        int16_t type;
        int16_t direction;
        uint8_t heading;
        uint8_t addressKanji;
        uint8_t dateKanji;
        const char* address; // how the decedent's address number reads
    } cases[] = {
        {"vertical, defaults", DiagramKind::Explanation, WritingDirection::Vertical, 0, 1, 1, "一番一号"},
        {"vertical, heading on", DiagramKind::Explanation, WritingDirection::Vertical, 1, 1, 1, "一番一号"},
        {"horizontal, digits kept", DiagramKind::Explanation, WritingDirection::Horizontal, 0, 0, 0, "１番１号"},
        {"horizontal, heading on", DiagramKind::Explanation, WritingDirection::Horizontal, 1, 2, 2, "壱番壱号"},
        {"statutory list", DiagramKind::StatutoryList, WritingDirection::Horizontal, 0, 1, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WordFamily f(c.type, c.direction, c.type == DiagramKind::StatutoryList ? 2 : 1, [&](ConfigData& config) {
            config.相続種別記載 = c.heading;
            config.住所数字漢字変換 = c.addressKanji;
            config.日付数字漢字変換 = c.dateKanji;
        });
        PrintPreviewState print;
        ASSERT_TRUE(ComposeWordPrint(f.state(), f.composition(), print));
        const std::vector<QStringList> word = DocumentTexts(MakeWordDocumentFromPrint(print));
        EXPECT_EQ(word, PrintTexts(print));
        ASSERT_FALSE(word.empty());
        EXPECT_TRUE(AnyContains(word, QStringLiteral("山田")));
        if (c.type == DiagramKind::Explanation) {
            EXPECT_EQ(AnyContains(word, QStringLiteral("代襲相続人")), c.heading != 0);
            EXPECT_TRUE(AnyContains(word, QString::fromUtf8(c.address)));
        }
    }
}

// A save that fails: the error box titled ExportWord, false, and no file; a
// paper outside the code tables: false with the box that refuses a paper
// the export cannot take, never a silent false.
TEST(WordDocumentBuilder, FailedSaveShowsTheErrorBox) {
    WordFamily f(DiagramKind::Explanation, WritingDirection::Horizontal);
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath(QStringLiteral("file/export.docx")); // below a file: never writable
    ScriptedUi ui;
    ui.answer(MsgResult::OK);
    EXPECT_FALSE(ExportWord(f.state(), path, f.composition()));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("ExportWord"));
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OK);
    EXPECT_TRUE(ui.boxes()[0].text.contains(QRegularExpression(QStringLiteral("^\\d+ \\S"))))
        << ui.boxes()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(path));

    f.state().PaperSetting.paperCode = 99;
    const QString other = dir.filePath(QStringLiteral("other.docx"));
    ui.answer(MsgResult::OK);
    EXPECT_FALSE(ExportWord(f.state(), other, f.composition()));
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].title, QStringLiteral("Word出力"));
    EXPECT_EQ(ui.boxes()[1].icon, MsgIcon::Exclamation);
    EXPECT_EQ(ui.boxes()[1].text, QStringLiteral("出力できる用紙サイズは、A3 までです。"));
    EXPECT_FALSE(QFile::exists(other));
}
