#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/audio/audio_clip.h"

namespace engine
{

/// One sound being played by a device. Null by default; stale once its sound has ended (a device
/// never confuses it with a later sound on the same channel).
struct VoiceId
{
    std::uint32_t channel = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

/// The audio contract. Backends: MixerAudioDevice (SDL2_mixer) and NullAudioDevice (no sound; it
/// counts what it was asked to play). Operations on a null or stale voice do nothing.
/// Main-thread use only.
class AudioDevice
{
public:
    virtual ~AudioDevice() = default;

    /// Loads a WAV file; null (with an error in the log naming the file) when it cannot be read.
    virtual AudioClipPtr LoadClip(const std::filesystem::path& file) = 0;
    /// Starts a sound at a volume in 0..1 (clamped); looping sounds play until stopped.
    /// Returns a null voice when no channel is free.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    /// Sounding now: started, not ended, not paused.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    /// Once per frame with the real seconds that passed (the null device ends its sounds by it).
    virtual void Update(double /*realDelta*/) {}
    /// "SDL2_mixer" or "null".
    virtual const char* Name() const = 0;
};

} // namespace engine
