#pragma once

#include "Core/TaskSlot.h"

#include <QProperty>
#include <QString>

#include <functional>

/// What the teleprompter shows, and which source drives it. At most one of the four source flags is set.
///
/// Its texts are worded when they are assigned, and do not follow a later change of language.
class Feed {
public:
    Feed();

    /// The most characters of a script that the teleprompter takes, and of an answer that it or a hint card lays out:
    /// some minutes of reading. An answer is kept whole, for copying.
    static constexpr int longestShown = 8000;

    QProperty<QString> question;
    QProperty<QString> answer;
    /// One line for the toolbar.
    QProperty<QString> status;
    /// Advances when the text starts afresh, and not while an answer merely grows.
    QProperty<qint64> revision{0};

    /// The live session of the main window.
    QProperty<bool> desktop{false};
    /// A pasted script.
    QProperty<bool> local{false};
    /// The web interview page: being paired, then paired.
    QProperty<bool> connecting{false};
    QProperty<bool> connected{false};

    // Installed by the shell.
    std::function<void()> hide = [] {};
    std::function<void()> openApp = [] {};

    bool hasSource() const { return desktop || local || connected; }
    /// No source drives the teleprompter, and none is on its way.
    bool needsPairing() const { return !hasSource() && !connecting; }
    /// Text is arriving, from the live session or from the web page.
    bool isLive() const;
    /// Nothing has been asked of the feed yet, so its status has no news.
    bool isUntouched() const;

    /// Shows a question and its answer from the live session, in place of any other source.
    void present(QString newQuestion, QString newAnswer);
    /// Shows the clipboard's text as a script.
    void pasteText();
    /// Pairs with the web interview page that shows this code.
    void connect(const QString &code);
    /// Ends whatever drives the teleprompter, and clears the text.
    void stop();

private:
    Task<> pair(QString code);
    Task<> giveUpPairing();
    void becomePaired();
    void showPairedHint(const QString &newQuestion, const QString &newAnswer);

    TaskSlot m_timeout;
    /// Holds the pairing socket, which closes when the task is cancelled.
    TaskSlot m_reader;
};
