#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/texture.h"

namespace engine
{

/// Pictures drawn by code, kept between runs in a cache folder (the content folder's "Pictures" by default, which
/// the build fills): one file a picture, named after it, holding its size, its pixels and their checksum. A
/// picture is read from its file when it is first shown; a file that is missing, of another size or damaged is
/// drawn again and written back, so a stale or broken cache costs time, never a wrong picture.
class PictureCache
{
public:
    /// Where the files are (the content folder's "Pictures" when empty).
    static void SetDirectory(std::filesystem::path dir);
    /// A painted texture (see Texture::Painted) whose pixels come from the cache file `name`, or from `paint` when
    /// that file does not hold a whole picture of this size. `name` is a file name: the picture and what it is
    /// drawn from (sizes, colours), unique to the picture.
    static TexturePtr Painted(const std::string& name, int width, int height, std::function<Raster()> paint);
    /// Draws every picture made through the cache in this process and writes each whose file is missing or holds
    /// other pixels (what the build runs, so that the files follow the drawing code). Returns how many it wrote,
    /// or -1 when a file could not be written.
    static int Refresh();
};

} // namespace engine
