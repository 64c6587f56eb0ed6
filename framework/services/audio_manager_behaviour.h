#pragma once

#include <array>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace vantrel
{

/// The sound manager's component under the persistent holder: one audio source on its own node for
/// every sound effect, and two looping music sources (on "Music Audio Sources/Music Audio Source 1"
/// and "... 2") that cross-fade. Holds the mute switch, restored from "VL_M" when it wakes.
class AudioManagerBehaviour : public engine::Component
{
public:
    static constexpr float DefaultMusicVolume = 0.25f;

    void Awake() override;

    bool IsMuted() const { return isMuted; }
    /// Stores the switch, sets both music volumes (0 muted, DefaultMusicVolume otherwise, resuming
    /// the active music), saves "VL_M", then raises AudioManager::OnAudioStateChange. One-shots that
    /// already sound go on.
    void SetIsMuted(bool value);

    /// One-shot on the effects source at `volume` scale; nothing while muted or without a clip.
    void PlaySfx(const engine::AudioClipPtr& clip, float volume);
    /// Starts `clip` on the other music source and cross-fades to it over `fadeDuration` seconds
    /// of game time (at once when it is 0 or less); a fade still running is cut short.
    void PlayMusic(const engine::AudioClipPtr& clip, float fadeDuration);
    void PauseMusic();
    void ResumeMusic();

    engine::AudioSource* EffectsSource() const { return thisAudioSource.Get(); }
    engine::AudioSource* MusicSource(int index) const { return musicAudioSources[std::size_t(index)].Get(); }
    int ActiveMusicSourceIndex() const { return activeMusicSourceIndex; }

private:
    engine::Routine CrossFade(float duration);
    engine::AudioSource* ActiveMusic() const { return MusicSource(activeMusicSourceIndex); }

    engine::Ref<engine::AudioSource> thisAudioSource;
    std::array<engine::Ref<engine::AudioSource>, 2> musicAudioSources;
    int activeMusicSourceIndex = 0;
    bool isMuted = false;
};

} // namespace vantrel
