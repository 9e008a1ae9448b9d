#pragma once

#include "Platform/Http/HttpRequest.h"
#include "Platform/Http/TransportFailure.h"

#include <memory>
#include <optional>

/// What has happened to a transfer since its news were last taken.
struct TransferNews {
    std::optional<double> sentFraction;
    std::optional<HttpHead> head;
    QByteArray body;
    bool ended = false;
    std::optional<TransportFailure::Kind> failure;
};

/// The main thread's hold on one exchange. Destroying it closes the connection, unless the transfer has ended.
class RunningTransfer {
public:
    virtual ~RunningTransfer() = default;
    /// Empty when not a byte has moved.
    virtual std::optional<TransferNews> takeNews() = 0;
};

/// What the "Http" plug-in provides. libcurl brings thirty libraries with it, which the first window does not need.
class HttpEngine {
public:
    virtual ~HttpEngine() = default;
    /// `announce` is called on another thread when there are news, and not again until they were taken.
    virtual std::unique_ptr<RunningTransfer> start(
        HttpRequest request, QString authorityFile, std::function<void()> announce) = 0;
};
