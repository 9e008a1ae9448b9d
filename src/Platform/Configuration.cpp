/*
 * Works out where the service is from environment variables and built-in defaults, and holds the
 * configuration that the process uses. from() reads and checks the values into a new object, which
 * takes effect once it is passed to setConfiguration(); before that, configuration() gives one
 * with empty fields. The holder has no lock, and configuration() returns a reference to it, so
 * replacing it changes what earlier callers see.
 */
#include "Platform/Configuration.h"

#include "Core/Failure.h"
#include "Core/Literals.h"

#include <QFileInfo>

namespace {

struct Variable {
    QString name;
    QString value;
};

Variable read(const QProcessEnvironment &environment, const QString &name, const char *builtIn)
{
    const QString value = environment.value(name).trimmed();
    // A variable that is unset or blank counts as absent, so the environment can replace a default
    // but not empty it.
    return {name, value.isEmpty() ? QString::fromUtf8(builtIn) : value};
}

QUrl origin(const Variable &variable, const QString &scheme)
{
    const QUrl url = QUrl(variable.value, QUrl::StrictMode);
    const bool isOrigin = url.isValid() && url.scheme() == scheme && !url.host().isEmpty() && url.userInfo().isEmpty()
        && (url.path().isEmpty() || url.path() == u"/") && !url.hasQuery() && !url.hasFragment();
    if (!isOrigin) {
        throw Failure(u"%1 must be set to an address of the form %2://host or %2://host:port, without a path."_s.arg(
            variable.name, scheme));
    }
    return url.adjusted(QUrl::RemovePath);
}

Configuration &current()
{
    static Configuration configuration;
    return configuration;
}

} // namespace

Configuration Configuration::from(const QProcessEnvironment &environment)
{
    Configuration result;
    result.apiURL = origin(read(environment, u"QUORVANTA_API_URL"_s, DEFAULT_API_URL), u"https"_s);

    const Variable web = read(environment, u"QUORVANTA_WEB_URL"_s, DEFAULT_WEB_URL);
    result.webURL = web.value.isEmpty() ? result.apiURL : origin(web, u"https"_s);

    const Variable socket = read(environment, u"QUORVANTA_SOCKET_URL"_s, DEFAULT_SOCKET_URL);
    result.socketURL = socket.value.isEmpty() ? result.apiURL : origin(socket, u"wss"_s);
    result.socketURL.setScheme(u"wss"_s);

    result.payoutHost = read(environment, u"QUORVANTA_PAYOUT_HOST"_s, DEFAULT_PAYOUT_HOST).value;

    const Variable authority = read(environment, u"QUORVANTA_CA_FILE"_s, DEFAULT_CA_FILE);
    const QFileInfo file(authority.value);
    if (!authority.value.isEmpty() && !(file.isFile() && file.isReadable()))
        throw Failure(u"%1 names a file that cannot be read: %2"_s.arg(authority.name, authority.value));
    result.caFile = authority.value;
    return result;
}

const Configuration &configuration()
{
    return current();
}

void setConfiguration(Configuration configuration)
{
    current() = std::move(configuration);
}
