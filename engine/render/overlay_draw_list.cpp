/*
 * Collects a frame's overlay as one vertex list, one index list and an ordered list of commands
 * over ranges of the indices. Triangles join the previous command when their state matches, which
 * keeps the number of commands low. Clips become commands in the same order, while soft masks are
 * state copied into the triangle commands.
 */
#include "engine/render/overlay_draw_list.h"

namespace engine
{

void OverlayDrawList::Clear()
{
    vertices.clear();
    indices.clear();
    commands.clear();
    clipStack.clear();
    softMasks = {};
}

bool OverlayDrawList::PushSoftMask(const OverlaySoftMask& mask)
{
    // A caller that gets false must not pop for it: the pop would take off an outer mask instead.
    if (softMasks.count == OverlaySoftMasks::Capacity)
    {
        return false;
    }
    softMasks.masks[std::size_t(softMasks.count++)] = mask;
    return true;
}

void OverlayDrawList::PopSoftMask()
{
    if (softMasks.count > 0)
    {
        // Blanking the slot restores the array to what it was before the push, so leftovers can't
        // make equal mask sets look different.
        softMasks.masks[std::size_t(--softMasks.count)] = {};
    }
}

std::uint32_t OverlayDrawList::Append(std::span<const OverlayVertex> newVertices,
                                      std::span<const std::uint32_t> newIndices)
{
    const std::uint32_t base = std::uint32_t(vertices.size());
    const std::uint32_t first = std::uint32_t(indices.size());
    vertices.insert(vertices.end(), newVertices.begin(), newVertices.end());
    for (std::uint32_t i : newIndices)
    {
        // Callers number their vertices from 0; with 10 vertices already stored, index 2 becomes
        // 12.
        indices.push_back(base + i);
    }
    return first;
}

void OverlayDrawList::AddTriangles(const TexturePtr& texture, bool distanceField,
                                   std::span<const OverlayVertex> newVertices,
                                   std::span<const std::uint32_t> newIndices)
{
    if (newIndices.empty())
    {
        return;
    }
    const TexturePtr& used = texture ? texture : Texture::White();
    const std::uint32_t first = Append(newVertices, newIndices);
    if (!commands.empty())
    {
        // Merging needs equal state and adjoining index ranges, as a command is a single range. A
        // clip in between becomes the last command and so prevents it.
        Command& last = commands.back();
        if (last.kind == Kind::Triangles && last.texture == used && last.distanceField == distanceField &&
            last.clipDepth == ClipDepth() && last.softMasks == softMasks && last.firstIndex + last.indexCount == first)
        {
            last.indexCount += std::uint32_t(newIndices.size());
            return;
        }
    }
    commands.push_back(
        {Kind::Triangles, first, std::uint32_t(newIndices.size()), used, distanceField, ClipDepth(), softMasks});
}

void OverlayDrawList::AddQuad(const TexturePtr& texture, bool distanceField, const OverlayVertex (&corners)[4])
{
    // Split along the diagonal from corner 0 to 2, so corners must be given in order around the
    // quad.
    static constexpr std::uint32_t QuadIndices[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, distanceField, corners, QuadIndices);
}

void OverlayDrawList::PushClip(std::span<const OverlayVertex> newVertices, std::span<const std::uint32_t> newIndices)
{
    const std::uint32_t first = Append(newVertices, newIndices);
    commands.push_back(
        {Kind::PushClip, first, std::uint32_t(newIndices.size()), Texture::White(), false, ClipDepth(), {}});
    // An index rather than a pointer, since `commands` may reallocate as it grows.
    clipStack.push_back(commands.size() - 1);
}

void OverlayDrawList::PopClip()
{
    if (clipStack.empty())
    {
        return;
    }
    // A copy, as the push command must stay unchanged. The pop covers the same index range, so the
    // clip shape isn't stored twice.
    Command pop = commands[clipStack.back()];
    clipStack.pop_back();
    pop.kind = Kind::PopClip;
    pop.clipDepth = ClipDepth() + 1; // removes itself from the depth it made
    commands.push_back(pop);
}

std::size_t OverlayDrawList::TriangleCount() const
{
    std::size_t count = 0;
    for (const Command& c : commands)
    {
        // Clip shapes are left out of the count.
        count += c.kind == Kind::Triangles ? c.indexCount / 3 : 0;
    }
    return count;
}

} // namespace engine
