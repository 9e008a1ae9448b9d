#pragma once

#include "Core/Phrase.h"
#include "Core/Task.h"
#include "Services/Documents/RefusedFile.h"
#include "Services/LocalContext/DesktopDropHelper.h"

#include <QProperty>
#include <QStringList>

#include <functional>
#include <optional>

/// How a screen imports the files and folders dropped on it, one file at a time.
struct DropImport {
    /// The most files that one drop gives.
    qsizetype mostFiles = 0;
    /// Which of the files found are imported, in their order.
    std::function<QStringList(const DesktopDropHelper::ExpandedDrop &)> files;
    /// The line shown while the drop is read, and throughout where there is no `step`.
    Phrase preparing;
    /// The line for the file at `%1` of `%2`, named `%3`.
    Phrase step;
    /// The failure shown where the drop holds nothing to import.
    Phrase refusal;
};

/// Imports a drop: expands its folders, refuses with `drop.refusal` in `error` where none of its files is to be
/// imported, and otherwise hands them to `importOne` in turn, which tells whether it took the file. `prepare` runs
/// once the drop is expanded, before the first file. `progress` says how far the import has come, and is empty again
/// once it ends, however it ends. Returns how many files were taken; none after a refusal.
Task<std::optional<qsizetype>> importDrop(QStringList paths, DropImport drop, QProperty<Phrase> &progress,
    QProperty<Phrase> &error, std::function<Task<bool>(QString path)> importOne,
    std::function<Task<>(DesktopDropHelper::ExpandedDrop)> prepare = {});

/// The text of a dropped file, or none where it cannot be read. Where a reader refuses the file with a reason, such as
/// a password, the reason is kept in `refusal`: a drop that imports nothing says it rather than that it found no text.
template <class T> Task<std::optional<T>> readingDropped(Task<T> reading, std::optional<Phrase> &refusal)
{
    try {
        co_return co_await reading;
    } catch (const RefusedFile &refused) {
        refusal = refused.phrase();
    } catch (const std::exception &) {
    }
    co_return std::nullopt;
}
