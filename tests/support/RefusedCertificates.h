#pragma once

#include "Platform/Http/TransportFailure.h"
#include "support/Testing.h"

#include "standin/Options.h"

#include <optional>
#include <utility>
#include <vector>

/// Each certificate of the stand-in's that a client must refuse, with the reason that it is to give.
inline std::vector<std::pair<standin::ServerCertificate, TransportFailure::Kind>> refusedCertificates()
{
    using enum standin::ServerCertificate;
    using Kind = TransportFailure::Kind;
    return {
        {unknownAuthority, Kind::untrustedCertificate},
        {expired, Kind::expiredCertificate},
        {notYetValid, Kind::expiredCertificate},
        {otherHost, Kind::certificateForAnotherHost},
    };
}

/// The kind of the TransportFailure that the task ends in, if it ends in one.
template <class T> std::optional<TransportFailure::Kind> failureKind(Running<T> &running)
{
    try {
        running.result();
    } catch (const TransportFailure &failure) {
        return failure.kind();
    }
    return std::nullopt;
}

template <class T> std::optional<TransportFailure::Kind> failureKind(Running<T> &&running)
{
    return failureKind(running);
}
