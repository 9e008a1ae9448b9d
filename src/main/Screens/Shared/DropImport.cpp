/*
 * Runs a drop as one coroutine: expand the paths, pick the files, prepare, then import them
 * strictly one after another. importDrop only moves its arguments into run, whose frame keeps
 * them; the two properties go as pointers and must outlive the task.
 */
#include "Screens/Shared/DropImport.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace {

Task<std::optional<qsizetype>> run(QStringList paths, DropImport drop, QProperty<Phrase> *progress,
    QProperty<Phrase> *error, std::function<Task<bool>(QString path)> importOne,
    std::function<Task<>(DesktopDropHelper::ExpandedDrop)> prepare)
{
    progress->setValue(drop.preparing);
    // The guard empties the line on a refusal and on an exception too.
    const auto clearProgress = qScopeGuard([progress] { progress->setValue(Phrase()); });

    const DesktopDropHelper::ExpandedDrop expanded =
        co_await DesktopDropHelper::expandDroppedURLs(std::move(paths), drop.mostFiles);
    const QStringList files = drop.files(expanded);
    if (files.isEmpty()) {
        error->setValue(drop.refusal);
        // None means refused, whereas 0 means that files were tried and not one was taken.
        co_return std::nullopt;
    }
    if (prepare)
        co_await prepare(expanded);

    qsizetype taken = 0;
    const qsizetype count = files.size();
    for (qsizetype index = 0; index < count; ++index) {
        const QString &path = files.at(index);
        // Without a step the preparing line stays; with one, index 0 of 3 reads as 1 of 3.
        if (!drop.step().isEmpty())
            progress->setValue(drop.step.arg(index + 1, count, QFileInfo(path).fileName()));
        if (co_await importOne(path))
            ++taken;
    }
    co_return taken;
}

} // namespace

Task<std::optional<qsizetype>> importDrop(QStringList paths, DropImport drop, QProperty<Phrase> &progress,
    QProperty<Phrase> &error, std::function<Task<bool>(QString path)> importOne,
    std::function<Task<>(DesktopDropHelper::ExpandedDrop)> prepare)
{
    return run(std::move(paths), std::move(drop), &progress, &error, std::move(importOne), std::move(prepare));
}
