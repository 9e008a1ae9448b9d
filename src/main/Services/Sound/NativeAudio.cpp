#include "Services/Sound/NativeAudio.h"

#include "Core/Phrase.h"
#include "Domain/AppError.h"
#include "Domain/ServiceFailure.h"
#include "Platform/Http/TransportFailure.h"
#include "Platform/Memory.h"
#include "Services/Sound/AudioCapture.h"
#include "Services/Sound/AudioPermissionFailure.h"
#include "Services/Sound/LiveAudioRecorder.h"
#include "Services/Sound/LiveConnection.h"

#include <QFile>
#include <QScopeGuard>

namespace {

constexpr std::array reconnectDelays{600ms, 1500ms, 3000ms};
constexpr int openedElsewhere = 4001;
/// Held frames go only into a connection with no more than this waiting, so that few are lost if it breaks.
constexpr size_t mostWaitingWhileCatchingUp = 4;

bool isFinal(const AppError &error)
{
    constexpr int requestTimeout = 408;
    constexpr int tooManyRequests = 429;
    const int status = error.status();
    return error.kind() == AppError::Kind::sessionExpired
        || (status >= 400 && status < 500 && status != requestTimeout && status != tooManyRequests);
}

/// Returns if the failure being handled is worth another attempt. Otherwise throws what the user is to be told.
void rethrowIfFinal(bool isLastAttempt)
{
    try {
        throw;
    } catch (const AudioPermissionFailure &) {
        throw;
    } catch (const ServiceFailure &) {
        throw;
    } catch (const AppError &error) {
        if (isFinal(error) || isLastAttempt)
            throw;
    } catch (const SoundInputError &) {
        if (isLastAttempt)
            throw;
    } catch (const SocketClosed &closed) {
        if (closed.closeCode == openedElsewhere) {
            throw ServiceFailure(text("已在其他窗口开启实时转写，当前窗口已停止。",
                "Live transcription started in another window; this session stopped."));
        }
        if (isLastAttempt)
            throw ServiceFailure(disconnectedMessage());
    } catch (const TransportFailure &failure) {
        // A refused certificate stays refused however often it is asked for.
        if (failure.isCertificateFault())
            throw;
        if (isLastAttempt)
            throw ServiceFailure(disconnectedMessage());
    } catch (const std::exception &) {
        // An undecodable event.
        if (isLastAttempt)
            throw ServiceFailure(disconnectedMessage());
    }
}

} // namespace

Task<> NativeAudio::run(Options options)
{
    const auto keptAlive = shared_from_this();
    m_options = std::move(options);
    try {
        co_await transcribe();
    } catch (const std::exception &) {
        if (m_stopped)
            co_return;
        stop();
        throw;
    }
}

void NativeAudio::stop()
{
    if (std::exchange(m_stopped, true))
        return;
    teardownTransport();
    m_capture.reset();
    m_held.clear();
    finalizeRecorder();
}

Task<> NativeAudio::transcribe()
{
    co_await AudioCapture::prepare(SoundSource::microphone);
    if (m_options.online)
        co_await AudioCapture::prepare(SoundSource::systemAudio);

    while (!m_stopped) {
        try {
            co_await connectOnce();
        } catch (const std::exception &) {
            rethrowIfFinal(m_attempts == reconnectDelays.size());
        }
        if (m_stopped)
            break;
        if (m_options.reconnecting)
            m_options.reconnecting();
        co_await sleepFor(reconnectDelays[m_attempts++]);
        // The connection that ended is gone by now, with what its socket had buffered for a peer that did not read.
        returnFreeMemory();
    }
}

Task<> NativeAudio::connectOnce()
{
    const QString ticket = co_await m_options.ticket(m_options.online);
    if (m_stopped)
        co_return;
    const auto receive = [this](const SpeechEvent &event) {
        if (!m_stopped)
            m_options.receive(event);
    };
    const auto connection = m_connection = std::make_shared<LiveConnection>();
    const auto teardown = qScopeGuard([this] { teardownTransport(); });
    co_await connection->listen(
        ticket, {.start = [this] { return connectCapture(); }, .ready = [this] { becomeReady(); }, .receive = receive});
}

Task<> NativeAudio::connectCapture()
{
    if (m_options.recordAudio && !m_recorder && !m_wasReady)
        co_await startRecorder();
    if (m_stopped || (m_capture && !m_captureLost))
        co_return;

    m_capture.reset();
    m_captureLost = false;
    // The capture follows a new default microphone by itself; the connection is replaced, as for any change of device.
    const auto reconnect = [this] {
        if (m_connection)
            m_connection->close();
    };
    const auto showLevel = [this](int channel, double level) {
        if (!m_stopped && m_options.onLevel)
            m_options.onLevel(channel, level);
    };
    auto capture = co_await AudioCapture::start(m_options.online,
        {
            .recorder = m_recorder,
            .onFrame = [this](const QByteArray &frame) { forward(frame); },
            .onLevel = showLevel,
            .onMicrophoneChanged = reconnect,
            .onLost = [this](const SoundInputError &) { captureLost(); },
        });
    if (!m_stopped)
        m_capture = std::move(capture);
}

Task<> NativeAudio::startRecorder()
{
    try {
        m_recorder = co_await LiveAudioRecorder::start(m_options.online);
        m_recorder->onFailure = [this](const Phrase &message) { reportRecordingFailure(message); };
        m_earlyRecordingFailure.reset();
    } catch (const Failure &failure) {
        reportRecordingFailure(failure.phrase());
    }
    if (m_stopped)
        m_recorder.reset();
    else if (m_recorder && onRecordingStarted)
        onRecordingStarted(m_recorder->begun());
}

void NativeAudio::becomeReady()
{
    if (m_stopped)
        return;
    m_attempts = 0;
    m_wasReady = true;
    m_isReady = true;
    m_capturedSinceSent = 0;
    sendHeld();
    m_options.ready();
    if (const auto message = std::exchange(m_earlyRecordingFailure, std::nullopt); message && !m_stopped)
        reportRecordingFailure(*message);
}

void NativeAudio::forward(const QByteArray &frame)
{
    if (m_stopped)
        return;
    if (m_isReady && m_held.isEmpty())
        return m_connection->send(frame);
    m_held.add(frame);
    // Catching up, a connection that takes none for as long as its queue would have filled up has a peer that stopped
    // reading.
    if (m_isReady && sendHeld() == 0 && ++m_capturedSinceSent > LiveConnection::mostWaiting)
        m_connection->close();
}

size_t NativeAudio::sendHeld()
{
    // Twice real time: two frames leave for each one captured, as long as the connection keeps up.
    size_t sent = 0;
    for (; sent < 2 && !m_held.isEmpty() && m_connection->framesWaiting() < mostWaitingWhileCatchingUp; ++sent)
        m_connection->send(*m_held.takeOldest());
    if (sent > 0)
        m_capturedSinceSent = 0;
    return sent;
}

void NativeAudio::captureLost()
{
    // The next connection starts the capture again, or fails as the first would have.
    m_captureLost = true;
    if (m_connection)
        m_connection->close();
}

void NativeAudio::reportRecordingFailure(const Phrase &message)
{
    // The owner shows the recording as running at the first "ready", and must be able to take that back.
    if (!m_wasReady)
        m_earlyRecordingFailure = message;
    else if (onRecordingFailure)
        onRecordingFailure(message);
}

void NativeAudio::teardownTransport()
{
    m_isReady = false;
    if (const auto connection = std::exchange(m_connection, nullptr)) {
        connection->close();
        // What it did not get to send is sent by the next, before what was captured since.
        if (!m_stopped)
            m_held.putBack(connection->takeUnsent());
    }
}

void NativeAudio::finalizeRecorder()
{
    const auto recorder = std::exchange(m_recorder, nullptr);
    const auto recording = recorder ? recorder->finish() : std::nullopt;
    if (recording && onRecorded)
        onRecorded(*recording);
    else if (recording)
        QFile::remove(recording->fileURL);
}
