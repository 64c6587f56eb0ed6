/*
 * Draws a frame in a fixed order: clear, sky, opaque meshes, ropes, transparent meshes, particles,
 * then debug lines. Create builds the programs and shared buffers, or returns null with the error
 * text filled. RenderScene builds the queue once per frame, and the draw methods after the sky
 * read from it, except the lines, which come from DebugLines. Meshes and ropes share one instance
 * buffer and find their entries by offset. GPU copies of meshes and textures are cached by id and
 * dropped some frames after their sources are gone.
 */
#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/debug_lines.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/overlay_draw_list.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_settings.h"
#include "engine/render/rope_renderer.h"
#include "engine/render/screen.h"

namespace engine
{

namespace
{

// Three matrix rows and a colour, 64 bytes with float vectors. The elements of `instances` must
// have this size, as the upload multiplies their count by it.
constexpr std::size_t InstanceStride = sizeof(Vec4) * 4;

TexturePtr MakeParticleDot()
{
    constexpr int Size = 64;
    Raster dot(Size, Size);
    for (int y = 0; y < Size; ++y)
    {
        for (int x = 0; x < Size; ++x)
        {
            // Distance of the pixel's centre from the middle, where 1 is the middle of an edge.
            // Column 0 maps to 0.5 / 64 · 2 − 1 = −0.984. Corners lie beyond 1, and the clamp
            // makes them fully transparent.
            const float d = glm::length(Vec2(float(x) + 0.5f, float(y) + 0.5f) / float(Size) * 2.0f - 1.0f);
            const float a = glm::clamp(1.0f - d, 0.0f, 1.0f);
            // A smoothstep falloff: a = 0.5 stays 0.5, while a = 0.25 drops to about 0.16. The
            // colour stays white even where alpha is 0, so filtering brings in no dark rim.
            dot.Set(x, y, Vec4(1.0f, 1.0f, 1.0f, a * a * (3.0f - 2.0f * a)));
        }
    }
    return Texture::FromRaster(std::move(dot));
}

// Points attributes 3 to 6 at one instance of the buffer. GL records the buffer bound to
// GL_ARRAY_BUFFER at the time of the call, so both the vertex array and the instance buffer must
// be bound first. Instance 5, slot 2 starts at byte 5 · 64 + 32 = 352.
void SetInstanceAttributes(std::size_t firstInstance)
{
    const std::size_t base = firstInstance * InstanceStride;
    for (unsigned slot = 0; slot < 4; ++slot)
    {
        glVertexAttribPointer(3 + slot, 4, GL_FLOAT, GL_FALSE, GLsizei(InstanceStride),
                              reinterpret_cast<const void*>(base + slot * sizeof(Vec4)));
    }
}

/// Back faces culled unless double-sided. The camera's view mirrors the world (see Camera::ViewMatrix),
/// so a shape's outside, counter-clockwise in the world, winds clockwise on screen; a mirroring model
/// matrix turns it back.
void SetFacing(bool doubleSided, bool mirrored)
{
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    if (doubleSided)
    {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

/// Makes a mesh vertex array also read the per-instance attributes from the instance buffer.
void AttachInstanceAttributes(const GlGeometry& geometry, unsigned instanceBuffer)
{
    geometry.Bind();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (unsigned location = 3; location <= 6; ++location)
    {
        glEnableVertexAttribArray(location);
        // Advances once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    // Only a starting value: DrawBatch moves the pointers before it draws.
    SetInstanceAttributes(0);
}

// Uses locations 0 to 2 and leaves 3 to 6 to AttachInstanceAttributes.
std::unique_ptr<GlGeometry> MeshGeometry(bool stream)
{
    return std::make_unique<GlGeometry>(sizeof(MeshVertex),
                                        std::initializer_list<GlAttribute>{
                                            {0, 3, offsetof(MeshVertex, position)},
                                            {1, 3, offsetof(MeshVertex, normal)},
                                            {2, 2, offsetof(MeshVertex, uv)},
                                        },
                                        stream);
}

} // namespace

std::unique_ptr<GlGeometry> GlRenderer::ColorGeometry()
{
    return std::make_unique<GlGeometry>(sizeof(ColorVertex),
                                        std::initializer_list<GlAttribute>{
                                            {0, 3, offsetof(ColorVertex, position)},
                                            {1, 2, offsetof(ColorVertex, uv)},
                                            {2, 4, offsetof(ColorVertex, color)},
                                        },
                                        true);
}

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error)
{
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Build(error))
    {
        return nullptr;
    }
    return renderer;
}

bool GlRenderer::Build(std::string& error)
{
    meshProgram = GlProgram(glsl::MeshVertex, glsl::MeshFragment, error);
    skyProgram = GlProgram(glsl::SkyVertex, glsl::SkyFragment, error);
    colorProgram = GlProgram(glsl::ColorVertex, glsl::ColorFragment, error);
    overlayProgram = GlProgram(glsl::OverlayVertex, glsl::OverlayFragment, error);
    // Checked after all four are built, so `error` holds the logs of all that failed.
    if (!meshProgram.Valid() || !skyProgram.Valid() || !colorProgram.Valid() || !overlayProgram.Valid())
    {
        return false;
    }
    // A core profile context needs some vertex array bound even for a draw that reads no
    // attributes, as the sky's does.
    glGenVertexArrays(1, &emptyVao);
    // Must exist before any mesh geometry is made, since AttachInstanceAttributes records its name
    // in the vertex array.
    glGenBuffers(1, &instanceBuffer);
    ropeGeometry = MeshGeometry(true);
    AttachInstanceAttributes(*ropeGeometry, instanceBuffer);
    colorGeometry = ColorGeometry();
    lineGeometry = ColorGeometry(); // its own buffers: the particles' are still read when the lines are drawn
    overlayGeometry = std::make_unique<GlGeometry>(sizeof(UiVertex),
                                                   std::initializer_list<GlAttribute>{
                                                       {0, 2, offsetof(UiVertex, vertex.position)},
                                                       {1, 2, offsetof(UiVertex, vertex.uv)},
                                                       {2, 4, offsetof(UiVertex, vertex.color)},
                                                       {3, 1, offsetof(UiVertex, distanceField)},
                                                   },
                                                   true);
    glBindVertexArray(0);
    particleDot = MakeParticleDot();
    for (const GlProgram* p : {&meshProgram, &skyProgram, &colorProgram, &overlayProgram})
    {
        // glUniform1i writes to the program in use. The value stays with the program, so the
        // texture units are set just once, here.
        p->Use();
        glUniform1i(p->Uniform("uTexture"), 0);
    }
    overlayProgram.Use();
    glUniform1i(overlayProgram.Uniform("uText"), 1);
    meshTextureScale = meshProgram.Uniform("uTextureScale"); // set for every batch
    meshUnlit = meshProgram.Uniform("uUnlit");
    return true;
}

GlRenderer::~GlRenderer()
{
    // The GL objects deleted here, and those owned by members destroyed afterwards, need the
    // context to be current still.
    meshes.clear();
    textures.clear();
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &emptyVao);
}

GlGeometry& GlRenderer::GeometryOf(const MeshPtr& mesh)
{
    // The first lookup of an id creates an empty entry, which the next check fills.
    CachedMesh& cached = meshes[mesh->Id()];
    if (!cached.geometry)
    {
        cached.geometry = MeshGeometry(false);
        AttachInstanceAttributes(*cached.geometry, instanceBuffer);
        // Held weakly, so the cache does not keep a mesh alive; CollectGarbage looks for the
        // expired ones.
        cached.mesh = mesh;
    }
    // An edited mesh is uploaded again into the same geometry, so its vertex array and instance
    // attributes stay set up. An unchanged one costs only this comparison.
    if (cached.revision != mesh->Revision())
    {
        cached.geometry->Upload(mesh->Vertices().data(), mesh->Vertices().size() * sizeof(MeshVertex),
                                mesh->Indices().data(), mesh->Indices().size());
        cached.revision = mesh->Revision();
    }
    return *cached.geometry;
}

void GlRenderer::BindTexture(const TexturePtr& texture, unsigned unit)
{
    // A null texture is drawn as plain white, which lets callers pass null for untextured things.
    const TexturePtr& used = texture ? texture : Texture::White();
    glActiveTexture(GL_TEXTURE0 + unit); // an upload binds the texture: on this unit, not on one in use
    CachedTexture& cached = textures[used->Id()];
    if (!cached.gl)
    {
        cached.gl = std::make_unique<GlTexture>(*used);
        cached.texture = used;
    }
    cached.gl->Refresh(*used);
    cached.gl->Bind(unit);
}

void GlRenderer::RenderScene(Scene& scene, const Camera* camera)
{
    // The frame count is carried over the reset, as the other statistics are per frame while this
    // one drives the garbage collection below.
    const std::size_t frames = stats.frames + 1;
    stats = {};
    stats.frames = frames;
    // Kept in members so that ReadPixels reads back the size that was drawn.
    width = Screen::Width();
    height = Screen::Height();
    const RenderSettings& settings = RenderSettings::Current();
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the write masks, so state left by earlier drawing would
    // otherwise leave parts of the buffers uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    // Visible when there is no camera, since the sky is then not drawn.
    const Vec4 clear = settings.sky.horizon;
    glClearColor(clear.x, clear.y, clear.z, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (camera)
    {
        const Mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
        DrawSky(viewProjection);
        // Must come before the mesh and particle passes, which read the queue it fills.
        queue.Build(scene, *camera);
        DrawMeshes(*camera, viewProjection);
        DrawParticles(*camera, viewProjection);
        DrawLines(viewProjection);
    }
    // Done without a camera too, or the pending lines would pile up frame after frame.
    DebugLines::Clear();
    // Expired entries can linger for up to 120 frames, in exchange for not scanning the caches
    // each frame.
    if (frames % 120 == 0)
    {
        CollectGarbage();
    }
}

void GlRenderer::DrawSky(const Mat4& viewProjection)
{
    const Sky& sky = RenderSettings::Current().sky;
    // The sky neither tests nor writes depth, so whatever is drawn later covers it at any
    // distance.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    skyProgram.Use();
    glUniformMatrix4fv(skyProgram.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(viewProjection)));
    glUniform4fv(skyProgram.Uniform("uTop"), 1, glm::value_ptr(sky.top));
    glUniform4fv(skyProgram.Uniform("uHorizon"), 1, glm::value_ptr(sky.horizon));
    glUniform4fv(skyProgram.Uniform("uBottom"), 1, glm::value_ptr(sky.bottom));
    glUniform1i(skyProgram.Uniform("uTextured"), sky.texture ? 1 : 0);
    BindTexture(sky.texture, 0);
    glBindVertexArray(emptyVao);
    // The empty vertex array supplies no attributes, so the shader has to make up the triangle's
    // three corners itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

// Draws a run of indices once for each of a run of instances. The mesh program must be in use and
// the instance buffer already filled; blending, depth and facing are the caller's to set.
void GlRenderer::DrawBatch(GlGeometry& geometry, std::size_t firstIndex, std::size_t indexCount,
                           const TexturePtr& texture, Vec2 textureScale, bool unlit, std::size_t firstInstance,
                           std::size_t instanceCount)
{
    geometry.Bind();
    // Needed before the pointers are set: an upload just before may have left a vertex buffer
    // bound here.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    SetInstanceAttributes(firstInstance);
    BindTexture(texture, 0);
    glUniform2f(meshTextureScale, textureScale.x, textureScale.y);
    glUniform1i(meshUnlit, unlit ? 1 : 0);
    // GL takes the start as a byte offset into the index buffer: index 300 becomes 1200.
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)), GLsizei(instanceCount));
    ++stats.drawCalls;
}

void GlRenderer::DrawMeshes(const Camera& camera, const Mat4& viewProjection)
{
    // Every instance of the frame goes into the instance buffer at once: opaque batches, then the
    // ropes (one identity instance each, in the rope's colour), then the transparent meshes.
    instances.clear();
    auto push = [this](const Mat4& model, Vec4 color)
    {
        // glm stores columns, so transposing makes rows[0] to rows[2] the matrix's rows. The
        // fourth row of an affine matrix is (0, 0, 0, 1) and is left out, which saves 16 bytes per
        // instance.
        const Mat4 rows = glm::transpose(model);
        instances.push_back({{rows[0], rows[1], rows[2]}, color});
    };
    for (const RenderQueue::Batch& batch : queue.Opaque())
    {
        for (const RenderQueue::Instance& i : batch.instances)
        {
            push(i.model, i.color);
        }
    }
    // Marks where the ropes begin. With 10 opaque instances and 2 ropes, ropes start at 10 and
    // transparent meshes at 12, so the third transparent batch reads instance 14.
    const std::size_t ropeBase = instances.size();
    for (const RopeRenderer* rope : queue.Ropes())
    {
        push(Mat4(1.0f), rope->Color());
    }
    const std::size_t transparentBase = instances.size();
    for (const RenderQueue::Batch& batch : queue.Transparent())
    {
        // One entry per batch, which is what lets the transparent loop below find it at
        // `transparentBase + t` and draw a single instance.
        push(batch.instances.front().model, batch.instances.front().color);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Replaces the whole storage, so the driver need not wait for draws that still read the old
    // contents.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * InstanceStride), instances.data(), GL_STREAM_DRAW);

    const RenderSettings& s = RenderSettings::Current();
    meshProgram.Use();
    glUniformMatrix4fv(meshProgram.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The tiny offset keeps a zero direction from normalising to NaN; it becomes a diagonal
    // instead.
    const Vec3 light = glm::normalize(s.lightDirection + Vec3(1e-9f));
    glUniform3fv(meshProgram.Uniform("uLightDirection"), 1, glm::value_ptr(light));
    glUniform3fv(meshProgram.Uniform("uLightColor"), 1, glm::value_ptr(s.lightColor * s.lightIntensity));
    glUniform3fv(meshProgram.Uniform("uAmbient"), 1, glm::value_ptr(s.ambientColor));
    glUniform3fv(meshProgram.Uniform("uEye"), 1, glm::value_ptr(camera.GetNode()->Position()));
    glUniform4fv(meshProgram.Uniform("uFogColor"), 1, glm::value_ptr(s.fogColor));
    // The third component carries the fog switch as 1 or 0.
    glUniform3f(meshProgram.Uniform("uFog"), s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f);

    // DrawSky turned off the depth test and depth writes; opaque meshes need both.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Walks the instance buffer in the order the opaque batches were pushed, so the two loops must
    // visit them alike.
    std::size_t first = 0;
    for (const RenderQueue::Batch& batch : queue.Opaque())
    {
        SetFacing(batch.doubleSided, batch.mirrored);
        DrawBatch(GeometryOf(batch.mesh), 0, batch.mesh->Indices().size(), batch.texture, batch.textureScale,
                  batch.unlit, first, batch.instances.size());
        first += batch.instances.size();
    }
    // The last opaque batch may have been mirrored or double-sided; ropes are neither.
    SetFacing(false, false);
    stats.meshes = queue.MeshCount();
    DrawRopes(ropeBase);
    // Back faces culled: a closed mesh then adds one layer, not two in the order of its triangles.
    glEnable(GL_BLEND);
    // Transparent meshes are still hidden by opaque ones but write no depth, so they do not cut
    // out what is drawn behind them later.
    glDepthMask(GL_FALSE);
    for (std::size_t t = 0; t < queue.Transparent().size(); ++t)
    {
        const RenderQueue::Batch& batch = queue.Transparent()[t];
        SetFacing(batch.doubleSided, batch.mirrored);
        // With alpha 0.5, additive blending adds half the source to the full background, while the
        // other mode also halves the background.
        if (batch.blend == Material::Blend::Additive)
        {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        }
        else
        {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        DrawBatch(GeometryOf(batch.mesh), 0, batch.mesh->Indices().size(), batch.texture, batch.textureScale,
                  batch.unlit, transparentBase + t, 1);
    }
    // The particle and line passes do not set facing themselves, so culling must not stay on for
    // them.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawRopes(std::size_t firstInstance)
{
    // Every tube of the frame in one upload: refilling a buffer that an earlier draw of the frame still
    // reads makes the driver wait until that draw has been rasterized.
    ropeVertices.clear();
    ropeIndices.clear();
    streamRanges.clear();
    for (const RopeRenderer* rope : queue.Ropes())
    {
        MeshFactory::Tube(rope->Points(), rope->Radius(), rope->Sides(), tubeVertices, tubeIndices);
        // Each tube's indices count from 0, so they are shifted by the vertices already gathered:
        // after 100 vertices, index 3 becomes 103.
        const std::uint32_t base = std::uint32_t(ropeVertices.size());
        // Recorded before the indices are appended, while the size is still the start of the
        // range. A range is added even for an empty tube, which keeps `r` below in step with the
        // queue's ropes.
        streamRanges.push_back({ropeIndices.size(), tubeIndices.size()});
        ropeVertices.insert(ropeVertices.end(), tubeVertices.begin(), tubeVertices.end());
        for (std::uint32_t i : tubeIndices)
        {
            ropeIndices.push_back(base + i);
        }
    }
    stats.ropes = queue.Ropes().size();
    if (ropeIndices.empty())
    {
        return;
    }
    ropeGeometry->Upload(ropeVertices.data(), ropeVertices.size() * sizeof(MeshVertex), ropeIndices.data(),
                         ropeIndices.size());
    for (std::size_t r = 0; r < streamRanges.size(); ++r)
    {
        // The rope's instance holds an identity matrix, so its points are used as world positions;
        // the null texture gives plain white.
        DrawBatch(*ropeGeometry, streamRanges[r].first, streamRanges[r].count, nullptr, Vec2(1.0f),
                  queue.Ropes()[r]->Unlit(), firstInstance + r, 1);
    }
}

void GlRenderer::DrawParticles(const Camera& camera, const Mat4& viewProjection)
{
    if (queue.Particles().empty())
    {
        return;
    }
    // Quads are spanned by the camera's own axes, so they face it however it is turned.
    const Vec3 right = camera.GetNode()->Right();
    const Vec3 up = camera.GetNode()->Up();
    colorProgram.Use();
    glUniformMatrix4fv(colorProgram.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by solid meshes but not by one another.
    glDepthMask(GL_FALSE);
    // All effects in one upload (see DrawRopes), then a draw for each with its blending and texture.
    colorVertices.clear();
    colorIndices.clear();
    streamRanges.clear();
    for (const ParticleEffect* effect : queue.Particles())
    {
        const ParticleEffectSettings& s = effect->Settings();
        // Six indices per particle: if the first effect has 3 particles, the second one's range
        // starts at 18.
        streamRanges.push_back({colorIndices.size(), effect->Particles().size() * 6});
        for (const ParticleEffect::Particle& p : effect->Particles())
        {
            // Fraction of the life spent, clamped so that a particle past its lifetime keeps the
            // end size and colour.
            const float t = glm::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            // Half the side length: size 2 with an end scale of 0 gives 0.5 at mid-life.
            const float half = 0.5f * p.size * glm::mix(1.0f, s.endSizeScale, t);
            const Vec4 color = glm::mix(s.startColor, s.endColor, t);
            const unsigned base = unsigned(colorVertices.size());
            colorVertices.push_back({p.position + (-right - up) * half, Vec2(0, 0), color});
            colorVertices.push_back({p.position + (right - up) * half, Vec2(1, 0), color});
            colorVertices.push_back({p.position + (right + up) * half, Vec2(1, 1), color});
            colorVertices.push_back({p.position + (-right + up) * half, Vec2(0, 1), color});
            // Two triangles sharing the diagonal from the first corner to the third.
            colorIndices.insert(colorIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        stats.particles += effect->ParticleCount();
    }
    colorGeometry->Upload(colorVertices.data(), colorVertices.size() * sizeof(ColorVertex), colorIndices.data(),
                          colorIndices.size());
    for (std::size_t e = 0; e < queue.Particles().size(); ++e)
    {
        const ParticleEffectSettings& s = queue.Particles()[e]->Settings();
        glBlendFunc(GL_SRC_ALPHA, s.blend == ParticleEffectSettings::Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        BindTexture(s.texture ? s.texture : particleDot, 0);
        // Upload left the vertex array bound, and binding textures does not change that.
        glDrawElements(GL_TRIANGLES, GLsizei(streamRanges[e].count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(streamRanges[e].first * sizeof(unsigned)));
        ++stats.drawCalls;
    }
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawLines(const Mat4& viewProjection)
{
    const auto& lines = DebugLines::Pending();
    if (lines.empty())
    {
        return;
    }
    // Reusing the particles' vectors is fine, as glBufferData has already copied their contents.
    colorVertices.clear();
    colorIndices.clear();
    for (const DebugLines::Line& line : lines)
    {
        const unsigned base = unsigned(colorVertices.size());
        // Any texture coordinate would do, as the white texture is bound for the lines.
        colorVertices.push_back({line.from, Vec2(0.5f), line.color});
        colorVertices.push_back({line.to, Vec2(0.5f), line.color});
        colorIndices.insert(colorIndices.end(), {base, base + 1});
    }
    colorProgram.Use();
    glUniformMatrix4fv(colorProgram.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Lines show through whatever stands in front of them.
    glDisable(GL_DEPTH_TEST);
    BindTexture(nullptr, 0);
    lineGeometry->Upload(colorVertices.data(), colorVertices.size() * sizeof(ColorVertex), colorIndices.data(),
                         colorIndices.size());
    // A null offset means the start of the index buffer that Upload left bound.
    glDrawElements(GL_LINES, GLsizei(colorIndices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
}

// Copies the back buffer at the size of the last RenderScene. Call it before the buffers are
// swapped, since the back buffer's contents are undefined afterwards. GL delivers the bottom row
// first.
Raster GlRenderer::ReadPixels()
{
    Raster image(width, height);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    // Alpha is the fourth byte of each pixel: 3, 7, 11 and so on.
    for (std::size_t i = 3; i < image.Pixels().size(); i += 4)
    {
        image.Pixels()[i] = 255; // the window is opaque whatever the UI wrote into alpha
    }
    return image;
}

void GlRenderer::Finish()
{
    glFinish();
}

// Erasing an entry also destroys the GL object it owns, so the context must be current.
void GlRenderer::CollectGarbage()
{
    std::erase_if(meshes, [](const auto& entry) { return entry.second.mesh.expired(); });
    std::erase_if(textures, [](const auto& entry) { return entry.second.texture.expired(); });
}

} // namespace engine
