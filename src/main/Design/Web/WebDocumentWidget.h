#pragma once

#include "Core/Clock.h"
#include "Core/TaskSlot.h"
#include "Design/Web/DocumentPage.h"
#include "Design/Web/WebEngine.h"

#include <QWidget>

/// Hosts the document page: it holds a payload back until the page has loaded, shows it again after the page's process
/// has died, and answers the page's links and copy buttons.
class WebDocumentWidget final : public QWidget {
public:
    explicit WebDocumentWidget(WebEngine &engine);

    void push(const RenderPayload &payload);
    /// What screen readers call the document.
    void name(const QString &name);
    /// The value of a script in the page, which must have loaded.
    Task<QVariant> evaluate(QString script);
    /// The page holds the payload that was pushed last.
    bool isRendered() const { return m_isRendered; }
    qint64 processID() const { return m_page->processID(); }

private:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void flush();
    Task<> renderPayload();
    Task<> recover();

    WebEngine &m_engine;
    const std::unique_ptr<WebPage> m_page;
    QWidget &m_view;
    std::optional<RenderPayload> m_payload;
    bool m_isRendered = false;
    Duration m_pauseBeforeReload{0};
    TaskSlot m_activity;
};
