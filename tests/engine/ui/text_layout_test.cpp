/*
 * Checks how TextLayout turns a string, a rectangle and TextSettings into a TextLayoutResult
 * holding a font size, a line count, a fit flag and glyph quads. The first test compares the size
 * Layout picks with what Measure reports for the same text and width. The others check the lower
 * size limit, alignment, newlines and characters the font lacks. Positions are in the rectangle's
 * own space with y pointing up, so the top edge is the larger y.
 */
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

class TextLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        font = Font::Default();
        ASSERT_TRUE(font) << "DejaVu Sans Bold is needed (fonts-dejavu-core)";
    }

    bool FitsAt(std::string_view text, const Rect2D& rect, float size)
    {
        // The slack of 1e-3 keeps float rounding from failing a text that fills the box exactly.
        const Vec2 extent = TextLayout::Measure(*font, text, size, 1.0f, rect.size.x);
        return extent.x <= rect.size.x + 1e-3f && extent.y <= rect.size.y + 1e-3f;
    }

    FontPtr font;
};

TEST_F(TextLayoutTest, AutomaticSizingPicksTheLargestSizeThatFits)
{
    struct Case
    {
        std::string text;
        Vec2 box;
        int lines;
    };
    const Case cases[] = {
        {"Level 12", {400, 100}, 1},                           // height bound
        {"Level 12", {120, 400}, 1},                           // width bound: a single word never wraps
        {"Watch a video to double the reward", {500, 300}, 3}, // wraps at spaces
    };
    for (const Case& c : cases)
    {
        // The box is centred on the origin, so 400 by 100 runs from (-200, -50) to (200, 50), and
        // the glyph checks below also cover negative coordinates.
        const Rect2D rect{-c.box * 0.5f, c.box};
        TextSettings settings;
        settings.autoSize = true;
        settings.minSize = 8;
        settings.maxSize = 300;
        TextLayoutResult result;
        TextLayout::Layout(*font, c.text, rect, settings, result);
        EXPECT_TRUE(result.fits) << c.text;
        EXPECT_TRUE(FitsAt(c.text, rect, result.fontSize)) << c.text;
        // This holds only while the box is what limits the size: if maxSize 300 stopped the
        // search, 301 could fit as well.
        EXPECT_FALSE(FitsAt(c.text, rect, result.fontSize + 1)) << c.text << " at " << result.fontSize;
        EXPECT_GE(result.lineCount, c.lines) << c.text;
        const float padding = result.fontSize * 0.15f; // glyph quads carry the distance field's margin
        for (const auto& g : result.glyphs)
        {
            EXPECT_GE(g.min.x, rect.min.x - padding);
            EXPECT_LE(g.max.x, rect.Max().x + padding);
        }
    }
}

TEST_F(TextLayoutTest, TooLongForTheSmallestSizeStopsAtTheMinimumAndSaysSo)
{
    TextSettings settings;
    settings.autoSize = true;
    settings.minSize = 30;
    settings.maxSize = 60;
    TextLayoutResult result;
    TextLayout::Layout(*font, "Unbreakablelongword", Rect2D{Vec2(0.0f), Vec2(100, 40)}, settings, result);
    EXPECT_EQ(result.fontSize, 30.0f);
    EXPECT_FALSE(result.fits);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockAndNewlinesBreak)
{
    const Rect2D rect{Vec2(0.0f), Vec2(600, 300)};
    TextSettings settings;
    settings.fontSize = 50;
    TextLayoutResult left;
    settings.alignment = TextAlignment::UpperLeft;
    TextLayout::Layout(*font, "AB\nC", rect, settings, left);
    EXPECT_EQ(left.lineCount, 2);
    // The newline yields no quad, so four characters give three; the size must be right before the
    // indexing below.
    ASSERT_EQ(left.glyphs.size(), 3u);
    // At size 50 that margin is 50 * 6 / 48 = 6.25, inside the tolerance of 8.
    EXPECT_NEAR(left.glyphs[0].min.x, 0.0f, 8.0f);             // the quad's margin is 6/48 of the size
    EXPECT_NEAR(left.glyphs[0].max.y, 300.0f, 15.0f);          // the first line hangs from the top
    EXPECT_LT(left.glyphs[2].max.y, left.glyphs[0].min.y + 5); // the second line lies below it

    TextLayoutResult right;
    settings.alignment = TextAlignment::LowerRight;
    TextLayout::Layout(*font, "AB", rect, settings, right);
    EXPECT_NEAR(right.glyphs.back().max.x, 600.0f, 8.0f);
    EXPECT_LT(right.glyphs.back().min.y, 30.0f);

    TextLayoutResult unknown;
    TextLayout::Layout(*font, "\xE2\x82\xAC 5", rect, settings, unknown); // the euro sign is not in the atlas
    EXPECT_EQ(unknown.glyphs.size(), 2u);                                 // shown as '?', then '5'
}

} // namespace
