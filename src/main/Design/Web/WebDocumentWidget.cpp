/*
 * Keeps the latest payload and shows it on an engine page once that page has loaded. `push` and
 * the page's `loaded` callback both end in `flush`, so whichever comes last starts the rendering.
 * When the page's process ends, `recover` waits and reloads, and the next `loaded` renders the
 * kept payload again without a new push.
 */
#include "Design/Web/WebDocumentWidget.h"

#include "Core/Completion.h"
#include "Design/EditMenu.h"
#include "Design/Links.h"
#include "Platform/Clipboard.h"

namespace {

/// The pause doubles with each death, so that a page whose process dies every time does not take the machine with it.
constexpr Duration firstPauseBeforeReload = 250ms;
constexpr Duration longestPauseBeforeReload = 60s;
/// The document in sight is painted first.
constexpr Duration pauseBeforeNextPage = 200ms;

/// As in page.css.
constexpr QRgb lightBackground = 0xFAF9F5;
constexpr QRgb darkBackground = 0x171614;

} // namespace

// `m_view` comes from `m_page->show`, so the class must declare `m_page` before it: members are
// initialised in the order of their declaration.
WebDocumentWidget::WebDocumentWidget(WebEngine &engine)
    : m_engine(engine),
      m_page(engine.open(documentPageHtml())),
      m_view(m_page->show(*this,
          {
              .loaded = [this] { flush(); },
              .terminated = [this] { m_activity.start(recover()); },
              .linkActivated = [this](const QUrl &link, const QString &words) { followLink(link, words, this); },
              .copyCode = copyToClipboard,
          }))
{
    connect(&m_view, &QWidget::customContextMenuRequested, this, [this](QPoint position) {
        showCopyMenu(*this, m_view.mapToGlobal(position),
            {m_page->hasSelection(), [this] { m_page->copySelection(); }, [this] { m_page->selectAll(); }});
    });
    // A filter sees only the events of the object it is installed on, and keys go to the child
    // that has the focus. The children present are covered here, later ones in `eventFilter`.
    m_view.installEventFilter(this);
    for (QObject *child : m_view.children())
        child->installEventFilter(this);
}

void WebDocumentWidget::push(const RenderPayload &payload)
{
    // An equal payload leaves the page alone. Before the first push there is none to equal, so the
    // first one gets through.
    if (m_payload == payload)
        return;
    m_payload = payload;
    m_isRendered = false;
    m_page->setBackground(payload.dark ? darkBackground : lightBackground);
    flush();
}

void WebDocumentWidget::name(const QString &name)
{
    setAccessibleName(name);
    m_page->setAccessibleName(name);
}

Task<QVariant> WebDocumentWidget::evaluate(QString script)
{
    // Turns the engine's callback into something a coroutine can await: the value handed to the
    // callback is what `evaluate` returns.
    const Completion<QVariant> result;
    m_page->evaluate(script, [result](const QVariant &value) { result.succeed(value); });
    co_return co_await result;
}

void WebDocumentWidget::resizeEvent(QResizeEvent *)
{
    m_view.setGeometry(rect());
}

/// The engine's input widget, which it makes anew for each process, would keep Escape from a sheet around the page.
bool WebDocumentWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A child may still be under construction when this event comes, so nothing beyond its
    // `QObject` part may be used here.
    if (event->type() == QEvent::ChildAdded && watched == &m_view)
        static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
    const bool isEscape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
    // Returning true keeps the key from the watched widget, while ignoring the event lets Qt offer
    // it to the parent widgets. Without `ignore` it would end here.
    if (isEscape)
        event->ignore();
    return isEscape;
}

void WebDocumentWidget::flush()
{
    if (m_payload && m_page->isLoaded())
        m_activity.start(renderPayload());
}

Task<> WebDocumentWidget::renderPayload()
{
    // `flush` has made sure that there is a payload. The script is built from it before the wait,
    // so a push in the meantime does not change what is being run.
    co_await evaluate(renderCall(*m_payload));
    m_isRendered = true;
    co_await sleepFor(pauseBeforeNextPage);
    m_engine.prepare(documentPageHtml());
}

Task<> WebDocumentWidget::recover()
{
    m_isRendered = false;
    // A pause of zero is raised to 250 ms, then come 500 ms, 1 s and so on; after 32 s the doubled
    // 64 s is held at 60 s.
    m_pauseBeforeReload = std::clamp(2 * m_pauseBeforeReload, firstPauseBeforeReload, longestPauseBeforeReload);
    co_await sleepFor(m_pauseBeforeReload);
    m_page->reload();
}
