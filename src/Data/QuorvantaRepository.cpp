/*
 * Sets up the client and vault that the operations share, and hands out the endpoints on which
 * they are built.
 */
#include "Data/QuorvantaRepository.h"

#include "Data/Endpoint.h"
#include "Networking/CredentialVault.h"

// The operations are in Repository/, one file for each family of endpoints.

namespace {

std::shared_ptr<CredentialVault> persistentVault()
{
    return std::make_shared<CredentialVault>("com.morvik.quorvanta.native.session", /*persists=*/true);
}

} // namespace

QuorvantaRepository::QuorvantaRepository(std::shared_ptr<APIClient> client, std::shared_ptr<CredentialVault> vault)
    : m_client(std::move(client)), m_vault(std::move(vault))
{}

// m_vault is read from the finished client, which relies on m_client being declared first.
QuorvantaRepository::QuorvantaRepository(const QUrl &baseURL, std::shared_ptr<CredentialVault> vault)
    : m_client(std::make_shared<APIClient>(baseURL, vault ? std::move(vault) : persistentVault())),
      m_vault(m_client->vault())
{}

QUrl QuorvantaRepository::baseURL() const
{
    return m_client->baseURL();
}

Endpoint QuorvantaRepository::endpoint(const char *path) const
{
    // The endpoint holds its own share of the client, so it can outlive the repository.
    return {m_client, path};
}
