/*
 * Turns images from the file dialog, a paste or given paths into JPEG and attaches them one after
 * another. Each way in becomes a list of loaders, which uploadChatImages cuts to the room left and
 * uploadInTurn works through. m_awaited counts images still on their way, so overlapping batches
 * share one limit. A failure ends its batch, while images attached before it stay.
 */
#include "Screens/Chat/Composer/Attachments/ChatImageUploads.h"

#include "Core/Activity.h"
#include "Core/TextRules.h"
#include "Core/Worker.h"
#include "Platform/FileDialogs.h"
#include "Platform/Files.h"
#include "Screens/Chat/State/ChatState.h"
#include "Services/DesktopAPI/DesktopAPI.h"
#include "Services/Documents/ImageFile.h"
#include "Session/Workspace.h"

#include <QScopeGuard>

namespace {

constexpr qsizetype imagesPerMessage = 4;
constexpr int jpegQuality = 82;
/// Enough for the transcript's thumbnails on a dense screen.
constexpr QSize previewSize(480, 480);

struct PreparedImage {
    QByteArray jpeg;
    QImage preview;
};

std::optional<PreparedImage> prepare(const QImage &original)
{
    const QByteArray jpeg = encodeJPEG(original, jpegQuality);
    if (jpeg.isEmpty())
        return {};
    // The shorter side is brought to 480, and an image is never enlarged: 4000×3000 gives 640×480,
    // while 300×200 would grow to 720×480 and is held at its own size.
    const QSize size = original.size().scaled(previewSize, Qt::KeepAspectRatioByExpanding).boundedTo(original.size());
    return PreparedImage{jpeg, original.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)};
}

QImage imageAt(const QString &path)
{
    try {
        return decodeImage(readFile(path));
    } catch (const Failure &) {
        // A null image makes upload skip this file, where a failure would end the whole batch.
        return {};
    }
}

Phrase limitText()
{
    return text("单条消息最多附加 4 张图片。", "Up to 4 images per message.");
}

} // namespace

void ChatImageUploads::pickImage()
{
    m_tasks.start(pick());
}

void ChatImageUploads::handlePastedImage(const QImage &image)
{
    m_tasks.start(uploadChatImages({[image] { return image; }}));
}

Task<> ChatImageUploads::uploadChatImageURLs(QStringList paths)
{
    QList<Loader> images;
    // Only paths are held here. Each file is read when its turn comes, so a batch does not keep
    // all its decoded images in memory.
    for (const QString &path : std::as_const(paths))
        images.append([path] { return imageAt(path); });
    return uploadChatImages(images);
}

Task<> ChatImageUploads::pick()
{
    const QStringList paths = co_await fileDialogs().chooseFiles({
        .confirmLabel = text("选择图片（最多 4 张）", "Select Images (up to 4)")(),
        .extensions = {"png", "jpg", "jpeg", "heic", "webp"},
        .allowsSeveral = true,
    });
    if (!paths.isEmpty())
        co_await uploadChatImageURLs(paths);
}

Task<> ChatImageUploads::uploadChatImages(QList<Loader> images)
{
    // Keeps the first images that fit: with 3 attached and none awaited, a choice of 5 is cut to
    // 1.
    images.resize(std::min(images.size(), roomForImages()));
    if (!images.isEmpty())
        co_await reportingTo(m_chat.notices.errorMessage, uploadInTurn(images));
}

Task<> ChatImageUploads::uploadInTurn(QList<Loader> waiting)
{
    const auto busy = m_chat.attachments.markUploading();
    m_awaited += waiting.size();
    // The list and the count shrink together, and an image leaves both only after its upload. If
    // the second of 3 fails, 2 are still listed and the guard takes off exactly those.
    const auto giveUpRest = qScopeGuard([&] { m_awaited -= waiting.size(); });
    while (!waiting.isEmpty()) {
        co_await upload(waiting.first());
        waiting.removeFirst();
        --m_awaited;
    }
}

Task<> ChatImageUploads::upload(Loader load)
{
    const std::optional<PreparedImage> image = co_await onWorker([load] { return prepare(load()); });
    if (!image)
        co_return;
    const ChatImage uploaded = co_await m_chat.app.api.repository.uploadChatImage(image->jpeg);
    // A failed turn may have given its images back meanwhile.
    if (m_chat.attachments.attachedImages.value().size() >= imagesPerMessage)
        throw Failure(limitText());
    modify(m_chat.attachments.attachedImages,
        [&](QList<PendingChatImage> &attached) { attached.append({newUUID(), uploaded, image->preview}); });
}

qsizetype ChatImageUploads::roomForImages()
{
    if (!m_chat.models.acceptsImages()) {
        m_chat.notices.errorMessage = text("当前所选模型不支持图片输入，请切换到支持视觉的模型（或选择 Auto）。",
            "Selected model does not support images. Switch to a vision model or Auto.");
        return 0;
    }
    // Can fall below zero when a failed turn gives images back: 3 attached and 2 awaited make -1,
    // which the last line raises to 0 for the resize.
    const qsizetype room = imagesPerMessage - m_chat.attachments.attachedImages.value().size() - m_awaited;
    if (room <= 0)
        m_chat.notices.errorMessage = limitText();
    return std::max<qsizetype>(room, 0);
}
