#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine
{

/// A loaded sound. Clips are made by the current audio device (Audio::LoadClip) and shared;
/// a clip is played only by the device that loaded it. Immutable once loaded.
class AudioClip
{
public:
    AudioClip(std::string clipName, double lengthSeconds) : name(std::move(clipName)), length(lengthSeconds) {}
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The file name without its folder and extension ("Button" for Sounds/Button.wav).
    const std::string& Name() const { return name; }
    /// Seconds of sound.
    double Length() const { return length; }

private:
    std::string name;
    double length;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
