/*
 * Runs the transfers side by side on one background thread, around a libcurl multi handle. Adding,
 * aborting and stopping are queued as commands, which the loop carries out between rounds of
 * libcurl's work. `m_running` and `m_stopping` are therefore touched on that thread alone and need
 * no lock; the mutex guards the queue.
 */
#include "TransferThread.h"

#include "Transfer.h"

#include <QCoreApplication>
#include <QPointer>
#include <csignal>
#include <limits>

namespace {

/// OpenSSL writes to sockets in a way that raises SIGPIPE when the peer has gone.
void blockBrokenPipeSignal()
{
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
}

} // namespace

TransferThread &TransferThread::instance()
{
    static QPointer<TransferThread> thread;
    if (!thread)
        thread = new TransferThread(QCoreApplication::instance());
    return *thread;
}

TransferThread::TransferThread(QObject *parent) : QObject(parent)
{
    m_multi = curl_multi_init();
    m_thread = std::thread([this] { run(); });
}

TransferThread::~TransferThread()
{
    post([this] { m_stopping = true; });
    m_thread.join();
}

void TransferThread::add(std::shared_ptr<Transfer> transfer)
{
    post([this, transfer = std::move(transfer)] {
        CURL *handle = transfer->prepare();
        // A transfer that could not be prepared has already reported its failure, and never enters
        // `m_running`.
        if (!handle)
            return transfer->release();
        m_running.emplace(handle, transfer);
        curl_multi_add_handle(m_multi, handle);
    });
}

void TransferThread::abort(std::shared_ptr<Transfer> transfer)
{
    post([this, transfer = std::move(transfer)] {
        // The handle is null once the transfer has been released, so an abort that comes late does
        // nothing.
        if (CURL *handle = transfer->handle())
            remove(handle);
    });
}

void TransferThread::post(std::function<void()> command)
{
    // Waking under the lock keeps the last command from closing the handle in between.
    const std::scoped_lock lock(m_commandsMutex);
    m_commands.push_back(std::move(command));
    curl_multi_wakeup(m_multi);
}

void TransferThread::run()
{
    pthread_setname_np(pthread_self(), "http");
    blockBrokenPipeSignal();

    for (runCommands(); !m_stopping; runCommands()) {
        int unfinished = 0;
        curl_multi_perform(m_multi, &unfinished);
        collectFinished();
        curl_multi_poll(m_multi, nullptr, 0, std::numeric_limits<int>::max(), nullptr);
    }

    // `remove` takes the entry out of the map, so the loop starts from the front each time. The
    // easy handles must leave the multi handle before it is cleaned up.
    while (!m_running.empty())
        remove(m_running.begin()->first);
    curl_multi_cleanup(m_multi);
}

void TransferThread::runCommands()
{
    std::unique_lock lock(m_commandsMutex);
    // Taken out under the lock but run without it, so that `post` does not wait while a command
    // opens files.
    const auto commands = std::exchange(m_commands, {});
    lock.unlock();
    for (const auto &command : commands)
        command();
}

void TransferThread::collectFinished()
{
    int waiting = 0;
    while (const CURLMsg *message = curl_multi_info_read(m_multi, &waiting)) {
        // The result is read first, because removing the handle invalidates the message.
        m_running.at(message->easy_handle)->finish(message->data.result);
        remove(message->easy_handle);
    }
}

void TransferThread::remove(CURL *handle)
{
    curl_multi_remove_handle(m_multi, handle);
    // The extracted node keeps the transfer alive until `release` has returned.
    m_running.extract(handle).mapped()->release();
}
