#include "ConfinedPage.h"
#include "Platform/Plugin.h"

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

namespace {

/// Lets nothing through but a page's own HTML.
class RequestBlocker final : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo &request) override
    {
        // The page itself decides on navigation, or it would never learn of a clicked link.
        request.block(request.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame);
    }
};

/// What all pages share. It has to go while the application still exists.
struct Browser {
    Browser()
    {
        profile.setUrlRequestInterceptor(&blocker);
        using enum QWebEngineSettings::WebAttribute;
        for (const auto feature : {AutoLoadImages, JavascriptCanOpenWindows, LocalStorageEnabled,
                 LocalContentCanAccessFileUrls, ErrorPageEnabled, FullScreenSupportEnabled, WebGLEnabled,
                 AutoLoadIconsForPage, PdfViewerEnabled, NavigateOnDropEnabled})
            profile.settings()->setAttribute(feature, false);
    }

    RequestBlocker blocker;
    QWebEngineProfile profile; ///< Off the record, as it has no name.
    std::unique_ptr<ConfinedPage> spare;
};

Browser &browser()
{
    static Browser *const instance = [] {
        auto *made = new Browser;
        qAddPostRoutine([] { delete &browser(); });
        return made;
    }();
    return *instance;
}

class QtWebEngine final : public WebEngine {
public:
    std::unique_ptr<WebPage> open(const QString &html) override
    {
        prepare(html);
        return std::move(browser().spare);
    }

    void prepare(const QString &html) override
    {
        std::unique_ptr<ConfinedPage> &spare = browser().spare;
        if (!spare || spare->hasTerminated() || spare->html() != html)
            spare = std::make_unique<ConfinedPage>(browser().profile, html);
    }
};

} // namespace

QUORVANTA_PLUGIN(WebEngine, QtWebEngine)
