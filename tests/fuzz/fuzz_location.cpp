// A location file, as the game and --check-content read it.
#include "game/controllers/location_layout.h"
#include "game/game_templates.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::Quiet();
    game::RegisterGameTemplates(); // the templates a location names must be known
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::WithJson(data, size, fuzzsupport::ReadAs<game::LocationLayout>);
    return 0;
}
