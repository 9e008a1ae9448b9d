#include "Core/Literals.h"
#include "Design/Font.h"
#include "support/Measure.h"
#include "support/TestProcess.h"

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

/// Set in the process that runs one scenario for the process that runs them all.
constexpr char scenarioProcess[] = "QUORVANTA_BENCH_SCENARIO_PROCESS";

/// The scenarios report their own figures, so all there is to show on the way is which one has ended, and why it
/// failed if it did.
class Progress : public benchmark::BenchmarkReporter {
public:
    bool hasFailed() const { return m_hasFailed; }

private:
    bool ReportContext(const Context &) override { return true; }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        const Run &run = runs.front();
        if (run.error_occurred) {
            m_hasFailed = true;
            std::fprintf(stderr, "%s: %s\n", run.run_name.function_name.c_str(), run.error_message.c_str());
        } else {
            std::fprintf(stderr, "%s\n", run.run_name.function_name.c_str());
        }
    }

    bool m_hasFailed = false;
};

/// Runs the scenarios in this process and prints their rows, one a line, for the process that runs them all.
int runHere(int argc, char *argv[])
{
    const TestProcess process(argc, argv);
    // As the program itself starts, once the environment is set, so that a font engine finds what the program would
    // have worked out for it; and as it does once the application is made, the font list and the fallback families.
    const std::jthread fonts = preloadFontCatalog(ui::fontForecast());
    const std::jthread fontList = preloadFontList(&ui::prepareFallbackFamilies);
    Progress progress;
    benchmark::RunSpecifiedBenchmarks(&progress);
    benchmark::Shutdown();
    for (const QString &row : reportedRows())
        std::printf("%s\n", qUtf8Printable(row));
    return progress.hasFailed() ? 1 : 0;
}

/// Runs this program again with `arguments`, as the process of one scenario, and gives the lines that it printed.
/// Says so if it failed, and then sets `hasFailed`.
QStringList runAgain(const QString &name, const QStringList &arguments, bool &hasFailed)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(scenarioProcess), u"1"_s);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    const bool ended = child.waitForFinished(-1);
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    if (!ended || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "%s failed%s\n", qUtf8Printable(name),
            child.exitStatus() == QProcess::CrashExit ? ", and its process crashed" : "");
        hasFailed = true;
    }
    return lines;
}

/// Runs each scenario that the filter names in a process of its own, one after another, and prints their rows as one
/// table. Within one process, whatever an earlier scenario left behind (caches of fonts, glyphs and pictures, threads
/// of a pool, a grown heap, the state of a thread or of the X connection) would shape the later ones, and a whole run
/// would measure what no scenario run alone meets. A scenario that fails keeps its rows, and the others still run.
int runEachAlone(int argc, char *argv[])
{
    const QCoreApplication application(argc, argv);
    const QString filter = QString::fromStdString(benchmark::GetBenchmarkFilter());
    bool hasFailed = false;
    const QStringList names = runAgain(
        u"Listing the scenarios"_s, {u"--benchmark_list_tests=true"_s, u"--benchmark_filter="_s + filter}, hasFailed);
    QStringList rows;
    for (const QString &name : names)
        rows += runAgain(name, {u"--benchmark_filter=^%1$"_s.arg(name)}, hasFailed);
    printTable(rows);
    return hasFailed ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Asked only for the scenarios' names, this process gives them itself.
    const bool listsOnly = std::any_of(argv + 1, argv + argc,
        [](const char *argument) { return std::string_view(argument).starts_with("--benchmark_list_tests"); });
    benchmark::Initialize(&argc, argv);
    if (listsOnly) {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    }
    return qEnvironmentVariableIsSet(scenarioProcess) ? runHere(argc, argv) : runEachAlone(argc, argv);
}
