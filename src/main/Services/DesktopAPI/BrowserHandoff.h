#pragma once

#include "Core/Record.h"

#include <QUrl>

/// An account that signs in through the browser.
enum class SocialProvider { google, apple };

/// One attempt to sign in through the browser.
struct BrowserHandoff {
    QString handoff;
    /// Shows the service that it is this application which collects the session. Never goes to the browser.
    QString proof;

    bool operator==(const BrowserHandoff &) const = default;
};
BOOST_DESCRIBE_STRUCT(BrowserHandoff, (), (handoff, proof))

QString rawValue(SocialProvider provider);

/// The web page on which the user completes the hand-off.
QUrl connectURL(SocialProvider provider, const QString &handoff);
