#pragma once
// Data.ini of a diagram folder, in one place: every key of its sections
// "Data", "Diagram", "Print" and "InfoList" as a member of DataIniRecord,
// read and written by one codec.
//
// Which keys a file holds depends on the diagram kind (図面種別 1 is a
// statutory list, any other value an explanation diagram): both kinds hold
// "Data" and "Diagram"; "Print" holds the title, note, footer and legend keys
// of an explanation diagram or the title, date and creator keys of a
// statutory list; only a statutory list holds "InfoList". The writer writes
// exactly the keys of the record's kind, always in the same order, keeping
// every other line of the file; the reader reads the keys of the kind it
// finds and leaves the others at their defaults.
#include "model/modQuorvane_paper.h"

#include <QString>
#include <cstdint>

class IniFile;

struct DataIniRecord {
    // [Data]: the heading the diagram lists show.
    int16_t Version = 110;   // Version; 100 is the older layout
    int16_t DiagramType = 0; // 図面種別
    QString Name;            // 名称
    QString Kana;            // 名称カナ
    int16_t Status = 0;      // 状況

    // [Diagram]
    int16_t Direction = 0;    // 図面書式
    int16_t SheetsDown = 1;   // 用紙枚数縦
    int16_t SheetsAcross = 1; // 用紙枚数横
    // 縮尺 in per cent: written with up to 15 significant digits, read back as
    // its whole-number part (100 when missing).
    double ScalePercent = 100;
    int16_t TitlePageNo = 1;  // 表題記載ページ
    int16_t FooterPageNo = 1; // 奥書記載ページ
    QString NonPrintingPages; // 非印刷ページ: page numbers joined by ","

    // The paper keys: 用紙サイズ (paperCode, 14), 用紙方向 (orientation, 1),
    // the margins, 用紙余白認証欄, 表題位置 and 奥書位置 in [Diagram],
    // 凡例位置 (legendPos) in [Print] of an explanation diagram and in
    // [InfoList] of a statutory list, 作成者欄高さ (creatorHeight, 22) in
    // [InfoList]. An explanation diagram reads its margins and positions
    // with the defaults of PaperKeys::Explanation and never reads
    // 用紙余白認証欄. A statutory list reads them with the defaults of
    // PaperKeys::StatutoryList, and only when 用紙余白認証欄 holds 0 or more;
    // else they are the list's preset. The page extents are not stored.
    PaperSettingData Paper = defaultPaper();

    // [Print]; a text whose edited flag is 0 is written as it is (the
    // caller decides what an unedited text holds).
    uint8_t TitleEdited = 0;     // タイトル変更
    QString Title;               // タイトル
    uint8_t NoteEdited = 0;      // 補足変更 (explanation diagram)
    QString Note;                // 補足 (explanation diagram)
    uint8_t FooterEdited = 0;    // 奥書変更 (explanation diagram)
    QString Footer;              // 奥書 (explanation diagram)
    uint8_t DateEdited = 0;      // 作成日変更 (statutory list)
    QString Date;                // 作成日 (statutory list)
    uint8_t CreatorAddrType = 0; // 作成者住所種別 (statutory list)
    // 作成者住所 (statutory list): lines joined by "\n" here, by "\" in the
    // file; a "\r" is dropped when written.
    QString CreatorAddr;
    QString CreatorName; // 作成者氏名 (statutory list)

    // [InfoList] (statutory list)
    int32_t OfferPersonID = 0; // 申出人ID, written empty when not above 0
    QString OfferPersonName;   // 申出人氏名
    double CreatorBoxX = 0;    // 作成者欄X, written with three decimals
    double CreatorBoxY = 0;    // 作成者欄Y, written with three decimals
    int16_t CreatorVAlign = 0; // 作成者欄縦位置

    bool IsStatutoryList() const;
    // The paper members a file without paper keys reads as.
    static PaperSettingData defaultPaper();
};

namespace DataIni {
// Reads every key of the record's kind from ini; a missing key or a number
// outside its member's range reads as its default. A number that no member
// can take (凡例位置 beyond 32 bits) throws RuntimeError 321 naming the key
// and its text.
DataIniRecord Read(const IniFile& ini);
// The file at path as a settings document, for every reader of a diagram's
// Data.ini. Throws RuntimeError 75 when the file exists but cannot be read,
// and 321 ("図面の設定ファイル (Data.ini) が壊れています。") for a damaged
// one: missing (a diagram folder always has one), not a regular file (a
// FIFO, a device), larger than IniFile::MaxFileBytes, or garbled (see
// LooksDamaged). Nothing but a regular file is ever opened for reading.
IniFile Load(const QString& path);
// Every key of the file at path, refused as Load refuses.
DataIniRecord Read(const QString& path);
// True for a file that was not UTF-8 and shows none of the Japanese keys
// when read in the older code page: a UTF-8 file with a broken byte, whose
// every key would read as missing. Read refuses it (RuntimeError 321) rather
// than open a blank diagram; a save does not keep its garbled lines.
bool LooksDamaged(const IniFile& ini);
// The heading the diagram lists, the search across diagrams and the import
// need: section "Data" and the writing direction (図面書式); every other
// member keeps its default.
DataIniRecord ReadHeading(const IniFile& ini);
// The heading of the file at path; false, with heading at its defaults,
// for a file Load refuses. Never throws.
bool ReadHeading(const QString& path, DataIniRecord& heading);
// Sets every key of the record's kind in ini, in the file's order. Throws
// RuntimeError 75 naming the key when a value cannot be held by a settings
// file (a line break in a text).
void Write(const DataIniRecord& record, IniFile& ini);
// Sets 名称 and 名称カナ of the Data.ini at path in one atomic rewrite,
// keeping every other line: false, and the file as it was, when the file
// is refused as Load refuses it, cannot be written or a value cannot be held.
bool WriteName(const QString& path, const QString& name, const QString& kana);
} // namespace DataIni
