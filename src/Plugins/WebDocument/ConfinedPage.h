#pragma once

#include "Design/Web/WebEngine.h"

#include <QWebEnginePage>
#include <QWebEngineView>

/// What the page's script sees as `window.copyCode`.
class CopyHandler final : public QObject {
    Q_OBJECT

public:
    CopyHandler(const WebPage::Events &events, QObject *parent) : QObject(parent), m_events(events) {}

    Q_INVOKABLE void postMessage(const QVariant &body) const;

private:
    const WebPage::Events &m_events;
};

/// What the page's script sees as `window.openLink`: it reports each click on a link with the link's words, which the
/// engine's own navigation would not tell.
class LinkHandler final : public QObject {
    Q_OBJECT

public:
    LinkHandler(const WebPage::Events &events, QObject *parent) : QObject(parent), m_events(events) {}

    Q_INVOKABLE void open(const QString &address, const QString &words) const;

private:
    const WebPage::Events &m_events;
};

/// A page that stays on its own HTML and reports the links that are clicked.
class ConfinedPage final : public WebPage, private QWebEnginePage {
public:
    ConfinedPage(QWebEngineProfile &profile, QString html);

    const QString &html() const { return m_html; }
    bool hasTerminated() const { return m_state == State::terminated; }

    QWidget &show(QWidget &parent, Events events) override;
    bool isLoaded() const override { return m_state == State::loaded; }
    qint64 processID() const override { return renderProcessPid(); }
    void reload() override;
    void evaluate(const QString &script, std::function<void(const QVariant &)> done) override;
    void setBackground(const QColor &color) override { setBackgroundColor(color); }
    void setAccessibleName(const QString &name) override;
    bool hasSelection() const override { return QWebEnginePage::hasSelection(); }
    void copySelection() override { triggerAction(Copy); }
    void selectAll() override { triggerAction(SelectAll); }

private:
    enum class State { loading, loaded, terminated };

    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void offerHandlers();
    void enter(State state, const std::function<void()> &announce);
    void nameView();

    const QString m_html;
    State m_state = State::loading;
    Events m_events;
    QString m_accessibleName;
    std::unique_ptr<QWebEngineView> m_view;
    /// The engine answers unfinished calls while it is being destroyed.
    const std::shared_ptr<void> m_alive = std::make_shared<bool>();
};
