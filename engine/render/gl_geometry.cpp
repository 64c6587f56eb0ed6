#include "engine/render/gl_geometry.h"

#include <epoxy/gl.h>

namespace engine
{

// Records the vertex layout and both buffers in one vertex array, so that Bind alone is enough
// before a draw.
GlGeometry::GlGeometry(std::size_t vertexStride, std::initializer_list<GlAttribute> attributes, bool streamed)
    : stream(streamed)
{
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The index buffer binding is stored in the bound vertex array, unlike the GL_ARRAY_BUFFER
    // one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    for (const GlAttribute& a : attributes)
    {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, GLsizei(vertexStride),
                              reinterpret_cast<const void*>(a.offset));
    }
    glBindVertexArray(0);
}

GlGeometry::~GlGeometry()
{
    glDeleteBuffers(1, &ibo);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

void GlGeometry::Upload(const void* vertices, std::size_t vertexBytes, const void* indices, std::size_t count)
{
    const GLenum usage = stream ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    // Bound first, so that the index upload below goes to this object's buffer; it also stays
    // bound afterwards, which lets callers draw straight after an upload.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexBytes), vertices, usage);
    // `count` is in indices, not bytes: 6 indices upload 24 bytes.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(count * sizeof(unsigned)), indices, usage);
    indexCount = count;
}

void GlGeometry::Bind() const
{
    glBindVertexArray(vao);
}

} // namespace engine
