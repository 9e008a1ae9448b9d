#pragma once

#include "Domain/AuthSession.h"
#include "Platform/Configuration.h"

#include "standin/Server.h"

#include <QTemporaryFile>

/// A stand-in service of the test's own, with one account signed in. `configuration()` points at it for as long as it
/// exists, so declare it before anything that talks to the service.
class StandinFixture : public standin::Server {
public:
    explicit StandinFixture(standin::Options options = {});
    ~StandinFixture();

    QUrl baseURL() const { return QUrl(QString::fromStdString(url())); }
    QString caFile() const { return m_authority.fileName(); }

    const standin::SignIn account;

private:
    QTemporaryFile m_authority;
    Configuration m_previous;
};

/// The session that the application holds after this sign-in.
AuthSession sessionOf(const standin::SignIn &account);
