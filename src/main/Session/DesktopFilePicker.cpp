/*
 * Asks for a target in the save dialog, then writes to it on a worker. The two public functions
 * differ only in the write that they hand to `saveWith`, which never runs it when no target is
 * chosen.
 */
#include "Session/DesktopFilePicker.h"

#include "Core/Worker.h"
#include "Platform/FileDialogs.h"
#include "Platform/Files.h"

namespace DesktopFilePicker {

namespace {

Task<Outcome> saveWith(std::function<void(const QString &target)> write, QString suggestedName, QString extension)
{
    const std::optional<QString> target = co_await fileDialogs().chooseSaveLocation({
        .extensions = extension.isEmpty() ? QStringList() : QStringList{extension},
        // Names come from titles, where a slash would be taken for a folder.
        .suggestedName = suggestedName.replace(u'/', u'-'),
    });
    if (!target)
        co_return Outcome::cancelled;
    co_await onWorker([write, target] { write(*target); });
    co_return Outcome::done;
}

} // namespace

Task<Outcome> saveText(QString content, QString suggestedName, QString extension)
{
    // This function is no coroutine and its locals end when it returns, so the closure owns the
    // text and `saveWith` takes the closure by value.
    const auto write = [content = std::move(content)](const QString &target) { writeFile(target, content.toUtf8()); };
    return saveWith(write, std::move(suggestedName), std::move(extension));
}

Task<Outcome> copyFile(QString source, QString suggestedName, QString extension)
{
    const auto copy = [source = std::move(source)](const QString &target) { copyFileContents(source, target); };
    return saveWith(copy, std::move(suggestedName), std::move(extension));
}

} // namespace DesktopFilePicker
