/*
 * Plays clips through SDL2_mixer, tying each voice id to a mixer channel and a generation count.
 * Play raises the channel's count and puts it in the id; the other voice operations go through
 * ChannelOf, which accepts an id only while its count is current and the channel still active.
 * Open starts SDL audio and then the mixer before a device exists, and the destructor undoes both.
 */
#include "engine/audio/mixer_audio_device.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/log.h"

namespace engine
{

namespace
{

/// A clip whose samples sit in a mixer chunk, converted to the device's format at load.
class MixerClip final : public AudioClip
{
public:
    MixerClip(std::string name, double length, Mix_Chunk* samples) : AudioClip(std::move(name), length), chunk(samples)
    {
    }
    // The clip owns its chunk, which lives until the last AudioClipPtr to it is gone.
    ~MixerClip() override { Mix_FreeChunk(chunk); }

    Mix_Chunk* Chunk() const { return chunk; }

private:
    Mix_Chunk* chunk;
};

int MixerVolume(float volume)
{
    // Adding 0.5 before the cast rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6
    // + 0.5 = 90.1, so 90 instead of 89.
    return int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

} // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0)
    {
        // The message is copied before the shutdown below, which could replace it, and the
        // subsystem started above is released so that a failed Open leaves nothing running.
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Matches the size of `generations`, so every channel the mixer hands out has a count.
    Mix_AllocateChannels(ChannelCount);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::MixerAudioDevice() : generations(ChannelCount, 0)
{
}

MixerAudioDevice::~MixerAudioDevice()
{
    // Takes Open's steps back in reverse, after halting every channel (-1).
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClipPtr MixerAudioDevice::LoadClip(const std::filesystem::path& file)
{
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk)
    {
        Log::Error("Cannot load the sound " + file.string() + ": " + Mix_GetError());
        return nullptr;
    }
    // The mixer converts a sound into the device's format in a buffer sized for the conversion's widest step
    // (several times the sound at a change of rate) and keeps all of it: the sound keeps only its own bytes.
    if (chunk->allocated && chunk->alen > 0)
    {
        // When the shrink fails, the old buffer is still valid and the clip simply keeps it.
        if (auto* fitted = static_cast<Uint8*>(SDL_realloc(chunk->abuf, chunk->alen)))
        {
            chunk->abuf = fitted;
        }
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The samples are already in the device's format, so its rate gives the length: 48000 Hz, 2
    // channels and 16 bits make 192000 bytes per second, and 96000 bytes last 0.5 s. A rate of 0
    // gives length 0 instead of a division by zero.
    const double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return std::make_shared<MixerClip>(file.stem().string(), bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0,
                                       chunk);
}

VoiceId MixerAudioDevice::Play(const AudioClip& clip, float volume, bool loop)
{
    // A clip made by another device has no mixer chunk; the cast gives null and the sound is
    // refused.
    const auto* mixerClip = dynamic_cast<const MixerClip*>(&clip);
    if (!mixerClip)
    {
        Log::Error("The sound " + clip.Name() + " was not loaded by the SDL2_mixer device");
        return {};
    }
    // The first -1 asks for any free channel; the last argument counts repeats, -1 meaning without
    // end and 0 a single play.
    const int channel = Mix_PlayChannel(-1, mixerClip->Chunk(), loop ? -1 : 0);
    if (channel < 0 || channel >= ChannelCount)
    {
        return {}; // every channel busy: the sound is dropped
    }
    // Volume belongs to the channel, so it is set at every start; otherwise the previous sound's
    // level would carry over.
    Mix_Volume(channel, MixerVolume(volume));
    // Raised before use, so a channel's first voice has generation 1 and is not mistaken for the
    // null voice. If channel 3 stood at 4, the new voice is {3, 5} and {3, 4} no longer matches.
    return {std::uint32_t(channel), ++generations[std::size_t(channel)]};
}

int MixerAudioDevice::ChannelOf(VoiceId voice) const
{
    if (voice.IsNull() || voice.channel >= generations.size() || generations[voice.channel] != voice.generation)
    {
        return -1;
    }
    // Mix_Playing also counts a paused channel as active, so Resume and Stop can reach a paused
    // voice; that is why IsPlaying has to ask Mix_Paused as well.
    return Mix_Playing(int(voice.channel)) ? int(voice.channel) : -1;
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume)
{
    if (const int channel = ChannelOf(voice); channel >= 0)
    {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

void MixerAudioDevice::Pause(VoiceId voice)
{
    if (const int channel = ChannelOf(voice); channel >= 0)
    {
        Mix_Pause(channel);
    }
}

void MixerAudioDevice::Resume(VoiceId voice)
{
    if (const int channel = ChannelOf(voice); channel >= 0)
    {
        Mix_Resume(channel);
    }
}

void MixerAudioDevice::Stop(VoiceId voice)
{
    if (const int channel = ChannelOf(voice); channel >= 0)
    {
        Mix_HaltChannel(channel);
    }
}

bool MixerAudioDevice::IsPlaying(VoiceId voice) const
{
    const int channel = ChannelOf(voice);
    return channel >= 0 && !Mix_Paused(channel);
}

bool MixerAudioDevice::IsPaused(VoiceId voice) const
{
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Paused(channel);
}

} // namespace engine
