#include "engine/render/screen.h"

#include <algorithm>

namespace engine
{

void Screen::SetSize(int pixelWidth, int pixelHeight)
{
    width = std::max(pixelWidth, 1);
    height = std::max(pixelHeight, 1);
}

void Screen::Reset()
{
    width = DefaultWidth;
    height = DefaultHeight;
    targetFrameRate = 60;
}

} // namespace engine
