// The main window's person grid on a large store: filled from the store, every
// row rewritten in one batch, and a row chosen (which re-colours every row).
#include "BenchSupport.h"
#include "mainwindow/PersonGrid.h"
#include "model/CPerson.h"
#include "platform/grid/GridControl.h"

#include <benchmark/benchmark.h>

namespace {

// count persons, men and women in turn, under a handful of surnames.
void addPersons(CPerson& store, int count) {
    const QStringList surnames = {QStringLiteral("山田"), QStringLiteral("鈴木"), QStringLiteral("佐藤"),
                                  QStringLiteral("田中"), QStringLiteral("高橋")};
    for (int i = 0; i < count; ++i) {
        PersonData person;
        person.surname = surnames[i % surnames.size()];
        person.givenName = QStringLiteral("名%1").arg(i);
        person.sex = i % 2 == 0 ? Sex::Male : Sex::Female;
        person.relationName = i % 3 == 0 ? QStringLiteral("長男") : QString();
        person.birth.adDate = 19500101 + (i % 28);
        store.AddPersonData(person);
    }
}

// The grid as the main window sets it up, shown.
struct WindowGrid {
    GridControl grid;
    bool ignore = false;
    PersonGrid persons{&grid, ignore};

    WindowGrid() {
        grid.setFixedRows(1);
        grid.setCols(4);
        grid.setRows(1);
        const char* const headers[] = {"ID", "氏名", "続柄", ""};
        const int widths[] = {300, 2400, 1500, 120};
        for (int col = 0; col < 4; ++col) {
            grid.setTextMatrix(0, col, QString::fromUtf8(headers[col]));
            grid.setColWidth(col, widths[col]);
        }
        grid.setColHidden(0, true);
        grid.setWholeRowSelection(true);
        QObject::connect(&grid, &GridControl::rowChange, [this] { persons.RowChange(); });
        grid.resize(400, 700);
        grid.show();
        QApplication::processEvents();
    }
};

void BM_PersonGridFill(benchmark::State& bench) {
    CPerson store;
    addPersons(store, int(bench.range(0)));
    WindowGrid window;
    for (auto _ : bench) {
        window.persons.Clear();
        window.persons.Fill(store);
        QApplication::processEvents(); // the repaint
    }
    bench.counters["rows"] = window.grid.rows() - 1;
}
BENCHMARK(BM_PersonGridFill)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

void BM_PersonGridRewriteAll(benchmark::State& bench) {
    CPerson store;
    addPersons(store, int(bench.range(0)));
    WindowGrid window;
    window.persons.Fill(store);
    QVector<PersonData> all;
    store.GetPersonDataAll(all);
    for (auto _ : bench) {
        window.persons.DgSetPersonRows(all);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_PersonGridRewriteAll)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

// A row chosen from code raises the row change, which marks the current row.
void BM_PersonGridChooseRow(benchmark::State& bench) {
    CPerson store;
    addPersons(store, int(bench.range(0)));
    WindowGrid window;
    window.persons.Fill(store);
    int row = 1;
    for (auto _ : bench) {
        row = row % (window.grid.rows() - 1) + 1;
        window.grid.setRow(row);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_PersonGridChooseRow)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
