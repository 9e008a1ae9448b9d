/*
 * Builds the settings rows that link to the privacy, terms and home pages, and a muted caption
 * with the program's version.
 */
#include "Screens/Settings/AboutRows.h"

#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Screens/Settings/RowKit.h"
#include "Screens/Shared/WebPages.h"

#include <QCoreApplication>

using namespace ui;

namespace {

const QString fallbackVersion = u"3.0.0"_s;

} // namespace

View privacyRow()
{
    // The title is looked up by key, and the pair of texts given here goes along with it.
    const Phrase title = DesktopL10n::text("subscription.privacyPolicy", text("隐私政策", "Privacy Policy"));
    return linkedTo(WebPage::privacy, linkRow({.icon = "lock", .title = title}));
}

View termsRow()
{
    const Phrase title = DesktopL10n::text("subscription.termsOfUse", text("服务条款", "Terms of Service"));
    return linkedTo(WebPage::terms, linkRow({.icon = "document", .title = title}));
}

View webAppRow()
{
    return linkedTo(WebPage::home, linkRow({.icon = "discovery", .title = text("打开网页版", "Open Web App")}));
}

View versionRow()
{
    // Qt can return an empty version when the program has not set one; the fallback keeps the
    // caption from ending in a bare name.
    const QString version = QCoreApplication::applicationVersion();
    return label(u"Quorvanta %1"_s.arg(version.isEmpty() ? fallbackVersion : version))
        .font(Theme::Type::footnote)
        .color(Theme::muted.opacity(0.8));
}
