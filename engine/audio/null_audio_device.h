#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine
{

/// The silent device of headless runs, tests and machines without sound. It reads WAV headers for
/// the clips' lengths, keeps every voice it starts, ends non-looping voices when Update has
/// advanced past their length, and records each play so that tests can count them.
class NullAudioDevice final : public AudioDevice
{
public:
    struct PlayRecord
    {
        std::string clip;
        float volume;
        bool loop;
    };

    AudioClipPtr LoadClip(const std::filesystem::path& file) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    void Update(double realDelta) override;
    const char* Name() const override { return "null"; }

    /// Every play since creation (or ClearRecords), in order.
    const std::vector<PlayRecord>& Plays() const { return plays; }
    void ClearRecords() { plays.clear(); }
    /// Voices started and not yet ended or stopped (paused ones included).
    std::size_t LiveVoiceCount() const;
    /// A live voice's current volume (0 for a stale one).
    float Volume(VoiceId voice) const;

private:
    struct Voice
    {
        std::uint32_t generation = 0;
        bool live = false;
        bool paused = false;
        bool loop = false;
        float volume = 0;
        double remaining = 0;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::vector<Voice> voices;
    std::vector<PlayRecord> plays;
};

} // namespace engine
