#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine
{

struct OverlayVertex
{
    /// Screen pixels, origin at the bottom left.
    Vec2 position;
    Vec2 uv;
    Vec4 color;
};

/// A feathered ellipse that fades what is drawn under it: 1 inside the ellipse, 0 outside, with a
/// soft band of `feather` (a fraction of the radius) between; inverted swaps inside and outside.
struct OverlaySoftMask
{
    bool enabled = false;
    /// Screen pixels to the ellipse's frame, in which the ellipse is the unit circle.
    glm::mat3 pixelToShape{1.0f};
    float feather = 0.1f;
    bool inverted = false;

    friend bool operator==(const OverlaySoftMask&, const OverlaySoftMask&) = default;
};

/// The soft masks in force, outermost first. Their fades multiply: what lies under two masks shows
/// only as far as both let it through.
struct OverlaySoftMasks
{
    static constexpr int Capacity = 4;
    std::array<OverlaySoftMask, Capacity> masks{};
    int count = 0;

    friend bool operator==(const OverlaySoftMasks&, const OverlaySoftMasks&) = default;
};

/// The 2D drawing of one frame, in order: textured triangles, and clip shapes that limit what is
/// drawn after them to their inside until they are popped (nested clips intersect). Built by the UI
/// from its widget tree and drawn by the renderer over the scene. Consecutive triangles with the same
/// texture and state share one command.
class OverlayDrawList
{
public:
    enum class Kind
    {
        Triangles,
        /// Adds a clip shape: later triangles are drawn only inside it (and inside earlier clips).
        PushClip,
        /// Removes the most recent clip shape.
        PopClip,
    };

    struct Command
    {
        Kind kind = Kind::Triangles;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        TexturePtr texture;
        /// The texture holds a signed distance field (text): edges are rebuilt from it.
        bool distanceField = false;
        /// Clip shapes in force for this command (for a PushClip, those before it).
        int clipDepth = 0;
        OverlaySoftMasks softMasks;
    };

    void Clear();
    /// Appends triangles; `indices` count from the first of `vertices`. A null texture is white.
    void AddTriangles(const TexturePtr& texture, bool distanceField, std::span<const OverlayVertex> vertices,
                      std::span<const std::uint32_t> indices);
    /// A textured quad from four corners in order (bottom left, bottom right, top right, top left).
    void AddQuad(const TexturePtr& texture, bool distanceField, const OverlayVertex (&corners)[4]);
    void PushClip(std::span<const OverlayVertex> vertices, std::span<const std::uint32_t> indices);
    void PopClip();
    /// Adds a soft mask inside those in force: the next triangles get all of them until it is popped.
    /// False (and nothing added) when OverlaySoftMasks::Capacity masks are in force already.
    bool PushSoftMask(const OverlaySoftMask& mask);
    /// Removes the most recent soft mask.
    void PopSoftMask();
    /// The soft masks that the next triangles get.
    const OverlaySoftMasks& SoftMasks() const { return softMasks; }

    const std::vector<OverlayVertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    const std::vector<Command>& Commands() const { return commands; }
    int ClipDepth() const { return int(clipStack.size()); }
    std::size_t TriangleCount() const;

private:
    std::uint32_t Append(std::span<const OverlayVertex> vertices, std::span<const std::uint32_t> indices);

    std::vector<OverlayVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Command> commands;
    /// Index of each open PushClip command.
    std::vector<std::size_t> clipStack;
    OverlaySoftMasks softMasks;
};

} // namespace engine
