#pragma once
// Statutory lists as a user has them before 人物整列: A4 portrait at 100 %
// with the list's preset paper (margins 10/31/10/20, certification band 50,
// title at 25, creator block 22 high at 51), the creator box at its default
// place, the one closing note "以下余白" where 用紙設定 leaves it (under the
// lowest box, or at the footer page's usual place before any box), and every
// box drawn by the program in one column where persons were entered, with
// the relation lines drawn.
//
// The pages in drawing units (y upwards, page 1's top-left corner at the
// origin, pages stacked every 300): page n spans y from -300 (n - 1) - 297
// up to -300 (n - 1), x from 0 to 210.
#include "drawing/support/FamilyCanvas.h"

#include <vector>

class ListFamily : public FamilyCanvas {
public:
    // sheetsDown pages, one across; the last page carries the creator block.
    explicit ListFamily(int16_t sheetsDown);

    // 山田太郎 (the decedent, deceased), his wife 花子 and count sons 一郎,
    // 二郎 … (up to 十九郎), every one an heir with an address.
    void Children(int count);
    void TenChildren() { Children(10); }
    // 山田太郎 (the decedent), his wife 花子, his elder son 一郎 who died
    // before him, 一郎's son 健太 and daughter 美咲 inheriting by
    // representation, and his younger son 次郎; addresses long enough that
    // three generations are wider than an A4 page at 100 %.
    void Grandchildren();
    // The same family drawn before 相続設定: nobody is an heir yet, so the
    // boxes show no address.
    void GrandchildrenWithoutHeirs();
    // 相続設定 > OK for that family: the heirs' records, then every box
    // renewed as the command renews them.
    void SetGrandchildrenHeirs();

    // The pages made sheetsDown long at the present paper and scale, as
    // 用紙設定 makes them: every page printed, the last one the footer page,
    // the creator box at its default place, the closing note placed anew.
    void SetSheetsDown(int16_t sheetsDown);

    int32_t decedentId = 0;
    std::vector<int32_t> personIds; // in the order entered
    std::vector<QString> names;     // "山田　太郎", parallel to personIds

private:
    int32_t enter(PersonData person);
    // The decedent 山田太郎 and his wife 花子; the wife's id.
    int32_t enterDecedentAndWife();
    void enterGrandchildren();
    void addGrandchildrenHeirs();
    void drawAll();

    int32_t m_wife = 0, m_younger = 0, m_grandson = 0, m_granddaughter = 0;
};
