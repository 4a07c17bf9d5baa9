#pragma once
// The per-print texts and options the open diagram keeps between prints: what
// the print settings dialogs show and hand back, and what the print command
// and the Word export compose the printed texts from. An entry whose change
// flag is 0 follows the settings file's default; the diagram folder stores
// only what its flag marks as the user's own.
#include <QString>
#include <cstdint>

// Print settings of an explanation diagram (section "Print").
struct PrintSettingData {
    uint8_t TitleEdited = 0; // タイトル変更
    QString Title;           // タイトル
    uint8_t NoteEdited = 0;  // 補足変更
    QString Note;            // 補足
    uint8_t FooterEdited = 0; // 奥書変更
    QString Footer;           // 奥書
    // The legend corner (LegendPos: 0 none, 1, 2 or 3) chosen in the dialog;
    // held here only while a print is set up. The diagram keeps its corner
    // in its paper settings, and that is what is saved.
    uint8_t LegendPos = 0;
};

// Print settings of a statutory list (sections "Print" and "InfoList").
struct PrintSettingInfoData {
    uint8_t TitleEdited = 0;     // タイトル変更
    QString Title;               // タイトル
    uint8_t DateEdited = 0;      // 作成日変更
    QString Date;                // 作成日
    uint8_t CreatorAddrType = 0; // 作成者住所種別: 0 住所, 1 事務所
    QString CreatorAddr;         // 作成者住所, lines separated by "\n", none at either end, never a "\"
    QString CreatorName;         // 作成者氏名
    QString OfferPersonName;     // 申出人氏名
    uint8_t PrintCreator = 0;    // set to 1 when a statutory list is read
    int16_t CreatorVAlign = 0;   // 作成者欄縦位置: 0 centre, 1 top
};
