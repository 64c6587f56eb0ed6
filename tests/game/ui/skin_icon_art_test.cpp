/*
 * Draws the shop icons of the shipped skins and checks that no two look alike or share an emblem,
 * then that an unknown emblem costs an error line and not the picture. Skins are loaded as assets,
 * named, drawn at 64 pixels and compared byte by byte.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "game/data/hands_data.h"
#include "game/ui/skin_icon_art.h"
#include "tests/game/data/game_data_fixture.h"
#include "tests/support/log_capture.h"

namespace
{

using SkinIconArt = testsupport::GameDataTest;

/// Mean difference of two pictures of one size, per channel (0..1).
float Difference(const engine::Raster& a, const engine::Raster& b)
{
    double sum = 0;
    // Both pictures must be the same size, since the second is read with the first one's length.
    for (std::size_t i = 0; i < a.Pixels().size(); ++i)
    {
        sum += std::abs(int(a.Pixels()[i]) - int(b.Pixels()[i]));
    }
    // Dividing by 255 brings the mean to 0..1, so the limit of 0.01 used below is a mean of 2.55
    // steps per channel.
    return float(sum / double(a.Pixels().size()) / 255.0);
}

TEST_F(SkinIconArt, EveryShippedSkinHasItsOwnPicture)
{
    std::vector<game::HandsData> skins;
    std::vector<engine::Raster> icons;
    for (const std::string& path : engine::Resources::List("Hands"))
    {
        auto loaded = engine::Resources::Load<game::HandsData>(path);
        ASSERT_TRUE(loaded) << loaded.Error();
        game::HandsData hands = loaded.Value();
        // The path serves as the name, so a failure says which asset it means.
        hands.SetName(path);
        EXPECT_FALSE(hands.IconEmblem().empty()) << path;
        icons.push_back(game::DrawSkinIcon(hands, 64));
        skins.push_back(hands);
    }
    for (std::size_t i = 0; i < icons.size(); ++i)
    {
        ASSERT_EQ(icons[i].Width(), 64);
        // The difference is the same both ways round, so each pair is measured once.
        for (std::size_t j = i + 1; j < icons.size(); ++j)
        {
            EXPECT_GT(Difference(icons[i], icons[j]), 0.01f) << skins[i].Name() << " and " << skins[j].Name();
        }
        for (std::size_t j = 0; j < icons.size(); ++j)
        {
            if (j != i && skins[j].IconEmblem() == skins[i].IconEmblem())
            {
                ADD_FAILURE() << skins[i].Name() << " and " << skins[j].Name() << " share their emblem";
            }
        }
    }
}

TEST_F(SkinIconArt, AnUnknownEmblemIsAnErrorLineAndTheGloveIsDrawnWithoutIt)
{
    testsupport::LogCapture log;
    const std::string asset = R"({"HandsRarityType": 0, "HandsTemplate": "Hands/Hands Preview", "HandsMesh": "Gloves",
        "SkinIcon": {"bottom": [0, 0, 0, 1], "top": [1, 1, 1, 1], "accent": [1, 0, 0, 1], "shape": "ring"},
        "IconEmblem": "teapot", "Materials": [{"name": "Glove", "color": [0.5, 0.5, 0.5, 1]}],
        "RopeColor": [0.2, 0.4, 0.6, 1]})";
    // The scratch content has to be in place before the asset is written and loaded.
    UseScratchContent();
    WriteAsset("Hands/Teapot", asset);
    auto loaded = engine::Resources::Load<game::HandsData>("Hands/Teapot");
    ASSERT_TRUE(loaded) << loaded.Error();
    game::HandsData teapot = loaded.Value();
    teapot.SetName("Teapot");
    const engine::Raster drawn = game::DrawSkinIcon(teapot, 64);
    EXPECT_EQ(drawn.Width(), 64);
    EXPECT_TRUE(log.Contains("Hands/Teapot: no emblem \"teapot\" to draw")) << testing::PrintToString(log.Errors());
}

} // namespace
