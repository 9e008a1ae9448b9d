#pragma once

#include "Platform/Sound/SoundInput.h"

/// The sound server's side of `SoundInput`: one record stream kept on the right device. The captures open at the same
/// time share one connection and its thread, so all handlers are called on that thread, one capture's after another's,
/// and none once the destructor has returned.
class SoundCapture {
public:
    struct Handlers {
        SoundInput::SampleHandler samples; ///< Without it the device is only looked for, not opened.
        std::function<void()> started;     ///< Again after each change of device.
        std::function<void(SoundInputError::Reason)> failed;
    };

    virtual ~SoundCapture() = default;
};

/// What the "SoundCapture" plug-in provides.
class SoundCaptureFactory {
public:
    virtual ~SoundCaptureFactory() = default;
    virtual std::unique_ptr<SoundCapture> start(SoundSource source, SoundCapture::Handlers handlers) = 0;
};
