/*
 * Builds a three-generation family on a canvas, with its records, boxes, lines and print texts,
 * ready to be composed for printing. The constructor first settles options and paper in the shared
 * diagram state, then stores the people and inheritances, then lays out the boxes, because the
 * later steps read what the earlier ones left there. Positions are in drawing units with y growing
 * upwards, so paper millimetres are divided by the scale before use. Composing happens on request,
 * from whatever the state and the texts hold by then.
 */
#include "output/support/WordFamily.h"

#include "drawing/modDgPageGrid.h"
#include "drawing/modDgPerson.h"
#include "model/modQuorvane_paper.h"
#include "platform/canvas/CanvasEntity.h"

#include <gtest/gtest.h>

namespace {

// Paper millimetres between boxes and from the page's top-left corner.
constexpr double Gap = 14;
constexpr double Inset = 45;

} // namespace

WordFamily::WordFamily(int16_t diagramType, int16_t direction, int16_t pagesAcross,
                       const std::function<void(ConfigData&)>& configure, double scale)
    : FamilyCanvas(direction), m_scale(scale) {
    DiagramState& s = state();
    s.DiagramType = diagramType;
    s.DrawScale = m_scale;
    ConfigData& config = s.Config;
    config.住所記載 = 3;
    config.相続種別記載 = 0;
    config.住所数字漢字変換 = 1;
    config.日付数字漢字変換 = 1;
    config.相続分記載 = 1;
    // Runs after the defaults so that it can override them, and before the boxes are drawn so that
    // they take its values. An empty function is skipped, since calling one throws.
    if (configure)
        configure(config);
    PaperSettingData& paper = s.PaperSetting;
    paper.paperCode = 14;
    paper.orientation = 2;
    paper.topMargin = paper.bottomMargin = paper.leftMargin = paper.rightMargin = 10;
    paper.titlePos = 15;
    paper.footerPos = 15;
    paper.legendPos = diagramType == DiagramKind::Explanation ? 1 : 0;
    // Needs the paper code and orientation set above and fills in the height and width that the
    // page grid takes next. A constructor cannot use the fatal ASSERT form, so a failure here is
    // reported and the set-up goes on.
    EXPECT_TRUE(GetPaperExtents(paper.paperCode, paper.orientation, m_scale, paper.paperHeight, paper.paperWidth));
    DgMakePageArea(s.Pages, direction, paper.paperWidth, paper.paperHeight, 1, pagesAcross);
    s.Pages.PrintFlags.assign(size_t(pagesAcross), 0);
    s.Pages.TitlePageNo = 1;
    // The footer goes on the last page: with two pages the title is on page 1 and the footer on
    // page 2, with one page both share it.
    s.Pages.FooterPageNo = pagesAcross;
    s.Pages.CreatorBoxOffset = QPointF(300, 250);
    paper.creatorHeight = 25;

    // Must come before layOut, which finds the people through personIds.
    store();
    layOut(pagesAcross);

    if (diagramType == DiagramKind::Explanation) {
        // Read only when the print is composed, not by the boxes drawn above.
        config.人物枠線印刷 = 2;
        config.人物背景印刷 = 1;
        texts.title = QStringLiteral("被相続人　𠮷田太郎　相続関係説明図");
        texts.note = QStringLiteral("作成年月日　令和六年四月一日");
        texts.footer = QStringLiteral("上記のとおり相違ありません。");
    } else {
        texts.info.Title = QStringLiteral("被相続人　𠮷田太郎　法定相続情報");
        texts.info.Date = QStringLiteral("令和６年４月１日");
        texts.info.CreatorAddr = QStringLiteral("東京都千代田区霞が関一丁目１番１号");
        texts.info.CreatorName = QStringLiteral("山田　花子");
        texts.info.PrintCreator = 1;
    }
}

PrintComposition WordFamily::composition() {
    return MakeOutputComposition(state(), texts);
}

void WordFamily::store() {
    PersonData taro = Person(QStringLiteral("𠮷田"), QStringLiteral("太郎"), Sex::Male);
    taro.isDecedent = 1;
    taro.birth = EraDate(19350505, QStringLiteral("昭和"), 10);
    taro.deceased = 1;
    taro.death = EraDate(20230301, QStringLiteral("令和"), 5);
    taro.address = QStringLiteral("東京都千代田区霞が関一丁目１番１号");
    // The returned record replaces the local one because its id is used below for personIds and
    // the inheritances.
    taro = Add(taro);
    PersonData hanako = Person(QStringLiteral("山田"), QStringLiteral("花子"), Sex::Female, QStringLiteral("妻"));
    hanako.birth = EraDate(19400210, QStringLiteral("昭和"), 15);
    hanako.address = QStringLiteral("東京都港区芝公園四丁目２番８号");
    hanako = Add(hanako);
    PersonData ichiro = Person(QStringLiteral("山田"), QStringLiteral("一郎"), Sex::Male, QStringLiteral("長男"));
    ichiro.birth = EraDate(19650401, QStringLiteral("昭和"), 40);
    ichiro.deceased = 1;
    ichiro.death = EraDate(20180506, QStringLiteral("平成"), 30);
    ichiro = Add(ichiro);
    PersonData jiro = Person(QStringLiteral("山田"), QStringLiteral("次郎"), Sex::Male, QStringLiteral("二男"));
    jiro.birth = EraDate(19670720, QStringLiteral("昭和"), 42);
    jiro.address = QStringLiteral("大阪府大阪市西区𡈽佐堀三丁目１番３号");
    jiro = Add(jiro);
    PersonData kenta = Person(QStringLiteral("山田"), QStringLiteral("健太"), Sex::Male, QStringLiteral("長男"));
    kenta.birth = EraDate(19950812, QStringLiteral("平成"), 7);
    kenta.address = QStringLiteral("神奈川県横浜市中区本町六丁目５０番１号");
    kenta = Add(kenta);
    PersonData misaki = Person(QStringLiteral("山田"), QStringLiteral("美咲"), Sex::Female, QStringLiteral("長女"));
    misaki.birth = EraDate(19980103, QStringLiteral("平成"), 10);
    misaki.address = QStringLiteral("埼玉県さいたま市浦和区高砂三丁目１５番１号");
    misaki = Add(misaki);
    decedentId = taro.id;
    // layOut picks people by position in this list, so the order decides generations, couple and
    // parents.
    personIds = {taro.id, hanako.id, ichiro.id, jiro.id, kenta.id, misaki.id};

    const ADDate died = 20230301;
    // The shares add up to one: 1/2 + 1/4 + 1/8 + 1/8. The elder son has no record of his own; his
    // quarter is split between his two children.
    AddInheritance(taro.id, hanako.id, 11, 1, died, QStringLiteral("1/2"));
    AddInheritance(taro.id, jiro.id, 11, 1, died, QStringLiteral("1/4"));
    AddInheritance(taro.id, kenta.id, 13, 1, died, QStringLiteral("1/8"));
    AddInheritance(taro.id, misaki.id, 13, 1, died, QStringLiteral("1/8"));
}

// Every box drawn at the origin, then moved generation by generation: in
// vertical writing generations go down the page and siblings leftwards from
// the right, in horizontal writing generations go rightwards and siblings
// down the page.
void WordFamily::layOut(int16_t pagesAcross) {
    DiagramState& s = state();
    for (int32_t id : personIds)
        EXPECT_TRUE(DgAddPerson(s, Get(id), 0, 0));
    const std::vector<std::vector<int32_t>> generations = {
        {personIds[0], personIds[1]}, {personIds[2], personIds[3]}, {personIds[4], personIds[5]}};
    const PageArea& first = s.Pages.Areas.front();
    const bool v = vertical();
    // At scale 0.6 the 14 mm gap becomes about 23.3 drawing units and the 45 mm inset 75.
    const double gap = Gap / m_scale;
    const double inset = Inset / m_scale;
    // The statutory list spreads its generations over all its pages.
    const double spread = pagesAcross > 1 ? (first.x2 - first.x1) * (pagesAcross - 1) / 2 : 0;
    double along = v ? first.y2 - inset : first.x1 + inset;
    for (const std::vector<int32_t>& generation : generations) {
        double across = v ? first.x2 - inset : first.y2 - inset;
        double depth = 0;
        for (int32_t id : generation) {
            const CanvasBox e = Edges(id);
            const double w = e.maxX - e.minX;
            const double h = e.maxY - e.minY;
            if (v) {
                // across is the right edge still free, while placeBox wants the left one: with
                // across at 200, a box 30 wide lands at 170.
                placeBox(id, across - w, along);
                across -= w + gap;
                depth = std::max(depth, h);
            } else {
                placeBox(id, along, across);
                across -= h + gap;
                depth = std::max(depth, w);
            }
        }
        // Stepping by the deepest box of the generation keeps the next one clear of all its boxes.
        along = v ? along - depth - gap : along + depth + gap + spread;
    }
    // Lines come last because placeBox moves only frames and texts; lines drawn earlier would stay
    // behind.
    CoupleLine(Couple(personIds[0], personIds[1]));
    ChildLine(Child(personIds[2], personIds[0], personIds[1]));
    ChildLine(Child(personIds[3], personIds[0], personIds[1]));
    ChildLine(Child(personIds[4], personIds[2], 0));
    ChildLine(Child(personIds[5], personIds[2], 0));
}

// Moves the box so that its frame's top-left corner lands at (left, top).
void WordFamily::placeBox(int32_t personId, double left, double top) {
    // Measured once, before anything moves, so that frame and texts shift by the same amount and
    // keep their places relative to each other.
    const CanvasBox e = Edges(personId);
    const QPointF from(e.minX, e.maxY);
    const QPointF to(left, top);
    Frame(personId)->move(from, to);
    for (CanvasEntity* text : Texts(personId))
        text->move(from, to);
}

void WordFamily::PlaceAcrossFirstPageEdge(int32_t personId, double inside) {
    const DiagramState& s = state();
    const PageArea& first = s.Pages.Areas.front();
    // The window ends one right margin inside the page: 10 mm at scale 0.6 is about 16.7 drawing
    // units. The box keeps its height on the page, as its own top is passed back.
    const double windowRight = std::max(first.x1, first.x2) - s.PaperSetting.rightMargin / m_scale;
    placeBox(personId, windowRight - inside / m_scale, Edges(personId).maxY);
}
