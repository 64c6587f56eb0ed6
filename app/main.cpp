/*
 * Parses the command line, answers help and version requests, finds the content folder, then
 * either checks the content or hands over to RunApplication, whose result becomes the exit code.
 * The content root has to be set before the check or the game runs. A bad command line exits with
 * 2; content that is not found or has faults exits with 1.
 */
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/content_locator.h"
#include "engine/core/resources.h"
#include "game/data/content_check.h"

namespace
{

// Runs inside a signal handler, so anything added here must be async-signal-safe.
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
    // Help and version have returned by now, so both work without a content folder.
    const auto content = app::ContentLocator::Find(app::ContentLocator::PlacesOfThisProcess(parsed.options.contentDir));
    if (!content)
    {
        std::fprintf(stderr, "tetherfall: %s\n", content.Error().c_str());
        return 1;
    }
    engine::Resources::SetContentRoot(content.Value());
    if (parsed.options.checkContent)
    {
        const std::vector<std::string> faults = game::ContentCheck::Run();
        for (const std::string& fault : faults)
        {
            std::fprintf(stderr, "%s\n", fault.c_str());
        }
        std::printf("tetherfall: content %s (%zu faults)\n", faults.empty() ? "ok" : "has faults", faults.size());
        return faults.empty() ? 0 : 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    return app::RunApplication(parsed.options);
}
