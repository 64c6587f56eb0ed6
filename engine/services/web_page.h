#pragma once

#include <string>
#include <string_view>

namespace engine
{

/// Opens a web page (privacy policy, store page) in the system's browser with `xdg-open`, started
/// from an argument vector. Only absolute http and https addresses without spaces or control
/// characters are opened; anything else, or a missing opener, is a logged error and returns false.
class WebPage
{
public:
    static bool Open(std::string_view url);
    /// Whether Open would accept the address.
    static bool IsOpenableUrl(std::string_view url);

    /// The program that opens pages ("xdg-open"); tests put a recorder in its place.
    static void SetOpener(std::string program) { opener = std::move(program); }
    static const std::string& Opener() { return opener; }

private:
    static inline std::string opener = "xdg-open";
};

} // namespace engine
