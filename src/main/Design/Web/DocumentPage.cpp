/*
 * Builds the document page once, by setting a style sheet and one joined script into an HTML
 * template, and turns a payload into the call that shows it.
 */
#include "Design/Web/DocumentPage.h"

#include "Core/Json.h"
#include "Platform/Files.h"

#include <QCryptographicHash>

namespace {

QString resource(const QString &name)
{
    return QString::fromUtf8(readFile(u":/document/"_s + name));
}

QString assemblePage()
{
    QString script = u"(() => {\n'use strict';\n"_s;
    for (const QString &name : QStringList{"markup.js", "markdown.js", "delimited.js", "json.js", "page.js"})
        script += resource(name);
    script += u"})();"_s;
    // The hash covers exactly the characters that go into the page, so the script must be complete
    // here: one changed later would no longer match it.
    const QByteArray digest = QCryptographicHash::hash(script.toUtf8(), QCryptographicHash::Sha256).toBase64();
    // All three values go in at one pass, so a `%1` within the style sheet or the script stays as
    // it is.
    return resource(u"page.html"_s).arg(QString::fromLatin1(digest), resource(u"page.css"_s), script);
}

} // namespace

const QString &documentPageHtml()
{
    static const QString html = assemblePage();
    return html;
}

QString renderCall(const RenderPayload &payload)
{
    return u"window.__renderPlexoraDoc && window.__renderPlexoraDoc(%1);"_s.arg(
        QString::fromUtf8(json::encode(payload, json::Keys::verbatim)));
}
