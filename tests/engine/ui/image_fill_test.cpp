/*
 * Checks the polygon that a partly filled image covers, by its area and by the side of the
 * rectangle it lies on, and the limits of the fill amount.
 */
#include "engine/ui/image.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace engine;

namespace
{

// Shoelace formula: j trails i by one corner and starts at the last, which closes the outline. The
// absolute value makes the result the same for either winding, and an empty polygon gives 0.
float Area(const std::vector<Vec2>& polygon)
{
    float twice = 0;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    {
        twice += polygon[j].x * polygon[i].y - polygon[i].x * polygon[j].y;
    }
    return std::abs(twice) * 0.5f;
}

// Averages the corners, not the area, which is enough to tell the side; the polygon must not be
// empty.
Vec2 Mean(const std::vector<Vec2>& polygon)
{
    Vec2 sum(0.0f);
    for (Vec2 p : polygon)
    {
        sum += p;
    }
    return sum / float(polygon.size());
}

TEST(ImageFill, TheFilledPartCoversItsShareOfTheRectangleFromItsOrigin)
{
    using M = Image::FillMethod;
    using O = Image::FillOrigin;
    const Rect2D rect{Vec2(-100, -50), Vec2(200, 100)}; // area 20000, centred on the origin
    struct Case
    {
        M method;
        O origin;
        bool clockwise;
        float amount;
        float area;
        /// Which way from the centre the filled part lies (0: balanced on that axis).
        Vec2 side;
    };
    // For example, a quarter from the left is the strip from x = -100 to -50: 50 * 100 = 5000,
    // with its mean at x = -75.
    const Case cases[] = {
        {M::Horizontal, O::Left, true, 0.25f, 5000, {-1, 0}},  {M::Horizontal, O::Right, true, 0.25f, 5000, {1, 0}},
        {M::Vertical, O::Bottom, true, 0.7f, 14000, {0, -1}},  {M::Vertical, O::Top, true, 0.3f, 6000, {0, 1}},
        {M::Radial360, O::Bottom, true, 0.5f, 10000, {-1, 0}}, // clockwise from the bottom: the left half
        {M::Radial360, O::Bottom, false, 0.5f, 10000, {1, 0}}, {M::Radial360, O::Top, true, 0.25f, 5000, {1, 1}},
        {M::Radial360, O::Left, true, 1.0f, 20000, {0, 0}},    {M::Horizontal, O::Left, true, 1.0f, 20000, {0, 0}},
    };
    std::vector<Vec2> polygon;
    for (const Case& c : cases)
    {
        Image::FillPolygon(rect, c.method, c.origin, c.clockwise, c.amount, polygon);
        EXPECT_NEAR(Area(polygon), c.area, 20.0f) << int(c.method) << "/" << int(c.origin) << " at " << c.amount;
        const Vec2 centre = Mean(polygon);
        for (int axis = 0; axis < 2; ++axis)
        {
            if (c.side[axis] != 0)
            {
                // The product is positive only when the mean lies on the expected side: -75 * -1 =
                // 75.
                EXPECT_GT(centre[axis] * c.side[axis], 1.0f)
                    << int(c.method) << "/" << int(c.origin) << " axis " << axis;
            }
        }
    }
    // The polygon still holds the last case's corners, so this also shows that a zero amount
    // clears it.
    Image::FillPolygon(rect, M::Radial360, O::Bottom, true, 0.0f, polygon);
    EXPECT_TRUE(polygon.empty());
}

TEST(ImageFill, TheAmountIsClampedToZeroToOne)
{
    Image image;
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-0.5f);
    EXPECT_EQ(image.FillAmount(), 0.0f);
}

} // namespace
