#pragma once
// What the print command gathers from the open diagram before the print
// preview composes its pages: the decedent's words for the texts, the
// decedent's address lines, the default texts of the print settings dialogs,
// what a dialog's answer changes in the diagram, and the page list in print
// order. None of it needs a window, so the Word export gathers the same way.
//
// Lengths are drawing millimetres unless a name says paper millimetres; text
// widths are bytes of the Japanese ANSI code page (a full-width character 2).
#include "drawing/DecedentTexts.h"
#include "drawing/DiagramState.h"
#include "drawing/PrintSettingData.h"
#include "output/PrintPageData.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

// The name an output file of the diagram is proposed under, without its
// extension: the diagram's name, else the decedent's, else the diagram
// kind's, each cleaned of what a file name cannot hold. Never empty, so an
// unsaved diagram's files get a visible name too.
QString ProposedOutputName(const QString& strDiagramName, const DecedentTexts& decedent, int16_t intDiagramType);

// How many characters an address row of the title page holds: the page
// height less the 20 mm paper border, 4 and the bottom margin (paper mm
// divided by the scale), over the 3.6 pitch of an address character, a half
// rounded to the even neighbour. In horizontal writing the rows run across
// the page, so there the page width less the border, 4 and the right margin
// bounds them too. Throws the overflow RuntimeError for a width beyond 16 bits.
int16_t PrintAddressWidth(const DiagramState& state);

// The decedent's address lines under their nine-character headings:
// 登記簿上の住所 (registered address), 本籍 (domicile) and, for a deceased
// decedent, 最後の住所 (address), each only when its text is not empty.
// Digits become kanji numerals as 住所数字漢字変換 says, "－" becomes "‐" in
// vertical writing, line breaks and tabs go, and the text wraps at
// 2 × intWidth − 18 bytes; a continued line starts with nine full-width
// spaces in place of the heading.
QStringList MakePrintAddressLines(const PersonData& decedent, const ConfigData& config, int16_t intDirection,
                                  int16_t intWidth);

// The explanation diagram's default note: "" while 作成日記載 is 0, else
// "作成年月日　" and today's date in era form, full-width when
// 日付数字漢字変換 is 0, else in kanji numerals (formal unless the option is 1).
QString MakePrintNote(const ConfigData& config, const CCalendar& calendar, const QDate& today);

// The statutory list's default date: today in era form, always full-width.
QString MakeInfoDefaultDate(const CCalendar& calendar, const QDate& today);

// Takes the explanation diagram's dialog answer (working) into the diagram:
// the stored record becomes the answer with the texts of unchanged entries
// emptied, while working keeps the texts the dialog showed ("－" becomes "‐"
// there in vertical writing); with paint flag 人物背景印刷 not 0 a changed
// legend corner is written into paperLegendPos. True when the diagram is
// modified by it: a change flag differs, or a flag is set in both and its
// text differs, or the legend corner was written.
bool TakePrintSetting(PrintSettingData& stored, PrintSettingData& working, int16_t intDirection, uint8_t bytPaintFlag,
                      uint8_t& paperLegendPos);

// Takes the statutory list's dialog answer into the diagram (stored as
// returned). True when the diagram is modified by it: the title or date by
// the same rule as above, or the address type, address, creator name or
// applicant name differs. The print-creator flag and the alignment alone
// modify nothing.
bool TakePrintSettingInfo(PrintSettingInfoData& stored, const PrintSettingInfoData& working);

// The index in the page list of page number intPageNo (from 1, row by row
// over the grid): vertical writing lists the grid row by row, so it is
// intPageNo − 1; horizontal writing lists it column by column from the
// leftmost column, top to bottom. -1 for a number that names no page (0
// means none).
int16_t PrintPageListIndex(int16_t intPageNo, int16_t intDirection, int16_t intSheetsDown, int16_t intSheetsAcross);

// The page set for the preview: the diagram's kind and name, the paper's
// name ("A4" when the code names none), orientation, margins and
// certification-field width, the scale, and the page grid's pages and
// non-printing flags in print order (see PrintPageListIndex).
PrintPageData MakePrintPageData(const DiagramState& state, const QString& strDiagramName);
