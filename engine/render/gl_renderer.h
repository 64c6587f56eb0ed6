#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl_geometry.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_texture.h"
#include "engine/render/overlay_draw_list.h"
#include "engine/render/renderer.h"

namespace engine
{

class Mesh;

/// The OpenGL 3.3 core forward renderer: sky, then opaque meshes in instanced batches (back faces
/// culled unless the material is double-sided) lit by one directional light with ambient and linear fog, then ropes as
/// tubes, transparent meshes far to near (back faces culled), particles as camera-facing quads, debug lines, and the UI
/// with stencil clips and soft masks. Meshes and textures are uploaded on first use and again after a change; their GL
/// copies are dropped once the last pointer to them is gone. Needs the window's GL context current for its whole life.
class GlRenderer final : public Renderer
{
public:
    /// Null, with the driver's message in `error`, when the shaders do not build.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer() override;

    void RenderScene(Scene& scene, const Camera* camera) override;
    void RenderOverlay(const OverlayDrawList& list) override;
    Raster ReadPixels() override;
    const char* Name() const override { return "OpenGL"; }
    /// Waits until the driver has finished every command given so far (benchmarks time whole frames).
    void Finish();

private:
    struct CachedMesh
    {
        std::weak_ptr<const Mesh> mesh;
        std::unique_ptr<GlGeometry> geometry;
        std::uint64_t revision = 0;
    };
    struct CachedTexture
    {
        std::weak_ptr<Texture> texture;
        std::unique_ptr<GlTexture> gl;
    };
    /// The rows of an affine model matrix (its last row is 0 0 0 1) and a colour.
    struct InstanceData
    {
        Vec4 rows[3];
        Vec4 color;
    };
    /// A UI vertex as drawn: 1 in `distanceField` for text.
    struct UiVertex
    {
        OverlayVertex vertex;
        float distanceField;
    };
    struct ColorVertex
    {
        Vec3 position;
        Vec2 uv;
        Vec4 color;
    };

    /// A part of a streamed index buffer.
    struct IndexRange
    {
        std::size_t first;
        std::size_t count;
    };

    GlRenderer() = default;
    static std::unique_ptr<GlGeometry> ColorGeometry();
    bool Build(std::string& error);

    GlGeometry& GeometryOf(const MeshPtr& mesh);
    void BindTexture(const TexturePtr& texture, unsigned unit);
    void DrawSky(const Mat4& viewProjection);
    void DrawMeshes(const Camera& camera, const Mat4& viewProjection);
    void DrawBatch(GlGeometry& geometry, std::size_t firstIndex, std::size_t indexCount, const TexturePtr& texture,
                   Vec2 textureScale, bool unlit, std::size_t firstInstance, std::size_t instanceCount);
    void DrawRopes(std::size_t firstInstance);
    void DrawParticles(const Camera& camera, const Mat4& viewProjection);
    void DrawLines(const Mat4& viewProjection);
    void UploadOverlay(const OverlayDrawList& list);
    void SetSoftMasks(const OverlaySoftMasks& masks);
    void CollectGarbage();

    GlProgram meshProgram;
    GlProgram skyProgram;
    GlProgram colorProgram;
    GlProgram overlayProgram;
    int meshTextureScale = -1;
    int meshUnlit = -1;
    unsigned emptyVao = 0;
    unsigned instanceBuffer = 0;
    std::unique_ptr<GlGeometry> ropeGeometry;
    std::unique_ptr<GlGeometry> colorGeometry;
    std::unique_ptr<GlGeometry> lineGeometry;
    std::unique_ptr<GlGeometry> overlayGeometry;
    std::unordered_map<std::uint64_t, CachedMesh> meshes;
    std::unordered_map<std::uint64_t, CachedTexture> textures;
    TexturePtr particleDot;
    std::vector<InstanceData> instances;
    std::vector<UiVertex> uiVertices;
    std::vector<ColorVertex> colorVertices;
    std::vector<unsigned> colorIndices;
    std::vector<MeshVertex> ropeVertices;
    std::vector<std::uint32_t> ropeIndices;
    std::vector<MeshVertex> tubeVertices;
    std::vector<std::uint32_t> tubeIndices;
    std::vector<IndexRange> streamRanges;
    int width = 0;
    int height = 0;
};

} // namespace engine
