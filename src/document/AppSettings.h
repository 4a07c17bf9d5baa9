#pragma once
// The application settings file Quorvane.ini: the display and print options
// (ConfigData, section "Config"), the date-code and diagnostic switches, and
// the paper defaults of new diagrams (sections "PaperSetting" and
// "PaperSetting_InfoMap").
//
// A missing file is no error: the program's built-in values apply. A file
// that exists fills every missing key from the "key missing" defaults, which
// differ from the built-in values for some options (a title template, the
// address and domicile rows, the legend, the creation date ...). A number
// outside its field's range reads as that key's default, so that no file can
// stop the program from starting.
#include "drawing/DiagramState.h"

#include <QString>
#include <cstdint>

// The paper a new explanation diagram is offered when the settings name none:
// A4 (paper code 14), portrait (1).
constexpr int16_t ExplanationPaperCode = 14;
constexpr int16_t ExplanationPaperOrientation = 1;

// The values kept beside ConfigData, read once at start-up.
struct AppSettings {
    uint8_t InputDateCode = 0;           // 日付コード入力: non-zero shows the date dialog's code box
    int16_t DebugMode = 0;               // non-zero shows the special menu and the diagnostic aids
    int16_t DefaultPaperCode = 0;        // [PaperSetting] 用紙サイズ
    int16_t DefaultPaperOrientation = 0; // [PaperSetting] 用紙方向
};

// [Config] DebugMode, 0 when the file or the key is missing.
int16_t ReadDebugMode(const QString& strIniFile);

// Reads the options, the date-code switch and the paper defaults from
// strIniFile when it exists; else config and settings take the built-in
// values (DebugMode is left alone: ReadDebugMode reads it).
void ReadAppSettings(const QString& strIniFile, ConfigData& config, AppSettings& settings);

// The paper of a new explanation diagram: margins, title and footer
// positions from section "PaperSetting" (10 and 15 when missing); the other
// fields are left as they are.
void ReadExplanationPaperKeys(const QString& strIniFile, PaperSettingData& paper);
// A new statutory list: each of its margins, title and creator positions,
// certification field and creator-block height from section
// "PaperSetting_InfoMap", keeping the record's value (the list's preset) when
// a key is missing.
void ReadStatutoryPaperKeys(const QString& strIniFile, PaperSettingData& paper);

// Stores the paper of the dialog as the default of new diagrams of that
// kind, in one atomic rewrite of strIniFile: an explanation diagram (type 0)
// into "PaperSetting" (paper code, orientation, the four margins, title and
// footer positions), a statutory list (type 1) into "PaperSetting_InfoMap"
// (the four margins, title and creator positions, certification field,
// creator-block height). False, with the file left as it was, when it
// cannot be read or written; another type writes nothing and is true.
bool WritePaperDefaultKeys(const QString& strIniFile, int16_t intDiagramType, const PaperSettingData& paper);

// Writes every "Config" key but DebugMode, in reading order, 日付コード入力
// last, creating the file when missing. False when a key could not be
// written; the caller keeps its record either way.
bool WriteConfigSettings(const QString& strIniFile, const ConfigData& config, uint8_t bytInputDateCode);

// True when the edit changed an option that person boxes or grid rows show,
// so every box must be renewed. Options read only by the alignment, printing,
// export or date entry (spouse placement, frames, backgrounds, arcs, title,
// footer, creation date, legend) renew nothing.
bool ConfigChangeNeedsRenewal(const ConfigData& before, const ConfigData& after);
