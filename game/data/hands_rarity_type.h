#pragma once

namespace game
{

/// Rarity of a hands skin: decides its shop tab, its price and how it is obtained. Stored as int.
enum class HandsRarityType
{
    Common = 0,
    Rare = 1,
    Epic = 2,
};

} // namespace game
