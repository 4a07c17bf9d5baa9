// The registry's example family (法務 太郎 and his family) as a statutory
// list, printed to a PDF and read where each text stands: 「以下余白」 closes
// the list just below its lowest box in whatever order the user works
// (converted, persons added, pages chosen), the boxes keep off the 作成者
// block, the pages the user chose are used, the list arranges at the scale
// it prints at, and a box joined to nobody of the family is named. Set
// QUORVANE_SCREENSHOTS to a folder to keep each PDF and its pages as PNG.
#include "mainwindow/frmDiagram.h"

#include "document/RelationCommands.h"
#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgLineRoute.h"
#include "drawing/modDgPageFit.h"
#include "inheritance/frmDgEditInheritance.h"
#include "mainwindow/support/PrintSettingsFixture.h"
#include "mainwindow/support/RecordingCheckList.h"
#include "mainwindow/support/WindowWalk.h"
#include "output/PrintPageCheck.h"
#include "output/WordDocumentBuilder.h"
#include "output/support/PdfShapes.h"
#include "output/support/PrintToPdf.h"
#include "platform/canvas/CanvasEntity.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QLineF>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double PointsPerMm = 72.0 / 25.4;
// 健太's and 美咲's addresses in full.
const QStringList FullAddresses = {QStringLiteral("神奈川県横浜市中区本町六丁目５０番１号"),
                                   QStringLiteral("埼玉県さいたま市浦和区岸町三丁目１５番１号")};
const QString Note = QStringLiteral("以下余白");

bool meets(const PdfWord& a, const PdfWord& b) {
    return a.page == b.page && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A printed list read back: the closing note, the creator block's texts and
// the texts of the person boxes (every other text below the title line).
struct PrintedList {
    std::vector<PdfWord> boxes;
    std::vector<PdfWord> creator;
    std::vector<PdfWord> notes;
    int pages = 0;
    // The lines and box fills as printed; none when they could not be read.
    std::optional<PdfShapes> shapes;

    explicit PrintedList(const std::vector<PdfWord>& words) {
        // The creator block's texts as ListTexts gives them, from 作成日 on.
        const QStringList block = {QStringLiteral("作成日："),
                                   QStringLiteral("令和６年４月１日"),
                                   QStringLiteral("作成者："),
                                   QStringLiteral("住所"),
                                   QStringLiteral("東京都千代田区霞が関一丁目１番１号"),
                                   QStringLiteral("氏名"),
                                   QStringLiteral("鈴木"),
                                   QStringLiteral("一郎")};
        std::map<int, double> titleBottom;
        std::map<int, const PdfWord*> dated;
        for (const PdfWord& w : words) {
            pages = std::max(pages, w.page);
            if (w.text == QStringLiteral("法定相続情報"))
                titleBottom[w.page] = w.bottom;
            if (w.text == block.front())
                dated[w.page] = &w;
        }
        for (const PdfWord& w : words) {
            if (titleBottom.count(w.page) && w.top <= titleBottom[w.page])
                continue;
            const PdfWord* d = dated.count(w.page) ? dated[w.page] : nullptr;
            if (w.text == Note)
                notes.push_back(w);
            else if (d && w.top >= d->top - 1 && w.left >= d->left - 1 && block.contains(w.text))
                creator.push_back(w);
            else
                boxes.push_back(w);
        }
    }
    const PdfWord* lowestBox(int page) const {
        const PdfWord* lowest = nullptr;
        for (const PdfWord& w : boxes)
            if (w.page == page && (!lowest || w.bottom > lowest->bottom))
                lowest = &w;
        return lowest;
    }
    // The rows a box prints the text on: the word it starts with, then each
    // word just below at the same left edge that goes on with it; none when
    // no word starts it.
    QStringList rowsOf(const QString& text) const {
        const PdfWord* first = nullptr;
        for (const PdfWord& w : boxes)
            if (text.startsWith(w.text) && w.text.size() >= 2 && (!first || w.text.size() > first->text.size()))
                first = &w;
        QStringList rows;
        for (const PdfWord* row = first; row;) {
            rows << row->text;
            const QString rest = text.mid(rows.join(QString()).size());
            const PdfWord* next = nullptr;
            for (const PdfWord& w : boxes)
                if (!rest.isEmpty() && w.page == row->page && std::abs(w.left - row->left) < 1 && w.top > row->top &&
                    w.top < row->bottom + 4 * PointsPerMm && rest.startsWith(w.text))
                    next = &w;
            row = next;
        }
        return rows;
    }
    bool shows(const QString& text) const {
        return std::any_of(boxes.begin(), boxes.end(), [&](const PdfWord& w) { return w.text == text; });
    }
};

class frmDiagramListPagesTest : public PrintSettingsTest {
protected:
    // File > New of that kind with the decedent 法務 太郎, then his family
    // through 人物追加 as a user enters it: 花子, his wife; 一郎, who died
    // before his father, with his children 健太 and 美咲; 次郎.
    void exampleFamily(int16_t kind,
                       const QStringList& grandchildren = {QStringLiteral("神奈川県横浜市中区日本大通１番地"),
                                                           QStringLiteral("神奈川県横浜市中区日本大通１番地")}) {
        w = started();
        chooseFormat(m_ui, kind, kind == DiagramKind::StatutoryList ? 1 : 0);
        enterPerson(m_ui, {QStringLiteral("法務"), QStringLiteral("太郎"), Sex::Male, true, QString(), 1940, 2023,
                           QStringLiteral("東京都千代田区九段南一丁目１番１５号")});
        w->MenuItem(QStringLiteral("mnuFileNew"))->trigger();
        ASSERT_TRUE(w->Session().IsOpen);
        taro = idOf(*w, QStringLiteral("太郎"));
        add({QStringLiteral("法務"), QStringLiteral("花子"), Sex::Female, false, QString(), 1945, 0,
             QStringLiteral("東京都千代田区九段南一丁目１番１５号")},
            [this] { relateAsPartner(m_ui, taro, QStringLiteral("夫婦")); });
        hanako = idOf(*w, QStringLiteral("花子"));
        add({QStringLiteral("法務"), QStringLiteral("一郎"), Sex::Male, false, QString(), 1970, 2018},
            [this] { relateAsChild(m_ui, taro, hanako, QStringLiteral("長男")); });
        ichiro = idOf(*w, QStringLiteral("一郎"));
        add({QStringLiteral("法務"), QStringLiteral("次郎"), Sex::Male, false, QString(), 1973, 0,
             QStringLiteral("埼玉県さいたま市浦和区高砂三丁目１５番１号")},
            [this] { relateAsChild(m_ui, taro, hanako, QStringLiteral("二男")); });
        add({QStringLiteral("法務"), QStringLiteral("健太"), Sex::Male, false, QString(), 1995, 0, grandchildren[0]},
            [this] { relateAsChild(m_ui, ichiro, 0, QStringLiteral("長男")); });
        add({QStringLiteral("法務"), QStringLiteral("美咲"), Sex::Female, false, QString(), 1998, 0, grandchildren[1]},
            [this] { relateAsChild(m_ui, ichiro, 0, QStringLiteral("長女")); });
        m_ui.clearRecord();
    }
    // 人物追加 through the window: the editor, the relation step, and, once
    // the heirs are set, Yes to the offer of 相続再設定 that follows.
    void add(const PersonEntry& entry, const std::function<void()>& relate, bool reset = false) {
        enterPerson(m_ui, entry);
        relate();
        if (reset)
            m_ui.answer(MsgResult::Yes);
        w->MenuItem(QStringLiteral("mnuPersonAdd"))->trigger();
    }
    // 相続情報入力 on 太郎: 相続設定, then OK.
    void setHeirs() {
        w->Edit().SelPersonID = taro;
        m_ui.thenDialog([](QDialog& shown) {
            auto& dialog = dynamic_cast<frmDgEditInheritance&>(shown);
            dialog.cmdSetAuto->click();
            dialog.cmdOK->click();
        });
        w->MenuItem(QStringLiteral("mnuPersonInheritance"))->trigger();
        m_ui.clearRecord();
    }
    // 法定相続情報一覧図に変換, without a save first.
    void convert() {
        m_ui.answer(MsgResult::Yes);
        m_ui.answer(MsgResult::No);
        w->MenuItem(QStringLiteral("mnuMapConvInfo"))->trigger();
        ASSERT_EQ(w->State().DiagramType, DiagramKind::StatutoryList);
        m_ui.clearRecord();
    }
    // 人物整列, Yes to its question; the boxes it showed.
    std::vector<ScriptedUi::Box> arrange() {
        m_ui.clearRecord();
        m_ui.answer(MsgResult::Yes);
        w->MenuItem(QStringLiteral("mnuMapAutoLayout"))->trigger();
        const std::vector<ScriptedUi::Box> shown = m_ui.boxes();
        m_ui.clearRecord();
        return shown;
    }
    // The list printed to a PDF (kept as name when pictures are wanted),
    // read back. With warning, the check before printing is expected to ask
    // (its text kept there) and is answered Yes; without, it must not ask.
    std::optional<PrintedList> print(const QString& name, QString* warning = nullptr) {
        DiagramState& state = w->State();
        PrintPreviewState preview;
        PrintComposition texts = ListTexts(state);
        texts.unrecordedHeirs.clear();
        EXPECT_TRUE(ComposeWordPrint(state, texts, preview));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
        m_ui.clearRecord();
        m_ui.setInstalledPrinters({QStringLiteral("PDF")});
        if (warning)
            m_ui.answer(MsgResult::Yes);
        const bool printed = PrintToPdf(m_ui, preview, pdf);
        if (warning)
            *warning = m_ui.boxes().empty() ? QString() : m_ui.boxes().front().text;
        else
            EXPECT_TRUE(m_ui.boxes().empty())
                << "the check before printing warned: " << m_ui.boxes().front().text.toStdString();
        if (!printed) {
            ADD_FAILURE() << "nothing printed";
            return std::nullopt;
        }
        const QString kept = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
        if (!kept.isEmpty()) {
            QDir().mkpath(kept);
            const QString base = QDir(kept).filePath(QStringLiteral("listpages_") + name);
            QFile::remove(base + QStringLiteral(".pdf"));
            QFile::copy(pdf, base + QStringLiteral(".pdf"));
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), pdf, base});
        }
        std::optional<std::vector<PdfWord>> words = PdfWords(pdf);
        if (!words)
            return std::nullopt;
        PrintedList list(std::move(*words));
        list.shapes = ReadPdfShapes(pdf);
        return list;
    }

    // What a registry asks of every printed list: one 「以下余白」 just below
    // the lowest box of the last page with boxes, nothing below it, and the
    // creator block readable.
    static void expectClosedList(const PrintedList& list) {
        ASSERT_EQ(list.notes.size(), 1u) << "one closing note";
        const PdfWord& note = list.notes.front();
        const PdfWord* lowest = list.lowestBox(note.page);
        ASSERT_NE(lowest, nullptr) << "the note stands on a page without boxes";
        EXPECT_GE(note.top, lowest->bottom) << lowest->text.toStdString() << " prints below the note";
        EXPECT_LE(note.top - lowest->bottom, 25 * PointsPerMm)
            << "the note stands " << (note.top - lowest->bottom) / PointsPerMm << " mm below "
            << lowest->text.toStdString();
        for (const PdfWord& b : list.boxes) {
            SCOPED_TRACE(b.text.toStdString());
            EXPECT_LE(b.page, note.page) << "a box on a page after the note";
            if (b.page == note.page) {
                EXPECT_LE(b.bottom, note.top + 0.5) << "a box printed below the note";
            }
            for (const PdfWord& c : list.creator)
                EXPECT_FALSE(meets(b, c)) << "over the creator block's " << c.text.toStdString();
        }
        const bool dated = std::any_of(list.creator.begin(), list.creator.end(),
                                       [](const PdfWord& c) { return c.text == QStringLiteral("作成日："); });
        EXPECT_TRUE(dated) << "作成日 does not read whole";
    }

    // Printed without frames, a relation line shows against the texts of
    // every box it meets: it meets none but the boxes it joins, not even
    // along an edge, where a box's first text line begins. 健太's and
    // 美咲's lines run from inside their boxes to 一郎's.
    void expectLinesClearOfOtherBoxes() {
        const DiagramState& s = w->State();
        const CanvasDocument& document = s.Document;
        const auto nameOf = [&](const CanvasEntity& frame) {
            PersonData person;
            s.gclsPerson.GetPersonData(GetEntityExtData(frame, DgXData::PersonID, 0).toInt(), person);
            return person.givenName.toStdString();
        };
        std::vector<const CanvasEntity*> frames;
        for (const CanvasEntity* e : document.entities())
            if (e->kind() == CanvasEntityKind::Rect && e->layer() == DgLayer::AttrRect)
                frames.push_back(e);
        for (const CanvasEntity* line : document.entities()) {
            if (line->kind() != CanvasEntityKind::Polyline || !line->findExtData(DgXData::RelationType))
                continue;
            const CanvasEntity* first = DgJointFrame(document, *line, DgXData::HJoint1);
            const CanvasEntity* last = DgJointFrame(document, *line, DgXData::HJoint2);
            const std::vector<QPointF> v = line->vertices();
            for (const CanvasEntity* frame : frames)
                for (size_t i = 0; frame != first && frame != last && i + 1 < v.size(); ++i)
                    EXPECT_FALSE(DgSegmentPartWithin(v[i], v[i + 1], DgFrameBox(*frame), 0))
                        << "the line of " << (first ? nameOf(*first) : std::string("?")) << " meets " << nameOf(*frame)
                        << "'s box";
        }
        const auto frameOf = [&](int32_t id) {
            return document.indexes().findLastByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect, DgXData::PersonID,
                                                        id);
        };
        const CanvasEntity* parent = frameOf(ichiro);
        ASSERT_NE(parent, nullptr);
        for (const QString& child : {QStringLiteral("健太"), QStringLiteral("美咲")}) {
            SCOPED_TRACE(child.toStdString());
            const CanvasEntity* frame = frameOf(idOf(*w, child));
            ASSERT_NE(frame, nullptr);
            const std::vector<CanvasEntity*> lines =
                document.indexes().entitiesWithExtData(DgXData::HJoint1, frame->handle());
            ASSERT_EQ(lines.size(), 1u);
            const std::vector<QPointF> v = lines.front()->vertices();
            ASSERT_GE(v.size(), 2u);
            EXPECT_TRUE(DgFrameBox(*frame).contains(v.front())) << "the line starts outside the child's box";
            EXPECT_TRUE(DgFrameBox(*parent).contains(v.back())) << "the line ends outside 一郎's box";
        }
    }

    // Printed without frames, every relation line shows wherever it runs
    // (no stretch of it under a box it does not join, whose fill would hide
    // it) and ends in a box or on the line it hangs from.
    static void expectLinesInSight(const PrintedList& list) {
        ASSERT_TRUE(list.shapes) << "the printed lines could not be read";
        ASSERT_FALSE(list.shapes->strokes.empty()) << "no line printed";
        const auto at = [](const QPointF& p) {
            return "(" + std::to_string(int(std::lround(p.x() / PointsPerMm))) + ", " +
                   std::to_string(int(std::lround(p.y() / PointsPerMm))) + ") mm";
        };
        for (const PdfLinePiece& h : HiddenLinePieces(*list.shapes))
            ADD_FAILURE() << "page " << h.page << ": a line runs hidden under a box from " << at(h.a) << " to "
                          << at(h.b);
        for (const PdfLinePiece& e : LooseLineEnds(*list.shapes))
            ADD_FAILURE() << "page " << e.page << ": a line ends in the open at " << at(e.a);
    }
    // No box's fill on the creator block's frame, which would wipe out its
    // lines and stand its texts on 「作成日：」.
    static void expectBoxesOffTheCreatorBlock(const PrintedList& list) {
        ASSERT_TRUE(list.shapes) << "the printed shapes could not be read";
        const auto dated = std::find_if(list.creator.begin(), list.creator.end(),
                                        [](const PdfWord& c) { return c.text == QStringLiteral("作成日："); });
        ASSERT_NE(dated, list.creator.end()) << "作成日 does not read whole";
        std::optional<QRectF> block;
        for (const PdfStroke& s : list.shapes->strokes) {
            double x0 = s.points.front().x(), x1 = x0, y0 = s.points.front().y(), y1 = y0;
            for (const QPointF& p : s.points)
                x0 = std::min(x0, p.x()), x1 = std::max(x1, p.x()), y0 = std::min(y0, p.y()), y1 = std::max(y1, p.y());
            const QRectF r(QPointF(x0, y0), QPointF(x1, y1));
            if (s.closed && s.page == dated->page && r.contains(QPointF(dated->left + 0.5, dated->top + 0.5)))
                block = r;
        }
        ASSERT_TRUE(block) << "no frame round the creator block";
        for (const PdfFill& f : list.shapes->fills)
            EXPECT_FALSE(f.page == dated->page && f.rect.intersects(*block))
                << "a box's fill stands on the creator block, " << (block->top() - f.rect.bottom()) / PointsPerMm
                << " mm above its top";
    }
    // 人物追加 of 三郎, 四郎, 五郎 (and so on up to `count` sons), children
    // of 太郎 and 花子, all with the long address; 相続再設定 accepted each
    // time.
    void addSons(int count) {
        const char* sons[][2] = {{"三郎", "三男"}, {"四郎", "四男"}, {"五郎", "五男"}, {"六郎", "六男"}};
        for (int k = 0; k < count && k < 4; ++k)
            add(
                {QStringLiteral("法務"), QString::fromUtf8(sons[k][0]), Sex::Male, false, QString(), 1980 + k, 0,
                 QStringLiteral("北海道札幌市中央区北一条西二丁目１番地")},
                [&] { relateAsChild(m_ui, taro, hanako, QString::fromUtf8(sons[k][1])); }, true);
    }
    // 三郎 … 十郎, born 1975 to 1982, each with his address, sons of 太郎
    // and 花子.
    void eightMoreSons() {
        for (int k = 0; k < 8; ++k) {
            PersonData son;
            son.surname = QStringLiteral("法務");
            son.givenName = QStringLiteral("%1郎").arg(QString(QChar(u"三四五六七八九十"[k])));
            son.sex = Sex::Male;
            son.birth.adDate = 19750101 + k * 10000;
            son.address = QStringLiteral("東京都千代田区九段南一丁目１番１５号");
            ASSERT_GT(
                DiagramCommands::AddPerson(w->Session(), son, childOf(taro, hanako, int16_t(std::min(33 + k, 39)))),
                0);
        }
    }
    // 用紙設定: that many sheets down at 100 %, OK.
    void sheetsDown(int count) {
        m_ui.thenDialog([count](QDialog& dialog) {
            auto* down = dialog.findChild<QComboBox*>(QStringLiteral("cmbPaperNumV"));
            auto* scale = dialog.findChild<QComboBox*>(QStringLiteral("cmbScale"));
            ASSERT_TRUE(down && scale);
            down->setCurrentIndex(down->findText(QString::number(count)));
            EXPECT_EQ(scale->currentText(), QStringLiteral("100"));
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        w->MenuItem(QStringLiteral("mnuMapPaper"))->trigger();
        ASSERT_EQ(w->State().Pages.SheetsDown, count);
    }

    int32_t taro = 0, hanako = 0, ichiro = 0;
};

// The family with its heirs set, made as a list or converted from an
// arranged explanation diagram: the printed list closes just below its lowest box,
// and 人物整列 arranges it at 100 % with no question but its own, the list
// still closed.
TEST_F(frmDiagramListPagesTest, TheExampleFamilyClosesUnderItsLowestBoxAndArrangesAtFullScale) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not found: install poppler-utils";
    const struct {
        const char* name;
        int16_t kind;
    } cases[] = {{"made", DiagramKind::StatutoryList}, {"converted", DiagramKind::Explanation}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exampleFamily(c.kind);
        setHeirs();
        if (c.kind != DiagramKind::StatutoryList) {
            arrange(); // the explanation diagram as a user leaves it
            convert();
        }
        const QString name = QString::fromLatin1(c.name);
        if (const std::optional<PrintedList> list = print(name)) {
            expectClosedList(*list);
            EXPECT_TRUE(list->shows(QStringLiteral("美咲")));
        }

        const std::vector<ScriptedUi::Box> asked = arrange();
        ASSERT_EQ(asked.size(), 1u) << asked.back().text.toStdString();
        EXPECT_EQ(w->State().DrawScale, 1.0);
        if (const std::optional<PrintedList> list = print(name + QStringLiteral("_arranged"))) {
            expectClosedList(*list);
            EXPECT_EQ(list->pages, 1);
        }
        w->State().IsModified = false;
        w.reset();
    }
}

// Made as a list, arranged and its heirs set, then three more sons through
// 人物追加 with 相続再設定 accepted each time: they print above the note,
// off the creator block, with nothing for the check to say. 次郎's box,
// grown by his address under 美咲's, makes room below her rather than
// pushing her aside: no line runs over a box it does not join.
TEST_F(frmDiagramListPagesTest, SonsAddedToAnArrangedListPrintAboveTheNote) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not found: install poppler-utils";
    exampleFamily(DiagramKind::StatutoryList);
    arrange();
    setHeirs();
    expectLinesClearOfOtherBoxes();
    const char* sons[][2] = {{"三郎", "三男"}, {"四郎", "四男"}, {"五郎", "五男"}};
    for (const auto& son : sons) {
        add(
            {QStringLiteral("法務"), QString::fromUtf8(son[0]), Sex::Male, false, QString(), 1980, 0,
             QStringLiteral("東京都千代田区九段南一丁目１番１５号")},
            [&] { relateAsChild(m_ui, taro, hanako, QString::fromUtf8(son[1])); }, true);
    }
    const std::optional<PrintedList> list = print(QStringLiteral("sons_added"));
    ASSERT_TRUE(list);
    expectClosedList(*list);
    for (const auto& son : sons)
        EXPECT_TRUE(list->shows(QString::fromUtf8(son[0]))) << son[0];
    expectLinesClearOfOtherBoxes();

    // The note moved by hand to just above 三郎: he and his younger brothers
    // would print after it, and the check before printing says so.
    DiagramState& s = w->State();
    CanvasEntity* note = nullptr;
    for (CanvasEntity* e : s.Document.entities())
        if (e->kind() == CanvasEntityKind::Text && e->text() == Note)
            note = e;
    ASSERT_NE(note, nullptr);
    const CanvasEntity* saburo = s.Document.indexes().findLastByExtData(
        QStringLiteral("VDRECT"), DgLayer::AttrRect, DgXData::PersonID, idOf(*w, QStringLiteral("三郎")));
    ASSERT_NE(saburo, nullptr);
    note->setInsertionPoint({note->insertionPoint().x(), saburo->boundingBox().maxY + 1});
    QString warning;
    print(QStringLiteral("note_moved"), &warning);
    const QString after =
        warning.section(QStringLiteral("「以下余白」より後にある："), 1).section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_EQ(after, QStringLiteral("法務　三郎、法務　四郎、法務　五郎")) << warning.toStdString();
    w->State().IsModified = false;
}

// 用紙設定 縦2枚 on the family with eight more sons: 人物整列 lays them
// across both sheets at 100 %, asking nothing of the scale, and the list
// closes on the second.
TEST_F(frmDiagramListPagesTest, TheTwoSheetsChosenAreBothUsed) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not found: install poppler-utils";
    exampleFamily(DiagramKind::StatutoryList);
    eightMoreSons();
    setHeirs();
    sheetsDown(2);

    const std::vector<ScriptedUi::Box> asked = arrange();
    EXPECT_EQ(asked.size(), 1u) << asked.back().text.toStdString();
    EXPECT_EQ(w->State().DrawScale, 1.0);
    EXPECT_EQ(w->State().Pages.SheetsDown, 2);
    const std::optional<PrintedList> list = print(QStringLiteral("two_sheets"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->pages, 2);
    for (int page : {1, 2})
        EXPECT_NE(list->lowestBox(page), nullptr) << "no person on page " << page;
    expectClosedList(*list);
    EXPECT_EQ(list->notes.front().page, 2);
    w->State().IsModified = false;
}

// 次郎's daughter and her husband, her parents then taken away with 関係編集:
// the pair is joined to nobody of the decedent's family. データチェック and
// the check before printing name both.
TEST_F(frmDiagramListPagesTest, APairJoinedToNobodyOfTheFamilyIsNamed) {
    exampleFamily(DiagramKind::StatutoryList);
    const int32_t jiro = idOf(*w, QStringLiteral("次郎"));
    add({QStringLiteral("法務"), QStringLiteral("洋子"), Sex::Female, false, QString(), 2000},
        [&] { relateAsChild(m_ui, jiro, 0, QStringLiteral("長女")); });
    const int32_t yoko = idOf(*w, QStringLiteral("洋子"));
    add({QStringLiteral("商事"), QStringLiteral("健"), Sex::Male, false, QString(), 1999},
        [&] { relateAsPartner(m_ui, yoko, QStringLiteral("夫婦")); });
    setHeirs();

    DiagramCommands::RelationEditCopies copies;
    ASSERT_TRUE(DiagramCommands::TakeRelationEditCopies(w->Session(), yoko, copies));
    DiagramCommands::RelationEditResult result;
    result.couples = copies.couples;
    result.relationEdited = true;
    result.relationDisp = copies.person.relationName;
    ASSERT_TRUE(DiagramCommands::ApplyRelationEdit(w->Session(), copies, result));
    m_ui.clearRecord();

    QVector<CheckResultData> rows;
    w->SetCheckResultListMaker([&](QWidget*) { return std::make_unique<RecordingCheckList>(rows); });
    w->mnuPersonCheck_Click();
    QStringList apart;
    for (const CheckResultData& r : rows)
        if (r.message.contains(QStringLiteral("つながっていません")))
            apart << r.personName;
    std::sort(apart.begin(), apart.end());
    EXPECT_EQ(apart, QStringList({QStringLiteral("商事　健"), QStringLiteral("法務　洋子")}));

    QString warning;
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not found: install poppler-utils";
    print(QStringLiteral("apart"), &warning);
    EXPECT_TRUE(warning.contains(QStringLiteral("被相続人の家族とつながっていない")) &&
                warning.contains(QStringLiteral("法務　洋子")) && warning.contains(QStringLiteral("商事　健")))
        << warning.toStdString();
    w->State().IsModified = false;
}

// The family entered as an explanation diagram, its heirs set, arranged or
// as 人物追加 placed it, converted to a list and printed with no new
// 人物整列: every relation line shows and is joined, none hidden under a box
// its fill paints over (次郎's line ran under 花子's box grown by her
// address), and so after three sons are added to the list.
TEST_F(frmDiagramListPagesTest, AConvertedListShowsEveryLineJoined) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftocairo")).isEmpty())
        GTEST_SKIP() << "pdftocairo not found: install poppler-utils";
    const struct {
        const char* name;
        bool arranged;
    } cases[] = {{"converted_as_placed", false}, {"converted_arranged", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exampleFamily(DiagramKind::Explanation, FullAddresses);
        setHeirs();
        if (c.arranged)
            arrange();
        convert();
        const QString name = QString::fromLatin1(c.name);
        if (const std::optional<PrintedList> list = print(name)) {
            expectClosedList(*list);
            expectLinesInSight(*list);
        }
        addSons(3);
        if (const std::optional<PrintedList> list = print(name + QStringLiteral("_sons"))) {
            expectClosedList(*list);
            expectLinesInSight(*list);
            expectBoxesOffTheCreatorBlock(*list);
            for (const char* son : {"三郎", "四郎", "五郎"})
                EXPECT_TRUE(list->shows(QString::fromUtf8(son))) << son;
        }
        w->State().IsModified = false;
        w.reset();
    }
}

// Made as a list, arranged and its heirs set, then three or four sons with
// a long address through 人物追加, 相続再設定 accepted each time: the last of
// them landed on the 作成者 block (its fill wiping out the block's frame,
// its name on 「作成日：」) although the page had room above and beside the
// tree. Each prints whole, off the block, with nothing for the check before
// printing to say, every line in sight and the list closed below its lowest
// box.
TEST_F(frmDiagramListPagesTest, SonsWithALongAddressFindRoomOffTheCreatorBlock) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftocairo")).isEmpty())
        GTEST_SKIP() << "pdftocairo not found: install poppler-utils";
    const struct {
        const char* name;
        int sons;
    } cases[] = {{"three_sons", 3}, {"four_sons", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exampleFamily(DiagramKind::StatutoryList, FullAddresses);
        arrange();
        setHeirs();
        addSons(c.sons);
        const std::optional<PrintedList> list = print(QString::fromLatin1(c.name));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->pages, 1);
        expectClosedList(*list);
        expectBoxesOffTheCreatorBlock(*list);
        expectLinesInSight(*list);
        for (const char* son : {"三郎", "四郎", "五郎", "六郎"})
            EXPECT_EQ(list->shows(QString::fromUtf8(son)), std::string(son) != "六郎" || c.sons == 4) << son;
        w->State().IsModified = false;
        w.reset();
    }
}

// 次郎's box dragged by hand onto the middle of 美咲's line to her father:
// on paper 美咲 would look joined to nobody. The check before printing
// names her, and the printed page shows the line cut where the box lies.
TEST_F(frmDiagramListPagesTest, ALineUnderABoxIsNamedBeforePrinting) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftocairo")).isEmpty())
        GTEST_SKIP() << "pdftocairo not found: install poppler-utils";
    exampleFamily(DiagramKind::StatutoryList);
    arrange();
    setHeirs();
    DiagramState& s = w->State();
    const auto frameOf = [&](const QString& name) {
        return s.Document.indexes().findLastByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect, DgXData::PersonID,
                                                      idOf(*w, name));
    };
    const CanvasEntity* misaki = frameOf(QStringLiteral("美咲"));
    CanvasEntity* jiro = frameOf(QStringLiteral("次郎"));
    ASSERT_TRUE(misaki && jiro);
    const std::vector<CanvasEntity*> lines = s.Document.indexes().entitiesWithExtData(DgXData::HJoint1, misaki->handle());
    ASSERT_EQ(lines.size(), 1u);
    // The middle of the line's longest piece outside 美咲's and 一郎's boxes.
    const std::vector<QPointF> v = lines.front()->vertices();
    size_t longest = 0;
    for (size_t i = 1; i + 1 < v.size(); ++i)
        if (QLineF(v[i], v[i + 1]).length() > QLineF(v[longest], v[longest + 1]).length())
            longest = i;
    const QPointF middle = (v[longest] + v[longest + 1]) / 2;
    const CanvasBox box = DgFrameBox(*jiro);
    const QPointF by(middle.x() - (box.minX + box.maxX) / 2, middle.y() - (box.minY + box.maxY) / 2);
    for (CanvasEntity* e : s.Document.indexes().entitiesWithExtData(DgXData::PersonID, idOf(*w, QStringLiteral("次郎"))))
        if (e->kind() == CanvasEntityKind::Rect || e->kind() == CanvasEntityKind::Text) {
            e->move(QPointF(0, 0), by);
            e->update();
        }

    QString warning;
    const std::optional<PrintedList> list = print(QStringLiteral("line_under_box"), &warning);
    const QString hidden =
        warning.section(QStringLiteral("線がほかの人物の下を通る："), 1).section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_EQ(hidden, QStringLiteral("法務　美咲")) << warning.toStdString();
    ASSERT_TRUE(list && list->shapes);
    EXPECT_FALSE(HiddenLinePieces(*list->shapes).empty()) << "the printed line shows no cut under 次郎's box";
    s.IsModified = false;
}

// Made as a list with every address in full, arranged, its heirs set, then
// arranged again: the grandchildren's column stands beside 一郎's box, not
// beyond the widest box of his brother's, and an address prints on one row
// where it is no longer than a row (40 bytes), else on two, never cut into
// more rows where the page has room at its column.
TEST_F(frmDiagramListPagesTest, ArrangingAFinishedListGivesAddressesTheRoomThePageHas) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not found: install poppler-utils";
    exampleFamily(DiagramKind::StatutoryList, FullAddresses);
    arrange();
    setHeirs();
    arrange();
    const std::optional<PrintedList> list = print(QStringLiteral("finished_arranged"));
    ASSERT_TRUE(list);
    expectClosedList(*list);
    const struct {
        const char* person;
        const char* address;
        int rows;
    } cases[] = {
        {"健太", "神奈川県横浜市中区本町六丁目５０番１号", 1},
        {"美咲", "埼玉県さいたま市浦和区岸町三丁目１５番１号", 2},
        {"次郎", "埼玉県さいたま市浦和区高砂三丁目１５番１号", 2},
        {"太郎", "東京都千代田区九段南一丁目１番１５号", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.person);
        const QStringList rows = list->rowsOf(QString::fromUtf8(c.address));
        EXPECT_EQ(rows.join(QString()), QString::fromUtf8(c.address)) << rows.join(u'/').toStdString();
        EXPECT_EQ(rows.size(), c.rows) << rows.join(u'/').toStdString();
    }
    w->State().IsModified = false;
}

// The family with every address in full and eight more sons, too long for
// one sheet at 100 %: 人物整列 offers two sheets at 100 %, as the list lies
// across them when chosen in 用紙設定, before any smaller scale with them.
// Whichever paper is taken, the printed list has a person on every page,
// and 健太's address, wrapped to the room where 人物追加 put him, prints on
// the one row it needs.
TEST_F(frmDiagramListPagesTest, EverySheetOfferedHoldsAPerson) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not found: install poppler-utils";
    const auto family = [this] {
        exampleFamily(DiagramKind::StatutoryList, FullAddresses);
        eightMoreSons();
        setHeirs();
    };
    family();
    m_ui.answerChoice(QStringLiteral("キャンセル"));
    const std::vector<ScriptedUi::Box> asked = arrange();
    ASSERT_EQ(asked.size(), 2u);
    const QStringList offered = asked[1].captions;
    EXPECT_TRUE(offered.contains(QStringLiteral("用紙を縦2枚にする"))) << asked[1].text.toStdString();
    w->State().IsModified = false;
    w.reset();
    for (const QString& taken : offered) {
        if (taken == QStringLiteral("用紙を変えずに整列") || taken == QStringLiteral("キャンセル"))
            continue;
        SCOPED_TRACE(taken.toStdString());
        family();
        m_ui.answerChoice(taken);
        arrange();
        const std::optional<PrintedList> list = print(QStringLiteral("offer_taken_%1").arg(offered.indexOf(taken)));
        ASSERT_TRUE(list);
        for (int page = 1; page <= list->pages; ++page)
            EXPECT_NE(list->lowestBox(page), nullptr) << "no person on page " << page;
        EXPECT_EQ(list->rowsOf(FullAddresses[0]), QStringList{FullAddresses[0]})
            << "健太's address wrapped where the paper taken has room";
        expectClosedList(*list);
        w->State().IsModified = false;
        w.reset();
    }
}

// 用紙設定 縦3枚 for a family that two sheets hold: after 人物整列 the third
// page either holds a person or the check before printing names it.
TEST_F(frmDiagramListPagesTest, AThirdSheetWithoutAPersonIsNamed) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not found: install poppler-utils";
    exampleFamily(DiagramKind::StatutoryList);
    eightMoreSons();
    setHeirs();
    sheetsDown(3);
    arrange();
    QString warning;
    const std::optional<PrintedList> list = print(QStringLiteral("three_sheets"), &warning);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->pages, 3);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QString line = QStringLiteral("人物のないページ：%1ページ目").arg(QChar(u'０' + page));
        if (!list->lowestBox(page)) {
            EXPECT_TRUE(warning.split(QStringLiteral("\r\n")).contains(line)) << warning.toStdString();
        }
    }
    w->State().IsModified = false;
}

// An explanation diagram of 山田 太郎's family, every address in full with
// its building, 一郎's wife 恵子 the mother of his children, arranged,
// heirs set and converted; then 健太's son 翔 through 人物追加, his box at
// the page's right edge. On paper he is joined to his father by a line in
// sight, or the check before printing names him: the settling step once
// took his box into the page where his line bent past the printable area,
// and the print cut the line off there, leaving him joined to nobody
// without a word.
TEST_F(frmDiagramListPagesTest, AGreatGrandchildAtThePageEdgeIsJoinedOnPaperOrNamed) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftocairo")).isEmpty())
        GTEST_SKIP() << "pdftocairo not found: install poppler-utils";
    const QString yokohama = QStringLiteral("神奈川県横浜市中区本町六丁目５０番１号　グランドメゾン横浜本町１２０３号室");
    const QString urawa = QStringLiteral("埼玉県さいたま市浦和区高砂三丁目１５番１号　浦和パークハウス５０２号室");
    w = started();
    chooseFormat(m_ui, DiagramKind::Explanation, 0);
    enterPerson(m_ui, {QStringLiteral("山田"), QStringLiteral("太郎"), Sex::Male, true, QString(), 1940, 2023, yokohama});
    w->MenuItem(QStringLiteral("mnuFileNew"))->trigger();
    ASSERT_TRUE(w->Session().IsOpen);
    taro = idOf(*w, QStringLiteral("太郎"));
    add({QStringLiteral("山田"), QStringLiteral("花子"), Sex::Female, false, QString(), 1945, 0, yokohama},
        [this] { relateAsPartner(m_ui, taro, QStringLiteral("夫婦")); });
    hanako = idOf(*w, QStringLiteral("花子"));
    add({QStringLiteral("山田"), QStringLiteral("一郎"), Sex::Male, false, QString(), 1968, 2018, urawa},
        [this] { relateAsChild(m_ui, taro, hanako, QStringLiteral("長男")); });
    ichiro = idOf(*w, QStringLiteral("一郎"));
    add({QStringLiteral("山田"), QStringLiteral("恵子"), Sex::Female, false, QString(), 1970, 0, urawa},
        [this] { relateAsPartner(m_ui, ichiro, QStringLiteral("夫婦")); });
    const int32_t keiko = idOf(*w, QStringLiteral("恵子"));
    add({QStringLiteral("山田"), QStringLiteral("健太"), Sex::Male, false, QString(), 1995, 0, urawa},
        [&] { relateAsChild(m_ui, ichiro, keiko, QStringLiteral("長男")); });
    add({QStringLiteral("山田"), QStringLiteral("美咲"), Sex::Female, false, QString(), 1998, 0, yokohama},
        [&] { relateAsChild(m_ui, ichiro, keiko, QStringLiteral("長女")); });
    m_ui.clearRecord();
    arrange();
    setHeirs();
    convert();
    const int32_t kenta = idOf(*w, QStringLiteral("健太"));
    add({QStringLiteral("山田"), QStringLiteral("翔"), Sex::Male, false, QString(), 2020, 0, urawa},
        [&] { relateAsChild(m_ui, kenta, 0, QStringLiteral("長男")); });
    m_ui.clearRecord();

    QString warning;
    const std::optional<PrintedList> list = print(QStringLiteral("great_grandchild"), &warning);
    ASSERT_TRUE(list && list->shapes);
    if (!warning.contains(QStringLiteral("山田　翔"))) {
        for (const PdfLinePiece& e : LooseLineEnds(*list->shapes))
            ADD_FAILURE() << "page " << e.page << ": a line ends in the open at (" << e.a.x() / PointsPerMm << ", "
                          << e.a.y() / PointsPerMm << ") mm";
    }
    w->State().IsModified = false;
}

// 山田 太郎's family as an explanation diagram, every address in full with
// its building: 一郎, who died before his father, with his wife 恵子 and
// their children 健太 and 美咲; 次郎; 佐藤 三郎, adopted. Arranged, heirs
// set, converted: the conversion widened 太郎's and 花子's boxes over the
// couple line of 一郎 and 恵子 and the lines their children hang from, and
// the check before printing named 一郎, 健太 and 美咲 although a fresh
// 人物整列 had room for every line. The converted list prints every line in
// sight with nothing for the check to say.
TEST_F(frmDiagramListPagesTest, BoxesWidenedByTheConversionLeaveTheLinesBelowInSight) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftocairo")).isEmpty())
        GTEST_SKIP() << "pdftocairo not found: install poppler-utils";
    const QString yokohama =
        QStringLiteral("神奈川県横浜市中区本町六丁目５０番１号　グランドメゾン横浜本町１２０３号室");
    const QString urawa = QStringLiteral("埼玉県さいたま市浦和区高砂三丁目１５番１号　浦和パークハウス５０２号室");
    const QString sapporo = QStringLiteral("北海道札幌市中央区北一条西二丁目１番地　札幌センタービル８０１号室");
    w = started();
    chooseFormat(m_ui, DiagramKind::Explanation, 0);
    enterPerson(m_ui,
                {QStringLiteral("山田"), QStringLiteral("太郎"), Sex::Male, true, QString(), 1940, 2023, yokohama});
    w->MenuItem(QStringLiteral("mnuFileNew"))->trigger();
    ASSERT_TRUE(w->Session().IsOpen);
    taro = idOf(*w, QStringLiteral("太郎"));
    add({QStringLiteral("山田"), QStringLiteral("花子"), Sex::Female, false, QString(), 1945, 0, yokohama},
        [this] { relateAsPartner(m_ui, taro, QStringLiteral("夫婦")); });
    hanako = idOf(*w, QStringLiteral("花子"));
    add({QStringLiteral("山田"), QStringLiteral("一郎"), Sex::Male, false, QString(), 1968, 2018, urawa},
        [this] { relateAsChild(m_ui, taro, hanako, QStringLiteral("長男")); });
    ichiro = idOf(*w, QStringLiteral("一郎"));
    add({QStringLiteral("山田"), QStringLiteral("恵子"), Sex::Female, false, QString(), 1970, 0, urawa},
        [this] { relateAsPartner(m_ui, ichiro, QStringLiteral("夫婦")); });
    const int32_t keiko = idOf(*w, QStringLiteral("恵子"));
    add({QStringLiteral("山田"), QStringLiteral("次郎"), Sex::Male, false, QString(), 1972, 0, sapporo},
        [this] { relateAsChild(m_ui, taro, hanako, QStringLiteral("二男")); });
    add({QStringLiteral("佐藤"), QStringLiteral("三郎"), Sex::Male, false, QString(), 1975, 0, sapporo}, [this] {
        relateAsChild(m_ui, taro, hanako, QStringLiteral("三男"), FamilyType::Adopted, QStringLiteral("養子"));
    });
    add({QStringLiteral("山田"), QStringLiteral("健太"), Sex::Male, false, QString(), 1995, 0, urawa},
        [&] { relateAsChild(m_ui, ichiro, keiko, QStringLiteral("長男")); });
    add({QStringLiteral("山田"), QStringLiteral("美咲"), Sex::Female, false, QString(), 1998, 0, yokohama},
        [&] { relateAsChild(m_ui, ichiro, keiko, QStringLiteral("長女")); });
    m_ui.clearRecord();
    arrange();
    setHeirs();
    convert();

    // Printed with nothing for the check before printing to ask.
    const std::optional<PrintedList> list = print(QStringLiteral("widened_over_lines"));
    ASSERT_TRUE(list);
    expectLinesInSight(*list);
    expectBoxesOffTheCreatorBlock(*list);
    w->State().IsModified = false;
}

} // namespace
