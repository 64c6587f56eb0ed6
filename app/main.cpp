#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"

namespace
{

void OnSignal(int)
{
    app::RequestQuit();
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(arguments);
    if (!parsed.error.empty())
    {
        std::fprintf(stderr, "tetherfall: %s\n\n%s", parsed.error.c_str(), app::UsageText().c_str());
        return 2;
    }
    if (parsed.options.help)
    {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version)
    {
        std::printf("tetherfall %s\n", TETHERFALL_VERSION);
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    return app::RunApplication(parsed.options);
}
