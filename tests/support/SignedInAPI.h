#pragma once

#include "Networking/CredentialVault.h"
#include "Services/DesktopAPI/DesktopAPI.h"
#include "support/StandinFixture.h"
#include "support/Testing.h"

/// The way to a stand-in, signed in as its account.
class SignedInAPI : public DesktopAPI {
public:
    explicit SignedInAPI(const StandinFixture &service) : DesktopAPI(false, service.baseURL())
    {
        session = sessionOf(service.account);
        await(vault->save(*session));
    }
};
