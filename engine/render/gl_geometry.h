#pragma once

#include <cstddef>
#include <initializer_list>

namespace engine
{

/// One float vertex attribute of a GlGeometry's vertex buffer.
struct GlAttribute
{
    unsigned location;
    int components;
    std::size_t offset;
};

/// A vertex array with its own vertex and index buffers (RAII), either uploaded once (static) or
/// refilled every frame (stream). Needs a current GL context for its whole life.
class GlGeometry
{
public:
    GlGeometry(std::size_t vertexStride, std::initializer_list<GlAttribute> attributes, bool stream);
    ~GlGeometry();
    GlGeometry(const GlGeometry&) = delete;
    GlGeometry& operator=(const GlGeometry&) = delete;

    /// Replaces the contents of both buffers.
    void Upload(const void* vertices, std::size_t vertexBytes, const void* indices, std::size_t indexCount);
    void Bind() const;
    unsigned VertexArray() const { return vao; }
    std::size_t IndexCount() const { return indexCount; }

private:
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    bool stream;
    std::size_t indexCount = 0;
};

} // namespace engine
