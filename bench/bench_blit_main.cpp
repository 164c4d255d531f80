// Benchmark entry point: runs every benchmark with the console reporter, then prints the
// ratio of each Vexo rate to the references measured in the same run.
//
// A benchmark named BM_<Operation>_Vexo is compared with every BM_<Operation>_<Reference>;
// the memcpy row (BM_Sprite_Memcpy) is the physical limit for the 256 x 256 sprite operations.
// Run with --benchmark_repetitions=N to compare medians.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace
{

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With repetitions the median is used; otherwise the single run.
        for (const Run& run : runs)
        {
            auto it = run.counters.find("MPix/s");
            if (it == run.counters.end())
                continue;
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            {
                rates[name] = double(it->second);
                medians.insert(name);
            }
            else if (run.run_type == Run::RT_Iteration && !medians.count(name))
                rates[name] = double(it->second);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nRatios (Vexo rate / reference rate):\n");
        const double memcpyRate = rates.count("BM_Sprite_Memcpy") ? rates["BM_Sprite_Memcpy"] : 0.0;
        for (const auto& [name, rate] : rates)
        {
            const size_t split = name.rfind('_');
            if (split == std::string::npos || name.substr(split) != "_Vexo")
                continue;
            const std::string op = name.substr(0, split);
            std::printf("  %-28s %8.1f MPix/s", op.substr(3).c_str(), rate);
            for (const auto& [other, otherRate] : rates)
            {
                if (other != name && other.rfind(op + "_", 0) == 0 && otherRate > 0.0)
                    std::printf("   %s %.2f", other.substr(op.size() + 1).c_str(), rate / otherRate);
            }
            if (memcpyRate > 0.0)
                std::printf("   memcpy %.2f", rate / memcpyRate);
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> rates;
    std::set<std::string> medians;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
