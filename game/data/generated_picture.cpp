/*
 * Paints a gradient over a square raster and then one accent shape on top, with sizes scaled to
 * the side; an unknown shape name leaves the plain gradient.
 */
#include "game/data/generated_picture.h"

#include <cassert>

namespace game
{

engine::Raster DrawPicture(const GeneratedPicture& picture, int size)
{
    assert(size >= 1);
    engine::Raster raster(size, size);
    raster.FillGradient(picture.Bottom, picture.Top);
    const float side = float(size);
    const engine::Vec2 centre(side * 0.5f);
    if (picture.Shape == "circle")
    {
        raster.Circle(centre, side * 0.3f, picture.Accent);
    }
    else if (picture.Shape == "ring")
    {
        raster.Ring(centre, side * 0.3f, side * 0.08f, picture.Accent);
    }
    else if (picture.Shape == "star")
    {
        raster.Star(centre, side * 0.38f, side * 0.16f, 5, picture.Accent);
    }
    else if (picture.Shape == "stripes")
    {
        // Diagonals start one side to the left so that they also cross the lower x range: at size
        // 100, x runs from -100 to 75 in steps of 25.
        for (float x = -side; x < side; x += side * 0.25f)
        {
            raster.Line(engine::Vec2(x, 0.0f), engine::Vec2(x + side, side), side * 0.06f, picture.Accent);
        }
    }
    return raster;
}

} // namespace game
