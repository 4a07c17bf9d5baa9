/*
 * Moves the program's options and paper defaults between an ini file and the structures in memory.
 * Reading and writing the options walk the same key tables, so a one-byte option added to a table
 * is handled in both directions. Paper settings go through ReadPaperKeys and WritePaperKeys, with
 * one section for each of two diagram kinds. The writers load the whole file, change it in memory
 * and save it once. ConfigChangeNeedsRenewal compares two sets of options field by field and has
 * its own list, separate from the tables.
 */
#include "document/AppSettings.h"

#include "common/mdlSetIniFile.h"
#include "document/PaperKeys.h"
#include "platform/ini/IniFile.h"

#include <QFileInfo>

namespace {

const QString Config = QStringLiteral("Config");
const QString PaperSetting = QStringLiteral("PaperSetting");
const QString PaperSettingInfoMap = QStringLiteral("PaperSetting_InfoMap");
const QString PaperCodeKey = QStringLiteral("用紙サイズ");
const QString PaperOrientationKey = QStringLiteral("用紙方向");

// One one-byte option with its key and its default when the file exists but
// the key does not. The order is the file's reading and writing order.
struct ByteKey {
    // Converted with QString::fromUtf8, so these literals must be encoded as UTF-8.
    const char* key;
    // A pointer to member: config.*k.field reaches this row's option in whichever ConfigData is
    // being read or written.
    uint8_t ConfigData::*field;
    uint8_t defaultWhenMissing;
};

// 帳票名 and 奥書 are texts; they sit between these keys in the file order.
const ByteKey BytesBeforeTitle[] = {
    {"相続種別記載", &ConfigData::相続種別記載, 1},
    {"氏名サイズ", &ConfigData::氏名サイズ, 0},
    {"住所記載", &ConfigData::住所記載, 1},
    {"本籍記載", &ConfigData::本籍記載, 2},
    {"住所数字漢字変換", &ConfigData::住所数字漢字変換, 1},
    {"日付数字漢字変換", &ConfigData::日付数字漢字変換, 1},
    {"相続日記載", &ConfigData::相続日記載, 0},
    {"相続分記載", &ConfigData::相続分記載, 1},
    {"相続分合計記載", &ConfigData::相続分合計記載, 0},
    {"年齢記載", &ConfigData::年齢記載, 0},
    {"年齢表記", &ConfigData::年齢表記, 0},
    {"配偶者配置方法", &ConfigData::配偶者配置方法, 0},
    {"人物枠線印刷", &ConfigData::人物枠線印刷, 0},
    {"人物背景印刷", &ConfigData::人物背景印刷, 0},
    {"交差円弧表現", &ConfigData::交差円弧表現, 1},
};
const ByteKey CreateDateKey = {"作成日記載", &ConfigData::作成日記載, 1};
const ByteKey BytesAfterFooter[] = {
    {"凡例位置", &ConfigData::凡例位置, 1},
    {"被相続人生存時表記", &ConfigData::被相続人生存時表記, 1},
};
const char* const TitleKey = "帳票名";
const char* const FooterKey = "奥書";
const char* const InputDateCodeKey = "日付コード入力";
const QString DefaultTitle = QStringLiteral("相続関係説明図");

// The bounds passed are those of the return type; the cast keeps the value as long as ReadIniInt
// stays within them.
uint8_t readByte(const QString& file, const char* key, uint8_t defaultValue) {
    return static_cast<uint8_t>(ReadIniInt(file, Config, QString::fromUtf8(key), defaultValue, 0, UINT8_MAX));
}

int16_t readInt16(const QString& file, const QString& section, const QString& key, int16_t defaultValue) {
    return static_cast<int16_t>(ReadIniInt(file, section, key, defaultValue, INT16_MIN, INT16_MAX));
}

} // namespace

int16_t ReadDebugMode(const QString& strIniFile) {
    return readInt16(strIniFile, Config, QStringLiteral("DebugMode"), 0);
}

void ReadAppSettings(const QString& strIniFile, ConfigData& config, AppSettings& settings) {
    // Everything is reset first, so no value from an earlier read survives. When the file is
    // missing these values stand: the options as ConfigData initialises them and 0 for the three
    // settings. The defaults in the tables apply only when the file exists, so the paper code is 0
    // without a file but ExplanationPaperCode when only its key is absent.
    config = ConfigData();
    settings.InputDateCode = 0;
    settings.DefaultPaperCode = 0;
    settings.DefaultPaperOrientation = 0;
    if (!QFileInfo(strIniFile).isFile())
        return;

    for (const ByteKey& k : BytesBeforeTitle)
        config.*k.field = readByte(strIniFile, k.key, k.defaultWhenMissing);
    config.帳票名 = ReadIniString(strIniFile, Config, QString::fromUtf8(TitleKey), DefaultTitle);
    config.*CreateDateKey.field = readByte(strIniFile, CreateDateKey.key, CreateDateKey.defaultWhenMissing);
    config.奥書 = ReadIniString(strIniFile, Config, QString::fromUtf8(FooterKey), QString());
    for (const ByteKey& k : BytesAfterFooter)
        config.*k.field = readByte(strIniFile, k.key, k.defaultWhenMissing);
    settings.InputDateCode = readByte(strIniFile, InputDateCodeKey, 0);
    settings.DefaultPaperCode = readInt16(strIniFile, PaperSetting, PaperCodeKey, ExplanationPaperCode);
    settings.DefaultPaperOrientation = readInt16(strIniFile, PaperSetting, PaperOrientationKey, ExplanationPaperOrientation);
}

// This is the same section from which ReadAppSettings takes the default paper code and
// orientation.
void ReadExplanationPaperKeys(const QString& strIniFile, PaperSettingData& paper) {
    ReadPaperKeys(IniFile::load(strIniFile), PaperSetting, PaperKeys::Explanation, paper);
}

void ReadStatutoryPaperKeys(const QString& strIniFile, PaperSettingData& paper) {
    ReadPaperKeys(IniFile::load(strIniFile), PaperSettingInfoMap, PaperKeys::StatutorySettings, paper);
}

bool WritePaperDefaultKeys(const QString& strIniFile, int16_t intDiagramType, const PaperSettingData& paper) {
    // Other diagram kinds have no defaults to store. That counts as success, and the file is not
    // even loaded.
    if (intDiagramType != DiagramKind::Explanation && intDiagramType != DiagramKind::StatutoryList)
        return true;
    // One rewrite for the whole section: a failure leaves the old defaults
    // whole rather than half of them new.
    bool readable = true;
    IniFile ini = IniFile::load(strIniFile, &readable);
    if (!readable)
        return false; // rewriting an unreadable file would drop its other lines
    bool ok = true;
    if (intDiagramType == DiagramKind::Explanation) {
        // Each call stands to the left of && ok, so it runs even after an earlier one has failed,
        // while ok still remembers the failure.
        ok = ini.setValue(PaperSetting, PaperCodeKey, QString::number(paper.paperCode)) && ok;
        ok = ini.setValue(PaperSetting, PaperOrientationKey, QString::number(paper.orientation)) && ok;
        ok = WritePaperKeys(ini, PaperSetting, PaperKeys::Explanation, paper) && ok;
    } else {
        ok = WritePaperKeys(ini, PaperSettingInfoMap, PaperKeys::StatutorySettings, paper) && ok;
    }
    // If any key was refused, save is not called and the file on disk stays as it was.
    return ok && ini.save(strIniFile);
}

bool WriteConfigSettings(const QString& strIniFile, const ConfigData& config, uint8_t bytInputDateCode) {
    // All keys in one atomic rewrite: a failure leaves the old file whole
    // rather than half the keys new.
    bool readable = true;
    IniFile ini = IniFile::load(strIniFile, &readable);
    if (!readable)
        return false; // rewriting an unreadable file would drop its other lines
    bool ok = true;
    // Gathers the outcome of every key in ok; setValue comes first so that one refusal does not
    // skip the keys after it.
    auto write = [&](const char* key, const QString& value) {
        ok = ini.setValue(Config, QString::fromUtf8(key), value) && ok;
    };
    auto writeByte = [&](const ByteKey& k) { write(k.key, QString::number(config.*k.field)); };
    for (const ByteKey& k : BytesBeforeTitle)
        writeByte(k);
    write(TitleKey, config.帳票名);
    writeByte(CreateDateKey);
    write(FooterKey, config.奥書);
    for (const ByteKey& k : BytesAfterFooter)
        writeByte(k);
    write(InputDateCodeKey, QString::number(bytInputDateCode));
    // save is called whatever ok holds, so a refused key makes the result false although the other
    // keys are written.
    return ini.save(strIniFile) && ok;
}

// True when one of the listed options differs. Differences in 配偶者配置方法, 人物枠線印刷, 人物背景印刷, 交差円弧表現,
// 作成日記載, 凡例位置, 帳票名 or 奥書 alone give false. A new option counts only once it is added here, since
// the key tables are not consulted.
bool ConfigChangeNeedsRenewal(const ConfigData& a, const ConfigData& b) {
    return a.相続種別記載 != b.相続種別記載 || a.氏名サイズ != b.氏名サイズ ||
           a.住所数字漢字変換 != b.住所数字漢字変換 || a.日付数字漢字変換 != b.日付数字漢字変換 ||
           a.住所記載 != b.住所記載 || a.本籍記載 != b.本籍記載 || a.相続日記載 != b.相続日記載 ||
           a.相続分記載 != b.相続分記載 || a.相続分合計記載 != b.相続分合計記載 || a.年齢記載 != b.年齢記載 ||
           a.年齢表記 != b.年齢表記 || a.被相続人生存時表記 != b.被相続人生存時表記;
}
