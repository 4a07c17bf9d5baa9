/*
 * Sets up a statutory list with its paper and pages, then enters a family and draws it. Each
 * family goes through the same path: enter stores the persons and notes their ids, the relations
 * and inheritance records are added, and drawAll draws what is stored, boxes first and lines after
 * them. The grandchildren's family can also be drawn before its heirs are recorded, and the boxes
 * are then renewed. Entering, drawing and later checks share personIds, so a family is meant to be
 * entered once per fixture.
 */
#include "drawing/support/ListFamily.h"

#include "drawing/modDgMarginInfo.h"
#include "drawing/modDgPageGrid.h"
#include "drawing/modDgPerson.h"
#include "drawing/modDgRenew.h"
#include "model/modQuorvane_paper.h"

#include <gtest/gtest.h>

namespace {

constexpr ADDate DiedOn = 20230301;

} // namespace

ListFamily::ListFamily(int16_t sheetsDown) : FamilyCanvas(WritingDirection::Horizontal) {
    DiagramState& s = state();
    s.DiagramType = DiagramKind::StatutoryList;
    s.DrawScale = 1.0;
    s.Config.住所記載 = 3;
    // The preset must be in place before SetSheetsDown, which takes the page width and height from
    // it.
    SetDefaultPaperSetting(DiagramKind::StatutoryList, s.PaperSetting);
    s.Pages.TitlePageNo = 1;
    s.Pages.Areas.clear();
    SetSheetsDown(sheetsDown);
}

void ListFamily::SetSheetsDown(int16_t sheetsDown) {
    DiagramState& s = state();
    DgMakePageArea(s.Pages, s.Direction, s.PaperSetting.paperWidth, s.PaperSetting.paperHeight, sheetsDown, 1);
    // The flags are sized from the areas just made, so this has to follow DgMakePageArea.
    s.Pages.PrintFlags.assign(s.Pages.Areas.size(), 0);
    s.Pages.FooterPageNo = sheetsDown;
    DgSetCreatorDefaultPos(s.Pages, s.PaperSetting, s.DrawScale);
    // The note comes last because its place can depend on the footer page set above. ASSERT_NE
    // leaves the function on failure and so needs one that returns void; it would not compile in
    // the constructor itself.
    ASSERT_NE(DgPlaceMarginInfo(s), nullptr);
}

int32_t ListFamily::enter(PersonData person) {
    person = Add(person);
    personIds.push_back(person.id);
    // 0x3000 is the full-width space between surname and given name.
    names.push_back(person.surname + QChar(0x3000) + person.givenName);
    return person.id;
}

// One box under the other down the left of page 1, as entered; the
// alignment moves them.
void ListFamily::drawAll() {
    double top = -40;
    for (int32_t id : personIds) {
        EXPECT_TRUE(DgAddPerson(state(), Get(id), 20, top));
        const CanvasBox e = Edges(id);
        // The depth of a box depends on its rows, so it is measured after drawing. A box 30 deep
        // with its top at -40 puts the next top at -78, leaving a gap of 8.
        top -= (e.maxY - e.minY) + 8;
    }
    // Couple lines are drawn before child lines, since a child line can hang from a couple line
    // and names it by its handle.
    QVector<CoupleRelData> couples;
    state().gclsPerson.GetCoupleRelDataAll(couples);
    for (const CoupleRelData& c : couples)
        CoupleLine(c.id);
    QVector<RelationData> relations;
    state().gclsPerson.GetRelationDataAll(relations);
    for (const RelationData& r : relations)
        ChildLine(r.id);
}

int32_t ListFamily::enterDecedentAndWife() {
    PersonData taro = Person(QStringLiteral("山田"), QStringLiteral("太郎"), Sex::Male);
    taro.isDecedent = 1;
    taro.birth = EraDate(19350505, QStringLiteral("昭和"), 10);
    taro.deceased = 1;
    taro.death = EraDate(DiedOn, QStringLiteral("令和"), 5);
    taro.address = QStringLiteral("東京都千代田区霞が関一丁目１番１号");
    decedentId = enter(taro);
    PersonData hanako = Person(QStringLiteral("山田"), QStringLiteral("花子"), Sex::Female, QStringLiteral("妻"));
    hanako.birth = EraDate(19400210, QStringLiteral("昭和"), 15);
    hanako.address = QStringLiteral("東京都港区芝公園四丁目２番８号");
    const int32_t wife = enter(hanako);
    Couple(decedentId, wife);
    return wife;
}

void ListFamily::Children(int count) {
    const int32_t wife = enterDecedentAndWife();
    AddInheritance(decedentId, wife, 11, 1, DiedOn, QStringLiteral("1/2"));
    const QString digits = QStringLiteral("一二三四五六七八九");
    for (int k = 0; k < count; ++k) {
        const int n = k + 1;
        // The numeral is put together from a ten and a digit: 3 gives 三, 10 gives 十 and 12 gives
        // 十二. This form holds up to 19, which is the limit for count.
        const QString numeral = (n >= 10 ? QStringLiteral("十") : QString()) +
                                (n % 10 > 0 ? QString(digits[n % 10 - 1]) : QString());
        PersonData son = Person(QStringLiteral("山田"), numeral + QStringLiteral("郎"), Sex::Male,
                                n == 1 ? QStringLiteral("長男") : numeral + QStringLiteral("男"));
        // Adding 10000 moves the date on by one year, and the era year moves with it: the fourth
        // son has k = 3, so 19630101 and 昭和 38.
        son.birth = EraDate(19600101 + k * 10000, QStringLiteral("昭和"), int16_t(35 + k));
        son.address = QStringLiteral("東京都新宿区西新宿二丁目%1番地").arg(n);
        const int32_t id = enter(son);
        Child(id, decedentId, wife);
        // The sons divide the half the wife does not get: with three sons each has 1/6, with ten
        // 1/20.
        AddInheritance(decedentId, id, 11, 1, DiedOn, QStringLiteral("1/%1").arg(2 * count));
    }
    drawAll();
}

void ListFamily::Grandchildren() {
    // The heirs are recorded before anything is drawn, so the boxes need no renewal here.
    enterGrandchildren();
    addGrandchildrenHeirs();
    drawAll();
}

void ListFamily::GrandchildrenWithoutHeirs() {
    enterGrandchildren();
    drawAll();
}

void ListFamily::SetGrandchildrenHeirs() {
    addGrandchildrenHeirs();
    // The boxes were drawn while nobody was an heir, and new records alone do not change them.
    // GrandchildrenWithoutHeirs must have run first, because the member ids are 0 until then.
    RenewAllPersonBoxes(state());
}

void ListFamily::enterGrandchildren() {
    m_wife = enterDecedentAndWife();
    PersonData ichiro = Person(QStringLiteral("山田"), QStringLiteral("一郎"), Sex::Male, QStringLiteral("長男"));
    ichiro.birth = EraDate(19650401, QStringLiteral("昭和"), 40);
    ichiro.deceased = 1;
    ichiro.death = EraDate(20180506, QStringLiteral("平成"), 30);
    const int32_t elder = enter(ichiro);
    PersonData jiro = Person(QStringLiteral("山田"), QStringLiteral("次郎"), Sex::Male, QStringLiteral("二男"));
    jiro.birth = EraDate(19670720, QStringLiteral("昭和"), 42);
    jiro.address = QStringLiteral("大阪府大阪市北区梅田三丁目１番３号");
    m_younger = enter(jiro);
    PersonData kenta = Person(QStringLiteral("山田"), QStringLiteral("健太"), Sex::Male, QStringLiteral("長男"));
    kenta.birth = EraDate(19950812, QStringLiteral("平成"), 7);
    kenta.address = QStringLiteral("神奈川県横浜市中区本町六丁目５０番１号グランドメゾン横浜本町１２０３号室");
    m_grandson = enter(kenta);
    PersonData misaki = Person(QStringLiteral("山田"), QStringLiteral("美咲"), Sex::Female, QStringLiteral("長女"));
    misaki.birth = EraDate(19980103, QStringLiteral("平成"), 10);
    misaki.address = QStringLiteral("埼玉県さいたま市浦和区高砂三丁目１５番１号パークハウス浦和高砂８０５号室");
    m_granddaughter = enter(misaki);

    Child(elder, decedentId, m_wife);
    Child(m_younger, decedentId, m_wife);
    // No wife of the elder son is entered, so his children have 0 as their mother.
    Child(m_grandson, elder, 0);
    Child(m_granddaughter, elder, 0);
}

void ListFamily::addGrandchildrenHeirs() {
    // The elder son died in 2018, before the decedent in 2023, and gets no record. His quarter
    // passes to his two children: 1/2 + 1/4 + 1/8 + 1/8 = 1.
    AddInheritance(decedentId, m_wife, 11, 1, DiedOn, QStringLiteral("1/2"));
    AddInheritance(decedentId, m_younger, 11, 1, DiedOn, QStringLiteral("1/4"));
    AddInheritance(decedentId, m_grandson, 13, 1, DiedOn, QStringLiteral("1/8"));
    AddInheritance(decedentId, m_granddaughter, 13, 1, DiedOn, QStringLiteral("1/8"));
}
