#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/raster.h"

namespace game
{

/// A picture drawn at load time by the raster helper instead of a committed image: a vertical gradient
/// from `Bottom` to `Top` with one centred `Shape` ("circle", "ring", "star", "stripes" or "none") in `Accent`.
struct GeneratedPicture
{
    engine::Vec4 Bottom{0.0f};
    engine::Vec4 Top{0.0f};
    engine::Vec4 Accent{0.0f};
    std::string Shape = "none";
};

/// Draws the picture on a square of `size` pixels (a programmer error below 1): the gradient, then the shape.
engine::Raster DrawPicture(const GeneratedPicture& picture, int size);

} // namespace game
