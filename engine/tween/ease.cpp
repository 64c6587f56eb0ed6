/*
 * Turns tween progress into eased progress. EaseValue settles both ends itself, then passes
 * progress between 0 and 1 to the helper for the curve's family, which picks the In, Out or InOut
 * form. The helpers keep no state and rely on that range; the power curves and the name lookup
 * also depend on the order of the enumeration.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine
{

namespace
{

constexpr float BackOvershoot = 1.70158f;
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;
constexpr float ElasticPeriod = 2.0f * glm::pi<float>() / 3.0f;
constexpr float ElasticInOutPeriod = 2.0f * glm::pi<float>() / 4.5f;

// Multiplies exponent - 1 times, so an exponent of 1 or less gives t back unchanged.
float Power(float t, int exponent)
{
    float result = t;
    for (int i = 1; i < exponent; ++i)
    {
        result *= t;
    }
    return result;
}

float InPower(float t, int exponent)
{
    return Power(t, exponent);
}

float OutPower(float t, int exponent)
{
    return 1.0f - Power(1.0f - t, exponent);
}

float InOutPower(float t, int exponent)
{
    if (t < 0.5f)
    {
        // The factor makes the halves meet at 0.5: for exponent 3 this side reaches 4 * 0.125 =
        // 0.5, and the other side starts at 1 - 1 / 2.
        return Power(2.0f, exponent - 1) * Power(t, exponent);
    }
    return 1.0f - Power(2.0f - 2.0f * t, exponent) / 2.0f;
}

// Four parabolas of equal steepness, each shifted to its own lowest point. Because n equals d * d,
// neighbours meet at 1: at t = 2 / d the second gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
// Changing one constant alone would tear the curve.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
    {
        return n * t * t;
    }
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Sine(Ease ease, float t)
{
    const float pi = glm::pi<float>();
    switch (ease)
    {
    case Ease::InSine:
        return 1.0f - std::cos(t * pi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * pi / 2.0f);
    default:
        return -(std::cos(pi * t) - 1.0f) / 2.0f;
    }
}

float Expo(Ease ease, float t)
{
    switch (ease)
    {
    case Ease::InExpo:
        // Just above t = 0 this is already about 0.001, so the curve reaches an exact 0 only
        // through EaseValue's check of the ends.
        return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    default:
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    }
}

float Circ(Ease ease, float t)
{
    switch (ease)
    {
    case Ease::InCirc:
        // With t between 0 and 1 the root never gets a negative number, which would yield NaN.
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    default:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
    }
}

float Back(Ease ease, float t)
{
    constexpr float c1 = BackOvershoot;
    constexpr float c2 = BackInOutOvershoot;
    switch (ease)
    {
    case Ease::InBack:
        // The squared term wins early on and pulls the value below 0: t = 0.5 gives about 0.338 -
        // 0.425 = -0.088.
        return (c1 + 1.0f) * t * t * t - c1 * t * t;
    case Ease::OutBack:
    {
        const float u = t - 1.0f;
        return 1.0f + (c1 + 1.0f) * u * u * u + c1 * u * u;
    }
    default:
    {
        // Both halves give 0.5 at the middle: there u is 1, which leaves (c2 + 1 - c2) / 2, and v
        // is -1, which leaves (-1 + 2) / 2.
        const float u = 2.0f * t;
        if (t < 0.5f)
        {
            return u * u * ((c2 + 1.0f) * u - c2) / 2.0f;
        }
        const float v = u - 2.0f;
        return (v * v * ((c2 + 1.0f) * v + c2) + 2.0f) / 2.0f;
    }
    }
}

float Elastic(Ease ease, float t)
{
    switch (ease)
    {
    case Ease::InElastic:
        return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ElasticPeriod);
    case Ease::OutElastic:
        // A sine wave around 1 whose swing halves with every tenth of t. The shift of 0.75 puts
        // the sine at -1 for t = 0, so the curve starts from 0.
        return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * ElasticPeriod) + 1.0f;
    default:
    {
        const float wave = std::sin((20.0f * t - 11.125f) * ElasticInOutPeriod);
        return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * wave / 2.0f
                        : std::exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
    }
    }
}

float Bounce(Ease ease, float t)
{
    switch (ease)
    {
    case Ease::InBounce:
        // The Out curve turned round in both time and value, so the small bounces come first.
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    default:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
}

/// Curves of the power family (Quad 2 … Quint 5), in enumeration order In, Out, InOut.
float PowerFamily(Ease ease, float t)
{
    // OutQuart, for example, has offset 7: 7 / 3 = 2 gives exponent 4, and 7 % 3 = 1 selects the
    // Out form.
    const int offset = int(ease) - int(Ease::InQuad);
    const int exponent = 2 + offset / 3;
    switch (offset % 3)
    {
    case 0:
        return InPower(t, exponent);
    case 1:
        return OutPower(t, exponent);
    default:
        return InOutPower(t, exponent);
    }
}

} // namespace

float EaseValue(Ease ease, float t)
{
    if (t <= 0.0f)
    {
        return 0.0f;
    }
    if (t >= 1.0f)
    {
        return 1.0f;
    }
    // A range test works only while the power curves stay together in the enumeration; a curve
    // inserted among them would be taken for one of the family.
    if (ease >= Ease::InQuad && ease <= Ease::InOutQuint)
    {
        return PowerFamily(ease, t);
    }
    switch (ease)
    {
    case Ease::InSine:
    case Ease::OutSine:
    case Ease::InOutSine:
        return Sine(ease, t);
    case Ease::InExpo:
    case Ease::OutExpo:
    case Ease::InOutExpo:
        return Expo(ease, t);
    case Ease::InCirc:
    case Ease::OutCirc:
    case Ease::InOutCirc:
        return Circ(ease, t);
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
        return Back(ease, t);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
        return Elastic(ease, t);
    case Ease::InBounce:
    case Ease::OutBounce:
    case Ease::InOutBounce:
        return Bounce(ease, t);
    // Linear ends up here, as does a value outside the enumeration.
    default:
        return t;
    }
}

std::string_view EaseName(Ease ease)
{
    // Indexed by the enumeration's value, so a new curve needs its name at the same position here.
    static constexpr std::string_view names[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
        "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
        "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
        "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
    };
    const auto index = std::size_t(ease);
    return index < std::size(names) ? names[index] : "Unknown";
}

} // namespace engine
