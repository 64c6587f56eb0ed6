/*
 * Mixes voices into a mono buffer, levels it and encodes it as WAV bytes. Add sums without
 * limiting, so Finish has to run after the last Add and before WavBytes, which relies on its clamp
 * to -1..1. Noise and LowPass carry state between samples; the envelopes depend on time alone.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundsynth
{

void Clip::Add(double start, double length, const std::function<double(double t, double progress)>& voice)
{
    // A negative start moves the whole voice to 0 rather than cutting off its beginning.
    const auto first = std::size_t(std::max(0.0, start) * SampleRate);
    const auto count = std::size_t(length * SampleRate);
    // Voices run once per sample in time order, which stateful ones need; whatever passes the
    // clip's end is dropped.
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i)
    {
        const double t = double(i) / SampleRate;
        samples[first + i] += float(voice(t, t / length));
    }
}

void Clip::Finish(double peak)
{
    float loudest = 0;
    for (float s : samples)
    {
        loudest = std::max(loudest, std::abs(s));
    }
    const float gain = loudest > 0 ? float(peak) / loudest : 0.0f;
    // 0.004 s is 176 samples; capping at half the clip keeps the two ramps from overlapping.
    const std::size_t fade = std::min(samples.size() / 2, std::size_t(SampleRate * 0.004));
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        float edge = 1;
        if (i < fade)
            edge = float(i) / float(fade);
        else if (samples.size() - i <= fade)
            edge = float(samples.size() - i - 1) / float(fade);
        samples[i] = std::clamp(samples[i] * gain * edge, -1.0f, 1.0f);
    }
}

namespace
{

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
    {
        out.push_back(std::uint8_t(value >> (8 * i)));
    }
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag)
{
    // One byte at a time: GCC 12's overflow check misreads a range insert into a reserved vector.
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(std::uint8_t(tag[i]));
    }
}

} // namespace

std::vector<std::uint8_t> Clip::WavBytes() const
{
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    Put(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, 1, 2); // mono
    Put(out, SampleRate, 4);
    Put(out, SampleRate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    PutTag(out, "data");
    Put(out, dataBytes, 4);
    for (float s : samples)
    {
        // -1.0 becomes -32767, stored as the bytes 01 80.
        Put(out, std::uint32_t(std::uint16_t(std::int16_t(std::lround(s * 32767.0f)))), 2);
    }
    return out;
}

// A zero state would stay zero forever, hence the constructor's replacement of seed 0.
double Noise::Next()
{
    // xorshift32: tiny, and identical on every platform.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return double(state) / double(UINT32_MAX) * 2.0 - 1.0;
}

double LowPass::Step(double input, double cutoff)
{
    // For any positive cutoff this stays between 0 and 1, so the filter cannot overshoot; 1200 Hz
    // gives about 0.157.
    const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / SampleRate);
    value += a * (input - value);
    return value;
}

double Decay(double t, double timeConstant)
{
    return std::exp(-t / timeConstant);
}

double Attack(double t, double attack)
{
    return attack <= 0 ? 1.0 : std::min(1.0, t / attack);
}

double Note(double midi)
{
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

} // namespace soundsynth
