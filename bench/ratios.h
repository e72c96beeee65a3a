// Runs the registered benchmarks and then prints every figure next to its baseline from the same
// run, with their ratio and the aim it is held to.
#pragma once

#include <string>
#include <vector>

namespace velmora::bench {

// Which of the two ratios the aim is held to.
enum class Judged { CpuTime, RealTime };

// A figure and the benchmark it is compared with, both by function name ("BM_CalcResults").
struct Comparison {
    std::string figure;
    std::string baseline;
    double aim;  // the ratio figure / baseline should stay within
    Judged judged = Judged::CpuTime;
};

// In place of BENCHMARK_MAIN: Google Benchmark's flags and output as usual, then the ratio table
// on the same output. With --benchmark_repetitions the medians are compared.
int RunBenchmarks(int argc, char** argv, const std::vector<Comparison>& comparisons);

}  // namespace velmora::bench
