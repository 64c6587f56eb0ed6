#include "engine/render/gl_texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

namespace engine
{

namespace
{

/// Where a texel of a level `to` texels long samples the level above, `from` texels long: the two texels around
/// its centre and the weight of the second.
struct Tap
{
    int first;
    int second;
    float weight;
};

std::vector<Tap> Taps(int from, int to)
{
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i)
    {
        const float centre = (float(i) + 0.5f) * float(from) / float(to) - 0.5f;
        const int first = std::clamp(int(centre), 0, from - 1);
        taps[std::size_t(i)] = {first, std::min(first + 1, from - 1), std::clamp(centre - float(first), 0.0f, 1.0f)};
    }
    return taps;
}

/// The next level of a mipmap chain: each side halved (rounded down, at least 1), every texel the bilinear sample
/// of the level above at its centre (for even sides, the mean of four texels), the channels filtered apart as the
/// GL's own generation does.
void Downsample(const std::vector<std::uint8_t>& from, int width, int height, std::vector<std::uint8_t>& to,
                int toWidth, int toHeight)
{
    const std::vector<Tap> columns = Taps(width, toWidth);
    const std::vector<Tap> rows = Taps(height, toHeight);
    to.resize(std::size_t(toWidth) * std::size_t(toHeight) * 4);
    auto texel = [&from, width](int x, int y, int channel)
    { return float(from[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + std::size_t(channel)]); };
    for (int y = 0; y < toHeight; ++y)
    {
        const Tap& row = rows[std::size_t(y)];
        for (int x = 0; x < toWidth; ++x)
        {
            const Tap& column = columns[std::size_t(x)];
            for (int c = 0; c < 4; ++c)
            {
                const float bottom = texel(column.first, row.first, c) * (1.0f - column.weight) +
                                     texel(column.second, row.first, c) * column.weight;
                const float top = texel(column.first, row.second, c) * (1.0f - column.weight) +
                                  texel(column.second, row.second, c) * column.weight;
                const float value = bottom * (1.0f - row.weight) + top * row.weight;
                to[(std::size_t(y) * std::size_t(toWidth) + std::size_t(x)) * 4 + std::size_t(c)] =
                    std::uint8_t(value + 0.5f);
            }
        }
    }
}

/// Uploads the smaller levels of the bound texture, drawn here: a software GL driver draws them with shaders it
/// must compile first, which cost more at start-up than the drawing itself.
void UploadMipmaps(const Raster& image)
{
    // The first level is read from the picture itself; each smaller one from the one drawn before it.
    const std::vector<std::uint8_t>* level = &image.Pixels();
    std::vector<std::uint8_t> drawn;
    std::vector<std::uint8_t> next;
    int width = image.Width();
    int height = image.Height();
    for (int index = 1; width > 1 || height > 1; ++index)
    {
        const int nextWidth = std::max(width / 2, 1);
        const int nextHeight = std::max(height / 2, 1);
        Downsample(*level, width, height, next, nextWidth, nextHeight);
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, nextWidth, nextHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     next.data());
        drawn.swap(next);
        level = &drawn;
        width = nextWidth;
        height = nextHeight;
    }
}

} // namespace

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
    UploadMipmaps(image);
    texture.ReleasePixels(); // the driver holds its copy; a painted picture is painted again should it be needed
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
