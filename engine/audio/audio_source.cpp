/*
 * Turns a component's requests into calls on the current audio device and remembers the voices
 * that come back. The main sound has one voice; one-shots have a list, pruned whenever another
 * starts or the volume changes. Disabling or destroying the component stops and forgets them all.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"

namespace engine
{

void AudioSource::SetVolume(float value)
{
    volume = std::clamp(value, 0.0f, 1.0f);
    AudioDevice& device = Audio::Device();
    device.SetVolume(main, volume);
    ForgetEnded();
    for (const OneShot& shot : oneShots)
    {
        // With volume 0.5, a one-shot of scale 0.6 goes to 0.3.
        device.SetVolume(shot.voice, volume * shot.scale);
    }
}

void AudioSource::Play()
{
    AudioDevice& device = Audio::Device();
    // Stopped first, because overwriting `main` would leave a looping sound with no handle to stop
    // it by. Without a clip the old sound still stops and `main` becomes null.
    device.Stop(main);
    main = clip ? device.Play(*clip, volume, loop) : VoiceId{};
}

void AudioSource::Pause()
{
    Audio::Device().Pause(main);
}

void AudioSource::Resume()
{
    Audio::Device().Resume(main);
}

void AudioSource::Stop()
{
    Audio::Device().Stop(main);
    main = {};
}

bool AudioSource::IsPlaying() const
{
    return Audio::Device().IsPlaying(main);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale)
{
    if (!oneShot)
    {
        return;
    }
    ForgetEnded();
    // Only negative scales are cut here. A scale above 1 is kept, and the device clamps the
    // product: volume 0.4 with scale 2 plays at 0.8.
    volumeScale = std::max(volumeScale, 0.0f);
    const VoiceId voice = Audio::Device().Play(*oneShot, volume * volumeScale, false);
    if (!voice.IsNull())
    {
        oneShots.push_back({voice, volumeScale});
    }
}

std::size_t AudioSource::PlayingOneShotCount() const
{
    const AudioDevice& device = Audio::Device();
    return std::size_t(
        std::count_if(oneShots.begin(), oneShots.end(), [&](const OneShot& s) { return device.IsPlaying(s.voice); }));
}

void AudioSource::ForgetEnded()
{
    const AudioDevice& device = Audio::Device();
    // A paused voice also reads as not playing, so both tests are needed to recognise one that has
    // ended.
    std::erase_if(oneShots, [&](const OneShot& s) { return !device.IsPlaying(s.voice) && !device.IsPaused(s.voice); });
}

void AudioSource::StopEverything()
{
    AudioDevice& device = Audio::Device();
    device.Stop(main);
    main = {};
    for (const OneShot& shot : oneShots)
    {
        device.Stop(shot.voice);
    }
    oneShots.clear();
}

void AudioSource::OnDisable()
{
    StopEverything();
}

void AudioSource::OnDestroy()
{
    StopEverything();
}

} // namespace engine
