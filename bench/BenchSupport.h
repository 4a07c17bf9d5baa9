#pragma once
// What the benchmark programs share: UI services that answer without a
// window, and a main that runs the benchmarks under a widget application.
#include "platform/ui/UiServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

// The empty person database the build made, found above the program; "" when
// there is none.
inline QString BenchTemplateDb() {
    for (QDir dir(QCoreApplication::applicationDirPath());;) {
        const QString path = dir.filePath(QStringLiteral("Material/Person11.mdb"));
        if (QFile::exists(path))
            return path;
        if (!dir.cdUp())
            return QString();
    }
}

// Answers every box with the answer of closing it (OK, No or Cancel) and
// counts it; a dialog is counted and left as it was made. A benchmark that
// fills dialogs overrides runDialog.
class BenchUi : public UiServices {
public:
    int boxes = 0;
    int dialogs = 0;
    MsgResult messageBox(const MsgBoxRequest& request) override {
        ++boxes;
        return request.buttons == MsgButtons::OK      ? MsgResult::OK
               : request.buttons == MsgButtons::YesNo ? MsgResult::No
                                                      : MsgResult::Cancel;
    }
    QString saveFileName(const SaveFileRequest&) override { return QString(); }
    QString existingFolder(const FolderRequest&) override { return QString(); }
    bool openWithDesktop(const QString&) override { return false; }
    QString desktopHandler(const QString&) override { return QString(); }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    void runDialog(QDialog&) override { ++dialogs; }
};

// Runs the registered benchmarks under a QApplication on the offscreen
// platform (unless QT_QPA_PLATFORM names another) with services in force
// (a BenchUi when none are given).
inline int RunBenchmarks(int argc, char** argv, UiServices* services = nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchUi quiet;
    UiServices* previous = UiServices::install(services ? services : &quiet);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    UiServices::install(previous);
    return 0;
}
