#pragma once

#include "Core/Replaceable.h"

#include <QUrl>

/// Hands links and files to other programs. Each call tells whether one could be started.
class Launcher : public Replaceable<Launcher> {
public:
    virtual ~Launcher() = default;

    /// Only http, https and mailto links open: their text often comes from outside.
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
