/*
 * Sends drag events straight to the window of a view wrapped in acceptFileDrops, and checks when
 * the overlay shows and which paths are handed over.
 */
#include "Design/Kit.h"
#include "support/Views.h"

#include <QMimeData>
#include <QWindow>

namespace {

/// Sends a step of a drag to the middle of the window, and tells whether it was taken.
template <class Event> bool send(WindowDriver &driver, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    Event event(driver.window().rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(driver.window().windowHandle(), &event);
    // Lets the overlay react before the caller looks for it.
    ui::settle();
    return event.isAccepted();
}

TEST(FileDrops, ShowTheOverlayWhileFilesHoverAndHandOverTheirPaths)
{
    const ui::DesktopDropOverlay overlay{
        "folder.badge.plus", "Drop to add", "Keys and environment files are left out."};
    QList<QStringList> drops;
    WindowDriver driver(
        ui::acceptFileDrops(ui::label("Library").fill(), overlay, [&](QStringList paths) { drops << paths; }));

    const QUrl link("https://example.com/a.pdf");
    // A web link alone gives no file, so the drag is refused.
    EXPECT_FALSE(send<QDragEnterEvent>(driver, {link}));
    EXPECT_FALSE(driver.shows("Drop to add"));

    const QList<QUrl> urls{QUrl("file:///a/../my%20cv.pdf"), link, QUrl("file:///notes/")};
    EXPECT_TRUE(send<QDragEnterEvent>(driver, urls));
    EXPECT_TRUE(send<QDragMoveEvent>(driver, urls));
    EXPECT_TRUE(driver.shows("Drop to add"));
    driver.screenshot("drop-overlay");

    send<QDropEvent>(driver, urls);
    // The link is left out of the mixed list. "/a/../my%20cv.pdf" is decoded and shortened to "/my
    // cv.pdf", and "/notes/" loses its slash.
    EXPECT_THAT(drops, testing::ElementsAre(QStringList{"/my cv.pdf", "/notes"}));
    EXPECT_FALSE(driver.shows("Drop to add"));
}

} // namespace
