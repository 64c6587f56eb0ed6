#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace soundsynth
{

constexpr int SampleRate = 44100;

/// A mono clip being drawn: samples in -1..1 at SampleRate.
class Clip
{
public:
    explicit Clip(double seconds) : samples(std::size_t(seconds * SampleRate), 0.0f) {}

    double Seconds() const { return double(samples.size()) / SampleRate; }
    /// Adds a voice from `start` for `length` seconds: voice(t, phase) gets the time since its start and
    /// its progress 0..1, and returns a sample.
    void Add(double start, double length, const std::function<double(double t, double progress)>& voice);
    /// Scales the loudest sample to `peak` and fades the first and last milliseconds so nothing clicks.
    void Finish(double peak = 0.8);
    /// 16-bit PCM mono WAV file bytes.
    std::vector<std::uint8_t> WavBytes() const;

    std::vector<float> samples;
};

/// A fixed-seed noise source: the same clip on every build.
class Noise
{
public:
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 1) {}
    /// A uniform sample in -1..1.
    double Next();

private:
    std::uint32_t state;
};

/// A one-pole low-pass filter; `cutoff` in Hz, changeable per sample.
class LowPass
{
public:
    double Step(double input, double cutoff);

private:
    double value = 0;
};

/// Exponential decay from 1 with the given time constant in seconds.
double Decay(double t, double timeConstant);
/// 0 to 1 over `attack` seconds, then 1.
double Attack(double t, double attack);
/// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
double Note(double midi);

struct NamedClip
{
    std::string resourcePath; ///< "Sounds/KX_button"
    Clip clip;
};

/// The game's eighteen clips, each drawn from its own recipe.
std::vector<NamedClip> GameClips();

} // namespace soundsynth
