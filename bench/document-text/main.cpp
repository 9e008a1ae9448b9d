// quorvanta-document-text FILE
//
// Reads a file's text as the Text tab does, and prints the most memory that took above what the program held before,
// in MiB, the milliseconds it took, and the characters that it gave. A process of its own, so that nothing else that
// a benchmark does is counted.

#include "Services/Documents/DesktopTextExtractor.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <exception>

namespace {

/// A figure of this process's memory, from its status: the pages it holds now, or the most that it has held. Unlike
/// the peak that getrusage() gives, the latter begins anew with the program rather than with the process that started
/// it.
double statusMiB(QByteArrayView field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: quorvanta-document-text FILE\n");
        return 2;
    }
    const QString path = QFile::decodeName(argv[1]);
    const double idle = statusMiB("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    try {
        const QString text = DesktopTextExtractor::readText(path, contextTextLimit);
        const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
        std::printf("%.1f %.1f %lld\n", statusMiB("VmHWM:") - idle, milliseconds, static_cast<long long>(text.size()));
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
