#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Geometry/WeldVertices.h"

namespace
{
dynamic_array<Vector3f> Positions(std::initializer_list<Vector3f> values)
{
    dynamic_array<Vector3f> positions;
    positions.assign(values.begin(), values.end());
    return positions;
}

dynamic_array<uint16_t> Indices(std::initializer_list<uint16_t> values)
{
    dynamic_array<uint16_t> indices;
    indices.assign(values.begin(), values.end());
    return indices;
}

std::vector<uint16_t> ToVector(const dynamic_array<uint16_t>& array)
{
    return std::vector<uint16_t>(array.data(), array.data() + array.size());
}

TEST(WeldVerticesTest, EqualPositionsMergeIntoTheFirstAndIndicesFollow)
{
    dynamic_array<Vector3f> positions =
        Positions({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {-0.0f, 0, 0}, {1, 0, 0}, {0, 2, 0}});
    dynamic_array<uint16_t> indices = Indices({0, 1, 2, 3, 4, 5, 5});
    dynamic_array<uint16_t> remap;
    ASSERT_TRUE(WeldVertices(positions, indices, remap));
    // Negative zero equals zero as a float, and the hash drops the sign bits, so it merges too.
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(positions[1].x, 1.0f);
    EXPECT_EQ(positions[2].y, 2.0f);
    EXPECT_EQ(ToVector(remap), (std::vector<uint16_t>{0, 1, 0, 0, 1, 2}));
    EXPECT_EQ(ToVector(indices), (std::vector<uint16_t>{0, 1, 0, 0, 1, 2, 2}));
}

TEST(WeldVerticesTest, NothingToMergeLeavesTheArraysAlone)
{
    for (auto values : {std::initializer_list<Vector3f>{}, std::initializer_list<Vector3f>{{1, 2, 3}, {3, 2, 1}}})
    {
        dynamic_array<Vector3f> positions = Positions(values);
        const size_t count = positions.size();
        dynamic_array<uint16_t> indices = Indices({});
        if (count != 0)
            indices = Indices({1, 0});
        dynamic_array<uint16_t> remap;
        EXPECT_FALSE(WeldVertices(positions, indices, remap));
        EXPECT_EQ(positions.size(), count);
        if (count != 0)
        {
            EXPECT_EQ(ToVector(indices), (std::vector<uint16_t>{1, 0}));
        }
    }
}

TEST(WeldVerticesTest, AnIndexPastThePositionsIsRefusedWithoutChangingAnything)
{
    dynamic_array<Vector3f> positions = Positions({{0, 0, 0}, {0, 0, 0}});
    dynamic_array<uint16_t> indices = Indices({0, 1, 7});
    dynamic_array<uint16_t> remap;
    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), 2u);
    EXPECT_EQ(ToVector(indices), (std::vector<uint16_t>{0, 1, 7}));
}

TEST(WeldVerticesTest, ManyPositionsSharingBucketsStillMergeExactly)
{
    dynamic_array<Vector3f> positions;
    dynamic_array<uint16_t> indices;
    // A 40x40 grid written twice: the second copy merges into the first.
    for (int copy = 0; copy < 2; copy++)
    {
        for (int i = 0; i < 1600; i++)
        {
            positions.push_back({static_cast<float>(i % 40), static_cast<float>(i / 40), 0.5f});
            indices.push_back(static_cast<uint16_t>(copy * 1600 + i));
        }
    }
    dynamic_array<uint16_t> remap;
    ASSERT_TRUE(WeldVertices(positions, indices, remap));
    ASSERT_EQ(positions.size(), 1600u);
    for (int i = 0; i < 3200; i++)
        ASSERT_EQ(indices[static_cast<size_t>(i)], i % 1600) << i;
}
} // namespace
