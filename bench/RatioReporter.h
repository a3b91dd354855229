#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// Prints as usual and keeps each benchmark's time per iteration, in seconds, and its counters, so that a bench
// can weigh one benchmark against another measured in the same process (a ratio says more than the machine's
// speed). With repetitions the median is kept.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    enum class Clock
    {
        Cpu, // the benchmark's own thread
        Real // wall clock, for work that waits on the GPU or another process
    };

    explicit RatioReporter(Clock clock) : clock(clock) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0;
            const std::string& name = run.run_name.function_name;
            if (!median && !(single && !medians.count(name))) continue;
            if (median) medians[name] = true;
            const double time = clock == Clock::Real ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            seconds[name] = time / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [counter, value] : run.counters)
                counters[name][counter] = value.value;
        }
    }

    std::map<std::string, double> seconds;                         // by benchmark name
    std::map<std::string, std::map<std::string, double>> counters; // by benchmark name, then counter

private:
    Clock clock;
    std::map<std::string, bool> medians; // benchmarks whose median has been reported
};
