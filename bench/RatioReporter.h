#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// Prints as usual and keeps each benchmark's time per iteration, in seconds, so that a bench can weigh one
// benchmark against another measured in the same process (a ratio says more than the machine's speed).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    enum class Clock
    {
        Cpu, // the benchmark's own thread
        Real // wall clock, for work that waits on the GPU
    };

    explicit RatioReporter(Clock clock) : clock(clock) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
            {
                const double time = clock == Clock::Real ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
                seconds[run.run_name.function_name] = time / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
    }

    std::map<std::string, double> seconds; // by benchmark name

private:
    Clock clock;
};
