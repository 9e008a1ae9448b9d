/*
 * Two scenarios time the teleprompter window with 8,000 characters of English and of Chinese: one
 * scrolls through the text and then changes its size, the other lets the text grow piece by piece.
 * ShownPanel puts the settings and the feed in place, shows the window and waits until it is on
 * screen. Its frameAfter() then times one change at a time, up to its painting.
 */
#include "Screens/Prompt/PromptWindow.h"

#include "Platform/Settings.h"
#include "Services/Prompt/Feed.h"
#include "support/Measure.h"
#include "support/Testing.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QWindow>

namespace {

constexpr int longestScript = 8000;
constexpr double frameMilliseconds = 16;

/// One paragraph, in which no line is like another.
QString script(const QString &sentence)
{
    QString all;
    for (int i = 0; all.size() < longestScript; ++i)
        all += sentence.arg(i);
    return all.first(longestScript);
}

const std::pair<QString, QString> scripts[] = {
    {"English", script(u"We took settlement from six hours to %1 minutes while volume tripled. "_s)},
    {"Chinese", script(u"单量增长到三倍的同时，日结从六小时缩短到 %1 分钟。"_s)},
};

/// The teleprompter at the full height of the screen, over a backdrop.
class ShownPanel {
public:
    // Declared before the window, which keeps to this feed: members are built in this order and
    // destroyed in the reverse.
    Feed feed;

    ShownPanel(double size, const QString &text)
    {
        // Settings outlive a panel, and the scrolling scenario leaves the size at 58, so each
        // panel sets its own before the window is shown.
        settings().set("pointSize", size);
        settings().set("shade", 0.6);
        feed.present("Why us?", text);
        m_window.show();
        // A visible bar also tells that the text is longer than the window, without which there
        // would be nothing to scroll.
        if (!waitUntil([this] { return m_window.widget().windowHandle()->isExposed() && bar().isVisible(); }))
            throw std::logic_error("The panel did not appear.");
    }

    QScrollBar &bar() { return *m_window.widget().findChild<QScrollBar *>(); }

    /// From a change until it has been laid out, painted and handed to the display.
    double frameAfter(const std::function<void()> &change)
    {
        // Work left over from earlier steps is done before the clock starts.
        processPendingEvents();
        return millisecondsOf([&] {
            change();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        });
    }

private:
    PromptWindow m_window{feed};
};

} // namespace

SCENARIO(TeleprompterScrolling)
{
    constexpr int pointsPerFrame = 84;
    for (const auto &[language, text] : scripts) {
        ShownPanel panel(60, text);
        QList<double> frames;
        // QScrollBar clamps its value to the maximum, so the last step may be shorter than 84 and
        // the loop still ends.
        for (QScrollBar &bar = panel.bar(); bar.value() < bar.maximum();)
            frames.append(panel.frameAfter([&] { bar.setValue(bar.value() + pointsPerFrame); }));
        report(u"Teleprompter, 8,000 %1 characters at size 60: scrolled frame (p99)"_s.arg(language),
            percentile(frames, 0.99), frameMilliseconds, "ms");
        report(u"Teleprompter, 8,000 %1 characters: change of size"_s.arg(language),
            panel.frameAfter([] { settings().set("pointSize", 58); }), 50, "ms");
    }
}

SCENARIO(TeleprompterStreaming)
{
    constexpr int pieceLength = 8;
    for (const auto &[language, text] : scripts) {
        ShownPanel panel(26, text);
        QList<double> frames;
        // Each step assigns the whole text so far, 8, 16 and so on up to 8,000 characters, which
        // makes 1,000 frames.
        for (int length = pieceLength; length <= text.size(); length += pieceLength) {
            frames.append(panel.frameAfter([&] { panel.feed.answer = text.first(length); }));
            // Follows the end of the text outside the timed change, so that the next piece is
            // painted in view.
            panel.bar().setValue(panel.bar().maximum());
        }
        // Half a frame, since the main window has to paint the same piece.
        report(u"Teleprompter, a hint growing to 8,000 %1 characters: piece painted (p99)"_s.arg(language),
            percentile(frames, 0.99), frameMilliseconds / 2, "ms");
    }
}
