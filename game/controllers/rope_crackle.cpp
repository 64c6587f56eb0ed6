#include "game/controllers/rope_crackle.h"

#include <algorithm>

#include "engine/render/rope_renderer.h"

namespace game
{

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
    const bool jump = frame++ % std::max(settings.framesPerJump, 1) == 0;
    for (Arc& arc : arcs)
    {
        if (jump || arc.offsets.size() != corners)
        {
            Jump(arc, corners);
        }
        Follow(arc, points);
    }
}

void RopeCrackle::Jump(Arc& arc, std::size_t corners)
{
    std::uniform_real_distribution<float> side(-settings.reach, settings.reach);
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

void RopeCrackle::Follow(Arc& arc, const std::vector<engine::Vec3>& rope) const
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
        // Corners spread evenly over the rope's points, the first and the last on its ends.
        for (std::size_t c = 0; c < corners; ++c)
        {
            arc.points.push_back(rope[c * (rope.size() - 1) / (corners - 1)] + arc.offsets[c]);
        }
    }
    drawing->SetPoints(arc.points);
}

} // namespace game
