// A play script, as --script reads it (parsed only: running it needs the game).
#include "app/play_script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)app::PlayScript::Parse(fuzzsupport::Text(data, size), "fuzz.txt");
    return 0;
}
