#pragma once

#include <QProperty>
#include <QString>

#include <functional>

/// What the teleprompter shows, and which source drives it. At most one of the four source flags is set.
///
/// Its texts are worded when they are assigned, and do not follow a later change of language.
class Feed {
public:
    Feed();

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

    /// No source drives the teleprompter.
    bool needsPairing() const { return !(desktop || local || connecting || connected); }

    /// Shows a question and its answer from the live session, in place of any other source.
    void present(QString newQuestion, QString newAnswer);
    /// Shows the clipboard's text as a script.
    void pasteText();
    /// Ends whatever drives the teleprompter, and clears the text.
    void stop();
};
