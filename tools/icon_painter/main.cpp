// icon_painter: draws the game's desktop icon, as a PNG through the engine's raster helper and as the same
// shapes in SVG.
//   icon_painter PNG_FILE SIZE SVG_FILE

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "icon_drawing.h"

namespace
{

using engine::Vec2;
using engine::Vec4;

Vec4 Hex(unsigned rgb)
{
    return Vec4(float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
                1.0f);
}

/// Points along the quadratic curve from `a` to `b` pulled towards `control`: the rope's sag.
std::vector<Vec2> Sag(Vec2 a, Vec2 control, Vec2 b, int steps)
{
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = float(i) / float(steps);
        points.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * control + t * t * b);
    }
    return points;
}

/// A robot on a harbour platform at dusk, a rope hooked into it from the top left.
iconpainter::IconDrawing Icon()
{
    iconpainter::IconDrawing icon(256.0f);
    icon.RoundedRect(Vec2(8), Vec2(248), 48, Hex(0x233a66));
    // The harbour's water under the rope.
    for (const float y : {46.0f, 76.0f})
    {
        std::vector<Vec2> wave;
        for (float x = 30; x <= 100; x += 5)
        {
            wave.push_back(Vec2(x, y + 5 * std::sin((x - 30) * 0.18f)));
        }
        icon.Polyline(wave, 6, Hex(0x3b5f99));
    }
    icon.Circle(Vec2(196, 196), 30, Hex(0xffb454));

    // The platform, its edge painted yellow.
    icon.RoundedRect(Vec2(112, 30), Vec2(240, 68), 8, Hex(0x4a5568));
    icon.RoundedRect(Vec2(112, 60), Vec2(240, 70), 4, Hex(0xf2c14e));

    // The robot: legs, body, head with its visor, antenna.
    icon.RoundedRect(Vec2(158, 68), Vec2(172, 98), 5, Hex(0x9aa5b8));
    icon.RoundedRect(Vec2(184, 68), Vec2(198, 98), 5, Hex(0x9aa5b8));
    icon.RoundedRect(Vec2(146, 94), Vec2(210, 148), 14, Hex(0xd9dee7));
    icon.RoundedRect(Vec2(156, 150), Vec2(200, 184), 11, Hex(0xd9dee7));
    icon.RoundedRect(Vec2(162, 160), Vec2(194, 173), 6, Hex(0x38e1ff));
    icon.Polyline({Vec2(178, 184), Vec2(178, 198)}, 5, Hex(0x9aa5b8));
    icon.Circle(Vec2(178, 201), 6, Hex(0xff5a4f));

    // The rope, from its anchor to the hook in the robot's chest.
    const Vec2 anchor(46, 208);
    const Vec2 hook(160, 122);
    icon.Polyline(Sag(anchor, Vec2(70, 96), hook, 24), 10, Hex(0xff7a2f));
    icon.Ring(anchor, 13, 7, Hex(0xf5f7fa));
    icon.Circle(hook, 9, Hex(0x2d3748));
    icon.Circle(hook, 4, Hex(0xff7a2f));
    return icon;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: icon_painter PNG_FILE SIZE SVG_FILE\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size <= 0)
    {
        std::fprintf(stderr, "icon_painter: the size must be a positive number of pixels, not '%s'\n", argv[2]);
        return 2;
    }
    const iconpainter::IconDrawing icon = Icon();
    if (!icon.Render(size).SavePng(argv[1]))
    {
        std::fprintf(stderr, "icon_painter: cannot write %s\n", argv[1]);
        return 1;
    }
    std::ofstream svg(argv[3], std::ios::binary);
    svg << icon.Svg();
    svg.close();
    if (!svg)
    {
        std::fprintf(stderr, "icon_painter: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
