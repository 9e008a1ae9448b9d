#pragma once

#include <QColor>
#include <QPoint>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

/// One page of the web engine. It holds the HTML that it was made with and nothing else: it fetches nothing, keeps
/// nothing on disk and never follows a link.
class WebPage {
public:
    struct Events {
        std::function<void()> loaded;
        /// Its process has ended, and it is blank until `reload()`.
        std::function<void()> terminated;
        /// A link was clicked, with any button and keys: its address, and the words that it shows.
        std::function<void(const QUrl &, const QString &)> linkActivated;
        /// The page called `window.copyCode.postMessage(text)`.
        std::function<void(const QString &)> copyCode;
    };

    virtual ~WebPage() = default;

    /// Makes the widget that shows the page, once. It goes with the page, which `parent` must therefore outlive.
    virtual QWidget &show(QWidget &parent, Events events) = 0;

    virtual bool isLoaded() const = 0;
    virtual qint64 processID() const = 0;
    virtual void reload() = 0;
    /// `done` is not called once the page is gone.
    virtual void evaluate(const QString &script, std::function<void(const QVariant &)> done) = 0;
    /// What is seen until the page has painted.
    virtual void setBackground(const QColor &color) = 0;
    /// What screen readers call the page: its widget, and the window that the engine draws it in off the screen, which
    /// would otherwise be announced by a name of the engine's own.
    virtual void setAccessibleName(const QString &name) = 0;

    virtual bool hasSelection() const = 0;
    virtual void copySelection() = 0;
    virtual void selectAll() = 0;
};

/// What the web plug-in offers. The engine is large, so it is loaded when the first document needs it.
class WebEngine {
public:
    virtual ~WebEngine() = default;

    /// A page that is loading `html`, or the one that `prepare()` has loaded with it.
    virtual std::unique_ptr<WebPage> open(const QString &html) = 0;
    /// Gets the next page ready, since each needs a process that takes a while to start.
    virtual void prepare(const QString &html) = 0;
};
