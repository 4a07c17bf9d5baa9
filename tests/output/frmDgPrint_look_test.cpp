// A small family's preview on two pages, the second left out: the boxes,
// their texts and the free figures as in the diagram, the left-out page
// crossed. Set QUORVANE_SCREENSHOTS to keep the picture for a look.
#include "output/frmDgPrint.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/support/FamilyCanvas.h"
#include "model/CMaterial.h"
#include "output/PrintDrawingPerson.h"
#include "output/PrintPageCheck.h"
#include "platform/canvas/CanvasPainter.h"
#include "platform/canvas/view/CanvasView.h"
#include "support/Screenshot.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Grandparents, their son and his wife, and the grandchildren, in vertical
// writing over two A4 sheets side by side (the second to the left), with a
// note framed by free figures.
void DrawThreeGenerations(FamilyCanvas& family) {
    const PersonData grandpa = family.Draw(QStringLiteral("一郎"), Sex::Male, 150, 270);
    const PersonData grandma = family.Draw(QStringLiteral("花子"), Sex::Female, 120, 270);
    const PersonData father = family.Draw(QStringLiteral("太郎"), Sex::Male, 150, 180);
    const PersonData mother = family.Draw(QStringLiteral("良子"), Sex::Female, 120, 180);
    family.Draw(QStringLiteral("健一"), Sex::Male, 170, 90);
    family.Draw(QStringLiteral("美咲"), Sex::Female, 140, 90);
    family.Draw(QStringLiteral("次郎"), Sex::Male, -60, 180, true);
    (void)grandpa;
    (void)grandma;
    (void)father;
    (void)mother;

    CanvasDocument& doc = family.state().Document;
    auto free = [&](CanvasEntity* e) {
        e->setLayer(DgLayer::FreeFigure);
        e->addExtData(DgXData::DataType, CanvasXDataCode::Int16, 501);
        return e;
    };
    CanvasEntity* box = free(doc.addRect({20, 80}, 60, -40));
    box->setColorIndex(1);
    box->setLineWeight(35);
    box->setFillMode(1);
    box->setFillColor(53);
    CanvasEntity* note = free(doc.addText(QStringLiteral("注記あり"), {28, 55}, 5.0));
    note->setStyleName(DgTextStyle::MSGothic);
    note->setColorIndex(5);
    CanvasEntity* arrow = free(doc.addPolyline({{80, 60}, {115, 60}, {115, 100}}));
    arrow->setColorIndex(3);
    arrow->setLineWeight(50);
    free(doc.addLine({115, 100}, {112, 94}))->setColorIndex(3);
    free(doc.addLine({115, 100}, {118, 94}))->setColorIndex(3);
    CanvasEntity* ring = free(doc.addCircle({50, 30}, 10));
    ring->setColorIndex(6);
    ring->setLineType(CanvasLineType::Dashed);
}

} // namespace

TEST(frmDgPrintLook, SmallFamilyOnTwoPagesOneLeftOut) {
    ScriptedUi ui;
    CMaterial material;
    FamilyCanvas family(0);
    DrawThreeGenerations(family);
    const CanvasDocument& diagram = family.state().Document;

    frmDgPrint frm(material);
    PrintPreviewState& s = frm.State();
    DgCopyPalette(s, diagram.palette());
    PrintPageData record;
    record.title = QStringLiteral("山田家");
    record.paperName = QStringLiteral("A4");
    record.pages = {{0, 0, 210, 297}, {-210, 0, 0, 297}};
    record.flags = {0, 0};
    record.pageCount = 2;
    frm.SetPrintPage(record);
    ASSERT_TRUE(DgAddPerson(s, diagram, 2, 1, 2.5));
    ASSERT_TRUE(DgAddFreeFigure(s, diagram));

    int frames = 0, texts = 0, figures = 0;
    for (const CanvasEntity* e : diagram.entities()) {
        frames += e->layer() == DgLayer::AttrRect;
        texts += e->layer() == DgLayer::AttrText;
        figures += e->layer() == DgLayer::FreeFigure;
    }
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(s.document.entityCount(), frames + texts + figures);

    frm.resize(1000, 760);
    frm.show();
    QApplication::processEvents();
    frm.mnuPrintSelPage_Click();
    frm.VDStd1_MouseUp(1, 0, -100, 150);
    frm.VDStd1_MouseUp(2, 0, 0, 0);
    EXPECT_EQ(s.flags, (std::vector<PagePrintFlag>{0, 2}));
    QApplication::processEvents();

    const QImage shot = frm.VDStd1->grab().toImage();
    // The left-out page's centre lies on its cross, in colour 253.
    const QPoint cross = frm.VDStd1->toPixel(QPointF(-105, 148.5)).toPoint() * shot.devicePixelRatio();
    bool crossed = false;
    for (int dx = -1; dx <= 1 && !crossed; ++dx)
        for (int dy = -1; dy <= 1 && !crossed; ++dy)
            crossed = shot.pixelColor(cross + QPoint(dx, dy)) == s.document.palette().color(253);
    EXPECT_TRUE(crossed);
    // The free rectangle keeps its fill.
    const QPoint fill = frm.VDStd1->toPixel(QPointF(25, 45)).toPoint() * shot.devicePixelRatio();
    EXPECT_EQ(shot.pixelColor(fill), s.document.palette().color(53));

    if (!qEnvironmentVariable("QUORVANE_SCREENSHOTS").isEmpty()) {
        KeepPicture(frm.grab().toImage(), QStringLiteral("frmDgPrint_preview"));
        // The diagram itself over the same two pages, for the comparison by eye.
        KeepPicture(renderCanvasImage(diagram, {-210, 0, 210, 297}, QSize(840, 594)),
                    QStringLiteral("frmDgPrint_diagram"));
    }
}

// A statutory list's preview after the check before printing: the box it
// found cut by the page's right edge is outlined in red, the sound boxes
// not; a page left out in the preview gets its boxes outlined too.
TEST(frmDgPrintLook, BoxesAtFaultAreOutlined) {
    ScriptedUi ui;
    CMaterial material;
    frmDgPrint frm(material);
    PrintPreviewState& s = frm.State();
    PrintPageData record;
    record.figureType = DiagramKind::StatutoryList;
    record.paperName = QStringLiteral("A4");
    record.pages = {{0, -297, 210, 0}, {0, -597, 210, -300}};
    record.flags = {0, 0};
    record.pageCount = 2;
    record.margins.top = 31;
    record.margins.bottom = 20;
    frm.SetPrintPage(record);
    s.footerPage = 1;
    s.margins.titlePosition = 25;
    s.margins.titleLines = 1;
    s.personBoxes = {{QStringLiteral("山田　太郎"), {20, -80, 60, -40}},
                     {QStringLiteral("山田　一郎"), {180, -80, 230, -40}},
                     {QStringLiteral("山田　花子"), {20, -400, 60, -360}}};
    ui.answer(MsgResult::Yes);
    ASSERT_TRUE(ConfirmPrintPages(s, QStringLiteral("印刷"), QStringLiteral("印刷"), nullptr));

    frm.resize(1000, 760);
    frm.show();
    QApplication::processEvents();
    const QColor red = s.document.palette().color(1);
    // The outline stands a millimetre outside the box.
    auto redNear = [&](QPointF at) {
        const QImage shot = frm.VDStd1->grab().toImage();
        const QPoint p = frm.VDStd1->toPixel(at).toPoint() * shot.devicePixelRatio();
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (shot.pixelColor(p + QPoint(dx, dy)) == red)
                    return true;
        return false;
    };
    EXPECT_TRUE(redNear({179, -60})) << "the cut box";
    EXPECT_FALSE(redNear({19, -60})) << "a sound box";
    EXPECT_FALSE(redNear({19, -380})) << "a sound box on page 2";
    if (!qEnvironmentVariable("QUORVANE_SCREENSHOTS").isEmpty())
        KeepPicture(frm.grab().toImage(), QStringLiteral("frmDgPrint_faulty_boxes"));

    frm.mnuPrintSelPage_Click();
    frm.VDStd1_MouseUp(1, 0, 100, -450);
    frm.VDStd1_MouseUp(2, 0, 0, 0);
    ASSERT_EQ(s.flags[1], 2);
    QApplication::processEvents();
    EXPECT_TRUE(redNear({19, -380})) << "page 2 left out: its box prints nowhere";
    EXPECT_TRUE(redNear({179, -60}));
}
