#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app
{

/// Runs the sandbox: turns the shapes, sways one rope post, bursts particles where a press hits
/// the floor (presses on widgets stay with the widgets), fills the bar, and counts the button's
/// clicks (each one recolours one shape through its own material copy).
class SandboxController : public engine::Component
{
public:
    std::vector<engine::Ref<engine::Node>> shapes;
    engine::Ref<engine::Node> swayingPost;
    engine::Ref<engine::ParticleEffect> burst;
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Image> dial;
    engine::Ref<engine::Text> counter;

    void OnBurstButtonClick();
    /// Moves the burst to a point and plays it (the way the game's one-shot effects are played).
    void BurstAt(engine::Vec3 position);

    void Start() override;
    void Update() override;

private:
    int clicks = 0;
    engine::Vec3 postHome{0.0f};
    bool welcomed = false;
};

} // namespace app
