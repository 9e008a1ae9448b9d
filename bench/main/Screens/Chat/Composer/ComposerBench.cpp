/*
 * Measures how long the event loop stalls while thirty files are dropped on the chat at once. The
 * scenario writes the files to a scratch folder, paints the page once, starts the meter and hands
 * the paths to the model's intake. It then waits for the uploads to end and the chips to show, and
 * throws if that fails or the attached images are not four.
 */
#include "Screens/Chat/ChatModel.h"
#include "Screens/Chat/ChatScreen.h"
#include "support/Measure.h"
#include "support/ScratchFolder.h"
#include "support/TestProcess.h"
#include "support/Views.h"
#include "support/WorkspaceFixture.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

constexpr int photos = 4;
constexpr int documents = 26;

/// Twelve megapixels of noise: as slow to decode, encode and upload as a photograph can be.
QString writePhoto(const QString &path)
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    // RGB32 rows carry no padding, so width times height words fill the buffer exactly. A default
    // generator has a fixed seed, so the noise is the same on each run.
    QRandomGenerator().fillRange(reinterpret_cast<quint32 *>(photo.bits()), qsizetype(photo.width()) * photo.height());
    photo.save(path);
    return path;
}

QStringList writeFiles(const ScratchFolder &folder)
{
    QStringList paths{writePhoto(folder.path("photo.jpg"))};
    const auto addCopy = [&](const QString &original, const QString &extension) {
        // The list's size names the next copy, which keeps names unique: after photo.jpg comes
        // 1.jpg, and the last of the thirty is 29.md.
        paths.append(folder.path(u"%1.%2"_s.arg(paths.size()).arg(extension)));
        QFile::copy(original, paths.last());
    };
    while (paths.size() < photos)
        addCopy(paths.first(), "jpg");
    for (const QString &extension : QStringList{"pdf", "docx", "doc", "rtf", "pdf", "docx"})
        addCopy(testFile("main/Services/Documents/fixtures/resume." + extension), extension);
    const QString notes =
        folder.write("notes", QByteArray("负责支付系统的架构设计 and its roll-out.\n").repeated(20'000));
    while (paths.size() < photos + documents)
        addCopy(notes, "md");
    return paths;
}

} // namespace

SCENARIO(ComposerDrop)
{
    const ScratchFolder folder;
    const QStringList paths = writeFiles(folder);
    WorkspaceFixture fixture;
    ChatModel chat(fixture.app);
    WindowDriver window(chatPage(&chat), {1180, 760});
    window.picture();

    const StallMeter stalls;
    chat.intake.handleDroppedURLs(paths);
    const bool isShown =
        waitUntil([&] { return !chat.attachments.uploading; }) && waitUntil([&] { return window.shows("+22 more"); });
    const qsizetype pulses = stalls.gaps().size();
    // A few more turns of the event loop, so that painting the chips counts too.
    if (!isShown || !waitUntil([&] { return stalls.gaps().size() > pulses + 20; })
        || chat.attachments.attachedImages.value().size() != photos)
        throw std::logic_error("The dropped files were not all attached.");
    report("Longest stall while 30 dropped files are taken in", stalls.longestMilliseconds(), 50, "ms");
}
