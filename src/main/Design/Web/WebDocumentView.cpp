/*
 * Shows a text on a page of the web engine or, if the engine's plugin fails to load, as plain text
 * under a banner with the reason. Content, options, theme and language are gathered into one
 * payload, which is bound to the widget and pushed to it as a whole.
 */
#include "Design/Web/WebDocumentView.h"

#include "Design/DesktopAppearance.h"
#include "Design/Engine/Element.h"
#include "Design/Kit.h"
#include "Design/Web/PlainTextView.h"
#include "Design/Web/WebDocumentWidget.h"
#include "Platform/Plugin.h"

using namespace ui;

namespace {

QString formatName(PlexoraWebFormat format)
{
    // Indexed by the enum's value, so the order must be that of `PlexoraWebFormat`: `tsv` is 2 and
    // gives "tsv". A new format needs its name at the same place, or the read goes past the end.
    constexpr const char *names[] = {"markdown", "csv", "tsv", "json", "plainText"};
    return QString::fromLatin1(names[qToUnderlying(format)]);
}

RenderPayload makePayload(const Text &content, const WebDocumentOptions &options)
{
    // The values are read on each call and not when the view is described, so a binding gets the
    // current ones. `maxContentWidth` is a plain number and stays as it was given.
    return {
        .content = content(),
        .format = formatName(options.format()),
        .dark = DesktopAppearance::isDark(),
        .zoom = options.zoom(),
        .maxWidth = options.maxContentWidth,
        .copyLabel = text("复制", "Copy")(),
        .copiedLabel = text("已复制", "Copied")(),
        .emptyLabel = text("暂无内容", "Empty document")(),
    };
}

View webPage(WebEngine &engine, const Bound<RenderPayload> &payload, const Text &name)
{
    const Text named = [name] {
        const QString title = name();
        // A title of spaces alone counts as none, but one with words is passed on untrimmed.
        return title.trimmed().isEmpty() ? text("文档预览", "Document Preview")() : title;
    };
    // The engine is held by reference and must outlive the view; the rest is copied.
    return embed([&engine, payload, named](Element &owner) {
        auto *widget = new WebDocumentWidget(engine);
        owner.bind(payload, [widget](const RenderPayload &value) { widget->push(value); });
        owner.bind(named, [widget](const QString &value) { widget->name(value); });
        return widget;
    });
}

} // namespace

View plexoraWebDocumentView(Text content, WebDocumentOptions options)
{
    return [=] {
        try {
            return webPage(
                loadPlugin<WebEngine>(u"WebDocument"_s), [=] { return makePayload(content, options); }, options.name)
                .fill();
        } catch (const Failure &failure) {
            return plainTextInstead({BannerKind::error, State(failure.message())}, content, options.zoom);
        }
    };
}
