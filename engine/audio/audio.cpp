/*
 * Holds the device pointer that the process plays through and chooses which kind of device to
 * open. Device() falls back to a static null device, so callers get a usable reference either way.
 * OpenDevice only creates a device; it becomes current once passed to SetDevice.
 */
#include "engine/audio/audio.h"

#include "engine/audio/mixer_audio_device.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine
{

namespace
{

AudioDevice*& CurrentDevice()
{
    static AudioDevice* current = nullptr;
    return current;
}

NullAudioDevice& FallbackDevice()
{
    static NullAudioDevice fallback;
    return fallback;
}

} // namespace

AudioDevice& Audio::Device()
{
    AudioDevice* current = CurrentDevice();
    return current ? *current : FallbackDevice();
}

void Audio::SetDevice(AudioDevice* device)
{
    CurrentDevice() = device;
}

std::unique_ptr<AudioDevice> Audio::OpenDevice(bool withSound)
{
    if (!withSound)
    {
        return std::make_unique<NullAudioDevice>();
    }
    std::string error;
    if (auto mixer = MixerAudioDevice::Open(error))
    {
        return mixer;
    }
    Log::Warning("No sound device (" + error + "): the game runs without sound");
    return std::make_unique<NullAudioDevice>();
}

AudioClipPtr Audio::LoadClip(std::string_view resourcePath)
{
    // The extension is appended as text, so a dot in the name survives: "Sounds/v1.2" becomes
    // "Sounds/v1.2.wav".
    return Device().LoadClip(Resources::ContentRoot() / (std::string(resourcePath) + ".wav"));
}

} // namespace engine
