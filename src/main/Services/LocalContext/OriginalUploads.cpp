/*
 * Reads each file on a worker and uploads it before the next is read, so this coroutine holds the
 * bytes of one file at a time.
 */
#include "Services/LocalContext/OriginalUploads.h"

#include "Core/Worker.h"
#include "Data/QuorvantaRepository.h"
#include "Domain/UploadedDocument.h"
#include "Platform/Files.h"
#include "Services/LocalContext/DesktopDropHelper.h"

#include <QFileInfo>

Task<QStringList> uploadOriginalFiles(
    QuorvantaRepository repository, QStringList paths, QString ownerID, std::function<void(qsizetype number)> starting)
{
    QStringList uploaded;
    for (qsizetype number = 1; const QString &path : std::as_const(paths)) {
        if (starting)
            starting(number++);
        const auto bytes = co_await attempt(onWorker([path] { return readFile(path); }));
        if (!bytes || bytes->isEmpty())
            continue;
        // A refusal yields an empty result instead of an exception, so one bad file does not end
        // the loop for the rest.
        if (co_await attempt(repository.uploadDocument(
                *bytes, QFileInfo(path).fileName(), DesktopDropHelper::mimeType(path), ownerID)))
            uploaded.append(path);
    }
    co_return uploaded;
}
