/*
 * Ties a helper object to the window that restores the stored geometry once, then watches the
 * window's events and writes the geometry back to the settings on a move, resize or state change
 * while it is visible.
 */
#include "Platform/Window/FrameAutosave.h"

#include "Platform/Settings.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace {

class FrameKeeper final : public QObject {
public:
    FrameKeeper(QWidget &window, QString key) : QObject(&window), m_window(window), m_key(std::move(key))
    {
        const QString stored = settings().value(m_key).string().value_or(QString());
        // With nothing stored the decoded array is empty, which restoreGeometry refuses, so the
        // window is centred.
        if (!window.restoreGeometry(QByteArray::fromBase64(stored.toLatin1())))
            window.move(window.screen()->availableGeometry().center() - window.rect().center());
        window.installEventFilter(this);
    }

private:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool isChange = type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowStateChange;
        if (isChange && m_window.isVisible())
            settings().set(m_key, QString::fromLatin1(m_window.saveGeometry().toBase64()));
        return false;
    }

    QWidget &m_window;
    const QString m_key;
};

} // namespace

void autosaveFrame(QWidget &window, const QString &name)
{
    // The window is the parent and deletes the keeper.
    new FrameKeeper(window, u"NSWindow Frame "_s + name);
}
