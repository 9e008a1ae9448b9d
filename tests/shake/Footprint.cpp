#include "shake/Footprint.h"

#include "Core/Literals.h"

#include <sanitizer/allocator_interface.h>

namespace {

constexpr Footprint allowance{.objects = 100, .openFiles = 150, .threads = 80, .heapMebibytes = 250};
constexpr std::size_t mebibyte = 1 << 20;

qsizetype entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
}

qsizetype objectCount()
{
    qsizetype count = qApp->findChildren<QObject *>().size();
    for (const QWidget *window : QApplication::topLevelWidgets())
        count += 1 + (window->parent() ? 0 : window->findChildren<QObject *>().size());
    return count;
}

} // namespace

Footprint Footprint::now()
{
    return {objectCount(), entriesOf(u"/proc/self/fd"_s), entriesOf(u"/proc/self/task"_s),
        qsizetype(__sanitizer_get_current_allocated_bytes() / mebibyte)};
}

bool Footprint::hasOutgrown(const Footprint &first) const
{
    return std::ranges::any_of(
        std::array{&Footprint::objects, &Footprint::openFiles, &Footprint::threads, &Footprint::heapMebibytes},
        [&](auto measure) { return this->*measure > first.*measure + allowance.*measure; });
}

QString Footprint::description() const
{
    return u"%1 objects, %2 open files, %3 threads, %4 MiB"_s.arg(objects).arg(openFiles).arg(threads).arg(
        heapMebibytes);
}
