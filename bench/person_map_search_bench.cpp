// The person search across the saved diagrams (the saved-diagram chooser's
// 検索...) over a group folder of twenty diagrams of 500 persons and one of
// 9000, saved from the bench family with kana (ﾔﾏﾀﾞ ﾀﾛｳ) and two items a
// person: 19000 persons in 21 databases.
// - Walk: SearchPersonMap alone, every database read and every person tested;
// - Dialog: the dialog's 検索 as the user presses it, the result list filled.
// The text "田" with 一部に含む finds every person (19000 rows); "ｿﾞ" finds
// nobody but folds every kana.
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "document/DiagramFolder.h"
#include "drawing/modDgLoadSetting.h"
#include "folders/PersonMapSearch.h"
#include "folders/frmDgSearchPersonMap.h"
#include "model/CCalendar.h"
#include "platform/grid/GridControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

// Saves the bench family of that size as the diagram folder's database.
void saveDiagram(const QString& folderPath, const QString& name, int familySize) {
    DiagramState state;
    if (!DgLoadSetting(state.Document))
        throw std::runtime_error("DgLoadSetting failed");
    DrawBenchFamily(state, familySize);
    QVector<PersonData> persons;
    AddBenchKanaAndItems(state.gclsPerson, persons);
    QDir().mkpath(folderPath);
    SaveBenchPersonDb(state.gclsPerson, BenchTemplateDb(), QDir(folderPath).filePath(DiagramFolder::PersonDbName));
    QFile ini(QDir(folderPath).filePath(DiagramFolder::IniFileName));
    if (!ini.open(QIODevice::WriteOnly))
        throw std::runtime_error("Data.ini not written");
    ini.write(QStringLiteral("[Data]\nVersion=110\n名称=%1\n名称カナ=%1\n").arg(name).toUtf8());
}

// The group folder, made once: twenty copies of the 500-person diagram and one of 9000.
const QString& group() {
    static QTemporaryDir root;
    static const QString path = [] {
        const QString g = root.filePath(QStringLiteral("GROUP001"));
        const QString first = QDir(g).filePath(QStringLiteral("DATA0001"));
        saveDiagram(first, QStringLiteral("D01"), 500);
        for (int i = 2; i <= 20; ++i) {
            const QString folder = QDir(g).filePath(QStringLiteral("DATA%1").arg(i, 4, 10, QChar('0')));
            QDir().mkpath(folder);
            for (const QString& file : {DiagramFolder::PersonDbName, DiagramFolder::IniFileName})
                QFile::copy(QDir(first).filePath(file), QDir(folder).filePath(file));
        }
        saveDiagram(QDir(g).filePath(QStringLiteral("DATA0021")), QStringLiteral("D21"), 9000);
        return g;
    }();
    return path;
}

QString text(int64_t which) {
    return which == 0 ? QStringLiteral("田") : QStringLiteral("ｿﾞ");
}

void BM_Walk(benchmark::State& state) {
    const CCalendar calendar;
    std::vector<DiagramListItem> diagrams;
    GetDataList(group(), 1, diagrams);
    const PersonMapQuery query = PersonMapQuery::ByName(text(state.range(0)), QString(), 1);
    std::vector<PersonMapHit> hits;
    for (auto _ : state)
        SearchPersonMap(group(), diagrams, query, calendar, hits);
    state.counters["diagrams"] = double(diagrams.size());
    state.counters["hits"] = double(hits.size());
}

void BM_Dialog(benchmark::State& state) {
    const CCalendar calendar;
    frmDgSearchPersonMap frm(group(), calendar);
    frm.show();
    frm.findChild<QLineEdit*>(QStringLiteral("txtSearchName0"))->setText(text(state.range(0)));
    frm.findChild<QRadioButton*>(QStringLiteral("optSearchOption1"))->setChecked(true);
    auto* search = frm.findChild<QPushButton*>(QStringLiteral("cmdSearch0"));
    auto* list = frm.findChild<GridControl*>(QStringLiteral("vsfgDiagram"));
    for (auto _ : state) {
        search->click();
        QCoreApplication::processEvents(); // the list's repaint after the search
    }
    state.counters["rows"] = list->rows() - 1;
}

BENCHMARK(BM_Walk)->Arg(0)->Arg(1)->ArgName("nohit")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Dialog)->Arg(0)->Arg(1)->ArgName("nohit")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
