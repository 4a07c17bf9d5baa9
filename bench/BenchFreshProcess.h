#pragma once
// A job measured the first time it runs in a freshly started program: the
// benchmark starts this same program again with a flag naming the job and
// its size, the new process sets up what a user would have open, runs the
// job twice (the first run as a user who starts the program and runs it
// once meets it, the second as the steady benchmarks see it) and prints
// both runs' figures on one line, which the benchmark reads back. Each run
// is timed on its own: wall and CPU time, page faults and the process's
// resident memory before it and at its peak. The new process keeps the
// allocator's own settings, as the program does.
#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

struct FreshRun {
    double wallMs = 0;
    double cpuMs = 0;
    double minorFaults = 0;
    double majorFaults = 0;
    double rssBeforeMB = 0; // resident before the run
    double peakMB = 0;      // the process's peak resident size during it
};

// The process's resident size now, in MB (0 when /proc cannot be read).
inline double BenchResidentMB() {
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The process's peak resident size since the last BenchResetPeak, in MB.
inline double BenchPeakMB() {
    double kB = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %lf", &kB) == 1)
                break;
        std::fclose(f);
    }
    return kB / 1024.0;
}

// Lowers the recorded peak to what is resident now, so that the next peak
// is the run's own and not one of the set-up before it.
inline void BenchResetPeak() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// Runs job once and measures it; false when the job reported failure.
inline bool BenchMeasureRun(const std::function<bool()>& job, FreshRun& run) {
    auto cpuMs = [](const rusage& u) {
        return (double(u.ru_utime.tv_sec) + double(u.ru_stime.tv_sec)) * 1e3 +
               (double(u.ru_utime.tv_usec) + double(u.ru_stime.tv_usec)) / 1e3;
    };
    BenchResetPeak();
    run.rssBeforeMB = BenchResidentMB();
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    const bool done = job();
    const auto end = std::chrono::steady_clock::now();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    run.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    run.cpuMs = cpuMs(after) - cpuMs(before);
    run.minorFaults = double(after.ru_minflt - before.ru_minflt);
    run.majorFaults = double(after.ru_majflt - before.ru_majflt);
    run.peakMB = BenchPeakMB();
    return done;
}

// The flag that starts a fresh process on a job: "--fresh=<job>,<size>,<variant>".
inline QString BenchFreshFlag(const QString& job, int size, int variant) {
    return QStringLiteral("--fresh=%1,%2,%3").arg(job).arg(size).arg(variant);
}

// In the started process: when argv holds the fresh flag, makes the
// application as the program does (offscreen unless QT_QPA_PLATFORM names
// another platform), sets up the job of that name (prepare(job, size, variant) gives the job to run, or an empty
// function when it cannot be set up), runs it twice, prints the figures and
// returns true; the caller then ends the program. False when there is no
// such flag.
inline bool
BenchRunFreshChild(int argc, char** argv,
                   const std::function<std::function<bool()>(const QString& job, int size, int variant)>& prepare,
                   int& exitCode) {
    const char prefix[] = "--fresh=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, sizeof prefix - 1) != 0)
            continue;
        const QStringList parts = QString::fromUtf8(argv[i] + sizeof prefix - 1).split(QLatin1Char(','));
        exitCode = 1;
        if (parts.size() != 3)
            return true;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        const std::function<bool()> job = prepare(parts[0], parts[1].toInt(), parts[2].toInt());
        FreshRun first;
        FreshRun second;
        if (!job || !BenchMeasureRun(job, first) || !BenchMeasureRun(job, second))
            return true;
        for (const FreshRun& r : {first, second})
            std::printf("%.3f %.3f %.0f %.0f %.2f %.2f ", r.wallMs, r.cpuMs, r.minorFaults, r.majorFaults,
                        r.rssBeforeMB, r.peakMB);
        std::printf("\n");
        std::fflush(stdout);
        exitCode = 0;
        return true;
    }
    return false;
}

// What the benchmark hands the started process besides the job (a folder it
// made, so that the new process finds its files as a user's program does,
// without making them first); empty when nothing was handed.
inline QString BenchFreshGiven() {
    return qEnvironmentVariable("QUORVANE_BENCH_GIVEN");
}

// In the benchmark: starts this program on the job and reads its two runs
// back; false when the process failed.
inline bool BenchRunFresh(const QString& job, int size, int variant, FreshRun& first, FreshRun& second,
                          const QString& given = QString()) {
    QProcess process;
    if (!given.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUORVANE_BENCH_GIVEN"), given);
        process.setProcessEnvironment(environment);
    }
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {BenchFreshFlag(job, size, variant)});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    const QList<QByteArray> fields = process.readAllStandardOutput().simplified().split(' ');
    if (fields.size() != 12)
        return false;
    double* targets[] = {&first.wallMs,       &first.cpuMs,        &first.minorFaults,  &first.majorFaults,
                         &first.rssBeforeMB,  &first.peakMB,       &second.wallMs,      &second.cpuMs,
                         &second.minorFaults, &second.majorFaults, &second.rssBeforeMB, &second.peakMB};
    for (int i = 0; i < 12; ++i)
        *targets[i] = fields[i].toDouble();
    return true;
}

// One benchmark iteration per fresh process: the first run's wall time is
// the iteration's time (the benchmark must use manual time); its CPU time,
// page faults and memory and the second run's time and faults are counters.
inline void BenchFreshIterations(benchmark::State& state, const QString& job, int size, int variant,
                                 const QString& given = QString()) {
    FreshRun first;
    FreshRun second;
    for (auto _ : state) {
        if (!BenchRunFresh(job, size, variant, first, second, given)) {
            state.SkipWithError("the fresh process failed");
            return;
        }
        state.SetIterationTime(first.wallMs / 1e3);
    }
    state.counters["cpu_ms"] = first.cpuMs;
    state.counters["faults"] = first.minorFaults + first.majorFaults;
    state.counters["rss_MB"] = first.rssBeforeMB;
    state.counters["peak_MB"] = first.peakMB;
    state.counters["grew_MB"] = first.peakMB - first.rssBeforeMB;
    state.counters["2nd_ms"] = second.wallMs;
    state.counters["2nd_cpu_ms"] = second.cpuMs;
    state.counters["2nd_faults"] = second.minorFaults + second.majorFaults;
}

// The rows of a fresh-process benchmark: 1000, 3000 and 9000 persons, the
// family in its rows (arranged 0) and as 人物整列 lays it out (arranged 1),
// three new processes each, their median and spread.
inline void BenchFreshRows(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->ArgsProduct({{1000, 3000, 9000}, {0, 1}})
        ->ArgNames({"persons", "arranged"});
}
