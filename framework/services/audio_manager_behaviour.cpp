/*
 * Plays effects through one source and cross-fades music between two looping sources that swap
 * roles with each new clip. activeMusicSourceIndex names the source that pause and resume act on.
 * PlayMusic ends a running fade, flips the index and starts the CrossFade routine, which moves
 * both volumes once per frame. Awake has to build the sources before it restores the mute switch,
 * because SetIsMuted sets their volumes.
 */
#include "framework/services/audio_manager_behaviour.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/node.h"
#include "engine/time/time.h"
#include "framework/core/save_manager.h"
#include "framework/core/vantrel_save_keys.h"
#include "framework/services/audio_manager.h"

namespace vantrel
{

namespace
{

constexpr const char* CrossFadeRoutine = "Music Cross Fade";

} // namespace

void AudioManagerBehaviour::Awake()
{
    engine::AudioSource* own = GetComponent<engine::AudioSource>();
    // An audio source already on the node is reused; one is added only when there is none.
    thisAudioSource = own ? own : GetNode()->AddComponent<engine::AudioSource>();
    engine::Node* musicHolder = engine::Node::Create("Music Audio Sources", GetNode());
    for (int i = 0; i < 2; ++i)
    {
        engine::Node* child = engine::Node::Create("Music Audio Source " + std::to_string(i + 1), musicHolder);
        engine::AudioSource* source = child->AddComponent<engine::AudioSource>();
        source->SetLoop(true);
        musicAudioSources[std::size_t(i)] = source;
    }
    SetIsMuted(SaveManager::Load(VantrelSaveKeys::IsMuted, false));
}

void AudioManagerBehaviour::SetIsMuted(bool value)
{
    isMuted = value;
    for (const auto& source : musicAudioSources)
    {
        if (source)
        {
            source->SetVolume(isMuted ? 0.0f : DefaultMusicVolume);
        }
    }
    if (!isMuted && ActiveMusic())
    {
        ActiveMusic()->Resume();
    }
    // Saved before the handlers run, so that one that fails cannot lose the switch.
    SaveManager::Save(VantrelSaveKeys::IsMuted, isMuted);
    AudioManager::OnAudioStateChange.Raise();
}

void AudioManagerBehaviour::PlaySfx(const engine::AudioClipPtr& clip, float volume)
{
    if (isMuted || !clip || !thisAudioSource)
    {
        return;
    }
    thisAudioSource->PlayOneShot(clip, volume);
}

void AudioManagerBehaviour::PlayMusic(const engine::AudioClipPtr& clip, float fadeDuration)
{
    if (!clip)
    {
        return;
    }
    // The old fade must end first: it holds its own references to both sources and would go on
    // setting their volumes against the new fade.
    StopRoutine(CrossFadeRoutine);
    // Flips between 0 and 1, so the clip already playing stays on its own source to fade out. The
    // first call moves from 0 to 1.
    activeMusicSourceIndex = 1 - activeMusicSourceIndex;
    ActiveMusic()->SetClip(clip);
    StartRoutine(CrossFade(fadeDuration), CrossFadeRoutine);
}

engine::Routine AudioManagerBehaviour::CrossFade(float duration)
{
    // Both sources are fixed at the start, and the loop tests them again because either may be
    // gone after a frame's wait.
    const engine::Ref<engine::AudioSource> active = ActiveMusic();
    const engine::Ref<engine::AudioSource> other = MusicSource(1 - activeMusicSourceIndex);
    if (!active || !other)
    {
        co_return;
    }
    active->SetVolume(0);
    active->Play();
    const float target = isMuted ? 0.0f : DefaultMusicVolume;
    // A zero duration would divide by zero: the fade is then immediate.
    float percent = duration > 0 ? 0.0f : 1.0f;
    while (active && other)
    {
        // With a target of 0.25 and percent at 0.4, the new source is at 0.10 and the old one at
        // 0.15.
        active->SetVolume(std::lerp(0.0f, target, percent));
        other->SetVolume(std::lerp(target, 0.0f, percent));
        // Tested after the volumes are set, so the last step reaches the full target and 0 before
        // the old source stops.
        if (percent >= 1)
        {
            other->Stop();
            co_return;
        }
        co_await engine::NextFrame();
        // The cap keeps a long frame from pushing the volumes past their ends. Dividing is
        // possible here because a duration of 0 or less has already returned above.
        percent = std::min(1.0f, percent + engine::Time::DeltaTime() / duration);
    }
}

void AudioManagerBehaviour::PauseMusic()
{
    if (ActiveMusic())
    {
        ActiveMusic()->Pause();
    }
}

void AudioManagerBehaviour::ResumeMusic()
{
    if (ActiveMusic())
    {
        ActiveMusic()->Resume();
    }
}

} // namespace vantrel
