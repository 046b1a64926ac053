#include <gtest/gtest.h>

#include "Runtime/Core/Utilities/AssetReferenceHandle.h"

namespace
{
TEST(AssetReferenceHandle, DestroyingHandlesReleasesTheirReferences)
{
    AssetReferenceStorage* storage = GetAssetReferenceStorage();
    ASSERT_NE(storage, nullptr);
    AssetReferenceStorage::CountMap& counts = storage->GetCounts();
    counts[77] = 2;
    counts[5] = 1;
    {
        AssetReferenceHandle first(77);
        {
            AssetReferenceHandle second(77);
            AssetReferenceHandle none;
        }
        EXPECT_EQ(counts.at(77), 1);
        EXPECT_EQ(counts.at(5), 1) << "a handle of id 0 touches nothing";
    }
    EXPECT_EQ(counts.count(77), 0u);
    {
        AssetReferenceHandle unknown(1234);
    }
    EXPECT_EQ(counts.size(), 1u) << "an id the store does not hold is ignored";
    counts.clear();
}
} // namespace
