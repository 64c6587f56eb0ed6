/*
 * Creates textures from ready pixels or from a painter function that runs on demand. Image paints
 * when the pixels are absent, ReleasePixels drops what can be painted again, and SetImage turns a
 * painted texture into an ordinary one.
 */
#include "engine/render/texture.h"

#include <atomic>
#include <string>

#include "engine/core/log.h"

namespace engine
{

namespace
{

// Atomic, so that textures made on different threads get different ids. Counting starts at 1,
// which leaves 0 free to mean no texture in the render queue's keys.
std::uint64_t NextId()
{
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

} // namespace

// The size is read from `image`, which is declared first and so is already set; `picture` has been
// moved from by then.
Texture::Texture(Raster picture, Filter textureFilter, Wrap textureWrap)
    : image(std::move(picture)), width(image.Width()), height(image.Height()), filter(textureFilter),
      wrap(textureWrap), id(NextId())
{
}

TexturePtr Texture::FromRaster(Raster image, Filter filter, Wrap wrap)
{
    return std::make_shared<Texture>(std::move(image), filter, wrap);
}

TexturePtr Texture::Painted(int width, int height, std::function<Raster()> paint, Filter filter, Wrap wrap)
{
    auto texture = std::make_shared<Texture>(Raster(), filter, wrap);
    texture->width = width;
    texture->height = height;
    texture->paint = std::move(paint);
    texture->painted = false;
    return texture;
}

const Raster& Texture::Image() const
{
    // While the painter runs, a nested call skips this block and returns the image as it stands.
    if (paint && !painted && !painting)
    {
        // The painter runs once even if it asks for the texture itself.
        painting = true;
        image = paint();
        painting = false;
        painted = true;
        if (image.Width() != width || image.Height() != height)
        {
            Log::Error("A painted texture of " + std::to_string(width) + "x" + std::to_string(height) + " was painted " +
                       std::to_string(image.Width()) + "x" + std::to_string(image.Height()) + ": drawn blank");
            // Keeps the pixels in step with the size the texture has announced since it was made.
            image = Raster(width, height);
        }
    }
    return image;
}

Result<TexturePtr> Texture::LoadPng(const std::filesystem::path& file)
{
    auto raster = Raster::LoadPng(file);
    if (!raster)
    {
        return Result<TexturePtr>::Failure(raster.Error());
    }
    return Result<TexturePtr>::Success(FromRaster(std::move(raster.Value())));
}

Result<TexturePtr> Texture::FromMemory(const std::uint8_t* data, std::size_t size)
{
    auto raster = Raster::Decode(data, size);
    if (!raster)
    {
        return Result<TexturePtr>::Failure(raster.Error());
    }
    return Result<TexturePtr>::Success(FromRaster(std::move(raster.Value())));
}

const TexturePtr& Texture::White()
{
    static const TexturePtr white = FromRaster(Raster(1, 1, Vec4(1.0f)), Filter::Nearest);
    return white;
}

void Texture::ReleasePixels() const
{
    // Without a painter the pixels could not be made again, so they stay. References obtained from
    // Image now see an empty raster.
    if (paint && painted)
    {
        image = Raster();
        painted = false;
    }
}

void Texture::SetImage(Raster value)
{
    // Without this, ReleasePixels could drop the new pixels and the old painter would bring its
    // picture back.
    paint = nullptr;
    painted = true;
    image = std::move(value);
    width = image.Width();
    height = image.Height();
    ++revision;
}

} // namespace engine
