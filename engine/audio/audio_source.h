#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/component.h"

namespace engine
{

/// Plays sounds from a node through the current audio device. It has one main sound (its clip:
/// Play, Pause, Resume, Stop, looping or not) and any number of one-shots that overlap each other
/// and the main sound. Sounds are not positional. A source does not play on creation. Disabling
/// or destroying it stops everything it plays.
class AudioSource : public Component
{
public:
    const AudioClipPtr& Clip() const { return clip; }
    /// The clip of the main sound; takes effect at the next Play.
    void SetClip(AudioClipPtr value) { clip = std::move(value); }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    /// 0..1 (clamped); applies at once to the main sound and to every one-shot still sounding
    /// (each keeps its own scale).
    float Volume() const { return volume; }
    void SetVolume(float value);

    /// (Re)starts the main sound from the beginning; nothing without a clip.
    void Play();
    void Pause();
    /// Continues a paused main sound.
    void Resume();
    /// Stops the main sound (one-shots go on).
    void Stop();
    /// The main sound is sounding (not paused, not ended).
    bool IsPlaying() const;

    /// Plays a clip once at Volume() × volumeScale, overlapping whatever already plays; a null
    /// clip does nothing.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    /// One-shots of this source still sounding.
    std::size_t PlayingOneShotCount() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot
    {
        VoiceId voice;
        float scale;
    };

    void StopEverything();
    void ForgetEnded();

    AudioClipPtr clip;
    bool loop = false;
    float volume = 1.0f;
    VoiceId main;
    std::vector<OneShot> oneShots;
};

} // namespace engine
