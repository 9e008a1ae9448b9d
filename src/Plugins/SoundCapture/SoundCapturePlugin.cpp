/*
 * Hands out recorders that take their connection from one shared registry, so that recorders open
 * at the same time can use the same one.
 */
#include "Platform/Plugin.h"
#include "PulseRecorder.h"

namespace {

class PulseFactory final : public SoundCaptureFactory {
public:
    std::unique_ptr<SoundCapture> start(SoundSource source, SoundCapture::Handlers handlers) override
    {
        return std::make_unique<PulseRecorder>(m_connections.connection(), source, std::move(handlers));
    }

private:
    PulseConnection::Registry m_connections;
};

} // namespace

QUORVANTA_PLUGIN(SoundCaptureFactory, PulseFactory)
