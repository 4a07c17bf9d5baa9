// Arbitrary bytes as a settings file. Every section and key the text seems to
// name is read the ways the program reads settings; the answers must keep the
// reader's promises (defaults, ranges, a set value reads back) and a saved
// file must read back to the same text.
#include "support/FuzzSupport.h"

#include "platform/ini/IniFile.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace {

// Sections and keys as a person reading the text would take them; the
// reader may disagree, which only means a probe for a missing key.
std::vector<std::pair<QString, QString>> probes(const QByteArray& bytes) {
    std::vector<std::pair<QString, QString>> out;
    QString section;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            section = line.mid(1, line.indexOf(QLatin1Char(']')) - 1);
            out.emplace_back(section, QString());
        } else if (const qsizetype eq = line.indexOf(QLatin1Char('=')); eq > 0) {
            out.emplace_back(section, line.left(eq).trimmed());
        }
        if (out.size() >= 200)
            break;
    }
    out.emplace_back(QStringLiteral("Missing"), QStringLiteral("Key"));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::installSilentUi();
    static const QString path = fuzz::scratchPath(QStringLiteral("Quorvane.ini"));
    static const QString copy = fuzz::scratchPath(QStringLiteral("Saved.ini"));
    fuzz::writeScratch(path, data, size);

    bool ok = false;
    IniFile ini = IniFile::load(path, &ok);
    fuzz::check(ok, "a readable settings file was reported unreadable");

    const QString fallback = QStringLiteral("\x01unset");
    const auto keys = probes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (const auto& [section, key] : keys) {
        const std::optional<QString> v = ini.value(section, key);
        const QString s = ini.getString(section, key, fallback);
        fuzz::check(v ? s == *v : s == fallback, "getString disagrees with value");
        const int32_t narrow = ini.getInteger(section, key, -7, -100, 100);
        fuzz::check(narrow == -7 || (narrow >= -100 && narrow <= 100), "getInteger left its range");
        (void)ini.getInteger(section, key, 0);
    }

    // A set value reads back, and the whole file survives a save.
    const auto& [section, key] = keys.front();
    const QString value = QStringLiteral("値 = \"x\"");
    if (ini.setValue(section, key, value))
        fuzz::check(ini.getString(section, key, fallback) == value, "a value just set does not read back");
    fuzz::check(ini.save(copy), "a settings file could not be saved");
    bool reread = false;
    const IniFile saved = IniFile::load(copy, &reread);
    // A stray carriage return before a line's end reads back as the start of a
    // CR LF ending after a save, turning the whole file to CR LF; that changes
    // no value, so carriage returns are left out of the comparison.
    auto withoutCR = [](QString text) { return text.remove(QLatin1Char('\r')); };
    fuzz::check(reread && withoutCR(saved.toText()) == withoutCR(ini.toText()),
                "a saved settings file reads back different");
    return 0;
}
