// Benchmarks print their figures as ratios against a baseline measured in the same run: this
// reporter prints as usual and keeps every benchmark's time per iteration for that.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the median stands for the benchmark.
            if (run.error_occurred ||
                (run.run_type != Run::RT_Iteration && run.aggregate_name != "median"))
                continue;
            const std::string name = run.run_name.str();
            times[name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (const auto it = run.counters.find("bytes"); it != run.counters.end())
                bytes[name] = it->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Time of `name` over time of `base`; negative when either is missing or the base is 0.
    double Ratio(const std::string& name, const std::string& base) const {
        const auto it = times.find(name), b = times.find(base);
        if (it == times.end() || b == times.end() || b->second <= 0)
            return -1.0;
        return it->second / b->second;
    }

    std::map<std::string, double> times; // seconds per iteration
    std::map<std::string, double> bytes; // the "bytes" counter, where a benchmark sets one
};

// The baseline most benchmarks measure against: one memcpy of `bytes` per iteration.
inline void RunMemcpy(benchmark::State& state, void* to, const void* from, size_t bytes) {
    for (auto _ : state) {
        std::memcpy(to, from, bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// "  label  ratio x": the time of `name` over the time of `base`; nothing when either is missing.
inline void PrintRatio(const RatioReporter& r, const char* label, const std::string& name,
                       const std::string& base) {
    const double ratio = r.Ratio(name, base);
    if (ratio >= 0)
        std::printf("  %-10s %6.1f x\n", label, ratio);
}
