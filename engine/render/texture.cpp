#include "engine/render/texture.h"

#include <atomic>

namespace engine
{

namespace
{

std::uint64_t NextId()
{
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

} // namespace

Texture::Texture(Raster picture, Filter textureFilter, Wrap textureWrap)
    : image(std::move(picture)), filter(textureFilter), wrap(textureWrap), id(NextId())
{
}

TexturePtr Texture::FromRaster(Raster image, Filter filter, Wrap wrap)
{
    return std::make_shared<Texture>(std::move(image), filter, wrap);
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

void Texture::SetImage(Raster value)
{
    image = std::move(value);
    ++revision;
}

} // namespace engine
