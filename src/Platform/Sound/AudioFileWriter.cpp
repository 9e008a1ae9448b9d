/*
 * Prefers M4A and falls back to WAV when the first writer's constructor throws; a failure of the
 * second reaches the caller.
 */
#include "Platform/Sound/AudioFileWriter.h"

#include "Core/Literals.h"
#include "Platform/Sound/M4aWriter.h"
#include "Platform/Sound/WavWriter.h"

std::unique_ptr<AudioFileWriter> createAudioFile(const QString &stem, AudioFormat format)
{
    try {
        return std::make_unique<M4aWriter>(stem + u".m4a"_s, format);
    } catch (const std::exception &) {
        return std::make_unique<WavWriter>(stem + u".wav"_s, format);
    }
}
