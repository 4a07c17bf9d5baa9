/*
 * Stands in for the user interface while readers are fuzzed, and hands each input over as a file.
 * The temporary folder behind scratchPath is made on first use and then shared, so a path stays
 * good until the process ends. When the harness itself cannot work, it prints a line starting with
 * "fuzz:" and aborts, just as check does for a broken contract.
 */
#include "FuzzSupport.h"

#include "platform/ui/UiServices.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fuzz {
namespace {

class SilentUi : public UiServices {
public:
    MsgResult messageBox(const MsgBoxRequest&) override { return MsgResult::OK; }
    QString saveFileName(const SaveFileRequest&) override { return {}; }
    QString existingFolder(const FolderRequest&) override { return {}; }
    bool openWithDesktop(const QString&) override { return false; }
    QString desktopHandler(const QString&) override { return {}; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    void runDialog(QDialog&) override {
        std::fputs("fuzz: a reader opened a dialog\n", stderr);
        std::abort();
    }
};

QTemporaryDir& scratchDir() {
    static QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fputs("fuzz: no temporary folder\n", stderr);
        std::abort();
    }
    return dir;
}

} // namespace

void installSilentUi() {
    static SilentUi silent;
    // The static initializer makes repeated calls harmless: install runs on the first one only.
    // The comma expression is there to give it a value to keep.
    static const bool installed = (UiServices::install(&silent), true);
    (void)installed;
}

QString scratchPath(const QString& name) {
    return scratchDir().filePath(name);
}

void writeScratch(const QString& path, const uint8_t* data, size_t size) {
    for (const char* side : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(side));
    QFile file(path);
    const qint64 n = static_cast<qint64>(size);
    // A short count from write is treated like a failed open, so a target does not go on with a
    // cut-off input.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), n) != n) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

void check(bool condition, const char* message) {
    if (condition)
        return;
    std::fprintf(stderr, "fuzz: %s\n", message);
    std::abort();
}

} // namespace fuzz
