#include "Screens/Settings/AboutRows.h"

#include "Design/Kit.h"
#include "Localisation/DesktopL10n.h"
#include "Platform/Configuration.h"
#include "Platform/Launcher.h"
#include "Screens/Settings/RowKit.h"

#include <QCoreApplication>

using namespace ui;

namespace {

const QString fallbackVersion = u"3.0.0"_s;

View legalLinkRow(const QString &iconName, Text title, const QString &path)
{
    return linkRow({iconName, title})
        .onClick([path] { launcher().openLink(configuration().webPage(path)); })
        .role(Role::Link);
}

} // namespace

View privacyRow()
{
    return legalLinkRow(
        "lock", DesktopL10n::text("subscription.privacyPolicy", text("隐私政策", "Privacy Policy")), "/privacy");
}

View termsRow()
{
    return legalLinkRow(
        "document", DesktopL10n::text("subscription.termsOfUse", text("服务条款", "Terms of Service")), "/terms");
}

View webAppRow()
{
    return legalLinkRow("discovery", text("打开网页版", "Open Web App"), {});
}

View versionRow()
{
    const QString version = QCoreApplication::applicationVersion();
    return label(u"Quorvanta %1"_s.arg(version.isEmpty() ? fallbackVersion : version))
        .font(11.5)
        .color(Theme::muted.opacity(0.8));
}
