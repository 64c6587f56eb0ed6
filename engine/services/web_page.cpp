/*
 * Checks an address, then the opener program, then starts the opener with the address as a single
 * argument. Each failing step logs its own reason and ends the call; success means only that the
 * opener was started, not that a page appeared.
 */
#include "engine/services/web_page.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/services/process_launcher.h"

namespace engine
{

namespace
{

// Only `text` is lowered, so `prefix` must be given in lower case. The cast matters because
// `tolower` is undefined for negative values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}

} // namespace

bool WebPage::IsOpenableUrl(std::string_view url)
{
    std::size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://"))
    {
        hostStart = 8;
    }
    else if (StartsWithNoCase(url, "http://"))
    {
        hostStart = 7;
    }
    else
    {
        return false;
    }
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as control characters
    // where `char` is signed.
    const bool clean =
        std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::size_t hostLength = (hostEnd == std::string_view::npos ? url.size() : hostEnd) - hostStart;
    return clean && hostLength > 0;
}

bool WebPage::Open(std::string_view url)
{
    if (!IsOpenableUrl(url))
    {
        // The address may come from a setting or a server: say why, not what it was.
        Log::Error("Web page not opened: only http and https addresses are opened");
        return false;
    }
    if (!ProcessLauncher::IsInstalled(opener))
    {
        Log::Error("Web page not opened: " + opener + " is not installed");
        return false;
    }
    std::string error;
    if (!ProcessLauncher::Launch({opener, std::string(url)}, error))
    {
        Log::Error("Web page not opened: " + error);
        return false;
    }
    return true;
}

} // namespace engine
