/*
 * Counts what the process holds and tells whether a later count has grown too far beyond an
 * earlier one. Footprint::now tallies the objects by class, sums that tally, and reads descriptors
 * and threads from Linux's /proc and the heap from the sanitizer's allocator. hasOutgrown compares
 * two such counts against a fixed allowance, and growthSince names the classes that grew.
 */
#include "shake/Footprint.h"

#include "Core/Literals.h"

#include <sanitizer/allocator_interface.h>

#include <numeric>

namespace {

const Footprint allowance{.objects = 100, .openFiles = 150, .threads = 80, .heapMebibytes = 250};
constexpr std::size_t mebibyte = 1 << 20;

qsizetype entriesOf(const QString &folder)
{
    // Descriptors of sockets and pipes are links to no existing path, which Qt lists only with
    // QDir::System.
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
}

QString kindOf(const QObject *object)
{
    const QString kind = QString::fromLatin1(object->metaObject()->className());
    const auto *widget = qobject_cast<const QWidget *>(object);
    const QWidget *window = widget ? widget->window() : nullptr;
    return window && window != widget ? u"%1 in %2"_s.arg(kind, QString::fromLatin1(window->metaObject()->className()))
                                      : kind;
}

QMap<QString, qsizetype> objectKinds()
{
    QList<QObject *> objects = qApp->findChildren<QObject *>();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        objects.append(window);
        // The search is recursive, so the children of a window with a parent already turn up under
        // its topmost ancestor.
        if (!window->parent())
            objects.append(window->findChildren<QObject *>());
    }
    QMap<QString, qsizetype> kinds;
    for (const QObject *object : std::as_const(objects))
        ++kinds[kindOf(object)];
    return kinds;
}

} // namespace

Footprint Footprint::now()
{
    QMap<QString, qsizetype> kinds = objectKinds();
    const qsizetype objects = std::accumulate(kinds.cbegin(), kinds.cend(), qsizetype(0));
    // The sum is taken above, before the tally is moved away here.
    return {objects, entriesOf(u"/proc/self/fd"_s), entriesOf(u"/proc/self/task"_s),
        qsizetype(__sanitizer_get_current_allocated_bytes() / mebibyte), std::move(kinds)};
}

bool Footprint::hasOutgrown(const Footprint &first) const
{
    // Each measure is judged alone: after 1000 objects at first, 1100 still pass and 1101 do not.
    return std::ranges::any_of(
        std::array{&Footprint::objects, &Footprint::openFiles, &Footprint::threads, &Footprint::heapMebibytes},
        [&](auto measure) { return this->*measure > first.*measure + allowance.*measure; });
}

QString Footprint::description() const
{
    return u"%1 objects, %2 open files, %3 threads, %4 MiB"_s.arg(objects).arg(openFiles).arg(threads).arg(
        heapMebibytes);
}

QString Footprint::growthSince(const Footprint &first) const
{
    QList<std::pair<qsizetype, QString>> grown;
    for (const auto &[kind, count] : kinds.asKeyValueRange()) {
        if (const qsizetype more = count - first.kinds.value(kind); more > 0)
            grown.append({more, kind});
    }
    // Pairs compare by count first; equal counts fall back to the class name, in descending order
    // too.
    std::ranges::sort(grown, std::greater());
    QStringList listed;
    for (const auto &[more, kind] : grown)
        listed.append(u"%1 %2"_s.arg(more).arg(kind));
    return listed.isEmpty() ? u"no more objects than at first"_s : listed.join(u", "_s);
}
