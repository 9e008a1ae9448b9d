/*
 * Opens a capture from the plug-in and turns its callbacks into a coroutine's result. `open` waits
 * on `m_opened`, which the first `started` or `failed` settles; later calls go to `deviceChanged`
 * or `lost`. Samples bypass this object, while the other two callbacks pass through `relayToMain`.
 */
#include "Platform/Sound/SoundInput.h"

#include "Core/Phrase.h"
#include "Core/Worker.h"
#include "Platform/Plugin.h"
#include "Platform/Sound/SoundCapture.h"

namespace {

Phrase describe(SoundInputError::Reason reason)
{
    // All other reasons, `refused` included, share the second text; `reason` still tells them
    // apart.
    if (reason == SoundInputError::Reason::noServer) {
        return text("无法连接声音服务，请检查声音设置后重试。",
            "The sound server is unavailable. Check your sound settings and try again.");
    }
    return text("音频设备不可用，请检查声音设置后重试。",
        "The audio device is unavailable. Check your sound settings and try again.");
}

} // namespace

SoundInputError::SoundInputError(Reason reason) : Failure(describe(reason)), reason(reason) {}

SoundInput::SoundInput(Handlers handlers) : m_handlers(std::move(handlers)) {}

SoundInput::~SoundInput() = default;

Task<> SoundInput::check(SoundSource source)
{
    co_await open(source, {});
}

Task<std::shared_ptr<SoundInput>> SoundInput::open(SoundSource source, Handlers handlers)
{
    // Loading the plug-in may take a while, so a worker does it.
    auto *factory = co_await onWorker([] { return &loadPlugin<SoundCaptureFactory>(u"SoundCapture"_s); });
    const auto input = std::make_shared<SoundInput>(handlers);
    // The input exists before the capture starts, because both relays are bound to it.
    input->m_capture = factory->start(source,
        {
            .samples = handlers.samples,
            .started = relayToMain(input, &SoundInput::started),
            .failed = relayToMain(input, &SoundInput::failed),
        });
    co_await input->m_opened;
    co_return input;
}

void SoundInput::started()
{
    if (m_opened.isPending())
        m_opened.succeed();
    else if (m_handlers.deviceChanged)
        m_handlers.deviceChanged();
}

void SoundInput::failed(SoundInputError::Reason reason)
{
    if (m_opened.isPending())
        m_opened.fail(SoundInputError(reason));
    else if (m_handlers.lost)
        m_handlers.lost(SoundInputError(reason));
}
