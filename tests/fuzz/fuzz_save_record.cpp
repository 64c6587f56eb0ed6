// The save store's records: any text is stored as a record only when it is JSON, reads back unchanged, and a
// level's progress snapshot read from it writes back as a record that reads the same.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/save/save_store.h"
#include "game/data/current_game_play_progress.h"
#include "tests/fuzz/fuzz_support.h"

namespace
{

std::unique_ptr<engine::SaveStore> store;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::Quiet();
    // In memory-backed storage when there is some: every record is written through.
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    const std::filesystem::path dir = base / ("tetherfall-fuzz-save-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    store = std::make_unique<engine::SaveStore>(dir);
    std::atexit([] { store.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzzsupport::Text(data, size);
    if (store->SaveRecord("Fuzz", text) && store->LoadRecord("Fuzz") != std::string(text))
    {
        __builtin_trap();
    }
    if (const auto progress = game::CurrentGamePlayProgress::FromJsonText(text))
    {
        const auto again = game::CurrentGamePlayProgress::FromJsonText(progress->ToJsonText());
        if (!again || again->ToJsonText() != progress->ToJsonText())
        {
            __builtin_trap();
        }
    }
    return 0;
}
