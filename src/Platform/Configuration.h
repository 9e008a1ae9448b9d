#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QUrl>

/// Where the service is. The build supplies defaults, which the environment overrides.
struct Configuration {
    /// The three addresses have no trailing slash.
    QUrl apiURL;
    QUrl webURL;
    QUrl socketURL;
    QString payoutHost;
    /// A certificate authority to trust besides the system's, or empty.
    QString caFile;

    /// A page of the web app, by its path: "/terms".
    QUrl webPage(const QString &path) const { return QUrl(webURL.toString() + path); }

    /// Throws a Failure that names the missing or malformed setting.
    static Configuration from(const QProcessEnvironment &environment);
};

const Configuration &configuration();
void setConfiguration(Configuration configuration);
