#pragma once

#include <span>
#include <string_view>

namespace app
{

/// One command-line option as `--help` and the manual page describe it.
struct OptionHelp
{
    std::string_view option;
    /// The value's placeholder ("FILE"), empty for a switch.
    std::string_view argument;
    std::string_view text;
};

/// Every option, in the order `--help` lists them. The manual page is generated from the same table.
std::span<const OptionHelp> OptionHelpTable();

} // namespace app
