/*
 * Decides what becomes of a link that was clicked, by comparing where it leads with the address
 * its words show. `planLink()` makes the decision without side effects: refuse, report as too
 * long, ask first, or open. `followLink()` carries it out with the launcher or a dialog. The
 * comparison takes the addresses out of the words with `addressesIn()` and checks each against the
 * target, web addresses by host and port and mail addresses by recipient.
 */
#include "Design/Links.h"

#include "Core/Phrase.h"
#include "Design/Engine/Presentation.h"
#include "Design/Kit/Content.h"
#include "Design/Kit/Scrolling.h"
#include "Platform/Launcher.h"

#include <QApplication>
#include <QRegularExpression>

using namespace ui;

namespace {

using Step = LinkPlan::Step;

constexpr int longestAddressShown = 180;

/// What a text may end with that belongs to the sentence rather than to the address in it.
QString withoutClosingPunctuation(QString address)
{
    static const QRegularExpression closing(uR"([.,;:!?'"…。，；：！？、”’」』】》]+$)"_s);
    // Runs until a pass removes nothing, as one removal can uncover the next. "example.com/a)."
    // loses the full stop and then the bracket, which has no partner, while "example.com/a_(b)"
    // keeps its balanced one.
    for (qsizetype before = -1; before != address.size();) {
        before = address.size();
        address.remove(closing);
        if (address.endsWith(u')') && address.count(u')') > address.count(u'('))
            address.chop(1);
        if (address.endsWith(u']') || address.endsWith(u'>') || address.endsWith(u'}'))
            address.chop(1);
    }
    return address;
}

/// The addresses that some words show: web addresses as links, mail addresses as they are written.
struct ShownAddresses {
    QList<QUrl> web;
    QStringList mail;

    bool isEmpty() const { return web.isEmpty() && mail.isEmpty(); }
};

QUrl webAddressIn(const QString &written)
{
    const QString address = withoutClosingPunctuation(written);
    return QUrl(address.contains(u"://") ? address : u"https://"_s + address, QUrl::TolerantMode);
}

ShownAddresses addressesIn(const QString &shownText)
{
    static const QRegularExpression withScheme(uR"((?<![\w+.-])(?:[a-z][a-z0-9+.-]*://|www\.)[^\s<>"'“”‘’]+)"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression mailbox(uR"((?<![\w.%+-])(?:mailto:)?([\w.%+-]+@[\w-]+(?:\.[\w-]+)+))"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression bareHost(
        uR"(^(?:[\w-]+\.)+[^\W\d_]{2,}(?::\d+)?(?:[/?#]\S*)?$)"_s, QRegularExpression::UseUnicodePropertiesOption);

    const QString words = shownText.trimmed();
    ShownAddresses shown;
    QList<std::pair<qsizetype, qsizetype>> covered;
    for (const QRegularExpressionMatch &found : withScheme.globalMatch(words)) {
        shown.web.append(webAddressIn(found.captured()));
        covered.append({found.capturedStart(), found.capturedEnd()});
    }
    for (const QRegularExpressionMatch &found : mailbox.globalMatch(words)) {
        const auto isInside = [&](const auto &range) {
            return found.capturedStart() >= range.first && found.capturedStart() < range.second;
        };
        if (std::ranges::none_of(covered, isInside))
            shown.mail.append(withoutClosingPunctuation(found.captured(1)).toLower());
    }
    if (shown.isEmpty() && bareHost.match(withoutClosingPunctuation(words)).hasMatch())
        shown.web.append(webAddressIn(words));
    return shown;
}

/// A host as it goes over the wire, without the "www." that sites answer to either way.
QString comparableHost(const QUrl &address)
{
    // The encoded form turns an international host into its ASCII spelling, so letters that only
    // look alike compare as different.
    QString host = address.host(QUrl::FullyEncoded).toLower();
    if (host.endsWith(u'.'))
        host.chop(1);
    return host.startsWith(u"www.") ? host.sliced(4) : host;
}

int portOf(const QUrl &address)
{
    return address.port(address.scheme() == u"http" ? 80 : 443);
}

/// Whether `shown` names the place that `target` leads to: its host or one that holds it, and its port if it names one.
bool leadsWhereShown(const QUrl &target, const QUrl &shown)
{
    const QString host = comparableHost(target);
    const QString named = comparableHost(shown);
    // The target may be a subdomain of the host shown, not the reverse: words showing
    // "example.com" fit a link to "docs.example.com". The dot in front keeps "myexample.com" from
    // passing as "example.com".
    const bool sameHost = !named.isEmpty() && (host == named || host.endsWith(u'.' + named));
    return shown.isValid() && sameHost && (shown.port() == -1 || portOf(shown) == portOf(target));
}

bool writesTo(const QUrl &mail, const QString &mailbox)
{
    // One matching recipient is enough. `mailbox` must come in lower case, as `addressesIn()`
    // delivers it.
    const QStringList recipients = QUrl::fromPercentEncoding(mail.path(QUrl::FullyEncoded).toUtf8()).split(u',');
    return std::ranges::any_of(
        recipients, [&](const QString &recipient) { return recipient.trimmed().toLower() == mailbox; });
}

bool showsAnotherAddress(const QUrl &target, const QString &shownText)
{
    const ShownAddresses shown = addressesIn(shownText);
    // A mail link whose words show a web address differs in any case, and so does a web link
    // showing a mailbox. Words without any address, such as "click here", never differ.
    if (target.scheme() == u"mailto")
        return !shown.web.isEmpty()
            || std::ranges::any_of(shown.mail, [&](const QString &mailbox) { return !writesTo(target, mailbox); });
    return !shown.mail.isEmpty()
        || std::ranges::any_of(shown.web, [&](const QUrl &address) { return !leadsWhereShown(target, address); });
}

QString wholeAddress(const QUrl &address)
{
    return address.toString(QUrl::FullyEncoded);
}

/// The address as it goes to the browser: encoded, so that a host that merely looks like another shows as it is.
View addressBox(const QUrl &address)
{
    const View shown = label(wholeAddress(address))
                           .font(Theme::Type::footnote)
                           .monospaced()
                           .selectable()
                           .accessibleName(text("链接地址", "Link address"))
                           .padding(Theme::Space::control, Theme::Space::small);
    return scroll(shown).maxHeight(longestAddressShown).fixedHeight().background(Theme::subtle, Theme::Radius::small);
}

Dialog openingConfirmation(const QUrl &address, bool isDeceptive)
{
    // When a link is both unencrypted and differently labelled, the message names the label.
    const Phrase why = isDeceptive
        ? text("链接文字显示的地址与它实际打开的地址不同。它将打开：",
              "The link’s words show a different address from the one it opens. It opens:")
        : text("这是未加密的 http 链接，网络上的他人可以看到或改动它打开的内容。它将打开：",
              "This is an unencrypted http link: others on the network can see or change what it opens. It opens:");
    return {.title = text("打开此链接？", "Open This Link?"),
        .message = why,
        .buttons = {{.title = text("取消", "Cancel"), .role = ButtonRole::Cancel},
            {.title = text("打开", "Open"), .action = [address] { launcher().openLink(address); }}},
        .accessory = addressBox(address)};
}

Dialog refusal(const QUrl &address)
{
    const QString length = QLocale(QLocale::English).toString(wholeAddress(address).size());
    const QString limit = QLocale(QLocale::English).toString(longestLink);
    return {.title = text("无法打开此链接", "This Link Can’t Be Opened"),
        .message = text("它的地址有 %1 个字符，超过了可交给浏览器的 %2 个字符。",
            "Its address is %1 characters long, more than the %2 that are handed to a browser.")
            .arg(length, limit)};
}

} // namespace

LinkPlan planLink(const QUrl &target, const QString &shownText)
{
    const std::optional<QUrl> form = handOverForm(target);
    if (!form)
        return {};
    // Measured on the encoded form, since that is what is handed over: a single "链" in a path
    // counts as nine characters, %E9%93%BE.
    if (wholeAddress(*form).size() > longestLink)
        return {Step::tooLong, *form};
    const bool isPlain = form->scheme() == u"http";
    return {isPlain || showsAnotherAddress(*form, shownText) ? Step::confirm : Step::open, *form};
}

bool followLink(const QUrl &target, const QString &shownText, QWidget *from)
{
    const LinkPlan plan = planLink(target, shownText);
    // Opening needs no window, so it comes before the search for one. Without a window there is
    // nowhere to ask, and the link stays closed.
    if (plan.step == Step::open)
        return launcher().openLink(plan.address);
    QWidget *window = from ? from->window() : QApplication::activeWindow();
    if (plan.step == Step::refused || !window)
        return false;
    if (plan.step == Step::tooLong) {
        showDialog(*window, refusal(plan.address));
        return false;
    }
    // The plan does not say why it wants a confirmation, so the comparison is made again to choose
    // the wording. The result true means here that the question was put, not that the link was
    // opened.
    showDialog(*window, openingConfirmation(plan.address, showsAnotherAddress(plan.address, shownText)));
    return true;
}
