#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/audio_device.h"

namespace engine
{

/// The process's current audio device and how to open one. With no device set, a built-in null
/// device serves (nothing sounds), so audio sources always work. Main-thread use only.
class Audio
{
public:
    /// The current device (the built-in null device when none was set).
    static AudioDevice& Device();
    /// Makes `device` current (null: back to the built-in null device). The caller keeps it alive
    /// while it is current.
    static void SetDevice(AudioDevice* device);

    /// The SDL2_mixer device when `withSound` and a sound device opens; otherwise a null device.
    /// A machine with no usable sound device gets the null device and one warning line.
    static std::unique_ptr<AudioDevice> OpenDevice(bool withSound);

    /// A clip from the content folder by resource path ("Sounds/Button" is
    /// `<content>/Sounds/Button.wav`), loaded by the current device; null when it is missing.
    static AudioClipPtr LoadClip(std::string_view resourcePath);
};

} // namespace engine
