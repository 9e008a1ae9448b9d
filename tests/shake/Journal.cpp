/*
 * Writes a timed log of steps, keeps tallies for a final summary and turns Qt's warnings into
 * faults. Qt calls a plain function, which finds the journal through a file-wide pointer, so one
 * journal at a time is assumed. Warnings may come from any thread; a mutex therefore guards the
 * log file and the counting of faults.
 */
#include "shake/Journal.h"

#include "Core/Failure.h"
#include "Core/Literals.h"

#include <sanitizer/common_interface_defs.h>

#include <cstdio>

namespace {

Journal *listening = nullptr;
QtMessageHandler previousHandler = nullptr;

/// Warnings that tell of no fault: the web engine finds no graphics card, a picture is damaged, a drag leaves the
/// window.
bool isExpected(const QString &message)
{
    static const QRegularExpression expected(
        u"neither GLX nor EGL|No suitable graphics backend|^libpng |^Corrupt JPEG|occurs outside target window"_s);
    return message.contains(expected);
}

void handleMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Debug and info messages are dropped, while critical and fatal ones count as faults like
    // warnings. Nothing is passed on to the previous handler, which is kept only to be restored.
    if (type != QtDebugMsg && type != QtInfoMsg && !isExpected(message))
        listening->fault(u"Warning: "_s + message);
}

QString listed(const QMap<QString, int> &counts)
{
    QStringList items;
    for (const auto &[what, count] : counts.asKeyValueRange())
        items.append(u"%1 (%2)"_s.arg(what, QString::number(count)));
    return items.join(u", ");
}

} // namespace

Journal::Journal(const QString &path) : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw Failure(path + u": "_s + m_file.errorString());
    m_time.start();
    // Set before the handler is installed, because another thread may warn at once and the handler
    // uses the pointer unchecked.
    listening = this;
    previousHandler = qInstallMessageHandler(handleMessage);
}

Journal::~Journal()
{
    qInstallMessageHandler(previousHandler);
}

void Journal::step(const QString &description)
{
    const QMutexLocker lock(&m_mutex);
    m_lastStep = m_time.elapsed();
    // The time since the start, written as a time of day: 61250 ms become 00:01:01.250.
    const QString time = QTime::fromMSecsSinceStartOfDay(int(m_lastStep)).toString(u"hh:mm:ss.zzz");
    m_file.write(u"%1 %2\n"_s.arg(time, description).toUtf8());
}

// Takes no lock, unlike step and fault, so it must stay on one thread.
void Journal::reach(const QString &heading, const QString &what)
{
    ++m_reached[heading][what];
}

void Journal::fault(const QString &description)
{
    step(u"FAULT "_s + description);
    // step locks the same mutex, which is not recursive, so it has to return before the lock is
    // taken here.
    const QMutexLocker lock(&m_mutex);
    // Each repeat is logged and counted, but only the first prints to stderr with a stack trace.
    if (++m_faults[description] > 1)
        return;
    std::fprintf(stderr, "FAULT %s\n", qUtf8Printable(description));
    __sanitizer_print_stack_trace();
}

std::chrono::milliseconds Journal::sinceLastStep() const
{
    // Needs no lock: the last step is atomic and the clock is not touched after the constructor
    // started it.
    return std::chrono::milliseconds(m_time.elapsed() - m_lastStep);
}

void Journal::printSummary() const
{
    for (const auto &[heading, counts] : m_reached.asKeyValueRange())
        std::printf("\n%s, %lld kinds: %s\n", qUtf8Printable(heading), counts.size(), qUtf8Printable(listed(counts)));
    std::printf("\nFaults: %s\n", isClean() ? "none" : qUtf8Printable(listed(m_faults)));
    std::fflush(stdout);
}
