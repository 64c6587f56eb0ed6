// The command line: the input's lines are the arguments.
#include <string>
#include <vector>

#include "app/command_line.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments;
    std::string_view text = fuzzsupport::Text(data, size);
    while (!text.empty())
    {
        // With no newline left, the rest is the last argument. "a\n\nb" gives "a", "" and "b"; a
        // newline at the very end adds no empty argument, and empty input gives none.
        const std::size_t end = text.find('\n');
        arguments.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    (void)app::ParseCommandLine(arguments);
    return 0;
}
