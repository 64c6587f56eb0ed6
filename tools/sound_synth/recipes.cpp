// The recipes of the game's sound clips. Every clip is built from a few voices: tones with envelopes and
// pitch sweeps, filtered noise from a fixed seed, and their sums.

#include <cmath>
#include <numbers>

#include "synth.h"

namespace soundsynth
{

namespace
{

constexpr double TwoPi = 2.0 * std::numbers::pi;

/// A phase accumulator, so that a tone can glide without clicks.
struct Osc
{
    double phase = 0; // in cycles

    double Advance(double frequency)
    {
        phase += frequency / SampleRate;
        phase -= std::floor(phase);
        return phase;
    }
    double Sine(double frequency) { return std::sin(TwoPi * Advance(frequency)); }
    double Triangle(double frequency)
    {
        const double p = Advance(frequency);
        return 4.0 * std::abs(p - 0.5) - 1.0;
    }
    /// A square with rounded edges (fewer harsh harmonics than a hard one).
    double SoftSquare(double frequency, double hardness = 4.0)
    {
        return std::tanh(hardness * std::sin(TwoPi * Advance(frequency)));
    }
};

/// A struck tone: the fundamental with a few softer harmonics, decaying.
auto Pluck(double frequency, double decay, double brightness = 0.4)
{
    return [=, a = Osc{}, b = Osc{}, c = Osc{}](double t, double) mutable
    {
        const double tone =
            a.Sine(frequency) + brightness * b.Sine(2 * frequency) + brightness * brightness * c.Sine(3 * frequency);
        return tone * Attack(t, 0.003) * Decay(t, decay);
    };
}

/// A bell: inharmonic partials that die out at different rates.
auto Bell(double frequency, double decay)
{
    return [=, a = Osc{}, b = Osc{}, c = Osc{}, d = Osc{}](double t, double) mutable
    {
        return (a.Sine(frequency) * Decay(t, decay) + 0.5 * b.Sine(frequency * 2.76) * Decay(t, decay * 0.6) +
                0.3 * c.Sine(frequency * 5.40) * Decay(t, decay * 0.35) +
                0.2 * d.Sine(frequency * 8.93) * Decay(t, decay * 0.2)) *
               Attack(t, 0.002);
    };
}

/// Noise through a low-pass whose cutoff glides from `from` to `to` Hz, shaped by `envelope`.
template <typename Envelope>
auto FilteredNoise(std::uint32_t seed, double from, double to, Envelope envelope)
{
    return [=, noise = Noise(seed), filter = LowPass{}](double t, double progress) mutable
    {
        const double cutoff = from * std::pow(to / from, progress);
        return filter.Step(noise.Next(), cutoff) * envelope(t, progress);
    };
}

/// A low thump: a sine falling quickly in pitch.
auto Thump(double from, double to, double decay)
{
    return [=, osc = Osc{}](double t, double) mutable
    {
        const double frequency = to + (from - to) * Decay(t, 0.04);
        return osc.Sine(frequency) * Attack(t, 0.002) * Decay(t, decay);
    };
}

Clip Balloon()
{
    // A gas bottle opening: a hiss with a rising squeak over it.
    Clip clip(0.7);
    clip.Add(0, 0.7, FilteredNoise(11, 3500, 1200, [](double t, double p) { return 0.7 * Attack(t, 0.02) * (1 - p); }));
    clip.Add(0.05, 0.55,
             [osc = Osc{}](double t, double p) mutable
             { return 0.5 * osc.Triangle(500 + 700 * p + 25 * std::sin(TwoPi * 14 * t)) * Attack(t, 0.03) * (1 - p); });
    return clip;
}

Clip Button()
{
    // A short bright tick.
    Clip clip(0.09);
    clip.Add(0, 0.09, Pluck(1320, 0.018, 0.3));
    return clip;
}

Clip Fireworks()
{
    // A whistle going up, a bang, and crackles fading out.
    Clip clip(1.4);
    clip.Add(0, 0.35,
             [osc = Osc{}](double t, double p) mutable { return 0.25 * osc.Sine(900 + 1600 * p) * Attack(t, 0.02); });
    clip.Add(0.35, 1.0, FilteredNoise(23, 4000, 400, [](double t, double) { return Decay(t, 0.18); }));
    clip.Add(0.35, 0.5, Thump(160, 50, 0.15));
    Noise timing(29);
    for (int i = 0; i < 14; ++i)
    {
        const double at = 0.5 + 0.85 * (timing.Next() * 0.5 + 0.5);
        clip.Add(at, 0.03, FilteredNoise(31 + i, 9000, 5000, [](double t, double) { return 0.5 * Decay(t, 0.006); }));
    }
    return clip;
}

Clip LevelComplete()
{
    // A rising major arpeggio that ends on a held chord.
    Clip clip(1.3);
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
    {
        clip.Add(0.11 * i, 1.3 - 0.11 * i, Pluck(Note(notes[i]), i == 3 ? 0.45 : 0.25, 0.35));
    }
    clip.Add(0.44, 0.86, Pluck(Note(67), 0.4, 0.2));
    return clip;
}

Clip LevelFail()
{
    // Three falling notes in minor and a sagging last one.
    Clip clip(1.2);
    const double notes[] = {67, 63, 60};
    for (int i = 0; i < 3; ++i)
    {
        clip.Add(0.18 * i, 0.3,
                 [f = Note(notes[i]), osc = Osc{}](double t, double) mutable
                 { return osc.SoftSquare(f, 1.5) * Attack(t, 0.01) * Decay(t, 0.12); });
    }
    clip.Add(0.54, 0.66,
             [osc = Osc{}](double t, double p) mutable
             {
                 const double f = Note(55) * (1 - 0.06 * p) * (1 + 0.012 * std::sin(TwoPi * 6 * t));
                 return osc.SoftSquare(f, 1.5) * Attack(t, 0.01) * (1 - p);
             });
    return clip;
}

Clip NewSkinOpen()
{
    // Two bells a fifth apart and a shimmer of high chimes.
    Clip clip(1.1);
    clip.Add(0, 1.1, Bell(Note(79), 0.35));
    clip.Add(0.12, 0.98, Bell(Note(86), 0.3));
    for (int i = 0; i < 6; ++i)
    {
        clip.Add(0.2 + 0.07 * i, 0.3, Bell(Note(91 + 2 * (i % 3)), 0.06));
    }
    return clip;
}

Clip Randomizer()
{
    // A slot-machine run: ticks stepping through a scale, slowing down.
    Clip clip(1.1);
    const double scale[] = {72, 74, 76, 79, 81};
    double at = 0;
    for (int i = 0; at < 1.0; ++i)
    {
        clip.Add(at, 0.06, Pluck(Note(scale[i % 5]), 0.02, 0.5));
        at += 0.045 + 0.006 * i;
    }
    return clip;
}

Clip RobotExplosion()
{
    // A blast of noise closing down, a deep boom and a metal rattle.
    Clip clip(1.0);
    clip.Add(0, 1.0, FilteredNoise(41, 5000, 150, [](double t, double) { return Attack(t, 0.003) * Decay(t, 0.22); }));
    clip.Add(0, 0.7, Thump(120, 38, 0.25));
    clip.Add(0.04, 0.4, Bell(310, 0.08));
    return clip;
}

Clip ShootRope()
{
    // A whoosh that opens up, with a falling "thwip".
    Clip clip(0.32);
    clip.Add(0, 0.32, FilteredNoise(53, 700, 7000, [](double, double p) { return std::sin(std::numbers::pi * p); }));
    clip.Add(0, 0.12,
             [osc = Osc{}](double t, double p) mutable { return 0.5 * osc.Sine(1800 - 1300 * p) * Decay(t, 0.04); });
    return clip;
}

Clip SkinButton()
{
    // A soft two-step pop, lower than the button.
    Clip clip(0.14);
    clip.Add(0, 0.07, Pluck(Note(76), 0.02, 0.2));
    clip.Add(0.05, 0.09, Pluck(Note(83), 0.025, 0.2));
    return clip;
}

Clip LetsGo()
{
    // Two bright rising calls: "let's" short, "go" longer with a lift.
    Clip clip(0.65);
    clip.Add(0, 0.16,
             [osc = Osc{}](double t, double p) mutable
             { return osc.SoftSquare(Note(67) * (1 + 0.05 * p), 1.2) * Attack(t, 0.01) * (1 - p * p); });
    clip.Add(0.2, 0.45,
             [osc = Osc{}, vib = Osc{}](double t, double p) mutable
             {
                 const double f = Note(74) * (1 + 0.12 * std::min(1.0, p * 3)) * (1 + 0.01 * vib.Sine(7));
                 return osc.SoftSquare(f, 1.2) * Attack(t, 0.01) * (1 - p);
             });
    return clip;
}

Clip RopeConnect()
{
    // A hook biting: a bright metallic clink.
    Clip clip(0.3);
    clip.Add(0, 0.3, Bell(1700, 0.05));
    clip.Add(0, 0.02, FilteredNoise(61, 8000, 8000, [](double t, double) { return Decay(t, 0.004); }));
    return clip;
}

Clip BossDamage()
{
    // A heavy hit: a low thud with a growling square under it.
    Clip clip(0.45);
    clip.Add(0, 0.45, Thump(200, 55, 0.12));
    clip.Add(0, 0.3,
             [osc = Osc{}](double t, double p) mutable
             { return 0.4 * osc.SoftSquare(90 - 30 * p, 6.0) * Decay(t, 0.07); });
    clip.Add(0, 0.08, FilteredNoise(67, 3000, 800, [](double t, double) { return Decay(t, 0.02); }));
    return clip;
}

Clip Electrocuting()
{
    // A mains buzz with crackles bursting through it.
    Clip clip(0.9);
    clip.Add(0, 0.9,
             [osc = Osc{}, flicker = Noise(71)](double t, double p) mutable
             {
                 const double buzz = osc.SoftSquare(110, 8.0) * (0.7 + 0.3 * std::sin(TwoPi * 13 * t));
                 return 0.5 * buzz * Attack(t, 0.01) * (1 - p * p) * (0.8 + 0.2 * flicker.Next());
             });
    Noise timing(73);
    for (int i = 0; i < 12; ++i)
    {
        clip.Add(0.07 * i + 0.02 * timing.Next(), 0.04,
                 FilteredNoise(79 + i, 10000, 6000, [](double t, double) { return Decay(t, 0.008); }));
    }
    return clip;
}

Clip Trampoline()
{
    // A springy "boing": a tone bending up and wobbling.
    Clip clip(0.55);
    clip.Add(0, 0.55,
             [osc = Osc{}](double t, double p) mutable
             {
                 const double f = 180 + 260 * std::min(1.0, t / 0.08) + 40 * std::sin(TwoPi * 11 * t) * (1 - p);
                 return osc.Triangle(f) * Attack(t, 0.004) * Decay(t, 0.18);
             });
    return clip;
}

Clip MachineGun()
{
    // Six quick shots, each a crack and a short body.
    Clip clip(0.62);
    for (int i = 0; i < 6; ++i)
    {
        const double at = 0.09 * i;
        clip.Add(at, 0.08, FilteredNoise(83 + i, 6000, 900, [](double t, double) { return Decay(t, 0.018); }));
        clip.Add(at, 0.08, Thump(260, 90, 0.02));
    }
    return clip;
}

Clip Catapult()
{
    // The arm creaks, swings through the air and knocks on its stop.
    Clip clip(0.7);
    clip.Add(0, 0.18,
             [osc = Osc{}](double t, double p) mutable
             { return 0.35 * osc.SoftSquare(140 + 60 * p + 30 * std::sin(TwoPi * 35 * t), 3.0) * Attack(t, 0.02); });
    clip.Add(0.15, 0.35, FilteredNoise(97, 500, 4000, [](double, double p) { return std::sin(std::numbers::pi * p); }));
    clip.Add(0.48, 0.22, Thump(180, 70, 0.05));
    return clip;
}

Clip RobotCollision()
{
    // Metal on metal: a dull clang with a rattle.
    Clip clip(0.4);
    clip.Add(0, 0.4, Bell(520, 0.09));
    clip.Add(0, 0.4, Bell(730, 0.06));
    clip.Add(0, 0.1, FilteredNoise(101, 4000, 1500, [](double t, double) { return 0.6 * Decay(t, 0.02); }));
    return clip;
}

} // namespace

std::vector<NamedClip> GameClips()
{
    std::vector<NamedClip> clips = {
        {"Sounds/KX_balloon", Balloon()},
        {"Sounds/KX_button", Button()},
        {"Sounds/KX_fireworks", Fireworks()},
        {"Sounds/KX_level_complete", LevelComplete()},
        {"Sounds/KX_level_fail", LevelFail()},
        {"Sounds/KX_new skin_open", NewSkinOpen()},
        {"Sounds/KX_randomizer", Randomizer()},
        {"Sounds/KX_robot_explosion", RobotExplosion()},
        {"Sounds/KX_shoot_rope", ShootRope()},
        {"Sounds/KX_skin_button", SkinButton()},
        {"Sounds/KX_Lets_Go ", LetsGo()}, // the resource path ends with a blank
        {"Sounds/KX_rope_connect", RopeConnect()},
        {"Sounds/KX_boss damage", BossDamage()},
        {"Sounds/KX_electrocuting", Electrocuting()},
        {"Sounds/KX_trampoline", Trampoline()},
        {"Sounds/KX_machine gun", MachineGun()},
        {"Sounds/KX_catapult", Catapult()},
        {"Sounds/KX_robot_collision", RobotCollision()},
    };
    for (NamedClip& named : clips)
    {
        named.clip.Finish();
    }
    return clips;
}

} // namespace soundsynth
