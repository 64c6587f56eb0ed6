#pragma once

#include <functional>

namespace game
{

/// The turning 3D model of the worn hands beside the shop's tiles. The shop drives it through two class-wide
/// callbacks, which do nothing until the preview connects to them.
class PreviewSkinForShop
{
public:
    /// Shows (true) or hides (false) the preview; the shop calls it when it is shown and when it is left.
    static std::function<void(bool)> ShowSkinPreviewAction;
    /// Dresses the preview in the skin of that index; the shop calls it after every refresh.
    static std::function<void(int)> UpdateSkinPreviewAction;

    /// Puts both callbacks back to doing nothing (registered with engine::ResetRegistry).
    static void ResetForTests();
};

} // namespace game
