// The settings file of the per-user data folder: a new folder gets the
// program's default settings, an existing file is never touched, and a
// folder that cannot be written is said.
#include "document/DataFolders.h"

#include "common/AppPaths.h"
#include "document/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A temporary Material folder holding the shipped default settings, and an
// empty per-user data folder.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QDir root(m_dir.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("Material")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("app")));
        m_defaults = readAll(QStringLiteral(QUORVANE_DEFAULT_SETTINGS));
        ASSERT_FALSE(m_defaults.isEmpty());
        QFile copy(root.filePath(QStringLiteral("Material/Quorvane.ini")));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(m_defaults);
        copy.close();
        SetMaterialFolder(root.filePath(QStringLiteral("Material")));
        SetAppDataFolder(root.filePath(QStringLiteral("app")));
    }
    void TearDown() override {
        SetMaterialFolder(QString());
        SetAppDataFolder(QString());
    }

    QTemporaryDir m_dir;
    QByteArray m_defaults;
};

// A fresh data folder reads back everything a complete print needs: the
// first offered title template and footer, the creation date, the legend,
// frames and fills as the screen shows them, and the "file present" values
// of the rest.
TEST_F(SettingsFileTest, NewDataFolderGetsTheDefaults) {
    ASSERT_FALSE(QFile::exists(SettingsFilePath()));
    PrepareSettingsFile();
    EXPECT_EQ(readAll(SettingsFilePath()), m_defaults);

    ConfigData config;
    AppSettings settings;
    ReadAppSettings(SettingsFilePath(), config, settings);
    EXPECT_EQ(config.帳票名, QStringLiteral("%1　%2　　相続関係説明図"));
    EXPECT_EQ(config.奥書, QStringLiteral("相続および住所を証する書面は還付した。"));
    struct Case {
        const char* key;
        uint8_t value;
        uint8_t expected;
    } cases[] = {
        {"作成日記載", config.作成日記載, 1},     {"凡例位置", config.凡例位置, 1},
        {"人物枠線印刷", config.人物枠線印刷, 2}, {"人物背景印刷", config.人物背景印刷, 1},
        {"住所記載", config.住所記載, 1},         {"本籍記載", config.本籍記載, 2},
        {"被相続人生存時表記", config.被相続人生存時表記, 1},
        {"相続種別記載", config.相続種別記載, 1}, {"相続分記載", config.相続分記載, 1},
        {"交差円弧表現", config.交差円弧表現, 1}, {"日付数字漢字変換", config.日付数字漢字変換, 1},
        {"住所数字漢字変換", config.住所数字漢字変換, 1}, {"日付コード入力", settings.InputDateCode, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.value, c.expected);
    }
    EXPECT_EQ(settings.DefaultPaperCode, 14);
    EXPECT_EQ(settings.DefaultPaperOrientation, 1);
}

// A settings file already there stays byte for byte, whatever it holds
// (even one the user emptied), and a start without a default writes none.
TEST_F(SettingsFileTest, ExistingFileIsNeverTouched) {
    for (const QByteArray& existing : {QByteArray("[Config]\r\n帳票名=山田家の図\r\n凡例位置=0\r\n"), QByteArray()}) {
        SCOPED_TRACE(existing.toStdString());
        QFile file(SettingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(existing);
        file.close();
        PrepareSettingsFile();
        EXPECT_EQ(readAll(SettingsFilePath()), existing);
    }

    ASSERT_TRUE(QFile::remove(SettingsFilePath()));
    ASSERT_TRUE(QFile::remove(MaterialFolder() + QStringLiteral("/Quorvane.ini")));
    PrepareSettingsFile();
    EXPECT_FALSE(QFile::exists(SettingsFilePath())) << "no default, no file: the built-in values apply";
}

// A data folder that cannot be written (a file stands where its parent
// should be) is the path error naming the settings file.
TEST_F(SettingsFileTest, UnwritableDataFolderIsAPathError) {
    QFile blocker(m_dir.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetAppDataFolder(m_dir.filePath(QStringLiteral("blocked/app")));
    try {
        PrepareSettingsFile();
        FAIL() << "no error for a folder that cannot be written";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 75);
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("パス/ファイル アクセス エラーです。")));
        EXPECT_TRUE(e.description().contains(QDir::toNativeSeparators(SettingsFilePath())))
            << e.description().toStdString();
    }
}

} // namespace
