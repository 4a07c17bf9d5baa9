#include "document/AppSettings.h"

#include "platform/ini/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    QString iniPath() const { return m_dir.filePath(QStringLiteral("Quorvane.ini")); }
    void writeFile(const QByteArray& text) const {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir m_dir;
};

struct Expected {
    const char* key;
    uint8_t ConfigData::*field;
    int withoutFile;
    int keyMissing;
};

// Every option, with its value when there is no file and when the file
// exists but lacks the key.
const Expected Options[] = {
    {"日付数字漢字変換", &ConfigData::日付数字漢字変換, 1, 1},
    {"住所数字漢字変換", &ConfigData::住所数字漢字変換, 1, 1},
    {"相続日記載", &ConfigData::相続日記載, 0, 0},
    {"相続分記載", &ConfigData::相続分記載, 1, 1},
    {"相続分合計記載", &ConfigData::相続分合計記載, 0, 0},
    {"配偶者配置方法", &ConfigData::配偶者配置方法, 0, 0},
    {"人物枠線印刷", &ConfigData::人物枠線印刷, 0, 0},
    {"人物背景印刷", &ConfigData::人物背景印刷, 0, 0},
    {"交差円弧表現", &ConfigData::交差円弧表現, 1, 1},
    {"住所記載", &ConfigData::住所記載, 0, 1},
    {"本籍記載", &ConfigData::本籍記載, 0, 2},
    {"作成日記載", &ConfigData::作成日記載, 0, 1},
    {"年齢記載", &ConfigData::年齢記載, 0, 0},
    {"年齢表記", &ConfigData::年齢表記, 0, 0},
    {"凡例位置", &ConfigData::凡例位置, 0, 1},
    {"被相続人生存時表記", &ConfigData::被相続人生存時表記, 0, 1},
    {"相続種別記載", &ConfigData::相続種別記載, 0, 1},
    {"氏名サイズ", &ConfigData::氏名サイズ, 0, 0},
};

// The two default columns: no file at all, and a file whose keys are missing
// (here a file holding only DebugMode, which must not make the options take
// the no-file values).
TEST_F(AppSettingsTest, DefaultsWithoutFileAndWithoutKeys) {
    struct Case {
        const char* name;
        const char* content; // nullptr: no file
        bool keyMissingColumn;
        int16_t debugMode;
    } cases[] = {
        {"no file", nullptr, false, 0},
        {"empty Config section", "[Config]\n", true, 0},
        {"only DebugMode", "[Config]\nDebugMode=1\n", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(iniPath());
        if (c.content)
            writeFile(c.content);
        ConfigData config;
        config.住所記載 = 77; // a leftover value must not survive the read
        AppSettings settings;
        settings.InputDateCode = 9;
        ReadAppSettings(iniPath(), config, settings);
        for (const Expected& e : Options) {
            SCOPED_TRACE(e.key);
            EXPECT_EQ(config.*e.field, c.keyMissingColumn ? e.keyMissing : e.withoutFile);
        }
        EXPECT_EQ(config.帳票名, c.keyMissingColumn ? QStringLiteral("相続関係説明図") : QString());
        EXPECT_EQ(config.奥書, QString());
        EXPECT_EQ(settings.InputDateCode, 0);
        EXPECT_EQ(settings.DefaultPaperCode, c.keyMissingColumn ? 14 : 0);
        EXPECT_EQ(settings.DefaultPaperOrientation, c.keyMissingColumn ? 1 : 0);
        EXPECT_EQ(ReadDebugMode(iniPath()), c.debugMode);
    }
}

// Numbers a field cannot hold fall back to the key's default instead of
// overflowing; text that is no number reads 0; long texts come back whole.
TEST_F(AppSettingsTest, OutOfRangeNumbersTakeTheKeyDefault) {
    const QString longTitle = QString(200, QChar(0x56f3)); // 200 full-width characters
    writeFile(QStringLiteral("[Config]\n"
                             "DebugMode=70000\n"
                             "凡例位置=300\n"
                             "本籍記載=-1\n"
                             "住所記載=abc\n"
                             "氏名サイズ=2\n"
                             "日付コード入力=256\n"
                             "帳票名=%1\n"
                             "[PaperSetting]\n"
                             "用紙サイズ=99999\n"
                             "用紙方向=2\n")
                  .arg(longTitle)
                  .toUtf8());
    ConfigData config;
    AppSettings settings;
    ReadAppSettings(iniPath(), config, settings);
    EXPECT_EQ(ReadDebugMode(iniPath()), 0);
    EXPECT_EQ(config.凡例位置, 1);
    EXPECT_EQ(config.本籍記載, 2);
    EXPECT_EQ(config.住所記載, 0);
    EXPECT_EQ(config.氏名サイズ, 2);
    EXPECT_EQ(settings.InputDateCode, 0);
    EXPECT_EQ(config.帳票名, longTitle);
    EXPECT_EQ(settings.DefaultPaperCode, 14);
    EXPECT_EQ(settings.DefaultPaperOrientation, 2);
}

// Writing the options keeps DebugMode and the other sections, and reads back
// as written.
TEST_F(AppSettingsTest, WriteReadsBackAndKeepsOtherKeys) {
    writeFile("[Config]\nDebugMode=3\n[PaperSetting]\n用紙サイズ=12\n");
    ConfigData written;
    int value = 0;
    for (const Expected& e : Options)
        written.*e.field = static_cast<uint8_t>(++value % 4);
    written.帳票名 = QStringLiteral("%1 %2 相続関係説明図");
    written.奥書 = QStringLiteral("上記のとおり相違ありません。");
    ASSERT_TRUE(WriteConfigSettings(iniPath(), written, 1));

    ConfigData read;
    AppSettings settings;
    ReadAppSettings(iniPath(), read, settings);
    for (const Expected& e : Options) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(read.*e.field, written.*e.field);
    }
    EXPECT_EQ(read.帳票名, written.帳票名);
    EXPECT_EQ(read.奥書, written.奥書);
    EXPECT_EQ(settings.InputDateCode, 1);
    EXPECT_EQ(settings.DefaultPaperCode, 12);
    EXPECT_EQ(ReadDebugMode(iniPath()), 3);
}

// A missing file is created; a missing folder fails without throwing.
TEST_F(AppSettingsTest, WriteCreatesTheFileOrFails) {
    EXPECT_TRUE(WriteConfigSettings(iniPath(), ConfigData(), 0));
    EXPECT_EQ(IniFile::load(iniPath()).getString("Config", "交差円弧表現", "?"), QStringLiteral("1"));
    EXPECT_FALSE(WriteConfigSettings(m_dir.filePath("missing/Quorvane.ini"), ConfigData(), 0));
}

// Only the options that person boxes and grid rows show call for renewing them.
TEST(ConfigChangeNeedsRenewal, OnlyBoxOptions) {
    const std::pair<uint8_t ConfigData::*, bool> fields[] = {
        {&ConfigData::相続種別記載, true},   {&ConfigData::氏名サイズ, true},       {&ConfigData::住所数字漢字変換, true},
        {&ConfigData::日付数字漢字変換, true}, {&ConfigData::住所記載, true},        {&ConfigData::本籍記載, true},
        {&ConfigData::相続日記載, true},     {&ConfigData::相続分記載, true},       {&ConfigData::相続分合計記載, true},
        {&ConfigData::年齢記載, true},       {&ConfigData::年齢表記, true},         {&ConfigData::被相続人生存時表記, true},
        {&ConfigData::配偶者配置方法, false}, {&ConfigData::人物枠線印刷, false},   {&ConfigData::人物背景印刷, false},
        {&ConfigData::交差円弧表現, false},   {&ConfigData::作成日記載, false},     {&ConfigData::凡例位置, false},
    };
    const ConfigData before;
    EXPECT_FALSE(ConfigChangeNeedsRenewal(before, before));
    int row = 0;
    for (const auto& [field, renews] : fields) {
        SCOPED_TRACE(row++);
        ConfigData after = before;
        after.*field = static_cast<uint8_t>(before.*field + 1);
        EXPECT_EQ(ConfigChangeNeedsRenewal(before, after), renews);
    }
    ConfigData texts = before;
    texts.帳票名 = QStringLiteral("x");
    texts.奥書 = QStringLiteral("y");
    EXPECT_FALSE(ConfigChangeNeedsRenewal(before, texts));
}

} // namespace
