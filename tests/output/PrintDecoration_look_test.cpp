// Previews of the print decorations as a reader sees them: the explanation
// diagram in vertical and in horizontal writing and the statutory list over
// two A4 sheets, with a few person boxes for scale. Every decoration text
// stays inside its sheet, and no text crosses a frame. Set
// QUORVANE_SCREENSHOTS to keep the pictures for a look.
#include "output/PrintDecoration.h"
#include "output/PrintDecorationInfo.h"
#include "output/frmDgPrint.h"

#include "drawing/support/FamilyCanvas.h"
#include "model/CMaterial.h"
#include "output/PrintDrawingPerson.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasPainter.h"
#include "support/Screenshot.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QString Title = QStringLiteral("被相続人　山田太郎　相続関係説明図");
const QString Note = QStringLiteral("作成年月日　令和五年一月二日");
const QString Footer =
    QStringLiteral("上記は、被相続人山田太郎の相続関係を説明するものであり、戸籍謄本等の記載と相違ありません。");
const QStringList Addresses = {
    QStringLiteral("登記簿上の住所　　東京都千代田区一番町一丁目一番一号"),
    QStringLiteral("本　　　籍　　　　東京都千代田区二番町二丁目二番地"),
    QStringLiteral("最後の住所　　　　神奈川県横浜市中区三番町三丁目三番三号　"),
    QStringLiteral("　　　　　　　　　サンプルマンション三〇三号室"),
};

bool Inside(const CanvasBox& inner, const CanvasBox& outer) {
    const double e = 1e-9;
    return inner.minX >= outer.minX - e && inner.maxX <= outer.maxX + e && inner.minY >= outer.minY - e &&
           inner.maxY <= outer.maxY + e;
}

bool Overlaps(const CanvasBox& a, const CanvasBox& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

// Each decoration text lies on a sheet and is either inside or clear of
// every frame.
void ExpectNothingCrosses(const PrintPreviewState& s) {
    std::vector<CanvasBox> frames;
    std::vector<const CanvasEntity*> texts;
    for (const CanvasEntity* e : s.document.entities()) {
        if (e->layer() != PrintLayer::Decoration)
            continue;
        if (e->typeName() == QStringLiteral("VDRECT"))
            frames.push_back(e->boundingBox());
        else
            texts.push_back(e);
    }
    ASSERT_FALSE(frames.empty());
    for (const CanvasEntity* t : texts) {
        SCOPED_TRACE(t->text().toStdString());
        const CanvasBox box = t->boundingBox();
        bool onSheet = false;
        for (const PageArea& p : s.pages)
            onSheet = onSheet || Inside(box, {p.x1, p.y1, p.x2, p.y2});
        EXPECT_TRUE(onSheet);
        for (const CanvasBox& f : frames)
            EXPECT_TRUE(Inside(box, f) || !Overlaps(box, f));
    }
}

void Save(frmDgPrint& frm, const QString& name) {
    const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    frm.resize(1000, 760);
    SaveScreenshot(frm, name + QStringLiteral("_preview"));
    // Each sheet large enough to read.
    const PrintPreviewState& s = frm.State();
    for (int i = 0; i < s.pageCount; ++i) {
        const PageArea& p = s.pages[i];
        renderCanvasImage(s.document, {p.x1, p.y1, p.x2, p.y2}, QSize(int(p.x2 - p.x1) * 5, int(p.y2 - p.y1) * 5), 150)
            .save(QDir(folder).filePath(name + QStringLiteral("_sheet%1.png").arg(i)));
    }
}

// Two sheets in print order, the second to the left (vertical writing) or
// below (horizontal writing).
PrintPageData TwoSheets(bool vertical, int16_t figureType) {
    PrintPageData record;
    record.figureType = figureType;
    record.title = QStringLiteral("山田家");
    record.paperName = QStringLiteral("A4");
    record.pages = {{0, 0, 210, 297}, vertical ? PageArea{-210, 0, 0, 297} : PageArea{0, -297, 210, 0}};
    record.flags = {0, 0};
    record.pageCount = 2;
    return record;
}

void DrawPersons(frmDgPrint& frm, FamilyCanvas& family, double dx, double dy) {
    family.Draw(QStringLiteral("太郎"), Sex::Male, 120 + dx, 200 + dy);
    family.Draw(QStringLiteral("花子"), Sex::Female, 80 + dx, 200 + dy);
    family.Draw(QStringLiteral("一郎"), Sex::Male, 100 + dx, 120 + dy);
    DgAddPerson(frm.State(), family.state().Document, 1, 0, 2.5);
}

} // namespace

// A preview over two sheets with a few persons copied in after the
// decorations, as the print command composes it.
class PrintDecorationLook : public testing::Test {
protected:
    void Start(bool vertical, int16_t figureType) { frm.SetPrintPage(TwoSheets(vertical, figureType)); }
    void Finish(int16_t direction, double dx, double dy, const QString& name) {
        FamilyCanvas family(direction);
        DrawPersons(frm, family, dx, dy);
        ExpectNothingCrosses(frm.State());
        Save(frm, name);
    }

    ScriptedUi ui;
    CMaterial material;
    frmDgPrint frm{material};
};

TEST_F(PrintDecorationLook, ExplanationDiagramVertical) {
    Start(true, 0);
    DgSetDecoration(frm.State(), 0, 15, Title, QString(), Note, Addresses, 4, 1, 15, Footer);
    Finish(0, -60, 0, QStringLiteral("decoration_vertical"));
}

TEST_F(PrintDecorationLook, ExplanationDiagramHorizontal) {
    Start(false, 0);
    DgSetDecorationH(frm.State(), 0, 15, Title, QString(), Note, Addresses, 4, 1, 15, Footer);
    Finish(1, -20, -40, QStringLiteral("decoration_horizontal"));
}

TEST_F(PrintDecorationLook, StatutoryList) {
    Start(false, 1);
    PrintSettingInfoData settings;
    settings.Title = QStringLiteral("被相続人　山田太郎　　法定相続情報");
    settings.Date = QStringLiteral("令和５年１月２日");
    settings.CreatorAddr = QStringLiteral("東京都千代田区一番町一丁目一番一号　サンプルビル三階　山田司法書士事務所");
    settings.CreatorName = QStringLiteral("司法書士　鈴木次郎");
    settings.OfferPersonName = QStringLiteral("山田一郎");
    settings.CreatorAddrType = 1;
    settings.PrintCreator = 1;
    settings.CreatorVAlign = 0;
    // The creator box where a new diagram puts it: 123 left of the right
    // edge, its top the block height and the footer position above the bottom.
    DgSetDecorationInfo(frm.State(), 15, 1, 210 - 123, 297 - (40 + 15), settings, 40);
    Finish(1, -20, -40, QStringLiteral("decoration_statutory"));
}
