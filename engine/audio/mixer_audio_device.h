#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine
{

/// The SDL2_mixer device: every sound plays on a mixer channel (32 of them, so that one-shots
/// overlap freely and two music sources can cross-fade). Opening initialises SDL's audio
/// subsystem; destroying the device halts every channel and closes it.
class MixerAudioDevice final : public AudioDevice
{
public:
    static constexpr int ChannelCount = 32;

    /// Null, with the reason in `error`, when no sound device can be opened.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
    ~MixerAudioDevice() override;

    AudioClipPtr LoadClip(const std::filesystem::path& file) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    const char* Name() const override { return "SDL2_mixer"; }

private:
    MixerAudioDevice();
    /// The channel of a voice that is still the one started there, or -1.
    int ChannelOf(VoiceId voice) const;

    std::vector<std::uint32_t> generations;
};

} // namespace engine
