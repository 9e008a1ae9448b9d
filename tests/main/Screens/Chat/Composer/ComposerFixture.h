/*
 * Puts the chat page in a driven window and attaches files to it by drop or through the menu.
 * drop() waits for the uploading flag to clear, whereas pick() returns right after its clicks, so
 * a test that needs the picked files calls waitUntilAttached() itself.
 */
#pragma once

#include "../ChatFixture.h"
#include "Screens/Chat/ChatScreen.h"
#include "support/FakeDesktop.h"
#include "support/ScratchFolder.h"
#include "support/Views.h"

/// The chat screen in a window, with files to attach.
struct ComposerFixture : ChatFixture {
    static inline const QString entry = u"Ask your AI career coach, or drop files here…"_s;
    static inline const QString plusButton = u"Add attachments, skills & context"_s;

    using ChatFixture::ChatFixture;

    ScratchFolder folder;
    FakeFileDialogs dialogs;
    WindowDriver window{chatPage(&chat)};
    ChatAttachments &attachments = chat.attachments;

    QString error() const { return chat.notices.errorMessage.value()(); }

    void waitUntilAttached()
    {
        EXPECT_TRUE(waitUntil([this] { return !attachments.uploading; }));
    }

    void drop(const QStringList &paths)
    {
        window.drop(entry, paths);
        waitUntilAttached();
    }

    /// Chooses a row of the "+" menu, and answers its dialog with these files.
    void pick(const QString &row, const QStringList &paths)
    {
        // The answer is queued before the clicks, since the click on the row is what asks for it.
        dialogs.answers.append(paths);
        window.click(plusButton);
        window.click(row);
    }

    QStringList writeNotes(int count) const
    {
        // Numbers start at 1, so writeNotes(2) gives the paths of Notes/1.md and Notes/2.md, in
        // that order.
        QStringList paths;
        for (int number = 1; number <= count; ++number)
            paths.append(folder.write(u"Notes/%1.md"_s.arg(number)));
        return paths;
    }

    static QImage filled(QColor color)
    {
        QImage image(64, 48, QImage::Format_ARGB32);
        image.fill(color);
        return image;
    }

    QString writeImage(const QString &name, QColor color = Qt::red) const
    {
        EXPECT_TRUE(filled(color).save(folder.path(name)));
        return folder.path(name);
    }
};
