#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "framework/services/audio_manager_behaviour.h"

namespace vantrel
{

/// Sound effects through one shared source, the persisted mute switch and music with a cross-fade.
/// Everything goes through the behaviour made at launch; before launch nothing sounds and the game
/// counts as not muted. Main-thread use only.
class AudioManager
{
public:
    /// Launch initializer: creates the behaviour (which restores the mute switch and announces it).
    static void Initialize();

    static bool IsMuted();
    static void Mute();
    static void UnMute();
    /// Plays the clip once at `volume` scale over whatever already sounds; nothing while muted or
    /// for a null clip.
    static void PlaySfx(const engine::AudioClipPtr& audioClip, float volume = 1.0f);
    static void PlayMusic(const engine::AudioClipPtr& clip, float fadeDuration);
    static void PauseMusic();
    static void ResumeMusic();

    static AudioManagerBehaviour* Behaviour() { return audioManagerBehaviour.Get(); }

    /// Raised on every mute or unmute (and once at launch).
    static inline engine::Multicast<> OnAudioStateChange;

    /// Forgets the behaviour and the handlers (tests).
    static void ResetForTests();

private:
    static inline engine::Ref<AudioManagerBehaviour> audioManagerBehaviour;
};

} // namespace vantrel
