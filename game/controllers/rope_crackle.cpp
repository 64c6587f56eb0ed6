#include "game/controllers/rope_crackle.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/rope_renderer.h"

namespace game
{

namespace
{

/// Closer to the eye than this (units), an arc strays less from the rope, down to MinNearReach of its reach.
constexpr float NearEye = 4.0f;
constexpr float MinNearReach = 0.25f;

} // namespace

RopeCrackle::RopeCrackle(engine::Ref<engine::RopeRenderer> rope, std::vector<engine::Ref<engine::RopeRenderer>> arcs,
                         Settings settings)
    : rope(std::move(rope)), settings(settings)
{
    for (engine::Ref<engine::RopeRenderer>& drawing : arcs)
    {
        Arc& arc = this->arcs.emplace_back();
        arc.drawing = std::move(drawing);
    }
}

void RopeCrackle::LateUpdate()
{
    const engine::RopeRenderer* drawn = rope.Get();
    if (!drawn)
    {
        return;
    }
    const std::vector<engine::Vec3>& points = drawn->Points();
    const std::size_t stride = std::size_t(std::max(settings.stride, 1));
    const std::size_t corners = points.size() < 2 ? 0 : std::max<std::size_t>((points.size() - 1) / stride + 1, 2);
    const engine::Camera* camera = engine::Camera::Main();
    const std::optional<engine::Vec3> eye =
        camera ? std::optional<engine::Vec3>(camera->GetNode()->Position()) : std::nullopt;
    const bool jump = frame++ % std::max(settings.framesPerJump, 1) == 0;
    for (Arc& arc : arcs)
    {
        if (jump || arc.offsets.size() != corners)
        {
            Jump(arc, corners);
        }
        Follow(arc, points, eye);
    }
}

void RopeCrackle::Jump(Arc& arc, std::size_t corners)
{
    std::uniform_real_distribution<float> side(-1.0f, 1.0f);
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    arc.offsets.resize(corners);
    for (std::size_t i = 0; i < corners; ++i)
    {
        // The arc leaves and meets the rope at its ends.
        const bool end = i == 0 || i + 1 == corners;
        arc.offsets[i] = end ? engine::Vec3(0.0f) : engine::Vec3(side(random), side(random), side(random));
    }
    arc.dark = chance(random) < settings.blink;
}

void RopeCrackle::Follow(Arc& arc, const std::vector<engine::Vec3>& rope, std::optional<engine::Vec3> eye) const
{
    engine::RopeRenderer* drawing = arc.drawing.Get();
    if (!drawing)
    {
        return;
    }
    arc.points.clear();
    const std::size_t corners = arc.offsets.size();
    if (!arc.dark && rope.size() >= 2 && corners >= 2)
    {
        // Corners spread evenly over the rope's points, the first and the last on its ends. Near the eye they stray
        // less, so that the rope paying out of the hand crackles as thinly as the rope across the deck.
        for (std::size_t c = 0; c < corners; ++c)
        {
            const engine::Vec3 on = rope[c * (rope.size() - 1) / (corners - 1)];
            const float away = eye ? glm::distance(on, *eye) : NearEye;
            const float reach = settings.reach * std::clamp(away / NearEye, MinNearReach, 1.0f);
            arc.points.push_back(on + arc.offsets[c] * reach);
        }
    }
    drawing->SetPoints(arc.points);
}

} // namespace game
