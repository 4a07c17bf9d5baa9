// File > New: the format dialog's choice, the presets of each diagram kind
// and the settings file's overrides, the state a new diagram starts in, and
// what cancelling leaves.
#include "mainwindow/frmDiagram.h"

#include "common/AppPaths.h"
#include "common/mdlSetIniFile.h"
#include "drawing/modDgMarginInfo.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/grid/GridControl.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>

namespace {

class frmDiagramNewTest : public MainWindowTest {
protected:
    // Runs File > New with that choice and cancels the first person.
    void newEmpty(frmDiagram& w, int16_t figureType, int16_t direction = 0, int16_t paperCode = 14,
                  int16_t orientation = 1) {
        chooseFormat(m_ui, figureType, direction, paperCode, orientation);
        closeDialog(m_ui);
        w.MenuItem(QStringLiteral("mnuFileNew"))->trigger();
    }
    // Scripts a format dialog that records what it offers and is cancelled.
    void recordOffer(QString& offered) {
        m_ui.thenDialog([&offered](QDialog& dialog) {
            auto checked = [&](const char* name) {
                return dialog.findChild<QRadioButton*>(QString::fromLatin1(name))->isChecked();
            };
            const QComboBox* paper = dialog.findChild<QComboBox*>(QStringLiteral("cmbPaperSize"));
            offered = QStringLiteral("%1 %2 %3")
                          .arg(checked("optVertical") ? QStringLiteral("vertical") : QStringLiteral("horizontal"))
                          .arg(paper->currentData().toInt())
                          .arg(checked("optPaperOrP") ? QStringLiteral("portrait") : QStringLiteral("landscape"));
            dialog.close();
        });
    }
    static std::vector<CanvasEntity*> marginNotes(frmDiagram& w) {
        std::vector<CanvasEntity*> notes;
        for (CanvasEntity* entity : w.State().Document.entities()) {
            if (entity->typeName() == QLatin1String("VDTEXT") && entity->text() == QStringLiteral("以下余白"))
                notes.push_back(entity);
        }
        return notes;
    }
};

// Without a settings file an explanation diagram takes the chosen paper with
// margins 10, title and footer at 15, one page at 100 %, and legend corner 1
// unless the options name one.
TEST_F(frmDiagramNewTest, ExplanationDiagramTakesTheChosenPaper) {
    struct Case {
        int16_t direction, paperCode, orientation;
        uint8_t legendOption;
        int16_t height, width;
        uint8_t legend;
    } cases[] = {
        {0, 14, 1, 0, 297, 210, 1},
        {1, 13, 2, 0, 297, 420, 1}, // A3 landscape
        {0, 15, 2, 3, 148, 210, 3}, // A5 landscape; the options' legend corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paperCode);
        auto w = started();
        w->State().Config.凡例位置 = c.legendOption;
        newEmpty(*w, DiagramKind::Explanation, c.direction, c.paperCode, c.orientation);
        const DiagramState& s = w->State();
        ASSERT_TRUE(w->Session().IsOpen);
        EXPECT_EQ(s.DiagramType, DiagramKind::Explanation);
        EXPECT_EQ(s.Direction, c.direction);
        const PaperSettingData& p = s.PaperSetting;
        EXPECT_EQ(p.paperCode, c.paperCode);
        EXPECT_EQ(p.orientation, c.orientation);
        EXPECT_EQ(p.paperHeight, c.height);
        EXPECT_EQ(p.paperWidth, c.width);
        EXPECT_EQ(std::vector<int>({p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin}),
                  std::vector<int>({10, 10, 10, 10}));
        EXPECT_EQ(p.titlePos, 15);
        EXPECT_EQ(p.footerPos, 15);
        EXPECT_EQ(p.legendPos, c.legend);
        EXPECT_EQ(s.Pages.Areas.size(), 1u);
        EXPECT_EQ(s.Pages.PrintFlags, std::vector<PagePrintFlag>{0});
        EXPECT_EQ(s.Pages.TitlePageNo, 1);
        EXPECT_EQ(s.Pages.FooterPageNo, 1);
        EXPECT_DOUBLE_EQ(s.DrawScale, 1.0);
        EXPECT_DOUBLE_EQ(s.Pages.Extents.maxX - s.Pages.Extents.minX, c.width);
        EXPECT_DOUBLE_EQ(s.Pages.Extents.maxY - s.Pages.Extents.minY, c.height);
        EXPECT_EQ(s.Document.entityCount(), 0) << "an explanation diagram starts empty";
        EXPECT_FALSE(w->MenuItem(QStringLiteral("mnuMapFreeAddMarginInfo"))->isVisible());
        EXPECT_EQ(w->Session().FileData.DiagramVersion, 110);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Tavelune４ フリー版 - 相続関係説明図 - <新規>"));
        EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuFileSave"))->isEnabled());
        // The explanation diagram's own items are on once they have a command.
        EXPECT_EQ(w->MenuItem(QStringLiteral("mnuMapConvInfo"))->isEnabled(), w->HasHandler("mnuMapConvInfo"));
        // View all: the page area fills the view's height or width with 5 % to spare.
        const double pageRatio = double(c.height) / c.width;
        const double viewRatio = double(w->VDStd1->height()) / w->VDStd1->width();
        EXPECT_NEAR(w->VDStd1->viewHeight(), viewRatio > pageRatio ? 1.1 * viewRatio * c.width : 1.1 * c.height, 1e-9);
        EXPECT_EQ(m_ui.shownDialogs(), (QStringList{QStringLiteral("様式"), QStringLiteral("人物情報")}))
            << "New goes straight on to the first person";
        m_ui.clearRecord();
    }
}

// View all shows the pages and every box, whichever reaches further: a box
// above the page (a parent added to the first person) stays in view.
TEST_F(frmDiagramNewTest, ViewAllKeepsABoxAboveThePageInView) {
    auto w = started();
    chooseFormat(m_ui, DiagramKind::Explanation, WritingDirection::Vertical, 14, 1);
    closeDialog(m_ui); // no first person
    w->MenuItem(QStringLiteral("mnuFileNew"))->trigger();
    const CanvasBox page = w->State().Pages.Extents;
    const QPointF above((page.minX + page.maxX) / 2, page.maxY + 80);
    w->State().Document.addRect(QPointF(above.x() - 5, above.y()), 10, 10);
    w->MenuItem(QStringLiteral("mnuViewAll"))->trigger();
    const QRect visible = w->VDStd1->rect();
    for (const QPointF& corner : {above, QPointF(page.minX, page.minY), QPointF(page.maxX, page.maxY)}) {
        const QPointF pixel = w->VDStd1->toPixel(corner);
        EXPECT_TRUE(visible.contains(pixel.toPoint())) << pixel.x() << "," << pixel.y();
    }
}

// A statutory list ignores the direction and paper of the dialog: A4
// portrait in horizontal writing with its own preset, which the settings
// file's section for the list may override key by key; the page starts
// with its closing note above the creator box.
TEST_F(frmDiagramNewTest, StatutoryListTakesItsPresetAndTheClosingNote) {
    struct Case {
        bool overrides;
        std::vector<int> margins; // left, top, right, bottom
        int certify, title, creator, creatorHeight;
        QPointF creatorBox;
    } cases[] = {
        {false, {10, 31, 10, 20}, 50, 25, 51, 22, {87, 224}},
        {true, {12, 31, 10, 20}, 50, 25, 40, 30, {87, 227}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overrides);
        if (c.overrides) {
            const QString section = QStringLiteral("PaperSetting_InfoMap");
            WriteIniString(SettingsFilePath(), section, QStringLiteral("用紙余白左"), QStringLiteral("12"));
            WriteIniString(SettingsFilePath(), section, QStringLiteral("作成者位置"), QStringLiteral("40"));
            WriteIniString(SettingsFilePath(), section, QStringLiteral("作成者欄高さ"), QStringLiteral("30"));
            // The explanation diagram's section does not reach a statutory list.
            WriteIniString(SettingsFilePath(), QStringLiteral("PaperSetting"), QStringLiteral("用紙余白上"),
                           QStringLiteral("99"));
        }
        auto w = started();
        newEmpty(*w, DiagramKind::StatutoryList);
        const DiagramState& s = w->State();
        ASSERT_TRUE(w->Session().IsOpen);
        EXPECT_EQ(s.DiagramType, DiagramKind::StatutoryList);
        EXPECT_EQ(s.Direction, WritingDirection::Horizontal);
        const PaperSettingData& p = s.PaperSetting;
        EXPECT_EQ(p.paperCode, 14);
        EXPECT_EQ(p.orientation, 1);
        EXPECT_EQ(p.paperHeight, 297);
        EXPECT_EQ(p.paperWidth, 210);
        EXPECT_EQ(std::vector<int>({p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin}), c.margins);
        EXPECT_EQ(p.certifyWidth, c.certify);
        EXPECT_EQ(p.titlePos, c.title);
        EXPECT_EQ(p.footerPos, c.creator);
        EXPECT_EQ(p.creatorHeight, c.creatorHeight);
        EXPECT_EQ(p.legendPos, 0);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Tavelune４ フリー版 - 法定相続情報一覧図 - <新規>"));
        EXPECT_EQ(w->Session().State().PrintSettingInfo.PrintCreator, 1);
        EXPECT_EQ(s.Pages.CreatorBoxOffset, c.creatorBox);
        const std::vector<CanvasEntity*> notes = marginNotes(*w);
        ASSERT_EQ(notes.size(), 1u);
        const PageArea& page = s.Pages.Areas.front();
        EXPECT_DOUBLE_EQ(notes[0]->insertionPoint().x(), page.x1 + c.margins[0] + 20);
        EXPECT_DOUBLE_EQ(notes[0]->insertionPoint().y(), page.y1 + c.creatorHeight + c.creator + 5);
        EXPECT_TRUE(w->MenuItem(QStringLiteral("mnuMapFreeAddMarginInfo"))->isVisible());
        EXPECT_EQ(w->MenuItem(QStringLiteral("mnuPersonOffer"))->isEnabled(), w->HasHandler("mnuPersonOffer"));
        EXPECT_FALSE(w->MenuItem(QStringLiteral("mnuMapConvInfo"))->isEnabled());
        EXPECT_FALSE(s.IsModified) << "a new diagram counts as unmodified";
        m_ui.clearRecord();
        // Closing it again asks nothing.
        w->MenuItem(QStringLiteral("mnuFileClose"))->trigger();
        EXPECT_TRUE(m_ui.boxes().empty());
        EXPECT_FALSE(w->Session().IsOpen);
    }
}

// The settings file's paper section sets an explanation diagram's margins
// and title and footer positions.
TEST_F(frmDiagramNewTest, SettingsFileSetsTheExplanationDiagramsMargins) {
    const QString section = QStringLiteral("PaperSetting");
    const std::pair<const char*, const char*> keys[] = {{"用紙余白左", "5"}, {"用紙余白上", "6"}, {"用紙余白右", "7"},
                                                        {"用紙余白下", "8"}, {"表題位置", "20"},  {"奥書位置", "25"}};
    for (const auto& [key, value] : keys)
        WriteIniString(SettingsFilePath(), section, QString::fromUtf8(key), QString::fromUtf8(value));
    auto w = started();
    newEmpty(*w, DiagramKind::Explanation);
    const PaperSettingData& p = w->State().PaperSetting;
    EXPECT_EQ(std::vector<int>({p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin, p.titlePos, p.footerPos}),
              std::vector<int>({5, 6, 7, 8, 20, 25}));
}

// The next New offers the last explanation diagram's direction and paper; a
// statutory list in between changes nothing of that.
TEST_F(frmDiagramNewTest, NextNewOffersTheLastExplanationChoice) {
    auto w = started();
    QString offered;
    recordOffer(offered);
    w->MenuItem(QStringLiteral("mnuFileNew"))->trigger();
    // Without a settings file there are no paper defaults: the dialog still
    // offers a paper, the one of a new explanation diagram.
    EXPECT_EQ(offered, QStringLiteral("vertical 14 portrait")) << "the start values";
    EXPECT_FALSE(w->Session().IsOpen) << "a cancelled format dialog leaves no diagram";

    newEmpty(*w, DiagramKind::Explanation, WritingDirection::Horizontal, 13, 2);
    newEmpty(*w, DiagramKind::StatutoryList);
    recordOffer(offered);
    w->MenuItem(QStringLiteral("mnuFileNew"))->trigger();
    EXPECT_EQ(offered, QStringLiteral("horizontal 13 landscape"));
    EXPECT_FALSE(w->Session().IsOpen);
}

// Cancelling the save question of a modified diagram keeps it as it was and
// shows no format dialog.
TEST_F(frmDiagramNewTest, CancelledSaveQuestionKeepsTheOpenDiagram) {
    auto w = started();
    newDiagram(*w, DiagramKind::Explanation);
    ASSERT_EQ(w->State().gclsPerson.PersonNum(), 1);
    ASSERT_TRUE(w->State().IsModified);
    m_ui.clearRecord();
    m_ui.answer(MsgResult::Cancel);
    w->MenuItem(QStringLiteral("mnuFileNew"))->trigger();
    ASSERT_EQ(m_ui.boxes().size(), 1u);
    EXPECT_TRUE(m_ui.shownDialogs().isEmpty());
    EXPECT_TRUE(w->Session().IsOpen);
    EXPECT_TRUE(w->State().IsModified);
    EXPECT_EQ(w->State().gclsPerson.PersonNum(), 1);
    EXPECT_EQ(w->vsfgPerson->rows(), 2);
}

} // namespace
