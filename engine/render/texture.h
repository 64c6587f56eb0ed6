#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/result.h"
#include "engine/render/raster.h"

namespace engine
{

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

/// A picture for materials, sprites and the sky: the pixels stay in memory and the renderer
/// uploads them when it first draws the texture and again after every change (Revision).
/// Shared by pointer; the renderer lets go of its copy when the last pointer is gone.
class Texture
{
public:
    enum class Filter
    {
        Linear,
        Nearest,
    };
    enum class Wrap
    {
        Clamp,
        Repeat,
    };

    explicit Texture(Raster image, Filter filter = Filter::Linear, Wrap wrap = Wrap::Clamp);

    static TexturePtr FromRaster(Raster image, Filter filter = Filter::Linear, Wrap wrap = Wrap::Clamp);
    /// A PNG file; the error names the file.
    static Result<TexturePtr> LoadPng(const std::filesystem::path& file);
    /// PNG (or JPEG, BMP, TGA) bytes in memory.
    static Result<TexturePtr> FromMemory(const std::uint8_t* data, std::size_t size);
    /// One opaque white pixel: what a material without a texture samples.
    static const TexturePtr& White();

    int Width() const { return image.Width(); }
    int Height() const { return image.Height(); }
    const Raster& Image() const { return image; }
    /// Replaces the pixels; the renderer uploads them again.
    void SetImage(Raster value);
    Filter GetFilter() const { return filter; }
    Wrap GetWrap() const { return wrap; }

    /// Unique per texture for the life of the process (renderer caches key on it).
    std::uint64_t Id() const { return id; }
    std::uint64_t Revision() const { return revision; }

private:
    Raster image;
    Filter filter;
    Wrap wrap;
    std::uint64_t id;
    std::uint64_t revision = 1;
};

} // namespace engine
