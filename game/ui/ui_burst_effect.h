#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine
{
class Image;
}

namespace game
{

/// A burst of sparkles on a screen: the images under its node fly out from the middle in a ring, grow and fade.
/// The screens' stand-in for a particle effect, which lives in the 3D world.
class UiBurstEffect : public engine::Component
{
public:
    static constexpr float Seconds = 0.6f;

    /// `radius`: canvas units the sparkles travel.
    explicit UiBurstEffect(float radius) : radius(radius) {}

    /// Starts the burst from its beginning (a burst under way is cut short).
    void Play();
    /// Stops the burst and hides every sparkle.
    void Stop();
    bool IsPlaying() const { return playing; }

    void Awake() override;

private:
    std::vector<engine::Ref<engine::Image>> sparkles;
    std::vector<engine::Vec4> colours;
    float radius;
    bool playing = false;
};

} // namespace game
