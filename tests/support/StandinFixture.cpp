#include "support/StandinFixture.h"

#include "Core/Literals.h"

StandinFixture::StandinFixture(standin::Options options)
    : Server(std::move(options)), account(signIn("seeker@example.com")), m_previous(configuration())
{
    // The configuration carries only the path of this file, so the certificate must have left the
    // write buffer before someone opens it by name.
    if (!m_authority.open() || m_authority.write(authorityPem().c_str()) < 0 || !m_authority.flush())
        throw std::runtime_error("Could not write the stand-in's certificate authority.");

    QProcessEnvironment environment;
    environment.insert(u"QUORVANTA_API_URL"_s, baseURL().toString());
    environment.insert(u"QUORVANTA_CA_FILE"_s, caFile());
    environment.insert(u"QUORVANTA_PAYOUT_HOST"_s, baseURL().host());
    setConfiguration(Configuration::from(environment));
}

StandinFixture::~StandinFixture()
{
    setConfiguration(m_previous);
}

AuthSession sessionOf(const standin::SignIn &account)
{
    const auto from = &QString::fromStdString;
    return {from(account.token), from(account.refreshToken),
        {.id = from(account.userId), .email = from(account.email), .name = from(account.name)}};
}
