#include "engine/render/gl_texture.h"

#include <epoxy/gl.h>

#include "engine/render/texture.h"

namespace engine
{

GlTexture::GlTexture(const Texture& texture)
{
    glGenTextures(1, &handle);
    Upload(texture);
}

GlTexture::~GlTexture()
{
    glDeleteTextures(1, &handle);
}

void GlTexture::Refresh(const Texture& texture)
{
    if (texture.Revision() != revision)
    {
        Upload(texture);
    }
}

void GlTexture::Upload(const Texture& texture)
{
    glBindTexture(GL_TEXTURE_2D, handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const Raster& image = texture.Image();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.Pixels().data());
    const bool linear = texture.GetFilter() == Texture::Filter::Linear;
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = texture.GetWrap() == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    revision = texture.Revision();
}

void GlTexture::Bind(unsigned unit) const
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, handle);
}

} // namespace engine
