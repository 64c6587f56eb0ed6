#pragma once

#include <string>
#include <vector>

namespace game
{

/// Checks the content folder without launching: every JSON file parses, and every game data asset
/// (hands, special skins, the after-end-game cycle, platform materials, reminder texts) reads without a fault.
class ContentCheck
{
public:
    /// One line per fault, each naming the file and the field; empty when all is well.
    static std::vector<std::string> Run();
};

} // namespace game
