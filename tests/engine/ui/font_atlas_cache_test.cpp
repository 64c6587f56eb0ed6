#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace
{

constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class FontAtlasCache : public ::testing::Test
{
protected:
    FontAtlasCache() { engine::Font::SetAtlasCacheDirectory(dir.Path()); }
    ~FontAtlasCache() override { engine::Font::SetAtlasCacheDirectory({}); }

    engine::FontPtr Load()
    {
        auto font = engine::Font::Load(FontFile);
        EXPECT_TRUE(font) << font.Error();
        return font ? font.Value() : nullptr;
    }
    std::filesystem::path CacheFile() const { return dir.Path() / "DejaVuSans-Bold.atlas"; }

    testsupport::TempDir dir;
};

// Loading draws no distance field; the first use draws the atlas and writes the cache, a later load reads it, and
// a cache cut short or made for another bake is drawn again and replaced: the same pixels every time.
TEST_F(FontAtlasCache, IsDrawnOnFirstUseWrittenReadAndReplacedWhenDamaged)
{
    const engine::FontPtr drawn = Load();
    ASSERT_TRUE(drawn);
    EXPECT_FALSE(drawn->Atlas()->IsPainted());
    EXPECT_GT(drawn->GlyphOf('A').advance, 0.0f); // metrics need no atlas
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));
    const std::vector<std::uint8_t> pixels = drawn->Atlas()->Image().Pixels();
    ASSERT_TRUE(std::filesystem::exists(CacheFile()));
    const auto size = std::filesystem::file_size(CacheFile());

    EXPECT_EQ(Load()->Atlas()->Image().Pixels(), pixels);

    std::filesystem::resize_file(CacheFile(), size / 2);
    EXPECT_EQ(Load()->Atlas()->Image().Pixels(), pixels);
    EXPECT_EQ(std::filesystem::file_size(CacheFile()), size);

    {
        std::fstream file(CacheFile(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(8); // the key: a cache of another font or bake
        file.put('\x5a');
    }
    EXPECT_EQ(Load()->Atlas()->Image().Pixels(), pixels);
    EXPECT_EQ(std::filesystem::file_size(CacheFile()), size);
}

TEST(PaintedTexture, KnowsItsSizeAtOncePaintsOnFirstUseAgainOnlyAfterReleaseAndRefusesAnotherSize)
{
    int paints = 0;
    const engine::TexturePtr texture = engine::Texture::Painted(4, 2,
                                                                [&paints]
                                                                {
                                                                    ++paints;
                                                                    return engine::Raster(4, 2, engine::Vec4(1.0f));
                                                                });
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(texture->Image().At(3, 1), engine::Vec4(1.0f));
    texture->Image();
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(texture->IsPainted());

    // Let go of once the renderer holds a copy: painted again, the same, when asked for again.
    texture->ReleasePixels();
    EXPECT_FALSE(texture->IsPainted());
    EXPECT_EQ(texture->Image().At(3, 1), engine::Vec4(1.0f));
    EXPECT_EQ(paints, 2);
    const engine::TexturePtr kept = engine::Texture::FromRaster(engine::Raster(2, 2, engine::Vec4(1.0f)));
    kept->ReleasePixels();
    EXPECT_TRUE(kept->IsPainted());
    EXPECT_EQ(kept->Image().Width(), 2);

    testsupport::LogCapture log;
    const engine::TexturePtr wrong =
        engine::Texture::Painted(4, 2, [] { return engine::Raster(8, 8, engine::Vec4(1.0f)); });
    EXPECT_EQ(wrong->Image().Width(), 4);
    EXPECT_EQ(wrong->Image().At(0, 0), engine::Vec4(0.0f)); // drawn blank
    EXPECT_EQ(log.Errors().size(), 1u);
}

} // namespace
