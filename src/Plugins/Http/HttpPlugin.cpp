/*
 * Provides HTTP exchanges through libcurl. A started request becomes a Transfer shared by the
 * caller's object and the transfer thread, and destroying the caller's object asks the thread to
 * abort it.
 */
#include "Platform/Plugin.h"
#include "Transfer.h"
#include "TransferThread.h"

#include <QPointer>

namespace {

class ThreadedTransfer final : public RunningTransfer {
public:
    explicit ThreadedTransfer(std::shared_ptr<Transfer> transfer) : m_transfer(std::move(transfer))
    {
        m_thread->add(m_transfer);
    }

    ~ThreadedTransfer() override
    {
        // The thread ends with the application object and may be gone before this object is; the
        // pointer is then null and nothing is left to abort.
        if (m_thread)
            m_thread->abort(m_transfer);
    }

    std::optional<TransferNews> takeNews() override { return m_transfer->takeNews(); }

private:
    const std::shared_ptr<Transfer> m_transfer;
    const QPointer<TransferThread> m_thread = &TransferThread::instance();
};

class CurlEngine final : public HttpEngine {
public:
    CurlEngine() { curl_global_init(CURL_GLOBAL_DEFAULT); }

    std::unique_ptr<RunningTransfer> start(
        HttpRequest request, QString authorityFile, std::function<void()> announce) override
    {
        return std::make_unique<ThreadedTransfer>(
            std::make_shared<Transfer>(std::move(request), std::move(authorityFile), std::move(announce)));
    }
};

} // namespace

QUORVANTA_PLUGIN(HttpEngine, CurlEngine)
