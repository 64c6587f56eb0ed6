/*
 * Forwards static audio calls to the one AudioManagerBehaviour that Initialize obtains from
 * VantrelCore. Each call tests the reference first, so while it is empty commands are ignored and
 * IsMuted answers false. The mute rules, the fades and the saving live in the behaviour, which
 * raises OnAudioStateChange on this class.
 */
#include "framework/services/audio_manager.h"

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "framework/core/vantrel_core.h"

namespace vantrel
{

void AudioManager::Initialize()
{
    audioManagerBehaviour = VantrelCore::InitializeManagerBehaviour<AudioManagerBehaviour>();
}

bool AudioManager::IsMuted()
{
    return audioManagerBehaviour && audioManagerBehaviour->IsMuted();
}

void AudioManager::Mute()
{
    if (audioManagerBehaviour)
    {
        audioManagerBehaviour->SetIsMuted(true);
    }
}

void AudioManager::UnMute()
{
    if (audioManagerBehaviour)
    {
        audioManagerBehaviour->SetIsMuted(false);
    }
}

void AudioManager::PlaySfx(const engine::AudioClipPtr& audioClip, float volume)
{
    if (audioManagerBehaviour)
    {
        audioManagerBehaviour->PlaySfx(audioClip, volume);
    }
}

void AudioManager::PlayMusic(const engine::AudioClipPtr& clip, float fadeDuration)
{
    if (audioManagerBehaviour)
    {
        audioManagerBehaviour->PlayMusic(clip, fadeDuration);
    }
}

void AudioManager::PauseMusic()
{
    if (audioManagerBehaviour)
    {
        audioManagerBehaviour->PauseMusic();
    }
}

void AudioManager::ResumeMusic()
{
    if (audioManagerBehaviour)
    {
        audioManagerBehaviour->ResumeMusic();
    }
}

void AudioManager::ResetForTests()
{
    // Only the reference is dropped; the component is not destroyed here. The handler list is
    // static as well, so without the Clear one test's handlers would run in the next.
    audioManagerBehaviour.Reset();
    OnAudioStateChange.Clear();
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::AudioManager", &AudioManager::ResetForTests);
} // namespace

} // namespace vantrel
