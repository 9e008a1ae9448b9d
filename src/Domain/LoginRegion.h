#pragma once

#include <QString>
#include <optional>

/// Whether the user signs in with a mainland mobile number or with an e-mail address.
enum class LoginRegion { china, overseas };

/// "cn" and "china", in any case, are China; everything else is overseas.
LoginRegion loginRegionNamed(const QString &name);

constexpr bool usesPhone(LoginRegion region)
{
    return region == LoginRegion::china;
}

/// What to send to the service for a typed number or address; nothing when the region does not accept it.
std::optional<QString> normalizedIdentifier(LoginRegion region, const QString &typed);
