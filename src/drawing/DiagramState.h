#pragma once
// The open diagram's state that the drawing, editing and output code reads:
// its kind and writing direction, the display options, the undo and modified
// flags, the canvas document, the page grid, the paper, and the shared store,
// code tables and calendar. The diagram session owns the one instance and
// passes it by reference, so that drawing code and its tests need no window;
// changes are reported through the observer, never written into a view.
//
// Contract:
// - The struct owns the store (gclsPerson), the code tables, the calendar and
//   the canvas document for as long as it lives; callers keep no reference
//   into the store (records go in and out as copies).
// - Drawing code reads every field on each call and writes only what its own
//   contract names (CanUndo, and IsModified after an alignment).
// - Coordinates are drawing millimetres at scale 1, y upwards.
#include "drawing/CanvasEditState.h"
#include "drawing/DiagramObserver.h"
#include "drawing/PrintSettingData.h"
#include "model/CCalendar.h"
#include "model/CMaterial.h"
#include "model/CPerson.h"
#include "model/modQuorvane_paper.h"
#include "platform/canvas/CanvasDocument.h"

#include <QString>
#include <cstdint>
#include <vector>

// The display and print options, section "Config" of the settings file; the
// members carry the key names. Defaults are the values the program starts
// with when there is no settings file.
struct ConfigData {
    uint8_t 日付数字漢字変換 = 1;   // dates in boxes: 0 digits, 1 kanji numerals, 2 formal kanji numerals
    uint8_t 住所数字漢字変換 = 1;   // digits of addresses and domiciles: 0 kept, 1 kanji, other formal kanji
    uint8_t 相続日記載 = 0;         // 1: boxes show the inheritance dates
    uint8_t 相続分記載 = 1;         // 1: boxes show the share of each inheritance
    uint8_t 相続分合計記載 = 0;     // 1: boxes show the share total
    uint8_t 配偶者配置方法 = 0;     // 0 spouses on both sides of a person, other: one side only
    uint8_t 人物枠線印刷 = 0;       // printed frames: 0 none, 1 black, 2 coloured by sex
    uint8_t 人物背景印刷 = 0;       // non-zero: box fills are printed
    uint8_t 交差円弧表現 = 1;       // non-zero: crossings of relation lines print as arcs
    uint8_t 住所記載 = 0;           // address rows: 0 never, 1 living, 2 deceased, 3 always
    uint8_t 本籍記載 = 0;           // domicile rows, the same values
    QString 帳票名;                 // title template of a printed explanation diagram ("%1", "%2")
    QString 奥書;                   // footer text of a printed explanation diagram
    uint8_t 作成日記載 = 0;         // non-zero: the creation date line is printed
    uint8_t 年齢記載 = 0;           // bit 0: age of the living on 出生; bit 1: age at death on 死亡
    uint8_t 年齢表記 = 0;           // ages: 0 digits, 1 kanji numerals, 2 formal kanji numerals
    uint8_t 凡例位置 = 0;           // default legend corner (LegendPos)
    uint8_t 被相続人生存時表記 = 0; // 1: a living decedent is headed "所有者", else "被相続人"
    uint8_t 相続種別記載 = 0;       // 1: boxes show the inheritance heading line
    uint8_t 氏名サイズ = 0;         // name text height: 0 2.5, 1 3.75, 2 5.0
};

// One page of the page grid in drawing units: (x1, y1) bottom-left,
// (x2, y2) top-right.
struct PageArea {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

// Per page: 0 printed, 1 non-printing (saved with the diagram), 2 left out
// by the print preview only.
using PagePrintFlag = int16_t;

// The page grid of the open diagram, built by the main window. Pages are
// numbered from 1 row by row: page n is row (n - 1) / SheetsAcross, column
// (n - 1) % SheetsAcross; row 0 is the top row. A vertical diagram's grid
// has its top-right corner at (0, 0), a horizontal one its top-left corner.
struct PageGrid {
    int16_t SheetsDown = 1;
    int16_t SheetsAcross = 1;
    std::vector<PageArea> Areas;           // row by row, SheetsDown x SheetsAcross
    std::vector<PagePrintFlag> PrintFlags; // parallel to Areas
    CanvasBox Extents;                     // min x, min y, max x, max y over all pages
    int16_t TitlePageNo = 0;               // 0: none
    int16_t FooterPageNo = 0;              // the last page; 0: none
    // Statutory list: the creator box's top-left corner as an offset from the
    // last page's left edge (x, rightwards) and top edge (y, downwards), in
    // drawing units.
    QPointF CreatorBoxOffset;
};

namespace DiagramKind {
constexpr int16_t Explanation = 0;   // 相続関係説明図
constexpr int16_t StatutoryList = 1; // 法定相続情報一覧図
} // namespace DiagramKind

namespace WritingDirection {
constexpr int16_t Vertical = 0;
constexpr int16_t Horizontal = 1;
} // namespace WritingDirection

struct DiagramState {
    // 1 the statutory information list; any other value the explanation diagram.
    int16_t DiagramType = DiagramKind::Explanation;
    // 0 vertical writing; any other value horizontal writing.
    int16_t Direction = WritingDirection::Vertical;
    // The drawing grid step and the unit of gaps and thresholds.
    double GridUnit = 4.0;
    // The drawing scale (1.0 = 100 %): drawing units are paper millimetres
    // divided by it.
    double DrawScale = 1.0;
    ConfigData Config;
    // The applicant (申出人) of a statutory list; 0 when none.
    int32_t OfferPersonID = 0;
    // A statutory list's print settings: its title, printed across the top
    // of every page, takes room the layout keeps free for it.
    PrintSettingInfoData PrintSettingInfo;
    // 1 while the single canvas undo step is available.
    int16_t CanUndo = 0;
    bool IsModified = false;

    // The canvas's document (VDStd1): every entity of the diagram.
    CanvasDocument Document;
    PageGrid Pages; // the page grid (PageArea and its flags)
    // The paper of the open diagram; its page height and width are in drawing
    // units (the paper's extents divided by DrawScale, rounded).
    PaperSettingData PaperSetting;
    // The canvas editing state the drawing reads (lasso, grip list).
    CanvasEditState EditState;
    // Who hears of changed persons, redraws and ended canvas commands (the
    // main window's views); nullptr: nobody (tests, start-up).
    DiagramObserver* Observer = nullptr;

    // The shared objects every window uses.
    CPerson gclsPerson;
    CMaterial gclsMaterial;
    CCalendar gclsCalendar;

    bool IsVertical() const { return Direction == WritingDirection::Vertical; }
    bool IsStatutoryList() const { return DiagramType == DiagramKind::StatutoryList; }
};
