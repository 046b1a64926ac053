#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/Core/Geometry/TriangleStrip.h"

namespace trianglestriptests
{
TEST(TriangleStrip, CountAndExpandAgree)
{
    struct Case
    {
        std::vector<std::uint16_t> strip;
        std::vector<std::uint16_t> triangles;
    };
    const Case cases[] = {
        {{}, {}},
        {{0, 1}, {}},
        {{0, 1, 2}, {0, 1, 2}},
        {{0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}},
        // The joining pair's triangles at positions 1 and 2 drop out; position 3 is odd and flips.
        {{0, 1, 2, 2, 3, 4}, {0, 1, 2, 3, 2, 4}},
        // Each of the three equalities alone makes a triangle degenerate.
        {{5, 5, 6}, {}},
        {{5, 6, 5}, {}},
        {{5, 6, 6}, {}},
        {{7, 7, 7, 7}, {}},
    };
    for (const Case& c : cases)
    {
        const std::uint32_t count = CountStripTriangles(c.strip.data(), std::uint32_t(c.strip.size()));
        EXPECT_EQ(count * 3, c.triangles.size()) << "strip of " << c.strip.size();
        // A guard past the sized output catches writes beyond what the count promised.
        std::vector<std::uint16_t> out(count * 3 + 1, 0xBEEF);
        StripToTriangleList(c.strip.data(), std::uint32_t(c.strip.size()), out.data());
        EXPECT_EQ(out.back(), 0xBEEF);
        out.pop_back();
        EXPECT_EQ(out, c.triangles);
    }
}
} // namespace trianglestriptests
