#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/render/picture_cache.h"
#include "tests/support/temp_dir.h"

namespace
{

class PictureCacheTest : public ::testing::Test
{
protected:
    PictureCacheTest() { engine::PictureCache::SetDirectory(dir.Path()); }
    ~PictureCacheTest() override { engine::PictureCache::SetDirectory({}); }

    /// A 3 × 2 picture in `shade`, counting its drawings.
    engine::TexturePtr Make(float shade, int width = 3)
    {
        return engine::PictureCache::Painted("dot", width, 2,
                                             [this, shade, width]
                                             {
                                                 ++paints;
                                                 return engine::Raster(width, 2, engine::Vec4(shade));
                                             });
    }
    std::filesystem::path File() const { return dir.Path() / "dot.picture"; }

    testsupport::TempDir dir;
    int paints = 0;
};

// A missing file is drawn and written; a whole file is read without drawing; a file cut short, damaged or of
// another size is drawn again and replaced.
TEST_F(PictureCacheTest, ReadsWholeFilesAndDrawsAgainWhatIsMissingDamagedOrOfAnotherSize)
{
    EXPECT_EQ(Make(1.0f)->Image().At(2, 1), engine::Vec4(1.0f));
    EXPECT_EQ(paints, 1);
    ASSERT_TRUE(std::filesystem::exists(File()));
    const auto size = std::filesystem::file_size(File());

    EXPECT_EQ(Make(0.0f)->Image().At(2, 1), engine::Vec4(1.0f)); // the file's picture, not drawn
    EXPECT_EQ(paints, 1);

    std::filesystem::resize_file(File(), size - 1);
    EXPECT_EQ(Make(0.5f)->Image().At(0, 0), engine::Raster(1, 1, engine::Vec4(0.5f)).At(0, 0));
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(std::filesystem::file_size(File()), size);

    {
        std::fstream file(File(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(std::streamoff(size) - 1); // a pixel: the checksum no longer holds
        file.put('\x01');
    }
    EXPECT_EQ(Make(1.0f)->Image().At(2, 1), engine::Vec4(1.0f));
    EXPECT_EQ(paints, 3);

    EXPECT_EQ(Make(1.0f, 4)->Image().Width(), 4);
    EXPECT_EQ(paints, 4);
}

// What the build runs: every picture made is drawn, and only the files that differ from the drawing are written.
TEST_F(PictureCacheTest, RefreshWritesOnlyWhatDiffersFromTheDrawing)
{
    Make(1.0f)->Image();
    Make(0.25f); // the drawing code changed since the file was written
    EXPECT_EQ(engine::PictureCache::Refresh(), 1);
    EXPECT_EQ(engine::PictureCache::Refresh(), 0);
    EXPECT_EQ(Make(0.0f)->Image().At(0, 0), engine::Raster(1, 1, engine::Vec4(0.25f)).At(0, 0));
}

} // namespace
