// screen_pictures: fills the picture cache with every picture the screens are drawn with, so that no run has to
// draw them itself.
//   screen_pictures <content dir>
// Boots the game headless (which makes every screen, and so names every picture), draws each picture and writes
// the files that are missing or differ from what the drawing code draws now.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/game_harness.h"
#include "engine/core/resources.h"
#include "engine/render/picture_cache.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: screen_pictures <content dir>\n");
        return 2;
    }
    engine::Resources::SetContentRoot(argv[1]);
    std::error_code error;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("tetherfall-pictures-" + std::to_string(::getpid()));
    std::filesystem::remove_all(scratch, error);
    app::GameHarness::Settings settings;
    settings.saveDir = scratch / "save";
    settings.stateDir = scratch / "state";
    int written = -1;
    {
        app::GameHarness harness;
        if (harness.Open(settings))
        {
            written = engine::PictureCache::Refresh();
            harness.Close();
        }
    }
    std::filesystem::remove_all(scratch, error);
    if (written < 0)
    {
        std::fprintf(stderr, "screen_pictures: the game did not start, or a picture could not be written\n");
        return 1;
    }
    if (written > 0)
    {
        std::printf("screen_pictures: %d pictures drawn into %s/Pictures\n", written, argv[1]);
    }
    return 0;
}
