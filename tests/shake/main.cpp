/*
 * Runs the random session for the given seed and minutes with a watchdog beside it, and exits with
 * success only if the journal is clean.
 */
#include "shake/Shaker.h"
#include "shake/Watchdog.h"
#include "support/TestProcess.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    const TestProcess process(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    // A missing or unreadable number becomes 0, which the check below turns into the usage
    // message.
    const std::chrono::duration<double, std::chrono::minutes::period> length(arguments.value(1).toDouble());
    if (arguments.size() != 3 || length <= 0s || !isOnTestDesktop()) {
        std::fputs("Usage: ./dev shake [SEED] [MINUTES]\n", stderr);
        return EXIT_FAILURE;
    }

    const TestProfile profile;
    Journal journal(arguments[2]);
    const Watchdog watchdog(journal);
    Shaker(arguments[0].toUInt(), journal).run(std::chrono::duration_cast<Duration>(length));
    journal.printSummary();
    return journal.isClean() ? EXIT_SUCCESS : EXIT_FAILURE;
}
