#pragma once

#include <QObject>
#include <curl/curl.h>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

class Transfer;

/// The one thread on which libcurl runs every transfer, side by side. Handshakes, encryption and the reading and
/// writing of files happen here, so none of them can stall the interface.
class TransferThread : public QObject {
public:
    /// Starts with the first request and ends with the application.
    static TransferThread &instance();
    ~TransferThread() override;

    void add(std::shared_ptr<Transfer> transfer);
    /// Closes the connection, unless the transfer has ended already.
    void abort(std::shared_ptr<Transfer> transfer);

private:
    explicit TransferThread(QObject *parent);

    void post(std::function<void()> command);
    void run();
    void runCommands();
    void collectFinished();
    void remove(CURL *handle);

    CURLM *m_multi = nullptr;
    std::map<CURL *, std::shared_ptr<Transfer>> m_running;
    bool m_stopping = false;

    std::mutex m_commandsMutex;
    std::deque<std::function<void()>> m_commands;

    std::thread m_thread;
};
