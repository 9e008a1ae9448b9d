#include "support/Measure.h"
#include "support/TestProcess.h"

#include <cstdio>

namespace {

/// The scenarios report their own figures, so all there is to show on the way is which one has ended.
class Progress : public benchmark::BenchmarkReporter {
    bool ReportContext(const Context &) override { return true; }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        std::fprintf(stderr, "%s\n", runs.front().run_name.function_name.c_str());
    }
};

} // namespace

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    const TestProcess process(argc, argv);
    Progress progress;
    benchmark::RunSpecifiedBenchmarks(&progress);
    benchmark::Shutdown();
    printReport();
}
