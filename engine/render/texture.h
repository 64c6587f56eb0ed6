#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/result.h"
#include "engine/render/raster.h"

namespace engine
{

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

/// A picture for materials, sprites and the sky: the pixels stay in memory and the renderer
/// uploads them when it first draws the texture and again after every change (Revision).
/// Shared by pointer; the renderer lets go of its copy when the last pointer is gone. A painted texture knows its
/// size at once and paints its pixels when they are first asked for (the renderer's first upload), so a picture
/// that is never drawn (a screen not shown yet, any picture in a headless run) costs nothing to make.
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
    /// A texture of `width` × `height` whose pixels `paint` draws on first use (it must draw that size).
    static TexturePtr Painted(int width, int height, std::function<Raster()> paint, Filter filter = Filter::Linear,
                              Wrap wrap = Wrap::Clamp);
    /// A PNG file; the error names the file.
    static Result<TexturePtr> LoadPng(const std::filesystem::path& file);
    /// PNG (or JPEG, BMP, TGA) bytes in memory.
    static Result<TexturePtr> FromMemory(const std::uint8_t* data, std::size_t size);
    /// One opaque white pixel: what a material without a texture samples.
    static const TexturePtr& White();

    int Width() const { return width; }
    int Height() const { return height; }
    /// The pixels (painted now when the texture is painted and this is their first use).
    const Raster& Image() const;
    /// Whether the pixels exist (false for a painted texture nothing has asked yet, or that let go of them).
    bool IsPainted() const { return painted; }
    /// A painted texture lets go of its pixels (the renderer does once it holds its own copy); they are painted
    /// again when next asked for. Other textures keep theirs.
    void ReleasePixels() const;
    /// Replaces the pixels; the renderer uploads them again.
    void SetImage(Raster value);
    Filter GetFilter() const { return filter; }
    Wrap GetWrap() const { return wrap; }

    /// Unique per texture for the life of the process (renderer caches key on it).
    std::uint64_t Id() const { return id; }
    std::uint64_t Revision() const { return revision; }

private:
    mutable Raster image;
    std::function<Raster()> paint;
    mutable bool painted = true;
    mutable bool painting = false;
    int width = 0;
    int height = 0;
    Filter filter;
    Wrap wrap;
    std::uint64_t id;
    std::uint64_t revision = 1;
};

} // namespace engine
