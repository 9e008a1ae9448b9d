#pragma once

#include "Core/Replaceable.h"

#include <QUrl>

#include <optional>

/// Longer addresses are not handed to other programs: browsers and mail programs cut them short or fail on them.
constexpr qsizetype longestLink = 8192;

/// A link in the form in which it may be handed to another program: http, https and mailto only, as their text often
/// comes from outside, and a mail link with its recipients, subject and body alone, so that it cannot have the mail
/// program attach a file or copy somebody in. None for any other link. Its length is not checked.
std::optional<QUrl> handOverForm(const QUrl &link);

/// Hands links and files to other programs. Each call tells whether one could be started.
class Launcher : public Replaceable<Launcher> {
public:
    virtual ~Launcher() = default;

    /// Opens the `handOverForm` of a link no longer than `longestLink`. What the user clicked goes through
    /// `followLink` (Design/Links.h) rather than here, so that a deceptive link is confirmed first.
    bool openLink(const QUrl &link);
    /// Opens a file in its program, or a folder in the file manager.
    bool openFile(const QString &path);
    /// Shows a file, selected, in the file manager.
    virtual bool revealFile(const QString &path) = 0;

    virtual bool hasSoundSettings() const = 0;
    virtual bool openSoundSettings() = 0;

protected:
    virtual bool open(const QUrl &url) = 0;
};

Launcher &launcher();
