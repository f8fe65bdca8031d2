/*
 * Runs the registered benchmarks and then prints how each declared pair compares. Peers() collects
 * name pairs during static initialisation, before main starts. TRatioReporter passes each batch of
 * runs on to the console table and stores a time under the benchmark's name, and PrintRatios joins
 * the two by name once the runs are over.
 */
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace Bench {

// A function-local static is built on first call, so registrations in other translation units can
// append to it whatever the order of static initialisation.
std::vector<std::pair<std::string, std::string>>& Peers()
{
    static std::vector<std::pair<std::string, std::string>> peers;
    return peers;
}

namespace {

// Keeps the CPU time per item of every run beside the console output; every
// benchmark reports the items it processed.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const auto items = run.counters.find("items_per_second");
            // A rate of 5e8 items per second is stored as 2 ns. Repetitions share one name, so the
            // last one stays.
            if (items != run.counters.end() && items->second.value > 0)
                FTimes[run.benchmark_name()] = 1e9 / items->second.value;
        }
    }

    void PrintRatios() const
    {
        std::printf("\n%-28s %-28s %12s %12s %8s\n", "ours", "Qt", "ours ns", "Qt ns", "ratio");
        for (const auto& [ours, theirs] : Peers()) {
            const auto a = FTimes.find(ours);
            const auto b = FTimes.find(theirs);
            // A filter on the command line can leave out either side; such a pair gets no row.
            if (a == FTimes.end() || b == FTimes.end())
                continue;
            std::printf("%-28s %-28s %12.2f %12.2f %8.3f\n", ours.c_str(), theirs.c_str(),
                        a->second, b->second, a->second / b->second);
        }
    }

private:
    std::map<std::string, double> FTimes;
};

}  // namespace
}  // namespace Bench

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Bench::TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
