/*
 * Animates the sandbox's shapes, post, bar and dial from game time, and plays particle bursts.
 * Update does the motion and turns floor presses into bursts, while the button's handler counts
 * clicks and recolours a shape. Both go through BurstAt, which moves one shared effect, so a new
 * burst takes over from the last.
 */
#include "app/sandbox_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"

namespace app
{

namespace
{

/// Where a screen point's ray meets the floor (y = 0), if it does in front of the camera.
bool FloorPoint(engine::Vec2 screen, engine::Vec3& out)
{
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
    {
        return false;
    }
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    // Rejects level and rising rays, which also keeps the division below away from zero.
    if (ray.direction.y > -1e-4f)
    {
        return false;
    }
    // From height 4.2 with a direction y of -0.5, the distance is 8.4.
    out = ray.GetPoint(-ray.origin.y / ray.direction.y);
    return true;
}

} // namespace

void SandboxController::Start()
{
    if (swayingPost)
    {
        postHome = swayingPost->Position();
    }
}

void SandboxController::BurstAt(engine::Vec3 position)
{
    if (engine::ParticleEffect* effect = burst.Get())
    {
        effect->GetNode()->SetPosition(position);
        effect->Stop();
        effect->Play();
    }
}

void SandboxController::OnBurstButtonClick()
{
    ++clicks;
    engine::Log::Info("Sandbox: burst button clicked (" + std::to_string(clicks) + ")");
    if (counter)
    {
        counter->SetText("Bursts: " + std::to_string(clicks));
    }
    if (!shapes.empty())
    {
        // The count is already raised: with six shapes the first click picks index 1, the sixth
        // index 0.
        engine::Node* shape = shapes[std::size_t(clicks) % shapes.size()].Get();
        if (auto* renderer = shape ? shape->GetComponent<engine::MeshRenderer>() : nullptr)
        {
            // Offsets of about a third of a turn keep the channels apart, each within 0 to 1.
            const float hue = float(clicks) * 0.37f;
            renderer->GetMaterial().SetColor(engine::Vec4(0.5f + 0.5f * std::sin(hue),
                                                          0.5f + 0.5f * std::sin(hue + 2.1f),
                                                          0.5f + 0.5f * std::sin(hue + 4.2f), 1.0f));
            BurstAt(shape->Position());
        }
    }
}

void SandboxController::Update()
{
    const float t = float(engine::Time::GameTime());
    const float dt = engine::Time::DeltaTime();
    for (std::size_t i = 0; i < shapes.size(); ++i)
    {
        if (engine::Node* shape = shapes[i].Get())
        {
            shape->SetLocalRotation(engine::EulerDegrees(0.0f, 40.0f * dt * float(i % 2 ? 1 : -1), 0.0f) *
                                    shape->LocalRotation());
        }
    }
    if (swayingPost)
    {
        // Measured from the stored home, so the sway cannot add up to a drift.
        swayingPost->SetPosition(postHome + engine::Vec3(0.6f * std::sin(t * 1.3f), 0.0f, 0.0f));
    }
    if (bar)
    {
        // Swings between 0.2 and 0.9.
        bar->SetFillAmount(0.55f + 0.35f * std::sin(t * 0.8f));
    }
    if (dial)
    {
        // Fills once every 4 seconds, then starts again from empty.
        dial->SetFillAmount(std::fmod(t * 0.25f, 1.0f));
    }
    if (!welcomed && t >= 0.5f)
    {
        welcomed = true;
        BurstAt(engine::Vec3(0.0f, 0.3f, -1.0f)); // so that a screenshot shows particles too
    }
    engine::Vec3 hit;
    if (engine::Input::GetPointerDown() && !engine::EventSystem::IsPointerOverWidget() &&
        FloorPoint(engine::Input::PointerPosition(), hit))
    {
        BurstAt(hit + engine::Vec3(0.0f, 0.1f, 0.0f));
    }
}

} // namespace app
