// Checks a family from outside the test suite: reads the JSON file named by
// its argument, runs the inheritance dialog's commands on it and writes the
// heir table's rows as JSON to standard output. A malformed file: a message
// on standard error and exit status 2.
#include "inheritance/support/HeirRun.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: heir_table_cli FAMILY.json\n");
        return 2;
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(file.errorString()));
        return 2;
    }
    QJsonObject result;
    QString error;
    if (!RunHeirTable(file.readAll(), result, error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(error));
        return 2;
    }
    const QByteArray out = QJsonDocument(result).toJson(QJsonDocument::Compact);
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}
