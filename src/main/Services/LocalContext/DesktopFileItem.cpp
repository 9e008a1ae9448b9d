/*
 * Decides how a scanned file relates to its last upload, and gives the labels, symbols and order
 * by which files are shown. syncedRecord() notes a file's size and modification time at upload,
 * and syncStateAgainst() later compares a fresh scan with that note. Both take the time from
 * modifiedTimestamp(), so the two sides share one unit: seconds since 1970, with fractions.
 */
#include "Services/LocalContext/DesktopFileItem.h"

#include <algorithm>
#include <cmath>

namespace {

/// Some file systems keep modification times in steps of two seconds.
constexpr double timestampTolerance = 2;

double modifiedTimestamp(const DesktopFileItem &item)
{
    return double(item.modifiedAt.toMSecsSinceEpoch()) / 1000;
}

} // namespace

Phrase label(LocalFileSyncState state)
{
    switch (state) {
    case LocalFileSyncState::new_:
        return text("新增", "New");
    case LocalFileSyncState::modified:
        return text("已更新", "Updated");
    case LocalFileSyncState::synced:
        return text("已入库", "Synced");
    }
    // Every enumerator returns above. Without a `default`, the compiler can warn when a new one
    // has no case.
    Q_UNREACHABLE();
}

Phrase label(LocalContextKind kind)
{
    switch (kind) {
    case LocalContextKind::resume:
        return text("简历", "Resume");
    case LocalContextKind::project:
        return text("项目", "Project");
    case LocalContextKind::interview:
        return text("面试", "Interview");
    case LocalContextKind::notes:
        return text("笔记", "Notes");
    case LocalContextKind::document:
        return text("文档", "Doc");
    }
    Q_UNREACHABLE();
}

SyncedFileRecord syncedRecord(const DesktopFileItem &item, const QDateTime &syncedAt, const QString &targetTitle)
{
    return {item.id, item.sizeBytes, modifiedTimestamp(item), syncedAt, targetTitle};
}

LocalFileSyncState syncStateAgainst(const DesktopFileItem &item, const SyncedFileRecords &records)
{
    const auto record = records.find(item.id);
    if (record == records.end())
        return LocalFileSyncState::new_;
    // Both must match. At equal size, a time 1.9 seconds off still counts as synced, while exactly
    // 2 seconds off counts as modified. The difference is absolute, so a file replaced by an older
    // copy is noticed as well.
    const bool unchanged = record->sizeBytes == item.sizeBytes
        && std::abs(record->modifiedTimestamp - modifiedTimestamp(item)) < timestampTolerance;
    return unchanged ? LocalFileSyncState::synced : LocalFileSyncState::modified;
}

void sortNewestFirst(QList<DesktopFileItem> &items)
{
    std::ranges::stable_sort(items, std::greater(), &DesktopFileItem::modifiedAt);
}

QString symbolName(LocalContextKind kind)
{
    switch (kind) {
    case LocalContextKind::resume:
        return u"person.text.rectangle"_s;
    case LocalContextKind::project:
        return u"hammer"_s;
    case LocalContextKind::interview:
        return u"bubble.left.and.text.bubble.right"_s;
    case LocalContextKind::notes:
        return u"note.text"_s;
    case LocalContextKind::document:
        return u"doc.text"_s;
    }
    Q_UNREACHABLE();
}
