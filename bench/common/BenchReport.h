// The main of every benchmark program: runs the benchmarks named on the command line, then
// prints the program's own report (its ratios against the reference measured in the same run).
// Header only: bench/common has no target of its own.
#pragma once

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <functional>

namespace qox::bench {

// Runs the benchmarks under a Qt application, then `report`; the program's exit code.
inline int RunAndReport(int argc, char** argv, const std::function<void()>& report) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    report();
    return 0;
}

// Seconds since `start`.
inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One iteration's time: reported to the library and kept when it is the best so far.
inline void KeepBestTime(benchmark::State& state, double& best, double seconds) {
    best = std::min(best, seconds);
    state.SetIterationTime(seconds);
}

}  // namespace qox::bench
