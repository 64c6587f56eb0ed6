/*
 * Draws the UI over the frame from one list of triangles and clip shapes, merging neighbouring
 * commands into as few draws as their state allows. RenderOverlay sets the blend state and
 * program, has the whole list uploaded once, then walks the commands in order, growing a run until
 * JoinsRun refuses the next one. Each run sets its stencil state, soft masks and two textures
 * before drawing its index range. The order must hold, since clip commands change the stencil that
 * later ones test.
 */
#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_shaders.h"
#include "engine/render/overlay_draw_list.h"
#include "engine/render/screen.h"

// The renderer's overlay pass: the widgets' triangles, clips and soft masks over the scene.

namespace engine
{

namespace
{

/// Whether a command's triangles can join the draw of the run before it: same clips and soft masks,
/// right after it in the index buffer, and a sprite or a text atlas that the run has not bound
/// differently (sprites use unit 0, text unit 1).
bool JoinsRun(const OverlayDrawList::Command& run, const OverlayDrawList::Command& next, std::uint32_t runEnd,
              const TexturePtr& sprite, const TexturePtr& text)
{
    if (next.kind != OverlayDrawList::Kind::Triangles || run.kind != OverlayDrawList::Kind::Triangles ||
        next.clipDepth != run.clipDepth || !(next.softMasks == run.softMasks) || next.firstIndex != runEnd)
    {
        return false;
    }
    // Sprites and text are checked against separate slots, so sprite A, text T, sprite A stay one
    // run, while a sprite B after them starts another.
    const TexturePtr& bound = next.distanceField ? text : sprite;
    return !bound || bound == next.texture;
}

void SetClipState(const OverlayDrawList::Command& c)
{
    // A push at depth 0 still needs the test on, because GL leaves the stencil unwritten while it
    // is disabled.
    const bool clipping = c.clipDepth > 0 || c.kind != OverlayDrawList::Kind::Triangles;
    if (clipping)
    {
        glEnable(GL_STENCIL_TEST);
        // Passes only where the stencil equals the command's depth: a push at depth 0 raises the
        // pixels it covers to 1, and triangles at depth 1 then show only there.
        glStencilFunc(GL_EQUAL, c.clipDepth, 0xFF);
    }
    else
    {
        glDisable(GL_STENCIL_TEST);
    }
    const bool writesStencil = c.kind != OverlayDrawList::Kind::Triangles;
    glStencilOp(GL_KEEP, GL_KEEP,
                c.kind == OverlayDrawList::Kind::PushClip  ? GL_INCR
                : c.kind == OverlayDrawList::Kind::PopClip ? GL_DECR
                                                           : GL_KEEP);
    // Clip shapes mark the stencil without showing up in the picture.
    glColorMask(!writesStencil, !writesStencil, !writesStencil, !writesStencil);
}

} // namespace

void GlRenderer::UploadOverlay(const OverlayDrawList& list)
{
    uiVertices.resize(list.Vertices().size());
    for (std::size_t i = 0; i < uiVertices.size(); ++i)
    {
        uiVertices[i] = {list.Vertices()[i], 0.0f};
    }
    for (const OverlayDrawList::Command& c : list.Commands())
    {
        if (c.kind == OverlayDrawList::Kind::Triangles && c.distanceField)
        {
            // The flag is set per vertex through the indices, so text and sprites must not share
            // vertices.
            for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i)
            {
                uiVertices[list.Indices()[i]].distanceField = 1.0f;
            }
        }
    }
    overlayGeometry->Upload(uiVertices.data(), uiVertices.size() * sizeof(UiVertex), list.Indices().data(),
                            list.Indices().size());
}

void GlRenderer::RenderOverlay(const OverlayDrawList& list)
{
    stats.overlayTriangles = list.TriangleCount();
    if (list.Commands().empty())
    {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that it accumulates coverage: 0.5 over an opaque 1 gives 0.5 +
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overlayProgram.Use();
    glUniform2f(overlayProgram.Uniform("uScreenSize"), float(width), float(height));
    UploadOverlay(list);
    // Consecutive commands in the same clip and mask state are drawn together, sprites and text
    // alike: each texture switch costs the driver far more than the few triangles of a widget.
    const auto& commands = list.Commands();
    for (std::size_t first = 0; first < commands.size();)
    {
        const OverlayDrawList::Command& run = commands[first];
        TexturePtr sprite = run.distanceField ? nullptr : run.texture;
        TexturePtr text = run.distanceField ? run.texture : nullptr;
        std::uint32_t end = run.firstIndex + run.indexCount;
        std::size_t next = first + 1;
        // A push or pop never joins, so each is drawn alone.
        for (; next < commands.size() && JoinsRun(run, commands[next], end, sprite, text); ++next)
        {
            (commands[next].distanceField ? text : sprite) = commands[next].texture;
            end += commands[next].indexCount;
        }
        SetClipState(run);
        SetSoftMasks(run.softMasks);
        BindTexture(sprite, 0);
        BindTexture(text, 1);
        // The last argument is a byte offset into the bound index buffer: first index 6 becomes 24
        // with four-byte indices.
        glDrawElements(GL_TRIANGLES, GLsizei(end - run.firstIndex), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::size_t(run.firstIndex) * sizeof(unsigned)));
        ++stats.drawCalls;
        first = next;
    }
    glActiveTexture(GL_TEXTURE0);
    // The last run may have been a clip shape, which leaves colour writes off; later draws and
    // clears would then lose their colour.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
}

void GlRenderer::SetSoftMasks(const OverlaySoftMasks& masks)
{
    static_assert(OverlaySoftMasks::Capacity == 4, "the overlay shader's mask arrays hold four");
    glm::mat3 matrices[OverlaySoftMasks::Capacity];
    float feathers[OverlaySoftMasks::Capacity];
    int inverted[OverlaySoftMasks::Capacity];
    for (int i = 0; i < masks.count; ++i)
    {
        const OverlaySoftMask& m = masks.masks[std::size_t(i)];
        matrices[i] = m.pixelToShape;
        // The shader fades from 1 - feather to 1, so 0.25 fades between 0.75 and 1; at 0 both
        // smoothstep edges would coincide, which GLSL leaves undefined.
        feathers[i] = glm::clamp(m.feather, 1e-3f, 1.0f);
        inverted[i] = m.inverted ? 1 : 0;
    }
    // Sent even when zero, or the previous run's masks would still apply.
    glUniform1i(overlayProgram.Uniform("uMaskCount"), masks.count);
    if (masks.count > 0)
    {
        glUniformMatrix3fv(overlayProgram.Uniform("uMaskMatrix"), masks.count, GL_FALSE, glm::value_ptr(matrices[0]));
        glUniform1fv(overlayProgram.Uniform("uMaskFeather"), masks.count, feathers);
        glUniform1iv(overlayProgram.Uniform("uMaskInverted"), masks.count, inverted);
    }
}

} // namespace engine
