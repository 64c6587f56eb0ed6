/*
 * Simulates playback without making a sound. Voices are slots in a vector, and a VoiceId pairs a
 * slot's index with the generation the slot had when its sound began. Play takes a dead slot or
 * adds one, and the calls that take a VoiceId go through Find, where a stale id becomes null and
 * the call does nothing or answers false or 0. Time passes only in Update.
 */
#include "engine/audio/null_audio_device.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/log.h"

namespace engine
{

AudioClipPtr NullAudioDevice::LoadClip(const std::filesystem::path& file)
{
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length))
    {
        Log::Error("Cannot load the sound " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    // Only the byte count matters from here on, so the samples are not kept.
    SDL_FreeWAV(buffer);
    // At 44100 Hz, stereo, 16 bits, this is 176400 bytes per second, so 352800 bytes last 2
    // seconds.
    const double bytesPerSecond = double(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    return std::make_shared<AudioClip>(file.stem().string(), bytesPerSecond > 0 ? length / bytesPerSecond : 0.0);
}

VoiceId NullAudioDevice::Play(const AudioClip& clip, float volume, bool loop)
{
    volume = std::clamp(volume, 0.0f, 1.0f);
    plays.push_back({clip.Name(), volume, loop});
    auto freeSlot = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.live; });
    if (freeSlot == voices.end())
    {
        freeSlot = voices.insert(voices.end(), Voice{});
    }
    Voice& v = *freeSlot;
    // Raising the generation makes ids of the slot's earlier sounds fail in Find, so a late Stop
    // cannot end the new one.
    v = Voice{v.generation + 1, true, false, loop, volume, clip.Length()};
    return {std::uint32_t(freeSlot - voices.begin()), v.generation};
}

NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice)
{
    if (voice.IsNull() || voice.channel >= voices.size())
    {
        return nullptr;
    }
    Voice& v = voices[voice.channel];
    return v.live && v.generation == voice.generation ? &v : nullptr;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) const
{
    return const_cast<NullAudioDevice*>(this)->Find(voice);
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume)
{
    if (Voice* v = Find(voice))
    {
        v->volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

void NullAudioDevice::Pause(VoiceId voice)
{
    if (Voice* v = Find(voice))
    {
        v->paused = true;
    }
}

void NullAudioDevice::Resume(VoiceId voice)
{
    if (Voice* v = Find(voice))
    {
        v->paused = false;
    }
}

void NullAudioDevice::Stop(VoiceId voice)
{
    if (Voice* v = Find(voice))
    {
        v->live = false;
    }
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const
{
    const Voice* v = Find(voice);
    return v && !v->paused;
}

bool NullAudioDevice::IsPaused(VoiceId voice) const
{
    const Voice* v = Find(voice);
    return v && v->paused;
}

void NullAudioDevice::Update(double realDelta)
{
    for (Voice& v : voices)
    {
        // A 1.0 s one-shot updated by 0.4 goes to 0.6, 0.2, then below zero and dies on the third
        // call.
        if (v.live && !v.paused && !v.loop)
        {
            v.remaining -= realDelta;
            v.live = v.remaining > 0;
        }
    }
}

std::size_t NullAudioDevice::LiveVoiceCount() const
{
    return std::size_t(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.live; }));
}

float NullAudioDevice::Volume(VoiceId voice) const
{
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

} // namespace engine
