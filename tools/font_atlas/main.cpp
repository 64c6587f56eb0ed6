// font_atlas: fills the game's font atlas cache, so that no run has to draw the distance fields itself.
//   font_atlas <cache dir>
// The cache is checked against the font file and the bake at every load: one that is already right is used as
// it is, a stale one is drawn again and replaced.

#include <cstdio>

#include "engine/ui/font.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: font_atlas <cache dir>\n");
        return 2;
    }
    engine::Font::SetAtlasCacheDirectory(argv[1]);
    const engine::FontPtr font = engine::Font::Default();
    if (!font || !font->Atlas())
    {
        std::fprintf(stderr, "font_atlas: the default font cannot be loaded\n");
        return 1;
    }
    font->Atlas()->Image(); // reads the cache, or draws the atlas and writes it
    return 0;
}
