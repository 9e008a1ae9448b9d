#pragma once

#include "Core/Failure.h"

/// A request that got no complete reply. A time-out is one of these, and never a cancellation.
class TransportFailure : public Failure {
public:
    enum class Kind {
        unreachable,
        /// Nothing moved for too long.
        timedOut,
        /// The reply kept coming, but took longer in all than a request may.
        tookTooLong,
        connectionLost,
        /// Signed by no authority that this computer trusts.
        untrustedCertificate,
        /// Out of date, or not yet valid.
        expiredCertificate,
        /// Valid, but for another host than the one asked for.
        certificateForAnotherHost,
        insecureConnection,
        replyTooLarge,
        malformedRequest,
        unreadableFile,
        unwritableFile,
    };

    explicit TransportFailure(Kind kind);

    Kind kind() const { return m_kind; }
    /// The server's certificate was refused, which trying again cannot mend.
    bool isCertificateFault() const;

private:
    Kind m_kind;
};
