// 印刷 > 相続関係説明図... on a started window: the printer check, the
// decedent's texts and address rows, the settings dialog of each diagram
// kind and what its answer changes, the page list in print order, and the
// builders called with what was gathered (watched through a recording
// stand-in). The last tests compose real previews; with QUORVANE_SCREENSHOTS
// set they keep pictures of the dialogs and previews.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "drawing/DgCanvasNames.h"
#include "folders/frmDgPrintSetting.h"
#include "folders/frmDgPrintSettingInfo.h"
#include "mainwindow/support/PrintSettingsFixture.h"
#include "output/PrintComposition.h"
#include "output/frmDgPrint.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/core/RuntimeError.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

namespace {

// What the builders were called with.
class RecordingBuilders : public PrintBuilders {
public:
    struct Decoration {
        bool horizontal = false;
        int16_t titlePage = -9, titlePos = -9;
        QString title, documentName, note;
        QStringList address;
        int16_t addressCount = -9, footerPage = -9, footerPos = -9;
        QString footer;
    };
    struct Info {
        int16_t titlePos, footerPage;
        double creatorX, creatorY;
        PrintSettingInfoData settings;
        int16_t creatorHeight;
    };
    QStringList calls;
    std::optional<Decoration> decoration;
    std::optional<Info> info;
    int16_t relFigure = -9, relDirection = -9;
    uint8_t crossArc = 99, frame = 99, paint = 99;
    double nameHeight = 0;
    int16_t legendDirection = -9;
    uint8_t legendPos = 99;
    int16_t legendPage = -9;
    const CanvasDocument* source = nullptr;
    QString throwAt;                // the call that fails with a run-time error
    bool busyWhileComposing = true; // the hourglass showed during every call

    void DgSetDecoration(PrintPreviewState& s, int16_t a, int16_t b, const QString& c, const QString& d,
                         const QString& e, const QStringList& f, int16_t g, int16_t h, int16_t i,
                         const QString& j) override {
        record("DgSetDecoration", s);
        decoration = Decoration{false, a, b, c, d, e, f, g, h, i, j};
    }
    void DgSetDecorationH(PrintPreviewState& s, int16_t a, int16_t b, const QString& c, const QString& d,
                          const QString& e, const QStringList& f, int16_t g, int16_t h, int16_t i,
                          const QString& j) override {
        record("DgSetDecorationH", s);
        decoration = Decoration{true, a, b, c, d, e, f, g, h, i, j};
    }
    void DgSetDecorationInfo(PrintPreviewState& s, int16_t titlePos, int16_t footerPage, double x, double y,
                             const PrintSettingInfoData& settings, int16_t height) override {
        record("DgSetDecorationInfo", s);
        info = Info{titlePos, footerPage, x, y, settings, height};
    }
    bool DgAddRelLine(PrintPreviewState& s, int16_t figure, int16_t direction, const CanvasDocument& doc,
                      uint8_t arc) override {
        record("DgAddRelLine", s);
        relFigure = figure;
        relDirection = direction;
        crossArc = arc;
        source = &doc;
        return true;
    }
    bool DgAddPerson(PrintPreviewState& s, const CanvasDocument&, uint8_t f, uint8_t p, double h) override {
        record("DgAddPerson", s);
        frame = f;
        paint = p;
        nameHeight = h;
        return true;
    }
    bool DgAddFreeFigure(PrintPreviewState& s, const CanvasDocument&) override {
        record("DgAddFreeFigure", s);
        return true;
    }
    void DgAddLegend(PrintPreviewState& s, int16_t direction, uint8_t pos, int16_t page) override {
        record("DgAddLegend", s);
        legendDirection = direction;
        legendPos = pos;
        legendPage = page;
    }

private:
    void record(const char* name, PrintPreviewState& s) {
        calls << QString::fromLatin1(name);
        const QCursor* cursor = QApplication::overrideCursor();
        busyWhileComposing = busyWhileComposing && cursor && cursor->shape() == Qt::WaitCursor;
        // The page set is in place before anything is composed.
        EXPECT_GE(s.pageCount, 1);
        if (throwAt == QLatin1String(name))
            throw RuntimeError(ErrorNumber::Overflow, QStringLiteral("オーバーフローしました。"));
    }
};

class frmDiagramPrintTest : public PrintSettingsTest {
protected:
    void SetUp() override {
        PrintSettingsTest::SetUp();
        m_ui.setInstalledPrinters({QStringLiteral("PDF")});
    }

    // A started window with a new diagram (its decedent 山田 太郎, deceased)
    // whose builders are recorded.
    void open(int16_t figureType, int16_t direction = 0) {
        w = started();
        newDiagram(*w, figureType, direction);
        w->SetPrintBuilders(rec);
        w->State().IsModified = false;
        m_ui.clearRecord();
    }
    void print() { w->MenuItem(QStringLiteral("mnuPrintDiagram"))->trigger(); }
    // The preview: look (optional), then closed.
    void preview(std::function<void(frmDgPrint&)> look = {}) {
        m_ui.thenDialog([this, look](QDialog& dialog) {
            auto* frm = dynamic_cast<frmDgPrint*>(&dialog);
            ASSERT_NE(frm, nullptr) << "not the preview";
            EXPECT_EQ(frm->parentWidget(), nullptr) << "the preview has no owner";
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer is back before the preview shows";
            ++m_previews;
            if (look)
                look(*frm);
            frm->mnuFileExit_Click();
        });
    }

    std::shared_ptr<RecordingBuilders> rec = std::make_shared<RecordingBuilders>();
    int m_previews = 0;
};

// The pages reach the preview in print order with their flags, and the
// title and footer page numbers become list indexes: vertical writing lists
// the grid row by row, horizontal writing column by column.
TEST_F(frmDiagramPrintTest, PageListAndIndexesInPrintOrder) {
    struct Case {
        int16_t direction, down, across, titleNo, footerNo;
        std::vector<std::pair<int, int>> order; // (row, column) of each list entry
        int16_t titleIndex, footerIndex;
    } cases[] = {
        {0, 1, 1, 1, 1, {{0, 0}}, 0, 0},
        {1, 1, 1, 1, 1, {{0, 0}}, 0, 0},
        {0, 2, 2, 2, 4, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, 1, 3},
        {1, 2, 2, 2, 4, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 2, 3},
        {1, 2, 2, 3, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 1, 2},
        {0, 1, 2, 1, 2, {{0, 0}, {0, 1}}, 0, 1},
        {1, 1, 2, 1, 2, {{0, 0}, {0, 1}}, 0, 1},
    };
    open(DiagramKind::Explanation);
    DiagramState& state = w->State();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << ", " << c.down << " x " << c.across);
        state.Direction = c.direction;
        w->DgMakePageArea(c.direction, 210, 297, c.down, c.across);
        const int count = c.down * c.across;
        // Page 2 (row by row) does not print.
        state.Pages.PrintFlags.assign(size_t(count), 0);
        if (count > 1)
            state.Pages.PrintFlags[1] = 1;
        state.Pages.TitlePageNo = c.titleNo;
        state.Pages.FooterPageNo = c.footerNo;
        *rec = RecordingBuilders();
        settings();
        std::vector<PageArea> pages;
        std::vector<PagePrintFlag> flags;
        preview([&](frmDgPrint& frm) {
            pages = frm.State().pages;
            flags = frm.State().flags;
            EXPECT_EQ(frm.State().pageCount, count);
        });
        print();
        ASSERT_EQ(pages.size(), c.order.size());
        for (size_t i = 0; i < c.order.size(); ++i) {
            const auto [row, col] = c.order[i];
            const PageArea& expected = state.Pages.Areas[size_t(row * c.across + col)];
            EXPECT_EQ(pages[i].x1, expected.x1) << "entry " << i;
            EXPECT_EQ(pages[i].y2, expected.y2) << "entry " << i;
            EXPECT_EQ(flags[i], (row == 0 && col == 1) ? 1 : 0) << "entry " << i;
        }
        ASSERT_TRUE(rec->decoration);
        EXPECT_EQ(rec->decoration->horizontal, c.direction == 1);
        EXPECT_EQ(rec->decoration->titlePage, c.titleIndex);
        EXPECT_EQ(rec->decoration->footerPage, c.footerIndex);
    }
    EXPECT_TRUE(m_ui.boxes().empty());
}

// "%1" and "%2" of the title template, everywhere: a living decedent is the
// owner when the option asks for it.
TEST_F(frmDiagramPrintTest, TitleNamesTheDecedent) {
    struct Case {
        uint8_t option;
        bool deceased;
        const char* title;
    } cases[] = {
        {1, false, "所有者「山田　太郎」の相続関係説明図（所有者）"},
        {0, false, "被相続人「山田　太郎」の相続関係説明図（被相続人）"},
        {1, true, "被相続人「山田　太郎」の相続関係説明図（被相続人）"},
    };
    open(DiagramKind::Explanation);
    w->State().Config.帳票名 = QStringLiteral("%1「%2」の相続関係説明図（%1）");
    w->State().Config.奥書 = QStringLiteral("以上のとおり");
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.option) * 10 + c.deceased);
        w->State().Config.被相続人生存時表記 = c.option;
        setDecedent([&](PersonData& p) { p.deceased = c.deceased ? 1 : 0; });
        QString shown, footer;
        settings([&](frmDgPrintSetting& frm) {
            shown = frm.txtTitle->text();
            footer = frm.txtFooter->text();
        });
        preview();
        print();
        EXPECT_EQ(shown, QString::fromUtf8(c.title));
        EXPECT_EQ(footer, QStringLiteral("以上のとおり"));
        ASSERT_TRUE(rec->decoration);
        EXPECT_EQ(rec->decoration->title, QString::fromUtf8(c.title));
        EXPECT_EQ(rec->decoration->documentName, QString());
    }
}

// The address rows: wrapped at the width of the page, the last address only
// for a deceased decedent, and in horizontal writing on a portrait sheet no
// longer than the sheet is wide.
TEST_F(frmDiagramPrintTest, AddressRowsFitThePage) {
    struct Case {
        int16_t direction, orientation;
        bool deceased;
        std::vector<int> rowChars; // characters after the heading, row by row
    } cases[] = {
        {0, 1, true, {64, 36, 4}}, // 73 characters a row, 64 after the heading
        {1, 1, true, {40, 40, 20, 4}},
        {0, 2, true, {40, 40, 20, 4}},
        {1, 2, false, {40, 40, 20}},
    };
    open(DiagramKind::Explanation);
    DiagramState& state = w->State();
    setDecedent([](PersonData& p) {
        p.registeredAddress = QString(100, QChar(0x5C71));
        p.address = QStringLiteral("大阪市北");
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << "/" << c.orientation << "/" << c.deceased);
        setDecedent([&](PersonData& p) { p.deceased = c.deceased ? 1 : 0; });
        state.Direction = c.direction;
        state.PaperSetting.orientation = c.orientation;
        state.PaperSetting.paperHeight = c.orientation == 1 ? 297 : 210;
        state.PaperSetting.paperWidth = c.orientation == 1 ? 210 : 297;
        state.PaperSetting.bottomMargin = state.PaperSetting.rightMargin = 10;
        settings();
        preview();
        print();
        ASSERT_TRUE(rec->decoration);
        const QStringList& rows = rec->decoration->address;
        EXPECT_EQ(rec->decoration->addressCount, rows.size());
        ASSERT_EQ(rows.size(), int(c.rowChars.size()));
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].size() - 9, c.rowChars[size_t(i)]) << "row " << i;
        EXPECT_TRUE(rows[0].startsWith(QStringLiteral("登記簿上の住所")));
        EXPECT_TRUE(rows[1].startsWith(QString(9, QChar(0x3000))));
        EXPECT_EQ(rows.last() == QStringLiteral("最後の住所　　　　大阪市北"), c.deceased);
    }
}

// Without a decedent the command says so and goes on: the role alone in the
// title, no address rows, the preview shown.
TEST_F(frmDiagramPrintTest, NoDecedentIsReportedAndPrintingGoesOn) {
    open(DiagramKind::Explanation);
    w->State().Config.帳票名 = QStringLiteral("%1%2");
    setDecedent([](PersonData& p) {
        p.isDecedent = 0;
        p.domicile = QStringLiteral("京都市");
    });
    m_ui.answer(MsgResult::OK);
    settings();
    preview();
    print();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("被相続人が存在しません。"));
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("印刷"));
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(m_previews, 1);
    ASSERT_TRUE(rec->decoration);
    EXPECT_EQ(rec->decoration->title, QStringLiteral("被相続人"));
    EXPECT_TRUE(rec->decoration->address.isEmpty());
}

// An explanation diagram: the builders in order with the options, the
// dialog's texts and the legend; what the answer changes in the diagram.
TEST_F(frmDiagramPrintTest, ExplanationComposedAndItsAnswerKept) {
    open(DiagramKind::Explanation);
    DiagramState& state = w->State();
    ConfigData& config = state.Config;
    config.作成日記載 = 1;
    config.日付数字漢字変換 = 0;
    config.人物枠線印刷 = 2;
    config.人物背景印刷 = 1;
    config.交差円弧表現 = 1;
    config.氏名サイズ = 2;
    state.PaperSetting.legendPos = 1;
    state.PaperSetting.titlePos = 15;
    state.PaperSetting.footerPos = 17;

    // Shown as it is: nothing changes but what is printed.
    settings([](frmDgPrintSetting& frm) {
        EXPECT_FALSE(frm.fraLegend->isHidden());
        EXPECT_TRUE(frm.optLegendLB->isChecked());
    });
    preview();
    print();
    EXPECT_EQ(rec->calls,
              (QStringList{"DgSetDecoration", "DgAddRelLine", "DgAddPerson", "DgAddFreeFigure", "DgAddLegend"}));
    EXPECT_TRUE(rec->busyWhileComposing);
    EXPECT_EQ(rec->decoration->note, QStringLiteral("作成年月日　令和７年３月１日"));
    EXPECT_EQ(rec->decoration->titlePos, 15);
    EXPECT_EQ(rec->decoration->footerPos, 17);
    EXPECT_EQ(rec->relFigure, 0);
    EXPECT_EQ(rec->relDirection, 0);
    EXPECT_EQ(rec->crossArc, 1);
    EXPECT_EQ(rec->source, &state.Document);
    EXPECT_EQ(rec->frame, 2);
    EXPECT_EQ(rec->paint, 1);
    EXPECT_EQ(rec->nameHeight, 5.0);
    EXPECT_EQ(rec->legendPos, 1);
    EXPECT_EQ(rec->legendPage, 0) << "the one page is the footer page";
    EXPECT_FALSE(state.IsModified);
    EXPECT_EQ(w->Session().FileData.PrintSetting.Note, QString()) << "an unchanged note is not kept";

    // The user's own footer with a hyphen and another legend corner.
    *rec = RecordingBuilders();
    settings([](frmDgPrintSetting& frm) {
        frm.chkChangeFooter->click();
        frm.txtFooter->setText(QStringLiteral("第１－２号"));
        frm.optLegendLT->click();
    });
    preview();
    print();
    EXPECT_TRUE(state.IsModified);
    EXPECT_EQ(state.PaperSetting.legendPos, 3);
    EXPECT_EQ(rec->legendPos, 3);
    EXPECT_EQ(rec->decoration->footer, QStringLiteral("第１‐２号")) << "vertical writing prints the vertical hyphen";
    const PrintSettingData& stored = w->Session().FileData.PrintSetting;
    EXPECT_EQ(stored.FooterEdited, 1);
    EXPECT_EQ(stored.Footer, QStringLiteral("第１－２号"));

    // Without printed fills: no legend frame and no legend.
    *rec = RecordingBuilders();
    config.人物背景印刷 = 0;
    state.IsModified = false;
    settings([](frmDgPrintSetting& frm) { EXPECT_TRUE(frm.fraLegend->isHidden()); });
    preview();
    print();
    EXPECT_FALSE(rec->calls.contains(QStringLiteral("DgAddLegend")));
    EXPECT_FALSE(state.IsModified);
}

// A first start on a fresh data folder gets the program's default settings,
// so the first print of a new diagram is complete: title, creation date,
// footer, legend and framed, filled boxes, with nothing set by hand.
TEST_F(frmDiagramPrintTest, FreshDataFolderPrintsACompleteDiagram) {
    QFile::remove(SettingsFilePath());
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(QUORVANE_DEFAULT_SETTINGS), MaterialFolder() + QStringLiteral("/Quorvane.ini")));
    open(DiagramKind::Explanation);
    ASSERT_TRUE(QFile::exists(SettingsFilePath()));

    settings();
    preview();
    print();
    ASSERT_TRUE(rec->decoration.has_value());
    EXPECT_TRUE(rec->decoration->title.startsWith(QStringLiteral("被相続人"))) << rec->decoration->title.toStdString();
    EXPECT_TRUE(rec->decoration->title.endsWith(QStringLiteral("相続関係説明図")));
    EXPECT_EQ(rec->decoration->note, QStringLiteral("作成年月日　令和七年三月一日"));
    EXPECT_EQ(rec->decoration->footer, QStringLiteral("相続および住所を証する書面は還付した。"));
    EXPECT_EQ(rec->frame, 2) << "frames in the colours the screen shows";
    EXPECT_EQ(rec->paint, 1) << "fills as the screen shows them";
    EXPECT_TRUE(rec->calls.contains(QStringLiteral("DgAddLegend")));
    EXPECT_EQ(rec->legendPos, 1);

    // The real composition shows all of it on the page (palette 255 is white).
    constexpr int16_t WhiteIndex = 255;
    w->SetPrintBuilders(nullptr);
    settings();
    preview([](frmDgPrint& frm) {
        QStringList texts;
        int filledFramedBoxes = 0;
        for (const CanvasEntity* e : frm.State().document.entities()) {
            if (e->typeName() == QLatin1String("VDTEXT"))
                texts << e->text();
            else if (e->typeName() == QLatin1String("VDRECT") && e->layer() == PrintLayer::Base)
                filledFramedBoxes += e->lineType() == CanvasLineType::Solid && e->colorIndex() != WhiteIndex &&
                                     e->fillMode() == 1 && e->fillColor() != WhiteIndex;
        }
        const QString all = texts.join(QLatin1Char('|'));
        for (const char* part :
             {"相続関係説明図", "作成年月日", "相続および住所を証する書面は還付した", "相続人（死亡）"})
            EXPECT_TRUE(all.contains(QString::fromUtf8(part))) << part;
        EXPECT_EQ(filledFramedBoxes, 1) << "the decedent's box, framed and filled";
        SaveScreenshot(frm, QStringLiteral("print_preview_fresh_data_folder"));
    });
    print();
    EXPECT_EQ(m_previews, 2);
}

// A statutory list: the applicant question while nobody is the applicant,
// the creator block's settings and the builders of the list (no legend, no
// frames or fills).
TEST_F(frmDiagramPrintTest, StatutoryListComposedAndItsAnswerKept) {
    open(DiagramKind::StatutoryList);
    DiagramState& state = w->State();
    state.Config.人物背景印刷 = 1;
    state.Config.人物枠線印刷 = 1;
    state.PaperSetting.legendPos = 2;
    state.Pages.CreatorBoxOffset = QPointF(87.0, 150.5);
    m_ui.answer(MsgResult::OK);
    infoSettings([](frmDgPrintSettingInfo& frm) {
        EXPECT_EQ(frm.txtTitle->text(), QStringLiteral("被相続人　山田　太郎　　法定相続情報"));
        EXPECT_EQ(frm.txtDate->text(), QStringLiteral("令和７年３月１日"));
        EXPECT_TRUE(frm.txtOffer->isEnabled());
        frm.txtOffer->setText(QStringLiteral("山田　花子"));
        frm.txtName->setText(QStringLiteral("鈴木　一郎"));
    });
    preview();
    print();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_TRUE(m_ui.boxes()[0].text.startsWith(QStringLiteral("申出人が指定されていません。\r\n")));
    EXPECT_EQ(m_ui.boxes()[0].buttons, MsgButtons::OKCancel);
    EXPECT_EQ(rec->calls, (QStringList{"DgSetDecorationInfo", "DgAddRelLine", "DgAddPerson", "DgAddFreeFigure"}));
    ASSERT_TRUE(rec->info);
    EXPECT_EQ(rec->info->titlePos, state.PaperSetting.titlePos);
    EXPECT_EQ(rec->info->footerPage, 0);
    EXPECT_EQ(rec->info->creatorX, 87.0);
    EXPECT_EQ(rec->info->creatorY, 150.5);
    EXPECT_EQ(rec->info->creatorHeight, state.PaperSetting.creatorHeight);
    EXPECT_EQ(rec->info->settings.OfferPersonName, QStringLiteral("山田　花子"));
    EXPECT_EQ(rec->relFigure, 1);
    EXPECT_EQ(rec->frame, 0);
    EXPECT_EQ(rec->paint, 0);
    EXPECT_TRUE(state.IsModified);
    EXPECT_EQ(w->Session().State().PrintSettingInfo.CreatorName, QStringLiteral("鈴木　一郎"));

    // An applicant on the drawing: no question, the applicant box is off.
    m_ui.clearRecord();
    state.IsModified = false;
    w->Session().State().PrintSettingInfo.OfferPersonName.clear();
    state.OfferPersonID = idOf(*w, QStringLiteral("太郎"));
    infoSettings([](frmDgPrintSettingInfo& frm) {
        EXPECT_FALSE(frm.txtOffer->isEnabled());
        frm.chkPrintCreator->click(); // alone, no change of the diagram
    });
    preview();
    print();
    EXPECT_TRUE(m_ui.boxes().empty());
    EXPECT_FALSE(state.IsModified);
}

// A statutory list whose decedent's box was dragged across the right edge
// of the page: before the preview the check names him; No goes back without
// a preview, Yes shows the preview with his box marked, and its 印刷 asks
// no second time.
TEST_F(frmDiagramPrintTest, StatutoryListAtFaultAsksBeforeThePreview) {
    open(DiagramKind::StatutoryList);
    DiagramState& state = w->State();
    const int32_t taro = idOf(*w, QStringLiteral("太郎"));
    CanvasEntity* frame = nullptr;
    for (CanvasEntity* e : state.Document.indexes().entitiesWithExtData(DgXData::PersonID, taro))
        if (e->layer() == DgLayer::AttrRect)
            frame = e;
    ASSERT_NE(frame, nullptr);
    const double left = frame->boundingBox().minX;
    ASSERT_GT(frame->boundingBox().maxX - left, 30);
    for (CanvasEntity* e : state.Document.indexes().entitiesWithExtData(DgXData::PersonID, taro))
        e->move({left, 0}, {180, 0}); // the page's right edge is at 210
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(int(answer));
        m_ui.clearRecord();
        m_previews = 0;
        m_ui.answer(MsgResult::OK); // no applicant yet: go on
        infoSettings();
        m_ui.answer(answer);
        // Printed from the preview, the same box is not asked about again:
        // the print goes straight to the print dialog.
        if (answer == MsgResult::Yes)
            preview([this](frmDgPrint& frm) {
                EXPECT_EQ(frm.State().faultyBoxes.size(), 1u) << "his box is marked";
                m_ui.answerPrintDialog(false);
                frm.mnuPrintPrint_Click();
                EXPECT_EQ(m_ui.printDialogCount(), 1);
            });
        print();
        ASSERT_EQ(m_ui.boxes().size(), 2u);
        const ScriptedUi::Box& check = m_ui.boxes()[1];
        EXPECT_EQ(check.title, QStringLiteral("印刷"));
        EXPECT_TRUE(check.text.contains(QStringLiteral("用紙の端や余白で切れる：山田　太郎")))
            << check.text.toStdString();
        EXPECT_EQ(m_previews, answer == MsgResult::Yes ? 1 : 0);
    }
}

// A cancelled question or dialog ends the command: no preview, and the
// diagram as it was.
TEST_F(frmDiagramPrintTest, CancelChangesNothing) {
    open(DiagramKind::Explanation);
    const PrintSettingData before = w->Session().FileData.PrintSetting;
    m_ui.thenDialog([](QDialog& dialog) {
        auto& frm = dynamic_cast<frmDgPrintSetting&>(dialog);
        frm.chkChangeTitle->click();
        frm.txtTitle->setText(QStringLiteral("捨てる表題"));
        frm.cmdCancel->click();
    });
    print();
    EXPECT_EQ(w->Session().FileData.PrintSetting.Title, before.Title);
    EXPECT_EQ(w->Session().FileData.PrintSetting.TitleEdited, before.TitleEdited);
    EXPECT_TRUE(rec->calls.isEmpty());
    EXPECT_FALSE(w->State().IsModified);

    w.reset();
    open(DiagramKind::StatutoryList);
    m_ui.answer(MsgResult::Cancel); // the applicant question
    print();
    EXPECT_EQ(m_ui.shownDialogs().size(), 0) << "no dialog after a cancelled question";
    m_ui.answer(MsgResult::OK);
    m_ui.thenDialog([](QDialog& dialog) {
        auto& frm = dynamic_cast<frmDgPrintSettingInfo&>(dialog);
        frm.txtName->setText(QStringLiteral("捨てる氏名"));
        frm.cmdCancel->click();
    });
    print();
    EXPECT_EQ(w->Session().State().PrintSettingInfo.CreatorName, QString());
    EXPECT_TRUE(rec->calls.isEmpty());
    EXPECT_FALSE(w->State().IsModified);
    EXPECT_EQ(m_previews, 0);
}

// With no printer the command says so and shows nothing else.
TEST_F(frmDiagramPrintTest, NoPrinterNoDialog) {
    open(DiagramKind::Explanation);
    m_ui.setInstalledPrinters({});
    m_ui.answer(MsgResult::OK);
    print();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("プリンタドライバーをインストールしてください。"));
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("印刷"));
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(m_ui.shownDialogs().isEmpty());
}

// A run-time error while composing: the error box titled 印刷, the pointer
// back, no preview shown.
TEST_F(frmDiagramPrintTest, RunTimeErrorShowsNoPreview) {
    open(DiagramKind::Explanation);
    rec->throwAt = QStringLiteral("DgAddPerson");
    settings();
    m_ui.answer(MsgResult::OK);
    print();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("印刷"));
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("6 オーバーフローしました。"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(m_previews, 0);
    EXPECT_EQ(m_ui.shownDialogs().size(), 1) << "the settings dialog only";
}

// The menu item and the toolbar key work while a diagram is open.
TEST_F(frmDiagramPrintTest, MenuAndKeyRunTheCommand) {
    w = started();
    EXPECT_FALSE(w->MenuItem(QStringLiteral("mnuPrint"))->isEnabled());
    EXPECT_FALSE(w->MenuItem(QStringLiteral("mnuPrintDiagram"))->isEnabled());
    EXPECT_FALSE(w->Toolbar1Button(QStringLiteral("Print"))->isEnabled());
    print(); // without a diagram: nothing, a box or dialog would fail here
    newDiagram(*w, DiagramKind::Explanation);
    w->SetPrintBuilders(rec);
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuPrint"))->isEnabled());
    EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuPrintDiagram"))->isEnabled());
    EXPECT_TRUE(w->Toolbar1Button(QStringLiteral("Print"))->isEnabled());
    settings();
    preview();
    w->Toolbar1Button(QStringLiteral("Print"))->trigger();
    EXPECT_EQ(m_previews, 1);
}

// End to end with the real builders: a small explanation diagram over two
// pages and a statutory list; each preview holds a copy of every box, on the
// page where the diagram has it.
TEST_F(frmDiagramPrintTest, PreviewsOfRealDiagrams) {
    for (int16_t kind : {DiagramKind::Explanation, DiagramKind::StatutoryList}) {
        SCOPED_TRACE(kind);
        w.reset();
        w = started();
        newDiagram(*w, kind, kind == DiagramKind::Explanation ? 0 : 1);
        const int32_t taro = idOf(*w, QStringLiteral("太郎"));
        const int32_t hanako = addPerson(*w, QStringLiteral("花子"), Sex::Female, wifeOf(taro));
        DiagramCommands::NewRelation child;
        child.mode = RelType::Child;
        child.relation.fatherId = taro;
        child.relation.motherId = hanako;
        child.relation.relationCode = 31;
        addPerson(*w, QStringLiteral("一郎"), Sex::Male, child);
        DiagramState& state = w->State();
        state.Config.人物背景印刷 = 1;
        state.Config.帳票名 = QStringLiteral("%1　%2　相続関係説明図");
        state.Config.奥書 = QStringLiteral("上記のとおり相違ありません。");
        state.Config.作成日記載 = 1;
        if (kind == DiagramKind::Explanation) {
            w->DgMakePageArea(0, state.PaperSetting.paperWidth, state.PaperSetting.paperHeight, 1, 2);
            state.Pages.PrintFlags.assign(2, 0);
            w->Session().FileData.DiagramName = QStringLiteral("山田家");
        } else {
            m_ui.answer(MsgResult::OK);
        }
        int diagramBoxes = 0;
        for (const CanvasEntity* e : state.Document.entities())
            diagramBoxes += e->layer() == DgLayer::AttrRect;
        ASSERT_EQ(diagramBoxes, 3);

        const QString name =
            kind == DiagramKind::Explanation ? QStringLiteral("Explanation") : QStringLiteral("StatutoryList");
        m_ui.thenDialog([&](QDialog& dialog) {
            SaveScreenshot(dialog, QStringLiteral("print_settings_") + name);
            auto* button = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"));
            ASSERT_NE(button, nullptr);
            button->click();
        });
        preview([&](frmDgPrint& frm) {
            const PrintPreviewState& s = frm.State();
            int boxes = 0;
            for (const CanvasEntity* e : s.document.entities()) {
                if (e->typeName() != QLatin1String("VDRECT") || e->layer() != PrintLayer::Base)
                    continue;
                ++boxes;
                // Every box lies within one page of the print drawing.
                const CanvasBox b = e->boundingBox();
                bool onAPage = false;
                for (const PageArea& p : s.pages)
                    onAPage = onAPage || (p.x1 <= b.minX && b.maxX <= p.x2 && p.y1 <= b.minY && b.maxY <= p.y2);
                EXPECT_TRUE(onAPage);
            }
            EXPECT_EQ(boxes, 3);
            SaveScreenshot(frm, QStringLiteral("print_preview_") + name);
        });
        w->MenuItem(QStringLiteral("mnuPrintDiagram"))->trigger();
        EXPECT_EQ(m_previews, kind == DiagramKind::Explanation ? 1 : 2);
    }
}

// A diagram not saved yet proposes its images the name its .docx would get,
// and the preview's caption leaves the missing name out; a named diagram
// keeps its own name in both, its images without what a file name cannot
// hold (the image dialog would refuse it).
TEST_F(frmDiagramPrintTest, UnsavedDiagramProposesAVisibleImageName) {
    const struct {
        const char* diagramName;
        const char* imageName;
        const char* caption;
    } cases[] = {
        {"", "山田　太郎", "印刷 - A4 縦"},
        {"山田家", "山田家", "印刷 - 山田家 - A4 縦"},
        {"山田家/本家?", "山田家本家", "印刷 - 山田家/本家? - A4 縦"},
    };
    open(DiagramKind::Explanation);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diagramName);
        w->Session().FileData.DiagramName = QString::fromUtf8(c.diagramName);
        QString imageName, caption;
        settings();
        preview([&](frmDgPrint& frm) {
            imageName = frm.State().imageBaseName;
            caption = frm.windowTitle();
        });
        print();
        EXPECT_EQ(imageName, QString::fromUtf8(c.imageName));
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    }
}

} // namespace
