#include "game/ui/preview_skin_for_shop.h"

#include "engine/core/reset_registry.h"

namespace game
{

std::function<void(bool)> PreviewSkinForShop::ShowSkinPreviewAction = [](bool) {};
std::function<void(int)> PreviewSkinForShop::UpdateSkinPreviewAction = [](int) {};

void PreviewSkinForShop::ResetForTests()
{
    ShowSkinPreviewAction = [](bool) {};
    UpdateSkinPreviewAction = [](int) {};
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("game::PreviewSkinForShop", &PreviewSkinForShop::ResetForTests);
} // namespace

} // namespace game
